// The stock movement chart form: its opening, the boxes as they are left,
// the choice of source, the refusals and notices of "&Gerar", the chart
// drawn with Qt Charts and its kinds, the legend, the pop-up menu on a
// right click, the two direct prints and the closing.

#include "purchasing/cgrafic/cgrafic.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>

#include "charts/chart_control.h"
#include "common/issuing_company.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "purchasing/forms.h"
#include "stock_chart_fixture.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"

namespace {

using testgraficos::em;

// Every test must call abre() before it uses f or a helper that reads the chart, since those go
// through the open form. The rows written in SetUp decide the numbers expected further down, so a
// change to one of them changes the column labels, the bars and the pie slices.
class Cgrafic : public testgraficos::Graficos {
 protected:
  FormHarness h;
  // Null until abre() runs. It points at the form the harness opened, so nothing here deletes it,
  // and after the form closes it must not be read until abre() sets it again.
  purchasing::cgrafic* f = nullptr;

  void SetUp() override {
    Graficos::SetUp();
    purchasing::registerForms(ui::forms());
    // The chart's footer prints the current day, so the clock is fixed to make it read 03/05/2024.
    h.clock().setNow(em(2024, 5, 3));
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES MODELO LTDA");
    // AB1 from January to March gives two monthly columns, 12 and 15, with none for February.
    // January without a product gives one column per product, 40 for CD2 ahead of 12 for AB1.
    movimento("AB1", em(2024, 1, 5), "S", 12);
    movimento("AB1", em(2024, 3, 7), "S", 15);
    movimento("CD2", em(2024, 1, 9), "S", 40);
    movimento("CD2", em(2024, 2, 9), "E", 6);
  }

  void abre() { f = static_cast<purchasing::cgrafic*>(&h.open(QStringLiteral("cgrafic"))); }
  // setText moves no focus, so the code that tidies a box on leaving it does not run here and
  // VER_Click receives the text exactly as given.
  void caixas(const char* inicial, const char* final, const char* produto, const char* mostrar = "12") {
    f->t[0]->setText(QString::fromLatin1(inicial));
    f->t[1]->setText(QString::fromLatin1(final));
    f->t[2]->setText(QString::fromLatin1(produto));
    f->t[3]->setText(QString::fromLatin1(mostrar));
  }
  QChart* chart() { return f->MSChart1->chart(); }
  // The kinds of the chart's series, as "bar", "line", "area" and "pie".
  QStringList series() {
    // The kinds keep the chart's own order, so a combined chart must hold its bars before its line
    // to equal {"bar", "line"}.
    QStringList l;
    for (QAbstractSeries* s : chart()->series()) {
      switch (s->type()) {
        case QAbstractSeries::SeriesTypeBar:
          l << QStringLiteral("bar");
          break;
        case QAbstractSeries::SeriesTypeLine:
          l << QStringLiteral("line");
          break;
        case QAbstractSeries::SeriesTypeArea:
          l << QStringLiteral("area");
          break;
        case QAbstractSeries::SeriesTypePie:
          l << QStringLiteral("pie");
          break;
        default:
          // A kind not foreseen still adds an entry, so the comparison fails instead of passing
          // over it.
          l << QStringLiteral("other");
      }
    }
    return l;
  }
  // Reads the labels of the first horizontal axis. Without such an axis, or when it is not one of
  // categories, the list is empty.
  QStringList colunas() {
    const auto eixos = chart()->axes(Qt::Horizontal);
    auto* eixo = eixos.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(eixos.first());
    return eixo ? eixo->categories() : QStringList();
  }
  // Takes the first set of each bar series and skips series of other kinds, so a combined chart
  // gives its bars without the line's points. A bar series must hold at least one set, because
  // first() is called unchecked.
  QList<double> barras() {
    QList<double> l;
    for (QAbstractSeries* s : chart()->series())
      if (auto* b = qobject_cast<QBarSeries*>(s))
        for (int i = 0; i < b->barSets().first()->count(); ++i) l << b->barSets().first()->at(i);
    return l;
  }
  // The footer is known by the mark "rodape" under key 0 of a direct child of the chart. The cast
  // is unchecked, so that mark may sit only on a simple text item. The result is empty when no
  // child carries it.
  QString rodape() {
    for (QGraphicsItem* i : chart()->childItems())
      if (i->data(0).toString() == QStringLiteral("rodape")) return static_cast<QGraphicsSimpleTextItem*>(i)->text();
    return {};
  }
  // Counts the pixels darker than middle grey. Both edges of the area are included, and it is cut
  // at the image's right and bottom but not at its left and top, which must not be negative.
  static int tinta(const QImage& img, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom() && y < img.height(); ++y)
      for (int x = area.left(); x <= area.right() && x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) ++n;
    return n;
  }
};

