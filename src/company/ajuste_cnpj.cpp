#include "company/ajuste_cnpj.h"

#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace company {
namespace {

qint64 carimba(const TabelaAjuste& t, const QString& cnpj) {
  return db::connections()
      .get(QString::fromLatin1(t.chave))
      .execute(QStringLiteral("UPDATE [%1] SET cnpj = ? WHERE cnpj IS NULL OR cnpj = ''").arg(QLatin1String(t.tabela)), {cnpj});
}

}  // namespace

QList<FalhaAjuste> ajustacnpjsporetapa(const QString& cnpj, std::span<const TabelaAjuste> tabelas) {
  QList<FalhaAjuste> falhas;
  // A failed statement inside the transaction is undone alone, so the
  // tables after it are still stamped.
  db::Transaction tx(db::connections().get(QStringLiteral("BNC")).database());
  for (const TabelaAjuste& t : tabelas) {
    try {
      carimba(t, cnpj);
    } catch (const platform::NumberedError& e) {
      falhas.append({t.passo, e.number(), e.description()});
    }
  }
  tx.commit();
  return falhas;
}

qint64 ajustacnpjs(const QString& cnpj, const QString& formulario) {
  db::Transaction tx(db::connections().get(QStringLiteral("BNC")).database());
  qint64 linhas = 0;
  for (const TabelaAjuste& t : TabelasAjuste) linhas += carimba(t, cnpj);
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Ajustou Cnpjs para ") + cnpj + QStringLiteral(", "),
                        formulario, QStringLiteral("false"));
  tx.commit();
  return linhas;
}

}  // namespace company
