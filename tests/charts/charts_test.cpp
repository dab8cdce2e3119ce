// The chart windows: the drawing of each window's rows, the chart control
// and its kinds, the production, hose-test, parts consumption, cost-centre
// and sales windows from opening to chart, their display menu and the
// chart's print, and the hose, production summary and unfinished-orders
// reports.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QSignalBlocker>
#include <functional>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>

#include "charts/chart_drawing.h"
#include "charts/GRAFMANG.h"
#include "charts/chart_rows_record.h"
#include "charts/consumograf.h"
#include "charts/procedures.h"
#include "charts/schema.h"
#include "charts/forms.h"
#include "charts/grafic.h"
#include "charts/grafico.h"
#include "charts/grafvendas.h"
#include "charts/gracusto.h"
#include "common/datainc.h"
#include "common/issuing_company.h"
#include "common/report_request.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "reports/procedures.h"
#include "sales/schema.h"
#include "secondline/p1_lote_record.h"
#include "secondline/procedures.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/program_tables.h"
#include "support/recorded_procedures.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/order_record.h"
#include "workshop/schema.h"

namespace {

using charts::Membro;
using charts::RecusaDesenho;

// The kinds of a chart's series, as "bar", "line", "area" and "pie".
QStringList series(QChart* c) {
  // The kinds come back in the order the chart holds its series, so a combined chart reads as
  // "bar" then "line" and the tests compare the list as it stands.
  QStringList l;
  for (QAbstractSeries* s : c->series()) {
    switch (s->type()) {
      case QAbstractSeries::SeriesTypeBar:
      // Plain and stacked bars count as one kind, because the tests ask which shape is drawn and
      // not how the bars are grouped.
      case QAbstractSeries::SeriesTypeStackedBar:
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
        // A kind outside the four still adds an entry, so an unexpected series makes the
        // comparison fail and is not passed over.
        l << QStringLiteral("other");
    }
  }
  return l;
}

// Opens no window: the tests under this name call the drawing functions directly, with rows and
// criteria they build themselves.
class Desenho : public testsupport::DbTest {};

// Runs one table of constant rows through desenhadados and compares the whole result: the refusal,
// title, labels, values, footnote and kind. The rows need no table, so a case changes by editing
// its SELECT.
TEST_F(Desenho, EachWindowDrawsItsTitleLabelsValuesAndFootnote) {
  charts::CriteriosDesenho c;
  c.de = QStringLiteral("01/03/2024");
  c.ate = QStringLiteral("31/03/2024");
  // The title of grafic and grafico joins these names with ", " after a carriage return. The other
  // windows' titles leave them out, though they receive the same criteria.
  c.servicos = {QStringLiteral("Recargas"), QStringLiteral("Testes")};
  struct Caso {
    const char* nome;
    Membro m;
    bool cap;
    const char* linhas;  // the rows as a SELECT of constants
    RecusaDesenho recusa;
    const char* titulo;
    QStringList rotulos;
    std::vector<double> valores;
    const char* rodape;
  };
  // The third column is present, but the cases that use these rows have cap false, so the labels
  // must read "PQS - Total: 3" without "4 KG".
  const char* duas = "SELECT 'pqs' AS TIPO, 3 AS Quant, '4 KG' AS CAP UNION ALL SELECT 'co2', 4, '6 KG'";
  // Edge cases by their numbers. A null count gives a label ending in "Total: ", a value of 0 and
  // a sum of 12. Under grafvendas 2.7 floors to 2 and -2.5 to -3, so the total is -1, where
  // cutting off the decimals would give 0. consumograf adds 5 and 1.5 without flooring and writes
  // 6,5. One row is enough for grafvendasRegiao but is refused as Poucos for grafic.
  const Caso casos[] = {
      {"grafic with the capacity", Membro::grafic, true,
       "SELECT 'pqs' AS TIPO, 12 AS Quant, '4 KG' AS CAP UNION ALL SELECT 'co2', NULL, '6 KG'", RecusaDesenho::Nenhuma,
       "Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \rRecargas, Testes",
       {"PQS 4 KG - Total: 12", "CO2 6 KG - Total: "}, {12, 0}, "Exame Realizado em 03/05/2024 Total : 12"},
      {"grafic totals its counts", Membro::grafic, false, duas, RecusaDesenho::Nenhuma,
       "Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \rRecargas, Testes",
       {"PQS - Total: 3", "CO2 - Total: 4"}, {3, 4}, "Exame Realizado em 03/05/2024 Total : 7"},
      {"grafico has no total", Membro::grafico, false, duas, RecusaDesenho::Nenhuma,
       "Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \rRecargas, Testes",
       {"PQS - Total: 3", "CO2 - Total: 4"}, {3, 4}, "Exame Realizado em 03/05/2024"},
      {"grafvendas floors each value into its total", Membro::grafvendasVendedor, false,
       "SELECT 'x' AS a, 'Extintor PQS' AS Produto, 2.7 AS Quant UNION ALL SELECT 'x', 'CO2', -2.5", RecusaDesenho::Nenhuma,
       "Gráfico de Vendas no Período de 01/03/2024 à 31/03/2024", {"2,7 extintor pqs", "-2,5 co2"}, {2.7, -2.5},
       "Exame Realizado em 03/05/2024 Total de Equipamentos:  -1"},
      {"consumograf in lower case", Membro::consumograf, false,
       "SELECT 'AB12' AS Produto, 5 AS Quant UNION ALL SELECT 'CD34', 1.5", RecusaDesenho::Nenhuma,
       "Gráfico: Estoque de consumo de Estoque por Baixa em O.S 01/03/2024 à 31/03/2024", {"ab12 5", "cd34 1,5"},
       {5, 1.5}, "Exame Realizado em 03/05/2024 Total : 6,5"},
      {"grafvendas draws one row", Membro::grafvendasRegiao, false, "SELECT 'x' AS a, 'CO2' AS Produto, 3 AS quant",
       RecusaDesenho::Nenhuma, "Gráfico de Vendas no Período de 01/03/2024 à 31/03/2024", {"3 co2"}, {3},
       "Exame Realizado em 03/05/2024 Total de Equipamentos:  3"},
      {"one row is too few", Membro::grafic, false, "SELECT 'pqs' AS TIPO, 3 AS Quant", RecusaDesenho::Poucos,
       "Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \rRecargas, Testes", {}, {}, ""},
      {"no row", Membro::gracusto, false, "SELECT 'pqs' AS TIPO, 3 AS Quant WHERE 1 = 0", RecusaDesenho::SemDados,
       "Gastos por Centro de Custo 01/03/2024 à 31/03/2024", {}, {}, ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The criteria object is shared by the cases; cap is its one member that varies, so it is set
    // afresh on each round.
    c.cap = k.cap;
    db::RecordSet rs = key(QStringLiteral("BNC")).query(QString::fromUtf8(k.linhas));
    // The cursor is deliberately left away from the first row, so the position check below proves
    // that drawing rewinds the set itself.
    rs.moveLast();
    // The day is handed in as an argument, which is why the footnotes read 03/05/2024 here without
    // a fixed clock.
    const charts::Desenho d = charts::desenhadados(rs, k.m, c, QDate(2024, 5, 3));
    EXPECT_EQ(d.recusa, k.recusa);
    // A refused drawing still carries its title; its labels, values and footnote stay empty.
    EXPECT_EQ(d.grafico.titulo, QString::fromUtf8(k.titulo));
    EXPECT_EQ(d.grafico.rotulos, k.rotulos);
    EXPECT_EQ(d.grafico.valores, k.valores);
    EXPECT_EQ(d.grafico.rodape, QString::fromUtf8(k.rodape));
    // A drawing comes out as kind 0 whatever the window, so generating again drops a kind picked
    // earlier from the display menu.
    EXPECT_EQ(d.grafico.tipo, 0);
    if (rs.count() > 0 && k.recusa == RecusaDesenho::Nenhuma) {
      // Position 0 is the first row: a grid on the same set then starts at the top. Refused
      // drawings are not held to this.
      EXPECT_EQ(rs.position(), 0);
    }
  }
}

// Covers the wording that depends on the criteria flags, the text for the audit trail, and rows
// too narrow for the labels asked.
TEST_F(Desenho, TitlesAuditActionsAndAMissingLabelColumn) {
  charts::CriteriosDesenho c;
  c.de = QStringLiteral("01/03/2024");
  c.ate = QStringLiteral("02/03/2024");
  // With entradas false the title says "Finalizados" in place of "Entradas".
  c.entradas = false;
  // The word for rejected follows the noun: "Reprovados" for equipment and "Reprovadas" for hoses.
  c.aprovados = false;
  // No service is named in these criteria, so nothing follows the carriage return, but the return
  // itself stays in the title. The hose title has none and ends with a space.
  EXPECT_EQ(charts::titulodesenho(Membro::grafico, c),
            QStringLiteral("Gráfico de Finalizados no Período de 01/03/2024 à 02/03/2024 (Reprovados) \r"));
  EXPECT_EQ(charts::titulodesenho(Membro::GRAFMANG, c),
            QStringLiteral("Gráfico de Mangueiras de 01/03/2024 à 02/03/2024 (Reprovadas) "));
  // Movement 2 turns "Vendas" into "Consignações"; the cases of the previous test, which leave
  // movimento alone, get "Vendas".
  c.movimento = 2;
  EXPECT_EQ(charts::titulodesenho(Membro::grafvendasVendas, c),
            QStringLiteral("Gráfico de Consignações no Período de 01/03/2024 à 02/03/2024"));
  // The audit text joins the dates with a plain "a", unlike the titles, and ends in a comma and a
  // space. The window tests compare it to the letter.
  EXPECT_EQ(charts::acaodesenho(Membro::gracusto, c), QStringLiteral("Gerou Grafico: 01/03/2024 a 02/03/2024, "));
  EXPECT_EQ(charts::acaodesenho(Membro::GRAFMANG, c), QStringLiteral("Gerou Grafico Mangueiras : 01/03/2024 a 02/03/2024, "));
  // An empty action means there is no text to audit, which agrees with the region grouping of the
  // sales window leaving no generation row.
  EXPECT_EQ(charts::acaodesenho(Membro::grafvendasRegiao, c), QString());

  // The capacity asked of two-column rows.
  c.cap = true;
  db::RecordSet rs = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT 'pqs' AS TIPO, 3 AS Quant UNION ALL SELECT 'co2', 4"));
  // With cap set the label needs a third column. These rows have two, and the drawing must throw
  // rather than give labels without their capacity.
  EXPECT_ANY_THROW(charts::desenhadados(rs, Membro::grafic, c, QDate(2024, 5, 3)));
}

// Exercises the chart control alone, with no database and no window around it.
TEST(ControleGrafico, KeepsTheKindNumberAndDrawsItsFlatSeries) {
  charts::ControleGrafico g;
  // The control is never shown here, so it gets its size by hand before its picture is taken at
  // the end.
  g.resize(600, 400);
  charts::ModeloGrafico m;
  m.valores = {3, 4};
  m.rotulos = {QStringLiteral("A"), QStringLiteral("B")};
  m.titulo = QStringLiteral("T");
  g.setModelo(m);
  struct Caso {
    int tipo;
    QStringList kinds;
  };
  // Neighbouring numbers draw the same series: 4 and 5 both give an area, 8 and 9 both give bars
  // followed by a line. The number asked for must still be readable from the model, since the
  // drawn series cannot tell the two apart.
  for (const Caso& k : {Caso{0, {"bar"}}, Caso{1, {"bar"}}, Caso{2, {"line"}}, Caso{3, {"line"}}, Caso{4, {"area"}},
                        Caso{5, {"area"}}, Caso{8, {"bar", "line"}}, Caso{9, {"bar", "line"}}, Caso{14, {"pie"}}}) {
    SCOPED_TRACE(k.tipo);
    g.setTipo(k.tipo);
    EXPECT_EQ(g.modelo().tipo, k.tipo);
    EXPECT_EQ(series(g.chart()), k.kinds);
    // Changing the kind redraws from the same values; were they lost, the next kind would have
    // nothing to draw.
    EXPECT_EQ(g.modelo().valores, m.valores);
  }
  // The legend is hidden before the kind changes, so the check after setTipo proves that a redraw
  // does not bring it back.
  g.setLegenda(false);
  g.setTipo(1);
  EXPECT_FALSE(g.chart()->legend()->isVisible());
  // Emptying drops the values and puts the given title in place of the old one.
  g.esvazia(QStringLiteral("Novo"));
  EXPECT_TRUE(g.modelo().valores.empty());
  EXPECT_EQ(g.chart()->title(), QStringLiteral("Novo"));
  // Even with no values left the control gives a picture, so a caller gets an image from an empty
  // chart too.
  EXPECT_FALSE(g.figura().isNull());
}

// The parts consumption window on the main workshop's tables. Tests add orders with ordem and
// parts with peca, then call abre and read the result from the window's own members.
class Consumograf : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Null until abre has run; the tests open the window before they touch it.
  charts::consumograf* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The tables are declared ahead of the right granted below and ahead of the orders, which are
    // rows in them.
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      security::declareSchema(sc);
    });
    testsupport::concede(QStringLiteral("consumograf"));
    // abre opens the window by name, so the forms have to be registered first.
    charts::registerForms(ui::forms());
    // This day comes back in the chart's footnote as "Exame Realizado em 03/05/2024".
    h.clock().setNow(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
  }

  // The cast is unchecked: the name opened must be the one registered for this class.
  void abre() { f = static_cast<charts::consumograf*>(&h.open(QStringLiteral("consumograf"))); }
  void ordem(const char* numero, const char* entrada) {
    // Only the entry date is set over the support row's defaults. The lambda captures by
    // reference, which holds because it is used within this call.
    testsupport::umaordem(QString::fromLatin1(numero), {},
                          [&](workshop::CabecalhoOrdem& o) { o.entrada = QString::fromLatin1(entrada); });
  }
  // A part replaced on an order; no record of the tests writes PECAS rows.
  void peca(const char* ordem, const char* codigo, const QVariant& quantidade) {
    // The order number is not looked up, which lets a test add a part to 999999, an order that
    // does not exist.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO PECA], QUANTIDADE) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(ordem), QString::fromLatin1(codigo), quantidade});
  }
  // Reads the window's record set itself and not a copy, as first and second column joined by a
  // bar. A null amount gives empty text, as in "P3|".
  QStringList linhas() {
    QStringList l;
    db::RecordSet& rs = f->grafico->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + QLatin1Char('|') + rs[1].text();
    // The loop leaves the shared cursor past the end; it is put back on the first row because the
    // window goes on using this set.
    rs.moveFirst();
    return l;
  }
};

