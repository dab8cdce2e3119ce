#include "common/note_company.h"

#include "common/issuing_company.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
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

bool tomaempresa(const db::Connection& bnc, const QString& cnpj) {
  // A database without the company register (a transfer's copy) names none.
  if (!db::tableExists(bnc.database(), bnc.catalog(), QStringLiteral("EMPRESA"))) return true;
  if (!cnpj.trimmed().isEmpty())
    return bnc.query(QStringLiteral("SELECT id FROM EMPRESA WHERE CGC = ? ORDER BY id FOR KEY SHARE"), {cnpj}).count() > 0;
  const QVariant primeira = bnc.scalar(
      QStringLiteral("SELECT MIN(id) FROM EMPRESA WHERE CGC IS NOT NULL AND CGC <> ''"));
  if (db::isNull(primeira)) return true;
  return bnc.query(QStringLiteral("SELECT id FROM EMPRESA WHERE id = ? FOR KEY SHARE"), {primeira}).count() > 0;
}

db::SqlCondition daempresa(const QString& cnpj, const QString& primeira, const QString& coluna) {
  const QString c = cnpj.isNull() ? QStringLiteral("") : cnpj;
  // The first company's rows are its own and those stored without one.
  if (!primeira.isEmpty() && c.compare(primeira, Qt::CaseInsensitive) == 0)
    return {QStringLiteral(" AND (%1 = ? OR COALESCE(%1, '') = '')").arg(coluna), {c}};
  return {QStringLiteral(" AND %1 = ?").arg(coluna), {c}};
}

db::SqlCondition filtrodocnpj(const QString& cnpj, const QString& coluna) {
  return daempresa(cnpj, empresa().cnpjprimeira, coluna);
}

db::SqlCondition mesmaempresa(const QString& cnpjdooutro, const QString& primeira, const QString& coluna) {
  // The other side without a company is the first company's: bound as
  // text, never NULL (with no company registered both are empty).
  const QString dele = cnpjdooutro.trimmed().isEmpty() ? primeira : cnpjdooutro;
  if (dele.isEmpty()) return {QStringLiteral(" AND COALESCE([%1], '') = ''").arg(coluna), {}};
  return daempresa(dele, primeira, QStringLiteral("[%1]").arg(coluna));
}

}  // namespace common
