// The withdrawal order's printed forms and period reports: every print
// through a recording registry (procedures, keys, values, template, title
// and formulas), the board's period formulas, the right to print checked
// before any staging, and the templates rendered from a fixture.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "common/datainc.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "secondline/p1_lote_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/recorded_procedures.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/order_papers_record.h"
#include "workshop/order_record.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

using Acao = void (workshop::ordemretira::*)();

// Copy of what a print had requested at the moment its dialog opened. It holds copies because
// common::relatorio() hands out a shared request that the next print writes over.
struct Pedido {
  QStringList procedimentos;
  QString modelo, titulo, selecao, selecao2, formula1;
  // Holds what stagingHeldElsewhere() answered while the dialog was open; the same question after
  // the print returns gives the opposite answer.
  bool travado = false;
};

// Fixture that opens the real order form on test databases. Its handlers are called through member
// pointers, and a print is observed at two points: the calls collected in chamadas and the shared
// report request read while the print dialog is open.
class Papeis : public testsupport::DbTest {
 protected:
  // Drives the clock, the form and the dialogs. A dialog or message has to be announced to it
  // before the action that raises it.
  FormHarness h;
  workshop::ordemretira* f = nullptr;
  // Held by shared pointer because gravachamadas receives it too, so the fixture and the recorders
  // write and read one list.
  std::shared_ptr<QStringList> chamadas = std::make_shared<QStringList>();

  // The order matters. The clock is set before the form opens because the preset periods are
  // counted from it, the schemas come before the extra tables, and the forms and the granted right
  // must be in place before open() asks for the form by name.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    // The client copies the papers stage, declared by the reports area.
    testsupport::installProgramTables({{"mestre2", "CADASTRO DE CLIENTES"}, {"mestre3", "CADASTRO DE CLIENTES"}});
    workshop::registerProcedures(db::procedures());
    gravaprocedimentos();
    workshop::registerForms(ui::forms());
    // The prints open their dialog under this name. A bare FormBase is enough, since the tests
    // read the shared request and use no control of the dialog.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    testsupport::concede(QStringLiteral("ordemretira"));
    // The cast holds as long as the form registered under this name is an ordemretira. The fixture
    // borrows the pointer and does not delete it.
    f = static_cast<workshop::ordemretira*>(&h.open(QStringLiteral("ordemretira")));
  }

  // Every procedure a print names records its call, then runs as it is.
  void gravaprocedimentos() {
    // Procedures are named by database and name together, since LIMPA_CADASTRO_DE_CLIENTES exists
    // in both mestre2 and mestre3. The recorded text shows the connection key instead: mestre2
    // appears as BNC3, mestre3 as BNC4, mestre1 as BNC, mestre4 as BNC5 and mestre5 as BNC6. This
    // has to run after registerProcedures, which supplies the procedures being recorded. A print
    // that gains a procedure needs an entry here for its call to show up in the expected lists.
    testsupport::gravachamadas(
        {
            {"mestre5", "exportacertificado"},
            {"mestre2", "LIMPA_ORDEM"},
            {"mestre2", "EXCLUI_ORDEM"},
            {"mestre2", "LIMPA_NOVA_HIDRO"},
            {"mestre2", "LIMPA_TESTE_MANGUEIRA"},
            {"mestre2", "LIMPA_ANDAMENTOS"},
            {"mestre2", "LIMPA_ANDAMENTOS2"},
            {"mestre2", "LIMPA_CADASTRO_DE_CLIENTES"},
            {"mestre3", "LIMPA_CADASTRO_DE_CLIENTES"},
            {"mestre3", "EXPORTA_ORDEM_PARA_MESTRE2"},
            {"mestre3", "ANEXAR_ORDEMSERVICO"},
            {"mestre3", "ANEXAR_A_ORDEM1"},
            {"mestre3", "ANEXAR_ORDEM"},
            {"mestre3", "envia_relatorio_de_teste_reprovados_para_mestre2"},
            {"mestre3", "LIMPA_ORDEM1"},
            {"mestre3", "ANEXAR_ANDAMENTO_POR_PERIODO"},
            {"mestre3", "ENVIAR_ANDAMENTO_POR_PERIODO"},
            {"mestre3", "ANDAMENTO_R"},
            {"mestre1", "EXPORTA_CLIENTE_MESTRE3"},
            {"mestre1", "EXPORTA_CLIENTE_MESTRE2"},
            {"mestre4", "EXPORTA_TESTE_MANGUEIRA1"},
        },
        chamadas);
  }

  // Runs the print and returns what reached the print dialog.
  Pedido imprime(Acao acao) {
    // Cleared per print, so that the expected list of one case does not include the calls of the
    // case before it.
    chamadas->clear();
    Pedido p;
    // The callback is queued first and runs inside the handler, while the dialog is open. That is
    // the moment when staging is finished and its lock still held, so both can be captured.
    // Capturing p by reference works because the handler returns before p does.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      p = {*chamadas,
           r.nomerelatorio,
           r.titulorelatorio,
           r.formulaselecao,
           r.formulaselecao2,
           r.formula1,
           testDatabase().stagingHeldElsewhere()};
    });
    (f->*acao)();
    // A print that stopped before its dialog leaves the expectation unused and fails here, with an
    // empty Pedido returned.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    return p;
  }

  // Queues a confirmed period. The dates travel through common::shared(), and Confirmado is what
  // tells the handler that the user accepted. The lambda keeps the bare pointers until the dialog
  // opens, so pass string literals or other text that lives that long.
  void aceitaperiodo(const char* inicio, const char* fim) {
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([inicio, fim](ui::FormBase& d) {
      common::shared().datainicial = QString::fromLatin1(inicio);
      common::shared().datafinal = QString::fromLatin1(fim);
      d.setModalResult(common::DATAINC::Confirmado);
    });
  }

  // Passes the template, both selections and the first formula, but not the title, so a title
  // missing from the rendered text says nothing about the request.
  static QString renderiza(const Pedido& p) { return testsupport::textoimpresso(p.modelo, p.selecao, p.selecao2, {p.formula1}); }

  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
};

