// The topic quote form on screen: opening and activation, the header
// boxes and the client code, loading a quote, storing topics, the totals
// and saving.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_record.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/forms.h"
#include "sales/quote_state.h"
#include "sales/schema.h"
#include "sales/topic_quote_record.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "support/final_rows.h"

namespace {

using sales::avulsos2;

// Drives the topic quote form through its own handlers against a test database and checks the
// boxes, the stored rows and the state the form shares with the rest of the program. A test seeds
// rows, opens the form with abre(), types with setText and calls the handler that leaving a box or
// pressing a button would run. Questions and messages are scripted before the step that raises
// them. The year, the number mode and the settings live in common::shared(), sales::estado() and
// common::configuracoes(), so tests set them directly. Avulsos2Itens and Avulsos2Servicos extend
// this fixture, each SetUp building on the one before.
class Avulsos2 : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Set by abre() and left as it is by fecha(), so a test that closes the form has to call abre()
  // again before it goes through this pointer.
  avulsos2* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    // The creator rule compares this name with the one stored in a quote's header, so tests write
    // ANA or BIA there to be the creator or somebody else.
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Expected values hang on this moment: an empty quote year becomes "25", and the log date of a
    // first save, with ten days configured, comes out as 25 March 2025 at 9:30.
    h.clock().setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      sales::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    // A new quote's number passes over the client's orders.
    testsupport::installProgramTables({{"mestre3", "ORDEM"}, {"mestre3", "ANDAMENTO"}});
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    // Tests start with the right to store. One that changes a right later calls Form_Activate
    // again before relying on the change.
    direitos(true);
  }

  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Reads one number from the BNC7 connection. The text goes through fromUtf8 because column names
  // such as [total do orçamento] carry accents, and a NULL result counts as 0.
  qint64 conta(const char* sql, const db::Params& p = {}) { return bnc7().scalar(QString::fromUtf8(sql), p).toLongLong(); }
  void direitos(bool gravar) { testsupport::concede(QStringLiteral("avulsos2"), testsupport::Concessao().gravar(gravar)); }
  // Stores client 00012, whose last topic quote has the given number and year; left out, both are
  // passed on as empty variants. The helper below takes the year before the number, the reverse of
  // the order here, so keep the two straight when adding a call.
  void cliente(const QVariant& topico = {}, const QVariant& ano = {}, const char* vendedor = "") {
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"), [vendedor](registers::FichaCliente& c) {
      c.telefone = QStringLiteral("5555");
      c.vendedor = QString::fromLatin1(vendedor);
    });
    testsupport::ultimotopicodocliente(QStringLiteral("00012"), ano, topico);
  }
  // A topic as its save stores it, which may come before the quote's header.
  void topico(const QString& codigo, double numero) {
    sales::Topico t;
    t.codigo = codigo;
    // A quote's code begins with five characters of client, then two of year and three of number:
    // "0001225001" is client 00012, year 25, number 001. Deriving the client from the code keeps
    // the two from disagreeing.
    t.cliente = codigo.left(5);
    t.numero = numero;
    t.descricao = QStringLiteral("T");
    sales::gravatopico(bnc7(), t);
  }
  // A line under the quote's header, written first when there is none.
  void linha(const QString& codigo, double numero, const char* servico, double unitario, double quantidade,
             bool comcabecalho = true) {
    // Looking first lets several lines go under one quote without a second header. With
    // comcabecalho false the line is written alone, which a test needs when it counts headers
    // itself.
    if (comcabecalho && conta("SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = ?", {codigo}) == 0)
      bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE]) VALUES (?, ?)"),
                     {codigo, codigo.left(5)});
    // The service code doubles as the description and the unit price as the undiscounted price, so
    // a line made here carries no discount of its own.
    bnc7().execute(
        QStringLiteral("INSERT INTO [produtos topicos] (SERVICO, DESCRICAO, ORCAMENTO, [NUMERO ITEM], UNITARIO, "
                       "QUANTIDADE, ORIGINAL) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {QString::fromLatin1(servico), QString::fromLatin1(servico), codigo, numero,
         QVariant::fromValue(db::Money::fromDouble(unitario)), quantidade, QVariant::fromValue(db::Money::fromDouble(unitario))});
  }
  // Calls the activation handler itself instead of waiting for the window system to activate the
  // window, so the form is filled when this returns. The cast rests on the registry building an
  // avulsos2 under that name.
  void abre() {
    f = static_cast<avulsos2*>(&h.open(QStringLiteral("avulsos2")));
    f->Form_Activate();
  }
  void fecha() { ui::forms().unload(QStringLiteral("avulsos2")); }
  // setText moves no focus, so the leave handler is called by hand. That runs the padding, the
  // look-up and the loading at once, whatever box really has the focus.
  void codigo(const char* texto) {
    f->t[0]->setText(QString::fromLatin1(texto));
    f->t_LostFocus(0);
  }
};

// --- Opening and activation -----------------------------------------------------

TEST_F(Avulsos2, OpeningSetsTheYearFillsTheListsAndAuditsOnce) {
  bnc().execute(
      QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES ('00002', 'RAPIDO'), "
                     "('', 'SEM CODIGO'), ('00001', 'LENTO')"));
  // With no year set, the form takes "25" from the clock and puts the situation back from 7 to 0.
  // With "23" already there it leaves both alone, so a year chosen elsewhere survives the opening.
  struct Caso {
    const char* ano;
    int situacao;
    const char* fica;
    int situacaofica;
  } casos[] = {{"", 7, "25", 0}, {"23", 7, "23", 7}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ano);
    common::shared().anoorcamento = QString::fromLatin1(c.ano);
    sales::estado().situacaoform = c.situacao;
    abre();
    EXPECT_EQ(common::shared().anoorcamento, QString::fromLatin1(c.fica));
    EXPECT_EQ(sales::estado().situacaoform, c.situacaofica);
    EXPECT_EQ(f->lis->count(), 999);
    // The numbers run downwards, 999 at the top, yet 001 is the one selected on opening.
    EXPECT_EQ(f->lis->item(0)->text(), QStringLiteral("999"));
    EXPECT_EQ(f->numeroselecionado(), QStringLiteral("001"));
    // The count and the two ends fit two-digit years running from 90 to 99 and on from 00 to 70:
    // 10 + 71 = 81. No year is selected yet at this point, even though the shared year is set.
    EXPECT_EQ(f->List2->count(), 81);
    EXPECT_EQ(f->List2->item(0)->text(), QStringLiteral("90"));
    EXPECT_EQ(f->List2->item(80)->text(), QStringLiteral("70"));
    EXPECT_EQ(f->anoselecionado(), QString());
    // The blank entry plus the two carriers that have a code. The carrier stored with an empty
    // code is left out of the list.
    EXPECT_EQ(f->cb1->count(), 3);
    EXPECT_EQ(f->cb1->itemText(0), QStringLiteral(" "));
    EXPECT_EQ(f->cb1->itemText(1), QStringLiteral("00001-LENTO"));
    f->Form_Activate();
    fecha();
    // Closing empties the shared year, which is why each round sets its own year before opening.
    EXPECT_TRUE(common::shared().anoorcamento.isEmpty());
  }
  // "Acessou " at each opening only: no row at activation or closing.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Orçamentos Com Tópicos/Analítico")),
            (QStringList{QStringLiteral("Acessou "), QStringLiteral("Acessou ")}));
}

TEST_F(Avulsos2, ActivationTakesTheHandedCodeAndAMessageBoxLeavesTheCodeBox) {
  cliente();
  // The form takes the code another screen left here when it is activated, so it has to be set
  // before abre().
  common::shared().codigorelacionado = QStringLiteral("00012");
  abre();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("ACME"));
  // Emptying the box first shows that the next activation writes the client code again, and that
  // the box did not simply keep its old text.
  f->t[0]->clear();
  f->Form_Activate();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));  // the client is kept for every activation

  common::shared().codigorelacionado = QStringLiteral("0001224002T");
  f->Form_Activate();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("0001224002T"));
  // A whole quote code is used up by the activation that takes it, so a later activation does not
  // load the same quote again.
  EXPECT_TRUE(common::shared().codigorelacionado.isEmpty());

  // An empty code would empty t(0) at an activation; a message box is none.
  f->t[0]->setText(QStringLiteral("00012"));
  // The harness's scripted dialogs open no window. A real message box is needed here, because only
  // a window that takes the activation and gives it back can show whether the form mistakes that
  // for an activation of its own.
  ui::ProductionDialogs real;
  // Armed before msgBox, which does not return until the box is dismissed; set up afterwards, the
  // key press would never come.
  whenModalIsUp([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
  real.msgBox(QStringLiteral("Entre a Descrição!"), ui::vbExclamation, QString());
  // The activation may come back only after msgBox has returned. Waiting for it and then settling
  // the events makes sure the check below runs after any handler the return could have started;
  // without the wait it could pass too early.
  if (!f->isActiveWindow()) {
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
  }
  h.settle();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));

  // Closing hands the client code on.
  f->t[0]->setText(QStringLiteral("0001224002"));
  fecha();
  // Only the client part is handed on: "0001224002" gives "00012", without year and number.
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00012"));
}

TEST_F(Avulsos2, TheMouseOverTheNumberListAndANewQuoteSetTheNumberMode) {
  abre();
  h.click(QStringLiteral("Limpar"));
  // In mode "1" looking up a client proposes that client's next number; in mode "0" the number
  // already selected stays. Clearing the form starts a new quote, hence "1".
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
  // Passing over the list, without a click.
  QTest::mouseMove(f->lis->viewport(), QPoint(10, 10));
  // A second point, different from the first, so that there is movement inside the list even if
  // the first move only brings the pointer into it.
  QTest::mouseMove(f->lis->viewport(), QPoint(12, 30));
  h.settle();
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("0"));
  // Passing over the list changes the mode alone; the selected number stays where it was.
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("001"));
}

