// The order form's report items: the commissions per salesman, per product
// and of every open commission with their settlement and cash posting, the
// billing reports of a period, the visit, movement and summary reports,
// their templates rendered to PDF, and two stations printing at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

#include "common/datainc.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "finance/cash_book_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "secondline/avulso1/avulso1.h"
#include "secondline/forms.h"
#include "secondline/procedures.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using secondline::avulso1;

// Ending that the salesman, post and region prompts carry after their first line. The cost centre
// and unit value prompts are matched without it, so the tests add it prompt by prompt instead of
// inside responde.
const QString kFimDaCaixa = QStringLiteral("\rDeixe em Branco Para Cancelar");

// Fixture for tests that script the dialogs first and then trigger a report action. The queued
// answers drive the form, the print dialog's handler copies the shared request into impressos, and
// the assertions read that copy together with the rows left in the databases. SetUp gives salesman
// 00007 two lines in March worth 5 + 3 = 8 of commission, and salesman 00004 one line in April
// worth 1, so a total shows at once which salesman and period went into it.
class RelatoriosDoPedido : public testsupport::DbTest {
 protected:
  // Opens the forms and holds the scripted dialogs and the clock. The form pointer below is
  // borrowed from it, so a test must not delete the form.
  FormHarness h;
  avulso1* f = nullptr;
  // What the print entry was asked, one request per print.
  std::vector<common::ReportRequest> impressos;

