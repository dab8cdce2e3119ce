// The service-order prints of the identification sheet: each variant's
// template, title, selection and heading over the staged order, "Por
// Tipo" by option, the staging that stops a print, the client's assets,
// the local inspections, the attributed services and the staging lock
// held until the print has rendered.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "common/report_request.h"
#include "identifica_sheet.h"
#include "letterhead_print.h"
#include "marine/print_capture.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_record.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "workshop/identifica/order_report_variants.h"
#include "workshop/order_record.h"

namespace {

const QString kOrdem = QStringLiteral("0000724001");
// The prints compare their selection with this text character by character, including the space
// before the equals sign and none after it.
const QString kSelecao = QStringLiteral("{ORDEM.NUMERO RETIRADA} ='0000724001'");

// The print dialog, which belongs to the reports area.
class DialogoStub : public ui::FormBase {
 public:
  // Opened under the name the prints ask for, so a test can expect the modal dialog and do the
  // rendering in its place.
  DialogoStub() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// Units of the order, one per kind of equipment, tagged by the services
// they had: REC recharge, PNV first-level maintenance, RPN both, RPI
// recharge and painting, RTP recharge, test and painting.
struct Unidade {
  // The tag in patrimonio is stored as [NUMERO NO CLIENTE] and, with an F added, as [NUMERO
  // FABRICANTE]: REC-1 gives REC-1F. The tests find a unit in the PDF text by these tags, so no
  // tag may be contained in another.
  const char* ordem;
  const char* patrimonio;
  const char* tipo;
  bool recarga, teste, pintura, inspecao;
};
const Unidade kUnidades[] = {
    {"0000723002", "REC-1", "AG", true, false, false, false},  // the same asset a year before
    {"0000723002", "VELHO-1", "PQS", true, false, false, false},
    {"0000724001", "REC-1", "AG", true, false, false, false},
    {"0000724001", "PNV-1", "PQS", false, false, false, true},
    {"0000724001", "RPN-1", "CO2", true, false, false, true},
    {"0000724001", "RPI-1", "ABC", true, false, true, false},
    {"0000724001", "RTP-1", "N2", true, true, true, false},
    {"0000724001", "API-1", "AP", false, false, false, false},
    {"0000724001", "HID-1", "HD", false, false, false, false},
    {"0000724001", "MAN-1", "MG", false, false, false, false},
    {"0000724001", "SPR-1", "SP", false, false, false, false},
    {"0000724001", "POR-1", "PT", false, false, false, false},
    {"0009924001", "SEMCLI-1", "AG", true, false, false, false},  // no client has 00099
};
// In the same sequence as the expected lists, because those are compared position by position.
const char* const kDaOrdem[] = {"REC-1", "PNV-1", "RPN-1", "RPI-1", "RTP-1", "API-1", "HID-1", "MAN-1", "SPR-1", "POR-1"};

// Fixture for the prints started from the identification sheet. SetUp seeds clients, orders and
// units and opens the way to the print variants; a test calls imprimira, triggers a menu item or
// button, and then reads the request left in common::relatorio() and the captured PDF in saida.
class RelatoriosOS : public testfolha::Folha {
 protected:
  QTemporaryDir pasta;
  // Holds the result of the last captured print: the PDF text and whether the staging was locked
  // at the time.
  testmarine::Impressao saida;
  workshop::VariantesOrdem* v = nullptr;