// Follows the first date box through good, short, partial and impossible dates. In this window the
// focus moves to the next box whatever was typed.
TEST_F(Consumograf, OpensWritesItsAccessAndNormalisesTheBoxesWithoutKeepingTheFocus) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Gráfico de Consumo de Materiais para Produção"));
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});
  EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
  // This window offers no print action, so the pointer stays null and code common to the chart
  // windows has to allow for that.
  EXPECT_EQ(f->prnt, nullptr);
  // Ten characters are exactly a date written dd/mm/yyyy.
  EXPECT_EQ(f->t[0]->maxLength(), 10);

  struct Caso {
    const char* digitado;
    const char* fica;
    bool mensagem;
  };
  // Six digits expand to a full date: year 20 becomes 2020 and 39 becomes 2039, but 75 becomes
  // 1975. A valid date with slashes stays as typed, without padding. Text that is no date is
  // emptied in silence, while 31/02/2021, shaped like a date but impossible, is emptied with a
  // message.
  for (const Caso& c : {Caso{"010120", "01/01/2020", false}, Caso{"010175", "01/01/1975", false},
                        Caso{"010139", "01/01/2039", false}, Caso{"1/2/2021", "1/2/2021", false}, Caso{"abc", "", false},
                        Caso{"31/02/2021", "", true}, Caso{"", "", false}}) {
    SCOPED_TRACE(c.digitado);
    // The answer is queued before the key is pressed, because the message appears while Enter is
    // being handled.
    if (c.mensagem) h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
    h.type(QStringLiteral("t(0)"), QString::fromLatin1(c.digitado));
    h.pressEnter();
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c.fica));
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));  // rule B: the focus goes on
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

