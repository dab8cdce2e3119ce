// The cost recalculation of the services: the order of its steps, the
// repricing of the components that are extra services, a step that fails,
// and the procedures that rebuild the cost table.

#include "registers/cost_recalculation.h"

#include "platform/db/procedures.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "services_fixture.h"
#include "support/business_rows.h"

namespace {

// Builds a small tree of services, products and extra services, runs the recalculation against
// scripted dialogs and compares the stored rows as short texts. The procedures it calls are looked
// up by name, so a test first registers either recorders or the real ones. The expected dialogs
// must also be queued before the run, because they are answered while it is under way.
class Custos : public testservicos::Servicos {
 protected:
  // Each entry is a procedure's name, a colon and the number of rows it found in the cost table,
  // in the order they ran.
  QStringList chamadas;

  void SetUp() override {
    Servicos::SetUp();
    auto& bnc = key(QStringLiteral("BNC"));
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA PQS 4KG"));
    testsupport::umservico(QStringLiteral("10002"), QStringLiteral("SEM COMPONENTES"));
    // Costs are given as typed text with a decimal comma: "0,5" is later read back as 0.5.
    const struct {
      const char *codigo, *nome, *custo;
    } produtos[] = {{"01001", "VALVULA", "10"}, {"01002", "ANEL", "0,5"}},
      extras[] = {{"60001", "PINTURA", "15"}, {"60002", "KIT VEDACAO", "99"}, {"60003", "AVULSO", "7"}};
    for (const auto& p : produtos)
      testsupport::umproduto(QString::fromLatin1(p.codigo), QString::fromLatin1(p.nome),
                             [&p](registers::FichaProduto& f) { f.custo = QString::fromLatin1(p.custo); });
    for (const auto& e : extras)
      testsupport::umextra(QString::fromLatin1(e.codigo), QString::fromLatin1(e.nome),
                           [&e](registers::FichaExtra& f) { f.custo = QString::fromLatin1(e.custo); });
    // 10001: two valves and an extra service for the recharge, a painting
    // for the test; 60002 is made of four rings.
    bnc.execute(QStringLiteral(
        "INSERT INTO [COMPONENTE DE SERVICO] (SERVICO, QUANTIDADE, PRODUTO, DESCRICAO, UNITARIO, [SUB TOTAL], RECARGA) VALUES "
        "('10001', 2, '01001', 'VALVULA', 1, 1, TRUE), ('10001', 2, '60001', 'ANTIGA', NULL, NULL, FALSE), "
        "('10001', 1, '60002', 'KIT', NULL, NULL, TRUE), ('60002', 4, '01002', 'ANEL', NULL, NULL, TRUE)"));
    // A leftover row, so that a cost table that was emptied can be told from one that was never
    // touched.
    bnc.execute(QStringLiteral("INSERT INTO [CALCULO CUSTO] (SERVICO, DISCRIMINACAO) VALUES ('XXXXX', 'ANTERIOR')"));
  }

  // Procedures that only note that they ran, and what they saw.
  void gravadoras(const QString& falha = {}) {
    // The recorders take the names the recalculation calls, so its order can be tested without any
    // pricing.
    for (const char* nome : {"ATUALIZA_CUSTO", "AGRUPAR_SERVIÇOS", "AGRUPA_CUSTO_RECARGA", "AGRUPA_CUSTO_TESTE"}) {
      const QString n = QString::fromUtf8(nome);
      // The name and the failing name are captured by value because the procedure runs after this
      // function has returned.
      db::procedures().add(QStringLiteral("mestre1"), n, {}, [this, n, falha](db::ProcedureCall& c) {
        const qint64 linhas = c.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM [CALCULO CUSTO]")).toLongLong();
        // Noted before the throw below, so the procedure that fails is still in the list.
        chamadas << n + QStringLiteral(":%1").arg(linhas);
        if (n == falha) throw std::runtime_error("falhou");
      });
    }
  }
  // Gives unit price, subtotal and description, as in "15 30 PINTURA". Null prices read as 0, so
  // the untouched row gives "0 0 ANTIGA".
  QString componente(const char* servico, const char* produto) {
    db::RecordSet rs =
        key(QStringLiteral("BNC"))
            .query(QStringLiteral(
                       "SELECT UNITARIO, [SUB TOTAL], DESCRICAO FROM [COMPONENTE DE SERVICO] WHERE SERVICO = ? AND PRODUTO = ?"),
                   {QString::fromLatin1(servico), QString::fromLatin1(produto)});
    rs.moveFirst();
    return QStringLiteral("%1 %2 %3").arg(rs[0].toDouble()).arg(rs[1].toDouble()).arg(rs[2].text());
  }
  // Takes the service and the two costs by column position, so it depends on the column order of
  // the table. "10001 22 30" is a recharge cost of 22 and a test cost of 30.
  QStringList calculo() {
    db::RecordSet rs = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM [CALCULO CUSTO] ORDER BY SERVICO"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3").arg(rs[0].text()).arg(rs[2].toDouble()).arg(rs[3].toDouble());
    return l;
  }
  // Only queues the answer; call it before the recalculation, once for each run.
  void confirma(int resposta = ui::vbYes) { h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(resposta); }
};

