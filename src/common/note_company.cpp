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

QString primeiraempresa(db::Database& d, const QString& catalogo) {
  // A database without the company register (a transfer's copy) has none.
  if (!db::tableExists(d, catalogo, QStringLiteral("EMPRESA"))) return {};
  const db::Rows r = d.select(catalogo, consultaprimeiraempresa());
  return r.rowCount == 0 ? QString() : db::toText(r.values.at(0)).trimmed();
}

QString primeiraempresa(const db::Connection& bnc) { return primeiraempresa(bnc.database(), bnc.catalog()); }

db::SqlCondition mesmaempresa(const QString& cnpjdooutro, const QString& primeira, const QString& coluna) {
  const QString dele = cnpjdooutro.trimmed().isEmpty() ? primeira : cnpjdooutro;
  // Bound as text, never NULL: with no company registered both are empty.
  return {QStringLiteral(" AND (CASE WHEN COALESCE([%1], '') = '' THEN ? ELSE [%1] END) = ?").arg(coluna),
          {primeira.isNull() ? QStringLiteral("") : primeira, dele.isNull() ? QStringLiteral("") : dele}};
}

}  // namespace common