// Walks one window through its refusals and then a full period. The parts sit on orders inside,
// after and at the edge of the period, so the sums show which of them the query takes.
TEST_F(Consumograf, SumsThePartsOfTheOrdersEnteredInThePeriodByPartCode) {
  ordem("000001", "05/03/2024");
  ordem("000002", "31/03/2024");
  ordem("000003", "01/04/2024");
  ordem("000004", "31/03/2024");
  // Later in the day on the last day falls outside the period.
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTRADA] = ? WHERE [NUMERO RETIRADA] = ?"),
               {QDateTime(QDate(2024, 3, 31), QTime(14, 0)), QStringLiteral("000004")});
  peca("000001", "P2", 2);
  peca("000002", "P2", 3);
  peca("000001", "P1", 1.5);
  peca("000003", "P1", 10);  // entered after the period
  peca("000004", "P1", 10);  // 14:00 on the last day
  peca("999999", "P1", 10);  // no such order
  // A null quantity keeps its part in the result, with an empty amount that adds nothing to the
  // total.
  peca("000002", "P3", QVariant());
  abre();

  // Both boxes are still empty: the run stops at the message and sends the focus to the first box.
  h.dialogs().expectMessage(QStringLiteral("Falta o Período!"));
  f->ver_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  h.dialogs().expectMessage(QStringLiteral("Não Há dados neste periodo!"));
  // Only the start is filled. The window copies it to the end box, and no order was entered on
  // 01/03, so the one-day period has no rows.
  f->t[0]->setText(QStringLiteral("01/03/2024"));
  f->ver_Click();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("01/03/2024"));  // one date is a one-day period
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // One part code only.
  h.dialogs().expectMessage(QStringLiteral("Apenas 1 Item Neste Período são Necessários de Pelo Menos 2!"));
  // April holds order 000003 alone and so a single part code, P1, which is below the two items a
  // chart needs.
  f->t[0]->setText(QStringLiteral("01/04/2024"));
  f->t[1]->setText(QStringLiteral("02/04/2024"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f->t[0]->setText(QStringLiteral("01/01/2024"));

  f->t[1]->setText(QStringLiteral("31/03/2024"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // P2 is 2 + 3 = 5 over two orders. P1 is 1.5, since its three parts of 10 lie outside: after the
  // period, at 14:00 on the last day, and on no order. The rows come sorted by part code.
  EXPECT_EQ(linhas(), (QStringList{"P1|1.5", "P2|5", "P3|"}));
  EXPECT_EQ(f->table1->model()->rowCount(), 3);
  // The chart writes the same rows in lower case and with a decimal comma, where the record set
  // shows a point.
  EXPECT_EQ(f->MSChart1->modelo().rotulos, (QStringList{"p1 1,5", "p2 5", "p3 "}));
  EXPECT_EQ(f->MSChart1->modelo().rodape, QStringLiteral("Exame Realizado em 03/05/2024 Total : 6,5"));
  // Of the four runs just the last is audited; the refused ones leave no generation row.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()),
            (QStringList{"Acessou ", "Gerou Grafico: 01/01/2024 a 31/03/2024, "}));
  // A null override cursor means nothing was left on the application's cursor stack, after the
  // refused runs as well as the drawn one.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Goes through the display menu's actions, the popup on the chart and the closing key, on a window
// with no data drawn.
TEST_F(Consumograf, DisplayMenuSetsTheKindsAndKeepsItsLegendMarkAndEscCloses) {
  abre();
  const char* itens[] = {"d2area", "d2bar", "d2comb", "d2line", "d2pie", "d3area", "d3bar", "d3comb", "d3line"};
  // Runs in step with the names above: d2area is 5 and d3area is 4, so a name and its number must
  // be moved together.
  const int tipos[] = {5, 1, 9, 3, 14, 4, 0, 8, 2};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(itens[i]);
    f->findChild<QAction*>(QString::fromLatin1(itens[i]))->trigger();
    EXPECT_EQ(f->MSChart1->modelo().tipo, tipos[i]);
  }
  // Triggering the legend action leaves it ticked in this window, while in the cost-centre window
  // the same action toggles.
  f->legen->trigger();
  EXPECT_TRUE(f->legen->isChecked());
  // The display menu must not hang from the menu bar here; it is reached by pressing on the chart.
  for (QAction* a : f->findChild<QMenuBar*>()->actions()) EXPECT_NE(a->menu(), f->optvis);

  // One popup is queued for three presses with different button numbers, so one of them must open
  // the menu.
  h.dialogs().expectPopup();
  f->MSChart1_MouseDown(1);
  f->MSChart1_MouseDown(4);
  f->MSChart1_MouseDown(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The box is left empty, a content that raises no message, so Esc is tested on its own.
  h.type(QStringLiteral("t(0)"), QString());
  h.pressKey(Qt::Key_Escape);
  h.settle();
  EXPECT_FALSE(f->isVisible());
}

}  // namespace

namespace {

// The cost-centre window, whose chart is drawn from a staging table that two procedures empty and
// fill. The fixture holds paid bills on two days: two centres on 10/04 and one on 12/04.
class Gracusto : public testsupport::DbTest {
 protected:
  FormHarness h;
  charts::gracusto* f = nullptr;
  // Shared with the recorder set up in SetUp. A call is written as name@connection(arguments), for
  // example "EXCLUI_GASTOS@BNC3()".
  std::shared_ptr<QStringList> chamadas = std::make_shared<QStringList>();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      finance::declareSchema(sc);
      security::declareSchema(sc);
    });
    // The staging table lives outside the schemas declared above and is installed apart; gastos()
    // counts its rows through BNC3.
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("GASTOS POR CUSTO")}});
    // The real procedures are registered first and then recorded. They still do their work under
    // the recorder, as the staged row counts show.
    reports::registerProcedures(db::procedures());
    testsupport::gravachamadas({{"mestre2", "EXCLUI_GASTOS"}, {"mestre1", "GASTOS_DE_CONTAS_POR_CUSTO"}}, chamadas);
    direitos(testsupport::Concessao());
    charts::registerForms(ui::forms());
    h.clock().setNow(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    // The company name is set before any window opens, for the printed page that stands under it.
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES MODELO LTDA");
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    bnc.execute(QStringLiteral("INSERT INTO [SECCAO DE CUSTO] (CODIGO, [HISTÓRICO]) VALUES ('01', 'Oficina'), ('02', 'Escritorio')"));
    // 10/04 has centres 01 and 02 and can be drawn. 12/04 has centre 01 alone, which is too few. A
    // bill added to either day changes what the tests expect.
    paga("01", QDate(2024, 4, 10), 100);
    paga("02", QDate(2024, 4, 10), 40.5);
    paga("01", QDate(2024, 4, 12), 7);
  }
  void direitos(const testsupport::Concessao& c) {
    // The right is written and then loaded again, so a test can change it while the window is
    // open; the printing test does so.
    testsupport::concede(QStringLiteral("gracusto"), c);
    security::carregapermissoes(QStringLiteral("gracusto"));
  }
  // A bill paid on a day; the payables register writes no paid bill of a chosen day.
  void paga(const char* centro, const QDate& dia, double valor) {
    // The code is the centre plus day and month, so centre 01 on 10/04 gets "011004"; a second
    // bill of that centre and day would get the same code. The payment is stamped 10:00, and a
    // one-day period must still find it.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, [CENTRO DE CUSTO], [VALOR TOTAL A PAGAR], PAGO, "
                                "[DATA DO PAGAMENTO]) VALUES (?, ?, ?, TRUE, ?)"),
                 {QString::fromLatin1(centro) + dia.toString(u"ddMM") , QString::fromLatin1(centro), valor,
                  QDateTime(dia, QTime(10, 0))});
  }
  void abre() { f = static_cast<charts::gracusto*>(&h.open(QStringLiteral("gracusto"))); }
  // Counts what the last generation left staged, whether or not it was drawn.
  int gastos() { return key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM [GASTOS POR CUSTO]")).toInt(); }
};