TEST_F(Papeis, EveryPrintStagesNamesItsTemplateAndFormulas) {
  // The order number starts with 00013 while the client field says 00014, which shows where each
  // value comes from. In the table below thbr_Click exports client 00014 from the field;
  // osbr_Click and osp_Click export 00013 from the number, yet their selection formula names
  // 00014.
  f->t[0]->setText(QStringLiteral("0001324005"));
  f->t[4]->setText(QStringLiteral("00014"));  // the client field disagrees with the number
  const QString branco = QStringLiteral("Ordem de Retirada em Branco");
  const QString hidro = QStringLiteral("Teste Hidrostático Formulário em Branco");
  const QString cliente = QStringLiteral("{ORDEM RETIRADA.CODIGO CLIENTE} = '00014'");
  // One row per print: the handler, the calls in the order they must run, the template, the title
  // and the two selection formulas.
  struct Caso {
    Acao acao;
    QStringList procedimentos;
    QString modelo, titulo, selecao, selecao2;
  };
  // Calls read as NAME@CONNECTION(arguments), and an empty list means that no recorded procedure
  // may run. The templates ordereBR and orderebr are different papers that differ in case alone,
  // so the comparison must stay case-sensitive.
  const Caso casos[] = {
      {&workshop::ordemretira::certific_Click,
       {"exportacertificado@BNC6(0001324005)"},
       "certifc",
       "Certificado de Equipamentos Aprovados!",
       {},
       {}},
      {&workshop::ordemretira::thbr_Click,
       {"LIMPA_ORDEM@BNC3()", "LIMPA_CADASTRO_DE_CLIENTES@BNC4()", "EXPORTA_CLIENTE_MESTRE3@BNC(00014)",
        "EXPORTA_CLIENTE_MESTRE2@BNC(00014)", "EXPORTA_ORDEM_PARA_MESTRE2@BNC4(0001324005)"},
       "hidrobr",
       hidro,
       {},
       {}},
      {&workshop::ordemretira::testehd_Click, {}, "hidrobr1", hidro, {}, {}},
      {&workshop::ordemretira::BR_Click, {"EXCLUI_ORDEM@BNC3()"}, "ordereBR", branco, {}, {}},
      {&workshop::ordemretira::osbr_Click,
       {"EXCLUI_ORDEM@BNC3()", "LIMPA_CADASTRO_DE_CLIENTES@BNC3()", "EXPORTA_CLIENTE_MESTRE3@BNC(00013)",
        "EXPORTA_CLIENTE_MESTRE2@BNC(00013)", "ANEXAR_ORDEMSERVICO@BNC4(0001324005)"},
       "orderebr",
       branco,
       cliente,
       {}},
      {&workshop::ordemretira::si_Click, {"EXCLUI_ORDEM@BNC3()", "ANEXAR_A_ORDEM1@BNC4(0001324005)"}, "orderesi", branco, {}, {}},
      {&workshop::ordemretira::osp_Click,
       {"EXCLUI_ORDEM@BNC3()", "EXPORTA_CLIENTE_MESTRE3@BNC(00013)", "EXPORTA_CLIENTE_MESTRE2@BNC(00013)",
        "ANEXAR_ORDEM@BNC4(0001324005,0)"},
       "ordereTI",
       "Ordem de Retirada",
       cliente,
       {}},
      {&workshop::ordemretira::mater_Click, {}, "versopec", "Relatório de Requisição de Peças", {}, {}},
      {&workshop::ordemretira::qsats_Click, {}, "satisfa", "Questionário de Satisfação do Cliente!", {}, {}},
      {&workshop::ordemretira::receb_Click,
       {},
       "RECEBIMENTO",
       "Formulario de Recebimento",
       {},
       "{ORDEM.NUMERO RETIRADA} = '0001324005' and not {ORDEM.producao p1}"},
      {&workshop::ordemretira::reprov_Click,
       {"LIMPA_NOVA_HIDRO@BNC3()", "EXPORTA_ORDEM_PARA_MESTRE2@BNC4(0001324005)",
        "envia_relatorio_de_teste_reprovados_para_mestre2@BNC4(0001324005,0)"},
       "reprov",
       "Relatorio de Equipamentos Reprovados!",
       {},
       {}},
      {&workshop::ordemretira::mrepro_Click,
       {"LIMPA_TESTE_MANGUEIRA@BNC3()", "LIMPA_ORDEM@BNC3()", "EXPORTA_ORDEM_PARA_MESTRE2@BNC4(0001324005)",
        "EXPORTA_TESTE_MANGUEIRA1@BNC5(0001324005)"},
       "mangrepr",
       "Relatório de Ordem de Serviço de Mangueira REPROVADAS",
       {},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modelo.toStdString());
    const Pedido p = imprime(c.acao);
    EXPECT_EQ(p.procedimentos, c.procedimentos);
    EXPECT_EQ(p.modelo, c.modelo);
    EXPECT_EQ(p.titulo, c.titulo);
    EXPECT_EQ(p.selecao, c.selecao);
    EXPECT_EQ(p.selecao2, c.selecao2);
    // None of these papers carries a period, so the caption formula used by the period reports has
    // to stay empty.
    EXPECT_TRUE(p.formula1.isEmpty());
    EXPECT_TRUE(p.travado);  // the staging lock is held while the print runs
    EXPECT_TRUE(h.dialogs().messages().isEmpty()) << h.dialogs().messages().join(u'|').toStdString();
  }
  // The lock must be given back once the last print has returned, or later staging would find it
  // held.
  EXPECT_FALSE(testDatabase().stagingHeldElsewhere());

  // The entry and progress report: the period's texts reach the two period procedures.
  aceitaperiodo("01/03/2024", "15/03/2024");
  // The period dialog was queued before imprime queues the print dialog, matching the order in
  // which the handler opens them.
  const Pedido p = imprime(&workshop::ordemretira::reland_Click);
  // The typed 01/03/2024 arrives as 2024-03-01 00:00:00, and the end is midnight at the start of
  // 15 March, unlike the board's report, which runs to 23:00. The extra parentheses keep the
  // commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(p.procedimentos,
            (QStringList{"LIMPA_ANDAMENTOS@BNC3()", "LIMPA_ANDAMENTOS2@BNC3()", "LIMPA_ORDEM1@BNC4()",
                         "ANEXAR_ANDAMENTO_POR_PERIODO@BNC4(2024-03-01 00:00:00,2024-03-15 00:00:00)",
                         "ENVIAR_ANDAMENTO_POR_PERIODO@BNC4(2024-03-01 00:00:00,2024-03-15 00:00:00)", "ANDAMENTO_R@BNC4()"}));
  EXPECT_EQ(p.modelo, QStringLiteral("andamen2"));
  EXPECT_EQ(p.titulo, QStringLiteral("Relatório de andamento"));
  EXPECT_EQ(f->estadoform, 1);
}