TEST_F(Avulsos2, OpeningKeepsTheTemporaryEquipmentAndTheOrdersViewOpen) {
  testsupport::installProgramTables({{"mestre3", "ORDEM"}, {"mestre3", "ANDAMENTO"}});
  // An order with a number, which the view opened by the form must not contain.
  testsupport::umaordem(QStringLiteral("0001224001"));
  // Rows without a number, of either line, which the header saves never leave.
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1]) VALUES ('', TRUE), ('', FALSE)"));
  bnc7().execute(QStringLiteral("INSERT INTO [EQUIPAMENTOS TEMP] (ORCAMENTO, CODIGO) VALUES ('0001225001', '20001')"));
  abre();
  // The temporary row was there before the form opened, so finding it shows that opening does not
  // empty that table.
  EXPECT_EQ(f->dat->recordset().count(), 1);
  db::RecordSet& rsordem = db::sharedRecordSet(QStringLiteral("rsordem"));
  ASSERT_TRUE(rsordem.isOpen());
  // Three orders are stored: one with a number and two without, which differ in [producao p1]. One
  // row in the view means it is narrowed both by the empty number and by that flag.
  ASSERT_EQ(rsordem.count(), 1);
  EXPECT_EQ(rsordem[QStringLiteral("NUMERO RETIRADA")].text(), QString());
}

// --- Header -----------------------------------------------------------------------

TEST_F(Avulsos2, TheCodeBoxPadsDigitsRaisesLettersAndRefusesSixToNine) {
  // No client is stored, so both codes below end in the message that the client is unknown. What
  // is under test is the text left in the box: "12" is padded to five digits, "abc" is only raised
  // to capitals.
  abre();
  h.dialogs().expectMessage(QStringLiteral("Cliente não cadastrado!!"));
  codigo("12");
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  h.dialogs().expectMessage(QStringLiteral("Cliente não cadastrado!!"));
  codigo("abc");
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("ABC"));
  // Lengths 6, 7 and 9 lie between a client code of five and a whole quote code of ten. The name
  // planted before each try is still there afterwards, which shows that the refusal comes before
  // any client look-up.
  for (const char* c : {"123456", "0001224", "123456789"}) {
    f->t[5]->setText(QStringLiteral("NOME"));
    h.dialogs().expectMessage(QStringLiteral("Numero de Orçamento Inválido!"));
    codigo(c);
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c));
    EXPECT_EQ(f->t[5]->text(), QStringLiteral("NOME"));
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Avulsos2, AWholeCodeChoosesYearAndNumberAndTheClientsNextNumberIsProposed) {
  cliente(QStringLiteral("041"), QStringLiteral("24"));
  abre();
  // Splits into client 00012, year 24 and number 005, and drops the trailing T. The typed number
  // wins over the 042 that would follow the client's last one, and the code box is cut back to the
  // client.
  codigo("0001224005T");
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  EXPECT_EQ(common::shared().anoorcamento, QStringLiteral("24"));
  EXPECT_EQ(f->anoselecionado(), QStringLiteral("24"));
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("005"));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));

  // The proposal is the last number plus one, padded to three digits: "041" gives "042", while
  // NULL and "0" both give "001". After "999" there is no entry left in the list, so nothing is
  // selected.
  struct Caso {
    QVariant topico;
    const char* proposto;
  } casos[] = {{QStringLiteral("041"), "042"}, {QVariant(), "001"}, {QStringLiteral("0"), "001"}, {QStringLiteral("999"), ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.proposto);
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET topico = ?"), {c.topico});
    // Put back for each round, because the next number is proposed only in this mode.
    common::shared().opcaoform = QStringLiteral("1");
    codigo("12");
    EXPECT_EQ(f->numeroselecionado(), QString::fromLatin1(c.proposto));
  }
}

TEST_F(Avulsos2, TheSalesmanIsPaddedAndNamedAndAnUnknownOneEmptied) {
  testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("JOAO"));
  // A salesman without a name, which the salesmen register never leaves.
  bnc().execute(QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00008', NULL)"));
  // Stored by an earlier version with the code unpadded, which no salesman
  // row holds.
  testsupport::comoantes(database(), [&] { cliente(QVariant(), QVariant(), "8"); });
  abre();
  f->t[18]->setText(QStringLiteral("7"));
  f->t_LostFocus(18);
  EXPECT_EQ(f->t[18]->text(), QStringLiteral("00007"));
  EXPECT_EQ(f->l1->text(), QStringLiteral("JOAO"));
  f->t[18]->setText(QStringLiteral("9"));
  f->t_LostFocus(18);
  EXPECT_EQ(f->t[18]->text(), QString());
  // An unknown salesman empties the code, but the name shown before stays. A salesman found
  // without a name, as in the next step, does clear it.
  EXPECT_EQ(f->l1->text(), QStringLiteral("JOAO"));
  f->t[18]->setText(QStringLiteral("8"));
  f->t_LostFocus(18);
  EXPECT_EQ(f->l1->text(), QString());
  // Loaded with the client, a salesman without a name says so.
  codigo("12");
  // The client row holds "8"; loading pads it as leaving the box does. The missing name is handled
  // differently on the two roads: typing the code leaves the label empty, loading the client puts
  // a notice there.
  EXPECT_EQ(f->t[18]->text(), QStringLiteral("00008"));
  EXPECT_EQ(f->l1->text(), QStringLiteral("SEM O NOME DO VENDEDOR"));
  // Leaving any header box standardises it.
  f->t[3]->setText(QStringLiteral("d'avila \"jr\""));
  f->t_LostFocus(3);
  // Standardising raises the text to capitals and drops apostrophes and double quotes. An item's
  // description follows another rule and keeps its apostrophe.
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("DAVILA JR"));
}

TEST_F(Avulsos2, TheClientsApprovalFiguresAndTheNextTopic) {
  cliente();
  // The rate is approved over approved plus refused: 1 of 4 gives 25,00%. The second label shows
  // the refused count if there is one and otherwise the approved count; the third is used only
  // when both kinds exist. With neither, the three stay empty.
  struct Caso {
    int naoaprovados, aprovados;
    const char *l12, *l13, *l14;
  } casos[] = {{3, 1, "Probablidade de Aprovação.: 25,00%", "Não aprovados: 3", "Aprovados: 1"},
               {0, 2, "Probablidade de Aprovação.: 100,00%", "aprovados: 2", ""},
               {2, 0, "Probablidade de Aprovação.: 0,00%", "Não aprovados: 2", ""},
               {0, 0, "", "", ""}};
  abre();
  // The client's earlier quotes, whose log entries name their headers.
  for (const char* q : {"0001224001", "0001224002", "0001224003", "0001224004", "0001223001"})
    bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE]) VALUES (?, '00012')"),
                   {QString::fromLatin1(q)});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.l13);
    // Each case starts from an empty log, since the figures count whatever entries the client has.
    bnc7().execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
    int n = 0;
    // The first naoaprovados entries get a false flag and the rest a true one, so for 3 and 1 the
    // entries 001 to 003 are refused and 004 approved. Four headers of year 24 were written above,
    // so a case with more than four entries would need more of them.
    for (int i = 0; i < c.naoaprovados + c.aprovados; ++i)
      bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS TOPICOS] (CODIGO, TIPO, [CODIGO CLIENTE], "
                                    "[APROVAÇÃO FINAL]) VALUES (?, 2, '00012', ?)"),
                     {QStringLiteral("0001224%1").arg(++n, 3, 10, QLatin1Char('0')), i >= c.naoaprovados});
    // A log entry without a final-approval flag counts for nothing.
    bnc7().execute(
        QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS TOPICOS] (CODIGO, TIPO, [CODIGO CLIENTE]) "
                       "VALUES ('0001223001', 2, '00012')"));
    codigo("12");
    EXPECT_EQ(f->Label12->text(), QString::fromUtf8(c.l12));
    EXPECT_EQ(f->Label13->text(), QString::fromUtf8(c.l13));
    EXPECT_EQ(f->Label14->text(), QString::fromUtf8(c.l14));
  }

  // The topic number box proposes the one after the last topic; 999 is no topic.
  const QString k = QStringLiteral("0001225001");
  common::shared().anoorcamento = QStringLiteral("25");
  // Together with the year above and the client still in the code box, this makes 0001225001 the
  // quote in hand, the same one k names.
  f->selecionanumero(1);
  topico(k, 999);
  f->t1_GotFocus(5);
  EXPECT_EQ(f->t1[5]->text(), QStringLiteral("1"));
  // Topics 1, 2 and 5 lead to 6: the highest number plus one, with the gap at 3 and 4 left
  // unfilled.
  for (double n : {1.0, 2.0, 5.0}) topico(k, n);
  f->t1_GotFocus(5);
  EXPECT_EQ(f->t1[5]->text(), QStringLiteral("6"));
}

// --- Loading ------------------------------------------------------------------------

