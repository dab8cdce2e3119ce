#include "common/note_company.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/values.h"

namespace common {

const QString& consultaprimeiraempresa() {
  static const QString sql =
      QStringLiteral("SELECT CGC FROM EMPRESA WHERE CGC IS NOT NULL AND CGC <> '' ORDER BY id LIMIT 1");
  return sql;
}

QString primeiraempresa(const db::Connection& bnc) {
  // A database without the company register (a transfer's copy) has none.
  if (!db::tableExists(bnc.database(), bnc.catalog(), QStringLiteral("EMPRESA"))) return {};
  return db::toText(bnc.scalar(consultaprimeiraempresa())).trimmed();
}

db::SqlCondition mesmaempresa(const QString& cnpjdooutro, const QString& primeira, const QString& coluna) {
  const QString dele = cnpjdooutro.trimmed().isEmpty() ? primeira : cnpjdooutro;
  // Bound as text, never NULL: with no company registered both are empty.
  return {QStringLiteral(" AND (CASE WHEN COALESCE([%1], '') = '' THEN ? ELSE [%1] END) = ?").arg(coluna),
          {primeira.isNull() ? QStringLiteral("") : primeira, dele.isNull() ? QStringLiteral("") : dele}};
}

}  // namespace common