TEST_F(Papeis, PrintsThatNeedAnOrderOrTheRightToPrintStopBeforeStaging) {
  // The order number has not been filled in yet, so both handlers must stop at the message.
  for (Acao a : {&workshop::ordemretira::osp_Click, &workshop::ordemretira::receb_Click}) {
    h.dialogs().expectMessage(QStringLiteral("Digite Um Número de O.R por Favor!"));
    (f->*a)();
  }
  // A cancelled period prints nothing.
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  // The expected dialog has no callback that sets Confirmado, so the handler sees a cancelled
  // period.
  f->reland_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas->isEmpty());

  // Another station's staging, in mestre2's copy of the orders.
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES ('OUTRA ESTAÇÃO')"));
  // Withdrawn after the form has opened, so the handlers must look at the right when they print
  // and not rely on what held at opening.
  security::direitos().podeimprimir = false;
  // With a number present, a missing order can no longer be the reason a print stops.
  f->t[0]->setText(QStringLiteral("0001324005"));
  for (Acao a :
       {&workshop::ordemretira::BR_Click, &workshop::ordemretira::reprov_Click, &workshop::ordemretira::certific_Click}) {
    h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
    (f->*a)();
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The list is not cleared anywhere in this test, so this covers the refused prints as well as
  // the earlier ones.
  EXPECT_TRUE(chamadas->isEmpty());
  // BR_Click's staging begins with EXCLUI_ORDEM on this same connection, so the other station's
  // row still being there shows the refusal came first.
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 1);
}

