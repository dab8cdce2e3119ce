#include "company/ajuste_cnpj.h"

#include "platform/db/connection.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace company {

qint64 ajustacnpjs(const QString& cnpj, const QString& formulario) {
  db::ConnectionSet& set = db::connections();
  db::Transaction tx(set.get(QStringLiteral("BNC")).database());
  qint64 linhas = 0;
  for (const TabelaAjuste& t : TabelasAjuste)
    linhas +=
        set.get(QString::fromLatin1(t.chave))
            .execute(QStringLiteral("UPDATE [%1] SET cnpj = ? WHERE cnpj IS NULL OR cnpj = ''").arg(QLatin1String(t.tabela)),
                     {cnpj});
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Ajustou Cnpjs para ") + cnpj + QStringLiteral(", "),
                        formulario, QStringLiteral("false"));
  tx.commit();
  return linhas;
}

}  // namespace company
