// The quote form's covers, envelope and blank quote, its receipt panel, the
// print dialog's Word destination, and the carrier of the order print: the
// staging each print runs (in order, under the staging lock) and what the
// templates print.

#include "sales/quote_covers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "sales/forms.h"
#include "sales/procedures.h"
#include "sales/quote_print.h"
#include "sales/quote_record.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/procedures.h"

namespace {

// The print dialog as far as these prints use it: the Word destination.
class DialogoFalso : public ui::FormBase {
 public:
  // Starts out with the first destination checked and the Word one hidden, so a test that finds
  // opt[2] visible and checked knows that the print did it. Radio buttons under one parent exclude
  // each other, so checking opt[2] also unchecks opt[0]. The object names follow the pattern
  // opt(0) to opt(2).
  DialogoFalso() : ui::FormBase(QStringLiteral("Nrelatorios")) {
    for (int i = 0; i < 3; ++i) opt[i] = new QRadioButton(this), opt[i]->setObjectName(QStringLiteral("opt(%1)").arg(i));
    opt[0]->setChecked(true);
    opt[2]->hide();
  }
  // Owned by the dialog as their Qt parent. Index 2 is the Word destination.
  QRadioButton* opt[3];
};

// SetUp wraps the staging procedures so that each call is noted in chamadas and still does its
// work. dialogo() scripts the print dialog, and while that is open it renders the request and
// notes the state of the lock. A test calls dialogo(), starts a print, and then compares the
// calls, the shared report request and the text of the PDF.
class CapasOrcamento : public testsupport::DbTest {
 protected:
  FormHarness h;
  QStringList chamadas;  // the staging procedures run, with their values
  // Serves both as the program's data folder and as the place of the rendered PDF; it is deleted
  // with the fixture.
  QTemporaryDir pasta;
  QString pdf;           // the text of the last rendered print
  bool travado = false;  // another station found the staging lock held while the dialog was open
  // Counts the dialogs opened, for the tests that must show that the print got that far.
  int dialogos = 0;
  // Copied while the dialog is open, because the dialog belongs to the print and need not outlive
  // it.
  bool wordescolhida = false, wordvisivel = false;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      sales::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
      finance::declareSchema(s);
      company::declareSchema(s);
    });
    // The client register's name occurs in more than one catalogue. The prints fill copies of it
    // and must leave the register alone, which is why the tests count the table separately under
    // BNC, BNC1 and BNC7.
    testsupport::installProgramTables({{"mestre3", "ORDEM"},
                                       {"ORCAMENTOS", "FATURAR ESTES"},
                                       {"mestre1", "NOTAS"},
                                       {"mestre2", "CADASTRO DE CLIENTES"},
                                       {"mestre3", "CADASTRO DE CLIENTES"}});
    sales::registerProcedures(db::procedures());
    workshop::registerProcedures(db::procedures());  // the topic quote's client staging
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    // Every staging procedure of these prints runs as built and is recorded.
    for (const auto& [catalogo, nome] :
         std::initializer_list<std::pair<const char*, const char*>>{{"mestre", "EXCLUI_AVULSOS"},
                                                                    {"ORCAMENTOS", "EXCLUI_CADASTRO_DE_CLIENTES"},
                                                                    {"mestre1", "EXPORTA_CLIENTES_ORCAMENTOS"},
                                                                    {"ORCAMENTOS", "EXPORTAORCAMENTO"},
                                                                    {"mestre", "EXCLUI_CLIENTES_DE_ORCAMENTO_FX"},
                                                                    {"mestre1", "EXPORTA_CLIENTE"}}) {
      // The procedure is copied out before add() puts the wrapper under the same name; the wrapper
      // needs the original body to call. The result of find() is used without a check, so the
      // modules must have registered their procedures by now.
      const db::Procedure p = *db::procedures().find(QString::fromLatin1(catalogo), QString::fromLatin1(nome));
      db::procedures().add(p.catalog, p.name, p.params, [this, p](db::ProcedureCall& call) {
        // Notes the name and the first value alone, as in "EXPORTA_CLIENTE(00001)", or empty
        // brackets for a procedure without parameters. This happens before the body runs, so a
        // procedure that throws is noted as well.
        chamadas << p.name + u'(' + (p.params.empty() ? QString() : call.value(0).toString()) + u')';
        p.body(call);
      });
    }
    // Comes after the modules registered their own forms, so the false dialog is the last one
    // given under this name.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<DialogoFalso>(); });
    // The templates are read from the source tree, so the PDF checks run against the real ones.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    core::startup().pastadados = pasta.path();
    security::direitos().podeimprimir = true;
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    // This is the issuing company. The cover company is a row of its own in COBERTURA, and the
    // cover test relies on the two names being different.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('EXTINTORES BRASA', '11222333000181')"));
    // The second client is there to be absent: a print for the first must not show it.
    const struct {
      const char *codigo, *nome, *endereco, *responsavel;
    } clientes[] = {{"00001", "ACME LTDA", "RUA DAS ACACIAS 10", "JOANA"}, {"00002", "OUTRO CLIENTE", "RUA B", "PEDRO"}};
    for (const auto& c : clientes)
      testsupport::umcliente(QString::fromLatin1(c.codigo), QString::fromLatin1(c.nome), [&c](registers::FichaCliente& f) {
        f.endereco = QString::fromLatin1(c.endereco);
        f.cidade = QStringLiteral("SANTOS");
        f.responsavel = QString::fromLatin1(c.responsavel);
      });
    const QString q = QStringLiteral("0000124001");
    // The total equals the one line stored below, 2 at 50, and is looked for in the covers as
    // "100,00".
    testsupport::umorcamento(q, [](sales::CabecalhoOrcamento& o) { o.total = db::Money::fromUnits(100); });
    // The client's last quote unset, so that typing the client offers this
    // quote's number rather than the next.
    testsupport::ultimoorcamentodocliente(QStringLiteral("00001"), {}, {});
    key(QStringLiteral("BNC7"))
        .execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                                "QUANTIDADE, NOVO, ORCAMENTO) VALUES ('00010', '00001', 'RECARGA PQS 4KG', 50, 2, 'N', ?)"),
                 {q});
  }
  void TearDown() override {
    // One test installs a draw function holding a reference to its own local generator. Clearing
    // it here keeps a later test from calling it after that generator is gone.
    sales::definesorteio({});
    DbTest::TearDown();
  }
  // Kept out of SetUp because one test needs the cover company to be missing.
  void cobertura() {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO COBERTURA (NOME, [ENDEREÇO], LEGENDA, [VALIDADE DO ORCAMENTO]) VALUES "
                                "('COBRE SEGURANCA', 'AV DO PORTO 5', 'Desde 1990', '15 dias')"));
  }
  // The key chooses the database the count is taken from, so the same table name can be counted in
  // several places.
  qint64 conta(const char* chave, const char* sql) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(QString::fromLatin1(sql)));
  }
  // The print dialog: the request rendered to a PDF, the Word destination
  // as the dialog shows it, and whether another station could take the
  // staging lock meanwhile.
  void dialogo() {
    // Must be called before every print, since one call scripts one dialog. The handler runs while
    // the print waits on the dialog, the moment when the staged rows are in place and the lock
    // should be held.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase& d) {
      ++dialogos;
      // The cast holds because SetUp registered DialogoFalso as the form of this name.
      const auto& falso = static_cast<DialogoFalso&>(d);
      wordescolhida = falso.opt[2]->isChecked();
      wordvisivel = !falso.opt[2]->isHidden();
      // Has to be asked here: once the print returns, the lock is expected to be free again.
      travado = testDatabase().stagingHeldElsewhere();
      const common::ReportRequest& r = common::relatorio();
      // Emptied first, so that the text of an earlier print cannot satisfy the checks of this one,
      // even when the request names no report.
      pdf.clear();
      if (r.nomerelatorio.isEmpty()) return;
      // The data folder is listed before the installed templates, so that a company's own copy can
      // take the place of the standard one.
      auto rel = report::Report::open(
          report::findTemplate(r.nomerelatorio, {core::startup().pastadados, report::installedTemplatesFolder()}));
      // An empty selection is not passed on, so the report keeps whatever selection it was opened
      // with.
      if (!r.formulaselecao.isEmpty()) rel->setRecordSelection(r.formulaselecao);
      const QString arquivo = pasta.path() + QStringLiteral("/impresso.pdf");
      report::writePdf(rel->render(), arquivo);
      pdf = pdftools::text(arquivo);
    });
  }
  // Brings the form to quote 0000124001: client 00001, year 24, number 001. The client is typed
  // before the year and the number are chosen. The reference is good for as long as the form stays
  // open.
  sales::avulsos& abre() {
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao());
    auto& f = static_cast<sales::avulsos&>(h.open(QStringLiteral("avulsos")));
    f.Form_Activate();
    f.t[0]->setText(QStringLiteral("00001"));
    f.List2->setCurrentText(QStringLiteral("24"));
    common::shared().anoorcamento = QStringLiteral("24");
    // Row 998 is number 001, as in a list that counts down from 999: 999 - 998 = 1.
    f.lis->setCurrentRow(998);  // "001"
    return f;
  }
};

