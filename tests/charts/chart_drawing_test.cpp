// The drawing of each window's rows (title, labels, values, footnote and
// refusals) and the chart control's kinds and series.

#include <QtCharts/QChart>
#include <QtCharts/QValueAxis>

#include "charts_fixture.h"

namespace {

using charts::Membro;
using charts::RecusaDesenho;

// Shares its name with charts::Desenho, which is why the tests below write the result type with
// its namespace.
class Desenho : public testsupport::DbTest {};

TEST_F(Desenho, EachWindowDrawsItsTitleLabelsValuesAndFootnote) {
  // The flags for entries and approval keep their defaults, which give "Entradas" and
  // "(Aprovados)" in the expected titles. The services follow the line break, joined by a comma.
  charts::CriteriosDesenho c;
  c.de = QStringLiteral("01/03/2024");
  c.ate = QStringLiteral("31/03/2024");
  c.servicos = {QStringLiteral("Recargas"), QStringLiteral("Testes")};
  struct Caso {
    const char* nome;
    Membro m;
    bool cap;
    const char* linhas;  // the rows as a SELECT of constants
    RecusaDesenho recusa;
    const char* titulo;
    // Labels and values run in parallel, one of each per row; a refused drawing has neither, nor a
    // footnote, but still has its title.
    QStringList rotulos;
    std::vector<double> valores;
    const char* rodape;
  };
  // Carries a CAP column although its cases do not ask for the capacity, so they also show that it
  // stays out of the labels: "PQS - Total: 3", without "4 KG".
  const char* duas = "SELECT 'pqs' AS TIPO, 3 AS Quant, '4 KG' AS CAP UNION ALL SELECT 'co2', 4, '6 KG'";
  // A null count keeps its row with value 0 and nothing after "Total: ", so 12 and null total 12.
  // Sales totals floor each value first: 2.7 gives 2 and -2.5 gives -3, hence -1, where cutting
  // the decimals would give 0. Stock use adds without flooring: 5 and 1.5 make 6,5. A single row
  // is refused for grafic but drawn for a sales chart.
  const Caso casos[] = {
      {"grafic with the capacity",
       Membro::grafic,
       true,
       "SELECT 'pqs' AS TIPO, 12 AS Quant, '4 KG' AS CAP UNION ALL SELECT 'co2', NULL, '6 KG'",
       RecusaDesenho::Nenhuma,
       "Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \rRecargas, Testes",
       {"PQS 4 KG - Total: 12", "CO2 6 KG - Total: "},
       {12, 0},
       "Exame Realizado em 03/05/2024 Total : 12"},
      {"grafic totals its counts",
       Membro::grafic,
       false,
       duas,
       RecusaDesenho::Nenhuma,
       "Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \rRecargas, Testes",
       {"PQS - Total: 3", "CO2 - Total: 4"},
       {3, 4},
       "Exame Realizado em 03/05/2024 Total : 7"},
      {"grafico has no total",
       Membro::grafico,
       false,
       duas,
       RecusaDesenho::Nenhuma,
       "Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \rRecargas, Testes",
       {"PQS - Total: 3", "CO2 - Total: 4"},
       {3, 4},
       "Exame Realizado em 03/05/2024"},
      {"grafvendas floors each value into its total",
       Membro::grafvendasVendedor,
       false,
       "SELECT 'x' AS a, 'Extintor PQS' AS Produto, 2.7 AS Quant UNION ALL SELECT 'x', 'CO2', -2.5",
       RecusaDesenho::Nenhuma,
       "Gráfico de Vendas no Período de 01/03/2024 à 31/03/2024",
       {"2,7 extintor pqs", "-2,5 co2"},
       {2.7, -2.5},
       "Exame Realizado em 03/05/2024 Total de Equipamentos:  -1"},
      {"consumograf in lower case",
       Membro::consumograf,
       false,
       "SELECT 'AB12' AS Produto, 5 AS Quant UNION ALL SELECT 'CD34', 1.5",
       RecusaDesenho::Nenhuma,
       "Gráfico: Estoque de consumo de Estoque por Baixa em O.S 01/03/2024 à 31/03/2024",
       {"ab12 5", "cd34 1,5"},
       {5, 1.5},
       "Exame Realizado em 03/05/2024 Total : 6,5"},
      {"grafvendas draws one row",
       Membro::grafvendasRegiao,
       false,
       "SELECT 'x' AS a, 'CO2' AS Produto, 3 AS quant",
       RecusaDesenho::Nenhuma,
       "Gráfico de Vendas no Período de 01/03/2024 à 31/03/2024",
       {"3 co2"},
       {3},
       "Exame Realizado em 03/05/2024 Total de Equipamentos:  3"},
      {"one row is too few",
       Membro::grafic,
       false,
       "SELECT 'pqs' AS TIPO, 3 AS Quant",
       RecusaDesenho::Poucos,
       "Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \rRecargas, Testes",
       {},
       {},
       ""},
      {"no row",
       Membro::gracusto,
       false,
       "SELECT 'pqs' AS TIPO, 3 AS Quant WHERE 1 = 0",
       RecusaDesenho::SemDados,
       "Gastos por Centro de Custo 01/03/2024 à 31/03/2024",
       {},
       {},
       ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    // The criteria are shared by the cases, so the capacity flag is set afresh for each.
    c.cap = k.cap;
    db::RecordSet rs = key(QStringLiteral("BNC")).query(QString::fromUtf8(k.linhas));
    // Leaves the cursor on the last row, so a drawing that started from the current row would miss
    // the earlier ones.
    rs.moveLast();
    // The day is passed in and not read from the clock, which keeps "03/05/2024" in the footnotes
    // stable.
    const charts::Desenho d = charts::desenhadados(rs, k.m, c, QDate(2024, 5, 3));
    EXPECT_EQ(d.recusa, k.recusa);
    EXPECT_EQ(d.grafico.titulo, QString::fromUtf8(k.titulo));
    EXPECT_EQ(d.grafico.rotulos, k.rotulos);
    EXPECT_EQ(d.grafico.valores, k.valores);
    EXPECT_EQ(d.grafico.rodape, QString::fromUtf8(k.rodape));
    EXPECT_EQ(d.grafico.tipo, 0);
    // The cursor must be back on the first row after a drawing. Refused cases are left out, so
    // their final position is not fixed by this test.
    if (rs.count() > 0 && k.recusa == RecusaDesenho::Nenhuma) {
      EXPECT_EQ(rs.position(), 0);
    }
  }
}

// Covers the wording the drawing cases leave out, then two inputs that cannot be drawn: a missing
// capacity column and too many rows.
TEST_F(Desenho, TitlesAuditActionsAndAMissingLabelColumn) {
  charts::CriteriosDesenho c;
  c.de = QStringLiteral("01/03/2024");
  c.ate = QStringLiteral("02/03/2024");
  c.entradas = false;
  c.aprovados = false;
  // With no services listed, the title still ends in the line break that would come before them.
  EXPECT_EQ(charts::titulodesenho(Membro::grafico, c),
            QStringLiteral("Gráfico de Finalizados no Período de 01/03/2024 à 02/03/2024 (Reprovados) \r"));
  // The hose title has its own feminine wording and trailing space, and says nothing of entries or
  // finished items.
  EXPECT_EQ(charts::titulodesenho(Membro::GRAFMANG, c),
            QStringLiteral("Gráfico de Mangueiras de 01/03/2024 à 02/03/2024 (Reprovadas) "));
  // The movement changes the noun of the sales title: 2 gives "Consignações", where the default
  // gave "Vendas" in the test above.
  c.movimento = 2;
  EXPECT_EQ(charts::titulodesenho(Membro::grafvendasVendas, c),
            QStringLiteral("Gráfico de Consignações no Período de 01/03/2024 à 02/03/2024"));
  EXPECT_EQ(charts::acaodesenho(Membro::gracusto, c), QStringLiteral("Gerou Grafico: 01/03/2024 a 02/03/2024, "));
  EXPECT_EQ(charts::acaodesenho(Membro::GRAFMANG, c), QStringLiteral("Gerou Grafico Mangueiras : 01/03/2024 a 02/03/2024, "));
  // For this sales chart the action text is empty, unlike the two before it.
  EXPECT_EQ(charts::acaodesenho(Membro::grafvendasRegiao, c), QString());

  // The capacity asked of two-column rows.
  c.cap = true;
  db::RecordSet rs =
      key(QStringLiteral("BNC")).query(QStringLiteral("SELECT 'pqs' AS TIPO, 3 AS Quant UNION ALL SELECT 'co2', 4"));
  // Asking for the capacity when the rows have no CAP column must throw and not draw labels
  // without it.
  EXPECT_ANY_THROW(charts::desenhadados(rs, Membro::grafic, c, QDate(2024, 5, 3)));

  // More rows than a chart counts columns.
  c.cap = false;
  // Eight rows joined with themselves four more times give 8 x 8 x 8 x 8 x 8 = 32768 rows, one
  // more than a signed 16-bit number can hold, without filling a table.
  QString oito = QStringLiteral("SELECT 1 AS n");
  for (int i = 2; i <= 8; ++i) oito += QStringLiteral(" UNION ALL SELECT %1").arg(i);
  QString de = QStringLiteral("(%1) a").arg(oito);
  for (const char* t : {"b", "c", "d", "e"}) de += QStringLiteral(" CROSS JOIN (%1) %2").arg(oito, QString::fromLatin1(t));
  db::RecordSet muitas = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT 'pqs' AS TIPO, a.n AS Quant FROM ") + de);
  // Stops the test if the joins give another count, since the refusal below would then prove
  // nothing about this size.
  ASSERT_EQ(muitas.count(), 32768);
  EXPECT_EQ(charts::desenhadados(muitas, Membro::consumograf, c, QDate(2024, 5, 3)).recusa, RecusaDesenho::Excesso);
}

// Several kind numbers draw the same series, so the control has to keep the number itself: after
// setTipo(1) it reads back 1, although 0 draws bars too.
TEST(ControleGrafico, KeepsTheKindNumberAndDrawsItsFlatSeries) {
  charts::ControleGrafico g;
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
  // Kinds 8 and 9 draw two series from the one list of values, in the order bar, line.
  for (const Caso& k : {Caso{0, {"bar"}}, Caso{1, {"bar"}}, Caso{2, {"line"}}, Caso{3, {"line"}}, Caso{4, {"area"}},
                        Caso{5, {"area"}}, Caso{8, {"bar", "line"}}, Caso{9, {"bar", "line"}}, Caso{14, {"pie"}}}) {
    SCOPED_TRACE(k.tipo);
    g.setTipo(k.tipo);
    EXPECT_EQ(g.modelo().tipo, k.tipo);
    EXPECT_EQ(testcharts::series(g.chart()), k.kinds);
    // Switching kinds must not alter the values, as the same model is drawn again by each later
    // case.
    EXPECT_EQ(g.modelo().valores, m.valores);
    // The value axis writes its numbers with two decimals and the decimal comma.
    for (QAbstractAxis* a : g.chart()->axes(Qt::Vertical)) {
      // The cast gives null for another sort of axis, and the assertion stops before it is used. A
      // kind without a vertical axis skips this loop.
      auto* valores = qobject_cast<QValueAxis*>(a);
      ASSERT_NE(valores, nullptr);
      // The format itself has a point; the comma comes from the chart's locale, which needs
      // localizeNumbers to be on.
      EXPECT_EQ(valores->labelFormat(), QStringLiteral("%.2f"));
      EXPECT_TRUE(g.chart()->localizeNumbers());
      EXPECT_EQ(g.chart()->locale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    }
  }
  g.setLegenda(false);
  // Changing the kind after hiding the legend checks that a redraw does not bring it back.
  g.setTipo(1);
  EXPECT_FALSE(g.chart()->legend()->isVisible());
  g.esvazia(QStringLiteral("Novo"));
  EXPECT_TRUE(g.modelo().valores.empty());
  EXPECT_EQ(g.chart()->title(), QStringLiteral("Novo"));
  // Even an emptied chart must still give a picture.
  EXPECT_FALSE(g.figura().isNull());
}

}  // namespace