  // The schemas are installed before any row is inserted, and the form opens last, so whatever it
  // loads on opening finds the rows and rights already there.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      sales::declareSchema(sc);
      secondline::declareSchema(sc);
      finance::declareSchema(sc);
      company::declareSchema(sc);
    });
    secondline::registerForms(ui::forms());
    secondline::registerProcedures(db::procedures());
    // A bare form takes the place of the print dialog. The report code can open it by name, and
    // impressao decides what happens while it is up.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // The fixed day shows up in posted keys: the per-product settlement writes 00007 followed by
    // 20/03/2024.
    h.clock().setNow(QDateTime(QDate(2024, 3, 20), QTime(9, 0)));
    // POSTO B starts with DESCONTO ANOTADO set, which lets the two-station test tell whether a
    // refused report touched that flag. POSTO C is the one marked PERDIDO.
    bnc5().execute(QStringLiteral(
        "INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, REGIAO, VENDEDOR, [DESCONTO ANOTADO], PERDIDO) VALUES "
        "('00150', 'POSTO B', 'SUL', '00007', TRUE, FALSE), ('00012', 'POSTO A', 'NORTE', '00007', FALSE, FALSE), "
        "('00020', 'POSTO C', 'SUL', '00004', FALSE, TRUE)"));
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("RUI"));
    testsupport::umvendedor(QStringLiteral("00004"), QStringLiteral("ANA"));
    // The combo entry that caixaescolhido looks for, "12-CAIXA P1", joins this code and
    // description. A posted movement carries the same 12 in its caixa column.
    bnc().execute(
        QStringLiteral("INSERT INTO CAIXAS (codigo, Descricao, [Centro de custo], [Saldo Atual titular], [saldo Atual]) VALUES "
                       "(12, 'CAIXA P1', 'CC1', 100, 40)"));
    // CC1 is the sole cost centre, so an answer such as XX exercises the unknown-centre path.
    bnc().execute(QStringLiteral("INSERT INTO [SECCAO DE CUSTO] (CODIGO, [HISTÓRICO]) VALUES ('CC1', 'COMISSOES')"));
    direitos(true);
    // The dates test the edges of the March period: the 5th is inside, the 31st is its last day
    // and must count, and 2 April must not. CAIXA is true for the first order alone, which
    // separates the reports that stage one kind of order from those that stage both. These calls
    // come before linha, which would otherwise write its own header without CAIXA or a value.
    pedido("0015024PD001", "00150", QDate(2024, 3, 5), "00007", true, 100);
    pedido("0001224PD001", "00012", QDate(2024, 3, 31), "00007", false, 60);
    pedido("0002024PD001", "00020", QDate(2024, 4, 2), "00004", false, 10);
    // Types V, T and G have the distinct quantities 2, 3 and 1, so a swapped total in the vendas,
    // troca or garant slot is noticed. The unit values come out as 50, 20 and 10.
    linha("0015024PD001", "M1", "V", 2, 100, 5, "00007", QDate(2024, 3, 5));
    linha("0001224PD001", "M2", "T", 3, 60, 3, "00007", QDate(2024, 3, 31));
    linha("0002024PD001", "M1", "G", 1, 10, 1, "00004", QDate(2024, 4, 2));
    f = static_cast<avulso1*>(&h.open(QStringLiteral("avulso1")));
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  // Varies the right to save and denies the other three. Permissions are loaded again after the
  // grant so that a change in the middle of a test reaches the form that is already open.
  void direitos(bool gravar) {
    testsupport::concede(QStringLiteral("avulso1"),
                         testsupport::Concessao().gravar(gravar).alterar(false).consultar(false).imprimir(false));
    security::carregapermissoes(QStringLiteral("avulso1"));
  }

  // Writes an order header that is already closed. The caixa argument fills the CAIXA flag that
  // the billing selections compare with TRUE.
  void pedido(const char* codigo, const char* posto, QDate dia, const char* vendedor, bool caixa, double valor) {
    bnc5().execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], [DATADE EMISSAO], VENDEDOR, CAIXA, "
                                  "[VALOR DO PEDIDO], [PEDIDO FECHADO]) VALUES (?, ?, ?, ?, ?, ?, TRUE)"),
                   {QString::fromLatin1(codigo), QString::fromLatin1(posto), dia, QString::fromLatin1(vendedor), caixa, valor});
  }
  // Writes one unpaid line. The post is taken from the first five characters of the order code, so
  // "0015024PD001" belongs to 00150 and a code must begin with an existing post. The quantity must
  // not be zero because the unit value is subtotal / q.
  void linha(const char* pedido, const char* produto, const char* tipo, double q, double subtotal, double comissao,
             const char* vendedor, QDate dia) {
    // The line's closed order, unless the test wrote it.
    bnc5().execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], [DATADE EMISSAO], VENDEDOR, "
                                  "[PEDIDO FECHADO]) SELECT ?, ?, ?, ?, TRUE WHERE NOT EXISTS "
                                  "(SELECT 1 FROM [DADOS PEDIDOS] WHERE CODIGO = ?)"),
                   {QString::fromLatin1(pedido), QString::fromLatin1(pedido).left(5), dia, QString::fromLatin1(vendedor),
                    QString::fromLatin1(pedido)});
    // The item number is fixed at 1, so a test that needs another commission uses a new order code
    // instead of a second line on the same order.
    bnc5().execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], DESCRICAO, "
                                  "QUANTIDADE, [VALOR UNITARIO], [TIPO DE MOVIMENTO], [CODIGO DO CLIENTE], SUBTOTAL, COMISSAO, "
                                  "VENDEDOR, PAGO, data, [NUMERO ITEM]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, ?, 1)"),
                   {QString::fromLatin1(pedido), QString::fromLatin1(produto), QStringLiteral("ITEM ") + QLatin1String(produto),
                    q, subtotal / q, QString::fromLatin1(tipo), QString::fromLatin1(pedido).left(5), subtotal, comissao,
                    QString::fromLatin1(vendedor), dia});
  }

  // Queues an answer for a prompt that has yet to appear; it has to be called before the action
  // that asks.
  void responde(const QString& pergunta, const QString& resposta) { h.dialogs().expectInput(pergunta).answer(resposta); }
  void periodo(const QString& inicio = QStringLiteral("01/03/2024"), const QString& fim = QStringLiteral("31/03/2024")) {
    // The handler runs later, when the form opens the period dialog, by which time periodo has
    // returned. The dates are therefore captured by value; references to the default arguments
    // would dangle.
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this, inicio, fim](ui::FormBase& d) {
      // click receives nothing but a control name, so the harness is first told which form is now
      // in front.
      h.open(&d);
      auto& p = static_cast<common::DATAINC&>(d);
      p.Text1->setText(inicio);
      p.Text2->setText(fim);
      h.click(QStringLiteral("CommandXPFree1"));
    });
  }
  // The print entry's dialog: the request is kept, and rendered when asked.
  void impressao(const QString& pdf = {}) {
    // The request is copied while the dialog is up because common::relatorio() is one shared
    // object that the next report overwrites. An empty pdf name records the request without
    // rendering it.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this, pdf](ui::FormBase&) {
      impressos.push_back(common::relatorio());
      if (!pdf.isEmpty()) renderiza(common::relatorio(), pdf);
    });
  }
  // The template with the request's selection and slots, as the print entry applies them.
  static void renderiza(const common::ReportRequest& r, const QString& pdf) {
    // Finds the template by the name in the request, so a misspelt nomerelatorio shows up here. A
    // slot such as "quant = 0" is split into a name and a value; one that does not parse, as an
    // unused slot may not, is skipped and the template keeps its own formula.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    rel->setRecordSelection(r.formulaselecao);
    for (const QString* s :
         {&r.formula1, &r.formula2, &r.formula3, &r.formula4, &r.formula5, &r.formula6, &r.formula7, &r.formula8})
      if (const auto slot = report::parseSlot(*s, false)) rel->setFormula(slot->name, slot->value);
    report::writePdf(rel->render(), pdf);
  }
  // Queues the reply to the question whether the listed commissions should be settled. Its place
  // in the script matters: after the period, and before the cost centre when the reply is yes.
  void baixa(bool sim) {
    h.dialogs()
        .expectQuestion(QStringLiteral("Após separar este relatório deseja dar baixa nestas comissões?"))
        .answer(sim ? ui::vbYes : ui::vbNo);
  }
  // Counts paid lines of all salesmen and periods, so settling a line outside the request would
  // raise it too.
  int pagas() {
    return int(db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS] WHERE PAGO = TRUE"))));
  }
  // Renders the cash movements as one text per row, ordered by code, so a whole posting can be
  // compared at once. An empty list means that nothing was posted.
  QStringList caixa() {
    QStringList l;
    db::RecordSet rs = key(QStringLiteral("BNC1"))
                           .query(QStringLiteral("SELECT [TIPO DE MOVIMENTO], CODIGO, [CODIGO DO DESTINO], OBSERVACAO, VALOR, "
                                                 "caixa FROM caixa ORDER BY CODIGO"));
    // The four texts go through one arg call, which keeps a percent sign inside a stored value
    // from being taken for a later placeholder. The amount is formatted as a plain number, so 4.0
    // reads "4".
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1|%2|%3|%4|%5|%6")
               .arg(db::toText(rs.value(0)), db::toText(rs.value(1)), db::toText(rs.value(2)), db::toText(rs.value(3)))
               .arg(db::toDouble(rs.value(4)))
               .arg(db::toInteger(rs.value(5)));
    return l;
  }
  // Picks the balance that a cash posting is added to. findText gives -1 when the text is absent,
  // which would leave the combo with no selection, so the text must match the seeded register.
  void caixaescolhido() {
    f->Check1->setChecked(true);
    f->Combo1->setCurrentIndex(f->Combo1->findText(QStringLiteral("12-CAIXA P1")));
  }
};

