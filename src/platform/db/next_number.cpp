#include "platform/db/next_number.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/values.h"

namespace db {

qint64 next_number(const Connection& conn, const QString& table, const QString& column, const SqlCondition& where) {
  Database& d = conn.database();
  if (!d.inTransaction()) throw DbError(err::CommandError, QStringLiteral("next_number fora de uma transação"));
  // SQLite: the transaction began IMMEDIATE and already holds the write
  // lock. PostgreSQL: a transaction-scoped lock on the numbered column.
  if (d.backend() == Backend::Postgres)
    d.selectNative(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"),
                   {QStringLiteral("%1.%2.%3").arg(conn.catalog(), table, column).toLower()});
  QString where_ = where.sql.trimmed();
  if (where_.startsWith(QLatin1String("AND "), Qt::CaseInsensitive)) where_ = where_.mid(4);
  const QString sql = QStringLiteral("SELECT MAX([%1]) FROM [%2]%3")
                          .arg(column, table, where_.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where_);
  return toInteger(conn.scalar(sql, where.params)) + 1;
}

}  // namespace db