  void SetUp() override {
    Folha::SetUp();
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<DialogoStub>(); });
    // Templates are read from the source tree, so the tests exercise the report files that stand
    // there.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    testsupport::installProgramTables({{"mestre2", "CADASTRO DE CLIENTES"}});
    // The code 00007 is what the numbers 0000723002 and 0000724001 begin with; ordem() takes the
    // client from those first five characters.
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ACME EXTINTORES"),
                           [](registers::FichaCliente& c) { c.endereco = QStringLiteral("RUA DO FOGO 9"); });
    for (const char* o : {"0000723002", "0000724001", "0009924001"}) ordem(QString::fromLatin1(o));
    // Everything but the tags, the type and the four service flags is the same for each unit, so a
    // difference in what is printed comes from those.
    for (const Unidade& u : kUnidades)
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], "
                                    "[CODIGO EXTINTOR], TIPO, RECARGA, TESTE, PINTURA, [INSPEÇAO], APROVADO) "
                                    "VALUES (?, ?, ?, '10025', ?, ?, ?, ?, ?, TRUE)"),
                     {QString::fromLatin1(u.ordem), QString::fromLatin1(u.patrimonio), QString::fromLatin1(u.patrimonio) + "F",
                      QString::fromLatin1(u.tipo), u.recarga, u.teste, u.pintura, u.inspecao});
    // What an earlier print left staged under the same order.
    key(QStringLiteral("BNC3"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE]) VALUES (?, 'RESTO-1')"),
                 {kOrdem});
    // The variants object is a child of the sheet. The assertion stops SetUp before later code
    // uses a null pointer.
    v = f->findChild<workshop::VariantesOrdem*>();
    ASSERT_NE(v, nullptr);
    f->Check3->setFocus();  // out of the order box, whose leaving looks the order up
    f->t[0]->setText(kOrdem);
  }
  // An order of the client its number leads with; 00099, whom no client
  // register holds, names none.
  void ordem(const QString& numero) {
    const QString cliente = numero.startsWith(QStringLiteral("00099")) ? QString() : numero.left(5);
    testsupport::umaordem(numero, cliente,
                          [](workshop::CabecalhoOrdem& c) { c.nome = QStringLiteral("ACME EXTINTORES"); });
  }
  // Call it before each action that should print. It empties saida, so that text from an earlier
  // print cannot satisfy a check, and prepares the capture of the next one; verifyAllConsumed
  // afterwards shows that the print dialog really opened.
  void imprimira() {
    saida = {};
    testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida);
  }
  // Which of the tags the PDF shows.
  QStringList impressos(const QStringList& etiquetas) {
    QStringList l;
    for (const QString& e : etiquetas)
      if (saida.pdf.contains(e)) l << e;
    return l;
  }
  // The three tags foreign to the current order come first, then the order's own. Comparing
  // against this whole list also proves absence: RESTO-1 in the PDF would make the result longer
  // than expected.
  static QStringList todas() {
    QStringList l{QStringLiteral("VELHO-1"), QStringLiteral("RESTO-1"), QStringLiteral("SEMCLI-1")};
    for (const char* t : kDaOrdem) l << QString::fromLatin1(t);
    return l;
  }
  // Gives null when the sheet has no action of that name, which the variants test uses to tell
  // menu items from buttons.
  QAction* acao(const char* nome) { return f->findChild<QAction*>(QString::fromLatin1(nome)); }
};

