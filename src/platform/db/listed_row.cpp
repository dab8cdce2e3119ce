/*
 * Finds a list row's hidden key and deletes by it, judging success by the affected-row count: any
 * count but one throws RowChanged, so a row already gone is reported instead of passing silently.
 */
#include "platform/db/listed_row.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"

namespace db {

QVariant listedRowKey(const RecordSet& rs) { return rs.hiddenValue(HiddenKeyColumn).value_or(QVariant()); }

void deleteListedRow(const Connection& conn, const QString& table, const QVariant& key) {
  const QString sql = QStringLiteral("DELETE FROM [%1] WHERE [%2] = ?").arg(table, QString::fromLatin1(HiddenKeyColumn));
  if (conn.execute(sql, {key}) != 1)
    throw DbError(err::RowChanged, QStringLiteral("O registro foi alterado ou excluído por outro usuário"), sql);
}

}  // namespace db
