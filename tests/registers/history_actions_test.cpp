// The client history's tabs, loaded when chosen, and the actions on its
// quotes, orders, counter sales and complaints that hand a record to the
// form working on it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "common/host_services.h"
#include "common/report_request.h"
#include "history_fixture.h"
#include "platform/db/shared_record_sets.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "registers/history_actions_record.h"
#include "registers/register_values.h"
#include "sales/procedures.h"
#include "sales/quote_print.h"
#include "support/program_tables.h"
#include "workshop/procedures.h"

namespace testcadastro {
namespace {

// Puts a recorder in place of the quote print service and adds short ways to write orders and to
// read the boxes of the forms an action opens.
class Historia : public Historico {
 protected:
  // One call of the print service, its three arguments kept in the order the service takes them.
  struct Impressao {
    QString documento;
    int formato;
    QString tipo;
  };
  // Calls are appended as they come, so a test reads them by index after asserting the size.
  QList<Impressao> impressoes;

  void SetUp() override {
    Historico::SetUp();
    // A print asked through the service table ends here and makes no report. The lambda holds the
    // fixture's pointer, so the service may be called only while the fixture lives. A direct call
    // of sales::imprimeorcamento does not pass through it.
    common::servicos().imprimeorcamento = [this](const QString& d, int f, const QString& t) { impressoes.append({d, f, t}); };
  }
  // The issue date goes into the header as dd/MM/yyyy text, and the name is ACME whichever client
  // code is passed.
  void ordem(const QString& numero, const QDate& emissao, const QString& cliente = QStringLiteral("00001")) {
    testsupport::umaordem(numero, cliente, [&](workshop::CabecalhoOrdem& c) {
      c.emissao = emissao.toString(QStringLiteral("dd/MM/yyyy"));
      c.nome = QStringLiteral("ACME");
    });
  }
  // The code box of another area's form.
  QString codigo(const char* formulario) {
    // A form that is not loaded gives a marker text instead of a null pointer, so a test can
    // compare against "<fechado>" and a failure reads clearly. A loaded form must have a t(0) line
    // edit.
    ui::FormBase* form = ui::forms().loaded(QString::fromLatin1(formulario));
    return form ? form->findChild<QLineEdit*>(QStringLiteral("t(0)"))->text() : QStringLiteral("<fechado>");
  }
  // The form must already be loaded and the box must be a QLineEdit; neither lookup is checked.
  // Index 4 looks for the child named "t(4)".
  QString caixa(const char* formulario, int i) {
    return ui::forms().loaded(QString::fromLatin1(formulario))->findChild<QLineEdit*>(QStringLiteral("t(%1)").arg(i))->text();
  }
};

// --- The tabs --------------------------------------------------------------------

TEST_F(Historia, EachTabLoadsTheClientsListsWhenChosen) {
  // Two plain quotes of client 00001, one of client 00002 that its lists must leave out, and one
  // topic quote. The quote tab should therefore count 2 rows and the topic tab 1.
  orcamento(QStringLiteral("0000124001"));
  orcamento(QStringLiteral("0000124002"));
  orcamento(QStringLiteral("0000224001"), false, QStringLiteral("00002"));
  orcamento(QStringLiteral("0000124003"), true);
  insere("BNC7", QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE) "
                                "VALUES ('00001', '20001', 3)"));
  // The older order is written first, so a grid in insertion order would fail the newest-first
  // check.
  ordem(QStringLiteral("0000124001"), QDate(2024, 1, 10));
  ordem(QStringLiteral("0000124002"), QDate(2024, 3, 1));
  // The equipment and the loan both hang on 0000124001, the older order, which stands in row 1 of
  // the grid.
  insere("BNC4", QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR]) VALUES ('0000124001', '10001')"));
  insere("BNC7",
         QStringLiteral("INSERT INTO EMPRESTIMO ([CILINDRO EMPRESTADO], [CODIGO RETIRADA]) VALUES ('30001', '0000124001')"));
  // The form is opened after the rows are in place; each list is then read as its tab is chosen.
  historico();

  f->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(f->DbGrid5->model()->rowCount(), 2);
  f->SSTab1->setCurrentIndex(7);
  EXPECT_EQ(f->DataGrid3->model()->rowCount(), 1);
  f->SSTab1->setCurrentIndex(8);
  EXPECT_EQ(f->DataGrid5->model()->rowCount(), 1);
  f->SSTab1->setCurrentIndex(6);
  // Asserted rather than expected, because the next lines read and select rows that must exist.
  ASSERT_EQ(f->DBGrid4->model()->rowCount(), 2);
  EXPECT_EQ(f->DBGrid4->model()->index(0, 0).data().toString(), QStringLiteral("0000124002"));  // newest first
  // An order's equipment and loans come with its double click, and go with the tab.
  f->DBGrid4->setRow(1);
  h.dialogs().expectPopup(QStringLiteral("Ver Esta ordem"));
  f->DBGrid4_DblClick();
  EXPECT_EQ(f->DBGrid6->model()->rowCount(), 1);
  EXPECT_EQ(f->DBGrid7->model()->rowCount(), 1);
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("0000124001"));
  // The note viewer's item lists keep their own rows meanwhile.
  EXPECT_EQ(f->DbGrid8->model()->rowCount(), 0);
  // Leaving the tab and coming back is what empties the two lower grids; the orders themselves are
  // listed again.
  f->SSTab1->setCurrentIndex(0);
  f->SSTab1->setCurrentIndex(6);
  EXPECT_EQ(f->DBGrid6->model()->rowCount(), 0);
  EXPECT_EQ(f->DBGrid7->model()->rowCount(), 0);

  // The mail tab always shows the received list.
  f->SSTab1->setCurrentIndex(5);
  // Whatever this button leaves on screen, choosing the tab again must show DBGrid3 and hide
  // DBGrid2.
  f->CommandXPFree3_Click();
  f->SSTab1->setCurrentIndex(0);
  f->SSTab1->setCurrentIndex(5);
  EXPECT_FALSE(f->DBGrid3->isHidden());
  EXPECT_TRUE(f->DBGrid2->isHidden());

  // A failing query tells its step and the tab goes on.
  db::connections().close(QStringLiteral("BNC7"));
  // Only the opening of the message is scripted, since the error text after it depends on the
  // database. The step number is checked on the recorded question afterwards.
  h.dialogs().expectQuestion(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  f->SSTab1->setCurrentIndex(7);
  EXPECT_TRUE(h.dialogs().questions().last().contains(QStringLiteral(" Na Linha 20 - "))) << h.dialogs().questions().last().toStdString();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// --- Quotes ----------------------------------------------------------------------

TEST(AnoDoOrcamento, StartsFromTheClientsLastYearOrThisOne) {
  // A fixed day keeps the two-digit year at 24 whenever the test runs.
  const QDate hoje(2024, 3, 15);
  struct Caso {
    QVariant ultimo;
    bool topico;
    const char* ano;
    bool reinicia;
  };
  // With no last year a plain quote gets 24 and a topic quote gets "0", neither restarting. A last
  // year of 23 moves to 24 and restarts the numbering, 24 stays as it is, and 25, later than
  // today, is kept.
  const Caso casos[] = {{QVariant(), false, "24", false},
                        {QVariant(), true, "0", false},
                        {QStringLiteral("23"), false, "24", true},
                        {QStringLiteral("24"), true, "24", false},
                        {QStringLiteral("25"), false, "25", false}};
  for (const Caso& c : casos) {
    const registers::AnoOrcamento a = registers::anodoorcamento(c.ultimo, hoje, c.topico);
    EXPECT_EQ(a.ano, QString::fromLatin1(c.ano)) << c.ultimo.toString().toStdString();
    EXPECT_EQ(a.reinicia, c.reinicia) << c.ultimo.toString().toStdString();
  }
}

TEST_F(Historia, ANewQuoteOpensTheQuoteFormOnTheClientAndItsYear) {
  // The last year is behind and the stored quote number is not zero, so both have to change: 23
  // becomes 24 and 12 goes back to 0.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET ultimoano = '23'"));
  core::startup().numeroorcamento = QStringLiteral("12");
  historico();
  f->AVUL_CLICK();
  EXPECT_EQ(common::shared().anoorcamento, QStringLiteral("24"));
  EXPECT_EQ(core::startup().numeroorcamento, QStringLiteral("0"));
  // A new quote hands over "0"; a quote chosen in a grid hands over "1".
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("0"));
  EXPECT_EQ(codigo("avulsos"), QStringLiteral("00001"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("avulsos"))->findChild<QComboBox*>(QStringLiteral("List2"))->currentText(),
            QStringLiteral("24"));

  // Without the right the menu entry's visibility refuses, its enabling stops silently.
  ui::forms().unload(QStringLiteral("avulsos"));
  // No message is scripted for this click, as a disabled entry is expected to stop the action
  // without a word.
  principal->item("orcav")->setEnabled(false);
  f->AVUL_CLICK();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("avulsos")), nullptr);
  // The entry is still disabled when it is hidden, so the message also shows that being disabled
  // does not silence the visibility check.
  principal->item("orcav")->setVisible(false);
  h.dialogs().expectMessage(QStringLiteral("Sem autorização para Emitir Orçamentos!\rContate o Administrador do Sistema."));
  f->AVUL_CLICK();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Historia, TheQuoteItemIsGreyedOnlyWhileTheCodeBoxHoldsACodeBeingTyped) {
  historico();
  // Back in the code box of the client on screen, as a save leaves the cursor.
  h.type(QStringLiteral("t(0)"), QString());
  // Without the focus in the code box the enabled checks below would prove nothing.
  ASSERT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  EXPECT_TRUE(f->avul->isEnabled());
  h.type(QStringLiteral("t(0)"), QStringLiteral("2"));
  EXPECT_FALSE(f->avul->isEnabled()) << "a half-typed code starts no quote";
  // The box's text is selected so that the typed code replaces it; otherwise the digits would join
  // those already there.
  f->t[0]->selectAll();
  h.type(QStringLiteral("t(0)"), QStringLiteral("00001"));
  EXPECT_TRUE(f->avul->isEnabled());
  // The click goes through the control by name instead of calling AVUL_CLICK, so the control's
  // enabled state counts.
  h.click(QStringLiteral("avul"));
  EXPECT_EQ(codigo("avulsos"), QStringLiteral("00001"));
}