TEST_F(Avulsos2, LoadingFillsTheHeaderAndLeavesTheExpenseTopicOut) {
  cliente();
  bnc().execute(
      QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES ('00002', 'RAPIDO')"));
  const QString k = QStringLiteral("0001224005");
  bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], CONDICOES, VALIDADE, "
                                "[PRAZO ENTREGA], garantia, CONTATO, DESCONTO, [MEDIA DESCONTO], [NOME VENDEDOR], "
                                "[PEDIDO NUMERO], formato, usuario, [total do orçamento], pecas, [valor desconto], padrao, "
                                "transportadora) VALUES (?, '00012', '30 DIAS', '10 DIAS', '5 DIAS', '1 ANO', 'RUI', 10, "
                                "2.5, 'JOAO', 'P-9', 5, 'BIA', ?, 1, ?, TRUE, '00002')"),
                 {k, QVariant::fromValue(db::Money::fromUnits(900)), QVariant::fromValue(db::Money::fromUnits(100))});
  topico(k, 1);
  topico(k, 2);
  // Topic 999 holds the expense line. It is stored like the others, so the grids are the ones that
  // have to leave it out.
  topico(k, 999);
  // One item under two topics: the summary sums it.
  linha(k, 1, "10001", 50, 2);
  linha(k, 2, "10001", 50, 3);
  linha(k, 999, "X", -20, 1);
  abre();
  codigo("0001224005");
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("30 DIAS"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("10 DIAS"));
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("5 DIAS"));
  EXPECT_EQ(f->t[13]->text(), QStringLiteral("1 ANO"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("RUI"));
  EXPECT_EQ(f->desconto->text(), QStringLiteral("10"));
  EXPECT_EQ(f->m[3]->text(), QStringLiteral("2,5"));
  EXPECT_EQ(f->l1->text(), QStringLiteral("JOAO"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("P-9"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("P-9"));
  // Stored formats count from 1 and the buttons from 0, so format 5 ticks the button at index 4. A
  // NULL format falls back to the button at index 1, as the second load shows.
  EXPECT_TRUE(f->chs[4]->isChecked());
  EXPECT_EQ(f->Label7->text(), QStringLiteral("BIA"));
  // This is the total stored in the header. The lines add up to 50 x 2 + 50 x 3 - 20 = 230, so
  // 900,00 shows that loading a quote does not recount it.
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("900,00"));
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("100,00"));
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_TRUE(sales::estado().orcamentofechado);
  EXPECT_FALSE(f->Command8->isEnabled());
  EXPECT_EQ(f->cb1->currentText(), QStringLiteral("00002-RAPIDO"));
  // Three lines and three topics are stored, and both grids show two because topic 999 is left out
  // of each.
  EXPECT_EQ(f->orcam1->recordset().count(), 2);
  EXPECT_EQ(f->data1->recordset().count(), 2);
  ASSERT_EQ(f->topico->recordset().count(), 1);
  // 2 + 3, the quantities of item 10001 under topics 1 and 2, joined in a single summary row.
  EXPECT_EQ(f->topico->recordset()["quantidade"].toDouble(), 5);

  // A carrier no entry matches selects the blank one; an empty format is "&Padrão".
  bnc7().execute(
      QStringLiteral("UPDATE [orcamentos topicos] SET transportadora = '00009', formato = NULL, pecas = 0, "
                     "padrao = FALSE"));
  // Loads the same quote again over the filled form, so ticks and buttons left from the first load
  // have to be undone and not just set.
  codigo("0001224005");
  EXPECT_EQ(f->cb1->currentIndex(), 0);
  EXPECT_TRUE(f->chs[1]->isChecked());
  EXPECT_FALSE(f->Check1->isChecked());
  EXPECT_TRUE(f->Command8->isEnabled());

  // No header yet: its boxes cleared, the lines shown.
  codigo("0001224006");
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->desconto->text(), QStringLiteral("0"));
  EXPECT_EQ(f->orcam1->recordset().count(), 0);
}

// --- Topics ---------------------------------------------------------------------------

// A new topic quote on a number a quote of the client holds, with the
// order its approval made: the quote's first row takes the next free
// number, which the form then shows, saying why; its approval makes an
// order of its own and leaves the other one's as it was.
TEST_F(Avulsos2, ANewTopicQuoteOnAQuotesNumberIsStoredUnderTheNextAndApprovedUnderIt) {
  cliente();
  testsupport::umorcamento(QStringLiteral("0001225001"));
  testsupport::umaordem(QStringLiteral("0001225001"));
  abre();
  // The client has no last topic quote, so the form proposes 001, a number already held by the
  // quote and the order stored above.
  codigo("00012");
  ASSERT_EQ(f->codigo(), QStringLiteral("0001225001"));
  f->m[7]->setFocus();  // away from the code box, whose leaving would propose a new number
  f->t1[5]->setText(QStringLiteral("1"));
  f->t1[4]->setText(QStringLiteral("EXTINTORES"));
  h.dialogs().expectMessage(
      QStringLiteral("O número 0001225001 já foi dado a uma Ordem de Retirada deste cliente.\r"
                     "Este Orçamento foi gravado com o número 0001225002."));
  // Leaving this box stores the topic. The number is settled during the write, so the message
  // comes from here and not from the choice of the number.
  f->m_LostFocus(5);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->codigo(), QStringLiteral("0001225002"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = '0001225002'"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = '0001225001'"), 0);

  // The next write goes under it, and says nothing.
  f->t1[4]->setText(QStringLiteral("MANGUEIRAS"));
  f->m_LostFocus(5);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = '0001225002'"), 2);

  // The two topics have no priced lines, so starting the approval warns about a quote without
  // values. It goes on after the message.
  h.dialogs().expectMessage(QStringLiteral("Você Esta Aprovando Um Orçamento Sem Valores ou Sem Dados"));
  f->apr_Click();
  f->t[21]->setText(QStringLiteral("20/03/2025"));
  f->t[22]->setText(QStringLiteral("RUI"));
  // Scripted before the button is pressed, because the approval asks it along the way. Answering
  // No ends the approval without the telemarketing appointment.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Agendar para o Tele-Marketing!")).answer(ui::vbNo);
  f->Command10_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const db::RecordSet o =
      key(QStringLiteral("BNC4"))
          .query(QStringLiteral("SELECT [NUMERO RETIRADA], [APROVADO POR] FROM ORDEM ORDER BY [NUMERO RETIRADA]"));
  // Sorted by number, so the first row is the order that was there before, still without an
  // approver, and the second is the one this approval made.
  ASSERT_EQ(o.count(), 2);
  EXPECT_EQ(db::toText(o.valueAt(0, 1)), QString());
  EXPECT_EQ(db::toText(o.valueAt(1, 0)), QStringLiteral("0001225002"));
  EXPECT_EQ(db::toText(o.valueAt(1, 1)), QStringLiteral("RUI"));
}

TEST_F(Avulsos2, StoringATopicNeedsTheRightAWholeCodeAndADescription) {
  cliente();
  abre();
  common::shared().anoorcamento = QStringLiteral("25");
  f->t1[5]->setText(QStringLiteral("3"));
  f->t1[4]->setText(QStringLiteral("EXTINTORES"));
  // Storing needs a client code of five digits together with year and number; "ABC" cannot make
  // one up.
  f->t[0]->setText(QStringLiteral("ABC"));
  h.dialogs().expectMessage(QStringLiteral("Entre o código do cliente"));
  f->CommandXPFree6_Click();
  f->t[0]->setText(QStringLiteral("00012"));
  // Blanks alone count as no description.
  f->t1[4]->setText(QStringLiteral("   "));
  h.dialogs().expectMessage(QStringLiteral("Entre a Descrição!"));
  f->CommandXPFree6_Click();
  direitos(false);
  // The changed right takes effect at an activation, which may also rewrite the code box. That is
  // why the client code is typed again afterwards, here and further down.
  f->Form_Activate();
  f->t[0]->setText(QStringLiteral("00012"));
  f->t1[4]->setText(QStringLiteral("EXTINTORES"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Checked once for the three refusals together: a wrong code, a blank description and a missing
  // right.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 0);

  direitos(true);
  f->Form_Activate();
  f->t[0]->setText(QStringLiteral("00012"));
  f->t1[6]->setText(QStringLiteral("SEM PRESSA"));
  f->t1[1]->setText(QStringLiteral("R-1"));
  f->t1[5]->setText(QStringLiteral("3"));
  f->t1[4]->setText(QStringLiteral("EXTINTORES"));
  f->m[5]->setText(QStringLiteral("4"));
  f->m_LostFocus(5);
  // After a store the form is ready for the next topic: the number goes from 3 to 4, and the
  // description and the quantity are emptied. The remarks stay, so they can serve several topics
  // in a row.
  EXPECT_EQ(f->t1[5]->text(), QStringLiteral("4"));
  EXPECT_EQ(f->t1[4]->text(), QString());
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->t1[6]->text(), QStringLiteral("SEM PRESSA"));
  // Some of the fields below are read by position, so they depend on the order in which the schema
  // declares this table's columns.
  db::RecordSet rs = bnc7().query(QStringLiteral("SELECT * FROM [EQUIPAMENTOS POR ORCAMENTO]"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[0].text(), QStringLiteral("0001225001"));
  EXPECT_EQ(rs[6].toDouble(), 3);
  EXPECT_EQ(rs[3].toDouble(), 0);
  // The remarks are stored with capital initials, while the box goes on showing them as typed.
  EXPECT_EQ(rs["consideracoes"].text(), QStringLiteral("Sem Pressa"));
  EXPECT_EQ(f->data1->recordset().count(), 1);
}

TEST_F(Avulsos2, AProposedTopicNumberAnotherStationTookIsStoredUnderTheNext) {
  cliente();
  abre();
  common::shared().anoorcamento = QStringLiteral("25");
  f->t[0]->setText(QStringLiteral("00012"));
  const QString k = QStringLiteral("0001225001");
  f->t1_GotFocus(5);
  ASSERT_EQ(f->t1[5]->text(), QStringLiteral("1"));
  // Placed between the proposal and the save on purpose: the box still says 1 when the number is
  // already taken.
  topico(k, 1);  // another station's, meanwhile
  f->t1[4]->setText(QStringLiteral("EXTINTORES"));
  f->m_LostFocus(5);
  // The other station's topic 1 keeps its description, so the clash was settled by moving to 2 and
  // not by overwriting. The box then proposes 3, the number after the one really used.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ITEM] = 1 AND [DESCRICAO DO TOPICO] = 'T'"),
            1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ITEM] = 2 AND "
                  "[DESCRICAO DO TOPICO] = 'EXTINTORES'"),
            1);
  EXPECT_EQ(f->t1[5]->text(), QStringLiteral("3"));
}