// "Este Mês" on 15 March 2024 with the entry date chosen: the period from
// the first of the month at midnight to 23:00 of the day, on the main line;
// the report lists exactly those orders.
TEST_F(Papeis, TheBoardsPeriodReport) {
  const auto ordem = [&](const char* numero, const char* entrada) {
    testsupport::umaordem(QString::fromLatin1(numero), {}, [entrada](workshop::CabecalhoOrdem& c) {
      c.nome = QStringLiteral("ACME");
      c.entrada = QString::fromLatin1(entrada);
    });
  };
  // These two fall on the first and the last day of the period, and both must be listed.
  ordem("0001324001", "01/03/2024");
  ordem("0001324002", "15/03/2024");
  // Dated inside the period, so the producao p1 condition alone can keep it out of the report.
  testsupport::umaordemdasegundalinha(QStringLiteral("0001324003"),
                                      [](secondline::CabecalhoOrdem& c) { c.entrada = QStringLiteral("10/03/2024"); });
  // The day before the start, 2024 being a leap year; the next order falls one day after the end.
  ordem("0001324004", "29/02/2024");
  ordem("0001324005", "16/03/2024");

  f->Combo1->setCurrentIndex(0);
  // Both options must lead to the same period, formulas and listed orders.
  for (int opcao : {2, 8}) {
    f->Option2[opcao]->setChecked(true);
    QString presetinicio, presetfim;
    // Accepts the period the board proposes: the boxes are read while the dialog exists, kept for
    // the checks below, and copied unchanged into the shared dates.
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([&](ui::FormBase& d) {
      auto& dialogo = static_cast<common::DATAINC&>(d);
      presetinicio = dialogo.Text1->text();
      presetfim = dialogo.Text2->text();
      common::shared().datainicial = presetinicio;
      common::shared().datafinal = presetfim;
      d.setModalResult(common::DATAINC::Confirmado);
    });
    const Pedido p = imprime(&workshop::ordemretira::CommandXPFree4_Click);
    EXPECT_EQ(presetinicio, QStringLiteral("01/03/2024"));
    EXPECT_EQ(presetfim, QStringLiteral("15/03/2024"));
    EXPECT_EQ(f->inicioperiodo, QDate(2024, 3, 1));
    EXPECT_EQ(p.modelo, QStringLiteral("relextin1"));
    EXPECT_EQ(p.titulo, QStringLiteral("Relatório de Ordens de serviço por período"));
    // The end box shows just 15/03/2024, but the formula extends it to 23:00, so times during the
    // last day up to that hour are included.
    EXPECT_EQ(p.selecao, QStringLiteral("{ORDEM.producao p1} = False and {ORDEM.DATA ENTRADA} in "
                                        "DateTime(2024,03,01,00,00,00) to DateTime(2024,03,15,23,00,00)"));
    EXPECT_EQ(p.formula1, QStringLiteral("peri = 'A partir de : 01/03/2024 até :15/03/2024'"));
    const QString texto = renderiza(p);
    EXPECT_TRUE(texto.contains(QStringLiteral("A partir de : 01/03/2024 até :15/03/2024"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("0001324001")));
    EXPECT_TRUE(texto.contains(QStringLiteral("0001324002")));
    for (const char* fora : {"0001324003", "0001324004", "0001324005"})
      EXPECT_FALSE(texto.contains(QString::fromLatin1(fora))) << fora;
  }

  // Cancelled: from the preset start on, with the start alone in the caption.
  f->Combo1->setCurrentIndex(1);
  f->Option2[0]->setChecked(true);
  // With no confirmation the board still prints, whereas reland_Click stops; imprime would fail if
  // the print dialog did not open.
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  const Pedido p = imprime(&workshop::ordemretira::CommandXPFree4_Click);
  // Without an end the range becomes a plain lower bound. The preset start is thirty days before
  // the clock's 15 March: fifteen days back to 29 February, then fifteen more to the 14th.
  EXPECT_EQ(p.selecao, QStringLiteral("{ORDEM.producao p1} = False and {ORDEM.DATA EMISSAO} >= Date(2024,02,14)"));
  EXPECT_EQ(p.formula1, QStringLiteral("peri = 'A partir de : 14/02/2024'"));
}

// The order forms rendered from one staged order and client.
TEST_F(Papeis, TheOrderFormsPrintTheirOrder) {
  // The apostrophe and the accent have to survive the staging procedures and the rendering, where
  // an unescaped quote would break a text literal.
  testsupport::umcliente(QStringLiteral("00013"), QStringLiteral("D'ÁVILA EXTINTORES"),
                         [](registers::FichaCliente& c) { c.endereco = QStringLiteral("RUA DAS FLORES 10"); });
  testsupport::umaordem(QStringLiteral("0001324005"), QStringLiteral("00013"), [](workshop::CabecalhoOrdem& c) {
    c.nome = QStringLiteral("D'ÁVILA EXTINTORES");
    c.entrada = QStringLiteral("04/03/2024");
    c.retiradopor = QStringLiteral("ZECA");
  });
  bnc4().execute(
      QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA], [CODIGO CLIENTE], [CODIGO EXTINTOR], DESCRICAO, RETIRADO) "
                     "VALUES ('0001324005', '00013', '10001', 'EXTINTOR PQS 6KG', '4')"));
  // One failed and one approved test for the same order: the report of failures must print R-9
  // with its reason and leave OK-1 out.
  bnc4().execute(
      QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO, APROVADO, "
                     "[CODIGO REPROVACAO]) VALUES ('0001324005', 'R-9', 'CO2', FALSE, 'CORROSAO'), "
                     "('0001324005', 'OK-1', 'CO2', TRUE, NULL)"));
  f->t[0]->setText(QStringLiteral("0001324005"));
  // Here the field agrees with the number's first five digits, so the exported client and the one
  // named in the selection are the same.
  f->t[4]->setText(QStringLiteral("00013"));
  struct Caso {
    Acao acao;
    QStringList presentes, ausentes;
  };
  // The absent texts matter as much as the present ones. The number is typed in the form, yet
  // BR_Click must print a blank paper without it, and osbr_Click and si_Click must omit the item
  // although the order has one.
  const Caso casos[] = {
      {&workshop::ordemretira::osp_Click, {"0001324005", "D'ÁVILA EXTINTORES", "EXTINTOR PQS 6KG", "ZECA"}, {}},
      {&workshop::ordemretira::osbr_Click, {"Ordem Nº: 0001324005", "RUA DAS FLORES 10"}, {"EXTINTOR PQS 6KG"}},
      {&workshop::ordemretira::BR_Click, {"Ordem de Retirada", "Retirado por"}, {"0001324005"}},
      {&workshop::ordemretira::si_Click, {"Ordem Nº: 0001324005", "ZECA"}, {"EXTINTOR PQS 6KG"}},
      {&workshop::ordemretira::receb_Click, {"Comunicação de Recebimento", "04/03/2024", "EXTINTOR PQS 6KG"}, {}},
      {&workshop::ordemretira::reprov_Click, {"R-9", "CORROSAO"}, {"OK-1"}},
      {&workshop::ordemretira::thbr_Click, {"D'ÁVILA EXTINTORES", "O.S: 0001324005"}, {}},
      {&workshop::ordemretira::testehd_Click, {"Relatório de Teste Hidrostático - Recargas"}, {}},
      {&workshop::ordemretira::qsats_Click, {"Questionário de Satisfação do Cliente"}, {}},
  };
  for (const Caso& c : casos) {
    Pedido p;
    QString texto;
    // Rendered inside the dialog callback, while the rows staged for this print are still in
    // place; the next case stages its own.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      p.modelo = r.nomerelatorio;
      p.selecao = r.formulaselecao;
      p.selecao2 = r.formulaselecao2;
      texto = renderiza(p);
    });
    (f->*c.acao)();
    // Placed after the action because the trace includes the rendered text, which does not exist
    // until the dialog has run.
    SCOPED_TRACE(p.modelo.toStdString() + "\n" + texto.toStdString());
    for (const QString& s : c.presentes) EXPECT_TRUE(texto.contains(s)) << s.toStdString();
    for (const QString& s : c.ausentes) EXPECT_FALSE(texto.contains(s)) << s.toStdString();
  }
  // The receipt notice selects nothing of the second line.
  bnc4().execute(QStringLiteral("UPDATE ORDEM SET [producao p1] = TRUE"));
  Pedido p;
  p.modelo = QStringLiteral("RECEBIMENTO");
  // The formula is built directly, without pressing the button. That suffices because receb_Click
  // stages nothing and its template reads the orders just updated, so the producao p1 condition
  // must now reject this one.
  p.selecao2 = workshop::papeldaordem(QStringLiteral("receb"), QStringLiteral("0001324005"), QString()).selecao2;
  EXPECT_FALSE(renderiza(p).contains(QStringLiteral("0001324005")));
}

}  // namespace