// Follows the staging table and the chart through a refusal, a drawing, a result with too few
// centres and an empty one. The chart changes only with a successful drawing, the staged rows with
// each run that gets past the period check.
TEST_F(Gracusto, StagesThePeriodThenDrawsOneColumnPerCostCentre) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Grafico de Gastos por Custo"));
  // The grid shows its six columns before anything is generated, with no rows in them.
  EXPECT_EQ(f->table1->model()->columnCount(), 6);
  EXPECT_EQ(f->table1->model()->rowCount(), 0);

  h.dialogs().expectMessage(QStringLiteral("Falta o Período!"));
  f->VER_Click();
  // Without a period the run stops before the procedures, so rows staged earlier are not touched.
  EXPECT_TRUE(chamadas->isEmpty());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  // One day only: the end box receives the start date, and the procedure gets it twice.
  f->t[0]->setText(QStringLiteral("10/04/2024"));
  f->VER_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("10/04/2024"));
  // Asserted and not just expected, since the next lines read both entries by position.
  ASSERT_EQ(chamadas->size(), 2);
  // Emptying comes before filling. In the other order the fresh rows would be wiped, and without
  // it each run would add to the last.
  EXPECT_EQ(chamadas->at(0), QStringLiteral("EXCLUI_GASTOS@BNC3()"));
  EXPECT_TRUE(chamadas->at(1).startsWith(QStringLiteral("GASTOS_DE_CONTAS_POR_CUSTO@BNC(2024-04-10")));
  // Two bills make two columns, the names in lower case and the amounts with a decimal comma.
  EXPECT_EQ(f->MSChart1->modelo().rotulos, (QStringList{"oficina 100", "escritorio 40,5"}));
  EXPECT_EQ(f->MSChart1->modelo().valores, (std::vector<double>{100, 40.5}));
  // The footnote of this window carries no total.
  EXPECT_EQ(f->MSChart1->modelo().rodape, QStringLiteral("Exame Realizado em 03/05/2024"));

  // A second generation replaces the rows; one cost centre is too few and keeps the chart.
  h.dialogs().expectMessage(QStringLiteral("Apenas 1 Item Neste Período são Necessários de Pelo Menos 2!"));
  f->t[0]->setText(QStringLiteral("12/04/2024"));
  f->t[1]->setText(QStringLiteral("12/04/2024"));
  f->VER_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The bill of 7 on 12/04 is staged, so the old rows are gone, yet the chart still shows 100 and
  // 40.5 from the run before.
  EXPECT_EQ(gastos(), 1);
  EXPECT_EQ(f->MSChart1->modelo().valores, (std::vector<double>{100, 40.5}));

  // An empty period has a message of its own in this window. The staging table is emptied all the
  // same.
  h.dialogs().expectMessage(QStringLiteral("Nesta Faixa de Datas nenhum Registro foi Encontrado!"));
  f->t[0]->setText(QStringLiteral("01/01/2024"));
  f->t[1]->setText(QStringLiteral("02/01/2024"));
  f->VER_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(gastos(), 0);
  // Three runs reached the procedures, but just the one that drew a chart is audited, with the
  // copied start date as its end.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()),
            (QStringList{"Acessou ", "Gerou Grafico: 10/04/2024 a 10/04/2024, "}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Ties the legend's tick to the chart across redraws, then prints with a working printer, a
// refusing one and no right.
TEST_F(Gracusto, LegendFollowsItsMarkAcrossDrawingsAndTheChartPrintsUnderTheCompanyName) {
  abre();
  f->t[0]->setText(QStringLiteral("10/04/2024"));
  f->VER_Click();
  f->findChild<QAction*>(QStringLiteral("d2pie"))->trigger();
  // The action starts ticked, so the first trigger clears the tick and hides the legend.
  f->legen->trigger();
  EXPECT_FALSE(f->legen->isChecked());
  EXPECT_FALSE(f->MSChart1->chart()->legend()->isVisible());
  f->VER_Click();  // a new drawing: kind 0 again, the legend kept
  EXPECT_EQ(f->MSChart1->modelo().tipo, 0);
  EXPECT_FALSE(f->MSChart1->chart()->legend()->isVisible());
  f->legen->trigger();
  EXPECT_TRUE(f->legen->isChecked());
  EXPECT_TRUE(f->MSChart1->chart()->legend()->isVisible());

  f->prnt->trigger();
  // Asserted because the next line takes the first job from the list.
  ASSERT_EQ(h.shell().printed().size(), 1);
  const QImage pagina = h.shell().printed().first().picture;
  // Printing also leaves the chart's picture on the clipboard; its width is the measure for the
  // page below.
  EXPECT_FALSE(h.shell().clipboardImage().isNull());
  // A twip is 1/1440 inch, so the left margin is about 0.35 inch and the page has to come out
  // wider than the bare chart.
  EXPECT_GT(pagina.width(), h.shell().clipboardImage().width());  // the picture at 500 twips from the left

  // A printer that refuses the job is told; without the right nothing prints.
  h.shell().setPrintResult(false);
  h.dialogs().expectMessage(QStringLiteral("O gráfico não foi impresso: não há impressora disponível ou ela recusou o trabalho!"));
  f->prnt->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The right is withdrawn with the window open and takes effect on the next print, so it is
  // checked at that moment and not just on opening.
  direitos(testsupport::Concessao().imprimir(false));
  h.dialogs().expectMessage(QStringLiteral("Você não esta Autorizado a Imprimir!"));
  f->prnt->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The first job and the refused one make two; the attempt without the right never reached the
  // shell.
  EXPECT_EQ(h.shell().printed().size(), 2);
}

// Checks the date rule of this window and two of its menu actions.
TEST_F(Gracusto, BoxesAreUpperCasedAndNormalisedAndTheAboutKeyIsCtrlM) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("31/02/2021"));
  h.pressEnter();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[0]->text(), QString());
  // The invalid date is emptied and the focus still moves on, as in the consumption window and
  // unlike the sales window.
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("tarvo"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
  EXPECT_EQ(f->findChild<QAction*>(QStringLiteral("Sai"))->text(), QStringLiteral("Fechar"));
}

}  // namespace

namespace {

// The sales window, which groups the second line's items by salesman, region or product. The rows
// are chosen so that the groupings give different sums from the same items.
class Grafvendas : public testsupport::DbTest {
 protected:
  FormHarness h;
  charts::grafvendas* f = nullptr;
  std::shared_ptr<QStringList> chamadas = std::make_shared<QStringList>();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      sales::declareSchema(sc);
      finance::declareSchema(sc);
      secondline::declareSchema(sc);
      staff::declareSchema(sc);
      security::declareSchema(sc);
    });
    secondline::registerProcedures(db::procedures());
    // The procedure that empties the salesmen's copy and the one that fills it are recorded, so a
    // test can see whether and when the copying happens.
    testsupport::gravachamadas({{"mestre4", "EXCLUI_VENDEDOR"}, {"mestre1", "ANEXAR_VENDEDOR"}}, chamadas);
    testsupport::concede(QStringLiteral("grafvendas"));
    charts::registerForms(ui::forms());
    h.clock().setNow(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    // Orders and items carry the code in five digits, "00012", while the tests type "12".
    testsupport::umvendedor(QStringLiteral("12"), QStringLiteral("RUI"));
    testsupport::umvendedor(QStringLiteral("7"), QStringLiteral("LIA"));
    const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
    // The regions go in unsorted and with a null among them, so the list's order and its empty
    // entry can be checked.
    bnc5.execute(QStringLiteral("INSERT INTO REGIOES (regiao) VALUES ('SUL'), ('NORTE'), (NULL)"));
    bnc5.execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], REGIAO) VALUES ('P1', 'SUL'), ('P2', 'NORTE')"));
    pedido("A", QDate(2024, 3, 5), "00012");
    pedido("B", QDate(2024, 3, 31), "00007");
    pedido("C", QDate(2024, 4, 1), "00012");  // after the period
    // Movement "V" is a sale. The "T" item is left out of a sales-only chart and appears once the
    // movements are widened.
    item("A", "EXT", 2, "V", "00012", "P1");
    item("A", "EXT", 3, "T", "00012", "P1");
    item("A", "MAN", 1.5, "V", "00012", "P2");
    item("B", "EXT", 4, "V", "00012", "P1");  // the item's salesman is not the order's
    item("B", "CIL", -1, "V", "00007", "P1");
    item("C", "EXT", 50, "V", "00012", "P1");
  }
  // The second line's orders and items as its closing writes them; the
  // tests write only the columns the charts read.
  void pedido(const char* codigo, const QDate& emissao, const char* vendedor) {
    // The order has a salesman of its own, separate from the one on its items. The product
    // grouping uses this one and the salesman grouping the item's.
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [DATADE EMISSAO], VENDEDOR) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(codigo), QDateTime(emissao, QTime(0, 0)), QString::fromLatin1(vendedor)});
  }
  void item(const char* pedido, const char* produto, double quantidade, const char* movimento, const char* vendedor,
            const char* posto) {
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], QUANTIDADE, "
                                "[TIPO DE MOVIMENTO], VENDEDOR, [CODIGO DO CLIENTE]) VALUES (?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(pedido), QString::fromLatin1(produto), quantidade, QString::fromLatin1(movimento),
                  QString::fromLatin1(vendedor), QString::fromLatin1(posto)});
  }
  void abre() {
    // Fills March as the period, so a test sets the dates itself only when it wants another one.
    f = static_cast<charts::grafvendas*>(&h.open(QStringLiteral("grafvendas")));
    f->t[0]->setText(QStringLiteral("01/03/2024"));
    f->t[1]->setText(QStringLiteral("31/03/2024"));
  }
  void pede(const char* digitado) {
    // Queues one answer to the code prompt. The prompt is matched by its full text, carriage
    // return included, and must be queued before the run that asks.
    h.dialogs()
        .expectInput(QStringLiteral("Entre o Código do Vendedor\rDeixe em Branco Para Cancelar"))
        .answer(QString::fromLatin1(digitado));
  }
  QStringList rotulos() { return f->MSChart1->modelo().rotulos; }
};

// Checks the opening state, the region list's visibility with each grouping, and the date rule.
TEST_F(Grafvendas, OpensWithItsRegionListHiddenAndShowsItForTheRegionGrouping) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Grafico de Vendas P1"));
  EXPECT_TRUE(f->opg[0]->isChecked());
  EXPECT_TRUE(f->CK[0]->isChecked());
  // Three entries: an empty one, then NORTE and SUL in alphabetical order, although SUL was
  // inserted first.
  ASSERT_EQ(f->Combo1->count(), 3);
  EXPECT_EQ(f->Combo1->itemText(0), QString());
  EXPECT_EQ(f->Combo1->itemText(1), QStringLiteral("NORTE"));
  EXPECT_EQ(f->Combo1->itemText(2), QStringLiteral("SUL"));
  // isHidden looks at the list's own state; isVisible would also depend on the windows around it.
  EXPECT_TRUE(f->Combo1->isHidden());
  h.click(QStringLiteral("opg(1)"));
  EXPECT_FALSE(f->Combo1->isHidden());
  // SUL is chosen before the list is hidden and must still be chosen when it returns, so hiding
  // does not reset it.
  f->Combo1->setCurrentIndex(2);
  h.click(QStringLiteral("opg(2)"));
  EXPECT_TRUE(f->Combo1->isHidden());
  h.click(QStringLiteral("opg(1)"));
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("SUL"));

  // Rule A: a box that is no date is emptied and keeps the focus.
  h.type(QStringLiteral("t(0)"), QStringLiteral("abc"));
  h.pressEnter();
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
}