TEST_F(RelatoriosOS, EachVariantPrintsItsTemplateTitleSelectionAndHeadingOverTheStagedOrder) {
  const QString os = QStringLiteral("Relatório de Ordem de Serviço");
  const QStringList tudo{"REC-1", "PNV-1", "RPN-1", "RPI-1", "RTP-1", "API-1", "HID-1", "MAN-1", "SPR-1", "POR-1"};
  // The selections split the units by exact flags. With recharge true and the other three false,
  // REC-1 remains: RPN-1 falls out by its inspection, RPI-1 by its painting and RTP-1 by its test.
  // The variants without a selection of their own use the order's and print all ten units.
  struct Caso {
    const char* controle;
    const char* modelo;
    QString titulo;
    QString selecao;  // empty: the order's
    QString formula1;
    QString cabecalho;  // a text the heading shows
    QStringList impressos;
  } casos[] = {
      {"i", "hidro", os, {}, {}, os, tudo},
      {"ireca",
       "hidron1",
       os,
       "{NOVA HIDRO.INSPEÇAO} = FALSE AND {NOVA HIDRO.RECARGA} = true AND {NOVA HIDRO.TESTE} = FALSE AND {NOVA "
       "HIDRO.PINTURA} = FALSE",
       "relat='RELATÓRIO DE RECARGAS'",
       "RELATÓRIO DE RECARGAS",
       {"REC-1"}},
      {"mprnv",
       "hidron1",
       os,
       "{NOVA HIDRO.INSPEÇAO} = true AND {NOVA HIDRO.RECARGA} = false AND {NOVA HIDRO.TESTE} = FALSE AND {NOVA "
       "HIDRO.pintura} = FALSE",
       "relat='RELATÓRIO DE MANUTENÇÃO PRIMEIRO NIVEL'",
       "RELATÓRIO DE MANUTENÇÃO PRIMEIRO NIVEL",
       {"PNV-1"}},
      {"pntura",
       "hidron1",
       os,
       "{NOVA HIDRO.INSPEÇAO} = true AND {NOVA HIDRO.RECARGA} = true AND {NOVA HIDRO.TESTE} = FALSE AND {NOVA "
       "HIDRO.pintura} = FALSE",
       "relat='RELATÓRIO DE RECARGAS'",
       "RELATÓRIO DE RECARGAS",
       {"RPN-1"}},
      {"iteste",
       "hidron1",
       os,
       "{NOVA HIDRO.INSPEÇAO} = FALSE AND {NOVA HIDRO.RECARGA} = TRUE AND {NOVA HIDRO.TESTE} = FALSE AND {NOVA "
       "HIDRO.PINTURA} = TRUE",
       "relat='RELATÓRIO DE RECARGA E PINTURA'",
       "RELATÓRIO DE RECARGA E PINTURA",
       {"RPI-1"}},
      {"irtp",
       "hidron3",
       os,
       "{NOVA HIDRO.INSPEÇAO} = FALSE AND {NOVA HIDRO.TESTE} = true",
       "relat='RELATÓRIO DE RECARGAS/TESTE/PINTURA'",
       "RELATÓRIO DE RECARGAS/TESTE/PINTURA",
       {"RTP-1"}},
      {"umavez", "hidrox", QStringLiteral("Total De Equipamentos do cliente"), {}, {}, "Total De Equipamentos do cliente", tudo},
      {"CommandXPFree7", "etiq1515", os, {}, {}, "O.S: 0000724001", tudo},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.controle);
    imprimira();
    // A name that belongs to no action is clicked as a control of the form, as with
    // CommandXPFree7.
    if (QAction* a = acao(c.controle))
      a->trigger();
    else
      h.click(QString::fromLatin1(c.controle));
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    // The request is shared by all prints, so it is read after the trigger and before the next
    // round of the loop overwrites it.
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(r.titulorelatorio, c.titulo);
    EXPECT_EQ(r.formulaselecao, c.selecao.isEmpty() ? kSelecao : c.selecao);
    EXPECT_EQ(r.formula1, c.formula1);
    // No variant here uses the second formula, so a value left in it would point to another
    // report's request.
    EXPECT_EQ(r.formula2, QString());
    EXPECT_TRUE(saida.travado);
    EXPECT_TRUE(saida.pdf.contains(c.cabecalho)) << saida.pdf.toStdString();
    // VELHO-1 and RESTO-1 are the telling absences: the first belongs to an earlier order, the
    // second was already staged under this same order number and must have been replaced.
    EXPECT_EQ(impressos(todas()), c.impressos);
  }
  EXPECT_EQ(v->CommandXPFree7->text(), QStringLiteral("Etiqueta 6x2"));
}

// The complete report as the client receives it: the issuing company's
// name, CNPJ and address at its head, each unit's serial and asset numbers
// under their own captions, and every text within the page and its column.
TEST_F(RelatoriosOS, TheCompleteReportNamesTheIssuerAndFitsItsPage) {
  // The heading takes the issuer from this table, so it has to exist and hold a company before the
  // print starts.
  testsupport::installProgramTables({{"mestre1", "EMPRESA"}});
  testworkshop::umaempresa(key(QStringLiteral("BNC")));
  QString texto;
  QStringList fora;
  // The rendering is done here and not through imprimira, because the layout check needs the
  // rendered document itself and not just its text. The function runs while the dialog is open,
  // inside the trigger call below.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    // A failed assertion leaves just this function. The text then stays empty, and the checks on
    // the issuer's lines after the trigger fail as well.
    ASSERT_EQ(r.nomerelatorio, QStringLiteral("hidro"));
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    ASSERT_TRUE(rel);
    rel->setRecordSelection(r.formulaselecao);
    // The letterhead has to be applied before rendering, since the document is fixed once
    // rendered.
    testworkshop::aplicatimbre(*rel);
    const report::Document doc = rel->render();
    fora = testworkshop::naocabem(doc);
    const QString pdf = pasta.filePath(QStringLiteral("hidro.pdf"));
    report::writePdf(doc, pdf);
    texto = pdftools::text(pdf);
  });
  acao("i")->trigger();
  EXPECT_TRUE(fora.isEmpty()) << fora.join(u'\n').toStdString();
  for (const char* t : testworkshop::kTimbre) EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
  // The serial number (REC-1) heads its row under "Nº Série", the asset number (REC-1F) stands under "Patrimônio".
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Nº Série\\s+Código\\s+Patrimônio\\s"))));
  // The spacing between columns in extracted text varies, so the pattern accepts any run of
  // blanks. 10025 is the service code given to every seeded unit.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\bREC-1\\s+10025\\s+REC-1F\\s"))));
  EXPECT_FALSE(texto.contains(QStringLiteral("Nº Cliente")));
}

