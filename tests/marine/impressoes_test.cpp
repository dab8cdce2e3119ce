// The prints of the marine road that stage their data first: the
// withdrawal order of a ship, the ship service order and the period
// reports of ships and liferafts. Each template is rendered to a PDF as
// the print dialog would and read back; the staging lock is held while
// the dialog renders.

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "marine/forms.h"
#include "marine/navios/navios.h"
#include "marine/ordemnavio_record.h"
#include "marine/osnave.h"
#include "marine/osnavio_record.h"
#include "marine/procedures.h"
#include "marine/relnavioper_record.h"
#include "marine_fixture.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "print_capture.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

// Shared ground of the print tests: a database with the clients and staging copies, the marine
// procedures and forms, and the real templates. A test fills the screen, calls imprime() to
// prepare the capture, then clicks the print button; afterwards pdf and travado tell what was
// rendered and whether the staging lock was held.
class Impressoes : public testmarine::Marinha {
 protected:
  FormHarness h;
  QTemporaryDir pasta;
  // Must stay declared ahead of the two references below, which bind to its members. A later print
  // overwrites what an earlier one left, so pdf and travado describe the latest rendering only.
  testmarine::Impressao saida;
  const QString& pdf = saida.pdf;  // the text of the last report rendered
  const bool& travado = saida.travado;

  void SetUp() override {
    Marinha::SetUp();
    // The schemas come first: the program tables, the clients and the orders created further down
    // are rows and copies in what these calls declare.
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
      sales::declareSchema(s);
    });
    // The two staged copies of the client table. The tests read mestre2's copy through BNC3 and
    // mestre3's through BNC4, and expect the client of the order once in each.
    testsupport::installProgramTables({{"mestre2", "CADASTRO DE CLIENTES"}, {"mestre3", "CADASTRO DE CLIENTES"}});
    workshop::registerProcedures(db::procedures());
    marine::registerProcedures(db::procedures());
    marine::registerForms(ui::forms());
    // Registered as a bare FormBase: code that opens a form by this name gets an empty one, with
    // no controls of its own.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // The templates come from the source tree, so a text or field removed from one of them there
    // shows up as a failure of the contem() checks.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ARMADORA TAMOIO"),
                           [](registers::FichaCliente& c) { c.cidade = QStringLiteral("NITEROI"); });
    // No ship of these tests belongs to this client; it gives the client table a second row beside
    // the one that is printed.
    testsupport::umcliente(QStringLiteral("00200"), QStringLiteral("OUTRO CLIENTE"),
                           [](registers::FichaCliente& c) { c.cidade = QStringLiteral("SANTOS"); });
    // The rights are shared state outside the fixture, and one test takes the print right away, so
    // they are granted afresh for each test.
    security::direitos() = {true, true, true, true, true};
  }

  // The print dialog renders the request to a PDF, as it would, while
  // checking that another station cannot take the staging lock.
  void imprime() { testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida); }
  // With sim false, none of the texts may occur, not merely one of them be missing. A failure
  // shows the whole text of the report and the remaining texts are still checked.
  void contem(const QStringList& textos, bool sim = true) {
    for (const QString& t : textos) EXPECT_EQ(pdf.contains(t), sim) << t.toStdString() << "\n" << pdf.toStdString();
  }
  // The connection key decides which copy is counted: the same SELECT on ORDEM reads the staged
  // orders under BNC3 and the real ones under BNC4.
  qint64 linhas(const char* chave, const QString& sql) { return db::toInteger(key(QString::fromLatin1(chave)).scalar(sql)); }
};

// ---- the withdrawal order of a ship

class OrdemDoNavio : public Impressoes {
 protected:
  // Points at the form the harness opened; the fixture does not own it and must not delete it.
  marine::Navios* f = nullptr;
  int aurora = 0;
  QString numero;