namespace {

// A typed value reaches a formula as one quoted text, whatever it holds.
TEST(PapeisFormulas, TypedValuesStayOneQuotedText) {
  // Each quote in the value is doubled: 0' or '1 becomes 0'' or ''1 between the outer quotes, so
  // the whole input is compared as a client code and its "or" does not become part of the
  // condition.
  EXPECT_EQ(workshop::papeldaordem(QStringLiteral("osp"), QStringLiteral("0001324005"), QStringLiteral("0' or '1")).selecao,
            QStringLiteral("{ORDEM RETIRADA.CODIGO CLIENTE} = '0'' or ''1'"));
  // The order number follows the same rule, and the fixed condition on producao p1 still stands
  // outside the quoted text.
  EXPECT_EQ(workshop::papeldaordem(QStringLiteral("receb"), QStringLiteral("X' or 'Y"), QString()).selecao2,
            QStringLiteral("{ORDEM.NUMERO RETIRADA} = 'X'' or ''Y' and not {ORDEM.producao p1}"));
  // Empty start and end texts give the caption of a cancelled period, with the start taken from
  // the date argument.
  EXPECT_EQ(workshop::papelperiodo(1, QString(), QString(), QDate(2024, 2, 14)).formula1,
            QStringLiteral("peri = 'A partir de : 14/02/2024'"));
}

}  // namespace
