// The posts register's reports through the form: the question, the
// salesman's refusal, the count message, the null balances, the staging
// procedures (a failing one prints nothing), and the templates' text.

#include <QLineEdit>
#include <stdexcept>

#include "common/datainc.h"
#include "common/report_request.h"
#include "platform/db/procedures.h"
#include "registers/procedures.h"
#include "support/printed_text.h"
#include "posts_fixture.h"

namespace {

using postos::Postos;
using postos::umposto;
using registers::FichaPosto;

// Runs the posts form's report handlers with scripted dialogs and checks the text they would
// print. The shared setup stores one salesman and two posts that have the same salesman and
// region, one active and one marked lost, so which name shows up tells how a report selected its
// rows. A test first queues the dialogs it expects, then calls the click handler; when the report
// window is shown, the current request is copied into impressos. That list only grows within a
// test, so its size after a further click tells whether that click printed.
class Relatorios : public Postos {
 protected:
  std::vector<common::ReportRequest> impressos;
  void SetUp() override {
    Postos::SetUp();
    testsupport::installProgramTables({{"mestre4", "LISTA CLIENTES VENDAS"}});
    registers::registerProcedures(db::procedures());
    // A plain form under the report window's name is enough, because the tests read the request
    // from common::relatorio() and nothing the window draws.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    testsupport::umvendedor(QStringLiteral("00003"), QStringLiteral("JOSE"));
    umposto(QStringLiteral("00001"), QStringLiteral("POSTO ATIVO"), [](FichaPosto& f) {
      f.vendedor = QStringLiteral("00003");
      f.regiao = QStringLiteral("SUL");
    });
    umposto(QStringLiteral("00002"), QStringLiteral("POSTO PERDIDO"), [](FichaPosto& f) {
      f.vendedor = QStringLiteral("00003");
      f.regiao = QStringLiteral("SUL");
      f.perdido = true;
    });
  }
  void impressao() {
    // Queues one showing of the report window, so it must be called before the click it belongs
    // to. The request is copied at that moment, and a later report cannot change an entry already
    // captured.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) { impressos.push_back(common::relatorio()); });
  }
  static QString texto(const common::ReportRequest& r) {
    QStringList f;
    // An empty formula1 is left out, so the printed text is built with no formula at all and not
    // with a blank one.
    if (!r.formula1.isEmpty()) f << r.formula1;
    return testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao, r.formulaselecao2, f);
  }
};