// The salesmen are copied at the start of each run and the code is asked afterwards, again after
// an unknown one, until a code is found or the entry cancels.
TEST_F(Grafvendas, BySalesmanAsksTheCodeUntilOneIsFoundAfterCopyingTheSalesmen) {
  abre();
  struct Caso {
    std::vector<const char*> digitados;
    QStringList mensagens;
  };
  // Text and zero cancel at once. 99 is a possible code that no salesman has, so the window says
  // so and asks again; the empty answer then cancels.
  const Caso cancelados[] = {
      {{"abc"}, {"Operação Cancelada!"}},
      {{"0"}, {"Operação Cancelada!"}},
      {{"99", ""}, {"Vendedor não Cadastrado, Operação Cancelada!", "Operação Cancelada!"}},
  };
  for (const Caso& c : cancelados) {
    SCOPED_TRACE(c.digitados.front());
    // The list is cleared per case, so the comparison below sees the calls of one run.
    chamadas->clear();
    for (size_t i = 0; i < c.digitados.size(); ++i) {
      // Prompt and message are queued in turn, in the order the window shows them; answers and
      // messages run in step.
      pede(c.digitados[i]);
      h.dialogs().expectMessage(c.mensagens[int(i)]);
    }
    f->ver_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The copying is done even though the run is cancelled, and just once where the code was asked
    // twice.
    EXPECT_EQ(*chamadas, (QStringList{"EXCLUI_VENDEDOR@BNC5()", "ANEXAR_VENDEDOR@BNC()"}));
  }
  // Cancelled runs leave no audit row.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});

  // "12" is 00012; the items of that salesman, sales only, then every movement.
  pede("12");
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Sales of March with 00012 on the item: EXT 2 from order A plus 4 from order B, whose own
  // salesman is 00007, make 6. MAN gives 1.5. The 50 of order C belong to April.
  EXPECT_EQ(rotulos(), (QStringList{"6 ext", "1,5 man"}));
  EXPECT_EQ(f->MSChart1->modelo().titulo, QStringLiteral("Gráfico de Vendas no Período de 01/03/2024 à 31/03/2024"));
  h.click(QStringLiteral("CK(3)"));
  pede("12");
  f->ver_Click();
  // With all movements the groups are kept apart by movement, so EXT appears twice: 3 for the "T"
  // item and 6 for the sales.
  EXPECT_EQ(rotulos(), (QStringList{"3 ext", "6 ext", "1,5 man"}));
  // The total floors each value first: 3 + 6 + 1 = 10, not 10.5.
  EXPECT_EQ(f->MSChart1->modelo().rodape, QStringLiteral("Exame Realizado em 03/05/2024 Total de Equipamentos:  10"));

  // The audit row is written before the rows are looked at, so also when none is found.
  f->t[0]->setText(QStringLiteral("01/01/2024"));
  f->t[1]->setText(QStringLiteral("02/01/2024"));
  pede("7");
  h.dialogs().expectMessage(QStringLiteral("Não Há dados neste periodo!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Four rows: the opening, the two charts drawn and the run that found nothing.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()).size(), 4);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The same items grouped two other ways. Neither grouping asks for a salesman, copies the salesmen
// or writes a generation row.
TEST_F(Grafvendas, ByRegionAndByProductGroupTheItemsOfThePeriod) {
  abre();
  h.click(QStringLiteral("opg(1)"));
  // No region is chosen yet; the run is refused and the focus goes to the list.
  h.dialogs().expectMessage(QStringLiteral("Selecione uma Regiao por Favor!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.focusedName(), QStringLiteral("Combo1"));

  f->Combo1->setCurrentIndex(2);  // SUL
  f->ver_Click();
  // Sales at P1, the post in SUL: CIL -1, and EXT 2 + 4 = 6. MAN belongs to P2 in NORTE. A
  // negative sum is drawn here.
  EXPECT_EQ(rotulos(), (QStringList{"-1 cil", "6 ext"}));
  h.click(QStringLiteral("CK(3)"));
  f->ver_Click();
  // Widened to all movements, the "T" item joins the same group: 2 + 3 + 4 = 9. This grouping does
  // not split by movement as the salesman's does.
  EXPECT_EQ(rotulos(), (QStringList{"-1 cil", "9 ext"}));

  // By product: one group per movement and the order's salesman, groups above zero only.
  h.click(QStringLiteral("opg(2)"));
  f->ver_Click();
  // EXT 4 is listed under 00007, the salesman of order B, though the item itself names 00012. CIL
  // is dropped because its sum of -1 is not above zero.
  EXPECT_EQ(rotulos(), (QStringList{"EXT 3: 00012", "EXT 4: 00007", "EXT 2: 00012", "MAN 1,5: 00012"}));
  h.click(QStringLiteral("CK(1)"));
  f->ver_Click();
  // Narrowed to the "T" movement there is one group, and one is enough for this window. The label
  // now names the movement as well.
  EXPECT_EQ(rotulos(), (QStringList{"EXT-T: 3: 00012"}));
  // The list has been empty since SetUp, so none of the runs above touched the salesmen's copy.
  EXPECT_TRUE(chamadas->isEmpty());
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});
}

}  // namespace

namespace {

// Shared by the two production windows, which have a common base class, so one pointer and one set
// of helpers serve both. The units are laid out so that leaving out one condition of the query
// changes a count.
class Producao : public testsupport::DbTest {
 protected:
  FormHarness h;
  charts::JanelaProducao* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
      security::declareSchema(sc);
    });
    testsupport::concede(QStringLiteral("grafic"));
    testsupport::concede(QStringLiteral("grafico"));
    charts::registerForms(ui::forms());
    h.clock().setNow(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    // Orders 000001, 000002 and 000004 are the main workshop's and 000003 the second line's. All
    // four have an entry date in March.
    testsupport::umaordem(QStringLiteral("000001"), {}, [](workshop::CabecalhoOrdem& o) { o.entrada = QStringLiteral("05/03/2024"); });
    testsupport::umaordem(QStringLiteral("000002"), {}, [](workshop::CabecalhoOrdem& o) { o.entrada = QStringLiteral("31/03/2024"); });
    testsupport::umaordemdasegundalinha(QStringLiteral("000003"),
                                        [](secondline::CabecalhoOrdem& o) { o.entrada = QStringLiteral("10/03/2024"); });
    testsupport::umaordem(QStringLiteral("000004"), {}, [](workshop::CabecalhoOrdem& o) { o.entrada = QStringLiteral("31/03/2024"); });
    // Later in the day on the last day falls outside the period.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTRADA] = ? WHERE [NUMERO RETIRADA] = ?"),
                 {QDateTime(QDate(2024, 3, 31), QTime(14, 0)), QStringLiteral("000004")});
    // Approved, recharged only, main workshop, inside the period: two PQS of 4, one PQS of 6 and
    // the first CO2. The other units each break one of those conditions.
    unidade("000001", "pqs", 4, true, {true, false, false, false, false});
    unidade("000001", "pqs", 4, true, {true, false, false, false, false});
    unidade("000001", "pqs", 6, true, {true, false, false, false, false});
    unidade("000002", "co2", 6, true, {true, false, false, false, false});
    unidade("000002", "co2", 6, false, {true, false, false, false, false});  // rejected
    unidade("000002", "co2", 6, true, {true, true, false, false, false});    // tested too
    unidade("000002", "co2", 6, true, {QVariant(), false, false, false, false});  // a null flag
    unidade("000003", "pqs", 4, true, {true, false, false, false, false});   // the second line
    unidade("000004", "pqs", 4, true, {true, false, false, false, false});   // 14:00 on the last day
  }
  // A unit of equipment of an order with its services RECARGA, TESTE,
  // INSPEÇAO, DECAPAGEM and PINTURA; no record of the tests writes these rows.
  void unidade(const char* ordem, const char* tipo, double capacidade, const QVariant& aprovado,
               const std::vector<QVariant>& servicos) {
    // The flags are QVariants so that one can be stored as null. The list is read by position
    // without a length check, so callers pass all five values in the order of the columns.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], TIPO, [CAPACIDADE NORMAL], APROVADO, RECARGA, "
                                "TESTE, [INSPEÇAO], DECAPAGEM, PINTURA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(ordem), QString::fromLatin1(tipo), capacidade, aprovado, servicos[0], servicos[1],
                  servicos[2], servicos[3], servicos[4]});
  }
  void abre(const char* nome) {
    // Cast to the common base because the name may be "grafic" or "grafico"; what belongs to one
    // of them needs a further cast in the test.
    f = static_cast<charts::JanelaProducao*>(&h.open(QString::fromLatin1(nome)));
    f->t[0]->setText(QStringLiteral("01/03/2024"));
    f->t[1]->setText(QStringLiteral("31/03/2024"));
  }
  QStringList rotulos() { return f->MSChart1->modelo().rotulos; }
  QString marcadas() {
    // One character per box, its number when ticked and "-" when clear: boxes 0 and 2 ticked give
    // "0-2---".
    QString s;
    for (int i = 0; i < 6; ++i) s += f->ck[i]->isChecked() ? QChar(u'0' + i) : QChar(u'-');
    return s;
  }
};