// --- Items ------------------------------------------------------------------------------

class Avulsos2Itens : public Avulsos2 {
 protected:
  const QString k = QStringLiteral("0001225001");
  void SetUp() override {
    Avulsos2::SetUp();
    cliente();
    testsupport::umproduto(QStringLiteral("20001"), QStringLiteral("PO QUIMICO"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("100");
      p.custo = QStringLiteral("40");
      p.podedesconto = true;
      p.minimo = QStringLiteral("85");
    });
    testsupport::umproduto(QStringLiteral("LX01"), QStringLiteral("EXTINTOR"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("50");
      p.custo = QStringLiteral("20");
    });
    abre();
    common::shared().anoorcamento = QStringLiteral("25");
    f->t[0]->setText(QStringLiteral("00012"));
    topico(k, 1);
    // Items are stored under the current topic. The user makes a topic current by picking it in
    // the grid; setting it here spares each test that step.
    f->topicoatual = 1;
  }
  // Types the row and leaves the given box.
  void linhaitem(const char* codigo, const char* original, const char* desconto, const char* unitario, const char* quantidade) {
    f->t1[0]->setText(QString::fromLatin1(codigo));
    f->m[4]->setText(QString::fromLatin1(original));
    f->m[2]->setText(QString::fromLatin1(desconto));
    f->m[0]->setText(QString::fromLatin1(unitario));
    f->m[7]->setText(QString::fromLatin1(quantidade));
  }
};

TEST_F(Avulsos2Itens, ThePriceBoxesFollowEachOther) {
  // Leaving the discount works out the price: 10% off 100 is 90,00, times 3 is 270,00. Leaving the
  // price works out the discount: 80 of 100 is 20, and a price above the undiscounted one gives 0.
  // A discount already entered wins over a typed price, so 70 goes back to 90,00. Empty boxes
  // count as 0. Rounding comes before multiplying: 7% off 33,33 is 30,9969, kept as 31,00, so
  // three cost 93,00 and not 92,99.
  struct Caso {
    int sai;  // the box left: 2 "Desc.", 0 "Unitário"
    const char *original, *desconto, *unitario, *quantidade;
    const char *unitariofica, *descontofica, *subtotal;
  } casos[] = {
      {2, "100", "10", "100", "3", "90,00", "10", "270,00"},
      {0, "100", "0", "80", "1", "80,00", "20", "80,00"},
      {0, "100", "0", "120", "1", "120,00", "0", "120,00"},
      {0, "100", "10", "70", "2", "90,00", "10", "180,00"},
      {2, "", "10", "50", "1", "0,00", "10", "0,00"},
      {2, "100", "10", "100", "", "90,00", "10", "0,00"},
      // The unit price to the cent, the subtotal at that price.
      {2, "33,33", "7", "33,33", "3", "31,00", "7", "93,00"},
      {2, "10,05", "50", "10,05", "3", "5,03", "50", "15,09"},
      {0, "3", "0", "1", "1", "1,00", "66,6667", "1,00"},
      {0, "100", "0", "9,99", "1,5", "9,99", "90,01", "14,99"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.sai << " " << c.original << " " << c.desconto << " " << c.unitario);
    linhaitem("20001", c.original, c.desconto, c.unitario, c.quantidade);
    f->m_LostFocus(c.sai);
    EXPECT_EQ(f->m[0]->text(), QString::fromLatin1(c.unitariofica));
    EXPECT_EQ(f->m[2]->text(), QString::fromLatin1(c.descontofica));
    EXPECT_EQ(f->m[1]->text(), QString::fromLatin1(c.subtotal));
  }
}

TEST_F(Avulsos2Itens, TheCodeLookUpFillsTheRowAndClearsTheDiscountMark) {
  bnc().execute(
      QStringLiteral("INSERT INTO LISTA ([CODIGO CLIENTE], ITEM, DESCRICAO, PRECO) VALUES ('00012', '20001', NULL, 95)"));
  // The blanks around the code are cut off before the look-up, and the box keeps the cut text.
  f->t1[0]->setText(QStringLiteral(" 20001 "));
  f->t1_LostFocus(0);
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("20001"));
  // The client's own price list has a row for this item, so its price of 95 is used instead of the
  // product's 100. Its NULL description gives the notice and does not fall back to the product's
  // name; the cost still comes from the product.
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("SEM Descrição"));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("95,00"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("95,00"));
  EXPECT_EQ(f->m[9]->text(), QStringLiteral("40,00"));
  EXPECT_TRUE(f->encontrado);
  // Codes that match nothing must clear the mark left by the successful look-up above. Otherwise
  // the new item would inherit the previous one's permission to be discounted.
  for (const char* c : {"99999", "L0001", "123"}) {
    f->t1[0]->setText(QString::fromLatin1(c));
    f->t1_LostFocus(0);
    EXPECT_FALSE(f->encontrado) << c;
  }
  h.dialogs().expectMessage(QStringLiteral("Este Itém possui um Apóstrofo na Descrição."), ui::ScriptedDialogs::Contains);
  f->t1[2]->setText(QStringLiteral("d'agua"));
  f->t1_LostFocus(2);
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("D'AGUA"));
}

TEST_F(Avulsos2Itens, DiscountsAreCheckedByMarkCapAndMinimum) {
  // Item 20001 is held to the first cap and 10001 to the second, so the same discount of 6% would
  // pass for one and is refused for the other.
  common::configuracoes().configuracao[6] = 10;  // parts
  common::configuracoes().configuracao[8] = 5;   // services
  // A discount equal to its cap passes: 10 for the part, 5 for the service. The minimum of 85
  // counts only with the setting on, so 84 is refused in one case and stored in the next. A
  // refusal for the minimum leaves the discount as typed, while the others put it back to 0. In
  // the last case the price of 85 meets the minimum, but 15% is over the cap.
  struct Caso {
    const char* codigo;
    bool pode;
    const char *desconto, *unitario;
    bool minimo;
    const char* mensagem;  // "" stores
    const char *descontofica, *unitariofica;
  } casos[] = {
      {"20001", false, "5", "95", false, "Este Itém Não Pode Ter Desconto!", "0", "100,00"},
      // The unit price box keeps the focus a refusal gave it: what the
      // form puts in it shows as an amount once it is left.
      {"20001", true, "11", "89", false, "Desconto Não autorizado!", "0", "100"},
      {"10001", true, "6", "94", false, "Desconto Não autorizado!", "0", "94"},
      {"20001", true, "10", "90", false, "", "", ""},
      {"10001", true, "5", "95", false, "", "", ""},
      {"20001", true, "10", "84", true, "Valor Unitário 84,00 Menor que mínimo sugerido 85 Isto Impede continuar!", "10",
       "84,00"},
      {"20001", true, "10", "84", false, "", "", ""},
      {"20001", true, "15", "85", true, "Desconto Não autorizado!", "0", "100"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.codigo << " " << c.desconto << " " << c.unitario);
    // Without this, the line stored by one case would make the next one ask whether to replace it.
    bnc7().execute(QStringLiteral("DELETE FROM [produtos topicos]"));
    common::configuracoes().configuracao[24] = c.minimo;
    linhaitem(c.codigo, "100", c.desconto, c.unitario, "1");
    f->t1[2]->setText(QStringLiteral("ITEM"));
    // Set by hand because the code was typed without its look-up, which would otherwise decide
    // whether the item may have a discount.
    f->encontrado = c.pode;
    if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->m_LostFocus(1);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), *c.mensagem ? 0 : 1);
    if (*c.mensagem) {
      EXPECT_EQ(f->m[2]->text(), QString::fromLatin1(c.descontofica));
      EXPECT_EQ(f->m[0]->text(), QString::fromLatin1(c.unitariofica));
    }
  }
  // An empty cap is no cap.
  common::configuracoes().configuracao[6] = QVariant();
  // The minimum has to be off here, as a price of 50 is below the product's 85 and would be
  // refused for that reason instead.
  common::configuracoes().configuracao[24] = false;
  bnc7().execute(QStringLiteral("DELETE FROM [produtos topicos]"));
  linhaitem("20001", "100", "50", "50", "1");
  f->t1[2]->setText(QStringLiteral("ITEM"));
  f->encontrado = true;
  f->m_LostFocus(1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 1);
}