TEST_F(Relatorios, LostPostsOfARegionTypedInLowerCase) {
  auto& f = abre();
  // The posts are stored under SUL, so the lower-case answer must still match them.
  h.dialogs().expectInput(QStringLiteral("Entre a região!")).answer(QStringLiteral("sul"));
  impressao();
  f.relperdidos_Click();
  h.dialogs().expectInput(QStringLiteral("Entre a região!"));  // Cancel: nothing printed
  f.relperdidos_Click();
  // Two clicks but one entry: the cancelled question must end the second click before the report
  // window.
  ASSERT_EQ(impressos.size(), 1u);
  const QString t = texto(impressos[0]);
  EXPECT_TRUE(t.contains(QStringLiteral("POSTO PERDIDO"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("POSTO ATIVO"))) << t.toStdString();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Relatorios, ClientesPorVendedorCountsActivePostsOrSaysThereIsNothing) {
  const QString pergunta = QStringLiteral("Entre o Número do Vendedor!\r\nDeixe em Branco Para Cancelar");
  auto& f = abre();
  // One click uses up all four dialogs in this order: 9 is no salesman, so the refusal shows and
  // the question comes back, and then 3 finds the one stored as 00003.
  h.dialogs().expectInput(pergunta).answer(QStringLiteral("9"));
  h.dialogs().expectMessage(QStringLiteral("Vendedor Não Cadastrado!"));
  h.dialogs().expectInput(pergunta).answer(QStringLiteral("3"));
  impressao();
  f.ipr_Click();
  ASSERT_EQ(impressos.size(), 1u);
  // The count travels to the template as quoted text. Salesman 00003 has two posts, one of them
  // lost, so the total is 1.
  EXPECT_EQ(impressos[0].formula1, QStringLiteral("total = '1'"));
  const QString t = texto(impressos[0]);
  EXPECT_TRUE(t.contains(QStringLiteral("POSTO ATIVO"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("POSTO PERDIDO"))) << t.toStdString();

  // With both posts lost the count drops to zero, and the message must take the place of the
  // report window.
  bnc5().execute(QStringLiteral("UPDATE [CADASTRO DE POSTOS] SET PERDIDO = TRUE"));
  h.dialogs().expectInput(pergunta).answer(QStringLiteral("00003"));
  h.dialogs().expectMessage(QStringLiteral("Não há dados para Imprimir"));
  f.ipr_Click();
  EXPECT_EQ(impressos.size(), 1u);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Relatorios, TheDebitReportZeroesEmptyBalancesAndListsPositiveOnes) {
  // One positive and one negative balance, with NULL in both rows' parts column and in one row's
  // P2 column.
  bnc5().execute(QStringLiteral("INSERT INTO [SALDO DEVEDOR] ([CODIGO CLIENTE], [SALDO DEVEDOR], [SALDO DEVEDOR PECAS], "
                                "[SALDO DEVEDOR P2]) VALUES ('00001', 150, NULL, NULL), ('00002', -5, NULL, 0)"));
  auto& f = abre();
  h.dialogs().expectInput(QStringLiteral("Entre a Região!\r\nDeixe em Branco Para Cancelar")).answer(QStringLiteral("sul"));
  impressao();
  f.deve1_Click();
  ASSERT_EQ(impressos.size(), 1u);
  EXPECT_EQ(impressos[0].formula1, QStringLiteral("PERI = 'REGIÃO SUL'"));
  // The table is read again after the click, so the NULLs must be gone from the stored rows and
  // not just hidden in the printed text.
  EXPECT_EQ(db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [SALDO DEVEDOR] WHERE [SALDO DEVEDOR PECAS] IS NULL "
                                                       "OR [SALDO DEVEDOR P2] IS NULL"))),
            0);
  const QString t = texto(impressos[0]);
  EXPECT_TRUE(t.contains(QStringLiteral("POSTO ATIVO"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("150,00"))) << t.toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("POSTO PERDIDO"))) << t.toStdString();
}

TEST_F(Relatorios, SalesInAPeriodAreStagedAndAFailingProcedurePrintsNothing) {
  // The order of 10 March falls inside the period typed below, 1 to 31 March, and its value of 80
  // is what the report must show.
  umpedido("00001", "001", QDate(2026, 3, 10), 80);
  auto& f = abre();
  const QString pergunta = QStringLiteral("Entre o Número do Vendedor!\r\nDeixe em Branco Para Cancelar");
  auto periodo = [&] {
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this](ui::FormBase& d) {
      // The period form is made the harness's current one before the click, since h.click names
      // only the button and not its form.
      h.open(&d);
      auto& p = static_cast<common::DATAINC&>(d);
      p.Text1->setText(QStringLiteral("01/03/2026"));
      p.Text2->setText(QStringLiteral("31/03/2026"));
      h.click(QStringLiteral("CommandXPFree1"));
    });
  };
  periodo();
  h.dialogs().expectInput(pergunta).answer(QStringLiteral("3"));
  impressao();
  f.clivend_Click();
  ASSERT_EQ(impressos.size(), 1u);
  EXPECT_EQ(impressos[0].titulorelatorio, QStringLiteral("Resumo do Período"));
  const QString t = texto(impressos[0]);
  EXPECT_TRUE(t.contains(QStringLiteral("POSTO ATIVO"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("80,00"))) << t.toStdString();

  // A staging procedure that fails says so, and nothing prints.
  db::procedures().add(QStringLiteral("mestre4"), QStringLiteral("LISTA_CLIENTES_COM_VENDAS"),
                       {{QStringLiteral("inicio"), db::ColumnType::Date}, {QStringLiteral("fim"), db::ColumnType::Date},
                        {QStringLiteral("vendedor"), db::ColumnType::Text, 5}},
                       [](db::ProcedureCall&) { throw std::runtime_error("falhou"); });
  // The period and the salesman are answered as before, but no report window is queued: the
  // failure must stop the click between the answers and the printing.
  periodo();
  h.dialogs().expectInput(pergunta).answer(QStringLiteral("3"));
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure"), ui::ScriptedDialogs::Contains);
  f.clivend_Click();
  EXPECT_EQ(impressos.size(), 1u);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