TEST_F(RelatoriosOS, TheItemsStandInTheirMenusInOrderWithTheirShortcuts) {
  QStringList os;
  // Each entry is the name, a space and the shortcut; an item without a shortcut keeps the
  // trailing space, as in "ptip ".
  for (QAction* a : f->OS->actions()) os << a->objectName() + u' ' + a->shortcut().toString();
  EXPECT_EQ(
      os, (QStringList{"ptip ", "mprnv ", "iinsp F6", "ireca F8", "pntura ", "iteste F9", "irtp F11", "i F7", "umavez Ctrl+T"}));
  const QList<QAction*> imprimir = f->findChild<QMenu*>(QStringLiteral("imprimir"))->actions();
  const qsizetype n = imprimir.indexOf(f->OS->menuAction());
  // indexOf gives -1 for a missing menu, and the two items before it are read next, so the
  // position has to be at least 2.
  ASSERT_GE(n, 2);
  EXPECT_EQ(imprimir[n - 2], acao("mater"));
  EXPECT_EQ(imprimir[n - 1], acao("todosdest"));
  EXPECT_EQ(acao("mater")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
  EXPECT_TRUE(f->pprint->actions().contains(acao("relaservatt")));
}

TEST_F(RelatoriosOS, PorTipoPrintsTheFamilyOfTheOptionTicked) {
  // Option -1 means that none is ticked: it prints the whole order with the order's selection. It
  // has to stay first, because the loop ticks options and never unticks them. The seven families
  // share out the ten units without overlap, 2 + 3 + 1 + 1 + 1 + 1 + 1.
  struct Caso {
    int opcao;
    const char* modelo;
    QString selecao;
    QString formula1;
    QStringList impressos;
  } casos[] = {
      {-1, "hidron1", kSelecao, {}, {"REC-1", "PNV-1", "RPN-1", "RPI-1", "RTP-1", "API-1", "HID-1", "MAN-1", "SPR-1", "POR-1"}},
      {0,
       "hidron3",
       "{NOVA HIDRO.tipo} = 'CO2' OR {NOVA HIDRO.tipo} = 'N2' OR {NOVA HIDRO.tipo} = 'AMP'",
       "relat='ALTA PRESSAO'",
       {"RPN-1", "RTP-1"}},
      {1,
       "hidron3",
       "{NOVA HIDRO.tipo} = 'AG' OR {NOVA HIDRO.tipo} = 'PQS' OR {NOVA HIDRO.tipo} = 'ESA' OR {NOVA HIDRO.tipo} = 'ABC' OR "
       "{NOVA HIDRO.tipo} = 'BC'",
       "relat='PRESSURIZADOS'",
       {"REC-1", "PNV-1", "RPI-1"}},
      {2,
       "hidron3",
       "{NOVA HIDRO.tipo} = 'PQSI' OR {NOVA HIDRO.tipo} = 'AP' OR {NOVA HIDRO.tipo} = 'ESAM' OR {NOVA HIDRO.tipo} = 'ESA "
       "MECA'",
       "relat='A PRESSURIZAR'",
       {"API-1"}},
      {3, "hidron6", "{NOVA HIDRO.tipo} = 'HD'", "relat='HIDRANTES'", {"HID-1"}},
      {4, "hidron6", "{NOVA HIDRO.tipo} = 'MG'", "relat='MANGUEIRAS'", {"MAN-1"}},
      {5, "hidron6", "{NOVA HIDRO.tipo} = 'SP'", "relat='SPRINKLERS'", {"SPR-1"}},
      {6, "hidron6", "{NOVA HIDRO.tipo} = 'PT'", "relat='PORTAS CORTA-FOGO'", {"POR-1"}},
  };
  // The panel is opened once for all cases; each round also checks that a print leaves it open for
  // the next choice.
  acao("ptip")->trigger();
  ASSERT_TRUE(v->Panel3D2->isVisible());
  EXPECT_EQ(v->Panel3D2->pos(), QPoint(ui::twips(3240), ui::twips(1080)));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opcao);
    if (c.opcao >= 0) v->opt[c.opcao]->setChecked(true);
    imprimira();
    h.click(QStringLiteral("Command8(0)"));
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Ordem de Serviço"));
    EXPECT_EQ(r.formulaselecao, c.selecao);
    EXPECT_EQ(r.formula1, c.formula1);
    if (!c.formula1.isEmpty()) {
      // Takes the heading out of the formula: the first 7 characters are relat=' and the last is
      // the closing quote, so relat='HIDRANTES' becomes HIDRANTES.
      EXPECT_TRUE(saida.pdf.contains(c.formula1.mid(7).chopped(1))) << saida.pdf.toStdString();
    }
    EXPECT_EQ(impressos(todas()), c.impressos);
    EXPECT_TRUE(v->Panel3D2->isVisible());
    // A null override cursor means that a busy cursor set during the print has been taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  // The second button closes the panel and puts the focus back on a field of the sheet.
  h.click(QStringLiteral("Command8(1)"));
  EXPECT_FALSE(v->Panel3D2->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), f->t[2]);
}

