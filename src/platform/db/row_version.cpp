#include "platform/db/row_version.h"
#include "platform/db/turn_insert.h"

#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"

namespace db {
namespace {

const QString kVersion = QString::fromLatin1(VersionColumn);
const QString kWriter = QString::fromLatin1(WriterColumn);
const QString kWrittenAt = QString::fromLatin1(WrittenAtColumn);

QString nameKey(const QString& column) { return column.toLower(); }

// The version of the row the record set stands on, as it was read or written.
qint64 versionOf(const RecordSet& rs) {
  const std::optional<QVariant> v = rs.hiddenValue(VersionColumn);
  if (!v) throw DbError(err::CommandError, QStringLiteral("a leitura da linha não trouxe a sua versão"));
  return toInteger(*v);
}

// The condition's text without the leading AND a condition to append carries.
QString bare(const SqlCondition& where) {
  QString w = where.sql.trimmed();
  if (w.startsWith(QLatin1String("AND "), Qt::CaseInsensitive)) w = w.mid(4);
  if (w.isEmpty()) throw DbError(err::CommandError, QStringLiteral("a linha a gravar não foi indicada"));
  return w;
}

ColumnType typeOf(const TableDef* table, const QString& column) {
  if (table)
    for (const ColumnDef& c : table->columns)
      if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.type;
  return ColumnType::Text;
}

// Whether a box shows two values of a column the same, by its declared
// type: null as the type's empty value (an empty box shows a NULL as
// empty, an unticked one as false). A column the table does not declare
// compares as text.
bool sameShown(const TableDef* table, const QString& column, const QVariant& a, const QVariant& b) {
  switch (typeOf(table, column)) {
    case ColumnType::Int16:
    case ColumnType::Int32:
    case ColumnType::Int64:
    case ColumnType::Identity:
      return toInteger(a) == toInteger(b);
    case ColumnType::Double:
      return toDouble(a) == toDouble(b);
    case ColumnType::Money:
      return toMoney(a) == toMoney(b);
    case ColumnType::Bool:
      return toFlag(a) == toFlag(b);
    case ColumnType::Date:
    case ColumnType::DateTime:
      return toDateTime(a) == toDateTime(b);
    case ColumnType::Text:
    case ColumnType::Memo:
      break;
  }
  return toText(a) == toText(b);
}

// Whether two stored values of a column are the same: as a box shows them,
// except that a NULL flag is no FALSE (a flag cleared is a value written).
bool sameStored(const TableDef* table, const QString& column, const QVariant& a, const QVariant& b) {
  if (typeOf(table, column) == ColumnType::Bool && isNull(a) != isNull(b)) return false;
  return sameShown(table, column, a, b);
}

// The row a save found, locked.
struct Standing {
  LoadedRow row;
  QString writer;
  QDateTime writtenAt;
};

std::optional<Standing> standing(const RecordSet& rs) {
  if (rs.count() == 0) return std::nullopt;
  Standing s{loadedRow(rs), toText(rs.hiddenValue(WriterColumn).value_or(QVariant())), {}};
  const QVariant at = rs.hiddenValue(WrittenAtColumn).value_or(QVariant());
  if (!isNull(at)) s.writtenAt = toDateTime(at);
  return s;
}

// What the save may write of `screen` (nothing: the whole row, by its
// version), given the row loaded and the row as it stands now.
RowClaim claimOf(const LoadedRow& loaded, const ColumnValues* screen, const std::optional<Standing>& now,
                 const TableDef* table, const QString& ownWriter, const QStringList& relied = {}) {
  RowClaim c;
  if (!now) {
    if (loaded.stored) {
      c.state = RowClaim::State::Deleted;
    } else if (screen) {
      c.writes = *screen;
    }
    return c;
  }
  auto changed = [&c, &now, &ownWriter] {
    c.state = RowClaim::State::Changed;
    c.writer = now->writer;
    c.writtenAt = now->writtenAt;
    c.byThisStation = !now->writer.isEmpty() && now->writer == ownWriter;
  };
  if (!loaded.stored) {
    // A row created meanwhile in place of a new one, or the row of a key
    // the screen never read.
    if (loaded.unread)
      c.state = RowClaim::State::Unread;
    else
      changed();
    c.current = now->row;
    return c;
  }
  c.current = loaded;
  c.current.version = now->row.version;
  if (!screen) {
    if (now->row.version != loaded.version) {
      changed();
      c.current = now->row;
    }
    return c;
  }
  for (const ColumnValue& v : *screen) {
    const std::optional<QVariant> before = loaded.value(v.name);
    const std::optional<QVariant> shown = loaded.shownValue(v.name);
    if (shown && sameShown(table, v.name, *shown, v.value)) continue;  // not the user's change
    const QVariant stored = now->row.value(v.name).value_or(QVariant());
    const bool meanwhile = before ? !sameStored(table, v.name, stored, *before) : now->row.version != loaded.version;
    if (meanwhile && !sameShown(table, v.name, stored, v.value)) {
      c.columns << v.name;
      c.current.take(v.name, stored);
    }
    c.writes.push_back(v);
  }
  // A column the outcome rests on, left as loaded by the user, changed
  // meanwhile.
  for (const QString& r : relied) {
    if (c.writesColumn(r) || c.columns.contains(r, Qt::CaseInsensitive)) continue;
    const std::optional<QVariant> before = loaded.value(r);
    const QVariant stored = now->row.value(r).value_or(QVariant());
    if (before ? sameStored(table, r, stored, *before) : now->row.version == loaded.version) continue;
    c.columns << r;
    c.current.take(r, stored);
  }
  if (!c.columns.isEmpty()) {
    changed();
    c.writes.clear();
  }
  return c;
}

// A Deleted claim: who deleted the row loaded and when, as its deletion was
// recorded (deletionsTable), found by the row key the screen took; and
// whether that writer is this set's own. Nothing told when the screen took
// no key, or no deletion of that key is on record.
void tellDeletion(const Connection& conn, const TableDef* table, const LoadedRow& loaded, RowClaim& c) {
  if (c.state != RowClaim::State::Deleted || !table || !table->versioned) return;
  QVariantList key;
  for (const QString& column : table->rowKey()) {
    const std::optional<QVariant> v = loaded.value(column);
    if (!v) return;
    key << *v;
  }
  Database& d = conn.database();
  const TableDef log = deletionsTable(d.backend(), table->catalog);
  const QSet<QString> catalogs{table->catalog.toLower()};
  const Rows r = d.selectNative(QStringLiteral("SELECT escritor, em FROM %1.%2 WHERE catalogo = ? AND tabela = ? AND chave = ? "
                                               "AND (alterada IS NULL OR alterada = FALSE) ORDER BY %3 DESC LIMIT 1")
                                    .arg(quoteIdentifier(log.catalog), quoteIdentifier(log.name),
                                         quoteIdentifier(QString::fromLatin1(HiddenKeyColumn))),
                                {table->catalog.toLower(), table->name.toLower(), deletedKeyText(key)}, &catalogs);
  if (r.rowCount == 0) return;
  c.writer = toText(r.values.at(0));
  c.writtenAt = toDateTime(r.values.at(1));
  c.byThisStation = !c.writer.isEmpty() && c.writer == conn.owner().writer();
}

// A claim locks what it finds until the transaction ends: outside one it
// would lock nothing.
void inTransaction(const Connection& conn, const QString& what) {
  if (!conn.database().inTransaction())
    throw DbError(err::CommandError, QStringLiteral("a gravação de %1 precisa de uma transação").arg(what));
}

// The name of a key's turn: the table (in the key's catalog) and the key's
// values, compared as the house compares them.
QString turnName(const QString& catalog, const QString& table, const Params& keyValues) {
  QString name = QStringLiteral("chave ") + catalog + u'.' + table;
  for (const QVariant& v : keyValues) name += QChar(0x1f) + toText(v);
  return name.toLower();
}

// Opens rs on `select`, locked; when it finds no row, takes the turn of
// that key and reads again, so that a row another station inserts
// meanwhile is found.
void openTaking(RecordSet& rs, const Connection& conn, const QString& select, const Params& params, const QString& table) {
  rs.open(conn, select, params);
  if (rs.count() > 0 || conn.database().backend() != Backend::Postgres) return;
  const TableDef* t = rs.table();
  lockUntilCommit(conn.database(), t ? turnName(t->catalog, t->name, params)
                                     : turnName(conn.catalog(), table.isEmpty() ? select : table, params));
  rs.open(conn, select, params);
}

RowClaim claimLocked(const Connection& conn, const QString& table, const SqlCondition& where, const LoadedRow& loaded,
                     const ColumnValues* screen, const QStringList& relied = {}) {
  const QString w = bare(where);
  inTransaction(conn, table);
  RecordSet rs;
  openTaking(rs, conn, QStringLiteral("SELECT * FROM [%1] WHERE %2 LIMIT 1 FOR UPDATE").arg(table, w), where.params, table);
  if (rs.count() > 0) rs.moveFirst();
  const TableDef* def = rs.table() ? rs.table() : schema().find(conn.catalog(), table);
  RowClaim c = claimOf(loaded, screen, standing(rs), def, conn.owner().writer(), relied);
  tellDeletion(conn, def, loaded, c);
  if (c.free() && loaded.stored) {
    const Rows moved = conn.database().select(
        conn.catalog(),
        QStringLiteral("UPDATE [%1] SET [%2] = [%2] + 1, [%3] = ?, [%4] = NOW() WHERE %5 RETURNING [%2]")
            .arg(table, kVersion, kWriter, kWrittenAt, w),
        Params{conn.owner().writer()} + where.params);
    if (moved.rowCount > 0) c.current.version = toInteger(moved.values.front());
  }
  return c;
}

RowClaim openLocked(RecordSet& rs, const Connection& conn, const QString& select, const Params& params,
                    const LoadedRow& loaded, const ColumnValues* screen, const QStringList& relied = {}) {
  inTransaction(conn, select);
  openTaking(rs, conn, select + QStringLiteral(" FOR UPDATE"), params, {});
  if (rs.count() > 0) rs.moveFirst();
  RowClaim c = claimOf(loaded, screen, standing(rs), rs.table(), conn.owner().writer(), relied);
  tellDeletion(conn, rs.table(), loaded, c);
  return c;
}

// The save through a row opened locked, as it stands.
RowClaim saveLocked(RecordSet& rs, const Connection& conn, const QString& select, const Params& params, const LoadedRow& loaded,
                    const ColumnValues& screen, const RowWriter& write, const QStringList& relied) {
  RowClaim c = openLocked(rs, conn, select, params, loaded, &screen, relied);
  if (c.free() && write(rs, c)) rs.update();
  return c;
}

// The columns a look-up's condition compares with a value each ("[A] = ?
// AND b = ?"), or nothing when it says more than that.
std::optional<QStringList> lookedUpColumns(const QString& condition) {
  static const QRegularExpression joint(QStringLiteral("\\s+AND\\s+"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression term(QStringLiteral("^(?:\\[([^\\]]+)\\]|([A-Za-z_][A-Za-z0-9_]*))\\s*=\\s*\\?$"));
  QStringList columns;
  for (const QString& t : condition.split(joint)) {
    const QRegularExpressionMatch m = term.match(t.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    columns << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLower();
  }
  return columns;
}

bool sameColumns(QStringList a, QStringList b) {
  for (QString& c : a) c = c.toLower();
  for (QString& c : b) c = c.toLower();
  a.sort();
  b.sort();
  a.removeDuplicates();
  b.removeDuplicates();
  return a == b;
}

[[noreturn]] void refuseLookUp(const TableDef* t, const QString& table, const std::optional<QStringList>& columns,
                               const SqlCondition& key) {
  throw DbError(err::CommandError,
                QStringLiteral("a tabela %1 não declara chave única sobre (%2): a busca antes da inclusão não a garante")
                    .arg(t ? t->catalog + u'.' + t->name : table, columns ? columns->join(QStringLiteral(", ")) : bare(key)));
}

// Whether the columns are the table's row key or one of its unique indexes.
bool isKey(const TableDef& t, const QStringList& columns) {
  if (sameColumns(t.rowKey(), columns)) return true;
  for (const QStringList& u : t.uniqueIndexes)
    if (sameColumns(u, columns)) return true;
  return false;
}

}  // namespace

void holdsLookedUpKey(const Connection& conn, const QString& table, const SqlCondition& key) {
  const TableDef* t = schema().find(conn.catalog(), table);
  const std::optional<QStringList> columns = lookedUpColumns(bare(key));
  if (!t || !columns || !isKey(*t, *columns)) refuseLookUp(t, table, columns, key);
}

void takeKeyTurn(const Connection& conn, const QString& table, const Params& keyValues) {
  inTransaction(conn, table);
  const TableDef* t = schema().find(conn.catalog(), table);
  lockUntilCommit(conn.database(), turnName(t ? t->catalog : conn.catalog(), t ? t->name : table, keyValues));
}

bool insertIfAbsent(const Connection& conn, const QString& table, const SqlCondition& key, const ColumnValues& row) {
  holdsLookedUpKey(conn, table, key);
  return insertUnderTurn(conn, table, key, row);
}

bool insertUnderTurn(const Connection& conn, const QString& table, const SqlCondition& key, const ColumnValues& row) {
  takeKeyTurn(conn, table, key.params);
  if (conn.database().select(conn.catalog(), QStringLiteral("SELECT 1 FROM [%1] WHERE %2 LIMIT 1").arg(table, bare(key)), key.params)
          .rowCount > 0)
    return false;
  QStringList columns, marks;
  Params values;
  for (const ColumnValue& v : row) {
    columns << u'[' + v.name + u']';
    marks << QStringLiteral("?");
    values << v.value;
  }
  conn.database().execute(conn.catalog(),
                          QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                              .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                          values);
  return true;
}

RowClaim saveRow(RecordSet& rs, const Connection& conn, const QString& select, const Params& params, const LoadedRow& loaded,
                 const ColumnValues& screen, const RowWriter& write, const QStringList& relied) {
  if (loaded.stored && rs.openLoaded(conn, select, params, loaded.values, loaded.version, relied)) {
    rs.moveFirst();
    // What the user changed, the row as loaded being the row as it stands.
    RowClaim c = claimOf(loaded, &screen, Standing{loaded, {}, {}}, rs.table(), conn.owner().writer(), relied);
    if (write(rs, c) && rs.editing() && rs.tryUpdate()) {
      c.current.version = versionOf(rs);
      return c;
    }
    if (rs.editing()) rs.cancelUpdate();
    rs.close();
  }
  return saveLocked(rs, conn, select, params, loaded, screen, write, relied);
}

std::optional<QVariant> LoadedRow::value(const QString& column) const {
  const auto it = values.constFind(nameKey(column));
  if (it == values.constEnd()) return std::nullopt;
  return *it;
}

void LoadedRow::take(const QString& column, const QVariant& value) {
  values.insert(nameKey(column), value);
  shown.remove(nameKey(column));
}

void LoadedRow::shows(const QString& column, const QVariant& value) { shown.insert(nameKey(column), value); }

std::optional<QVariant> LoadedRow::shownValue(const QString& column) const {
  const auto it = shown.constFind(nameKey(column));
  if (it != shown.constEnd()) return *it;
  return value(column);
}

bool RowClaim::writesColumn(const QString& column) const {
  for (const ColumnValue& v : writes)
    if (v.name.compare(column, Qt::CaseInsensitive) == 0) return true;
  return false;
}

LoadedRow RowClaim::saved(const LoadedRow& now) const {
  if (!current.stored) return now;
  LoadedRow r = current;
  r.stored = now.stored;
  r.version = now.version;
  for (const ColumnValue& v : writes) r.take(v.name, v.value);
  return r;
}

void setWrites(RecordSet& rs, const RowClaim& claim) {
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  for (const ColumnValue& v : claim.writes) rs.set(v.name, v.value);
}

SetClause setClause(const ColumnValues& writes) {
  QStringList sets;
  SetClause c;
  for (const ColumnValue& v : writes) {
    sets << QStringLiteral("[%1] = ?").arg(v.name);
    c.params << v.value;
  }
  c.sql = sets.join(QStringLiteral(", "));
  return c;
}

LoadedRow loadedRow(const RecordSet& rs) {
  if (rs.count() == 0 || rs.eof() || rs.bof()) return {};
  LoadedRow r{true, versionOf(rs), {}};
  // Nothing is shown yet: each value is taken by its name once.
  r.values.reserve(rs.fieldCount() + 1);
  for (int i = 0; i < rs.fieldCount(); ++i) r.values.insert(nameKey(rs.fieldName(i)), rs.value(i));
  // The key of a table that has no key of its own names the row too.
  if (const std::optional<QVariant> k = rs.hiddenValue(HiddenKeyColumn)) r.take(QString::fromLatin1(HiddenKeyColumn), *k);
  return r;
}

LoadedRow loadedRow(const Connection& conn, const QString& table, const SqlCondition& where) {
  RecordSet rs;
  rs.open(conn, QStringLiteral("SELECT * FROM [%1] WHERE %2 LIMIT 1").arg(table, bare(where)), where.params);
  if (rs.count() == 0) return {};
  rs.moveFirst();
  return loadedRow(rs);
}

RowClaim openForSave(RecordSet& rs, const Connection& conn, const QString& select, const Params& params,
                     const LoadedRow& loaded, const ColumnValues& screen, const QStringList& relied) {
  return openLocked(rs, conn, select, params, loaded, &screen, relied);
}

RowClaim openForSave(RecordSet& rs, const Connection& conn, const QString& select, const Params& params,
                     const LoadedRow& loaded) {
  return openLocked(rs, conn, select, params, loaded, nullptr);
}

RowClaim claimRow(const Connection& conn, const QString& table, const SqlCondition& where, const LoadedRow& loaded,
                  const ColumnValues& screen, const QStringList& relied) {
  return claimLocked(conn, table, where, loaded, &screen, relied);
}

RowClaim claimRow(const Connection& conn, const QString& table, const SqlCondition& where, const LoadedRow& loaded) {
  return claimLocked(conn, table, where, loaded, nullptr);
}

std::optional<RowClaim> claimUnread(const Connection& conn, const QString& table, const SqlCondition& where,
                                    const std::optional<LoadedRow>& loaded) {
  if (!loaded || !loaded->unread) return std::nullopt;
  RowClaim c = claimLocked(conn, table, where, *loaded, nullptr);
  if (c.free()) return std::nullopt;
  return c;
}

}  // namespace db
