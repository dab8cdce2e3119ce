// The commission report of the separation form: the template and formulas
// its type and options choose, the print of the separated entries rendered
// to PDF, its refusals, and the templates of the staged ways.

#include <QRegularExpression>
#include <QTemporaryDir>

#include "comisorc_fixture.h"
#include "common/report_request.h"
#include "platform/db/procedures.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "sales/commission_print_record.h"
#include "sales/procedures.h"

namespace {

using testcomisorc::Separacao;

// A bare form that stands in for the print dialog. The fixture registers it under the name the
// print opens, so a test can read the request while it is up, with no dialog logic running.
class PrintDialog : public ui::FormBase {
 public:
  PrintDialog() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// The request rendered as the print dialog renders it.
void renderiza(const common::ReportRequest& r, const QString& pdf) {
  // The template comes from the source tree's folder, and both selections and the period formula
  // are set before render(), which works from them.
  auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {QStringLiteral(TARVENDO_SOURCE_DIR "/templates")}));
  rel->setRecordSelection(r.formulaselecao);
  rel->setSecondSelection(r.formulaselecao2);
  // formula1 arrives as one text, name = 'value', and parseSlot splits it into the two parts
  // setFormula needs. A failed ASSERT returns from this helper alone: no PDF is written and the
  // calling test goes on.
  const auto slot = report::parseSlot(r.formula1, false);
  ASSERT_TRUE(slot && rel->setFormula(slot->name, slot->value)) << r.formula1.toStdString();
  report::writePdf(rel->render(), pdf);
}

TEST(PedidoComissoes, TheTypeAndOptionsChooseTheTemplateAndItsFormulas) {
  const QString p = QStringLiteral("peri = 'Período Inicial de.: 01/03/2024 Final 31/03/2024'");
  // The upper bound runs to 23:59:59, so a payment made during the afternoon of the last day is
  // still inside the period.
  const QString q = QStringLiteral(
      "{COMISSOES DE VENDA.DATA DO PAGAMENTO} >= datetime(2024,03,01,00,00,00) AND {COMISSOES DE VENDA.DATA DO PAGAMENTO} <= "
      "datetime(2024,03,31,23,59,59)");
  // The leading space is part of the expected text, since the comparison is exact.
  const QString u = QStringLiteral(" {COMISSOES DE VENDA.COMISSIONADO}= '00007' and {COMISSOES DE VENDA.Pago} = false");
  struct Caso {
    int tipo;
    bool sintetico, retirar, quitacao;
    const char* modelo;
    QString selecao, selecao2;
  };
  // Without quitacao the types 0, 1 and 2 fall back to ca0007. With it, type 0 gives ca0005, type
  // 1 gives ca0001, and type 2 gives ca0004 or, when sintetico is off, ca0006. The selections
  // belong to ca0001 alone: the payment period stands in both its rows, the unpaid entries of the
  // salesman just when retirar is on. Type -1 chooses no template.
  const Caso casos[] = {
      {1, true, true, false, "ca0007", {}, {}},  // the options the form opens with
      {1, true, true, true, "ca0001", u, q},     {1, true, false, true, "ca0001", {}, q},
      {0, true, true, true, "ca0005", {}, {}},   {0, true, true, false, "ca0007", {}, {}},
      {2, true, true, true, "ca0004", {}, {}},   {2, false, true, true, "ca0006", {}, {}},
      {2, false, true, false, "ca0007", {}, {}}, {-1, true, true, true, "", {}, {}},
  };
  for (const Caso& c : casos) {
    // A new request for each case, so a field the call leaves alone shows as empty and not as the
    // previous case's value.
    common::ReportRequest r;
    sales::PedidoComissoes pedido{c.tipo,
                                  c.sintetico,
                                  c.retirar,
                                  c.quitacao,
                                  QStringLiteral("00007"),
                                  QStringLiteral("01/03/2024"),
                                  QStringLiteral("31/03/2024"),
                                  QDate(2024, 3, 1),
                                  QDate(2024, 3, 31)};
    sales::preenchepedido(r, pedido);
    // The label spells the case's inputs: type 1 with the three options on reads "1 SRQ".
    const std::string caso =
        std::to_string(c.tipo) + (c.sintetico ? " S" : " -") + (c.retirar ? "R" : "-") + (c.quitacao ? "Q" : "-");
    EXPECT_EQ(r.nomerelatorio, QString::fromLatin1(c.modelo)) << caso;
    EXPECT_EQ(r.formulaselecao, c.selecao) << caso;
    EXPECT_EQ(r.formulaselecao2, c.selecao2) << caso;
    // With no type chosen even the period formula stays empty; the other types carry it whatever
    // the template.
    EXPECT_EQ(r.formula1, c.tipo < 0 ? QString() : p) << caso;
  }
  // The salesman's code loses its quotes; the dates stay one literal.
  common::ReportRequest r;
  sales::preenchepedido(r, {1, false, true, true, QStringLiteral("0'7"), QStringLiteral("01/03/2024"),
                            QStringLiteral("31/03/2024"), QDate(2024, 3, 1), QDate(2024, 3, 31)});
  EXPECT_EQ(r.formulaselecao, QStringLiteral(" {COMISSOES DE VENDA.COMISSIONADO}= '07' and {COMISSOES DE VENDA.Pago} = false"));
  // Here the quote is doubled and not dropped: 1' becomes 1'', which keeps the literal open up to
  // its real end.
  EXPECT_EQ(sales::formulaperiodo(QStringLiteral("1'"), QStringLiteral("2")),
            QStringLiteral("peri = 'Período Inicial de.: 1'' Final 2'"));
}