  // The order of the steps matters: the ship's number goes into the order, the order's number into
  // its line, and the screen is opened last, over data that already exists.
  void SetUp() override {
    Impressoes::SetUp();
    aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
    const QDate hoje(2026, 3, 10);
    numero = marine::novaordemnavio(common::bnc(), common::bnc4(), QStringLiteral("00123"), aurora, hoje)->numero;
    marine::LinhaNavio l{numero,
                         QStringLiteral("00123"),
                         QStringLiteral("BAL01"),
                         QStringLiteral("BALSA CLASSE 1"),
                         QStringLiteral("25P"),
                         QStringLiteral("BAL"),
                         QStringLiteral("2")};
    // A refused line would leave an order with nothing to print, so the setup stops here, before f
    // is set.
    ASSERT_EQ(marine::gravalinhanavio(common::bnc4(), l), marine::RecusaLinha::Nenhuma);
    f = static_cast<marine::Navios*>(&h.open(QStringLiteral("Navios")));
  }
};

// The client box Text1[7] stays empty although the stored ship has client 00123: the print goes by
// what the screen holds.
TEST_F(OrdemDoNavio, AShipWithoutAClientPrintsNothingAndStagesNothing) {
  // A row of an earlier staging, in mestre2's copy of the orders.
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES ('ANTERIOR')"));
  f->Text4[1]->setText(numero);
  h.dialogs().expectMessage(QStringLiteral("Atribua um cliente para este navio e salve por favor!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The earlier row survives, so the refusal comes before the staging table is emptied. The next
  // test starts with the same row and sees it replaced.
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = 'ANTERIOR'")), 1);
}

TEST_F(OrdemDoNavio, PrintsTheOrderWithTheShipsClientUnderTheStagingLock) {
  // A row of an earlier staging, in mestre2's copy of the orders.
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES ('ANTERIOR')"));
  common::relatorio().formulaselecao = QStringLiteral("{ORDEM.NUMERO RETIRADA} = 'x'");  // left by an earlier report
  // The client the message of the previous test asks for; with it on the screen the print goes
  // ahead.
  f->Text1[7]->setText(QStringLiteral("00123"));
  f->Text4[1]->setText(numero);
  // Called before the click, since the click itself runs the print through to the dialog.
  imprime();
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("ORDERETNAVE"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Ordem de Retirada"));
  // The request is shared by all reports. Had the old selection stayed, it would have filtered
  // this order out of its own print.
  EXPECT_TRUE(r.formulaselecao.isEmpty());
  EXPECT_TRUE(travado);
  // Earlier staged orders are gone; the client is staged once in each copy.
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 1);
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00123'")), 1);
  EXPECT_EQ(linhas("BNC4", QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00123'")), 1);
  contem({numero, QStringLiteral("ARMADORA TAMOIO"), QStringLiteral("AURORA"), QStringLiteral("BALSA CLASSE 1"),
          QStringLiteral("BAL01")});

  // Printed again: still one copy of the client and of the order.
  imprime();
  // A second print replaces the staged rows instead of adding to them: without that the counts
  // below would be 2, and the order could be printed twice over.
  f->CommandXPFree3_Click();
  EXPECT_EQ(linhas("BNC4", QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00123'")), 1);
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 1);
}

// Only the client is checked before printing, not the order. The dialog still renders, the staging
// table ends up with 0 rows, and the line of the order made in the setup does not slip in.
TEST_F(OrdemDoNavio, ANumberWithoutAnOrderRowStillPrintsWithNothingStaged) {
  f->Text1[7]->setText(QStringLiteral("00123"));
  f->Text4[1]->setText(QStringLiteral("0012326999"));
  imprime();
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 0);
  contem({QStringLiteral("BALSA CLASSE 1")}, false);
}

// Calls the procedure directly, once with the number alone and once with a 0 after it. Both runs
// leave one row, so each run clears what the one before it staged.
TEST_F(OrdemDoNavio, TheOrderIsAppendedWithOrWithoutItsSecondValue) {
  for (const common::ProcedureValues& v :
       {common::ProcedureValues{QVariant(numero)}, common::ProcedureValues{QVariant(numero), QVariant(0)}}) {
    ASSERT_TRUE(common::executaprocedure(common::chave::BNC4, QStringLiteral("ANEXAR_ORDEM"), v));
    EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM ORDEM")), 1);
    // The ship comes from the stored order: the 0 passed as second value in the second run does
    // not replace it.
    EXPECT_EQ(db::toInteger(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT NAVIO FROM ORDEM"))), aurora);
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// ---- the ship service order

class ImpressaoOS : public Impressoes {
 protected:
  marine::osnave* f = nullptr;
  int aurora = 0;

  void SetUp() override {
    Impressoes::SetUp();
    aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
    f = static_cast<marine::osnave*>(&h.open(QStringLiteral("osnave")));
    f->Form_Activate();
    // Granted again after the form was opened and activated, so the tests start with every right
    // whatever those steps left behind.
    security::direitos() = {true, true, true, true, true};
  }
  // Saves a header and then one line per serial under the number the header's save returned. An
  // empty list gives an order that exists but has no lines.
  int ordem(const QStringList& series) {
    marine::CabecalhoOS c{QString(),
                          QStringLiteral("00123"),
                          QString::number(aurora),
                          QStringLiteral("CO2"),
                          QStringLiteral("45.4 KG"),
                          QStringLiteral("15/03/2026")};
    const int n = marine::gravaosnavio(common::bnc5(), c).numero;
    for (const QString& s : series) {
      marine::LinhaOS l;
      l.serie = s;
      l.observacao = QStringLiteral("OBS ") + s;
      marine::gravalinhaos(common::bnc5(), n, l);
    }
    return n;
  }
};

// Three cases: no number is passed over in silence, while an order without lines and a number
// without an order (999) give the same message. What counts is whether there are lines to print,
// not whether the header exists.
TEST_F(ImpressaoOS, AnOrderWithoutLinesOrNumberDoesNotPrint) {
  f->imprimir_Click();  // no number: nothing at all
  const int so = ordem({});
  f->t[11]->setText(QString::number(so));
  h.dialogs().expectMessage(QStringLiteral("Ordem Não Existe!"));
  f->imprimir_Click();
  f->t[11]->setText(QStringLiteral("999"));
  h.dialogs().expectMessage(QStringLiteral("Ordem Não Existe!"));
  f->imprimir_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ImpressaoOS, PrintsTheHeaderAndEveryLineOfTheOrderOnly) {
  const int outra = ordem({QStringLiteral("OUTRA-1")});
  const int n = ordem({QStringLiteral("CIL-1"), QStringLiteral("CIL-2")});
  // An earlier print of the other order stays staged until this one.
  ASSERT_TRUE(common::executaprocedure(common::chave::BNC5, QStringLiteral("exporta_osnavios1"), {QVariant(outra)}));
  common::relatorio().formula1 = QStringLiteral("x = 'kept'");
  // The third line saved on the screen: the grid shows that serial alone.
  f->t[11]->setText(QString::number(n));
  f->t[0]->setText(QStringLiteral("00123"));
  f->t[1]->setText(QString::number(aurora));
  f->t[9]->setText(QStringLiteral("CIL-3"));
  f->t[12]->setText(QStringLiteral("OBS CIL-3"));
  f->t[9]->setFocus();
  f->Command4_Click();
  // Makes sure the grid holds 1 of the order's 3 lines before printing; only then does the count
  // of 3 after the click prove that printing reloads the whole order.
  ASSERT_EQ(f->data1->recordset().count(), 1);
  imprime();
  f->imprimir_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->data1->recordset().count(), 3);
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("osnavios"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("O.S navios"));
  EXPECT_EQ(r.formula1, QStringLiteral("x = 'kept'"));  // the request is not cleared
  EXPECT_TRUE(travado);
  contem({QStringLiteral("ARMADORA TAMOIO"), QStringLiteral("AURORA"), QStringLiteral("CO2"), QStringLiteral("45.4 KG"),
          QStringLiteral("15/03/2026"), QStringLiteral("CIL-1"), QStringLiteral("CIL-2"), QStringLiteral("CIL-3"),
          QStringLiteral("OBS CIL-3")});
  // The other order was staged just before, so its absence shows that this print cleared the
  // staged rows first.
  contem({QStringLiteral("OUTRA-1")}, false);
}

// ---- the period reports

class Periodos : public Impressoes {
 protected:
  marine::Navios* f = nullptr;
  int aurora = 0;

  void SetUp() override {
    Impressoes::SetUp();
    aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
    f = static_cast<marine::Navios*>(&h.open(QStringLiteral("Navios")));
  }
  // A liferaft of the brand with one checklist at that time, its flags and
  // an invoice unless told otherwise.
  void servico(const QString& serie, const QString& marca, const QDateTime& quando, const QString& bandeira, bool fatura = true,
               int navio = 0) {
    marine::FichaBalsa fb;
    fb.serie = serie;
    fb.marca = marca;
    fb.classe = QStringLiteral("1");
    fb.modelo = QStringLiteral("MODELO 25P");
    // A ship number of 0 stands for the fixture's own ship. The parameter hides the fixture's
    // navio() inside this method.
    const int nav = navio ? navio : aurora;
    const int b = marine::gravabalsa(bnc5(), nav, QStringLiteral("00123"), fb, testmarine::Balsas).balsanumero;
    // An ASSERT in a helper leaves only the helper: the test that called it is marked as failed
    // but runs on.
    ASSERT_GT(b, 0);
    // Stays 0 without an invoice, and the checklist then gets a null invoice number rather than 0.
    qint64 id = 0;
    if (fatura)
      id = db::toInteger(
          bnc5().scalar(QStringLiteral("INSERT INTO [TOPO INVOICE] (NAVIO, DATA, [TOTAL GERAL]) VALUES (?, ?, 150) RETURNING ID"),
                        {nav, quando.date()}));
    // The flag is a column name, which cannot be bound as a parameter, so it is put into the text;
    // the values are bound. ORDEM is fixed at 1 because each liferaft here gets a single
    // checklist.
    bnc5().execute(QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM, [DATA ATENDIMENTO], "
                                  "[numero invoice], [NOME CLIENTE], ESTACAO, [%1]) VALUES (?, ?, 1, ?, ?, ?, 'EST-1', TRUE)")
                       .arg(bandeira),
                   {nav, b, quando, fatura ? QVariant(id) : QVariant(), QStringLiteral("CLIENTE DA LISTA")});
  }
  // Day first, then month, always in 2015, at ten in the morning unless given: em(31, 3, 23, 59,
  // 30) is 31 March 2015, 23:59:30.
  static QDateTime em(int d, int m, int hh = 10, int mm = 0, int ss = 0) { return {QDate(2015, m, d), QTime(hh, mm, ss)}; }
  // Reads the serials staged for the period reports. The query has no order of its own, so they
  // are sorted here and the lists compared with them must be in alphabetical order.
  QStringList staged() {
    QStringList l;
    db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT [numero balsa] FROM relnavioper"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    l.sort();
    return l;
  }
  void periodo(const QString& de, const QString& ate) {
    f->Text3[0]->setText(de);
    f->Text3[1]->setText(ate);
  }
};

TEST_F(Periodos, TheShipReportListsTheInvoicedServicesOfTheKindWithinThePeriod) {
  // The edges of the period: midnight of the first day and 23:59:00 of the last are in, while
  // 23:59:30 of that same day and midnight of 1 April are out.
  servico(QStringLiteral("LOC-1"), QStringLiteral("RFD"), em(1, 3, 0, 0), QStringLiteral("locacao"));
  servico(QStringLiteral("LOC-FIM"), QStringLiteral("RFD"), em(31, 3, 23, 59, 0), QStringLiteral("locacao"));
  servico(QStringLiteral("LOC-TARDE"), QStringLiteral("RFD"), em(31, 3, 23, 59, 30), QStringLiteral("locacao"));
  servico(QStringLiteral("LOC-ABRIL"), QStringLiteral("RFD"), em(1, 4, 0, 0), QStringLiteral("locacao"));
  servico(QStringLiteral("LOC-SEM-FATURA"), QStringLiteral("RFD"), em(10, 3), QStringLiteral("locacao"), false);
  servico(QStringLiteral("EMP-1"), QStringLiteral("RFD"), em(10, 3), QStringLiteral("emprestimo"));
  servico(QStringLiteral("EFE-1"), QStringLiteral("ZODIAC"), em(10, 3), QStringLiteral("efetivado"));
  servico(QStringLiteral("CON-1"), QStringLiteral("ZODIAC"), em(10, 3), QStringLiteral("CONDENADA"));
  // A checklist whose ship is gone gives no row.
  const int sumido = navio(QStringLiteral("SUMIDO"), QStringLiteral("00123"));
  servico(QStringLiteral("LOC-SEM-NAVIO"), QStringLiteral("RFD"), em(10, 3), QStringLiteral("locacao"), true, sumido);
  // Deleted only now, because the liferaft, invoice and checklist above had to be saved under its
  // number first.
  bnc5().execute(QStringLiteral("DELETE FROM [NAVIOS DE CLIENTES] WHERE [numero navio] = ?"), {sumido});

  struct Caso {
    // A pointer to a member of the form, so that the table can name the option button each case
    // checks.
    QRadioButton* marine::Navios::*opcao;
    // The ending of the period's title, compared exactly, spaces included: " Locações " must give
    // "... até 31/03/2015 Locações '".
    const char* fim;
    QStringList balsas;
  };
  const Caso casos[] = {
      {&marine::Navios::loca, " Locações ", {QStringLiteral("LOC-1"), QStringLiteral("LOC-FIM")}},
      {&marine::Navios::empres, " Emprestimos", {QStringLiteral("EMP-1")}},
      {&marine::Navios::efe, " efetivados", {QStringLiteral("EFE-1")}},
      {&marine::Navios::Conde, " Condenados", {QStringLiteral("CON-1")}},
  };
  f->relnavper_Click();
  periodo(QStringLiteral("01/03/2015"), QStringLiteral("31/03/2015"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fim);
    (f->*c.opcao)->setChecked(true);
    imprime();
    f->Command4_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(staged(), c.balsas);
    EXPECT_EQ(common::relatorio().formula1,
              QStringLiteral("perio = 'periodo de : 01/03/2015 até 31/03/2015%1'").arg(QString::fromUtf8(c.fim)));
    EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("navioper"));
    EXPECT_TRUE(travado);
    EXPECT_FALSE(f->panrel->isVisible());
    contem(c.balsas);
    contem({QStringLiteral("AURORA"), QStringLiteral("periodo de : 01/03/2015 até 31/03/2015")});
    // Printing hid the panel, as checked above; it is shown again so that the next kind starts
    // from an open panel.
    f->panrel->show();
  }
  contem({QStringLiteral("LOC-TARDE"), QStringLiteral("LOC-ABRIL")}, false);
  EXPECT_EQ(common::shared().datainicial, QStringLiteral("01/03/2015"));
  EXPECT_EQ(common::shared().datafinal, QStringLiteral("31/03/2015"));
}

TEST_F(Periodos, TheLiferaftReportSelectsOneBrandTakenAsAText) {
  servico(QStringLiteral("Z-1"), QStringLiteral("ZODIAC"), em(5, 3), QStringLiteral("CONDENADA"));
  servico(QStringLiteral("Q-1"), QStringLiteral("O'NEIL"), em(6, 3), QStringLiteral("CONDENADA"));
  servico(QStringLiteral("Q-2"), QStringLiteral("O'NEIL"), em(7, 3), QStringLiteral("efetivado"));
  f->bbp_Click();
  EXPECT_FALSE(f->loca->isVisibleTo(f->panrel));
  EXPECT_FALSE(f->empres->isVisibleTo(f->panrel));
  EXPECT_FALSE(f->Command4->isVisibleTo(f->panrel));
  EXPECT_TRUE(f->Combo1->isVisibleTo(f->panrel));
  periodo(QStringLiteral("01/03/2015"), QStringLiteral("31/03/2015"));
  f->Combo1->setEditText(QStringLiteral("O'NEIL"));
  f->Conde->setChecked(true);
  common::relatorio().titulorelatorio = QStringLiteral("left by an earlier report");
  imprime();
  f->CommandXPFree8_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_TRUE(r.titulorelatorio.isEmpty());  // the request was cleared first
  // The quote inside the brand is doubled, so O'NEIL stays one text within the formula instead of
  // ending it after the O.
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{relnavioper.MARCA}='O''NEIL'"));
  EXPECT_EQ(r.formula1, QStringLiteral("perio = 'periodo de : 01/03/2015 até 31/03/2015 '"));
  // The staging goes by period and kind, not by brand: Z-1 is staged too, and Q-2 is left out
  // because it is not condemned. The brand is applied by the selection formula when the report
  // renders.
  EXPECT_EQ(staged(), (QStringList{QStringLiteral("Q-1"), QStringLiteral("Z-1")}));  // every condemned raft staged
  contem({QStringLiteral("Q-1")});
  contem({QStringLiteral("Z-1"), QStringLiteral("Q-2")}, false);  // printed: that brand only
}

TEST_F(Periodos, ThePanelRefusesAMissingKindAndClosesWithoutPrinting) {
  f->relnavper_Click();
  EXPECT_TRUE(f->panrel->isVisible());
  EXPECT_TRUE(f->loca->isVisibleTo(f->panrel));
  EXPECT_FALSE(f->Combo1->isVisibleTo(f->panrel));
  // The two reports word this message with different capitals, and each text is expected exactly
  // as its own button shows it.
  h.dialogs().expectMessage(QStringLiteral("por favor Selecione uma opção"));
  f->Command4_Click();
  EXPECT_TRUE(f->panrel->isVisible());
  f->bbp_Click();
  f->loca->setChecked(true);  // hidden for this report: counts as none
  h.dialogs().expectMessage(QStringLiteral("Por Favor Selecione uma opção"));
  f->CommandXPFree8_Click();
  f->Command5->click();
  EXPECT_FALSE(f->panrel->isVisible());
  f->relnavper_Click();
  // The key goes to the control that has the focus, so the focus is put inside the panel for
  // Escape to close it.
  f->Text3[0]->setFocus();
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f->panrel->isVisible());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Periodos, TheServicesReportNeedsThePrintRightAndAValidPeriod) {
  servico(QStringLiteral("S-1"), QStringLiteral("RFD"), em(5, 3), QStringLiteral("efetivado"));
  servico(QStringLiteral("S-FORA"), QStringLiteral("RFD"), em(5, 5), QStringLiteral("efetivado"));
  key(QStringLiteral("BNC3"))
      .execute(QStringLiteral("INSERT INTO [NAVIOS DE CLIENTES] ([numero navio], navio) VALUES (900, 'COPIA ANTIGA')"));

  security::direitos().podeimprimir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
  f->EFET_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Refused for lack of the right, the print leaves the old staged ship in place.
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM [NAVIOS DE CLIENTES]")), 1);

  security::direitos().podeimprimir = true;
  // An empty answer does not cancel: the same question comes again. The second answer, 010315, is
  // typed without slashes and kept as 01/03/2015.
  h.dialogs().expectInput(QStringLiteral("Entre a Data Inicial!!")).answer(QString());
  h.dialogs().expectInput(QStringLiteral("Entre a Data Inicial!!")).answer(QStringLiteral("010315"));
  h.dialogs().expectInput(QStringLiteral("Entre a Data Final!!")).answer(QStringLiteral("31/03/2015"));
  imprime();
  f->EFET_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::shared().datainicial, QStringLiteral("01/03/2015"));
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("relseref"));
  EXPECT_EQ(common::relatorio().formula1, QStringLiteral("PERI='Período Inicial...: 01/03/2015 até ..: 31/03/2015'"));
  EXPECT_TRUE(travado);
  // One row as before, yet not the same one: AURORA has replaced the old copy, whose name is
  // missing from the print.
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM [NAVIOS DE CLIENTES]")), 1);
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]")), 1);
  // Two checklists are stored, but S-FORA's is of 5 May and falls outside March, so only S-1's is
  // staged.
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO]")), 1);
  contem({QStringLiteral("Período Inicial...: 01/03/2015"), QStringLiteral("AURORA"), QStringLiteral("S-1"),
          QStringLiteral("EST-1")});
  contem({QStringLiteral("S-FORA"), QStringLiteral("COPIA ANTIGA")}, false);
}

// Needs no fixture, since the period is worked out from the two texts alone.
TEST(PeriodoDigitado, RunsFromMidnightToTwentyThreeFiftyNine) {
  const marine::Periodo p = marine::periodo(QStringLiteral("01/03/2015"), QStringLiteral("31/03/2015"));
  EXPECT_EQ(p.inicio, QDateTime(QDate(2015, 3, 1), QTime(0, 0)));
  // The end has no seconds, which is why a service at 23:59:30 of the last day is left out of the
  // ship report.
  EXPECT_EQ(p.fim, QDateTime(QDate(2015, 3, 31), QTime(23, 59, 0)));
  // An empty text, a day that does not exist and plain letters each give an invalid start instead
  // of an exception; the caller has to test isValid().
  for (const char* t : {"", "31/02/2015", "abc'--"})
    EXPECT_FALSE(marine::periodo(QString::fromLatin1(t), {}).inicio.isValid()) << t;
}

}  // namespace