TEST_F(CapasOrcamento, TheAutomaticChoiceDrawsEveryModelAndAChosenModelIsKept) {
  // A constant seed makes the 300 draws the same in every run, so the counts below cannot fail by
  // chance.
  QRandomGenerator semente(47);
  sales::definesorteio([&](int n) { return int(semente.bounded(n)); });
  // Four places for three models: place 0 is there to show that the choice 0, which asks for a
  // draw, does not come back as a model.
  int vezes[4] = {};
  for (int i = 0; i < 300; ++i) ++vezes[sales::modelodaescolha(0)];
  EXPECT_EQ(vezes[0], 0);
  for (int m = 1; m <= 3; ++m) {
    // An even draw gives about 100 of each, so 70 leaves room for chance while a model seldom
    // drawn would still fail.
    EXPECT_GT(vezes[m], 70) << m;  // about a third each
    EXPECT_EQ(sales::modelodaescolha(m), m);
    EXPECT_EQ(sales::modelocobertura(m), QStringLiteral("NOVAVUL%1").arg(m));
  }
  // The drawn number chooses the template: 0, 1 and 2 give models 1 to 3.
  for (int sorteado : {0, 1, 2}) {
    // A constant draw instead of the generator, so the step from number to model is exact: 0 gives
    // 1 and 2 gives 3.
    sales::definesorteio([sorteado](int) { return sorteado; });
    EXPECT_EQ(sales::modelodaescolha(0), sorteado + 1);
  }
}

