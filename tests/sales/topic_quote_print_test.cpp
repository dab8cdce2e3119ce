// The prints of the topic quote form (formats, covers, envelope, blank
// quote) with their staging under the staging lock and the rendered PDF,
// the topic road of the quote print, and the deletion of a topic quote.

#include "sales/topic_quote_print.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/avulsos2/avulsos2_rtf.h"
#include "sales/forms.h"
#include "sales/procedures.h"
#include "sales/quote_covers.h"
#include "sales/quote_print.h"
#include "sales/schema.h"
#include "sales/topic_quote_record.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/procedures.h"

namespace {

using sales::avulsos2;

// A topic quote's code is the client's five characters, two of the year and three of the number:
// 00012, 25 and 001 give 0001225001. emmaos() puts the same three parts into the form, so the two
// must change together.
const QString kCodigo = QStringLiteral("0001225001");

// The print dialog as far as the prints preset it: its Word option and button.
class DialogoFalso : public ui::FormBase {
 public:
  // The object names are the names of the real dialog's controls, and dialogo() reads their state
  // through the two pointers. Both controls are created with this form as parent, so Qt deletes
  // them and the pointers own nothing.
  DialogoFalso() : ui::FormBase(QStringLiteral("Nrelatorios")) {
    word = new QRadioButton(this);
    word->setObjectName(QStringLiteral("opt(2)"));
    // An explicit hide keeps Qt from showing the control along with its parent. isHidden()
    // therefore turns false only when something shows this very control, and that is what emword
    // records.
    word->hide();
    botao = new QPushButton(this);
    botao->setObjectName(QStringLiteral("CommandXPFree5"));
    botao->hide();
  }
  QRadioButton* word;
  QPushButton* botao;
};

// A test usually calls abre(), queues dialogo(), starts a print and then compares what the two
// recorders caught: chamadas from the wrapped procedures, and pdf, travado and emword from inside
// the open dialog. The members keep their values between prints of one test, so a loop has to
// clear what it compares.
class ImpressaoTopico : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Borrowed from the harness, which returns the open form by reference. It stays null until
  // abre() has run, so a test that skips abre(), as the client register's print does, must not
  // touch it.
  avulsos2* f = nullptr;
  QStringList chamadas;  // the staging procedures run: catalog.name(values)
  // Serves both as the program's data folder, where the envelope looks for a company's own
  // template, and as the place dialogo() writes its PDF. The folder goes with the fixture object.
  QTemporaryDir pasta;
  QString pdf;           // the text of the print rendered in the dialog
  bool travado = false;  // another station found the staging lock held meanwhile
  bool emword = false;   // the dialog opened on "Exportar Word", its button shown