// Runs the separation and its print with the real procedures, so what a test reads in the PDF has
// passed through the staging tables.
class RelatorioComissoes : public Separacao {
 protected:
  void SetUp() override {
    Separacao::SetUp();
    // These are the tables the templates read. The tests reach them through the BNC3 connection,
    // apart from the entries the separation itself writes.
    testsupport::installProgramTables({{"mestre2", "COMISSOES DE VENDA"},
                                       {"mestre2", "VENDEDOR"},
                                       {"mestre2", "COMISSAO POR MINIMO"},
                                       {"mestre2", "RELATORIO COMISSOES"}});
    sales::registerProcedures(db::procedures());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<PrintDialog>(); });
    // The PDF lives in the fixture's temporary folder, which is deleted together with the fixture.
    pdf = pasta.filePath(QStringLiteral("comissoes.pdf"));
  }
  // A separation by payment date of salesman 00001 in January 2026: the
  // instalment's entry of 50,00 and an entry paid already.
  void separa() {
    const QDate dia(2026, 1, 20);
    nota("NOTAS", QStringLiteral("1234"), QDate(2026, 1, 3));
    receber(QStringLiteral("1234/1"), QStringLiteral("1234"), QDate(2026, 1, 3), dia);
    // This entry is flagged as paid, so it belongs to the separation's two rows but must be
    // missing from the print.
    entrada(bnc(), "00001", "OS1", "", dia, "OS1", 30, true);
    periodo();
    porpagamento();
    f->Command1_Click();
    ASSERT_EQ(f->dados.count(), 2);
  }
  QTemporaryDir pasta;
  QString pdf;
};

TEST_F(RelatorioComissoes, ThePrintOfTheNotesWayShowsThePeriodAndTheSalesmansUnpaidEntries) {
  separa();
  // The expectation is set before the click because the dialog opens inside relato_Click. The
  // request is read and rendered in the callback, while the dialog is up.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("ca0001"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Comissões"));
    renderiza(r, pdf);
  });
  f->relato_Click();
  // An ASSERT, because if the dialog never opened there would be no PDF, and the check below that
  // OS1 is absent would pass on an empty text.
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  const QString texto = pdftools::text(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("Período Inicial de.: 01/01/2026 Final 31/01/2026"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QLatin1String("VENDEDOR 00001"))) << texto.toStdString();
  // The column gap depends on how the text is extracted from the PDF, so the pattern accepts one
  // or more spaces.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("1234 +03/01/2026")))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QLatin1String("OS1"))) << texto.toStdString();
}

