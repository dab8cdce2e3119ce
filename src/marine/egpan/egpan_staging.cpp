/*
 * Builds the staging of a test's print as a list of closures; no SQL runs until the caller calls
 * them, in list order, so that the deletes come before the fills.
 */
#include "marine/egpan/egpan_staging.h"

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "platform/db/connection.h"

namespace marine {

std::vector<std::function<void()>> passosestagio(const TesteEstagiado& teste, int ordem, int navio, int balsa) {
  std::vector<std::function<void()>> passos;
  // The table name is captured by value because each closure outlives its loop turn. A test table
  // "TESTES EGPANCP" gives DELETE FROM mestre2.[TESTES EGPANCP] as the fourth step.
  for (const QString& tabela : {QStringLiteral("LISTA DE VERIFICAÇÃO"), QStringLiteral("BALSAS DE CLIENTES"),
                                QStringLiteral("NAVIOS DE CLIENTES"), teste.tabela})
    passos.push_back([tabela] { common::bnc3().execute(QStringLiteral("DELETE FROM mestre2.[%1]").arg(tabela)); });
  const QVariant o(ordem), n(navio), b(balsa);
  const std::pair<QString, common::ProcedureValues> procedimentos[] = {{QStringLiteral("ENVIA_LISTA"), {o, n, b}},
                                                                       {QStringLiteral("EXPORTA_NAVIO"), {n}},
                                                                       {QStringLiteral("EXPORTA_BALSA"), {n, b}},
                                                                       {teste.procedimento, {o, n, b}}};
  for (const auto& [nome, valores] : procedimentos)
    passos.push_back([nome, valores] { common::executaprocedure(common::chave::BNC5, nome, valores); });
  return passos;
}

}  // namespace marine