TEST_F(RelatoriosDoPedido, ComissaoPorVendedorPedeDeNovoEImprimeSemBaixa) {
  // 99 is no salesman, so the message appears and the same prompt returns. The second answer, 7,
  // is accepted as the stored code 00007.
  responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("99"));
  h.dialogs().expectMessage(QStringLiteral("Vendedor não cadastrado!"));
  responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("7"));
  periodo();
  baixa(false);
  impressao();
  f->Impri->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(impressos.size(), 1u);
  const common::ReportRequest& r = impressos[0];
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("COMPOSTO"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Comissão"));
  // The slots carry quantities by movement type for salesman 00007 in March: 3 from the T line and
  // 2 from the V line. Warranty stays 0 because the G line belongs to 00004 and is dated in April.
  // In this report the nonzero totals are quoted and the zeros are not.
  EXPECT_EQ(r.formula2, QStringLiteral("quant = 0"));
  EXPECT_EQ(r.formula3, QStringLiteral("troca ='3'"));
  EXPECT_EQ(r.formula4, QStringLiteral("vendas ='2'"));
  EXPECT_EQ(r.formula5, QStringLiteral("garant = 0"));
  EXPECT_TRUE(r.formula6.isEmpty());
  EXPECT_EQ(pagas(), 0);
  EXPECT_TRUE(caixa().isEmpty());
  // An empty answer ends the command: nothing is asked further or printed.
  responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QString());
  f->Impri->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(impressos.size(), 1u);
}