  // The order matters: the schema and tables come first, the procedures are registered before
  // grava() wraps them, and the rows of fixture() are written last, when the tables they go to
  // exist.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The clock stands still at a moment in 2025, so the dates fixture() writes with
    // h.clock().now() do not depend on the day the test runs.
    h.clock().setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      sales::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::installProgramTables({{"mestre2", "CADASTRO DE CLIENTES"},
                                       {"mestre3", "ORDEM"},
                                       {"mestre3", "ANDAMENTO"},
                                       {"mestre3", "CADASTRO DE CLIENTES"}});
    sales::registerProcedures(db::procedures());
    workshop::registerProcedures(db::procedures());
    // These procedures keep their real bodies under the recorder, so the staged tables are filled
    // and the templates have rows to print. They must be registered by now, because grava() fails
    // the test for a name it cannot find.
    for (const char* nome : {"EXPORTA_CLIENTE_MESTRE2", "mandorcamento", "ENVORCTOPICOS", "ENVORCTOPICOS1", "ENVORCTOPICOS2",
                             "MANDAEQUIP", "MANDAEQUIP1", "MOVE_VENDEDORES_DE_ORC", "LIMPA_CADASTRO_DE_CLIENTES"})
      grava(QString::fromLatin1(nome), true);
    // The envelope's client staging belongs to the quote form's envelope:
    // recorded here, not run.
    grava(QStringLiteral("EXPORTA_CLIENTE_ENVELOPE"), false);
    // This procedure and the next get bodies that record the call and move no data. That is enough
    // for the envelope test, which compares the order of the calls.
    db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("EXPORTA_CLIENTE"),
                         {{QStringLiteral("@cliente"), db::ColumnType::Text, 5}}, [this](db::ProcedureCall& call) {
                           chamadas << QStringLiteral("mestre1.EXPORTA_CLIENTE(") + call.value(0).toString() + u')';
                         });
    db::procedures().add(QStringLiteral("mestre"), QStringLiteral("EXCLUI_CLIENTES_DE_ORCAMENTO_FX"), {},
                         [this](db::ProcedureCall&) { chamadas << QStringLiteral("mestre.EXCLUI_CLIENTES_DE_ORCAMENTO_FX()"); });
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    // The prints open their dialog by this name, so the registration decides that dialogo()
    // receives a DialogoFalso; its cast relies on that.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<DialogoFalso>(); });
    // Templates are taken from the source tree, so the prints are rendered with the templates kept
    // there, and dialogo() looks them up in this same folder.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    core::startup().pastadados = pasta.path();
    // The apostrophe is deliberate: inside a formula's quoted text it has to be doubled, which
    // gives 'EXTINTORES D''ÁVILA' in formula1 and a single apostrophe again on the printed page.
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES D'ÁVILA");
    // Grants the form's rights as Concessao has them by default. Tests about a missing right call
    // concede() again with that one right taken away, before the form is activated.
    testsupport::concede(QStringLiteral("avulsos2"));
    fixture();
  }

  // Wraps the registered procedure so that every call is recorded; `roda`
  // runs its body too.
  void grava(const QString& nome, bool roda) {
    // A procedure name may live in more than one catalogue. The loop wraps it in each of the three
    // where it is found, and the recorded text carries the catalogue so that the calls can be told
    // apart.
    bool achado = false;
    for (const char* catalogo : {"ORCAMENTOS", "mestre1", "mestre3"}) {
      const db::Procedure* p = db::procedures().find(QString::fromLatin1(catalogo), nome);
      if (!p) continue;
      achado = true;
      // The definition is copied because the wrapper is added under the same catalogue and name,
      // after which p can no longer be relied on for the original body. The lambda captures the
      // copy by value, as it runs long after this helper has returned.
      const db::Procedure c = *p;
      db::procedures().add(c.catalog, c.name, c.params, [this, c, roda](db::ProcedureCall& call) {
        QStringList valores;
        for (int i = 0; i < call.count(); ++i) valores << call.value(i).toString();
        // The entry is made before the body runs, so the list shows the order in which the calls
        // began, even if a body throws. A call reads like ORCAMENTOS.mandorcamento(0001225001),
        // with several values joined by commas.
        chamadas << c.catalog + u'.' + c.name + u'(' + valores.join(u',') + u')';
        if (roda) c.body(call);
      });
    }
    // FAIL() leaves this helper alone; SetUp() goes on to the next name, and the test is marked as
    // failed with the name that was not registered.
    if (!achado) FAIL() << nome.toStdString();
  }

  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  // The key chooses the database that is counted: BNC7 reaches the live topic quotes and BNC3 the
  // staged copies that the templates print from. Values go in as parameters, in the order of the
  // question marks.
  qint64 conta(const char* chave, const char* sql, const db::Params& p = {}) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(QString::fromUtf8(sql), p));
  }

  // Client 00012 ACME with salesman 00003, and its topic quote 25/001: a
  // header text with a bold part, two topics with two lines each and an
  // expense line; a second quote 25/002 of the same client.
  void fixture() {
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME LTDA"), [](registers::FichaCliente& c) {
      c.endereco = QStringLiteral("RUA DAS BOMBAS 9");
      c.cidade = QStringLiteral("SANTOS");
    });
    testsupport::umvendedor(QStringLiteral("00003"), QStringLiteral("CARLOS VENDAS"));
    // The topic is taken by value because gravatopico() wants an object it can change: it may
    // write another number back into it.
    const auto topico = [&](sales::Topico t) { sales::gravatopico(bnc7(), t); };
    // Both quotes get the same topics, items and texts, so rows of the wrong quote would not show
    // in the wording. The tests tell them apart by code and by row counts.
    for (const QString& codigo : {kCodigo, QStringLiteral("0001225002")}) {
      topico({codigo, QStringLiteral("00012"), 1, QStringLiteral("EXTINTORES DO GALPAO"), QStringLiteral("REQ-77"),
              QStringLiteral("Lacres rompidos")});
      topico({codigo, QStringLiteral("00012"), 2, QStringLiteral("HIDRANTES"), {}, {}});
      topico({codigo,
              QStringLiteral("00012"),
              sales::kTopicoDespesas,
              QStringLiteral("Despesas Com Execução do Orçamento"),
              {},
              {}});
      // Writes one new line: no existing id, discount 0 and format 2 for the header, which the
      // quote's first item creates. Inside this lambda the parameter topico hides the lambda of
      // the same name above.
      const auto item = [&](double topico, const char* servico, const char* descricao, double unitario, double quantidade,
                            double custo) {
        sales::ItemTopico i;
        i.codigo = codigo;
        i.cliente = QStringLiteral("00012");
        i.servico = QString::fromLatin1(servico);
        i.descricao = QString::fromLatin1(descricao);
        i.topico = topico;
        // The price and the table price are made equal, so the lines carry no discount of their
        // own.
        i.unitario = i.original = db::Money::fromDouble(unitario);
        i.quantidade = quantidade;
        i.custo = db::Money::fromDouble(custo);
        i.novo = QStringLiteral("A");
        sales::gravaitemtopico(bnc7(), i, std::nullopt, 0, 2, h.clock().now());
      };
      // The recharge stands in both topics, 3 x 50 = 150,00 here and 1 x 50 = 50,00 below. A
      // format that prints topic by topic shows 150,00, and the format without topics is expected
      // not to show it. The 90,00 looked for comes from the next line, 3 x 30.
      item(1, "10001", "RECARGA PQS 4KG", 50, 3, 20);
      item(1, "10002", "TESTE HIDROSTATICO", 30, 3, 9);
      item(2, "10001", "RECARGA PQS 4KG", 50, 1, 20);
      item(2, "60010", "MANGUEIRA 15M", 200, 2, 120);
      // An expense is stored with a negative unit price and a positive cost. The prints tell the
      // two apart: the cost format shows this line, while the client's formats are expected to
      // leave it out.
      item(sales::kTopicoDespesas, "X0001", "DESLOCAMENTO DA EQUIPE", -80, 1, 80);
      // Part of the header text is bold so that it is stored as formatted text by textortf(). The
      // prints must then show the words without any of the markup around them.
      QTextDocument cabecalho;
      QTextCursor cursor(&cabecalho);
      cursor.insertText(QStringLiteral("Prezados, segue a proposta "));
      QTextCharFormat negrito;
      negrito.setFontWeight(QFont::Bold);
      cursor.insertText(QStringLiteral("CONDICOES ESPECIAIS"), negrito);
      sales::GravacaoTopico g;
      g.totais.cliente = QStringLiteral("00012");
      g.totais.ano = QStringLiteral("25");
      // The last three characters of the code, 001 or 002, so that client, year and number add up
      // to the code whose topics and items were written above.
      g.totais.numero = codigo.right(3);
      g.totais.total = db::Money::fromDouble(580);
      g.nomecliente = QStringLiteral("ACME LTDA");
      g.vendedor = QStringLiteral("00003");
      g.condicoes = QStringLiteral("30 DIAS");
      g.cabecalho = sales::textortf(cabecalho);
      g.rodape = QStringLiteral("Validade sujeita a vistoria");
      // The first item has already created the header. This save fills in its conditions, texts,
      // salesman and total, and writes the row in the log of sent quotes that the deletion tests
      // count.
      sales::salvatopico(bnc7(), key(QStringLiteral("BNC")), g, h.clock().now());
    }
  }

  // The quote is put into the form after the activation. The deletion test keeps that order when
  // it activates the form a second time to take up changed rights.
  void abre() {
    f = static_cast<avulsos2*>(&h.open(QStringLiteral("avulsos2")));
    f->Form_Activate();
    emmaos();
  }
  // The quote 25/001 of client 00012 in hand.
  void emmaos() {
    f->t[0]->setText(QStringLiteral("00012"));
    f->t[5]->setText(QStringLiteral("ACME LTDA"));
    f->t[18]->setText(QStringLiteral("00003"));
    // selecionanumero(1) is given the bare number, so the client typed above and this shared year
    // must be in place before it. Together they make 0001225001.
    common::shared().anoorcamento = QStringLiteral("25");
    f->selecionanumero(1);
  }

  // The print dialog: the request rendered to a PDF with the formula slots
  // the dialog applies, and whether another station could take the lock.
  void dialogo() {
    // This only queues a script; it runs when the print opens its dialog, while the print itself
    // is still under way. dialogo() must therefore be called before the click, and once for each
    // print that is expected.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase& d) {
      auto* falso = static_cast<DialogoFalso*>(&d);
      // True only if the print both chose the Word option and made it and its button visible,
      // since DialogoFalso starts with the two hidden.
      emword = !falso->word->isHidden() && falso->word->isChecked() && !falso->botao->isHidden();
      // Asked while the dialog is open, the one moment that matters: the staged rows must still be
      // held for this print when the report reads them.
      travado = testDatabase().stagingHeldElsewhere();
      const common::ReportRequest& r = common::relatorio();
      const QString modelo = report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()});
      // With no template found, pdf stays empty and the texts the test looks for are reported as
      // missing.
      if (modelo.isEmpty()) return;
      auto rel = report::Report::open(modelo);
      // An empty or unreadable slot gives no value, and the template then keeps its own formula.
      // Here the slot carries the company's name.
      if (const auto s = report::parseSlot(r.formula1, false)) rel->setFormula(s->name, s->value);
      if (!r.formulaselecao.isEmpty()) rel->setRecordSelection(r.formulaselecao);
      const QString arquivo = pasta.filePath(QStringLiteral("t.pdf"));
      // The report is rendered inside the script, before the dialog closes, so it reads the staged
      // tables while the print still holds them.
      report::writePdf(rel->render(), arquivo);
      pdf = pdftools::text(arquivo);
    });
  }
  // Clears the shared print request as well as the recorders, so that nothing a former print left
  // behind can satisfy the checks on the next one. The form and its chosen options are left as
  // they are.
  void limpa() {
    chamadas.clear();
    pdf.clear();
    travado = emword = false;
    common::limparelatorio();
  }
};

}  // namespace

