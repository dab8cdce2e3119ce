/*
 * Keeps the program's registry of procedures and runs one of them on a connection. The registry
 * pairs a vector, which keeps the order of registration, with a hash from the catalog and name key
 * to a position in it. runProcedure first converts the values passed, then sets a time limit,
 * opens a transaction and calls the body, so a bad argument fails before any transaction begins.
 */
#include "platform/db/procedures.h"

#include <QLocale>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

// Registering a key again replaces the procedure in its old position, so all() keeps its order. A
// new one may move the vector's storage: a pointer got from find must not be kept across add or
// clear.
void ProcedureRegistry::add(const QString& catalog, const QString& name, std::vector<ProcedureParam> params, ProcedureBody body) {
  const QString key = catalogNameKey(catalog, name);
  Procedure p{catalog, name, std::move(params), std::move(body)};
  if (const auto at = byName_.constFind(key); at != byName_.cend()) {
    procedures_[*at] = std::move(p);
    return;
  }
  byName_.insert(key, procedures_.size());
  procedures_.push_back(std::move(p));
}

const Procedure* ProcedureRegistry::find(const QString& catalog, const QString& name) const {
  const auto at = byName_.constFind(catalogNameKey(catalog, name));
  return at == byName_.cend() ? nullptr : &procedures_[*at];
}

ProcedureRegistry& procedures() {
  static ProcedureRegistry r;
  return r;
}

namespace {

[[noreturn]] void cannotConvert(const ProcedureParam& p, const QVariant& v) {
  throw DbError(err::ConversionFailed,
                QStringLiteral("Não foi possível converter \"%1\" para o parâmetro %2").arg(toText(v), p.name));
}

std::optional<Money> numberText(const QVariant& v) { return Money::parseLocal(v.toString()); }

}  // namespace

QVariant convertParameter(const ProcedureParam& p, const QVariant& v) {
  if (isNull(v)) return {};
  const bool isText = v.metaType() == QMetaType::fromType<QString>();
  switch (p.type) {
    case ColumnType::Text:
    case ColumnType::Memo: {
      QString s = toText(v);
      if (p.length > 0 && s.size() > p.length) s.truncate(p.length);
      return s;
    }
    case ColumnType::Int16:
    case ColumnType::Int32:
    case ColumnType::Int64:
    case ColumnType::Identity: {
      qint64 n;
      if (isText) {
        auto m = numberText(v);
        if (!m) cannotConvert(p, v);
        // The text goes through Money, whose raw value counts units of 1/Scale: rounded to no
        // decimals first, it divides exactly, so "2,7" gives 3 and not 2.
        n = m->rounded(0).raw() / Money::Scale;
      } else if (v.metaType() == QMetaType::fromType<bool>()) {
        n = v.toBool() ? -1 : 0;
      } else {
        n = toInteger(v);
      }
      // Int16 goes through both tests, Int32 and Identity through the second, Int64 through
      // neither: 40000 fails as Int16 and stands as Int32, 3000000000 stands only as Int64.
      if (p.type == ColumnType::Int16 && (n < -32768 || n > 32767)) cannotConvert(p, v);
      if (p.type != ColumnType::Int64 && (n < INT32_MIN || n > INT32_MAX)) cannotConvert(p, v);
      return QVariant(n);
    }
    case ColumnType::Double: {
      if (isText) {
        bool ok = false;
        const double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(v.toString().trimmed(), &ok);
        if (!ok) cannotConvert(p, v);
        return d;
      }
      return toDouble(v);
    }
    case ColumnType::Money: {
      if (isText) {
        auto m = numberText(v);
        if (!m) cannotConvert(p, v);
        return QVariant::fromValue(*m);
      }
      return QVariant::fromValue(toMoney(v));
    }
    case ColumnType::Bool: {
      if (isText) {
        const QString s = v.toString().trimmed();
        for (const char* t : {"true", "verdadeiro", "1", "-1"})
          if (s.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
        for (const char* f : {"false", "falso", "0"})
          if (s.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) return false;
        cannotConvert(p, v);
      }
      return toFlag(v);
    }
    case ColumnType::Date:
    case ColumnType::DateTime: {
      if (isText) return dateTimeFromText(v.toString());
      const QDateTime dt = toDateTime(v);
      if (!dt.isValid()) cannotConvert(p, v);
      return dt;
    }
  }
  cannotConvert(p, v);
}

void runProcedure(const Connection& conn, const Procedure& proc, const std::vector<std::optional<QVariant>>& values,
                  int timeoutMs) {
  if (values.size() > proc.params.size())
    throw DbError(err::ItemNotFound,
                  QStringLiteral("A procedure %1 tem apenas %2 parâmetros").arg(proc.name).arg(proc.params.size()));
  std::vector<QVariant> args;
  for (size_t i = 0; i < proc.params.size(); ++i) {
    const ProcedureParam& p = proc.params[i];
    if (i < values.size() && values[i].has_value()) {
      args.push_back(convertParameter(p, *values[i]));
    } else if (p.byDefault) {
      // A default is used as declared, without convertParameter, so it must already have the
      // parameter's type. With two parameters and one value passed, the second takes this path.
      args.push_back(*p.byDefault);
    } else {
      throw DbError(err::CommandError,
                    QStringLiteral("A procedure %1 espera o parâmetro %2, que não foi fornecido").arg(proc.name, p.name));
    }
  }

  Database& d = conn.database();
  // Built before the transaction, it is destroyed after it: the limit still stands while the
  // transaction ends, on failure too. own is settled before the limit is set, so only the call
  // that set it clears it.
  struct DeadlineScope {
    Database& d;
    bool own;
    // A procedure run by another keeps the outer one's limit.
    DeadlineScope(Database& db, int ms) : d(db), own(!db.hasDeadline()) {
      if (own) d.setDeadline(QDeadlineTimer(ms));
    }
    ~DeadlineScope() {
      if (own) d.clearDeadline();
    }
  } deadline(d, timeoutMs);

  Transaction tx(d);
  ProcedureCall call(conn, std::move(args));
  try {
    proc.body(call);
  } catch (const DbError&) {
    // A DbError keeps its code; other standard exceptions are wrapped below, so that callers have
    // one type to catch. Either way commit is not reached.
    throw;
  } catch (const std::exception& e) {
    throw DbError(err::GeneralFailure, QString::fromUtf8(e.what()));
  }
  tx.commit();
}

}  // namespace db