// Sets the six service boxes to a start state without running their rule, clicks one and compares
// the whole row.
TEST_F(Producao, ServiceBoxesFollowTheirRuleFromEachStartStateAndClick) {
  abre("grafic");
  struct Caso {
    const char* inicio;  // the ticked boxes, "-" for a clear one
    int clique;
    const char* fim;
  };
  // Box 3 stands alone: ticking it clears the rest, as "-1----" becomes "---3--". Clicking another
  // box while 3 is ticked clears 3, and click 1 then leaves 4 and 5 ticked. From an empty row box
  // 1 brings 0, 4 and 5 with it, and box 2 keeps its tick meanwhile: "--2---" becomes "012-45".
  const Caso casos[] = {
      {"0-----", 3, "------"}, {"------", 3, "---3--"}, {"-1----", 3, "---3--"}, {"------", 1, "01--45"},
      {"01--45", 1, "------"}, {"---3--", 0, "------"}, {"---3--", 1, "----45"}, {"---3--", 2, "------"},
      {"0-----", 2, "--2---"}, {"--2---", 2, "------"}, {"--2---", 1, "012-45"}, {"---3--", 4, "------"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + " click " + std::to_string(c.clique));
    for (int i = 0; i < 6; ++i) {
      // Without the blocker setChecked would set off the rule for each box, and the start state
      // would not be the one written in the case.
      const QSignalBlocker quieto(f->ck[i]);
      f->ck[i]->setChecked(c.inicio[i] != '-');
    }
    // click acts as the user does and sends the signals the rule listens to; the blockers of the
    // loop above are gone by now.
    f->ck[c.clique]->click();
    EXPECT_EQ(marcadas(), QString::fromLatin1(c.fim));
  }
}

// One window runs through the cases in a row, and the marks of a case stay on for the next, so
// their order cannot be changed.
TEST_F(Producao, CountsTheUnitsOfThePeriodByTypeAndCapacity) {
  abre("grafic");
  // The opening is audited under "Resumo", although the window's title reads differently by the
  // time it is open.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Resumo")), QStringList{"Acessou "});
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Grafico Produção"));
  EXPECT_EQ(f->table1->model()->rowCount(), 0);
  struct Caso {
    const char* nome;
    // Changes the open window before its run. The first case changes nothing and so tests the
    // state the window opens in.
    std::function<void(charts::JanelaProducao&)> marca;
    QStringList rotulos;
  };
  // Recharges alone give CO2 1 and PQS 3. Clicking box 3 twice clears the row and then ticks 3,
  // which takes every service: the tested unit and the one with a null flag raise CO2 to 3, and
  // Check1 adds the second line's PQS, making 3 of capacity 4. The second line alone has one
  // group, too few for a chart.
  const Caso casos[] = {
      {"recharges alone, approved, the main workshop", [](charts::JanelaProducao&) {},
       {"CO2 - Total: 1", "PQS - Total: 3"}},
      {"by capacity",
       [](charts::JanelaProducao& j) { j.cap->setChecked(true); },
       {"CO2 6 - Total: 1", "PQS 4 - Total: 2", "PQS 6 - Total: 1"}},
      {"every service, both lines, by capacity",
       [](charts::JanelaProducao& j) {
         j.ck[3]->click();
         j.ck[3]->click();
         j.Check1->setChecked(true);
       },
       {"CO2 6 - Total: 3", "PQS 4 - Total: 3", "PQS 6 - Total: 1"}},
      {"the second line only",
       [](charts::JanelaProducao& j) { j.Check2->setChecked(false); },
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.marca(*f);
    // An empty label list doubles as the sign that the run is refused and shows its message.
    if (c.rotulos.isEmpty()) h.dialogs().expectMessage(QStringLiteral("Não Existem Dados Suficientes Neste Período Para Gerar o Grafico!"));
    f->ver_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The refused case expects no labels, so this refusal empties the chart, unlike the
    // cost-centre window, which keeps the old one.
    EXPECT_EQ(rotulos(), c.rotulos);
  }
  // The title outlives the emptied chart. Under box 3 no service is named, so it ends at the
  // carriage return.
  EXPECT_EQ(f->MSChart1->modelo().titulo,
            QStringLiteral("Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \r"));

  // Neither line is refused and leaves the chart as it was.
  f->Check1->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Marque Incluir Industrial ou Incluir Produção P1!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(rotulos().isEmpty());

  // A line has to be chosen again first, or the message about the lines would come up instead of
  // the one about the services.
  f->Check2->setChecked(true);
  // Box 3 was the one ticked, so this click leaves the row empty, which is what the next message
  // is about.
  f->ck[3]->click();
  h.dialogs().expectMessage(QStringLiteral("Marque uma opção no Quadro abaixo!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The same units seen by the window without the second line, with a period it can ask for when its
// boxes are not both filled.
TEST_F(Producao, TheIndustrialChartCountsTheMainWorkshopAndAsksThePeriodWhenTheBoxesHoldNone) {
  abre("grafico");
  // The mark that adds the second line is hidden, so order 000003 cannot enter these counts.
  EXPECT_TRUE(f->Check1->isHidden());
  f->ck[3]->click();
  f->ck[3]->click();
  f->ver_Click();
  // All services of the approved units: CO2 3 and PQS 2 + 1 = 3. The second line's PQS would have
  // made 4.
  EXPECT_EQ(rotulos(), (QStringList{"CO2 - Total: 3", "PQS - Total: 3"}));
  EXPECT_EQ(f->MSChart1->modelo().rodape, QStringLiteral("Exame Realizado em 03/05/2024"));

  // Rejected units.
  f->opt[1]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Não Existem Dados Suficientes Neste Período Para Gerar o Grafico!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // Without both dates the period dialog is asked; leaving it ends silently.
  f->t[1]->clear();
  // No action is attached to the dialog, so it closes without a period and the run stops there
  // with no message.
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[1]->text(), QString());
}

}  // namespace

namespace {

// The print dialog, opened by name; the test renders the request itself.
class PrintDialog : public ui::FormBase {
 public:
  // The name is the one the fixtures register the dialog under and the tests wait for.
  PrintDialog() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// The hose window, which first copies the period's orders to a staging table and then counts the
// tested hoses of the copied orders. vivas and estagiadas read the live and the staged side, so a
// test can tell a write to one from a write to the other.
class Grafmang : public testsupport::DbTest {
 protected:
  FormHarness h;
  charts::GRAFMANG* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
      security::declareSchema(sc);
      charts::declareSchema(sc);
    });
    testsupport::concede(QStringLiteral("GRAFMANG"));
    charts::registerForms(ui::forms());
    // The bare dialog stands in under this name, so the report request can be read while the
    // window is waiting on it.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<PrintDialog>(); });
    h.clock().setNow(QDateTime(QDate(2024, 5, 3), QTime(9, 0)));
    // Client, name and plate are filled in because the staged copy carries them along with the
    // dates.
    testsupport::umaordem(QStringLiteral("000001"), QStringLiteral("00007"), [](workshop::CabecalhoOrdem& o) {
      o.entrada = QStringLiteral("05/03/2024");
      o.nome = QStringLiteral("ACME EXTINTORES");
      o.chapa = QStringLiteral("ABC1234");
    });
    // The finishing date, 20/03, differs from the entry date, 05/03, so both choices of period
    // have a date to work on.
    testsupport::finalizacaodaordem(QStringLiteral("000001"), QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
    testsupport::umaordemdasegundalinha(QStringLiteral("000002"),
                                        [](secondline::CabecalhoOrdem& o) { o.entrada = QStringLiteral("10/03/2024"); });
    testsupport::umaordem(QStringLiteral("000003"), {}, [](workshop::CabecalhoOrdem& o) { o.entrada = QStringLiteral("01/04/2024"); });
    // Order 000001 has four approved hoses and one rejected. The other two orders must stay out,
    // one by its line and one by its date.
    teste("000001", "M1", "A", 15, true);
    teste("000001", "M2", "A", 15, true);
    teste("000001", "M3", "A", 30, true);
    teste("000001", "M4", "B", 15, true);
    teste("000001", "M5", "B", 15, false);
    teste("000002", "M6", "A", 15, true);  // the second line
    teste("000003", "M7", "B", 15, true);  // after the period
  }
  // A tested hose; no record of the tests writes these rows.
  void teste(const char* ordem, const char* identificacao, const char* tipo, double comprimento, bool aprovada) {
    // The order number is plain text here, so a hose can be tied to an order of either line.
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [TESTE DE MANGUEIRA] (OSNUMERO, IDENTIFICACAO, TIPO, [COMPRIMENTO NOMINAL], "
                                "[RESULTADO FINAL APROV]) VALUES (?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(ordem), QString::fromLatin1(identificacao), QString::fromLatin1(tipo), comprimento, aprovada});
  }
  void abre() {
    f = static_cast<charts::GRAFMANG*>(&h.open(QStringLiteral("GRAFMANG")));
    f->t[0]->setText(QStringLiteral("01/03/2024"));
    f->t[1]->setText(QStringLiteral("31/03/2024"));
  }
  // Runs a query on the named connection and joins each row's columns with bars, so whole tables
  // compare as lists of text.
  QStringList linhas(const QString& k, const QString& sql) {
    QStringList l;
    db::RecordSet rs = key(k).query(sql);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.fieldCount(); ++i) campos << rs[i].text();
      l << campos.join(u'|');
    }
    return l;
  }
  // Takes every column of the live orders in a fixed order, so a change anywhere in a row shows
  // up.
  QStringList vivas() { return linhas(QStringLiteral("BNC4"), QStringLiteral("SELECT * FROM mestre3.[ORDEM] ORDER BY [NUMERO RETIRADA]")); }
  QStringList estagiadas() {
    return linhas(QStringLiteral("BNC5"), QStringLiteral("SELECT [NUMERO RETIRADA], CHAPA, [CODIGO CLIENTE], [NOME DO CLIENTE], "
                                                          "[DATA ENTRADA], [DATA APROVACAO] FROM mestre4.[ORDEM]"));
  }
};

// Checks the copy, the counts drawn from it and that the live orders are not touched.
TEST_F(Grafmang, StagesTheMainWorkshopsOrdersOfThePeriodAndCountsTheirHoses) {
  abre();
  // Taken before the first generation and compared at the very end, after three runs.
  const QStringList antes = vivas();
  QStringList barra;
  for (QAction* a : f->findChild<QMenuBar*>()->actions()) barra << a->text();
  // This window shows its display menu on the bar, where the consumption window keeps it off.
  EXPECT_EQ(barra, (QStringList{"Opções", "optvis", "&?"}));
  // The service boxes do not apply to hoses and stay hidden.
  EXPECT_TRUE(f->ck[0]->isHidden());

  f->ver_Click();
  // Order 000002 is the second line's and 000003 was entered on 01/04, so one order is copied,
  // with both its dates.
  EXPECT_EQ(estagiadas(),
            QStringList{"000001|ABC1234|00007|ACME EXTINTORES|2024-03-05 00:00:00|2024-03-20 00:00:00"});
  // M1, M2 and M3 are type A and M4 is type B; M5 is rejected and not counted.
  EXPECT_EQ(f->MSChart1->modelo().rotulos, (QStringList{"A - Total: 3", "B - Total: 1"}));
  EXPECT_EQ(f->MSChart1->modelo().titulo, QStringLiteral("Gráfico de Mangueiras de 01/03/2024 à 31/03/2024 (Aprovadas) "));
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()),
            (QStringList{"Acessou ", "Gerou Grafico Mangueiras : 01/03/2024 a 31/03/2024, "}));

  f->cap->setChecked(true);
  f->ver_Click();
  // The capacity mark splits by nominal length here: type A gives two of 15 and one of 30.
  EXPECT_EQ(f->MSChart1->modelo().rotulos, (QStringList{"A 15 - Total: 2", "A 30 - Total: 1", "B 15 - Total: 1"}));

  // Finished in the period: the order finished on 20/03 only.
  f->opc[1]->setChecked(true);
  f->t[0]->setText(QStringLiteral("21/03/2024"));
  h.dialogs().expectMessage(QStringLiteral("Não Há dados neste periodo!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The copy was emptied although nothing replaced it, so the earlier period's order does not
  // linger.
  EXPECT_TRUE(estagiadas().isEmpty());
  EXPECT_EQ(vivas(), antes);
}

// The summary prints from the staged copy, which other stations write too. It must therefore stage
// the window's own period again before the dialog opens.
TEST_F(Grafmang, TheSummaryStagesTheWindowsGenerationAgainAndPrintsItsHoses) {
  abre();
  // Before a generation there is no period to stage again, so the summary is refused.
  h.dialogs().expectMessage(QStringLiteral("Por favor Gere o gráfico Primeiro para que os dados sejam selecionados!"));
  f->resumo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  f->ver_Click();
  // Another station's generation left its own orders in the copy.
  charts::estagiamangueiras(key(QStringLiteral("BNC5")), key(QStringLiteral("BNC4")), {QDate(2024, 4, 1), QDate(2024, 4, 30)},
                            true);
  // Changed after the generation: the summary takes the result mark as it stands when it is asked
  // for.
  f->opt[1]->setChecked(true);
  QStringList naimpressao;
  QString texto;
  // The copy and the text are read while the dialog is open, the moment at which printing takes
  // place. The captured variables outlive the callback, which runs inside the trigger below.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    naimpressao = estagiadas();
    texto = testsupport::textoimpresso(common::relatorio().nomerelatorio, common::relatorio().formulaselecao);
  });
  f->resumo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Only order 000001 is staged, so the April order put there in between has been replaced.
  ASSERT_EQ(naimpressao.size(), 1);
  EXPECT_TRUE(naimpressao.first().startsWith(QStringLiteral("000001|")));
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("relatgmang"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Mangueiras"));
  // The rejected mark becomes a condition on the final result, so approved hoses are filtered by
  // the report and not by the copy.
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{TESTE DE MANGUEIRA.RESULTADO FINAL APROV} = false"));

  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Mangueiras"))) << texto.toStdString();
  // M5 is the rejected hose. M4 is approved, and M7 belongs to the April order that must no longer
  // be staged.
  EXPECT_TRUE(texto.contains(QStringLiteral("M5")));
  EXPECT_FALSE(texto.contains(QStringLiteral("M4")));
  EXPECT_FALSE(texto.contains(QStringLiteral("M7")));
}

}  // namespace