TEST_F(Cgrafic, OpensWithTheEmptyGridTwelveAndTheStockChoicesAndLeavesTheBoxesNormalised) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Gráfico de Movimentação de Produtos"));
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 0);
  ASSERT_EQ(f->DBGrid1->model()->columnCount(), 2);
  // Lower-cased before comparing, so the case of the header does not matter.
  EXPECT_EQ(f->DBGrid1->model()->headerData(0, Qt::Horizontal).toString().toLower(), QStringLiteral("produto"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("12"));
  EXPECT_TRUE(f->t[4]->isHidden());
  EXPECT_TRUE(f->Label2[2]->isHidden());
  EXPECT_TRUE(f->Option3->isChecked());
  EXPECT_TRUE(f->Option1[0]->isChecked());
  EXPECT_FALSE(f->Check1->isChecked());
  EXPECT_TRUE(f->legen->isChecked());
  EXPECT_EQ(f->tipografico(), 0);
  // The chart menu serves as a pop-up, so no entry of the menu bar may lead to it.
  for (QAction* a : f->findChild<QMenuBar*>()->actions()) EXPECT_NE(a->menu(), f->optvis);

  // Typed through the widget to prove that Enter leaves the box and runs its check. The short year
  // 99 becomes 1999, while 24 in the cases below becomes 2024.
  h.type(QStringLiteral("t(0)"), QStringLiteral("010199"));
  h.pressEnter();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("01/01/1999"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  struct Caso {
    int caixa;
    const char* digitado;
    const char* fica;
  };
  // These call the leaving code directly. An empty date stays empty and raises no message, and the
  // product loses its quotes as well as being put in capitals.
  for (const Caso& c : {Caso{0, "010124", "01/01/2024"}, Caso{1, "", ""}, Caso{2, "ab'1\"", "AB1"}, Caso{4, "joao", "JOAO"}}) {
    SCOPED_TRACE(c.digitado);
    f->t[c.caixa]->setText(QString::fromLatin1(c.digitado));
    f->t_LostFocus(c.caixa);
    EXPECT_EQ(f->t[c.caixa]->text(), QString::fromLatin1(c.fica));
  }
  // The answer has to be queued before the call, because the message appears while t_LostFocus is
  // still running.
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  f->t[1]->setText(QStringLiteral("31/13/2024"));
  f->t_LostFocus(1);
  EXPECT_EQ(f->t[1]->text(), QString());

  // The salesman box shows with the sales notes and keeps its name while hidden.
  h.click(QStringLiteral("Option4"));
  EXPECT_FALSE(f->t[4]->isHidden());
  EXPECT_FALSE(f->Label2[2]->isHidden());
  h.click(QStringLiteral("Option3"));
  EXPECT_TRUE(f->t[4]->isHidden());
  EXPECT_TRUE(f->Label2[2]->isHidden());
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("JOAO"));
}