// Nothing stale is printed: an order whose client is missing, or a staging
// step that fails, stops the print with a message.
TEST_F(RelatoriosOS, AStagingThatAnswersFalseStopsThePrint) {
  // The type print takes three steps, so it is wrapped to fit the table of single calls below.
  // Option 1 is ticked so that a family is chosen.
  const auto porTipo = [this] {
    acao("ptip")->trigger();
    v->opt[1]->setChecked(true);
    h.click(QStringLiteral("Command8(0)"));
  };
  const std::vector<std::pair<const char*, std::function<void()>>> impressoes{
      {"i", [this] { acao("i")->trigger(); }},
      {"ireca", [this] { acao("ireca")->trigger(); }},
      {"iinsp", [this] { acao("iinsp")->trigger(); }},
      {"umavez", [this] { acao("umavez")->trigger(); }},
      {"CommandXPFree7", [this] { h.click(QStringLiteral("CommandXPFree7")); }},
      {"ptip", porTipo},
  };
  // SetUp gave this order no client and seeded one unit for it, so it is the missing client that
  // stops the print and not an empty order.
  f->t[0]->setText(QStringLiteral("0009924001"));
  for (const auto& [nome, imprime] : impressoes) {
    SCOPED_TRACE(nome);
    h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado!"));
    imprime();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());  // and no print dialog
  }

  // A step that fails shows its error, and only that.
  f->t[0]->setText(kOrdem);
  // Puts a failing body under the name of one staging step. Every print in the list is expected to
  // run this step, so a single replacement is enough to make all six fail.
  db::procedures().add(QStringLiteral("mestre3"), QStringLiteral("ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2"),
                       {{QStringLiteral("@ordem"), db::ColumnType::Text}},
                       [](db::ProcedureCall&) { throw db::DbError(3021, QStringLiteral("sem registro corrente")); });
  for (const auto& [nome, imprime] : impressoes) {
    SCOPED_TRACE(nome);
    // Just part of the message is compared, which leaves the rest of the error text free.
    h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC4 : ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2"),
                               ui::ScriptedDialogs::Contains);
    imprime();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  // The lock went with the print that stopped.
  auto outra = testDatabase().connect();
  // Taken from a second connection with a limit of 0, so a lock still held by the stopped print
  // would throw at once instead of waiting.
  EXPECT_NO_THROW(db::StagingLock(*outra, 0));
}