namespace {

class Resumos : public Producao {
 protected:
  std::shared_ptr<QStringList> chamadas = std::make_shared<QStringList>();
  QString impresso;

  void SetUp() override {
    Producao::SetUp();
    // This ORDEM is the reports' copy in mestre2, apart from the live table of the same name,
    // which BNC4 reads.
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("ORDEM")}});
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      charts::declareSchema(sc);
    });
    // As in the cost-centre fixture, the procedures are registered before they are recorded and
    // still do their work.
    charts::registerProcedures(db::procedures());
    testsupport::gravachamadas({{"mestre3", "ANEXA_QUANTIDADE_DE_PRODUCAO"},
                                {"mestre3", "ANEXA_QUANTIDADE_DE_PRODUCAO1"},
                                {"mestre3", "excluir_duplicados"},
                                {"mestre3", "ANEXAR_DUPLICADOS1"},
                                {"mestre3", "EXCLUI_ORDENS"},
                                {"mestre3", "ENVIA_PARA_ORDENS"}},
                               chamadas);
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<PrintDialog>(); });
  }
  // The print dialog renders the request as it stands when it opens.
  void imprime() {
    // Has to be queued before the action that prints. impresso keeps its old text until the dialog
    // opens.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      impresso = testsupport::textoimpresso(common::relatorio().nomerelatorio, common::relatorio().formulaselecao);
    });
  }
  void periodo(const char* de, const char* ate) {
    // Answers the period dialog by filling both boxes and pressing its button. The pointers are
    // captured by value and used later, so callers pass literals.
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([de, ate](ui::FormBase& d) {
      auto& p = static_cast<common::DATAINC&>(d);
      p.Text1->setText(QString::fromLatin1(de));
      p.Text2->setText(QString::fromLatin1(ate));
      p.CommandXPFree1->click();
    });
  }
};