TEST_F(Avulsos2Itens, AStoredItemGetsItsKindTheHeaderAndTheTotals) {
  // The kind letter depends on both code and description: an extinguisher described as NOVO gets B
  // and as USADO gets A, the part gets F and the service A.
  struct Caso {
    const char *codigo, *descricao, *novo;
  } casos[] = {
      {"LX01", "EXTINTOR NOVO", "B"}, {"LX01", "EXTINTOR USADO", "A"}, {"20001", "PO QUIMICO", "F"}, {"10001", "RECARGA", "A"}};
  // No header exists yet, so the ticked format has to reach the one that the first stored item
  // creates, where it is read back as 5.
  f->chs[4]->setChecked(true);
  for (const Caso& c : casos) {
    linhaitem(c.codigo, "100", "0", "100", "2");
    f->t1[2]->setText(QString::fromLatin1(c.descricao));
    f->t1[1]->setText(QStringLiteral("R-1"));
    f->m_LostFocus(1);
    EXPECT_EQ(
        bnc7()
            .scalar(QStringLiteral("SELECT NOVO FROM [produtos topicos] WHERE DESCRICAO = ?"), {QString::fromLatin1(c.descricao)})
            .toString(),
        QString::fromLatin1(c.novo))
        << c.descricao;
  }
  EXPECT_EQ(f->t1[0]->text(), QString());
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("0"));
  // Four lines of 2 x 100. The header checked next holds the same 800, so storing an item updates
  // the stored total as well as the one on screen.
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("800,00"));
  db::RecordSet hd = bnc7().query(QStringLiteral("SELECT formato, [total do orçamento] FROM [orcamentos topicos]"));
  ASSERT_EQ(hd.count(), 1);
  EXPECT_EQ(hd[0].toInt(), 5);
  EXPECT_EQ(hd[1].toMoney(), db::Money::fromUnits(800));
  EXPECT_EQ(f->orcam1->recordset().count(), 4);
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT MIN(REQUISICAO) FROM [produtos topicos]")).toString(), QStringLiteral("R-1"));

  // The same code and description under the topic asks; No keeps the line.
  linhaitem("20001", "100", "0", "70", "1");
  f->t1[2]->setText(QStringLiteral("PO QUIMICO"));
  h.dialogs().expectQuestion(QStringLiteral("Já existe Um Lançamento Com Este Código! Deseja Substitui-lo?")).answer(ui::vbNo);
  f->m_LostFocus(1);
  h.dialogs().expectQuestion(QStringLiteral("Já existe Um Lançamento Com Este Código! Deseja Substitui-lo?")).answer(ui::vbYes);
  f->m_LostFocus(1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 4);
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("670,00"));

  // A name box beginning with the number of a topic of the quote sends the
  // user to the grid; nothing is stored.
  f->t[5]->setText(QStringLiteral("1 EXTINTORES LTDA"));
  linhaitem("20001", "100", "0", "100", "1");
  f->t1[2]->setText(QStringLiteral("OUTRO"));
  h.dialogs().expectMessage(QStringLiteral("Selecione um item na Grade acima ou Digite um Código de Item"));
  f->m_LostFocus(1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 4);
  f->t[5]->setText(QStringLiteral("EXTINTORES LTDA"));

  // No topic in the quote: every item refused.
  bnc7().execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS POR ORCAMENTO]"));
  linhaitem("20001", "100", "0", "100", "1");
  f->t1[2]->setText(QStringLiteral("OUTRO"));
  h.dialogs().expectMessage(QStringLiteral("Coloque um Número para este item"));
  f->m_LostFocus(1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Avulsos2Itens, ATwoCharacterCodeOpensThePickerOnItsList) {
  // An empty form under the picker's name is enough: the form under test only opens it by name,
  // and the scripted step plays the user's choice.
  ui::forms().registerForm(QStringLiteral("selcpro"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("selcpro")); });
  // These settings hold the two-digit beginnings of the code groups. The picker is told the list
  // as "1" for 10, "3" for 50 and "2" for 20.
  common::configuracoes().configuracao[27] = QStringLiteral("10");
  common::configuracoes().configuracao[28] = QStringLiteral("50");
  common::configuracoes().configuracao[29] = QStringLiteral("20");
  // Two digits that match a group, or two letters, open the picker; letters are passed on in
  // capitals as the list itself. "L1", "123" and "L0001" open nothing and stay in the box. Leaving
  // the picker without a choice empties the box.
  struct Caso {
    const char *codigo, *lista, *escolha, *fica;
  } casos[] = {{"10", "1", "10001", "10001"}, {"20", "2", "20001", "20001"}, {" 50", "3", "50001", "50001"}, {"ab", "AB", "", ""},
               {"L1", nullptr, "", "L1"},     {"123", nullptr, "", "123"},   {"L0001", nullptr, "", "L0001"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // A value none of the cases expects, so the list read inside the picker must have been put
    // there by this very call.
    common::shared().opcaoform = QStringLiteral("9");
    QString lista;
    if (c.lista)
      h.dialogs().expectModal(QStringLiteral("selcpro")).then([&](ui::FormBase&) {
        // Read while the picker is open, since that is the moment when the picker itself would use
        // it.
        lista = common::shared().opcaoform;
        common::shared().codigoescolhido = QString::fromLatin1(c.escolha);
      });
    f->t1[0]->setText(QString::fromLatin1(c.codigo));
    f->t1_LostFocus(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    if (c.lista) {
      EXPECT_EQ(lista, QString::fromLatin1(c.lista));
    }
    EXPECT_EQ(f->t1[0]->text(), QString::fromLatin1(c.fica));
  }
  // The chosen code is looked up when the box is left again.
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([](ui::FormBase&) {
    common::shared().codigoescolhido = QStringLiteral("20001");
  });
  f->t1[0]->setText(QStringLiteral("20"));
  f->t1_LostFocus(0);
  // The focus stays in the code box after a choice, and the description is still empty. The second
  // leave below is the one that fetches the product.
  EXPECT_EQ(f->focusWidget(), f->t1[0]);
  EXPECT_TRUE(f->t1[2]->text().isEmpty());
  f->t1_LostFocus(0);
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("PO QUIMICO"));
}

TEST_F(Avulsos2Itens, EnteringABoxSelectsItsTextAndTheTopicNumberProposesTheNext) {
  // SetUp already stored topic 1, so the quote now has 1, 2 and 5, and the box proposes 6.
  for (double n : {2.0, 5.0}) topico(k, n);
  f->panserv->show();
  // Typing an empty text simply enters the box through the real focus events, which a direct call
  // of the handler would skip.
  h.type(QStringLiteral("t1(5)"), QString());
  EXPECT_EQ(f->t1[5]->text(), QStringLiteral("6"));
  EXPECT_EQ(f->t1[5]->selectedText(), QStringLiteral("6"));
  EXPECT_TRUE(f->panserv->isHidden());
  struct Caso {
    const char* caixa;
    QLineEdit* e;
  } casos[] = {{"t(5)", f->t[5]}, {"t1(2)", f->t1[2]}, {"m(7)", f->m[7]}, {"desconto", f->desconto}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa);
    c.e->setText(QStringLiteral("12"));
    h.type(QString::fromLatin1(c.caixa), QString());
    // The whole text is selected on entering, so the first key typed replaces the old value
    // instead of being added to it.
    EXPECT_EQ(c.e->selectedText(), QStringLiteral("12"));
  }
}

TEST_F(Avulsos2Itens, TheNumberBoxesTakeNumberKeysAndEscAndEnterMoveTheFocus) {
  // Digits and the comma get through; letters, signs and the point are dropped, so "1a2,5.-"
  // leaves "12,5". The comma is the decimal sign here, which is why the point is not taken for
  // one.
  struct Caso {
    const char *caixa, *digitado, *fica;
  } casos[] = {{"m(7)", "1a2,5.-", "12,5"}, {"m(4)", "R$ 100", "100"}, {"MaskEdBox1(0)", "7x,5", "7,5"}, {"desconto", "5%", "5"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caixa);
    f->control<QLineEdit>(QString::fromLatin1(c.caixa))->clear();
    h.type(QString::fromLatin1(c.caixa), QString::fromLatin1(c.digitado));
    EXPECT_EQ(f->control<QLineEdit>(QString::fromLatin1(c.caixa))->text(), QString::fromLatin1(c.fica));
  }
  // Enter moves on as Tab; Esc in a number box goes to the discount.
  h.type(QStringLiteral("m(7)"), QStringLiteral("3"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t1(2)"));
  h.type(QStringLiteral("m(7)"), QString());
  h.pressKey(Qt::Key_Down);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t1(2)"));
  h.type(QStringLiteral("m(4)"), QString());
  h.pressKey(Qt::Key_Escape);
  EXPECT_EQ(h.focusedName(), QStringLiteral("desconto"));
  // Esc in a number box only moves the focus. The same key closes the form once the focus is in
  // the discount, so two presses in a row leave the form.
  EXPECT_TRUE(f->isVisible());
  // In the discount Enter goes to "Valor Desc", and Esc closes the form.
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("m(8)"));
  h.type(QStringLiteral("desconto"), QString());
  // Closing may destroy the form. The guarded pointer turns null in that case, while reading f
  // would touch freed memory.
  QPointer<avulsos2> forma(f);
  h.pressKey(Qt::Key_Escape);
  EXPECT_TRUE(!forma || !forma->isVisible());
}

TEST_F(Avulsos2Itens, SubItemsLiftTheItemEntryFrom3400To3000TwipsAndTheRedButtonClosesIt) {
  f->procli();
  f->table2->setRow(0);
  QWidget* GR = f->GR;
  // Only the top of 3400 is lifted, by 400 to 3000; a frame standing at 2000 stays at that height.
  // The left edge goes to 120 in both cases.
  struct Caso {
    int de, para;  // the frame's top, in twips
  } casos[] = {{3400, 3000}, {2000, 2000}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.de);
    // Starts from a left edge other than the expected one, so the check on the position cannot
    // pass without a move.
    f->Frame1->move(ui::twips(600), ui::twips(c.de));
    f->incnex_Click();
    EXPECT_EQ(f->Frame1->pos(), QPoint(ui::twips(120), ui::twips(c.para)));
    EXPECT_TRUE(f->Frame1->isVisible());
    // The T is the description that topico() gives each topic, so the title names the topic
    // receiving the sub-item.
    EXPECT_EQ(f->Frame1->title(), QStringLiteral("Incluir Sub-Item em T"));
    EXPECT_EQ(f->focusWidget(), f->t1[0]);
    // In front of the topics, and still there once the form is laid out again.
    const QPoint dentro = f->Frame1->geometry().topLeft() + QPoint(20, 20);
    // A change of size makes the layout place its widgets again, which would pull the frame back
    // if the layout managed it.
    f->resize(f->width() - 10, f->height());
    GR->layout()->activate();
    h.settle();
    EXPECT_EQ(f->Frame1->pos(), QPoint(ui::twips(120), ui::twips(c.para)));
    // The point may hit a widget inside the frame instead of the frame itself, so both are
    // accepted. Either way nothing else covers the frame at that place.
    QWidget* acima = GR->childAt(dentro);
    EXPECT_TRUE(acima == f->Frame1 || f->Frame1->isAncestorOf(acima));
  }
  // Shows that the two really overlap. If they did not, the check that the frame lies in front
  // would prove nothing.
  EXPECT_TRUE(f->Frame1->geometry().intersects(f->Panel3D3->geometry()));
  f->TopbuttonsXPFree1->click();
  EXPECT_FALSE(f->Frame1->isVisible());
  EXPECT_EQ(f->focusWidget(), f->t1[5]);
}