TEST_F(RelatoriosDoPedido, ComissaoPorVendedorDaBaixaComOuSemCaixa) {
  // Scripts the prompts in the order the command raises them, up to the cost centre. What follows
  // differs by scenario, so each caller queues its own message or print dialog.
  const auto pede = [&](const QString& centro) {
    responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("00007"));
    periodo();
    baixa(true);
    responde(QStringLiteral("Entre o centro de Custo!"), centro);
  };
  // "." and an unknown centre end before anything is printed or settled.
  pede(QStringLiteral("."));
  // No message is queued for the "." answer, so this cancellation has to be silent, unlike the
  // unknown centre below.
  f->cmd_click(2);
  pede(QStringLiteral("XX"));
  h.dialogs().expectMessage(QStringLiteral("Centro de Custo não Cadastradro!\rLançamento Cancelado!"));
  f->cmd_click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(impressos.empty());
  EXPECT_EQ(pagas(), 0);

  // The setting off: settled without a cash movement, then printed.
  common::configuracoes().configuracao[35] = false;
  // No balance box has been chosen yet and none is demanded, since this setting keeps the cash
  // register out of the settlement.
  pede(QStringLiteral("CC1"));
  impressao();
  f->cmd_click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The two March lines of 00007 are now paid; the April line of 00004 stays open.
  EXPECT_EQ(pagas(), 2);
  EXPECT_TRUE(caixa().isEmpty());
  EXPECT_EQ(impressos.size(), 1u);

  // The setting on and nothing left to pay: nothing settled or printed.
  common::configuracoes().configuracao[35] = true;
  // The lines paid a moment ago no longer count, so the amount to post is zero and the command
  // stops before the print dialog. That is why the number of prints stays at 1.
  pede(QStringLiteral("CC1"));
  h.dialogs().expectMessage(QStringLiteral("Não Há Valor pra lançar no caixa!"));
  f->cmd_click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(impressos.size(), 1u);

  // A new commission: posted to the register and settled; the balance box first.
  linha("0015024PD002", "M3", "V", 1, 40, 4, "00007", QDate(2024, 3, 20));
  // With a commission of 4 open there is an amount to post, so the missing balance choice is now
  // refused. No print is queued for this attempt, and the script is repeated once the box is
  // chosen.
  pede(QStringLiteral("CC1"));
  h.dialogs().expectMessage(QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!"));
  f->cmd_click(2);
  caixaescolhido();
  pede(QStringLiteral("CC1"));
  impressao();
  f->cmd_click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(pagas(), 3);
  // The key is the salesman 00007, the month 03/2024 and a final number. The amount is 4, the new
  // line alone, because the earlier 5 + 3 were settled without a posting.
  EXPECT_EQ(caixa(), QStringList{QStringLiteral("S|0000703/2024/2|CC1|Pag. comissão P1|4|12")});
  // The posting leaves an audit entry with the same key and amount as the movement.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Pedidos")).filter(QStringLiteral("Lançou no caixa")),
            QStringList{QStringLiteral("Lançou no caixa: 0000703/2024/2 - 4")});

  // A second settlement of the same month pays the commission sold since,
  // a movement of its own of its own amount.
  linha("0015024PD003", "M3", "V", 1, 60, 6, "00007", QDate(2024, 3, 21));
  pede(QStringLiteral("CC1"));
  impressao();
  f->cmd_click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(pagas(), 4);
  // The final number moves from 2 to 3, so the second posting of the month has its own key and the
  // first row is left as it was. Its amount is 6, not 4 + 6 = 10, because the earlier line is
  // already paid.
  EXPECT_EQ(caixa(), (QStringList{QStringLiteral("S|0000703/2024/2|CC1|Pag. comissão P1|4|12"),
                                  QStringLiteral("S|0000703/2024/3|CC1|Pag. comissão P1|6|12")}));

  // Without the right to save, the settlement is refused before any staging.
  direitos(false);
  linha("0015024PD004", "M3", "V", 1, 40, 4, "00007", QDate(2024, 3, 22));
  // The refusal comes after the yes to settling and before the cost centre is asked, so no centre
  // answer is queued. The prints stay at 3: one with the setting off and two with a posting.
  responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("00007"));
  periodo();
  baixa(true);
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  f->cmd_click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(pagas(), 4);
  EXPECT_EQ(impressos.size(), 3u);
}

TEST_F(RelatoriosDoPedido, BaixaQueFalhaNaoDeixaOLancamentoNoCaixa) {
  common::configuracoes().configuracao[35] = true;
  caixaescolhido();
  // Refusing just UPDATE leaves the seeded lines readable while the step that marks them paid
  // fails. The cash posting must then be undone with it, or the register would show a payment for
  // commissions still open.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("PRODUTOS DOS PEDIDOS"),
                             {QStringLiteral("UPDATE")});
  responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("7"));
  periodo();
  baixa(true);
  responde(QStringLiteral("Entre o centro de Custo!"), QStringLiteral("CC1"));
  // Matched by a fragment because the rest of the error text is not part of what this test fixes.
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC5 : BAIXAR_COMISSOES"),
                             ui::ScriptedDialogs::Contains);
  impressao();
  f->cmd_click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The report still prints; neither the settlement nor its cash movement remains.
  EXPECT_EQ(impressos.size(), 1u);
  EXPECT_EQ(pagas(), 0);
  EXPECT_TRUE(caixa().isEmpty());
}