TEST_F(CapasOrcamento, TheCoverStagesInOrderUnderTheLockAndPrintsInTheCoverCompanysName) {
  cobertura();
  // Lines and clients another print left behind are not this cover's.
  key(QStringLiteral("BNC1"))
      .execute(QStringLiteral("INSERT INTO [NOVA AVULSOS] (ORCAMENTO, DESCRICAO) VALUES ('0000223001', 'VELHA')"));
  auto& f = abre();
  // The panel toggles; OK prints the model chosen on it.
  f.w->trigger();
  EXPECT_TRUE(f.pan6->isVisible());
  // The panel's own button closes it without printing, and it has to be opened again for the
  // choice.
  f.CommandXPFree9->click();
  EXPECT_FALSE(f.pan6->isVisible());
  f.w_Click();
  // The index is the model asked for, so the request below must name NOVAVUL2.
  f.cob[2]->setChecked(true);
  dialogo();
  f.cmd[7]->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f.pan6->isVisible());
  // Both staging tables are emptied before either is filled; in another order the old rows would
  // be printed, or the new ones lost. The client's code goes to one export and the quote's number
  // to the other.
  EXPECT_EQ(chamadas, (QStringList{"EXCLUI_AVULSOS()", "EXCLUI_CADASTRO_DE_CLIENTES()", "EXPORTA_CLIENTES_ORCAMENTOS(00001)",
                                   "EXPORTAORCAMENTO(0000124001)"}));
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("NOVAVUL2"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Emissão de Orçamento"));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
  EXPECT_TRUE(travado);
  // One row, though one was planted for another quote: the old line went and this quote's single
  // line came in.
  EXPECT_EQ(conta("BNC1", "SELECT COUNT(*) FROM [NOVA AVULSOS]"), 1);
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]"), 1);
  EXPECT_EQ(conta("BNC", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]"), 2);  // the register itself untouched
  for (const char* t : {"COBRE SEGURANCA", "Desde 1990", "15 dias", "ACME LTDA", "RUA DAS ACACIAS 10", "RECARGA PQS 4KG"})
    EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t << "\n" << pdf.toStdString();
  // The cover must carry the cover company's name and not the issuer's, which is on file as well.
  EXPECT_FALSE(pdf.contains(QStringLiteral("EXTINTORES BRASA")));
  // Once rendered, the lock is free for the other stations.
  auto outra = testDatabase().connect();
  // A timeout of 0 makes the lock throw at once if the print still holds it, instead of waiting.
  EXPECT_NO_THROW(db::StagingLock(*outra, 0));
}