TEST_F(Avulsos2Itens, ATopicGoesWithItsLinesAndAUnitChangeReachesEveryTopic) {
  topico(k, 3);
  linha(k, 1, "10001", 10, 1);
  linha(k, 3, "10001", 10, 2);
  linha(k, 3, "20001", 10, 2);
  f->m[7]->setFocus();  // away from the code box, whose leaving would propose a new number
  f->procli();
  // The topic's menu on a double-click: delete it, with its lines.
  f->table2->setRow(1);
  // Menu answers count from 0 as well: 1 is the second entry, the deletion.
  h.dialogs().expectPopup(QStringLiteral("Agregar Sub-itens Neste Itém|Exclui este e todos os Agregados")).answer(1);
  h.dialogs().expectQuestion(QStringLiteral("Confirma?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->table2_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->topicoatual, 3);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 1);
  // The total follows the line left.
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("10,00"));
  // The deletion writes the new total to the header too, without a save by the user.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos] WHERE [total do orçamento] = 10"), 1);

  // The summary's unit value, changed for every line that shares it. The
  // quote loaded again stays the one in hand, as when its number is
  // pointed at in the list (the client's latest topic quote is this one
  // now).
  topico(k, 2);
  linha(k, 2, "10001", 10, 4);
  f->lis_MouseMove();
  f->procli();
  // Item 10001 stands under topics 1 and 2 at the same price, so the summary joins both lines in
  // one row. Changing that row has to reach both.
  ASSERT_EQ(f->topico->recordset().count(), 1);
  f->DataGrid1->setRow(0);
  f->DataGrid1_DblClick();
  EXPECT_EQ(f->MaskEdBox1->text(), QStringLiteral("10,00"));
  f->MaskEdBox1->setText(QStringLiteral("12,5"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->CommandXPFree9_Click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE UNITARIO = 12.5"), 2);
  // 12,5 x 1 under topic 1 plus 12,5 x 4 under topic 2.
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("62,50"));
}

// A topic deleted with its lines and a unit value changed in the summary
// change the quote's lines as its other roads do: never another user's
// quote under the creator-only setting, a closed quote only once reopened
// with the release password, each answer leaving its audit row.
TEST_F(Avulsos2Itens, ATopicDeletionAndAUnitChangeTakeTheCreatorRuleAndAClosedQuoteTheReleasePassword) {
  // The stored setting is a hash, so the tests type the plain word and the form has to compare
  // hashes.
  common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
  bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, usuario) VALUES (?, 'BIA')"), {k});
  linha(k, 1, "10001", 10, 2);
  f->m[7]->setFocus();  // away from the code box, whose leaving would propose a new number
  f->procli();
  ASSERT_EQ(f->topico->recordset().count(), 1);
  // Scripts the password window: types the given word and hides the window as the user would. Call
  // it after the question has been scripted and before the action, in the order in which the two
  // appear.
  const auto senha = [&](const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  };
  // Calls the menu's deletion directly, without the popup. An ASSERT inside a lambda leaves only
  // the lambda, so the test itself would go on after a failure here.
  const auto excluitopico = [&] {
    f->table2->setRow(0);
    ASSERT_TRUE(f->table2->moveToCurrentRow());
    f->exclite_Click();
  };
  const auto alteravalor = [&] {
    f->DataGrid1->setRow(0);
    f->MaskEdBox1->setText(QStringLiteral("12,5"));
    f->CommandXPFree9_Click();
  };
  // Checks that the topic and its one line are still there at the given price. With 10 it proves
  // that a refused action changed nothing; with 12.5 that the change was made.
  const auto fica = [&](double unitario) {
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE UNITARIO = ?",
                    {QVariant::fromValue(db::Money::fromDouble(unitario))}),
              1);
  };

  common::configuracoes().configuracao[14] = true;
  const std::function<void()> caminhos[] = {excluitopico, alteravalor};
  for (const auto& caminho : caminhos) {
    // ANA is logged in and BIA made the quote. No confirmation is scripted for the deletion, so
    // the refusal comes before the form asks for one.
    h.dialogs().expectMessage(QStringLiteral("Sr(a): BIA"), ui::ScriptedDialogs::Contains);
    caminho();
    fica(10);
  }
  // Switched off so that the steps below meet only the closed quote, not the creator rule.
  common::configuracoes().configuracao[14] = false;

  sales::estado().orcamentofechado = true;
  for (const auto& caminho : caminhos)
    for (const auto& [resposta, digitada] : {std::pair{ui::vbNo, ""}, std::pair{ui::vbYes, "errada"}}) {
      h.dialogs().expectQuestion(QStringLiteral("Orçamento Fechado Deseja Abrir?")).answer(resposta);
      if (*digitada) senha(digitada);
      caminho();
      fica(10);
      EXPECT_TRUE(sales::estado().orcamentofechado);
    }
  h.dialogs().expectQuestion(QStringLiteral("Orçamento Fechado Deseja Abrir?")).answer(ui::vbYes);
  senha("segredo");
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  alteravalor();
  fica(12.5);
  // The right password reopens the quote for good and not just for this one change, so the tick
  // for a closed quote goes too.
  EXPECT_FALSE(sales::estado().orcamentofechado);
  EXPECT_FALSE(f->Check1->isChecked());
  const QStringList auditadas = testsupport::acoesauditadas(QStringLiteral("Orçamentos Com Tópicos/Analítico"));
  // One wrong password for each of the two actions. Answering No leaves no such row.
  EXPECT_EQ(auditadas.count(QStringLiteral("Tentou Alterar Mediante Senha Sem Sucesso ")), 2);
  EXPECT_EQ(auditadas.count(QStringLiteral("Alterou Mediante Senha na Tela")), 1);
}

TEST_F(Avulsos2Itens, AnItemDoubleClickedComesBackAndIsDeletedOnlyWithTheRightAndByTheCreator) {
  linha(k, 1, "10001", 10, 2);
  f->procli();
  f->table2->setRow(0);
  // No entry is chosen from the menu. The double-click still makes the topic current and shows its
  // line, which the rest of the test needs.
  h.dialogs().expectPopup(QStringLiteral("Agregar Sub-itens Neste Itém|Exclui este e todos os Agregados"));
  f->table2_DblClick();
  ASSERT_EQ(f->orcam1->recordset().count(), 1);
  // The right is checked first, then the creator. The second case has the right but fails on the
  // creator rule, and the last passes both, so only there the line goes.
  struct Caso {
    bool excluir, outrocriador;
    const char* mensagem;
    int ficam;
  } casos[] = {{false, false, "Vc Não pode Excluir!", 1}, {true, true, "O Sistema Esta Configurado", 1}, {true, false, "", 0}};
  bnc7().execute(QStringLiteral("UPDATE [orcamentos topicos] SET usuario = 'BIA' WHERE ORCAMENTO = ?"), {k});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // The right is changed in its table behind the form's back, and the activation below makes the
    // form read it.
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("UPDATE controlsenha SET excluir = ? WHERE nomefrm = 'avulsos2'"), {c.excluir});
    f->Form_Activate();
    f->m[7]->setFocus();  // away from the code box, whose leaving would propose a new number
    f->t[0]->setText(QStringLiteral("00012"));
    common::configuracoes().configuracao[14] = c.outrocriador;
    f->table1->setRow(0);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
    if (*c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem), ui::ScriptedDialogs::Contains);
    if (c.outrocriador) h.dialogs().expectMessage(QStringLiteral("Somente BIA Pode Alterar este Orçamento!!"));
    f->table1_DblClick();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The item returns to the entry boxes whether or not the deletion goes through, so a deleted
    // line can be corrected and stored again.
    EXPECT_EQ(f->t1[0]->text(), QStringLiteral("10001"));
    EXPECT_EQ(f->m[7]->text(), QStringLiteral("2"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), c.ficam);
  }
}

