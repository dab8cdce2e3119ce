#include "platform/db/next_number.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace db {
namespace {

bool allDigits(const QString& s) {
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return !s.isEmpty();
}

// The highest number among the codes of `width` digits in a text column,
// 0 when there is none. Codes of another width or with other characters
// (typed by hand: "C1234", "1234A", "100000") are no numbers of the
// numbering. The codes are read from the highest down, a page at a time,
// over the column's index; the first page nearly always holds the answer.
qint64 highestCode(const Connection& conn, const QString& table, const QString& column, const QString& where,
                   const Params& whereParams, int width) {
  constexpr int Page = 50;
  const QString condition = where.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(where);
  auto page = [&](const char* below) {
    return QStringLiteral("SELECT [%1] FROM [%2] WHERE ").arg(column, table) + condition +
           QStringLiteral("LEN([%1]) = ? AND [%1] >= ? AND [%1] %2 ? ORDER BY [%1] DESC LIMIT ?")
               .arg(column, QLatin1String(below));
  };
  const QString first = page("<="), next = page("<");
  QString below = QString(width, u'9');
  for (bool firstPage = true;; firstPage = false) {
    const Rows r = conn.database().select(conn.catalog(), firstPage ? first : next,
                                          whereParams + Params{width, QString(width, u'0'), below, Page});
    for (int i = 0; i < r.rowCount; ++i) {
      const QString code = toText(r.values[size_t(i)]);
      if (code.size() == width && allDigits(code)) return code.toLongLong();
      below = code;
    }
    if (r.rowCount < Page) return 0;
  }
}

// The highest value among the codes made of digits alone, of any width, 0
// when there is none: the server finds it (VALORDIGITOS), so one value
// crosses the wire, not every code. A code of more than 18 significant
// digits is no number of the numbering.
qint64 highestValue(const Connection& conn, const QString& table, const QString& column, const QString& where,
                    const Params& whereParams) {
  const QVariant v =
      conn.scalar(QStringLiteral("SELECT MAX(VALORDIGITOS([%1])) FROM [%2]%3")
                      .arg(column, table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                  whereParams);
  return isNull(v) ? 0 : toInteger(v);
}

}  // namespace

void lock_numbering(const Connection& conn, const QString& table, const QString& column) {
  // SQLite: the transaction began IMMEDIATE and already holds the write
  // lock. PostgreSQL: a transaction-scoped lock on the numbered column.
  lockUntilCommit(conn.database(), QStringLiteral("%1.%2.%3").arg(conn.catalog(), table, column).toLower());
}

qint64 next_number(const Connection& conn, const QString& table, const QString& column, const SqlCondition& where, Codes codes) {
  Database& d = conn.database();
  if (!d.inTransaction()) throw DbError(err::CommandError, QStringLiteral("next_number fora de uma transação"));
  lock_numbering(conn, table, column);
  QString where_ = where.sql.trimmed();
  if (where_.startsWith(QLatin1String("AND "), Qt::CaseInsensitive)) where_ = where_.mid(4);

  const TableDef* t = schema().find(conn.catalog(), table);
  const ColumnDef* c = t ? t->column(column) : nullptr;
  if (c && (c->type == ColumnType::Text || c->type == ColumnType::Memo)) {
    if (codes == Codes::AnyWidth) return highestValue(conn, table, column, where_, where.params) + 1;
    if (c->length <= 0)
      throw DbError(
          err::CommandError,
          QStringLiteral("next_number: a coluna de texto %1 de %2 não declara a largura dos códigos").arg(column, table));
    return highestCode(conn, table, column, where_, where.params, c->length) + 1;
  }
  const QString sql = QStringLiteral("SELECT MAX([%1]) FROM [%2]%3")
                          .arg(column, table, where_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where_);
  return toInteger(conn.scalar(sql, where.params)) + 1;
}

}  // namespace db
