// The cost-centre chart: the staging procedures with the period, one
// column per cost centre, the legend across drawings and the chart's print.

#include "charts_fixture.h"

namespace {

// Drives the cost-centre window against bills seeded in SetUp and checks what each press leaves
// behind. Pressing VER_Click reads the two date boxes, calls two procedures that empty and refill
// GASTOS POR CUSTO, and draws a chart from the rows it finds. The tests follow that path through
// three traces: the recorded calls in chamadas, the staged rows counted by gastos() and the model
// held by MSChart1. The schemas, procedures and rights have to be in place before abre() opens the
// window, since f is null until then.
class Gracusto : public testcharts::Janelas {
 protected:
  charts::gracusto* f = nullptr;
  // The recorder set up in SetUp and the tests hold the same list, so a call made inside the
  // window shows up here in the order it was made.
  std::shared_ptr<QStringList> chamadas = std::make_shared<QStringList>();

  void SetUp() override {
    Janelas::SetUp();
    install([](db::Schema& sc) {
      finance::declareSchema(sc);
      security::declareSchema(sc);
    });
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("GASTOS POR CUSTO")}});
    reports::registerProcedures(db::procedures());
    // The recorder goes on after the procedures are registered. They still do their work under it,
    // as the row counts taken by gastos() show.
    testsupport::gravachamadas({{"mestre2", "EXCLUI_GASTOS"}, {"mestre1", "GASTOS_DE_CONTAS_POR_CUSTO"}}, chamadas);
    direitos(testsupport::Concessao());
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES MODELO LTDA");
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    bnc.execute(
        QStringLiteral("INSERT INTO [SECCAO DE CUSTO] (CODIGO, [HISTÓRICO]) VALUES ('01', 'Oficina'), ('02', 'Escritorio')"));
    // The amounts give each period its own outcome: 10/04 has two cost centres (100 and 40.5),
    // 12/04 has one (7), and January has none.
    paga("01", QDate(2024, 4, 10), 100);
    paga("02", QDate(2024, 4, 10), 40.5);
    paga("01", QDate(2024, 4, 12), 7);
  }
  // The permissions are loaded again after the grant, so a right can be taken away while the
  // window is already open, as the print test does.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("gracusto"), c);
    security::carregapermissoes(QStringLiteral("gracusto"));
  }
  // A bill paid on a day; the payables register writes no paid bill of a chosen day.
  void paga(const char* centro, const QDate& dia, double valor) {
    // The code is the centre followed by day and month, such as 011004, so it stays distinct while
    // a centre pays one bill a day. Payment is at 10:00, so a one-day period must reach past
    // midnight of its end date to find the bill.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, [CENTRO DE CUSTO], [VALOR TOTAL A PAGAR], PAGO, "
                                "[DATA DO PAGAMENTO]) VALUES (?, ?, ?, TRUE, ?)"),
                 {QString::fromLatin1(centro) + dia.toString(u"ddMM"), QString::fromLatin1(centro), valor,
                  QDateTime(dia, QTime(10, 0))});
  }
  void abre() { f = static_cast<charts::gracusto*>(&h.open(QStringLiteral("gracusto"))); }
  int gastos() { return key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM [GASTOS POR CUSTO]")).toInt(); }
};