// Another station changes the loaded quote's discount and print format
// before each of the roads that recount it (an item saved, the discount box
// left, an item deleted): each keeps them and counts the total with that
// discount; the user's own discount is then written, and the save asks
// nothing.
TEST_F(Avulsos2Itens, TheRecountsKeepAnotherStationsDiscountAndFormat) {
  bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], DESCONTO, formato) "
                                "VALUES (?, '00012', 10, 1)"),
                 {k});
  linha(k, 1, "10001", 10, 2);
  f->m[7]->setFocus();  // away from the code box, whose leaving would propose a new number
  f->procli();
  ASSERT_TRUE(f->chs[0]->isChecked());
  // Puts discount, format and total in one text, so that a single comparison shows which of the
  // three went wrong: "20|3|96" is 20%, format 3 and a total of 96.
  const auto cabecalho = [&] {
    db::RecordSet r = bnc7().query(
        QStringLiteral("SELECT DESCONTO, formato, [total do orçamento] FROM [orcamentos topicos] WHERE ORCAMENTO = ?"), {k});
    return QStringLiteral("%1|%2|%3").arg(r[0].toDouble()).arg(r[1].toInt()).arg(r[2].toMoney().toDouble());
  };
  // The first line is 10 x 2 = 20. Saving an item of 100 makes 120, which at 20% is 96. Leaving
  // the discount box counts the same 120 at 25%: 90. Deleting the first line leaves 100, at 50%:
  // 50.
  const struct {
    const char* caminho;
    int desconto, formato;
    const char* fica;
  } casos[] = {{"item", 20, 3, "20|3|96"}, {"discount box", 25, 4, "25|4|90"}, {"deletion", 50, 2, "50|2|50"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caminho);
    // Writes past the form, so its boxes still show the old discount and format when the next
    // recount starts.
    testregistros::outraestacao(testDatabase(), QStringLiteral("BNC7"),
                                QStringLiteral("UPDATE [orcamentos topicos] SET DESCONTO = ?, formato = ? WHERE ORCAMENTO = ?"),
                                {c.desconto, c.formato, k});
    // Comparing with a std::string compares the characters; two plain literals would be compared
    // by address.
    if (c.caminho == std::string("item")) {
      linhaitem("20001", "100", "0", "100", "1");
      f->t1[2]->setText(QStringLiteral("PO QUIMICO"));
      f->m_LostFocus(1);
    } else if (c.caminho == std::string("discount box")) {
      f->desconto_LostFocus();
    } else {
      f->table1->setRow(0);
      h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
      f->table1_DblClick();
    }
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(cabecalho(), QString::fromLatin1(c.fica));
    // The box was not touched by the user, so it takes over the other station's discount instead
    // of writing its old one back.
    EXPECT_EQ(f->desconto->text(), QString::number(c.desconto));
  }

  f->desconto->setText(QStringLiteral("10"));
  f->desconto_LostFocus();
  // Now the user has changed the discount, so it is written: 100 at 10% is 90. The format stays 2,
  // as the other station left it.
  EXPECT_EQ(cabecalho(), QStringLiteral("10|2|90"));
  f->salvartudo();
  // The only question in the whole test is the one for the deletion, so neither the recounts nor
  // the final save found a conflict to ask about.
  EXPECT_EQ(h.dialogs().questions(), QStringList{QStringLiteral("Deseja Excluir?")});
  EXPECT_EQ(cabecalho(), QStringLiteral("10|2|90"));
}

// The user changes the loaded quote's discount while another station
// changes it too: an item saved and one deleted leave the discount as the
// other station stored it (the header's save asks), but the stored total
// follows the lines, counted with that stored discount.
TEST_F(Avulsos2Itens, AHeaderConflictStillStoresTheTotalOfTheLines) {
  bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], DESCONTO, formato) "
                                "VALUES (?, '00012', 10, 1)"),
                 {k});
  linha(k, 1, "10001", 10, 2);
  f->m[7]->setFocus();
  f->procli();
  const auto cabecalho = [&] {
    db::RecordSet r =
        bnc7().query(QStringLiteral("SELECT DESCONTO, [total do orçamento] FROM [orcamentos topicos] WHERE ORCAMENTO = ?"), {k});
    return QStringLiteral("%1|%2").arg(r[0].toDouble()).arg(r[1].toMoney().toDouble());
  };
  // Typed but not yet left, so 30 exists only on screen. Together with the other station's 20
  // below, both sides have changed the value loaded as 10, which is what makes this a conflict.
  f->desconto->setText(QStringLiteral("30"));
  testregistros::outraestacao(testDatabase(), QStringLiteral("BNC7"),
                              QStringLiteral("UPDATE [orcamentos topicos] SET DESCONTO = 20 WHERE ORCAMENTO = ?"), {k});
  linhaitem("20001", "100", "0", "100", "1");
  f->t1[2]->setText(QStringLiteral("PO QUIMICO"));
  f->m_LostFocus(1);
  EXPECT_EQ(cabecalho(), QStringLiteral("20|96"));  // 120 at 20%
  // The user's figure stays in the box, to be settled when the header is saved, although the total
  // was counted with 20.
  EXPECT_EQ(f->desconto->text(), QStringLiteral("30"));

  f->table1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  f->table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(cabecalho(), QStringLiteral("20|80"));  // 100 at 20%
}

// --- The item's panels --------------------------------------------------------------------

class Avulsos2Servicos : public Avulsos2Itens {
 protected:
  void SetUp() override {
    Avulsos2Itens::SetUp();
    // Three kinds, each with the short mark that goes before the description. A kind's position
    // here is also its place among the ticks and among a service's prices.
    bnc().execute(QStringLiteral(
        "INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [ABREVIATURA 1], [SERVICO 2], [ABREVIATURA 2], [SERVICO 3], "
        "[ABREVIATURA 3]) VALUES ('INSPECAO', 'I', 'RECARGA', 'A', 'TESTE HIDROSTATICO', 'B')"));
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("PQS 4KG"), [](registers::FichaServico& s) {
      s.valor = {QStringLiteral("5"), QStringLiteral("20"), QStringLiteral("10"), {}, {}, QStringLiteral("60")};
      s.relacionado = QStringLiteral("20001");
      s.valordecusto = QStringLiteral("7");
      s.podedardesconto = true;
    });
    // Differs from the first service in two ways the tests use: it has no related product, and it
    // is marked.
    testsupport::umservico(QStringLiteral("10002"), QStringLiteral("CO2 6KG"), [](registers::FichaServico& s) {
      s.valor = {QStringLiteral("5"), QStringLiteral("5"), QStringLiteral("5"), {}, {}, QStringLiteral("5")};
      s.marcar = true;
      s.valordecusto = QStringLiteral("3");
    });
    testsupport::umextra(QStringLiteral("50001"), QStringLiteral("PINTURA ESPECIAL"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("4,5");
      e.valor[2] = QStringLiteral("2,5");
      e.custo = QStringLiteral("1");
      e.podedardesconto = true;
    });
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET desconto = 10"));
    // The form writes the captions of its ticks and quick choices when it opens, so the one opened
    // by the base SetUp has to be closed and opened again after the kinds and settings are stored.
    fecha();
    common::configuracoes().configuracao[27] = QStringLiteral("10");
    common::configuracoes().configuracao[28] = QStringLiteral("50");
    common::configuracoes().configuracao[29] = QStringLiteral("20");
    abre();
    common::shared().anoorcamento = QStringLiteral("25");
    f->t[0]->setText(QStringLiteral("00012"));
    codigo("00012");
  }
  void servico(const char* c) {
    f->t1[0]->setText(QString::fromLatin1(c));
    f->t1_LostFocus(0);
  }
};

TEST_F(Avulsos2Servicos, TheKindsPriceTheLineAndAnUntickSubtracts) {
  EXPECT_EQ(f->CH[2]->text(), QStringLiteral("&3-Teste hidrostatico"));
  EXPECT_EQ(f->PCT[0]->text(), QStringLiteral("&1-10- Serviços"));
  EXPECT_EQ(f->PCT[3]->text(), QStringLiteral("&4-L- Livres"));
  servico("10001");
  EXPECT_FALSE(f->panserv->isHidden());
  EXPECT_TRUE(f->CH[0]->isEnabled());
  EXPECT_EQ(f->m[9]->text(), QStringLiteral("7,00"));
  f->m[7]->setText(QStringLiteral("3"));
  f->CH[1]->setChecked(true);
  f->CH[2]->setChecked(true);
  // The marks are joined in the order of the kinds, and the prices add up in step: 20 for the
  // second kind plus 10 for the third make 30.
  EXPECT_EQ(common::shared().textoaux, QStringLiteral("A/B"));
  EXPECT_EQ(common::shared().custoservicos, db::Money::fromUnits(30));
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("3"));  // the quantity is no cost box
  f->Ok_Click();
  // Confirming puts the marks before the service's name and the sum into both the unit and the
  // undiscounted price, so the line starts without a discount.
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("A/B PQS 4KG"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("30,00"));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("30,00"));
  EXPECT_TRUE(f->panserv->isHidden());

  f->CH[1]->setChecked(false);
  EXPECT_EQ(common::shared().textoaux, QStringLiteral("B"));
  // The untick takes its own 20 from the running sum of 30, so the amount and the marks keep
  // telling the same story.
  EXPECT_EQ(common::shared().custoservicos, db::Money::fromUnits(10));
  f->Ok_Click();
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("10,00"));

  // Nothing ticked, and the new-item mark with kinds.
  f->CH[2]->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Escolha Um Itém Na Lista Por Favor"));
  f->Ok_Click();
  // A new item is sold and not serviced, so it cannot go together with a kind of service. The
  // refusal clears the ticks, and the user starts again.
  f->CH[5]->setChecked(true);
  f->CH[1]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Por Favor Existe uma marcação Errada Verifique"));
  f->Ok_Click();
  for (QCheckBox* c : f->CH) EXPECT_FALSE(c->isChecked());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // A marked service greys the inspection; entering a header box hides the panel.
  servico("10002");
  EXPECT_FALSE(f->CH[0]->isEnabled());
  f->t_GotFocus(3);
  EXPECT_TRUE(f->panserv->isHidden());
}

TEST_F(Avulsos2Servicos, ANewItemTakesTheRelatedProductWithTheClientsDiscount) {
  servico("10001");
  f->CH[5]->setChecked(true);
  // The new-item tick leaves a fixed word instead of a mark, which tells the confirmation to
  // exchange the service for its product.
  EXPECT_EQ(common::shared().textoaux, QStringLiteral("SIM"));
  f->Ok_Click();
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("20001"));
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("PO QUIMICO"));
  // The related product costs 100, and the client's 10% brings it to 90. The service's own prices
  // play no part, and the cost of 40 is the product's too.
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("90,00"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("90,00"));
  EXPECT_EQ(f->m[9]->text(), QStringLiteral("40,00"));
  // Without a related product code and prices stay.
  servico("10002");
  f->m[0]->setText(QStringLiteral("5"));
  f->CH[5]->setChecked(true);
  f->Ok_Click();
  EXPECT_EQ(f->t1[0]->text(), QStringLiteral("10002"));
  // With no product to change to, the service keeps its code and its name only gains the ending.
  // The price is the one typed before confirming.
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("CO2 6KG (NOVO)"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("5,00"));
}