TEST_F(Custos, RunsTheStepsInOrderAndRepricesTheComponentsThatAreExtraServices) {
  gravadoras();
  confirma();
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  registers::recalculacustos();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The grouping procedures find the cost table emptied.
  EXPECT_EQ(chamadas, (QStringList{"ATUALIZA_CUSTO:1", "AGRUPAR_SERVIÇOS:0", "AGRUPA_CUSTO_RECARGA:0", "AGRUPA_CUSTO_TESTE:0"}));
  // Two paintings at 15 make 30, and the description is refreshed from the extra service along
  // with the price.
  EXPECT_EQ(componente("10001", "60001"), QStringLiteral("15 30 PINTURA"));
  EXPECT_EQ(componente("10001", "01001"), QStringLiteral("1 1 VALVULA"));  // a product: left alone

  // "Confirme!" answered No runs nothing.
  chamadas.clear();
  // No "Pronto!" is queued this time, since a refused run ends without it.
  confirma(ui::vbNo);
  registers::recalculacustos();
  EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(Custos, AStepThatFailsEndsTheRunWithItsMessageAndLeavesEverythingAsItWas) {
  struct Caso {
    // Null when the failure comes from the refused delete and every procedure succeeds.
    const char* procedimento;  // that fails, or none
    bool recusacalculo;        // the cost table refuses its delete
    // The calls expected up to the failure; the steps after it must not appear.
    QStringList chamadas;
    QString aviso;
  };
  const Caso casos[] = {
      {"AGRUPA_CUSTO_RECARGA",
       false,
       {"ATUALIZA_CUSTO:1", "AGRUPAR_SERVIÇOS:0", "AGRUPA_CUSTO_RECARGA:0"},
       QStringLiteral("Detectado erro em Procedure: ")},
      {nullptr, true, {"ATUALIZA_CUSTO:1"}, QStringLiteral("na linha 5")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.aviso.toStdString());
    // Drops the recorders of the previous case, one of which was set to fail.
    db::procedures().clear();
    chamadas.clear();
    gravadoras(c.procedimento ? QString::fromUtf8(c.procedimento) : QString());
    // The refused delete comes after ATUALIZA_CUSTO and before the grouping, so only that first
    // procedure is noted.
    if (c.recusacalculo) testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CALCULO CUSTO"));
    confirma();
    h.dialogs().expectQuestion(c.aviso, ui::ScriptedDialogs::Contains);
    registers::recalculacustos();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Pronto!")));
    EXPECT_EQ(chamadas, c.chamadas);
    // In the first case the grouping had already found the table empty, so the leftover row being
    // here again shows that the delete was undone.
    EXPECT_EQ(calculo(), (QStringList{"XXXXX 0 0"}));
    EXPECT_EQ(componente("10001", "60001"), QStringLiteral("0 0 ANTIGA"));
  }
}

// Works the figures through with the real procedures. The leftover row must be gone, and 10002,
// which has no components, gets no row in the cost table.
TEST_F(Custos, TheProceduresPriceTheProductsSumTheExtraServicesAndGroupTheCostsTheSameEachTime) {
  registers::registerCostProcedures(db::procedures());
  // The second pass starts from the prices the first one wrote; a total that was added to instead
  // of recomputed would differ here.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    confirma();
    h.dialogs().expectMessage(QStringLiteral("Pronto!"));
    registers::recalculacustos();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Two valves at 10 make 20, replacing the 1 and 1 stored by the setup.
    EXPECT_EQ(componente("10001", "01001"), QStringLiteral("10 20 VALVULA"));
    // Four rings at 0.5 make 2, which becomes the cost of 60002 in place of its 99.
    EXPECT_EQ(componente("60002", "01002"), QStringLiteral("0.5 2 ANEL"));
    // 60002 costs its four rings; 60003, with no components, keeps its own cost.
    EXPECT_DOUBLE_EQ(db::toDouble(valor("BNC", QStringLiteral("SELECT CUSTO FROM [SERVICO EXTRA] WHERE CODIGO = '60002'"))), 2);
    EXPECT_DOUBLE_EQ(db::toDouble(valor("BNC", QStringLiteral("SELECT CUSTO FROM [SERVICO EXTRA] WHERE CODIGO = '60003'"))), 7);
    // One kit at the new cost of 2: the components' sum has to reach the extra service before the
    // services that use it are repriced.
    EXPECT_EQ(componente("10001", "60002"), QStringLiteral("2 2 KIT VEDACAO"));
    EXPECT_EQ(componente("10001", "60001"), QStringLiteral("15 30 PINTURA"));
    // Recharge: valves 20 and the kit 2; test: the painting 30.
    EXPECT_EQ(calculo(), (QStringList{"10001 22 30"}));
  }
}

}  // namespace
