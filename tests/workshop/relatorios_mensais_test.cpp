// The monthly inspection reports of the traceability form and of the
// identification sheet: what each mode and format stages and asks the print
// dialog for, the month asked for, a city with an apostrophe, the printed
// lists, sheets and labels, a failing step and the staging lock.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <atomic>
#include <thread>
#include <tuple>

#include "common/executaprocedure.h"
#include "platform/db/procedures.h"
#include "platform/report/formula.h"
#include "platform/ui/widgets/floating_panel.h"
#include "records_fixture.h"
#include "registers/client_record.h"
#include "registers/service_record.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "workshop/monthly_reports.h"
#include "workshop/procedures.h"

namespace {

using workshop::InspecaoMensal;

// The procedures of the run, recorded with the key they ran on and their
// values, each then doing its real work.
const char* const kProcedimentos[][2] = {
    {"mestre1", "EXCLUI_CLIENTES_TEMP"},
    {"ORCAMENTOS", "EXPORTA_MES_DE_CLIENTE"},
    {"mestre1", "EXPORTA_CLIENTES_ORCAMENTOSM"},
    {"mestre1", "EXPORTA_CLIENTES_ORCAMENTOSN"},
    {"mestre1", "EXPORTA_CLIENTES_ORCAMENTOSNA"},
    {"mestre1", "EXPORTA_CLIENTE_SEM_ORDEM_PARA_MESTRE2"},
    {"mestre1", "EXPORTA_TODOS_CLIENTES_PARA_MESTRE2"},
    {"mestre2", "LIMPA_NOVA_HIDRO"},
    {"mestre3", "ENVIA_PREVIA_RELATORIO_PARA_MESTRE2"},
};

// What the print dialog was asked for.
struct Pedido {
  // The order of these fields matters: imprime fills the struct by position from the shared print
  // request. All of them stay empty when nothing is printed.
  QString modelo, titulo, selecao, formula1, formula2, ordem;
  QString pdf;  // the report rendered, as pdftotext lays it out
};

// Runs the reports against the real staging procedures while writing down each call, so a test can
// check both the steps taken and the paper produced. SetUp builds a small world of clients,
// salesmen, services, units due and orders; abre opens one of the two forms, and roda drives its
// panel through one case.
class RelatoriosMensais : public testregistros::Registros {
 protected:
  // One text per procedure run, in order, such as "BNC7 EXPORTA_MES_DE_CLIENTE(05)". roda empties
  // it first, so after a run it holds that run's steps alone.
  QStringList chamadas;
  ui::FormBase* form = nullptr;
  // The inspection panel, which both forms carry. Null until abre has run.
  InspecaoMensal* p = nullptr;