TEST_F(Avulsos2Servicos, TheExtraPricesAndTheQuickChoicesFillTheRow) {
  servico("50001");
  EXPECT_FALSE(f->panserv1->isHidden());
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("PINTURA ESPECIAL"));
  EXPECT_EQ(f->c1->text(), QStringLiteral("4,5"));
  // The second price was never set for this extra and shows as "0" instead of an empty caption.
  EXPECT_EQ(f->C2->text(), QStringLiteral("0"));
  f->c1->setChecked(true);
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("4,50"));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("4,50"));
  f->c3->setChecked(true);
  // The prices exclude each other, so ticking one releases the other. The line takes the newly
  // chosen price and does not add the two.
  EXPECT_FALSE(f->c1->isChecked());
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("2,50"));
  f->Check3D1->setChecked(true);
  // This tick sets the line's price to zero and releases the chosen price as well.
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0,00"));
  EXPECT_FALSE(f->c3->isChecked());
  f->Command3D1_Click();
  EXPECT_TRUE(f->panserv1->isHidden());

  struct Caso {
    int indice;
    const char* codigo;
  } casos[] = {{0, "10"}, {1, "50"}, {2, "20"}, {3, "L0001"}};
  for (const Caso& c : casos) {
    f->pancc7->show();
    f->PCT[c.indice]->setChecked(true);
    EXPECT_EQ(f->t1[0]->text(), QString::fromLatin1(c.codigo));
    // The choice releases itself after filling in the code, so the same one can be picked again
    // the next time the panel opens.
    EXPECT_FALSE(f->PCT[c.indice]->isChecked());
    EXPECT_TRUE(f->pancc7->isHidden());
  }
}

// --- Totals and saving ------------------------------------------------------------------

TEST_F(Avulsos2, SavingWritesTheQuoteOnceAndRefusesAnIncompleteCode) {
  cliente();
  // Days added to the moment of the save for the log's date: 15 March plus 10 is 25 March, checked
  // below.
  common::configuracoes().configuracao[36] = 10;
  abre();
  common::shared().anoorcamento = QStringLiteral("25");
  const QString k = QStringLiteral("0001225001");
  // A line of no header, on purpose: the refused save writes none.
  testsupport::comoantes(bnc7().database(), [&] { linha(k, 1, "10001", 100, 10, false); });
  // Four characters do not make a client code. The save has to stop before it writes a header,
  // even though a line for this quote exists.
  f->t[0]->setText(QStringLiteral("0001"));
  h.dialogs().expectMessage(QStringLiteral("Entre o código do cliente"));
  f->salvartudo();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 0);

  f->t[0]->setText(QStringLiteral("00012"));
  f->t[5]->setText(QStringLiteral("ACME"));
  f->desconto->setText(QStringLiteral("10"));
  f->chs[4]->setChecked(true);
  f->salvartudo();
  // The line is 100 x 10 = 1000; 10% of it is 100, which leaves 900. The header must hold both
  // figures as the screen shows them.
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("100,00"));
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("900,00"));
  db::RecordSet hd = bnc7().query(QStringLiteral("SELECT * FROM [orcamentos topicos]"));
  ASSERT_EQ(hd.count(), 1);
  EXPECT_EQ(hd["total do orçamento"].toMoney(), db::Money::fromUnits(900));
  EXPECT_EQ(hd["valor desconto"].toMoney(), db::Money::fromUnits(100));
  EXPECT_EQ(hd["formato"].toInt(), 5);
  db::RecordSet log = bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
  ASSERT_EQ(log.count(), 1);
  EXPECT_EQ(log["OBS"].text(), QStringLiteral("EM ANDAMENTO"));
  EXPECT_EQ(log["VALOR TOTAL"].toMoney(), db::Money::fromUnits(900));
  EXPECT_EQ(log[6].toDateTime(), QDateTime(QDate(2025, 3, 25), QTime(9, 30)));

  // The second save: an empty discount is 0, "Fechado" closes the quote.
  f->desconto->clear();
  f->Check1->setChecked(true);
  f->salvartudo();
  EXPECT_EQ(f->desconto->text(), QStringLiteral("0"));
  EXPECT_TRUE(sales::estado().orcamentofechado);
  // The log gets one entry for each quote, so saving again does not add another.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS]"), 1);
  hd = bnc7().query(QStringLiteral("SELECT * FROM [orcamentos topicos]"));
  // Without the discount the total is back at the full 1000.
  EXPECT_EQ(hd["total do orçamento"].toMoney(), db::Money::fromUnits(1000));
  EXPECT_EQ(hd["pecas"].toInt(), 1);
  // A closed quote asks first.
  h.dialogs().expectQuestion(QStringLiteral("Orçamento Fechado Deseja Abrir?")).answer(ui::vbNo);
  f->salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Avulsos2, TheHeaderAndFooterTextsAreKeptAsRtfAndOlderTextsStillLoad) {
  cliente();
  abre();
  common::shared().anoorcamento = QStringLiteral("25");
  f->t[0]->setText(QStringLiteral("00012"));
  f->RichTextBox1[0]->setHtml(QStringLiteral("<p align=\"center\"><b>Garantia</b> de 1 ano</p>"));
  f->RichTextBox1[1]->setPlainText(QStringLiteral("Pago à vista"));
  f->salvartudo();
  db::RecordSet hd = bnc7().query(QStringLiteral("SELECT cabecalho, rodape FROM [orcamentos topicos]"));
  ASSERT_EQ(hd.count(), 1);
  // Whatever way the text was entered, as formatted or as plain text, it is stored as RTF.
  EXPECT_TRUE(hd["cabecalho"].text().startsWith(QLatin1String("{\\rtf1")));
  EXPECT_TRUE(hd["rodape"].text().startsWith(QLatin1String("{\\rtf1")));
  EXPECT_FALSE(hd["rodape"].text().contains(QStringLiteral("à")));  // RTF is ASCII

  // An invalid variant leaves the RTF just saved in place. The next two put HTML and plain text
  // there, which loading has to recognise. The last is a valid variant holding a null string, so
  // it is written and gives an empty box.
  struct Caso {
    QVariant cabecalho;
    const char *texto, *negrito;
    Qt::Alignment alinhado;
  } casos[] = {{QVariant(), "Garantia de 1 ano", "Garantia", Qt::AlignHCenter},
               {QStringLiteral("<p><b>velho</b> em html</p>"), "velho em html", "velho", Qt::AlignLeft},
               {QStringLiteral("só texto"), "só texto", nullptr, Qt::AlignLeft},
               {QVariant(QString()), "", nullptr, Qt::AlignLeft}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    if (c.cabecalho.isValid()) bnc7().execute(QStringLiteral("UPDATE [orcamentos topicos] SET cabecalho = ?"), {c.cabecalho});
    // Both boxes get another text first, so what is found afterwards must have come from the
    // database.
    for (int i : {0, 1}) f->RichTextBox1[i]->setPlainText(QStringLiteral("outro"));
    common::shared().opcaoform = QStringLiteral("0");  // the same number again
    f->procli();
    EXPECT_EQ(f->RichTextBox1[0]->toPlainText(), QString::fromUtf8(c.texto));
    EXPECT_EQ(f->RichTextBox1[1]->toPlainText(), QStringLiteral("Pago à vista"));
    if (c.negrito) {
      QTextCursor cursor(f->RichTextBox1[0]->document());
      // A cursor reports the format of the character before it, so it has to stand one place after
      // the first letter of the bold word.
      cursor.setPosition(int(f->RichTextBox1[0]->toPlainText().indexOf(QString::fromUtf8(c.negrito))) + 1);
      EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    }
    // The alignment value also carries vertical bits; the mask leaves the horizontal part, which
    // is what the case names.
    EXPECT_EQ(f->RichTextBox1[0]->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, c.alinhado);
  }
}

TEST_F(Avulsos2, OnlyTheCreatorSavesWhenTheSettingSaysSoCaseAside) {
  cliente();
  common::configuracoes().configuracao[14] = true;
  abre();
  common::shared().anoorcamento = QStringLiteral("25");
  bnc7().execute(
      QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], usuario) "
                     "VALUES ('0001225001', '00012', 'ana')"));
  f->t[0]->setText(QStringLiteral("00012"));
  // The header was written behind the form's back and never loaded, so the save asks before it
  // writes over it. The creator is stored as 'ana' and the user is ANA, and the rule lets the save
  // through.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->salvartudo();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS]"), 1);

  security::usuario().usuariologado = QStringLiteral("BIA");
  // Emptied so that the count of 0 at the end shows the refused save wrote no log entry.
  bnc7().execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
  h.dialogs().expectMessage(
      QStringLiteral("O Sistema Esta Configurado Para que as Alterações Sejam Feitas somente pela pessoa que Criou o "
                     "orçamento!! contate o(a)\rSr(a): ANA\r Para Realizar estas Alterações OBRIGADO"));
  f->salvartudo();
  h.dialogs().expectMessage(QStringLiteral("Somente ANA Pode Alterar este Orçamento!!"));
  // Leaving the discount would also write to the header, so it obeys the same rule, with a shorter
  // message.
  f->desconto_LostFocus();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS]"), 0);
}

TEST_F(Avulsos2, ASaveThatFailsWritesNothing) {
  cliente();
  abre();
  common::shared().anoorcamento = QStringLiteral("25");
  f->t[0]->setText(QStringLiteral("00012"));
  // Makes the write of the header fail, while the log and the client's row could still be written.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("orcamentos topicos"));
  h.dialogs().expectMessage(QStringLiteral("Nada foi gravado."), ui::ScriptedDialogs::Contains);
  f->salvartudo();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS]"), 0);
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT topico FROM [CADASTRO DE CLIENTES]"));
  // The client's last number is still empty, as cliente() left it. A save that fails must not use
  // up a number, nor leave a log entry for a quote that was not stored.
  EXPECT_TRUE(rs[0].isNull());
}

}  // namespace