TEST_F(CapasOrcamento, OnThePanelsOkEnterMovesOnAndEscClosesTheQuoteForm) {
  auto& f = abre();
  f.w_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("cob(0)"));
  f.cmd[7]->setFocus();
  // The focus is on the OK button, where Enter might be taken for a click. It must move the focus
  // on, and the empty list of calls shows that no print began.
  h.pressEnter();
  EXPECT_NE(h.focusedName(), QStringLiteral("cmd(7)"));
  EXPECT_TRUE(chamadas.isEmpty());  // Enter prints nothing
  f.cmd[7]->setFocus();
  // Esc may destroy the form, and f would then refer to nothing. The QPointer turns null in that
  // case, so it has to be made before the key is pressed.
  QPointer<sales::avulsos> forma(&f);
  h.pressKey(Qt::Key_Escape);
  EXPECT_TRUE(!forma || !forma->isVisible());
}

TEST_F(CapasOrcamento, EachCoverModelPrintsTheQuoteWithTheCoverCompany) {
  cobertura();
  // Starts at 1, because 0 asks for a draw and would not tell which model is printed.
  for (int modelo = 1; modelo <= 3; ++modelo) {
    SCOPED_TRACE(modelo);
    dialogo();
    // Calls the print itself, without the form, so it gets the model, the client and the quote as
    // plain values.
    sales::imprimecobertura(modelo, QStringLiteral("00001"), QStringLiteral("0000124001"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(common::relatorio().nomerelatorio, sales::modelocobertura(modelo));
    for (const char* t : {"COBRE SEGURANCA", "0000124001", "ACME LTDA", "JOANA", "RECARGA PQS 4KG", "100,00"})
      EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t << "\n" << pdf.toStdString();
  }
}

// cobertura() is not called here. The message must come first and the dialog after it, and they
// are scripted in that order.
TEST_F(CapasOrcamento, WithoutACoverCompanyTheMessageShowsNothingIsStagedAndTheDialogStillOpens) {
  auto& f = abre();
  f.cob[1]->setChecked(true);
  h.dialogs().expectMessage(
      QStringLiteral("O Cadastro da empresa de cobertura Não esta preenchido Por favor Volte ao menu de confugurações!!"));
  dialogo();
  f.cmd_Click(7);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("NOVAVUL1"));
  // Checks for the quote's export alone and does not demand an empty list, so other staging calls
  // would not fail the test.
  EXPECT_FALSE(chamadas.contains(QStringLiteral("EXPORTAORCAMENTO(0000124001)")));
  EXPECT_EQ(conta("BNC1", "SELECT COUNT(*) FROM [NOVA AVULSOS]"), 0);
}

TEST_F(CapasOrcamento, TheEnvelopeStagesTheOneClientAndPrintsItsAddress) {
  auto& f = abre();
  // A client an earlier envelope staged goes.
  dialogo();
  // Leaves client 00002 staged, so that the next envelope has something to clear away. The calls
  // are forgotten afterwards, and the list below covers the second print alone.
  sales::imprimeenvelope(QStringLiteral("00002"));
  chamadas.clear();
  dialogo();
  f.Enve->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Emptying comes before exporting; without it the staged copy would still hold OUTRO CLIENTE,
  // which must not appear in the text below.
  EXPECT_EQ(chamadas, (QStringList{"EXCLUI_CLIENTES_DE_ORCAMENTO_FX()", "EXPORTA_CLIENTE(00001)"}));
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("ENVELOPE"));
  EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Impressão do Envelope"));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
  EXPECT_TRUE(travado);
  for (const char* t : {"ACME LTDA", "A/C: JOANA", "RUA DAS ACACIAS 10", "SANTOS"})
    EXPECT_TRUE(pdf.contains(QString::fromLatin1(t))) << t << "\n" << pdf.toStdString();
  EXPECT_FALSE(pdf.contains(QStringLiteral("OUTRO CLIENTE")));
  // The client register keeps both clients; only the staged copy was emptied.
  EXPECT_EQ(conta("BNC", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]"), 2);
  EXPECT_EQ(conta("BNC1", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]"), 1);
  // The button does the same.
  dialogo();
  // A second dialog had to be scripted for this click, and verifyAllConsumed() shows that the
  // button did reach it.
  f.CommandXPFree10->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(CapasOrcamento, TheCompanysEnvelopeIsItsCopyInTheDataFolderAndNoNameLeavesIt) {
  // A copy inside the data folder, and one beside it that a climbing name would reach.
  QDir dados(pasta.path());
  ASSERT_TRUE(dados.mkpath(QStringLiteral("dados")));
  // Moves the data folder one level down, so that the temporary folder above it can hold a
  // template the program must not reach.
  core::startup().pastadados = dados.filePath(QStringLiteral("dados"));
  const QString modelo = QStringLiteral(TARVENDO_SOURCE_DIR "/templates/ENVELOPE.xml");
  ASSERT_TRUE(QFile::copy(modelo, dados.filePath(QStringLiteral("dados/brasaex_envelope.xml"))));
  // This is the file that a company name beginning with ../ would lead to if it were used in the
  // path as it stands.
  ASSERT_TRUE(QFile::copy(modelo, dados.filePath(QStringLiteral("x_envelope.xml"))));
  ASSERT_TRUE(QFile::copy(modelo, dados.filePath(QStringLiteral("dados/x_envelope.xml"))));
  // The name is cut to eight characters before the blank goes: "BRASA EXTINTORES" gives "BRASA EX"
  // and then BRASAEX, seven letters, not BRASAEXT. The files were copied in lower case, so they
  // must be found whatever the case. With no copy inside the data folder, the answer is the
  // standard ENVELOPE.
  struct Caso {
    const char* empresa;
    const char* modelo;
  } casos[] = {
      {"BRASA EXTINTORES", "BRASAEX_ENVELOPE"},  // eight characters, the blank left out
      {"OUTRA EMPRESA", "ENVELOPE"},             // no copy of its own
      {"../x", "ENVELOPE"},
      {"..\\x", "ENVELOPE"},
      {"/x", "x_ENVELOPE"},  // the slash left out: the copy inside the data folder
      {"", "ENVELOPE"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.empresa);
    EXPECT_EQ(sales::modeloenvelope(QString::fromLatin1(c.empresa)), QString::fromLatin1(c.modelo));
  }
  // The print takes the company's name from the shared company data and not as an argument, so it
  // is set there first.
  common::empresa().nomeempresa = QStringLiteral("BRASA EXTINTORES");
  dialogo();
  sales::imprimeenvelope(QStringLiteral("00001"));
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("BRASAEX_ENVELOPE"));
}

// Opens the form without abre(), because the point is that no client and no quote has been chosen.
TEST_F(CapasOrcamento, TheBlankQuoteReachesThePrintDialogWithoutAQuote) {
  testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao());
  auto& f = static_cast<sales::avulsos&>(h.open(QStringLiteral("avulsos")));
  f.Form_Activate();
  // Plays a selection left over from an earlier report. It has to be cleared, since dialogo()
  // would otherwise apply it to a blank form that has no such field.
  common::relatorio().formulaselecao = QStringLiteral("{x.y} = 1");
  dialogo();
  f.branc->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(dialogos, 1);
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("orcbranc"));
  EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Emissão de Orçamento"));
  EXPECT_TRUE(common::relatorio().formulaselecao.isEmpty());
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
  // A blank quote has no rows to prepare, so no staging procedure may run.
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_TRUE(pdf.contains(QStringLiteral("ORÇAMENTO"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Cliente:")));
}

TEST_F(CapasOrcamento, TheReceiptPanelFeedsTheReceiptAndRefusesAnImpossibleDate) {
  auto& f = abre();
  // Carries the document number the receipt is stored under; the query further down finds the row
  // by it.
  common::relatorio().nomeexportacao = QStringLiteral("0000124001");
  f.vbActiveContainer4->show();
  f.referentea->setText(QStringLiteral("Recarga anual"));
  f.obsa->setText(QStringLiteral("Pago em dinheiro"));
  f.TOTAL->setText(QStringLiteral("100,00"));
  // Well formed but not in the calendar. No print dialog is scripted for this click, so the
  // refusal must come before the printing.
  f.xdata->setText(QStringLiteral("31/02/2024"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!!"));
  f.Command12->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The panel stays open with what was typed, so the date alone is corrected below and the other
  // fields are expected in the stored receipt.
  EXPECT_TRUE(f.vbActiveContainer4->isVisible());
  EXPECT_EQ(conta("BNC6", "SELECT COUNT(*) FROM recibos"), 0);

  f.xdata->setText(QStringLiteral("15/03/2024"));
  dialogo();
  f.Command12->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f.vbActiveContainer4->isVisible());
  db::RecordSet rs = key(QStringLiteral("BNC6"))
                         .query(QStringLiteral("SELECT referente, obs, data FROM recibos WHERE documento = '0000124001'"));
  // An ASSERT, because the fields read next need a current row.
  ASSERT_EQ(rs.count(), 1);
  rs.moveFirst();
  EXPECT_EQ(rs[0].text(), QStringLiteral("Recarga anual"));
  EXPECT_EQ(rs[1].text(), QStringLiteral("Pago em dinheiro"));
  EXPECT_EQ(db::toDate(rs[2].variant()), QDate(2024, 3, 15));
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("recibo"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Recarga anual"))) << pdf.toStdString();
}

TEST_F(CapasOrcamento, AQuotePrintHidesTheWordDestinationAndATopicQuoteChoosesIt) {
  dialogo();
  sales::imprimeorcamento(QStringLiteral("0000124001"), 0, QString());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(wordescolhida);
  // The false dialog hides opt[2] by itself, so this shows that a plain quote print leaves it
  // hidden.
  EXPECT_FALSE(wordvisivel);
  // Scripted by hand instead of through dialogo(), because only the state of the button matters
  // here and the topic quote need not be rendered.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase& d) {
    wordescolhida = static_cast<DialogoFalso&>(d).opt[2]->isChecked();
    wordvisivel = !static_cast<DialogoFalso&>(d).opt[2]->isHidden();
  });
  // The topic quote is asked for twice over: by the T at the end of the number and by the last
  // argument.
  sales::imprimeorcamento(QStringLiteral("0000124001T"), 0, QStringLiteral("T"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(wordescolhida);
  EXPECT_TRUE(wordvisivel);
}

TEST_F(CapasOrcamento, TheOrderPrintShowsTheCarrierChosen) {
  // Two carriers are on file, so the absence of the second shows that the print picks by code.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR, CIDADE) VALUES "
                              "('00007', 'RAPIDO CARGAS', 'CUBATAO'), ('00008', 'LENTO FRETES', 'GUARUJA')"));
  dialogo();
  // For this kind of print the last argument is the carrier's code, where the topic quote above
  // passes its T.
  sales::imprimeorcamento(QStringLiteral("0000124001"), 4, QStringLiteral("00007"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(pdf.contains(QStringLiteral("Transportadora: 00007 - RAPIDO CARGAS"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("CUBATAO")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("LENTO FRETES")));
}

}  // namespace