TEST_F(RelatoriosOS, AnApostropheInTheOrderStaysInsideOneLiteral) {
  const QString estranha = QStringLiteral("00007'X");
  // The first five characters are still 00007, so the client is found and the print gets as far as
  // the selection.
  ordem(estranha);
  bnc4().execute(
      QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO) VALUES (?, 'ASPAS-1', 'AG')"),
      {estranha});
  // One service for each order: the common one would appear in the second print if the apostrophe
  // broke the filter or widened it.
  bnc4().execute(QStringLiteral("INSERT INTO [SERVICOS ATRIBUIDOS] ([CODIGO RETIRADA], CILINDRO, [CODIGO PECA], [NOME DA PEÇA]) "
                                "VALUES (?, 'ASPAS-1', 'S0002', 'RECARGA ESTRANHA'), (?, 'REC-1', 'S0001', 'RECARGA COMUM')"),
                 {estranha, kOrdem});
  f->t[0]->setText(estranha);
  imprimira();
  acao("i")->trigger();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  // The apostrophe is doubled, so 00007'X is written as '00007''X' and the literal ends where it
  // should.
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{ORDEM.NUMERO RETIRADA} ='00007''X'"));
  EXPECT_TRUE(saida.pdf.contains(QStringLiteral("ASPAS-1")));
  // None of the seeded tags may appear; the one unit of this order is ASPAS-1, checked above.
  EXPECT_EQ(impressos(todas()), QStringList());

  imprimira();
  acao("relaservatt")->trigger();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("relservi"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Serviços Atribuidos"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{servicos atribuidos.CODIGO RETIRADA} = '00007''X'"));
  EXPECT_TRUE(saida.pdf.contains(QStringLiteral("RECARGA ESTRANHA")));
  EXPECT_FALSE(saida.pdf.contains(QStringLiteral("RECARGA COMUM")));
}

// These two prints work without the staged order. The services need an order number and ask for
// one when the box is empty, while the requisition prints with the box still empty.
TEST_F(RelatoriosOS, TheAttributedServicesAndTheRequisitionNeedNoStaging) {
  f->t[0]->clear();
  h.dialogs().expectMessage(QStringLiteral("Selecione uma Ordem de Serviço Por Favor!!"));
  acao("relaservatt")->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Plants a heading from an earlier report. The requisition has none, so the request must come
  // out with this formula empty.
  common::relatorio().formula1 = QStringLiteral("relat='VELHO'");
  imprimira();
  acao("mater")->trigger();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("versopec"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Requisição de Peças"));
  EXPECT_EQ(r.formulaselecao, QString());
  EXPECT_EQ(r.formula1, QString());
  EXPECT_TRUE(saida.pdf.contains(QStringLiteral("Requisição de Material"))) << saida.pdf.toStdString();
}

TEST_F(RelatoriosOS, TheLocalInspectionsPrintTheOrdersInspectedItems) {
  // The second row belongs to the earlier order and must not be copied when the current one is
  // staged.
  for (const auto& [os, patrimonio, descricao] :
       {std::tuple{kOrdem, "PAT-9", "MANGUEIRA RESSECADA"}, {QStringLiteral("0000723002"), "PAT-OUTRO", "VALVULA"}})
    bnc4().execute(QStringLiteral("INSERT INTO [ITENS INSPECIONADOS] ([ORDEM DE SERVICO], PATRIMONIO, [DATA DA INSPECAO], "
                                  "LAUDO, DESCRICAO, INDICE) VALUES (?, ?, '06/2024', FALSE, ?, 1)"),
                   {os, QString::fromLatin1(patrimonio), QString::fromLatin1(descricao)});
  // A leftover in the staging table under the current order number. Filtering by order would still
  // let it through, so its absence from the PDF shows that the old rows were removed first.
  key(QStringLiteral("BNC3"))
      .execute(QStringLiteral("INSERT INTO [ITENS INSPECIONADOS] ([ORDEM DE SERVICO], PATRIMONIO) VALUES (?, 'PAT-RESTO')"),
               {kOrdem});
  imprimira();
  acao("iinsp")->trigger();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("hidron7"));
  // The heading is particular to this report, but the selection is the plain one of the order.
  EXPECT_EQ(r.formulaselecao, kSelecao);
  EXPECT_EQ(r.formula1, QStringLiteral("relat='RELATÓRIO DE INSPEÇÕES'"));
  for (const char* s : {"RELATÓRIO DE INSPEÇÕES", "PAT-9", "MANGUEIRA RESSECADA"})
    EXPECT_TRUE(saida.pdf.contains(QString::fromUtf8(s))) << s << saida.pdf.toStdString();
  for (const char* s : {"PAT-OUTRO", "PAT-RESTO"}) EXPECT_FALSE(saida.pdf.contains(QString::fromUtf8(s))) << s;
}