TEST_F(Historia, AQuoteChosenInAGridFillsItsPanelAndIsEditedOrPrinted) {
  // This row feeds the quote's panel: the total 1234.5 must come out as "R$ 1234,50", with a
  // decimal comma and no thousands separator, and OBS must reach its label.
  insere("BNC7",
         QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, [CODIGO CLIENTE], [VALOR TOTAL], OBS) VALUES "
                        "('0000124001', ?, '00001', ?, 'urgente')"),
         {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QVariant::fromValue(db::Money::fromDouble(1234.5))});
  orcamento(QStringLiteral("0000124002"), true);
  historico();
  // The entries are parted by bars and answered by position from zero, so 2 is "Ver o Orçamento"
  // and 1 is "Editar Orçamento".
  const QString grade = QStringLiteral("Emitir Novo Orçamento|Editar Orçamento|Ver o Orçamento");
  f->SSTab1->setCurrentIndex(1);
  f->DbGrid5->setRow(0);
  // The answer is scripted before the double click, because the handler opens the menu while it
  // runs.
  h.dialogs().expectPopup(grade).answer(2);  // "Ver o Orçamento"
  f->DbGrid5_DblClick();
  EXPECT_EQ(common::shared().codigorelacionado, QStringLiteral("0000124001"));
  EXPECT_EQ(f->Label6[0]->text(), QStringLiteral("0000124001"));
  EXPECT_EQ(f->Label6[2]->text(), QStringLiteral("R$ 1234,50"));
  EXPECT_EQ(f->Label6[4]->text(), QStringLiteral("urgente"));
  EXPECT_EQ(f->Label6[8]->text(), QStringLiteral("N"));
  EXPECT_FALSE(f->vbax->isHidden());
  // The size is asserted first, as the next lines index the list.
  ASSERT_EQ(impressoes.size(), 1);
  EXPECT_EQ(impressoes[0].documento, QStringLiteral("0000124001"));
  EXPECT_EQ(impressoes[0].tipo, QString());
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));

  // A topic quote: its code with its mark, edited under the quote right, printed as a topic quote.
  f->SSTab1->setCurrentIndex(8);
  f->DataGrid5->setRow(0);
  h.dialogs().expectPopup(grade).answer(1);  // "Editar Orçamento"
  f->DataGrid5_DblClick();
  // The topic panel's labels sit at 100 and above in the same array as the plain quote's. Choosing
  // a topic quote also clears the plain panel's code in Label6[0].
  EXPECT_EQ(f->Label6[100]->text(), QStringLiteral("0000124002T"));
  EXPECT_EQ(f->Label6[106]->text(), QStringLiteral("Não"));
  EXPECT_TRUE(f->Label6[0]->text().isEmpty());
  // The edit form receives the code with its T, while the print below receives the bare ten digits
  // and "T" as a separate argument.
  EXPECT_EQ(codigo("avulsos2"), QStringLiteral("0000124002T"));
  f->verorc1_Click();
  ASSERT_EQ(impressoes.size(), 2);
  EXPECT_EQ(impressoes[1].documento, QStringLiteral("0000124002"));
  EXPECT_EQ(impressoes[1].tipo, QStringLiteral("T"));
  // The topic quote's edit is refused through orcav, the plain quotes' entry; orctop is withdrawn
  // separately for the panel's own button.
  principal->item("orcav")->setEnabled(false);
  h.dialogs().expectMessage(QStringLiteral("Você não tem permissão para Editar Orçamentos Tópicos"));
  f->editorc1_Click();
  // The topic panel's button needs the right to topic quotes.
  principal->item("orctop")->setEnabled(false);
  // The form is still loaded from the edit above; it has to go, or the null check would find it.
  ui::forms().unload(QStringLiteral("avulsos2"));
  f->CommandXPFree17_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("avulsos2")), nullptr);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Historia, TheQuotePrintNeedsThePrintRightAndNamesTheQuote) {
  // The print form is registered under the name the report code asks for, with Impressora standing
  // in for it.
  ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressora>(); });
  // The print stages the quote and names the company in hand on it.
  sales::registerProcedures(db::procedures());
  workshop::registerProcedures(db::procedures());
  testsupport::installProgramTables({{"mestre1", "EMPRESA"}, {"mestre2", "CADASTRO DE CLIENTES"}});
  insere("BNC", QStringLiteral("INSERT INTO EMPRESA (NOME, cgc) VALUES ('BRASA', '11222333000181')"));
  // The refusal comes first, with no modal form scripted, so the print has to stop at the message.
  // Here the sales function is called directly and not through the recorder.
  security::direitos().podeimprimir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  sales::imprimeorcamento(QStringLiteral("0000124001"), 0, QString());
  security::direitos().podeimprimir = true;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  sales::imprimeorcamento(QStringLiteral("0000124001"), 1, QString());
  // Format 1 takes the ORCAVFAX layout. The plain quote is selected by its code in NOVA AVULSOS.
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("ORCAVFAX"));
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{NOVA AVULSOS.ORCAMENTO} = '0000124001'"));
  EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Emissão de Orçamento: ACME"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  // Type "T" changes both the layout and the table of the selection, and the mark is cut from the
  // code: 0000124002T selects '0000124002'.
  sales::imprimeorcamento(QStringLiteral("0000124002T"), 0, QStringLiteral("T"));
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("NOVOORC1"));
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{orcamentos topicos.ORCAMENTO} = '0000124002'"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// --- Withdrawal orders -------------------------------------------------------------