  void SetUp() override {
    Registros::SetUp();
    testsupport::installProgramTables({{"mestre1", "VENDEDOR"}});
    // The real procedures go into a registry of their own, so that the global one can receive
    // wrappers under the same names.
    db::ProcedureRegistry reais;
    workshop::registerProcedures(reais);
    for (const auto& [catalogo, nome] : kProcedimentos) {
      const db::Procedure* real = reais.find(QString::fromLatin1(catalogo), QString::fromLatin1(nome));
      ASSERT_NE(real, nullptr) << nome;
      // The body is copied into the wrapper because the local registry ends with SetUp. The
      // wrapper also holds this, so it is good only for the current fixture; each SetUp adds a new
      // one.
      db::procedures().add(real->catalog, real->name, real->params, [this, corpo = real->body, nome](db::ProcedureCall& c) {
        QStringList valores;
        for (int i = 0; i < c.count(); ++i) valores << c.value(i).toString();
        // The record shows the connection key, not the catalogue of the table above: mestre1
        // appears as BNC, ORCAMENTOS as BNC7, mestre2 as BNC3 and mestre3 as BNC4.
        chamadas << QStringLiteral("%1 %2(%3)")
                        .arg(c.connection().key().toUpper(), QString::fromLatin1(nome), valores.join(QStringLiteral(", ")));
        // Runs after the call is noted, so a step that throws in its body is still on the record.
        corpo(c);
      });
    }
    // The salesmen before the clients that name them.
    testsupport::umvendedor(QStringLiteral("00002"), QStringLiteral("MARIA"));
    // Added after 00002 on purpose of order: the salesmen list is later expected as 00001, 00002,
    // which insertion order would not give.
    testsupport::umvendedor(QStringLiteral("00001"), QStringLiteral("JOAO"));
    const auto& bnc = key(QStringLiteral("BNC"));
    // Two clients share CAMPINAS and one lives in a city with an apostrophe. Salesman 00001 has
    // ACME and GAMA, 00002 has BETA. The city filters, the list of cities and the salesman's runs
    // all depend on this spread.
    const struct {
      const char *codigo, *nome, *endereco, *cidade, *vendedor;
    } clientes[] = {{"00007", "ACME EXTINTORES", "RUA A", "SANTA BARBARA D'OESTE", "00001"},
                    {"00009", "BETA NAVAL", "RUA B", "CAMPINAS", "00002"},
                    {"00011", "GAMA FORNOS", "RUA C", "CAMPINAS", "00001"}};
    for (const auto& c : clientes)
      testsupport::umcliente(QString::fromLatin1(c.codigo), QString::fromLatin1(c.nome), [&c](registers::FichaCliente& f) {
        f.endereco = QString::fromLatin1(c.endereco);
        f.cidade = QString::fromLatin1(c.cidade);
        f.vendedor = QString::fromLatin1(c.vendedor);
      });
    // A client without a salesman: null, which the register's save never leaves.
    bnc.execute(
        QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], cidade) VALUES "
                       "('00013', 'DELTA', 'RUA D', '  ')"));
    // These names differ from the description stored with ACME's unit, "VELHA", so a print showing
    // the service name proves that the description was refreshed.
    for (const auto& [codigo, nome, tipo, capacidade] :
         {std::tuple{"10025", "EXTINTOR PQS 4 KG", "PQS", "4"}, std::tuple{"10026", "EXTINTOR CO2 6 KG", "CO2", "6"}})
      testsupport::umservico(QString::fromLatin1(codigo), QString::fromLatin1(nome),
                             [t = QString::fromLatin1(tipo), c = QString::fromLatin1(capacidade)](registers::FichaServico& s) {
                               s.tipo = t;
                               s.capacidade = c;
                             });
    // A blank code and a salesman without a name, which the salesmen
    // register never leaves (it numbers a blank code).
    bnc.execute(
        QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('     ', 'SEM CODIGO'), "
                       "('00003', NULL)"));
    // Due in May: ACME's powder unit, BETA's (written "5") and GAMA's CO2
    // unit; ACME's CO2 unit falls due in November.
    key(QStringLiteral("BNC7"))
        .execute(QStringLiteral("INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, [VENCIMENTO RECARGA], "
                                "[DATA VENCIMENTO], QUANTIDADE, Descricao) VALUES ('00007', '10025', '05', '2026', 2, 'VELHA'), "
                                "('00007', '10026', '11', '2027', 1, NULL), ('00009', '10025', '5', '2025', 3, NULL), "
                                "('00011', '10026', '05', '2028', 1, NULL)"));
    // ACME's units as its two orders brought them.
    for (const char* ordem : {"000070001", "000070002"}) testsupport::umaordem(QString::fromLatin1(ordem), QStringLiteral("00007"));
    // Order 000070001 brought the unit F-OLD, and the later 000070002 brought F-100 and F-200. The
    // client's sheet taken from the latest order must show the last two and not the first.
    const auto& bnc4 = key(QStringLiteral("BNC4"));
    bnc4.execute(QStringLiteral(
        "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], [NUMERO FABRICANTE], TIPO, "
        "LOCALIZACAO, [NUMERO DO CLIENTE]) VALUES ('000070001', '10025', 'X1', 'F-OLD', 'PQS', 'PATIO', '00007'), "
        "('000070002', '10025', 'A1', 'F-100', 'PQS', 'RECEPCAO', '00007'), "
        "('000070002', '10026', 'A2', 'F-200', 'CO2', 'COZINHA', '00007')"));
    testsupport::concede(QStringLiteral("manutencao"));
    testsupport::concede(QStringLiteral("identifica"));
  }

  // The pointer is checked because a form without the panel yields null. The assertion ends only
  // this helper, not the test that called it.
  void abre(const char* nome) {
    form = &h.open(QString::fromLatin1(nome));
    p = InspecaoMensal::of(*form);
    ASSERT_NE(p, nullptr);
  }

  // The next print dialog, rendering the report asked for into `saida`.
  void imprime(Pedido& saida) {
    // The report is rendered inside the dialog's callback, while the run is still in progress and
    // its staged rows are in place. The callback writes through a reference, so the Pedido must
    // outlive the click that opens the dialog.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&saida](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      // The last member, the PDF text, starts empty and is filled once the rendering has
      // succeeded.
      saida = {r.nomerelatorio, r.titulorelatorio, r.formulaselecao, r.formula1, r.formula2, r.campoordenacao, {}};
      auto rel =
          report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + r.nomerelatorio + QStringLiteral(".xml"));
      ASSERT_TRUE(rel) << r.nomerelatorio.toStdString();
      rel->setRecordSelection(r.formulaselecao);
      // A slot holds a name and a value in one text, as in cliente='00007'. An empty slot gives no
      // formula and is passed over.
      for (const QString* slot : {&r.formula1, &r.formula2})
        if (const auto s = report::parseSlot(*slot, false)) rel->setFormula(s->name, s->value);
      // The folder and the PDF in it vanish at the end of the callback, so the text is extracted
      // before that.
      QTemporaryDir pasta;
      const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
      report::writePdf(rel->render(), pdf);
      saida.pdf = pdftools::text(pdf);
    });
  }

  void entrada(const QString& texto) {
    // The traceability form takes the city, client or salesman in a text box; the identification
    // sheet has no such box and takes it in an editable list. The null pointer tells the two
    // apart.
    if (p->Text3) {
      // Cleared first, so that text left by an earlier case does not mix with what is typed.
      p->Text3->clear();
      h.type(QStringLiteral("Text3"), texto);
    } else {
      p->Combo5->setEditText(texto);
      p->Combo5->setFocus();
    }
  }

  // A run from the menu item: the panel set as given, "Ok" clicked.
  struct Caso {
    const char* item;
    int formato;  // 0 Normal, 1 Em Branco, 2 Etiqueta
    // Ticked, the list is not narrowed to the month's units; unticked, the month enters the
    // selection formula. The staging by month runs in both cases.
    bool todos;
    std::optional<QString> entrada;  // none: as the menu item left it
    // "M" stands for a client handed over by another form: the traceability form then stages that
    // client's latest order instead of the month's equipment.
    QString opcaoform;
    // Chooses the sheet's sort field: true sorts by location, false by the manufacturer's number.
    bool localizacao;
    // Compared as a whole, so a missing, extra or misplaced step fails the case.
    QStringList chamadas;
    const char* modelo;  // nullptr: nothing printed
    // The first is the record selection, the next two are formula slots and the last is the sort
    // field. An empty one means that the request must hold nothing there, even if the case before
    // had set it.
    QString selecao, formula1, formula2, ordem;
    const char* mensagem = nullptr;
  };
  // Plays one case from the menu item to the print and checks the steps, the request and the
  // panel. It returns the request so that a test can go on to look at the printed text.
  Pedido roda(const Caso& c) {
    chamadas.clear();
    // Comes first because the menu item prepares the panel: on the identification sheet it fills
    // the list of cities. Values set before it could be replaced.
    h.click(QString::fromLatin1(c.item));
    p->Combo4->setCurrentIndex(4);  // "05"
    if (c.entrada) entrada(*c.entrada);
    p->check5->setChecked(c.todos);
    (c.localizacao ? p->porlocalizacao : p->porpatrimonio)->setChecked(true);
    QRadioButton* formatos[] = {p->normal, p->embranco, p->etiqueta};
    formatos[c.formato]->setChecked(true);
    // Set just before "Ok" and in every case, so that "M" from one case does not reach the next.
    s.opcaoform = c.opcaoform;
    Pedido pedido;
    // Without a model no print dialog is queued, so a case that should stop early has nothing
    // ready to answer a print.
    if (c.modelo) imprime(pedido);
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    h.click(QStringLiteral("CommandXPFree14"));
    EXPECT_EQ(chamadas, c.chamadas);
    // A run that stops has no request to compare, and its panel is left to the test to check. The
    // Pedido returned is empty.
    if (!c.modelo) return pedido;
    EXPECT_EQ(pedido.modelo, QString::fromLatin1(c.modelo));
    // The title follows the model, not the format chosen: the salesman's list with the blank
    // format prints hidropr5 and carries the ordinary title.
    EXPECT_EQ(pedido.titulo, pedido.modelo == QLatin1String("hidroeti") ? QStringLiteral("Etiqueta dos Clientes para Inspeção")
                             : pedido.modelo == QLatin1String("hidroprb")
                                 ? QStringLiteral("Relatório de Inspeção Mensal em Branco")
                                 : QStringLiteral("Relatório de Inspeção Mensal"));
    EXPECT_EQ(pedido.selecao, c.selecao);
    EXPECT_EQ(pedido.formula1, c.formula1);
    EXPECT_EQ(pedido.formula2, c.formula2);
    EXPECT_EQ(pedido.ordem, c.ordem);
    // A run that printed closes its panel; the runs that stop with an error leave it open.
    EXPECT_FALSE(p->vbx->isVisible());
    return pedido;
  }

  // The client's stored recharge month for service 10025, as text. It tells "5" from "05", which
  // shows whether a run normalised the stored months.
  QString mesdabase(const char* cliente) {
    return key(QStringLiteral("BNC7"))
        .scalar(QStringLiteral("SELECT MIN([VENCIMENTO RECARGA]) FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] = ? "
                               "AND SERVICO = '10025'"),
                {QString::fromLatin1(cliente)})
        .toString();
  }
};