TEST_F(RelatoriosDoPedido, LancamentoQueFalhaAvisaENaoBaixa) {
  common::configuracoes().configuracao[35] = true;
  caixaescolhido();
  // No operation is listed here, in contrast to the test above, and the table refused is the cash
  // register. The failure therefore falls on the posting, and the commissions must stay unpaid.
  testsupport::recusaescrita(database(), QStringLiteral("mestre"), QStringLiteral("caixa"));
  responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("7"));
  periodo();
  baixa(true);
  responde(QStringLiteral("Entre o centro de Custo!"), QStringLiteral("CC1"));
  h.dialogs().expectQuestion(QStringLiteral("Erro : "), ui::ScriptedDialogs::Contains);
  impressao();
  f->cmd_click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The dialogs keep the questions already shown, so the full text can be examined after the run.
  // The size is asserted first because the next check indexes the list.
  const QStringList erros = h.dialogs().questions().filter(QStringLiteral("Erro : "));
  ASSERT_EQ(erros.size(), 1);
  // The spaces around the number keep a longer one such as 5100 from matching.
  EXPECT_TRUE(erros[0].contains(QStringLiteral(" na linha: 510 "))) << erros[0].toStdString();
  // The report still prints; nothing is settled.
  EXPECT_EQ(impressos.size(), 1u);
  EXPECT_EQ(pagas(), 0);
  EXPECT_TRUE(caixa().isEmpty());
}

TEST_F(RelatoriosDoPedido, ComissaoPorProdutoEEmAberto) {
  // This command asks in another order than the per-salesman one: settlement first, then the cost
  // centre if the answer was yes, then the salesman and the period.
  const auto pede = [&](bool sim) {
    h.dialogs().expectQuestion(QStringLiteral("Deseja  Baixar As comissões Listadas?")).answer(sim ? ui::vbYes : ui::vbNo);
    if (sim) responde(QStringLiteral("Entre o centro de Custo!"), QStringLiteral("CC1"));
    responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("7"));
    periodo();
    impressao();
  };
  // Without the right to save, the settlement is refused before anything is asked or staged.
  direitos(false);
  h.dialogs().expectQuestion(QStringLiteral("Deseja  Baixar As comissões Listadas?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  f->comisprod->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(impressos.empty());
  direitos(true);

  // The setting off: printed, nothing settled.
  common::configuracoes().configuracao[35] = false;
  // Settlement is answered yes and still nothing is marked paid. With the same setting the
  // per-salesman command does settle, so the two must not be assumed to behave alike.
  pede(true);
  f->comisprod->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(pagas(), 0);
  ASSERT_EQ(impressos.size(), 1u);
  EXPECT_EQ(impressos[0].nomerelatorio, QStringLiteral("comprodu"));
  // The typed 7 appears padded to 00007 in the heading. The totals below are unquoted here, while
  // the COMPOSTO report quotes the nonzero ones.
  EXPECT_EQ(impressos[0].formula1, QStringLiteral("PERI = 'Vendedor ..: 00007 Período De..: 01/03/2024 Até...: 31/03/2024'"));
  EXPECT_EQ(impressos[0].formula3, QStringLiteral("troca =3"));
  EXPECT_EQ(impressos[0].formula5, QStringLiteral("garant =0"));
  EXPECT_EQ(impressos[0].formula7, QStringLiteral("nivel3 =0"));

  // The setting on: printed first, then posted and settled.
  common::configuracoes().configuracao[35] = true;
  caixaescolhido();
  pede(true);
  f->comisprod->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(pagas(), 2);
  // The amount is 5 + 3 = 8 for both March lines. The key holds the full day from the test clock,
  // where the per-salesman settlement holds the month, so the two commands write different keys
  // for the same salesman.
  EXPECT_EQ(caixa(), QStringList{QStringLiteral("S|0000720/03/2024/1|CC1|Pag. comissão P1|8|12")});
  // Nothing left: printed, said, and the settlement runs all the same.
  pede(true);
  h.dialogs().expectMessage(QStringLiteral("Não a dados para baixar no caixa"));
  f->comisprod->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(impressos.size(), 3u);

  // Every open commission, whatever an earlier report left in the request.
  common::relatorio().formula1 = QStringLiteral("antigo = 1");
  // This report asks for neither salesman nor period, so the print dialog is the one thing to
  // script.
  impressao();
  f->todos->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(impressos.size(), 4u);
  const common::ReportRequest& r = impressos[3];
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("COMPOST1"));
  EXPECT_TRUE(r.formula1.isEmpty());
  // The two lines of 00007 were settled above, which leaves the April warranty line as the only
  // open one. It is counted because this report has no period limit.
  EXPECT_EQ(r.formula2, QStringLiteral("quant =0"));
  EXPECT_EQ(r.formula5, QStringLiteral("garant ='1'"));  // the other salesman's warranty, still open
  EXPECT_EQ(r.formula8, QStringLiteral("doaca =0"));
}