// A new order is numbered from the counter the client's quotes and orders
// share, after the client's later orders and quotes of its year.
TEST_F(Historia, ANewOrderNumberFollowsTheCounterItSharesWithTheQuotes) {
  const QDate hoje(2024, 3, 15);
  using S = registers::NovaOrdem::Situacao;
  // One state of the client's counter, orders and quotes, with the outcome expected; nome labels
  // the case when it fails.
  struct Caso {
    const char* nome;
    const char *ano, *ultimo;  // the client's counter
    std::vector<const char*> ordens, orcamentos;
    S situacao;
    const char* numero;
  };
  // A number is the client code, two digits of year and three of sequence: 00001, 24 and 008 make
  // 0000124008. The next one follows the highest of the counter, the orders and the quotes of that
  // year. At 999 no three-digit sequence is left, and a client without orders gets no number even
  // if it has a quote.
  const Caso casos[] = {
      {"the next of the counter", "24", "007", {"0000124003"}, {}, S::Numerada, "0000124008"},
      {"a new year starts again", "23", "045", {"0000123045"}, {}, S::Numerada, "0000124001"},
      {"a counter of a later year keeps its year", "25", "002", {"0000125002"}, {}, S::Numerada, "0000125003"},
      {"after a later order", "24", "003", {"0000124010"}, {}, S::Numerada, "0000124011"},
      // A quote's first line makes its header without moving the counter.
      {"after a quote the counter does not count", "24", "007", {"0000124007"}, {"0000124008"}, S::Numerada, "0000124009"},
      {"past 999", "24", "999", {"0000124999"}, {}, S::Esgotada, ""},
      {"no order", "24", "005", {}, {"0000124005"}, S::SemOrdens, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // All cases run on one database, so the orders and quotes of the case before must go first;
    // left in place, 0000124010 would raise the numbers of later cases.
    insere("BNC4", QStringLiteral("DELETE FROM ORDEM"));
    insere("BNC7", QStringLiteral("DELETE FROM [DADOS ORC AVULSOS]"));
    // The counter is set before the orders and quotes are written, so each case starts from its
    // own year and number.
    testsupport::ultimoorcamentodocliente(QStringLiteral("00001"), QString::fromLatin1(c.ano), QString::fromLatin1(c.ultimo));
    for (const char* o : c.ordens) ordem(QString::fromLatin1(o), QDate(2024, 3, 1));
    // The header is inserted directly, without testsupport::umorcamento, to leave the counter
    // where the case put it.
    for (const char* o : c.orcamentos)
      insere("BNC7", QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE]) VALUES (?, '00001')"),
             {QString::fromLatin1(o)});
    const registers::NovaOrdem n = registers::novaordem(key(QStringLiteral("BNC")), QStringLiteral("00001"), hoje);
    EXPECT_EQ(n.situacao, c.situacao);
    EXPECT_EQ(n.numero, QString::fromLatin1(c.numero));
  }

  // An order another station has just saved is seen.
  insere("BNC4", QStringLiteral("DELETE FROM ORDEM"));
  // This station knows of 007; the other one then saves 008. The answer must be 009, where a stale
  // reading of the orders would give 008 again.
  ordem(QStringLiteral("0000124007"), QDate(2024, 3, 1));
  // Through a connection of its own, as another station writes.
  auto estacao = testDatabase().connect();
  estacao->openCatalog(QStringLiteral("mestre3"));
  estacao->openCatalog(QStringLiteral("mestre1"));  // the order's client, which the write looks up
  estacao->execute(QStringLiteral("mestre3"),
                   QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE]) VALUES ('0000124008', '00001')"));
  EXPECT_EQ(registers::novaordem(key(QStringLiteral("BNC")), QStringLiteral("00001"), hoje).numero, QStringLiteral("0000124009"));
}