// The calls are compared as whole lists, so a missing, extra or reordered staging step fails. In
// each format the client goes first, then the quote, its topics and equipment where the format has
// them, and the salesman last.
TEST_F(ImpressaoTopico, EachFormatStagesTheQuoteAndPrintsItsTemplate) {
  abre();
  const QString q = QStringLiteral("(0001225001)");
  const QString cliente = QStringLiteral("mestre1.EXPORTA_CLIENTE_MESTRE2(00012)");
  const QString mand = QStringLiteral("ORCAMENTOS.mandorcamento") + q;
  const QString vendedor = QStringLiteral("mestre1.MOVE_VENDEDORES_DE_ORC(00003)");
  // Builds the recorded text of a call that takes the quote's code alone: o("MANDAEQUIP") gives
  // ORCAMENTOS.MANDAEQUIP(0001225001).
  const auto o = [&](const char* p) { return QStringLiteral("ORCAMENTOS.") + QString::fromLatin1(p) + q; };
  struct Caso {
    int opcao;
    const char* modelo;
    QStringList chamadas;
    QStringList impresso, ausente;  // texts the PDF shows, and does not
  } casos[] = {
      {0,
       "NOVOORC",
       {cliente, mand, o("ENVORCTOPICOS2"), vendedor},
       {"Relatório de Orçamento", "RECARGA PQS 4KG", "200,00"},
       {"EXTINTORES DO GALPAO", "DESLOCAMENTO", "150,00"}},
      {1,
       "NOVOORC1",
       {cliente, mand, o("ENVORCTOPICOS"), o("MANDAEQUIP"), vendedor},
       {"EXTINTORES DO GALPAO", "HIDRANTES", "TESTE HIDROSTATICO", "150,00", "90,00", "CARLOS VENDAS", "30 DIAS",
        "Validade sujeita a vistoria"},
       {"DESLOCAMENTO", "Despesas Com"}},
      {2,
       "NOVOORC2",
       {cliente, mand, o("ENVORCTOPICOS"), o("MANDAEQUIP"), vendedor},
       {"Certificado", "Lacres rompidos", "MANGUEIRA 15M"},
       {"200,00"}},
      {3, "NOVOORC3", {cliente, mand, o("ENVORCTOPICOS"), o("MANDAEQUIP"), vendedor}, {"Requisição", "REQ-77"}, {}},
      {4,
       "NOVOORC4",
       {cliente, mand, o("ENVORCTOPICOS1"), o("MANDAEQUIP1"), vendedor},
       {"Custo", "Despesas Com Execução do Orçamento", "DESLOCAMENTO DA EQUIPE", "120,00"},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcao);
    limpa();
    f->chs[c.opcao]->setChecked(true);
    // Queued ahead of the click, because Command8_Click() opens the modal dialog before it
    // returns.
    dialogo();
    f->Command8_Click();
    // Fails if the dialog was not opened. Without this check a print that stopped early would be
    // noticed only through the empty recorders.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(chamadas, c.chamadas);
    EXPECT_TRUE(r.titulorelatorio.isEmpty());
    // No selection formula is needed to pick the quote out, because the staged tables hold that
    // one quote; the counts after the loop confirm it.
    EXPECT_TRUE(r.formulaselecao.isEmpty());
    EXPECT_EQ(r.formula1, QStringLiteral("empresa = 'EXTINTORES D''ÁVILA'"));
    EXPECT_TRUE(travado);
    EXPECT_TRUE(emword);
    // Every format shows the quote, its client, the company and the header
    // text formatted.
    for (const char* t : {"0001225001", "ACME LTDA", "EXTINTORES D'ÁVILA", "CONDICOES ESPECIAIS"})
      EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    for (const QString& t : c.impresso) EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    // The absent texts mark what a format must hold back: the expense line in the client's
    // formats, for example, or the price 200,00 in the certificate.
    for (const QString& t : c.ausente) EXPECT_FALSE(pdf.contains(t)) << t.toStdString();
    // Pieces of RTF and HTML markup that would turn up on the page if the header text were printed
    // raw instead of being converted.
    for (const char* marca : {"\\rtf", "<b>", "<p", "font-weight"}) EXPECT_FALSE(pdf.contains(QLatin1String(marca))) << marca;
  }
  // The staged copies hold the quote printed last, alone; the live tables
  // keep both quotes.
  EXPECT_EQ(conta("BNC3", "SELECT COUNT(*) FROM [orcamentos topicos]"), 1);
  // Five lines are the two of each topic and the expense. Five prints ran before this, so a
  // staging that added to the old rows instead of replacing them would count more.
  EXPECT_EQ(conta("BNC3", "SELECT COUNT(*) FROM [produtos topicos] WHERE ORCAMENTO = ?", {kCodigo}), 5);
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [produtos topicos]"), 10);
  // Rendering over, the lock is free again.
  auto outra = testDatabase().connect();
  // The lock is taken through a second connection and released at once, since the object is a
  // temporary that ends with the statement. A lock still held by the print would make it throw.
  EXPECT_NO_THROW(db::StagingLock(*outra, 0));
}