TEST_F(RelatoriosDoPedido, FaturamentoPorPeriodo) {
  // The answer chooses the report: -5 is turned down by asking again without a message, 0 gives
  // the summary template RELCDPO4 with no selection, and 150 gives the detailed RELCDPO6 with a
  // minimum unit value.
  const QString unitario = QStringLiteral("Entre o Valor do Unitário ou Zero para Relatório Sintético");
  // One row per billing action, with its prompts, expected template, staged orders and selection.
  // Staged orders and selection are checked apart because they can differ: the region report
  // stages both March orders and leaves it to the selection to keep NORTE. The April order must
  // not appear in any staged list.
  struct Caso {
    QAction* acao;
    std::vector<std::pair<QString, QString>> antes;  // the criterion's boxes and answers, before the period
    std::vector<QString> valores;                    // the unit value's answers, after it
    const char* modelo;
    QStringList copia;  // the staged orders
    const char* selecao;
  } const casos[] = {
      {f->aprazo, {}, {QStringLiteral("-5"), QStringLiteral("0")}, "RELCDPO4", {QStringLiteral("0001224PD001")}, ""},
      {f->period,
       {},
       {QStringLiteral("150")},
       "RELCDPO6",
       {QStringLiteral("0015024PD001")},
       "{produtos dos pedidos.valor unitario} >= tonumber(150)"},
      {f->aprozaa,
       {{QStringLiteral("Entre o Vendedor!"), QStringLiteral("7")}},
       {},
       "RELCDPO4",
       {QStringLiteral("0001224PD001")},
       "{DADOS PEDIDOS.VENDEDOR} = '00007'"},
      {f->fatuve,
       {{QStringLiteral("Entre o Vendedor!"), QStringLiteral("7")}},
       {},
       "RELCDPO4",
       {QStringLiteral("0001224PD001"), QStringLiteral("0015024PD001")},
       "{DADOS PEDIDOS.VENDEDOR} = '00007' and {DADOS PEDIDOS.DATADE EMISSAO} >= Date (2024,03,01) AND {DADOS PEDIDOS.CAIXA} = "
       "TRUE"},
      {f->fatureg,
       {{QStringLiteral("Entre a Região!"), QStringLiteral("norte")}},
       {},
       "RELCDPO4",
       {QStringLiteral("0001224PD001"), QStringLiteral("0015024PD001")},
       "{CADASTRO DE POSTOS.REGIAO} = 'NORTE' and {DADOS PEDIDOS.DATADE EMISSAO} >= Date (2024,03,01) and {DADOS "
       "PEDIDOS.DATADE EMISSAO} <= Date (2024,03,31) AND {DADOS PEDIDOS.CAIXA} = TRUE"},
      {f->fatcliper,
       {{QStringLiteral("Entre o Código do Cliente!"), QStringLiteral("99")},
        {QStringLiteral("Entre o Código do Cliente!"), QStringLiteral("12")}},
       {},
       "RELCDPO4",
       {QStringLiteral("0001224PD001"), QStringLiteral("0015024PD001")},
       "{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = '00012' and {dados pedidos.DATADE EMISSAO} >= Date (2024,03,01)AND  {dados "
       "pedidos.DATADE EMISSAO} <= Date (2024,03,31)"},
  };
  for (const Caso& c : casos) {
    for (size_t i = 0; i < c.antes.size(); ++i) {
      responde(c.antes[i].first + kFimDaCaixa, c.antes[i].second);
      // With two answers the first is the unknown code, so the message belongs between them. 99 is
      // refused and 12 is then accepted as 00012.
      if (i + 1 < c.antes.size()) h.dialogs().expectMessage(QStringLiteral("Cliente não cadastrado!"));
    }
    periodo();
    for (const QString& v : c.valores) h.dialogs().expectInput(unitario).answer(v);
    impressao();
    c.acao->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.acao->objectName().toStdString();
    // back() is this row's request provided the action printed. The count of six after the loop
    // confirms one print per row.
    const common::ReportRequest& r = impressos.back();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(c.modelo)) << c.acao->objectName().toStdString();
    EXPECT_EQ(r.formulaselecao, QString::fromUtf8(c.selecao)) << c.acao->objectName().toStdString();
    QStringList copia;
    // BNC3 holds the copy made for the report. Comparing the whole table also shows that a run
    // replaces the previous orders: after the first row it holds 0001224PD001, after the second
    // just 0015024PD001.
    db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT CODIGO FROM [DADOS PEDIDOS] ORDER BY CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) copia << db::toText(rs.value(0));
    EXPECT_EQ(copia, c.copia) << c.acao->objectName().toStdString();
  }
  EXPECT_EQ(impressos.size(), 6u);

  // An empty post code says so; an empty salesman or a cancelled period ends silently.
  responde(QStringLiteral("Entre o Código do Cliente!") + kFimDaCaixa, QString());
  h.dialogs().expectMessage(QStringLiteral("Operação cancelada!"));
  f->fatcliper->trigger();
  responde(QStringLiteral("Entre o Vendedor!") + kFimDaCaixa, QString());
  f->fatuve->trigger();
  // No handler is attached, so the dialog closes without dates being entered, which the form takes
  // as a cancelled period.
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  f->aprazo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(impressos.size(), 6u);
}