TEST_F(Gracusto, StagesThePeriodThenDrawsOneColumnPerCostCentre) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Grafico de Gastos por Custo"));
  EXPECT_EQ(f->table1->model()->columnCount(), 6);
  EXPECT_EQ(f->table1->model()->rowCount(), 0);

  h.dialogs().expectMessage(QStringLiteral("Falta o Período!"));
  f->VER_Click();
  // The refusal comes before any staging, so the rows of an earlier generation would survive a
  // press with empty boxes.
  EXPECT_TRUE(chamadas->isEmpty());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  // One day only: the end box receives the start date, and the procedure gets it twice.
  f->t[0]->setText(QStringLiteral("10/04/2024"));
  f->VER_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("10/04/2024"));
  ASSERT_EQ(chamadas->size(), 2);
  // Emptying comes first, otherwise the new rows would add to the old ones. Each entry reads as
  // procedure, key and arguments.
  EXPECT_EQ(chamadas->at(0), QStringLiteral("EXCLUI_GASTOS@BNC3()"));
  EXPECT_TRUE(chamadas->at(1).startsWith(QStringLiteral("GASTOS_DE_CONTAS_POR_CUSTO@BNC(2024-04-10")));
  // Labels carry the name in lower case and the amount with a decimal comma and no padding: 100
  // stays 100 and 40.5 becomes 40,5.
  EXPECT_EQ(f->MSChart1->modelo().rotulos, (QStringList{"oficina 100", "escritorio 40,5"}));
  EXPECT_EQ(f->MSChart1->modelo().valores, (std::vector<double>{100, 40.5}));
  EXPECT_EQ(f->MSChart1->modelo().rodape, QStringLiteral("Exame Realizado em 03/05/2024"));

  // A second generation replaces the rows; one cost centre is too few and keeps the chart.
  h.dialogs().expectMessage(QStringLiteral("Apenas 1 Item Neste Período são Necessários de Pelo Menos 2!"));
  f->t[0]->setText(QStringLiteral("12/04/2024"));
  f->t[1]->setText(QStringLiteral("12/04/2024"));
  f->VER_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The staging ran although no chart was drawn: the two rows of 10/04 are gone and only the 7 of
  // centre 01 remains.
  EXPECT_EQ(gastos(), 1);
  EXPECT_EQ(f->MSChart1->modelo().valores, (std::vector<double>{100, 40.5}));

  h.dialogs().expectMessage(QStringLiteral("Nesta Faixa de Datas nenhum Registro foi Encontrado!"));
  f->t[0]->setText(QStringLiteral("01/01/2024"));
  f->t[1]->setText(QStringLiteral("02/01/2024"));
  f->VER_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(gastos(), 0);
  EXPECT_EQ(f->MSChart1->modelo().valores, (std::vector<double>{100, 40.5}));  // the chart kept
  // Three periods were staged but one was drawn, and only that one left an audit row.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), (QStringList{"Acessou ", "Gerou Grafico: 10/04/2024 a 10/04/2024, "}));
  // The busy cursor has to be restored on the refused and empty paths too, not just after a
  // drawing.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Gracusto, LegendFollowsItsMarkAcrossDrawingsAndTheChartPrintsUnderTheCompanyName) {
  abre();
  f->t[0]->setText(QStringLiteral("10/04/2024"));
  f->VER_Click();
  // The pie is chosen so that the next generation has a kind to set back to 0, while the legend's
  // state has to survive the same redraw.
  f->findChild<QAction*>(QStringLiteral("d2pie"))->trigger();
  f->legen->trigger();
  EXPECT_FALSE(f->legen->isChecked());
  EXPECT_FALSE(f->MSChart1->chart()->legend()->isVisible());
  f->VER_Click();  // a new drawing: kind 0 again, the legend kept
  EXPECT_EQ(f->MSChart1->modelo().tipo, 0);
  EXPECT_FALSE(f->MSChart1->chart()->legend()->isVisible());
  f->legen->trigger();
  EXPECT_TRUE(f->legen->isChecked());
  EXPECT_TRUE(f->MSChart1->chart()->legend()->isVisible());

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("grafico.pdf"));
  h.shell().setPdfOutput(pdf);
  f->prnt->trigger();
  ASSERT_EQ(h.shell().printed().size(), 1);
  const QImage pagina = h.shell().printed().first().picture;
  EXPECT_FALSE(h.shell().clipboardImage().isNull());
  EXPECT_GT(pagina.width(), h.shell().clipboardImage().width());  // the picture at 500 twips from the left
  // The company's line is text on the page, above the chart's one picture.
  EXPECT_EQ(h.shell().printed().first().heading, (QStringList{"       EXTINTORES MODELO LTDA", " "}));
  EXPECT_TRUE(pdftools::text(pdf).contains(QStringLiteral("EXTINTORES MODELO LTDA")));
  EXPECT_EQ(pdftools::pages(pdf), 1);
  // The tool's output ends in a newline; skipping empty parts keeps that from counting as a fourth
  // line.
  const QStringList imagens =
      pdftools::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(imagens.size(), 3);  // the list's two heading lines and one image
  // File output ends here, so the two attempts below do not touch the PDF already examined.
  h.shell().setPdfOutput({});

  // A printer that refuses the job is told; without the right nothing prints.
  h.shell().setPrintResult(false);
  h.dialogs().expectMessage(
      QStringLiteral("O gráfico não foi impresso: não há impressora disponível ou ela recusou o trabalho!"));
  f->prnt->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  direitos(testsupport::Concessao().imprimir(false));
  h.dialogs().expectMessage(QStringLiteral("Você não esta Autorizado a Imprimir!"));
  f->prnt->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The first print and the one the printer refused both reached the shell. The attempt without
  // the right stopped earlier and adds nothing.
  EXPECT_EQ(h.shell().printed().size(), 2);
}

TEST_F(Gracusto, BoxesAreUpperCasedAndNormalisedAndTheAboutKeyIsCtrlM) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  // February has no 31st, so the box is emptied with a message, yet the focus still moves on to
  // the next box.
  h.type(QStringLiteral("t(0)"), QStringLiteral("31/02/2021"));
  h.pressEnter();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("tarvo"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
  EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("Sai"))->text(), QStringLiteral("Fechar"));
}

}  // namespace