// Compared character by character with the request, including the space before the equals sign and
// none after it.
const QString kMes = QStringLiteral("{PRODUTOS DOS CLIENTES.VENCIMENTO RECARGA} ='05'");
const QString kRelat = QStringLiteral("relat='REFERENTE MES ..: 05'");
const QString kExclui = QStringLiteral("BNC EXCLUI_CLIENTES_TEMP()");
const QString kMaio = QStringLiteral("BNC7 EXPORTA_MES_DE_CLIENTE(05)");
const QString kPatrimonio = QStringLiteral("+{NOVA HIDRO.numero fabricante}");
const QString kLocal = QStringLiteral("+{NOVA HIDRO.LOCALIZACAO}");

TEST_F(RelatoriosMensais, TraceabilityFormStagesAndAsksForEachModeAndFormat) {
  abre("manutencao");
  // On this form the city filters in the selection formula; the staging procedure receives no
  // city, as the empty parentheses in the next line show.
  const QString campinas = QStringLiteral("{CADASTRO DE CLIENTES.CIDADE} ='CAMPINAS'");
  const QString todas = QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSN()");
  // The cases run one after another on the same open form, so whatever one leaves behind meets the
  // next. For "allt", the ticked box gives hidropr5 and the unticked one hidropr1 with the month
  // in the selection. With a city as well, the two conditions are joined by " and "; with the city
  // alone, the formula begins with a space. The salesman cases without a valid code expect no step
  // at all, so the code is checked before anything is staged.
  const Caso casos[] = {
      {"allt", 0, true, QStringLiteral(""), {}, false, {kExclui, kMaio, todas}, "hidropr5", {}, kRelat, {}, {}},
      // Typed in lower case, the city reaches the formula in upper case.
      {"allt",
       0,
       true,
       QStringLiteral("campinas"),
       {},
       false,
       {kExclui, kMaio, todas},
       "hidropr5",
       u' ' + campinas,
       kRelat,
       {},
       {}},
      {"allt",
       0,
       false,
       QStringLiteral("CAMPINAS"),
       {},
       false,
       {kExclui, kMaio, todas},
       "hidropr1",
       kMes + QStringLiteral(" and ") + campinas,
       kRelat,
       {},
       {}},
      {"allt", 1, false, QStringLiteral(""), {}, false, {kExclui, kMaio, todas}, "hidroprb", kMes, kRelat, {}, {}},
      // The labels cover the month's clients whatever the mode and box say.
      {"allt",
       2,
       false,
       QStringLiteral("CAMPINAS"),
       {},
       false,
       {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSM()")},
       "hidroeti",
       {},
       {},
       {},
       {}},
      {"mensavend",
       2,
       true,
       QStringLiteral("00001"),
       {},
       false,
       {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSM()")},
       "hidroeti",
       {},
       {},
       {},
       {}},
      // The client's sheet: the month's equipment of every client due, or
      // the units of its latest order when another form handed it over.
      {"mensal",
       0,
       true,
       QStringLiteral("00007"),
       {},
       false,
       {QStringLiteral("BNC3 LIMPA_NOVA_HIDRO()"), kExclui, kMaio, QStringLiteral("BNC EXPORTA_TODOS_CLIENTES_PARA_MESTRE2()")},
       "hidroprc",
       {},
       {},
       QStringLiteral("cliente='00007'"),
       kPatrimonio},
      {"mensal",
       1,
       false,
       QStringLiteral("00007"),
       QStringLiteral("M"),
       true,
       {QStringLiteral("BNC3 LIMPA_NOVA_HIDRO()"), QStringLiteral("BNC4 ENVIA_PREVIA_RELATORIO_PARA_MESTRE2(00007)"),
        QStringLiteral("BNC EXPORTA_CLIENTE_SEM_ORDEM_PARA_MESTRE2(00007)")},
       "hidroprb",
       {},
       kRelat,
       QStringLiteral("cliente='00007'"),
       kLocal},
      {"mensal",
       0,
       false,
       QStringLiteral("00099"),
       QStringLiteral("M"),
       false,
       {QStringLiteral("BNC3 LIMPA_NOVA_HIDRO()"), QStringLiteral("BNC4 ENVIA_PREVIA_RELATORIO_PARA_MESTRE2(00099)"),
        QStringLiteral("BNC EXPORTA_CLIENTE_SEM_ORDEM_PARA_MESTRE2(00099)")},
       nullptr,
       {},
       {},
       {},
       {},
       "Cliente Não Cadastrado OU Não há Dados!\rOperação Encerrada!"},
      // Due this month, GAMA has nothing of its own to show.
      {"mensal",
       0,
       false,
       QStringLiteral("00011"),
       QStringLiteral("M"),
       false,
       {QStringLiteral("BNC3 LIMPA_NOVA_HIDRO()"), QStringLiteral("BNC4 ENVIA_PREVIA_RELATORIO_PARA_MESTRE2(00011)"),
        QStringLiteral("BNC EXPORTA_CLIENTE_SEM_ORDEM_PARA_MESTRE2(00011)")},
       nullptr,
       {},
       {},
       {},
       {},
       "Não Há Dados para Imprimir!"},
      {"mensavend",
       0,
       false,
       QStringLiteral("00001"),
       {},
       false,
       {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSM(00001)")},
       "hidropr1",
       kMes,
       {},
       {},
       {}},
      // The salesman's list clears what the blank form set.
      {"mensavend",
       1,
       true,
       QStringLiteral("00001"),
       {},
       false,
       {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSM(00001)")},
       "hidropr5",
       {},
       {},
       {},
       {}},
      {"mensavend", 0, true, QStringLiteral(""), {}, false, {}, nullptr, {}, {}, {}, {}, "Digite o Vendedor!"},
      {"mensavend", 0, true, QStringLiteral("00099"), {}, false, {}, nullptr, {}, {}, {}, {}, "Vendedor Não cadastrado!"},
  };
  for (const Caso& c : casos) {
    // Names the item, format and entry in any failure, since all cases share the same assertions.
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.formato) + " " + c.entrada.value_or(QString()).toStdString());
    roda(c);
  }
  // The month box starts empty here; the traceability form leaves the
  // recharge months as they are.
  EXPECT_EQ(mesdabase("00009"), QStringLiteral("5"));
}

TEST_F(RelatoriosMensais, SalesmanNotFoundStaysWithoutMode) {
  abre("manutencao");
  roda({"mensavend", 0, true, QStringLiteral(""), {}, false, {}, nullptr, {}, {}, {}, {}, "Digite o Vendedor!"});
  // After an empty code the panel keeps both its mode and its prompt, so the code can be typed and
  // "Ok" pressed without going back to the menu.
  EXPECT_TRUE(p->vbx->isVisible());
  EXPECT_EQ(p->Label29->text(), QStringLiteral("Especificar o Vendedor"));  // type the code and press Ok again
  // Typed straight into the waiting panel, without clicking the menu item again; going through
  // roda would set the mode anew.
  p->Text3->setText(QStringLiteral("00099"));
  h.dialogs().expectMessage(QStringLiteral("Vendedor Não cadastrado!"));
  h.click(QStringLiteral("CommandXPFree14"));
  EXPECT_TRUE(p->vbx->isVisible());
  // Unlike the empty code, an unknown one drops the mode, and the prompt goes with it.
  EXPECT_TRUE(p->Label29->text().isEmpty());
  // Without a mode the labels still print.
  p->etiqueta->setChecked(true);
  // The month chosen by roda is still in place, so this run is not stopped for lack of one. The
  // format alone decides the labels.
  Pedido pedido;
  imprime(pedido);
  h.click(QStringLiteral("CommandXPFree14"));
  EXPECT_EQ(pedido.modelo, QStringLiteral("hidroeti"));
}

TEST_F(RelatoriosMensais, IdentificationSheetStagesAndAsksForEachModeAndFormat) {
  abre("identifica");
  // Opened in May: June is the month shown.
  EXPECT_EQ(p->Combo4->currentText(), QStringLiteral("06"));
  h.click(QStringLiteral("allt"));
  // The menu item fills the list and selects its first city, which is what a case with no entry of
  // its own runs with.
  EXPECT_EQ(p->Combo5->currentText(), QStringLiteral("CAMPINAS"));
  QStringList cidades;
  for (int i = 0; i < p->Combo5->count(); ++i) cidades << p->Combo5->itemText(i);
  // CAMPINAS appears once although two clients live there, and DELTA's city of two spaces is left
  // out.
  EXPECT_EQ(cidades, (QStringList{"CAMPINAS", "SANTA BARBARA D'OESTE"}));

  // Without a city the sheet stages through EXPORTA_CLIENTES_ORCAMENTOSNA, where the traceability
  // form uses EXPORTA_CLIENTES_ORCAMENTOSN.
  const QString todas = QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSNA()");
  // The city, typed in lower case or taken from the list, reaches the staging in upper case as a
  // value, and the selection holds at most the month. The labels case leaves the list as the menu
  // item set it and still stages without a city. For a client or salesman the text is "code-name":
  // "00002-MARIA" reaches the procedure as 00002, and "00009-BETA" the sheet's formula as 00009.
  const Caso casos[] = {
      {"allt", 0, true, QStringLiteral(""), {}, false, {kExclui, kMaio, todas}, "hidropr5", {}, kRelat, {}, {}},
      // The city goes to the staging, never to the formula.
      {"allt",
       0,
       false,
       std::nullopt,
       {},
       false,
       {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSN(CAMPINAS)")},
       "hidropr1",
       kMes,
       kRelat,
       {},
       {}},
      {"allt",
       1,
       true,
       QStringLiteral("campinas"),
       {},
       false,
       {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSN(CAMPINAS)")},
       "hidroprb",
       {},
       kRelat,
       {},
       {}},
      {"allt", 2, true, {}, {}, false, {kExclui, kMaio, todas}, "hidroeti", {}, {}, {}, {}},
      // A salesman chosen from the list is looked up by its code.
      {"mensavend",
       0,
       false,
       QStringLiteral("00002-MARIA"),
       {},
       false,
       {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSM(00002)")},
       "hidropr1",
       kMes,
       {},
       {},
       {}},
      {"mensal",
       0,
       false,
       QStringLiteral("00009-BETA"),
       {},
       false,
       {QStringLiteral("BNC3 LIMPA_NOVA_HIDRO()"), kExclui, kMaio, QStringLiteral("BNC EXPORTA_TODOS_CLIENTES_PARA_MESTRE2()")},
       "hidroprc",
       {},
       {},
       QStringLiteral("cliente='00009'"),
       kPatrimonio},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.formato) + " " + c.entrada.value_or(QString()).toStdString());
    roda(c);
  }
  EXPECT_EQ(mesdabase("00009"), QStringLiteral("05"));  // "5" got its leading zero

  h.click(QStringLiteral("mensavend"));
  // The second click checks that the list is filled afresh and not added to: still two salesmen,
  // not four.
  h.click(QStringLiteral("mensavend"));
  QStringList vendedores;
  for (int i = 0; i < p->Combo5->count(); ++i) vendedores << p->Combo5->itemText(i);
  // Sorted by code. The salesman with a blank code and the one without a name, both put in by
  // SetUp, are not offered.
  EXPECT_EQ(vendedores, (QStringList{"00001-JOAO", "00002-MARIA"}));
}

TEST_F(RelatoriosMensais, WithoutAMonthTheRunAsksForIt) {
  abre("manutencao");
  h.click(QStringLiteral("allt"));
  // No month is proposed on this form, whereas the identification sheet opens with the next one.
  EXPECT_EQ(p->Combo4->currentIndex(), -1);
  h.dialogs().expectMessage(QStringLiteral("Entre o Mês!"));
  h.click(QStringLiteral("CommandXPFree14"));
  // The month is asked for before the first staging step, so what was staged earlier stays
  // untouched.
  EXPECT_TRUE(chamadas.isEmpty());
  // Still open and with its prompt, so the user can choose the month and press "Ok" again.
  EXPECT_TRUE(p->vbx->isVisible());
  EXPECT_EQ(p->Label29->text(), QStringLiteral("Especificar a Cidade?"));
}

// The printed families: the lists, the blank form in both its shapes, the
// client's sheet and the labels, each showing the month's clients only.
TEST_F(RelatoriosMensais, EachTemplateFamilyPrintsTheStagedClients) {
  abre("identifica");
  const QString todas = QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSNA()");
  // Month 05 without a city: the selection holds only the month, and clients from both cities
  // appear.
  Pedido lista =
      roda({"allt", 0, false, QStringLiteral(""), {}, false, {kExclui, kMaio, todas}, "hidropr1", kMes, kRelat, {}, {}});
  EXPECT_TRUE(lista.pdf.contains(QStringLiteral("REFERENTE MES ..: 05")));
  EXPECT_TRUE(lista.pdf.contains(QStringLiteral("ACME EXTINTORES")));
  EXPECT_TRUE(lista.pdf.contains(QStringLiteral("BETA NAVAL")));         // its "5" became "05"
  EXPECT_TRUE(lista.pdf.contains(QStringLiteral("EXTINTOR PQS 4 KG")));  // the description refreshed from the service
  EXPECT_FALSE(lista.pdf.contains(QStringLiteral("EXTINTOR CO2 6 KG\n"))) << "ACME's November unit";
  EXPECT_FALSE(lista.pdf.contains(QStringLiteral("DELTA")));

  // The same staging without the month in the selection: ACME is staged because of its May unit,
  // and its November unit now prints along with it.
  Pedido todos = roda({"allt", 0, true, QStringLiteral(""), {}, false, {kExclui, kMaio, todas}, "hidropr5", {}, kRelat, {}, {}});
  EXPECT_TRUE(todos.pdf.contains(QStringLiteral("2027"))) << "ACME's November unit, due for its test in 2027";

  Pedido branco =
      roda({"allt", 1, false, QStringLiteral(""), {}, false, {kExclui, kMaio, todas}, "hidroprb", kMes, kRelat, {}, {}});
  // "Visto" is text of the blank form's template, looked for in both of its shapes: the list here
  // and the client's sheet below.
  EXPECT_TRUE(branco.pdf.contains(QStringLiteral("Visto")));
  EXPECT_TRUE(branco.pdf.contains(QStringLiteral("GAMA FORNOS")));

  Pedido etiquetas = roda({"allt", 2, false, {}, {}, false, {kExclui, kMaio, todas}, "hidroeti", {}, {}, {}, {}});
  for (const char* nome : {"ACME EXTINTORES", "BETA NAVAL", "GAMA FORNOS"})
    EXPECT_TRUE(etiquetas.pdf.contains(QString::fromLatin1(nome)));
  // DELTA has no units at all, so no month can bring it into the staging.
  EXPECT_FALSE(etiquetas.pdf.contains(QStringLiteral("DELTA")));

  // The steps for a client handed over by another form. Both sheets below expect the same ones, as
  // the format changes the print and not the staging.
  const QStringList previa{QStringLiteral("BNC3 LIMPA_NOVA_HIDRO()"),
                           QStringLiteral("BNC4 ENVIA_PREVIA_RELATORIO_PARA_MESTRE2(00007)"),
                           QStringLiteral("BNC EXPORTA_CLIENTE_SEM_ORDEM_PARA_MESTRE2(00007)")};
  Pedido folha = roda({"mensal",
                       0,
                       false,
                       QStringLiteral("00007"),
                       QStringLiteral("M"),
                       false,
                       previa,
                       "hidroprc",
                       {},
                       {},
                       QStringLiteral("cliente='00007'"),
                       kPatrimonio});
  EXPECT_TRUE(folha.pdf.contains(QStringLiteral("00007 - ACME EXTINTORES")));
  // Comes from the latest order, 000070002.
  EXPECT_TRUE(folha.pdf.contains(QStringLiteral("F-200")));
  EXPECT_FALSE(folha.pdf.contains(QStringLiteral("F-OLD"))) << "a unit of the earlier order";

  Pedido folhabranca = roda({"mensal",
                             1,
                             false,
                             QStringLiteral("00007"),
                             QStringLiteral("M"),
                             true,
                             previa,
                             "hidroprb",
                             {},
                             kRelat,
                             QStringLiteral("cliente='00007'"),
                             kLocal});
  // The blank sheet is sorted by location here and prints it; COZINHA is where the unit F-200
  // stands.
  EXPECT_TRUE(folhabranca.pdf.contains(QStringLiteral("COZINHA")));
  EXPECT_TRUE(folhabranca.pdf.contains(QStringLiteral("Visto")));
  // GAMA has a unit due in May as well, so its absence shows that the sheet holds one client and
  // not the month's.
  EXPECT_FALSE(folhabranca.pdf.contains(QStringLiteral("GAMA FORNOS")));
}

TEST_F(RelatoriosMensais, ACityWithAnApostropheStaysOneLiteral) {
  abre("manutencao");
  // The city is written inside quotes in the formula, so its apostrophe has to be doubled: D'OESTE
  // becomes D''OESTE. Left single, it would end the literal after the D.
  Pedido pedido = roda({"allt",
                        0,
                        false,
                        QStringLiteral("SANTA BARBARA D'OESTE"),
                        {},
                        false,
                        {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSN()")},
                        "hidropr1",
                        kMes + QStringLiteral(" and {CADASTRO DE CLIENTES.CIDADE} ='SANTA BARBARA D''OESTE'"),
                        kRelat,
                        {},
                        {}});
  // ACME is the one client of that city and GAMA is from CAMPINAS, so the pair shows that the
  // doubled apostrophe still matches the stored name.
  EXPECT_TRUE(pedido.pdf.contains(QStringLiteral("ACME EXTINTORES")));
  EXPECT_FALSE(pedido.pdf.contains(QStringLiteral("GAMA FORNOS")));
}

// In the sheet the city is a value bound to the staging.
TEST_F(RelatoriosMensais, TheSheetStagesTheCityItself) {
  abre("identifica");
  // The same city as in the test above, but with a single apostrophe in the recorded call: a bound
  // value needs no doubling. The selection is left with the month alone.
  Pedido pedido = roda({"allt",
                        0,
                        false,
                        QStringLiteral("SANTA BARBARA D'OESTE"),
                        {},
                        false,
                        {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSN(SANTA BARBARA D'OESTE)")},
                        "hidropr1",
                        kMes,
                        kRelat,
                        {},
                        {}});
  // ACME matches the city and BETA, also due in May, does not. The selection has no city, so the
  // filtering was done by the staging.
  EXPECT_TRUE(pedido.pdf.contains(QStringLiteral("ACME EXTINTORES")));
  EXPECT_FALSE(pedido.pdf.contains(QStringLiteral("BETA NAVAL")));
}

// A staging step that fails ends the run: no later step, no print of what
// an earlier run left staged.
TEST_F(RelatoriosMensais, AFailingStepPrintsNothing) {
  abre("manutencao");
  // A complete run first, so that rows for the labels are already staged when the next run fails.
  roda({"allt",
        2,
        false,
        QStringLiteral(""),
        {},
        false,
        {kExclui, kMaio, QStringLiteral("BNC EXPORTA_CLIENTES_ORCAMENTOSM()")},
        "hidroeti",
        {},
        {},
        {},
        {}});
  // Takes the place of the recording wrapper under the same catalogue and name, with the parameter
  // it is called with. The second step then fails while the first still does its work.
  db::procedures().add(QStringLiteral("ORCAMENTOS"), QStringLiteral("EXPORTA_MES_DE_CLIENTE"),
                       {{QStringLiteral("@mes"), db::ColumnType::Text, 2}}, [this](db::ProcedureCall&) {
                         // Noted before the throw, so the record shows that the step was reached.
                         chamadas << QStringLiteral("falhou");
                         throw db::DbError(db::err::CommandError, QStringLiteral("sem espaço"));
                       });
  // The error is shown as a question answered with OK, and it names the connection key and the
  // procedure that failed.
  h.dialogs()
      .expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC7 : EXPORTA_MES_DE_CLIENTE"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbOK);
  // The record ends at the failed step: EXPORTA_CLIENTES_ORCAMENTOSM, which the first run reached,
  // does not follow.
  roda({"allt", 2, false, QStringLiteral(""), {}, false, {kExclui, QStringLiteral("falhou")}, nullptr, {}, {}, {}, {}});
  EXPECT_TRUE(p->vbx->isVisible());
}

// The staging lock: kept from the first step to the end of the print, and
// a station that finds it taken waits for it.
TEST_F(RelatoriosMensais, TheStagingLockIsHeldToTheEndAndAnotherStationWaits) {
  abre("manutencao");
  // Queued instead of imprime: while the print dialog is open, it looks from another station
  // whether the staging lock is taken, and counts it if so.
  imprimetravado();
  h.click(QStringLiteral("allt"));
  p->Combo4->setCurrentIndex(4);
  p->etiqueta->setChecked(true);
  h.click(QStringLiteral("CommandXPFree14"));
  // One print, and the lock was still held during it.
  EXPECT_EQ(travada, 1);

  // Shared between the two threads, hence atomic: one says that the other station has the lock,
  // the other that it is about to let it go.
  std::atomic<bool> tomada{false}, solta{false};
  bool esperou = false;
  std::thread outra([&] {
    // The lock is taken on a connection of its own, as a second station would have it.
    auto conexao = testDatabase().connect();
    db::StagingLock trava(*conexao);
    tomada = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Set while the lock is still held, since trava is released only when the thread's function
    // ends. Whoever gets the lock afterwards is therefore sure to find it true.
    solta = true;
  });
  while (!tomada) std::this_thread::yield();
  // The first staging step is replaced by one that only notes whether the lock had been given up
  // by then. It holds the locals of this test by reference and adds nothing to chamadas.
  db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("EXCLUI_CLIENTES_TEMP"), {},
                       [&](db::ProcedureCall&) { esperou = solta; });
  // Clicked only once the other station is known to hold the lock; otherwise the run could take it
  // first and have nothing to wait for. The month is still the one chosen above.
  h.click(QStringLiteral("allt"));
  p->etiqueta->setChecked(true);
  Pedido pedido;
  imprime(pedido);
  h.click(QStringLiteral("CommandXPFree14"));
  // The thread uses locals of this test, so it must have ended before they go.
  outra.join();
  EXPECT_TRUE(esperou) << "the first step ran while the other station held the lock";
  EXPECT_EQ(pedido.modelo, QStringLiteral("hidroeti"));

  // Kept longer than a station waits: the run says so and stages nothing.
  auto conexao = testDatabase().connect();
  // Now held by the test itself until its end, so the run below cannot obtain it however long it
  // waits.
  db::StagingLock trava(*conexao);
  // The wait limit is a setting for the whole program; it is kept here and put back after the
  // click so that later tests wait as usual.
  const int espera = db::StagingLock::defaultTimeout();
  // Short, presumably in milliseconds like the sleep above, so that the run gives up quickly.
  db::StagingLock::setDefaultTimeout(50);
  chamadas.clear();
  h.click(QStringLiteral("allt"));
  h.dialogs()
      .expectQuestion(
          QStringLiteral("Erro%1 na linha: 10 - Outra estação está preparando um relatório; tente novamente em instantes")
              .arg(db::err::Timeout))
      .answer(ui::vbOK);
  h.click(QStringLiteral("CommandXPFree14"));
  db::StagingLock::setDefaultTimeout(espera);
  // The run stopped at the lock, ahead of the steps that the wrappers record.
  EXPECT_TRUE(chamadas.isEmpty());
}

}  // namespace