TEST_F(ImpressaoTopico, WithoutAFormatTheStandardOneIsTakenAndTheMenuNamesTheExport) {
  abre();
  // A marker, so the test can see which of the two ways to print writes the export name.
  common::relatorio().nomeexportacao = QStringLiteral("ANTES");
  // The message is expected ahead of the dialog, since the form has to settle on a format before
  // it can stage and print.
  h.dialogs().expectMessage(QStringLiteral("Voce Não escolheu um formato Assumindo o Formato Padrão"));
  dialogo();
  f->Command8_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(f->chs[1]->isChecked());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("NOVOORC1"));
  EXPECT_TRUE(chamadas.contains(QStringLiteral("ORCAMENTOS.ENVORCTOPICOS(0001225001)")));
  EXPECT_TRUE(chamadas.contains(QStringLiteral("ORCAMENTOS.MANDAEQUIP(0001225001)")));
  // The button leaves the export name alone; the menu entry names it after the quote.
  EXPECT_EQ(common::relatorio().nomeexportacao, QStringLiteral("ANTES"));
  // No message is queued this time: the first print left option 1 checked, so the menu entry finds
  // a format already chosen.
  dialogo();
  h.click(QStringLiteral("Impri"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomeexportacao, kCodigo);
}

TEST_F(ImpressaoTopico, TheCoverPrintsInTheNameOfTheCoverCompany) {
  // The cover prints this name where the other formats print the logged company's, which is why
  // the PDF must hold COBERTURA SEGURA and no ÁVILA.
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO COBERTURA (NOME) VALUES ('COBERTURA SEGURA')"));
  abre();
  // All the covers share one staging order, and it differs from the formats' order: the salesman
  // is moved before the topics are sent.
  const QStringList ordem{
      QStringLiteral("mestre1.EXPORTA_CLIENTE_MESTRE2(00012)"), QStringLiteral("ORCAMENTOS.mandorcamento(0001225001)"),
      QStringLiteral("ORCAMENTOS.MANDAEQUIP1(0001225001)"), QStringLiteral("mestre1.MOVE_VENDEDORES_DE_ORC(00003)"),
      QStringLiteral("ORCAMENTOS.ENVORCTOPICOS1(0001225001)")};
  struct Caso {
    int opcao;  // -1: none chosen
    const char* modelo;
  } casos[] = {{0, "NOVOORCa"}, {1, "NOVOORC1a"}, {2, "NOVOORC2a"}, {3, "NOVOORC3a"}, {-1, "NOVOORC3a"}};
  h.click(QStringLiteral("w"));
  EXPECT_TRUE(f->pan6->isVisible());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcao);
    // limpa() is not used here, because it would also clear the print request. The case -1 needs
    // the template name left by the case before it, NOVOORC3a.
    chamadas.clear();
    pdf.clear();
    if (c.opcao >= 0) {
      f->cob[c.opcao]->setChecked(true);
    } else {
      // Qt does not let the checked button of an exclusive set be unchecked, so the exclusivity is
      // lifted first. This is how the form reaches a state with no cover chosen after case 3.
      f->cob[3]->setAutoExclusive(false);
      f->cob[3]->setChecked(false);
    }
    // Without a choice the template stays the one the request holds.
    dialogo();
    // Index 7 of the shared button handler is the cover print; index 5 is tried after the loop to
    // show that the handler ignores it.
    f->cmd_click(7);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(chamadas, ordem);
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Orçamento COBERTURA - ACME LTDA"));
    EXPECT_TRUE(pdf.contains(QLatin1String("COBERTURA SEGURA"))) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(QStringLiteral("ÁVILA")));
    EXPECT_TRUE(pdf.contains(QLatin1String("ACME LTDA")));
  }
  // Any other index of the dispatcher does nothing.
  chamadas.clear();
  f->cmd_click(5);
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ImpressaoTopico, TheEnvelopeTakesTheCompanysOwnTemplateOnlyFromTheDataFolder) {
  abre();
  // The staging is the same whichever template is chosen: the old copy is cleared, the client
  // exported, the quote clients removed and the envelope's copy made, in that order.
  const QStringList ordem{
      QStringLiteral("mestre3.LIMPA_CADASTRO_DE_CLIENTES()"), QStringLiteral("mestre1.EXPORTA_CLIENTE(00012)"),
      QStringLiteral("mestre.EXCLUI_CLIENTES_DE_ORCAMENTO_FX()"), QStringLiteral("mestre3.EXPORTA_CLIENTE_ENVELOPE()")};
  const auto modelo = [&](const char* nome) {
    // The local f hides the form pointer of the fixture inside this lambda. The path is not
    // restricted to the folder, so a name beginning with ../ writes beside it, which the last
    // check makes use of.
    QFile f(QDir(pasta.path()).filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<report/>");
  };
  // The template's name is made of the first eight characters of the company: BRASAEXTINTORES
  // gives BRASAEXT. The file is in lower case while the expected name is in upper case, so the
  // search must not depend on the case.
  modelo("brasaext_envelope.xml");
  QTemporaryDir fora;
  QDir(fora.path()).mkdir(QStringLiteral("dados"));
  struct Caso {
    const char* empresa;
    const char* modelo;
  } casos[] = {
      {"BRASAEXTINTORES", "BRASAEXT_ENVELOPE"},  // eight characters, its copy in the data folder
      {"FOGO LTDA", "ENVELOPE"},                 // no copy of its own
      {"../x", "ENVELOPE"},                      // a name that would leave the folder
      {"", "ENVELOPE"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.empresa);
    chamadas.clear();
    common::empresa().nomeempresa = QString::fromLatin1(c.empresa);
    // No script is attached, because here it matters which template the request names and not what
    // the page shows.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    h.click(QStringLiteral("Enve"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(common::relatorio().nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(chamadas, ordem);
  }
  // A template beside the data folder is never taken for the company's.
  modelo("../x_envelope.xml");
  // This time a file of that name does exist beside the data folder. The plain ENVELOPE now shows
  // that the name itself was turned down, whereas the same company in the loop might have failed
  // merely for lack of a file.
  EXPECT_EQ(sales::modeloenvelope(QStringLiteral("../x")), QStringLiteral("ENVELOPE"));
}

TEST_F(ImpressaoTopico, TheEnvelopeStagesTheQuotesClientWhereItsTemplateReadsIt) {
  abre();
  // Registering again puts the real procedures in place of the recording ones, so the body of
  // EXPORTA_CLIENTE_ENVELOPE runs here although SetUp() had it recorded without running.
  sales::registerProcedures(db::procedures());  // the envelope's own staging, run as built
  // A copy left by an earlier envelope is replaced, never doubled.
  for (int vez = 0; vez < 2; ++vez) {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
    h.click(QStringLiteral("Enve"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Checked after each of the two envelopes: 1 after the first proves that the client arrived,
    // and 1 after the second that the old copy was replaced.
    EXPECT_EQ(conta("BNC1", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00012'"), 1) << vez;
  }
  // Counting without a filter shows that the envelope's table holds no other client either.
  EXPECT_EQ(conta("BNC1", "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]"), 1);
}

TEST_F(ImpressaoTopico, WithoutThePrintRightNothingIsStagedButTheBlankQuoteReachesTheDialog) {
  // Must come before abre(): the form takes the rights up when it is opened and activated, and a
  // later change would not reach it.
  testsupport::concede(QStringLiteral("avulsos2"), testsupport::Concessao().imprimir(false));
  abre();
  // If the right had been left on, the refusals below would prove nothing, so the test stops here
  // in that case.
  ASSERT_FALSE(security::direitos().podeimprimir);
  // A format is chosen so that the question about a missing format cannot come before the refusal.
  f->chs[1]->setChecked(true);
  for (const char* item : {"Command8", "Enve"}) {
    h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    h.click(QString::fromLatin1(item));
  }
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  f->cmd_click(7);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas.isEmpty());
  // The empty call list is not the whole proof; the staged table itself must also have stayed
  // empty.
  EXPECT_EQ(conta("BNC3", "SELECT COUNT(*) FROM [orcamentos topicos]"), 0);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  // The blank quote carries no client's data and needs no staging, which is why it reaches the
  // dialog with the same rights that stopped the three prints before it.
  h.click(QStringLiteral("branc"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("orcbranc"));
  EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Orçamento em branco"));
  EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(ImpressaoTopico, TheClientRegistersQuoteViewPrintsTheStagedTopicQuote) {
  testsupport::installProgramTables({{"mestre1", "EMPRESA"}});
  // The company row written next carries this same number, so the logged company can be found in
  // EMPRESA.
  common::empresa().cnpjempresa = QStringLiteral("11222333000181");
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO EMPRESA (NOME, cgc) VALUES ('BRASA', '11222333000181')"));
  // No form is opened in this test, so nothing loads the rights; the print right is set by hand.
  security::direitos().podeimprimir = true;
  dialogo();
  // The code arrives with a T added, 0001225001T, but the recorded calls carry the ten characters
  // alone, so the print must strip the letter before it stages anything.
  sales::imprimeorcamento(kCodigo + u'T', 0, QStringLiteral("T"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(chamadas,
            (QStringList{
                QStringLiteral("mestre1.EXPORTA_CLIENTE_MESTRE2(00012)"), QStringLiteral("ORCAMENTOS.mandorcamento(0001225001)"),
                QStringLiteral("ORCAMENTOS.MANDAEQUIP1(0001225001)"), QStringLiteral("ORCAMENTOS.ENVORCTOPICOS1(0001225001)")}));
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("NOVOORC1"));
  EXPECT_TRUE(travado);
  EXPECT_TRUE(emword);
  for (const char* t : {"0001225001", "ACME LTDA", "EXTINTORES D'ÁVILA", "CONDICOES ESPECIAIS", "MANGUEIRA 15M"})
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
}

// --- Deletion ---------------------------------------------------------------------

namespace {

// Reuses the whole print fixture, because a deletion needs the same open form and the same two
// stored quotes.
class ExclusaoTopico : public ImpressaoTopico {
 protected:
  // The rows of the quote in each of its four tables, and of the other quote.
  std::array<qint64, 5> linhas() {
    // The fifth count covers the lines of the other quote. It must stay at 5 in each test, which
    // shows that a deletion does not reach beyond its own code.
    return {conta("BNC7", "SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ?", {kCodigo}),
            conta("BNC7", "SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = ?", {kCodigo}),
            conta("BNC7", "SELECT COUNT(*) FROM [produtos topicos] WHERE ORCAMENTO = ?", {kCodigo}),
            conta("BNC7", "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = ?", {kCodigo}),
            conta("BNC7", "SELECT COUNT(*) FROM [produtos topicos] WHERE ORCAMENTO <> ?", {kCodigo})};
  }
  // The two kinds of withdrawal order act differently: one of the main workshop makes the form ask
  // an extra question, one of the second line does not.
  void ordem(bool segundalinha) {
    if (segundalinha)
      testsupport::umaordemdasegundalinha(kCodigo);
    else
      testsupport::umaordem(kCodigo);
  }
  // What fixture() stores for 0001225001: two topics and the expense topic make 3, one header,
  // four items and the expense make 5, one log row, and the 5 lines of the other quote.
  const std::array<qint64, 5> inteiro{3, 1, 5, 1, 5};
};

}  // namespace

TEST_F(ExclusaoTopico, TheQuestionsGuardTheDeletion) {
  const QString ordemq = QStringLiteral("Existe Uma Ordem de Retirada Para Este Orçamento Excluir Mesmo Assim?");
  const QString certeza = QStringLiteral("Deseja Realmente Excluir Todos os Dados Deste Orçamento?");
  // The starting state is proved first, since the later checks compare against the same numbers
  // and would otherwise mean little.
  ASSERT_EQ(linhas(), inteiro);
  // Without the delete right.
  testsupport::concede(QStringLiteral("avulsos2"), testsupport::Concessao().excluir(false));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Vc Não pode Excluir!"));
  h.click(QStringLiteral("excl"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), inteiro);
  testsupport::concede(QStringLiteral("avulsos2"));
  // The restored right takes effect when the form is activated again, after which the quote is put
  // back into the fields.
  f->Form_Activate();
  emmaos();
  // An order of the main workshop asks first; No to either question keeps all.
  ordem(false);
  // A single question is queued: No to the order question must end the deletion without asking the
  // second one.
  h.dialogs().expectQuestion(ordemq).answer(ui::vbNo);
  h.click(QStringLiteral("excl"));
  // Now the first question is passed with Yes and the second answered No, so the refusal is tested
  // at both points.
  h.dialogs().expectQuestion(ordemq).answer(ui::vbYes);
  h.dialogs().expectQuestion(certeza).answer(ui::vbNo);
  h.click(QStringLiteral("excl"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), inteiro);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
}

TEST_F(ExclusaoTopico, ASecondLineOrderDoesNotAskAndTheQuoteGoesWhole) {
  // The order exists before the form opens, yet no question about it is queued; if the form asked
  // one, the scripted dialogs would not match.
  ordem(true);
  abre();
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir Todos os Dados Deste Orçamento?")).answer(ui::vbYes);
  h.click(QStringLiteral("excl"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Four zeros mean that topics, header, lines and log row went together, while the other quote
  // keeps its five lines.
  EXPECT_EQ(linhas(), (std::array<qint64, 5>{0, 0, 0, 0, 5}));
  // The client's other quote keeps its log entry, and the form is clear.
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE [CODIGO CLIENTE] = '00012'"), 1);
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  // After a deletion the form is ready for another quote, with the cursor in the client's field.
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
}

TEST_F(ExclusaoTopico, AFailingTableDeletesNothing) {
  abre();
  // The refusal is set on one of the four tables only, and after the form has loaded, so the
  // failure comes in the middle of the deletion.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("produtos topicos"),
                             {QStringLiteral("DELETE")});
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir Todos os Dados Deste Orçamento?")).answer(ui::vbYes);
  // Matched by a part of the text, because the rest of the message depends on the error reported
  // by the database.
  h.dialogs().expectQuestion(QStringLiteral("Erro ao Imprimir "), ui::ScriptedDialogs::Contains).answer(ui::vbOK);
  h.click(QStringLiteral("excl"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Rows already removed from the other tables must have come back, so the deletion has to run in
  // one transaction. The form also keeps its client, as nothing was deleted.
  EXPECT_EQ(linhas(), inteiro);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
}
