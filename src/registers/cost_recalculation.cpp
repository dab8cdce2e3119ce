/*
 * Reprices the components of the services and rebuilds the table of recharge and test costs from
 * them. recalculacustos asks the user, opens one transaction and runs four procedures by name,
 * with two direct statements after the first. The steps feed one another: product costs reach the
 * components, extra services sum their components, components that are extra services take those
 * sums, and the cost table then adds up the finished subtotals. registerCostProcedures ties the
 * names to the bodies here, so it has to run before the first recalculation.
 */
#include "registers/cost_recalculation.h"

#include <QCoreApplication>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/ui/dialogs.h"
#include "registers/step_error.h"

namespace registers {
namespace {

const QString kMestre1 = QStringLiteral("mestre1");

// A component whose code is a row of `tabela`, and that row's column.
QString deoutra(const char* coluna, const char* tabela, const char* chave) {
  // The names are pasted into the SQL as they stand, so they must be constants, with brackets
  // where a name has spaces. The result fits a statement over COMPONENTE DE SERVICO alone, since
  // the subquery refers to that table's current row.
  return QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = [COMPONENTE DE SERVICO].PRODUTO)")
      .arg(QLatin1String(coluna), QString::fromUtf8(tabela), QLatin1String(chave));
}

// Products at their cost; an extra service that has components costs their sum.
void atualizacusto(db::ProcedureCall& c) {
  const db::Connection& bnc = c.connection();
  const QString custo = deoutra("VALORCUSTO", "MATERIAIS", "[CODIGO DO PRODUTO]");
  // Without the EXISTS, a component that is no product would get a null price from the subquery.
  bnc.execute(QStringLiteral("UPDATE [COMPONENTE DE SERVICO] SET UNITARIO = %1, [SUB TOTAL] = QUANTIDADE * %1 "
                             "WHERE EXISTS (SELECT 1 FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = [COMPONENTE DE SERVICO].PRODUTO)")
                  .arg(custo));
  // Runs second because it sums the subtotals just written. The EXISTS lets an extra service
  // without components keep its own cost instead of dropping to 0.
  bnc.execute(
      QStringLiteral("UPDATE [SERVICO EXTRA] SET CUSTO = (SELECT COALESCE(SUM([SUB TOTAL]), 0) FROM [COMPONENTE DE SERVICO] "
                     "WHERE SERVICO = [SERVICO EXTRA].CODIGO) "
                     "WHERE EXISTS (SELECT 1 FROM [COMPONENTE DE SERVICO] WHERE SERVICO = [SERVICO EXTRA].CODIGO)"));
}

// One row per service that has components.
void agruparservicos(db::ProcedureCall& c) {
  // Adds rows without clearing the table, so the run empties it first; otherwise each service
  // would appear twice.
  c.connection().execute(
      QStringLiteral("INSERT INTO [CALCULO CUSTO] (SERVICO, DISCRIMINACAO, [CUSTO RECARGA], [CUSTO TESTE]) "
                     "SELECT CODIGO, DISCRIMINACAO, 0, 0 FROM SERVICOS "
                     "WHERE EXISTS (SELECT 1 FROM [COMPONENTE DE SERVICO] WHERE SERVICO = SERVICOS.CODIGO)"));
}

// The sum of the service's components of the recharge, or of the test.
void agrupacusto(db::ProcedureCall& c, bool recarga) {
  // A null RECARGA counts as test: subtotals of 10 and 5 marked true and 3 left null give a
  // recharge cost of 15 and a test cost of 3.
  c.connection().execute(
      QStringLiteral("UPDATE [CALCULO CUSTO] SET %1 = (SELECT COALESCE(SUM([SUB TOTAL]), 0) FROM [COMPONENTE DE SERVICO] "
                     "WHERE SERVICO = [CALCULO CUSTO].SERVICO AND COALESCE(RECARGA, FALSE) = ?)")
          .arg(recarga ? QStringLiteral("[CUSTO RECARGA]") : QStringLiteral("[CUSTO TESTE]")),
      {recarga});
}

}  // namespace

void reprecaextras(const db::Connection& bnc) {
  const QString custo = deoutra("CUSTO", "[SERVICO EXTRA]", "CODIGO");
  bnc.execute(QStringLiteral("UPDATE [COMPONENTE DE SERVICO] SET UNITARIO = %1, [SUB TOTAL] = QUANTIDADE * %1, DESCRICAO = %2 "
                             "WHERE EXISTS (SELECT 1 FROM [SERVICO EXTRA] WHERE CODIGO = [COMPONENTE DE SERVICO].PRODUTO)")
                  .arg(custo, deoutra("SERVICO", "[SERVICO EXTRA]", "CODIGO")));
}

void recalculacustos() {
  common::Shared& s = common::shared();
  if (ui::dialogs().msgBox(QStringLiteral("Confirme!"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1, s.titulomsg) !=
      ui::vbYes)
    return;
  QCoreApplication::processEvents();
  const db::Connection& bnc = common::bnc();
  // The runner reports a procedure that fails; the two statements report here.
  const auto procedimento = [](const char* nome) {
    return common::executaprocedure(common::chave::BNC, QString::fromUtf8(nome));
  };
  // Turns an exception into a message with the step's number and a false, which is what stops the
  // chain below.
  const auto comando = [](int passo, const auto& corpo) {
    try {
      corpo();
      return true;
    } catch (const std::exception& e) {
      avisaerro(passo, e);
      return false;
    }
  };
  db::Transaction tx(bnc.database());
  // The && runs the steps in order and skips everything after the first failure.
  const bool feito = procedimento("ATUALIZA_CUSTO") && comando(4, [&] { reprecaextras(bnc); }) &&
                     comando(5, [&] { bnc.execute(QStringLiteral("DELETE  FROM  [CALCULO CUSTO]")); }) &&
                     procedimento("AGRUPAR_SERVIÇOS") && procedimento("AGRUPA_CUSTO_RECARGA") &&
                     procedimento("AGRUPA_CUSTO_TESTE");
  // Leaving without the commit drops whatever the earlier steps wrote.
  if (!feito) return;
  tx.commit();
  common::exibemensagem(QStringLiteral("Pronto!"));
}

void registerCostProcedures(db::ProcedureRegistry& r) {
  r.add(kMestre1, QStringLiteral("ATUALIZA_CUSTO"), {}, atualizacusto);
  r.add(kMestre1, QStringLiteral("AGRUPAR_SERVIÇOS"), {}, agruparservicos);
  r.add(kMestre1, QStringLiteral("AGRUPA_CUSTO_RECARGA"), {}, [](db::ProcedureCall& c) { agrupacusto(c, true); });
  r.add(kMestre1, QStringLiteral("AGRUPA_CUSTO_TESTE"), {}, [](db::ProcedureCall& c) { agrupacusto(c, false); });
}

}  // namespace registers