TEST_F(RelatorioComissoes, ThePrintNeedsTheRowsTheRightAndASalesmanAndWaitsForAnotherStationsStaging) {
  // Before any separation there is nothing to print.
  f->relato_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  separa();
  direitos(true, true);
  // The print right is taken away in the table first and the permissions are loaded afterwards, so
  // that the form meets the changed right.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET imprimir = FALSE"));
  security::carregapermissoes(QStringLiteral("comisorc"));
  marca();
  f->relato_Click();
  EXPECT_TRUE(mostrou(QStringLiteral("Você Não Esta Autorizado a Imprimir!")));
  direitos(true, true);
  f->T[0]->clear();
  f->relato_Click();
  EXPECT_TRUE(mostrou(QStringLiteral("Entre o Número do Vendedor")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // Another station's staging keeps the staged entries as they were.
  periodo();
  // The timeout is a shared default, so it is kept here and put back after the block. At 0 the
  // print gives up at once where it would otherwise wait for the lock.
  const int antes = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(0);
  {
    // The lock is taken on a second connection to play the other station. It is declared after the
    // connection and therefore released before it closes, at the end of the block.
    auto outra = testDatabase().connect();
    db::StagingLock trava(*outra, 0);
    f->relato_Click();
  }
  db::StagingLock::setDefaultTimeout(antes);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The earlier refusals staged nothing either, so a count of 0 shows that the print stopped
  // before filling the table.
  EXPECT_EQ(db::toInteger(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA]"))), 0);
}

TEST_F(RelatorioComissoes, TheTemplatesOfEveryWayRenderTheirStagedRowsWithThePeriod) {
  // The rows go straight into the staging tables, with no separation run. Their numbers 777, 778
  // and 779 tell which table a printed line came from.
  const db::Connection& bnc3 = key(QStringLiteral("BNC3"));
  // A valid date with an empty QTime gives midnight of that day.
  bnc3.execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA], TOTAL, PAGO) "
                              "VALUES ('00001', '777/1', ?, 12.5, FALSE)"),
               {QDateTime(QDate(2026, 1, 5), QTime())});
  bnc3.execute(
      QStringLiteral("INSERT INTO [COMISSAO POR MINIMO] ([NUMERO NOTA], VENDEDOR, DESCRICAO, VENDA, MINIMO, RESULTADO) "
                     "VALUES ('778', '00001', 'VALVULA', 100, 60, 19.8)"));
  bnc3.execute(
      QStringLiteral("INSERT INTO [RELATORIO COMISSOES] ([NUMERO DO ORCAMENTO], [NUMERO DA NOTA], SERVICO, DESCRICAO, "
                     "[VALOR DA COMISSÃO], VENDEDOR) VALUES ('0000726001', '779', 'ABC12', 'MANOMETRO', 10, '00001')"));
  struct Caso {
    const char* modelo;
    const char* linha;
  };
  // ca0006 and ca0004 read the same staged row, but the pattern for ca0004 does not ask for the
  // description. Amounts are stored as 19.8 and 10 and must print with a comma and two decimals.
  for (const Caso& c : {Caso{"ca0007", "777/1 +05/01/2026"}, Caso{"ca0005", "778 .*VALVULA .*19,80"},
                        Caso{"ca0006", "0000726001 +779 .*MANOMETRO .*10,00"}, Caso{"ca0004", "0000726001 +779 .*10,00"}}) {
    common::ReportRequest r;
    r.nomerelatorio = QString::fromLatin1(c.modelo);
    r.formula1 = sales::formulaperiodo(QStringLiteral("01/01/2026"), QStringLiteral("31/01/2026"));
    // Each round overwrites the same PDF, so its text has to be read before the next template is
    // rendered.
    renderiza(r, pdf);
    const QString texto = pdftools::text(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Período Inicial de.: 01/01/2026 Final 31/01/2026"))) << c.modelo;
    EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(c.linha)))) << c.modelo;
  }
}

}  // namespace