// After the client's quote, the history's new order is numbered past it,
// and the order's save moves the counter the two share on to the order.
TEST_F(Historia, ANewOrderAfterAQuoteTakesTheNextNumberAndMovesTheCounterOn) {
  // An order has to exist first: a client without one gets SemOrdens and no number.
  ordem(QStringLiteral("0000124001"), QDate(2024, 3, 1));
  // The quote takes 002, so the order after it must be 003 although the last order is 001.
  testsupport::umorcamento(QStringLiteral("0000124002"));
  const registers::NovaOrdem n = registers::novaordem(key(QStringLiteral("BNC")), QStringLiteral("00001"), QDate(2024, 3, 15));
  ASSERT_EQ(n.numero, QStringLiteral("0000124003"));
  // The header is marked as new, which the fixture's ordem() does not do; the counter is read back
  // after this save.
  testsupport::umaordem(n.numero, QStringLiteral("00001"), [](workshop::CabecalhoOrdem& c) { c.novo = true; });
  const auto c = registers::leultimosorcamentos(key(QStringLiteral("BNC")), QStringLiteral("00001"));
  ASSERT_TRUE(c);
  // Year and number are joined to compare both at once; a missing value becomes an empty text and
  // shows in the failure.
  EXPECT_EQ(c->ano.value_or(QString()) + u'/' + c->numero.value_or(QString()), QStringLiteral("24/003"));
}

