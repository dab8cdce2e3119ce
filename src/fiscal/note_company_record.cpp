/*
 * Fills the blank company of old notes and their lines with one UPDATE per table, driven by the
 * list of header tables and their line tables. Headers must go before their lines, because a line
 * is held back by any header of its number and status that is still blank.
 */
#include "fiscal/note_company_record.h"

#include "common/note_company.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/progress.h"
#include "platform/db/values.h"

namespace fiscal {

namespace {

struct NotasELinhas {
  const char* cabecalhos;
  const char* linhas[2];
};
constexpr NotasELinhas Tabelas[] = {
    {"NOTAS", {"MOVIMENTOS VENDAS", "MOVIMENTO VENDAS SERVICOS"}},
    {"NOTAS1", {"MOVIMENTOS VENDAS1", "MOVIMENTO VENDAS SERVICOS1"}},
    {"NFCE", {"MOVIMENTOS VENDAS NFCE", nullptr}},
};

}  // namespace

void empresadasnotasantigas(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, m1, QStringLiteral("EMPRESA"))) return;
  const db::Rows empresas =
      d.select(m1, QStringLiteral("SELECT COUNT(DISTINCT CGC) FROM EMPRESA WHERE CGC IS NOT NULL AND CGC <> ''"));
  // Counts distinct filled CGC values, so two EMPRESA rows sharing one CGC still count as a single
  // company.
  if (db::toInteger(empresas.values.at(0)) < 2) return;
  const QString primeira = common::primeiraempresa(d, m1);
  int feitas = 0;
  for (const NotasELinhas& t : Tabelas) {
    db::progress(QStringLiteral("Empresa das notas gravadas sem ela"), feitas++, int(std::size(Tabelas)));
    const QString cabecalhos = QLatin1String(t.cabecalhos);
    if (!db::tableExists(d, m1, cabecalhos)) continue;
    // If the first company has its own note 15 of the same status, a blank note 15 stays blank; a
    // null status compares as false.
    d.execute(m1,
              QStringLiteral("UPDATE [%1] SET cnpj = ? WHERE [__chave] IN (SELECT h.[__chave] FROM [%1] h WHERE "
                             "COALESCE(h.cnpj, '') = '' AND NOT EXISTS (SELECT 1 FROM [%1] p WHERE p.[NUMERO DA NOTA] = "
                             "h.[NUMERO DA NOTA] AND COALESCE(p.status, FALSE) = COALESCE(h.status, FALSE) AND p.cnpj = ?))")
                  .arg(cabecalhos),
              {primeira, primeira});
    for (const char* l : t.linhas) {
      if (!l || !db::tableExists(d, m1, QLatin1String(l))) continue;
      // Run before the header update, this would find every old header still blank and skip their
      // lines.
      d.execute(m1,
                QStringLiteral("UPDATE [%1] SET cnpj = ? WHERE COALESCE(cnpj, '') = '' AND NOT EXISTS (SELECT 1 FROM [%2] c "
                               "WHERE c.[NUMERO DA NOTA] = [%1].[NUMERO NOTA] AND COALESCE(c.status, FALSE) = "
                               "COALESCE([%1].status, FALSE) AND COALESCE(c.cnpj, '') = '')")
                    .arg(QLatin1String(l), cabecalhos),
                {primeira});
    }
  }
}

}  // namespace fiscal