TEST_F(RelatoriosDoPedido, VisitasMovimentoEResumo) {
  // By region: the region's posts with no order in the period.
  responde(QStringLiteral("Entre a Região!") + kFimDaCaixa, QStringLiteral("sul"));
  periodo();
  impressao();
  f->nvisi->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(impressos.size(), 1u);
  EXPECT_EQ(impressos[0].formulaselecao,
            QStringLiteral("{CADASTRO DE POSTOS.REGIAO} = 'SUL' AND {CADASTRO DE POSTOS.DESCONTO ANOTADO} = FALSE"));
  const QString visitados = QStringLiteral(
      "SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE POSTOS] WHERE [DESCONTO ANOTADO] = TRUE ORDER BY [CODIGO DO CLIENTE]");
  EXPECT_EQ(db::toText(bnc5().scalar(visitados)), QStringLiteral("00150"));
  // The count rules out a second flag. POSTO A also ordered in March, but it lies in NORTE and
  // must not be flagged by a report for SUL.
  EXPECT_EQ(
      db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE [DESCONTO ANOTADO] = TRUE"))),
      1);

  // The movement of a post in February.
  responde(QStringLiteral("Entre o Número do Cliente!") + kFimDaCaixa, QStringLiteral("150"));
  // 2024 is a leap year, so the 29th is a valid end date. No line falls in February, and the
  // report is requested all the same.
  periodo(QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024"));
  impressao();
  f->relmov->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(impressos.back().formulaselecao,
            QStringLiteral("{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = '00150' and {PRODUTOS DOS PEDIDOS.data} >= Date "
                           "(2024,02,01) and {PRODUTOS DOS PEDIDOS.data} <= Date (2024,02,29)"));

  // The salesman's summary: the totals of his period.
  responde(QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("7"));
  periodo();
  impressao();
  f->resper->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = impressos.back();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("resumven"));
  EXPECT_EQ(r.formula1, QStringLiteral("peri = 'Período Inicial 01/03/2024 Final 31/03/2024'"));
  EXPECT_EQ(r.formula3, QStringLiteral("troca =3"));
  EXPECT_EQ(r.formula4, QStringLiteral("vendas =2"));
  EXPECT_EQ(r.formula5, QStringLiteral("garant =0"));
  // The movement report just before left a selection in the shared request, so an empty one here
  // shows that the summary clears it.
  EXPECT_TRUE(r.formulaselecao.isEmpty());
}