TEST_F(Cgrafic, GenerationTellsItsRefusalsAndKeepsTheOldChartWithoutAnAuditRow) {
  abre();
  caixas("01/01/2024", "31/03/2024", "AB1");
  // A good drawing comes first, so that each refusal has a chart it could wrongly replace.
  f->VER_Click();
  const QStringList antes = colunas();
  ASSERT_EQ(antes.size(), 2);
  // The messages are listed in the order they appear, and mostrarfica is what the count box holds
  // afterwards.
  struct Caso {
    const char* nome;
    const char* inicial;
    const char* final;
    const char* produto;
    const char* mostrar;
    QStringList mensagens;
    const char* mostrarfica;
  };
  // The one-row case must stay last, since the dates and the grid checked after the loop are the
  // ones it leaves. On 5 January AB1 has a single movement, so the empty count first becomes 12
  // and then the drawing is refused for having one item where two are needed.
  const Caso casos[] = {
      {"no period", "", "", "AB1", "12", {"Falta o Período!"}, "12"},
      {"letters", "01/01/2024", "31/03/2024", "AB1", "abc", {"Informe a Quantidade de Itens Que deseja Ver no Gráfico!"}, "abc"},
      {"too many",
       "01/01/2024",
       "31/03/2024",
       "AB1",
       "40000",
       {"Informe a Quantidade de Itens Que deseja Ver no Gráfico!"},
       "40000"},
      {"top N of one", "01/01/2024", "31/03/2024", "", "1", {"Entre a quantidade de Produtos a Mostrar"}, "1"},
      {"no rows", "01/04/2024", "", "AB1", "12", {"Não Há dados neste periodo!"}, "12"},
      {"one row, after the 12",
       "",
       "05/01/2024",
       "AB1",
       "",
       {"Quantidade Não Especificada Mostrando 12 Iténs!", "Apenas 1 Item Neste Período são Necessários de Pelo Menos 2!"},
       "12"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    caixas(c.inicial, c.final, c.produto, c.mostrar);
    for (const QString& m : c.mensagens) h.dialogs().expectMessage(m);
    f->VER_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->t[3]->text(), QString::fromLatin1(c.mostrarfica));
    // A refusal must also give the normal pointer back, or the application would stay under the
    // busy one.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(colunas(), antes);  // the chart drawn before stays
  }
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));  // after "Falta o Período!"
  // The single day typed alone is both dates, and the grid shows the one row.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("05/01/2024"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("05/01/2024"));
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 1);

  // Sales with neither product nor salesman: the platform's box; a count of 1 becomes 12.
  f->Option4->setChecked(true);
  caixas("01/01/2024", "31/03/2024", "", "1");
  h.dialogs().expectQuestion(QStringLiteral("Por Favor Entre o codigo do produto que deseja analizar!!"));
  f->VER_Click();
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("12"));

  // A statement that fails: its number and line, the pointer back.
  f->Option3->setChecked(true);
  caixas("01/01/2024", "31/02/2024", "AB1");
  h.dialogs().expectMessage(QStringLiteral("Erro: -2147217913 na linha: 10 - Data inválida: 31/02/2024"));
  f->VER_Click();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // One drawing succeeded, the first, so the log holds its row after the opening and nothing from
  // the refusals or the failed statement.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), (QStringList{"Acessou ", "Gerou Grafico: 01/01/2024 a 31/03/2024, "}));
}