TEST_F(Historia, TheOrderActionsOpenTheOrderFormOnTheirNumber) {
  ordem(QStringLiteral("0000124007"), QDate(2024, 3, 1));
  historico();
  f->norderret_Click();
  // The client's last order is 007, so the form opens on 008.
  EXPECT_EQ(codigo("ordemretira"), QStringLiteral("0000124008"));
  h.settle();
  // On its first activation the order form takes the number handed over.
  ui::forms().get(QStringLiteral("ordemretira"))->Form_Activate();
  EXPECT_EQ(caixa("ordemretira", 4), QStringLiteral("00001"));
  // The number travels in codigoselecionado and is emptied once the form has taken it.
  EXPECT_TRUE(common::shared().codigoselecionado.isEmpty());
  // Unloaded so that the next check can tell a form that stayed closed from this one left open.
  ui::forms().unload(QStringLiteral("ordemretira"));

  // The menu entry carries the order's number in its data. A number that finds no order must leave
  // the form closed.
  f->vordem->setData(QStringLiteral("0000124099"));  // no such order
  f->vordem_Click();
  EXPECT_EQ(codigo("ordemretira"), QStringLiteral("<fechado>"));
  f->vordem->setData(QStringLiteral("0000124007"));
  f->vordem_Click();
  EXPECT_EQ(codigo("ordemretira"), QStringLiteral("0000124007"));

  // Moves the one saved order to the last sequence of the year, so the next number would not fit
  // in three digits.
  insere("BNC4", QStringLiteral("UPDATE ORDEM SET [NUMERO RETIRADA] = '0000124999'"));
  h.dialogs().expectMessage(QStringLiteral("Este Cliente já tem 999 Ordens de Retirada neste ano. Impossível Numerar Outra!"));
  f->norderret_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Historia, TheServiceReportIsStagedAndPrintedOnHidro) {
  ordem(QStringLiteral("0000124001"), QDate(2024, 3, 1));
  insere("BNC4", QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], TIPO) "
                                "VALUES ('0000124001', '10001', 'EXT-77', 'PQS')"));
  ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressora>(); });
  // The real templates are read from the source tree, so the test covers the layout as well as the
  // request.
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  historico();
  // The report takes its order from the shared selection, which a double click in the orders grid
  // would normally set.
  common::shared().codigoselecionado = QStringLiteral("0000124001");
  const QString pdf = dados.filePath(QStringLiteral("hidro.pdf"));
  // The callback runs while the modal form is up, when the request is filled in. It renders the
  // named template with the request's own selection and writes the PDF that is read back below.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("hidro"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Ordem de Serviço"));
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    rel->setRecordSelection(r.formulaselecao);
    report::writePdf(rel->render(), pdf);
  });
  f->reltase_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QString texto = pdftools::text(pdf);
  // The expected words are decoded as UTF-8 because of the accent in "Relatório". Together they
  // show that title, order, client and equipment all reached the page.
  for (const char* t : {"Relatório de Ordem de Serviço", "0000124001", "ACME", "EXT-77", "PQS"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// --- Counter sales and complaints ---------------------------------------------------

TEST_F(Historia, ACounterSaleAndTheComplaintsOpenTheirForms) {
  // The sale is written without a code of its own; the form is then expected to show it as number
  // 1.
  insere("BNC", QStringLiteral("INSERT INTO BALCAO ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00001', 'ACME')"));
  insere("BNC6",
         QStringLiteral("INSERT INTO [RECLAMACOES DE CLIENTE] ([CODIGO DO CLIENTE], [DATA DA RECLAMACAO], RESPONSAVEL, "
                        "[TEOR DA RECLAMACAO]) VALUES ('00001', ?, 'JOSE', 'Vazamento')"),
         {QDate(2024, 1, 5)});
  historico();
  f->SSTab1->setCurrentIndex(7);
  f->DataGrid4->setRow(0);
  h.dialogs().expectPopup(QStringLiteral("Ver Pedido")).answer(0);
  f->DataGrid4_DblClick();
  h.settle();
  EXPECT_EQ(codigo("balcao"), QStringLiteral("1"));
  EXPECT_EQ(caixa("balcao", 1), QStringLiteral("ACME"));

  // The entry's data holds the complaint's date as dd/MM/yyyy text, matching the row dated 5
  // January 2024.
  f->altrecla->setData(QStringLiteral("05/01/2024"));
  f->altrecla_Click();
  h.settle();
  EXPECT_EQ(codigo("reclama"), QStringLiteral("00001"));
  EXPECT_EQ(caixa("reclama", 1), QStringLiteral("ACME"));
  EXPECT_EQ(caixa("reclama", 7), QStringLiteral("05/01/2024"));
  // The complaint's text is in a QPlainTextEdit, so caixa(), which looks for a QLineEdit, cannot
  // read it.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("reclama"))->findChild<QPlainTextEdit*>(QStringLiteral("t(5)"))->toPlainText(),
            QStringLiteral("Vazamento"));
  ui::forms().unload(QStringLiteral("reclama"));
  f->norecla_Click();
  // A new complaint opens with the program's current day in the date box, not with the date of the
  // earlier complaint.
  EXPECT_EQ(caixa("reclama", 7), QStringLiteral("15/03/2024"));
  ui::forms().unload(QStringLiteral("reclama"));

  // Without a client loaded nothing opens.
  db::sharedRecordSet(QStringLiteral("rsclientes")).close();
  // The form was unloaded above, so the null check at the end speaks for these two clicks. One
  // message is scripted for both.
  h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado!"));
  f->norecla_Click();
  f->altrecla_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("reclama")), nullptr);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
}  // namespace testcadastro