TEST_F(RelatoriosDoPedido, ModelosImpressosEmPdf) {
  // Removes the PDFs when the test ends, so they must be read before it goes out of scope.
  QTemporaryDir pasta;
  // A post never marked lost or not is listed among the salesman's posts not visited.
  bnc5().execute(
      QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, REGIAO, VENDEDOR) VALUES "
                     "('00030', 'POSTO D', 'OESTE', '00004')"));
  // The prompts include their ending here, unlike the billing table above. Several expected texts
  // are sums: 8,00 is 5 + 3 for salesman 7, 9,00 adds the 1 of salesman 4, and 160,00 is the two
  // orders of 100 and 60. Amounts are printed with a decimal comma.
  struct Caso {
    QAction* acao;
    std::vector<std::pair<QString, QString>> caixas;
    QStringList textos;
  } const casos[] = {
      {f->Impri,
       {{QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("7")}},
       {QStringLiteral("Comissão por Vendedor"), QStringLiteral("RUI"), QStringLiteral("0015024PD001"), QStringLiteral("POSTO B"),
        QStringLiteral("8,00"), QStringLiteral("Trocas: 3")}},
      {f->todos,
       {},
       {QStringLiteral("Comissões em Aberto"), QStringLiteral("ANA"), QStringLiteral("RUI"), QStringLiteral("9,00"),
        QStringLiteral("Garantias: 1")}},
      {f->comisprod,
       {{QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("7")}},
       {QStringLiteral("Comissão por Produto"), QStringLiteral("Vendedor ..: 00007"), QStringLiteral("ITEM M2"),
        QStringLiteral("Nível 2: 0")}},
      {f->fatureg,
       {{QStringLiteral("Entre a Região!") + kFimDaCaixa, QStringLiteral("sul")}},
       {QStringLiteral("Relatório de Faturamento"), QStringLiteral("REGIÃO SUL"), QStringLiteral("0015024PD001"),
        QStringLiteral("100,00")}},
      {f->period, {}, {QStringLiteral("Faturamento Detalhado"), QStringLiteral("ITEM M1"), QStringLiteral("50,00")}},
      {f->reca,
       {{QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("4")}},
       {QStringLiteral("Postos Não Visitados"), QStringLiteral("Período Inicial 01/03/2024"), QStringLiteral("POSTO D")}},
      {f->relmov,
       {{QStringLiteral("Entre o Número do Cliente!") + kFimDaCaixa, QStringLiteral("12")}},
       {QStringLiteral("Movimentação do Período"), QStringLiteral("POSTO A"), QStringLiteral("ITEM M2"),
        QStringLiteral("60,00")}},
      {f->resper,
       {{QStringLiteral("Entre o Número do Vendedor!") + kFimDaCaixa, QStringLiteral("7")}},
       {QStringLiteral("Resumo do Período"), QStringLiteral("POSTO A"), QStringLiteral("160,00"), QStringLiteral("Vendas: 2")}},
  };
  for (const Caso& c : casos) {
    const std::string nome = c.acao->objectName().toStdString();
    // The settlement question comes before the salesman in this report and after the period in the
    // per-salesman one, hence the two separate branches. Both are answered no: the rows share one
    // database, and a settled line would vanish from the open commissions.
    if (c.acao == f->comisprod)
      h.dialogs().expectQuestion(QStringLiteral("Deseja  Baixar As comissões Listadas?")).answer(ui::vbNo);
    for (const auto& [pergunta, resposta] : c.caixas) responde(pergunta, resposta);
    if (c.acao != f->todos) periodo();
    if (c.acao == f->Impri) baixa(false);
    // A minimum of 20 asks for the detailed template. The M1 line at 50,00 passes it.
    if (c.acao == f->period)
      h.dialogs()
          .expectInput(QStringLiteral("Entre o Valor do Unitário ou Zero para Relatório Sintético"))
          .answer(QStringLiteral("20"));
    // The file is named after the action's object name. The last check opens reca.pdf, so it
    // depends on that name.
    const QString pdf = pasta.filePath(c.acao->objectName() + QStringLiteral(".pdf"));
    impressao(pdf);
    c.acao->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << nome;
    // The checks read the text extracted from the finished PDF, so they cover the template and its
    // data together and not just the request.
    const QString texto = pdftools::text(pdf);
    for (const QString& t : c.textos)
      EXPECT_TRUE(texto.contains(t)) << nome << ": " << t.toStdString() << '\n' << texto.toStdString();
  }
  // The post of another salesman, lost, is left out of the not-visited list.
  EXPECT_FALSE(pdftools::text(pasta.filePath(QStringLiteral("reca.pdf"))).contains(QStringLiteral("POSTO C")));
}

TEST_F(RelatoriosDoPedido, DuasEstacoesNaoMisturamOEstagio) {
  // The timeout is shared by the whole process, so it is saved here and put back before the second
  // half. At zero the blocked reports fail at once instead of waiting for the lock.
  const int antes = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(0);
  // A marker that the open-commissions report would overwrite if it staged its totals. Finding 99
  // again proves that it stopped before writing.
  bnc5().execute(QStringLiteral("INSERT INTO [totais do dia] ([QUANTIDADE C]) VALUES (99)"));
  {
    // Another station is staging: this one stages nothing and prints nothing.
    auto outra = testDatabase().connect();
    // Taken through a separate connection to act as the other station, and released at the end of
    // this block. The last print below needs it free.
    db::StagingLock trava(*outra, 0);
    h.dialogs().expectMessage(QStringLiteral("Outra estação está preparando um relatório; tente novamente em instantes"));
    f->todos->trigger();
    // The region report asks its questions before it tries the lock, so they must be scripted even
    // though the run is refused. The open commissions have no questions and fail straight away.
    responde(QStringLiteral("Entre a Região!") + kFimDaCaixa, QStringLiteral("sul"));
    periodo();
    h.dialogs().expectMessage(QStringLiteral("Outra estação está preparando um relatório; tente novamente em instantes"));
    f->nvisi->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(impressos.empty());
    EXPECT_DOUBLE_EQ(db::toDouble(bnc5().scalar(QStringLiteral("SELECT [QUANTIDADE C] FROM [totais do dia]"))), 99);
    EXPECT_EQ(
        db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE [DESCONTO ANOTADO] = TRUE"))),
        1);
  }
  // While this station renders, it holds the lock: the other cannot take it.
  db::StagingLock::setDefaultTimeout(antes);
  bool ocupado = false;
  // The lock is probed from inside the print dialog, the moment when the report reads the staged
  // rows. If it were released earlier, another station could replace those rows during the
  // rendering. Capturing ocupado by reference works because the dialog opens and closes within the
  // trigger call.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this, &ocupado](ui::FormBase&) {
    if (testDatabase().stagingHeldElsewhere()) ocupado = true;
    impressos.push_back(common::relatorio());
  });
  f->todos->trigger();
  EXPECT_TRUE(ocupado);
  EXPECT_EQ(impressos.size(), 1u);
}

}  // namespace