TEST_F(Cgrafic, TheChartIsDrawnInQtChartsAndItsMenuChangesTheKindAndTheLegend) {
  abre();
  caixas("01/01/2024", "31/03/2024", "AB1");
  f->VER_Click();
  EXPECT_EQ(series(), QStringList{"bar"});
  EXPECT_EQ(colunas(), (QStringList{"Mês: 1 - 12", "Mês: 3 - 15"}));
  EXPECT_EQ(barras(), (QList<double>{12, 15}));
  EXPECT_EQ(chart()->title(), QStringLiteral("Gráfico: Curva ABC de Estoque de 01/01/2024 à 31/03/2024 Produto: AB1"));
  EXPECT_EQ(rodape(), QStringLiteral("Exame Realizado em 03/05/2024"));
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 2);
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), (QStringList{"Acessou ", "Gerou Grafico: 01/01/2024 a 31/03/2024, "}));
  // Drawn offscreen: the picture holds the bars, not a blank.
  const QImage figura = f->figura();
  ASSERT_FALSE(figura.isNull());
  // The limit is kept low because the exact number of dark pixels depends on fonts and smoothing.
  EXPECT_GT(tinta(figura, figura.rect()), 100);

  struct Caso {
    const char* item;
    int tipo;
    QStringList series;
  };
  // The flat and the 3D item of a kind give the same series, as d2bar (1) and d3bar (0) both give
  // bars, so the type number is what tells them apart. The list ends on a line chart, which makes
  // the later return to bars a real change.
  for (const Caso& c : {Caso{"d2area", 5, {"area"}}, Caso{"d2bar", 1, {"bar"}}, Caso{"d2comb", 9, {"bar", "line"}},
                        Caso{"d2line", 3, {"line"}}, Caso{"d2pie", 14, {"pie"}}, Caso{"d3area", 4, {"area"}},
                        Caso{"d3bar", 0, {"bar"}}, Caso{"d3comb", 8, {"bar", "line"}}, Caso{"d3line", 2, {"line"}}}) {
    SCOPED_TRACE(c.item);
    f->optvis->findChild<QAction*>(QString::fromLatin1(c.item))->trigger();
    EXPECT_EQ(f->tipografico(), c.tipo);
    EXPECT_EQ(series(), c.series);
    // The pie is read through its slices instead of the category axis; slice 1 is March with 15.
    if (c.tipo == 14) {
      auto* pizza = qobject_cast<QPieSeries*>(chart()->series().first());
      ASSERT_EQ(pizza->count(), 2);
      EXPECT_EQ(pizza->slices().at(1)->label(), QStringLiteral("Mês: 3 - 15"));
      EXPECT_EQ(pizza->slices().at(1)->value(), 15);
    } else {
      EXPECT_EQ(colunas().size(), 2);
    }
  }
  // The legend switch, kept by a new drawing, which is of bars again.
  f->legen->trigger();
  EXPECT_FALSE(f->legen->isChecked());
  EXPECT_FALSE(chart()->legend()->isVisible());
  caixas("01/01/2024", "31/01/2024", "", "12");
  f->VER_Click();
  EXPECT_EQ(f->tipografico(), 0);
  EXPECT_EQ(series(), QStringList{"bar"});
  EXPECT_EQ(colunas(), (QStringList{"Prod: cd2 - 40", "Prod: ab1 - 12"}));
  EXPECT_FALSE(chart()->legend()->isVisible());
  f->legen->trigger();
  EXPECT_TRUE(chart()->legend()->isVisible());

  // Only the right button opens the pop-up menu, wherever on the chart.
  QWidget* area = f->MSChart1->viewport();
  // Clicked before the pop-up is expected, so a menu opened by the left button could not use up
  // that expectation.
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, 20));
  h.dialogs().expectPopup();
  QTest::mouseClick(area, Qt::RightButton, {}, QPoint(area->width() - 10, area->height() - 10));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Cgrafic, BothPrintsWantTheRightAndGoStraightToThePrinterThePopUpsNamingTheCompany) {
  abre();
  // The right is withdrawn with the form already open, so both prints must look at it when
  // clicked. Each one gives its own refusal.
  direitos(testsupport::Concessao().imprimir(false));
  h.dialogs().expectMessage(QStringLiteral("Você não esta Autorizado a Imprimir!"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta Autorizado a Imprimir!"));
  f->prngr_Click();
  f->prnt_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(h.shell().printed().isEmpty());
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});

  // Before any drawing the empty chart prints.
  direitos(testsupport::Concessao());
  f->prnt_Click();
  ASSERT_EQ(h.shell().printed().size(), 1);
  EXPECT_FALSE(h.shell().printed()[0].picture.isNull());
  caixas("01/01/2024", "31/01/2024", "", "12");
  f->VER_Click();
  h.click(QStringLiteral("prngr"));
  f->prnt_Click();
  // Page 0 is the empty chart, page 1 comes from prngr and page 2 from prnt.
  ASSERT_EQ(h.shell().printed().size(), 3);
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()).last(), QStringLiteral("Imprimiu Grafico: 01/01/2024 a 31/01/2024, "));
  // The three rows are the opening, the drawing and the print by prngr.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()).size(), 3);  // the pop-up's print writes none
  const QImage figura = h.shell().clipboardImage();
  ASSERT_FALSE(figura.isNull());
  EXPECT_EQ(figura.size(), f->MSChart1->size());
  // Each page: the chart at 500 twips from the top-left corner; over it,
  // the company's line on the pop-up's page only.
  const QRect linha(0, 0, 400, 500 / 15 - 1);
  const QImage opcoes = h.shell().printed()[1].picture, popup = h.shell().printed()[2].picture;
  ASSERT_EQ(opcoes.size(), QSize(figura.width() + 33, figura.height() + 33));
  EXPECT_EQ(popup.size(), opcoes.size());
  // Image equality also compares the pixel format, so the picture is converted to the page's
  // format first.
  EXPECT_EQ(opcoes.copy(33, 33, figura.width(), figura.height()), figura.convertToFormat(opcoes.format()));
  EXPECT_EQ(tinta(opcoes, linha), 0);
  EXPECT_GT(tinta(popup, linha), 20);
}

TEST_F(Cgrafic, EscInABoxAndSairBothCloseWritingSaiu) {
  abre();
  h.type(QStringLiteral("t(2)"), QStringLiteral("AB1"));
  h.pressKey(Qt::Key_Escape);
  // The title is written out because the form has closed and f can no longer be asked for it.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Gráfico de Movimentação de Produtos")),
            (QStringList{"Acessou ", "Saiu "}));
  // A second opening adds to the same log, so the last check expects both pairs of rows.
  abre();
  h.pressKey(Qt::Key_F12);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Gráfico de Movimentação de Produtos")),
            (QStringList{"Acessou ", "Saiu ", "Acessou ", "Saiu "}));
}

}  // namespace