TEST_F(RelatoriosOS, TheClientsAssetsAreTheLatestOfEachOfAllOrOfOneYearsOrders) {
  const QString pergunta = QStringLiteral("Deseja Especificar o Ano da realização do Serviço??");
  const QString entrada = QStringLiteral("Entre o Ano da realização do Serviço!!");
  // REC-1 is in both orders, VELHO-1 just in 0000723002. Without a year both orders count, so
  // VELHO-1 is printed too. The year may have two or four digits: 23 picks 0000723002 and 2024
  // picks 0000724001. An empty answer or one that is no number ends without a print.
  struct Caso {
    bool ano;
    const char* resposta;
    bool imprime;
    QStringList impressos;
  } casos[] = {
      {false, "", true, {"VELHO-1", "REC-1", "PNV-1", "RPN-1", "RPI-1", "RTP-1", "API-1", "HID-1", "MAN-1", "SPR-1", "POR-1"}},
      {true, "23", true, {"VELHO-1", "REC-1"}},
      {true, "2024", true, {"REC-1", "PNV-1", "RPN-1", "RPI-1", "RTP-1", "API-1", "HID-1", "MAN-1", "SPR-1", "POR-1"}},
      {true, "", false, {}},
      {true, "ano", false, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta);
    // An old selection is planted in each round, so the check below also proves that it is cleared
    // when the answer leads to no print.
    common::relatorio().formulaselecao = QStringLiteral("{ORDEM.NUMERO RETIRADA} = 'velho'");
    h.dialogs().expectQuestion(pergunta).answer(c.ano ? ui::vbYes : ui::vbNo);
    if (c.ano) h.dialogs().expectInput(entrada).answer(QString::fromLatin1(c.resposta));
    // Prepared just for the rounds that print; a dialog expected but never opened would make
    // verifyAllConsumed fail.
    if (c.imprime) imprimira();
    acao("todosdest")->trigger();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.formulaselecao, QString());  // cleared first
    if (!c.imprime) continue;
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("hidroy"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Ordem de Serviço"));
    EXPECT_TRUE(saida.travado);
    EXPECT_TRUE(saida.pdf.contains(QStringLiteral("ACME EXTINTORES"))) << saida.pdf.toStdString();
    EXPECT_EQ(impressos(todas()), c.impressos);
    // Each asset once, from its latest order of the period.
    EXPECT_EQ(saida.pdf.count(QStringLiteral("REC-1F")), 1);
    // The number of the later order may appear exactly where its units are expected, and PNV-1
    // stands for them: it is in that order alone. For the year 23 both sides are false.
    EXPECT_EQ(saida.pdf.contains(QStringLiteral("0000724001")), c.impressos.contains(QStringLiteral("PNV-1")));
  }
}

// While one station stages and renders, another one that wants the shared
// staging waits, and gets it once the print has ended.
TEST_F(RelatoriosOS, ASecondStationWaitsForTheStagingUntilThePrintHasRendered) {
  // Shared by the two threads. depois keeps what renderizado was at the moment the second station
  // got the lock, which proves the sequence without relying on time.
  std::atomic<bool> renderizado{false}, obteve{false}, depois{false};
  // Declared outside the dialog function because the thread is still waiting for the lock when
  // that function returns; it is joined after the print has ended.
  std::thread outra;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    outra = std::thread([&] {
      // The second station needs a connection of its own, as the lock is held between connections.
      auto estacao = testDatabase().connect();
      // The limit is set high, so that the thread waits for the print to finish instead of giving
      // up.
      db::StagingLock trava(*estacao, 20000);
      obteve = true;
      depois = renderizado.load();
    });
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    rel->setRecordSelection(r.formulaselecao);
    report::writePdf(rel->render(), pasta.path() + QStringLiteral("/os.pdf"));
    // Gives the other thread time to connect and reach the lock. Without the pause, obteve could
    // be false merely because the thread had not started.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(obteve.load());
    // Set while the dialog is still open and so before the print can release the staging; a lock
    // granted after that sees true.
    renderizado = true;
  });
  acao("i")->trigger();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  outra.join();
  EXPECT_TRUE(obteve.load());
  EXPECT_TRUE(depois.load());

  // A station kept out too long is told so, even by a print whose other
  // failures read "Relatório Não Encontrado..", and nothing is printed.
  const int espera = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(50);
  {
    auto estacao = testDatabase().connect();
    // Held by another connection for the length of this block, so the print runs into its short
    // limit. The lock is released at the closing brace.
    db::StagingLock dela(*estacao, 0);
    h.dialogs().expectMessage(QStringLiteral("Outra estação está preparando um relatório; tente novamente em instantes"));
    // The message above is the one dialog expected; no print dialog is prepared for this attempt.
    acao("irtp")->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  db::StagingLock::setDefaultTimeout(espera);
}

}  // namespace