// The summary has a panel with a period of its own. It is printed in both layouts, then with a
// missing date.
TEST_F(Resumos, ThePanelSummaryStagesTheMainWorkshopsCountsAndPrintsByClientOrByType) {
  abre("grafic");
  auto* g = static_cast<charts::grafic*>(f);
  EXPECT_TRUE(g->vbActiveContainer1->isHidden());
  g->resumo->trigger();
  EXPECT_FALSE(g->vbActiveContainer1->isHidden());
  // Boxes 2 and 3 belong to the panel and open with a copy of the window's period.
  EXPECT_EQ(g->t[2]->text(), QStringLiteral("01/03/2024"));
  EXPECT_EQ(g->t[3]->text(), QStringLiteral("31/03/2024"));

  struct Caso {
    const char* nome;
    bool separado;
    const char* modelo;
    QStringList contem;
  };
  // One staging serves both layouts; the separation mark just picks the report, "resumo1" by type
  // or "resumo" by client and order.
  const Caso casos[] = {
      {"by type", false, "resumo1", {"Resumo da Produção por Tipo e Capacidade", "Total de equipamentos"}},
      {"by client and order", true, "resumo", {"Resumo da Produção por Cliente e por OS", "OS: 000001", "OS: 000002"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    chamadas->clear();
    g->CheckboxXPFree1->setChecked(c.separado);
    imprime();
    g->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The last argument is True for approved units; the industrial summary below sends False for
    // rejected ones.
    EXPECT_EQ(*chamadas,
              QStringList{"ANEXA_QUANTIDADE_DE_PRODUCAO@BNC4(2024-03-01 00:00:00,2024-03-31 00:00:00,True)"});
    EXPECT_EQ(common::relatorio().nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Relatório de Resumo"));
    for (const QString& t : c.contem) EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(QStringLiteral("000003")));  // the second line's order
  }
  EXPECT_TRUE(g->vbActiveContainer1->isHidden());
  // The approved units of the main workshop's orders 000001 and 000002 of the period.
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT SUM(TOTAL) FROM [QUANTIDADE DE PRODUCAO]")).toInt(), 6);

  // Finished, and one date only: the period is asked; leaving it stages nothing.
  chamadas->clear();
  // Finished orders go through the procedure whose name ends in 1.
  g->Option1[1]->setChecked(true);
  g->t[3]->clear();
  // The dialog is left without a period, and no procedure may have run by then.
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  g->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas->isEmpty());
  // Queued in the order they appear: the period is asked first and the print dialog opens once the
  // counts are staged.
  periodo("01/03/2024", "31/03/2024");
  imprime();
  g->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(*chamadas,
            QStringList{"ANEXA_QUANTIDADE_DE_PRODUCAO1@BNC4(2024-03-01 00:00:00,2024-03-31 00:00:00,True)"});
}

// Both lines' orders are staged whole, and the period and the "unfinished" condition are left to
// the report's selection.
TEST_F(Resumos, TheUnfinishedOrdersReportStagesBothLinesOnceAndSelectsThePeriodsEntries) {
  abre("grafic");
  auto* g = static_cast<charts::grafic*>(f);
  // A snapshot made by a lambda called on the spot, so the list can be const. The same query is
  // run again after the report.
  const QStringList vivas = [&] {
    QStringList l;
    db::RecordSet rs = key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT [NUMERO RETIRADA], [DATA ENTRADA] FROM ORDEM ORDER BY 1"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u'|' + rs[1].text();
    return l;
  }();
  g->t[0]->setText(QStringLiteral("05/03/2024"));
  imprime();
  g->t[1]->setText(QStringLiteral("31/03/2024"));
  g->nfinal_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Two pairs, each emptying before it fills; the order keeps rows of an earlier report out of the
  // new one.
  EXPECT_EQ(*chamadas, (QStringList{"excluir_duplicados@BNC4()", "ANEXAR_DUPLICADOS1@BNC4()", "EXCLUI_ORDENS@BNC4()",
                                    "ENVIA_PARA_ORDENS@BNC4()"}));
  // Month and day go in without leading zeros, 05/03 as 2024,3,5. An order with no exit date
  // counts as unfinished.
  EXPECT_EQ(common::relatorio().formulaselecao,
            QStringLiteral("{ORDEM.DATA ENTRADA} >= Date (2024,3,5) AND {ORDEM.DATA ENTRADA} <= Date (2024,3,31) AND "
                           "isnull({ORDEM.DATA SAIDA})"));
  // The request is shared by the reports, so the title is expected empty and not left over from an
  // earlier one.
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("nfinaliz"));
  EXPECT_TRUE(common::relatorio().titulorelatorio.isEmpty());
  for (const char* ordem : {"000001", "000002", "000003"}) EXPECT_TRUE(impresso.contains(QString::fromLatin1(ordem))) << ordem;
  EXPECT_TRUE(impresso.contains(QStringLiteral("P1")));
  // The three main workshop orders and the second line's one, each staged once.
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toInt(), 4);
  // The live orders are read, never written.
  QStringList depois;
  db::RecordSet rs = key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT [NUMERO RETIRADA], [DATA ENTRADA] FROM ORDEM ORDER BY 1"));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) depois << rs[0].text() + u'|' + rs[1].text();
  EXPECT_EQ(depois, vivas);

  // One date only: the period is asked; leaving it empties both boxes.
  chamadas->clear();
  g->t[1]->clear();
  // The period dialog is left without an answer, after which the window asks for the start date
  // with a message of its own.
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida Digite a Data no Campo Inicial!"));
  g->nfinal_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(chamadas->isEmpty());
  // The start date that was filled in is cleared as well, so the next attempt begins with both
  // boxes empty.
  EXPECT_EQ(g->t[0]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
}

// The industrial summary ignores the dates in its window and stages the period given in the
// dialog.
TEST_F(Resumos, TheIndustrialSummaryAsksThePeriodEveryTime) {
  abre("grafico");
  auto* g = static_cast<charts::grafico*>(f);
  // opc[1] picks finished orders and with them the procedure ending in 1; opt[1] picks rejected
  // units, the False in the call.
  g->opc[1]->setChecked(true);
  g->opt[1]->setChecked(true);
  // February, while abre filled March, so the recorded dates show which of the two periods was
  // used.
  periodo("01/02/2024", "29/02/2024");
  imprime();
  g->resumo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(*chamadas,
            QStringList{"ANEXA_QUANTIDADE_DE_PRODUCAO1@BNC4(2024-02-01 00:00:00,2024-02-29 00:00:00,False)"});
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("resumo"));
  EXPECT_EQ(g->t[0]->text(), QStringLiteral("01/03/2024"));  // the window's boxes untouched
}

}  // namespace

namespace {

// The base for checks that hold for all six chart windows. It grants no right, so opening, typing
// and closing have to work without one.
class SeisJanelas : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      registers::declareSchema(sc);
      staff::declareSchema(sc);
      security::declareSchema(sc);
    });
    // Two windows read from tables outside the declared schemas, so these are installed for them
    // to open.
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("GASTOS POR CUSTO")},
                                       {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE")}});
    charts::registerForms(ui::forms());
  }
};

// One table drives the six windows through the behaviour they share; the columns of the table hold
// what differs.
TEST_F(SeisJanelas, EachWindowWritesItsAccessNormalisesItsBoxesByItsRuleAndClosesOnEsc) {
  struct Caso {
    const char* nome;
    const char* aoabrir;  // the caption the access row names
    bool regraA;          // an invalid date keeps the focus
    // A value of -1 means the column count is not checked for that window.
    int colunas;          // the grid's opening columns
  };
  const Caso casos[] = {
      {"grafic", "Resumo", true, -1},        {"grafico", "Grafico de Produção Industrial", true, -1},
      {"GRAFMANG", "Grafico de Mangueiras", true, -1}, {"gracusto", "Grafico de Gastos por Custo", false, 6},
      {"consumograf", "Gráfico de Consumo de Materiais para Produção", false, 0},
      {"grafvendas", "Grafico de Vendas P1", true, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Opened twice, to show that a window closed with Esc can be opened again and starts afresh.
    for (int vez = 1; vez <= 2; ++vez) {
      // Cast to the base the six windows have in common, so just its members are used here.
      auto& f = static_cast<charts::JanelaGrafico&>(h.open(QString::fromLatin1(c.nome)));
      // The audit rows of earlier openings remain, so round vez expects vez of them.
      EXPECT_EQ(testsupport::acoesauditadas(QString::fromUtf8(c.aoabrir)), QStringList(vez, QStringLiteral("Acessou ")));
      EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
      EXPECT_EQ(f.table1->model()->rowCount(), 0);
      if (c.colunas >= 0) {
        EXPECT_EQ(f.table1->model()->columnCount(), c.colunas);
      }
      struct Digitado {
        const char* texto;
        const char* fica;
      };
      // Eight digits without slashes are accepted too. After a valid date the focus moves on in
      // all six windows, whichever rule they follow for invalid ones.
      for (const Digitado& d : {Digitado{"010120", "01/01/2020"}, Digitado{"010175", "01/01/1975"},
                                Digitado{"010139", "01/01/2039"}, Digitado{"01012021", "01/01/2021"}}) {
        h.type(QStringLiteral("t(0)"), QString::fromLatin1(d.texto));
        h.pressEnter();
        EXPECT_EQ(f.t[0]->text(), QString::fromLatin1(d.fica));
        EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
      }
      h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
      h.type(QStringLiteral("t(0)"), QStringLiteral("31/02/2021"));
      h.pressEnter();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      EXPECT_EQ(f.t[0]->text(), QString());
      // The two rules part here: after an invalid date rule A keeps the user in the emptied box,
      // the other lets the focus go on.
      EXPECT_EQ(h.focusedName(), c.regraA ? QStringLiteral("t(0)") : QStringLiteral("t(1)"));
      h.type(QStringLiteral("t(1)"), QStringLiteral("12345678901"));
      // Eleven characters are typed and ten remain, the length of a full date.
      EXPECT_EQ(f.t[1]->text().size(), 10);
      // What was kept is no date, so the box is emptied before Esc is tried.
      h.type(QStringLiteral("t(1)"), QString());
      h.pressKey(Qt::Key_Escape);
      h.settle();
      EXPECT_FALSE(f.isVisible());
    }
  }
}

}  // namespace
