// The stock movement charts apart from their form: the checks of the boxes
// and the chart each choice gives, every chart's statement over a small
// ledger and a few sales notes, the staging of prodgraf, and the values,
// labels, title and footnote drawn from the rows.

#include <optional>

#include "common/issuing_company.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "stock_chart_fixture.h"

namespace {

using purchasing::ChecagemGrafico;
using purchasing::Grafico;
using purchasing::PedidoGrafico;
using purchasing::RecusaGrafico;
using testgraficos::em;

// Each row is one request put through checagrafico, with the refusal, the boxes as they come back,
// and the chart and count when the request is accepted. Rows sit in one table because the order of
// the checks matters: a request is refused at the first check it fails, but by then its boxes may
// already have been rewritten.
TEST(ChecagemGrafico, TheBoxesAreCheckedInTheirOrderAndChooseTheChart) {
  struct Caso {
    const char* nome;
    PedidoGrafico pedido;
    RecusaGrafico recusa;
    Grafico grafico;  // when not refused
    int itens;
    const char* inicial;
    const char* final;
    const char* mostrar;
    // Set just for the empty count. A sales count of 1 also comes back as 12, yet leaves this flag
    // false.
    bool doze = false;
  };
  const QString d = QStringLiteral("01/01/2024");
  // Both date boxes get the same day, so a row varies only in what it is about. By default the
  // request is outgoing with returns left in.
  const auto estoque = [&](const char* produto, const char* mostrar, bool saida = true, bool semdevolucoes = false) {
    PedidoGrafico p;
    p.datainicial = d;
    p.datafinal = d;
    p.produto = QString::fromLatin1(produto);
    p.mostrar = QString::fromLatin1(mostrar);
    p.saida = saida;
    p.semdevolucoes = semdevolucoes;
    return p;
  };
  // Built on estoque, so saida stays true; notas is what turns the request to the sales charts.
  const auto vendas = [&](const char* produto, const char* vendedor, const char* mostrar) {
    PedidoGrafico p = estoque(produto, mostrar);
    p.notas = true;
    p.vendedor = QString::fromLatin1(vendedor);
    return p;
  };
  PedidoGrafico semdatas = estoque("AB1", "12");
  semdatas.datainicial.clear();
  semdatas.datafinal.clear();
  PedidoGrafico sofinal = estoque("AB1", "12");
  sofinal.datainicial.clear();
  // The copy in the other direction: only the start date is filled and the end box must come back
  // as 01/01/2024. Product and count are empty too, so the same row reaches the top N chart with
  // the count of 12.
  PedidoGrafico soinicial = estoque("", "");
  soinicial.datafinal.clear();
  const RecusaGrafico ok = RecusaGrafico::Nenhuma;
  // The same count is treated differently by each family of charts. "7.8" stays as typed for one
  // product, where the item count is 0, but becomes 7 in both box and count for a top N or a sales
  // chart. "7,8" also counts 7 in a top N, but its box is left alone. A count of 1 is refused for
  // a top N and replaced by 12 for sales.
  const Caso casos[] = {
      {"no date", semdatas, RecusaGrafico::FaltaPeriodo, {}, 0, "", "", "12"},
      {"the end date alone is copied", sofinal, ok, Grafico::ProdutoSaida, 0, "01/01/2024", "01/01/2024", "12"},
      {"an empty count is 12", soinicial, ok, Grafico::MaisSaidas, 12, "01/01/2024", "01/01/2024", "12", true},
      {"letters count 0", estoque("AB1", "abc"), RecusaGrafico::Quantidade, {}, 0, "01/01/2024", "01/01/2024", "abc"},
      {"0", estoque("AB1", "0"), RecusaGrafico::Quantidade, {}, 0, "01/01/2024", "01/01/2024", "0"},
      {"above a chart's columns",
       vendas("", "JOAO", "32768"),
       RecusaGrafico::Quantidade,
       {},
       0,
       "01/01/2024",
       "01/01/2024",
       "32768"},
      {"one product keeps 7.8", estoque("AB1", "7.8"), ok, Grafico::ProdutoSaida, 0, "01/01/2024", "01/01/2024", "7.8"},
      {"incoming", estoque("AB1", "12", false), ok, Grafico::ProdutoEntrada, 0, "01/01/2024", "01/01/2024", "12"},
      {"incoming without returns", estoque("AB1", "12", false, true), ok, Grafico::ProdutoEntradaSemDevolucoes, 0, "01/01/2024",
       "01/01/2024", "12"},
      {"returns mean nothing outgoing", estoque("AB1", "12", true, true), ok, Grafico::ProdutoSaida, 0, "01/01/2024",
       "01/01/2024", "12"},
      {"top N of 1", estoque("", "1"), RecusaGrafico::ProdutosAMostrar, {}, 0, "01/01/2024", "01/01/2024", "1"},
      {"top N loses the fraction", estoque("", "7.8"), ok, Grafico::MaisSaidas, 7, "01/01/2024", "01/01/2024", "7"},
      {"a comma ends the count", estoque("", "7,8", false), ok, Grafico::MaisEntradas, 7, "01/01/2024", "01/01/2024", "7,8"},
      {"top N incoming without returns", estoque("", "5", false, true), ok, Grafico::MaisEntradasSemDevolucoes, 5, "01/01/2024",
       "01/01/2024", "5"},
      {"sales of 1 take 12", vendas("", "JOAO", "1"), ok, Grafico::VendasDoVendedor, 12, "01/01/2024", "01/01/2024", "12"},
      {"sales keep the integer part", vendas("PA1", "JOAO", "7.8"), ok, Grafico::VendedorEProduto, 7, "01/01/2024", "01/01/2024",
       "7"},
      {"sales of a product", vendas("PA1", "", "3"), ok, Grafico::VendasDoProduto, 3, "01/01/2024", "01/01/2024", "3"},
      {"sales of nobody's nothing",
       vendas("", "", "0012"),
       RecusaGrafico::SemProdutoNemVendedor,
       {},
       12,
       "01/01/2024",
       "01/01/2024",
       "12"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const ChecagemGrafico r = purchasing::checagrafico(c.pedido);
    EXPECT_EQ(r.recusa, c.recusa);
    // A refused row has no chart, so its {} and its count are placeholders that are not compared.
    if (c.recusa == ok) {
      EXPECT_EQ(r.grafico, c.grafico);
      EXPECT_EQ(r.itens, c.itens);
    }
    // Compared for refused rows as well: "0012" with neither product nor salesman is refused, but
    // its box must already read "12".
    EXPECT_EQ(r.caixas.datainicial, QString::fromLatin1(c.inicial));
    EXPECT_EQ(r.caixas.datafinal, QString::fromLatin1(c.final));
    EXPECT_EQ(r.caixas.mostrar, QString::fromLatin1(c.mostrar));
    EXPECT_EQ(r.mostrandodoze, c.doze);
  }
}

// The salesman's box is filled in both requests, so it is notas, not an empty box, that decides
// whether the name enters the text. The double space before the name and the trailing comma and
// space are part of the expected string.
TEST(ChecagemGrafico, TheAuditActionNamesThePeriodAndTheSalesmanOfASalesChart) {
  PedidoGrafico p;
  p.datainicial = QStringLiteral("01/01/2024");
  p.datafinal = QStringLiteral("31/01/2024");
  p.produto = QStringLiteral("AB1");
  p.vendedor = QStringLiteral("JOAO");
  EXPECT_EQ(purchasing::acaodografico(purchasing::checagrafico(p)), QStringLiteral("Gerou Grafico: 01/01/2024 a 31/01/2024, "));
  p.notas = true;
  EXPECT_EQ(purchasing::acaodografico(purchasing::checagrafico(p)),
            QStringLiteral("Gerou Grafico: 01/01/2024 a 31/01/2024 do Vendedor  JOAO, "));
}

// Fixture for the charts' statements. SetUp stores the ledger, pedido turns box texts into a
// checked request, and busca runs it and gives the rows as texts joined by "|". Sales notes are
// added by the tests that need them, so the stock charts run over the ledger alone.
class GraficoRecord : public testgraficos::Graficos {
 protected:
  // One control serves all the searches of a test, which lets a test see what a failed search
  // leaves behind.
  db::DataControl grafico;
  // Filled by buscagrafico for the staged chart and empty after the others; the fixture owns it
  // until the next search or TearDown.
  std::optional<db::StagingLock> trava;

  void SetUp() override {
    Graficos::SetUp();
    // Outgoing: AB1 12 in January, 15 on the last evening of March; the
    // days around the period are out. CD2 40 in January, 1 in February.
    movimento("AB1", em(2024, 1, 1, 0), "S", 5);
    // With the 5 at midnight on the first day this makes January's 12; losing the first instant of
    // the period would leave 7.
    movimento("AB1", em(2024, 1, 20), "S", 7);
    movimento("AB1", em(2024, 3, 31, 23), "S", 15);
    // The two quantities of 99 lie just outside the first quarter, an hour before it and at the
    // instant after it. A bound that slips shows up as an extra month with an unmistakable sum.
    movimento("AB1", em(2023, 12, 31, 23), "S", 99);
    movimento("AB1", em(2024, 4, 1, 0), "S", 99);
    movimento("CD2", em(2024, 1, 10), "S", 40);
    movimento("CD2", em(2024, 2, 10), "S", 1);
    // Incoming, returns among them in any case; a row without a name is no return.
    movimento("AB1", em(2024, 2, 10), "E", 7);
    // February's incoming for AB1 is 7 + 3 + 2 = 12, or 9 once this return is left out.
    movimento("AB1", em(2024, 2, 11), "E", 3, QStringLiteral("DEVOLUÇÃO DE BAIXA"));
    movimento("AB1", em(2024, 2, 20), "E", 2, QStringLiteral("OUTRO"));
    // A null name must survive the exclusion of returns. In SQL a plain "different from"
    // comparison with null is not true, so a careless condition would lose March's 4.
    movimento("AB1", em(2024, 3, 1), "E", 4, QString());
    movimento("AB1", em(2023, 2, 10), "E", 1);
    // The return in mixed case: CD2 has 20 + 8 = 28 incoming in January, and 8 without it.
    movimento("CD2", em(2024, 1, 15), "E", 20, QStringLiteral("Devolução de Baixa"));
    movimento("CD2", em(2024, 1, 16), "E", 8, QStringLiteral("FORNEC"));
  }
  // The lock goes before the data folder that holds it.
  void TearDown() override {
    trava.reset();
    Graficos::TearDown();
  }

  // Goes through checagrafico so that the statements receive the boxes and the count as the check
  // leaves them, not raw text.
  ChecagemGrafico pedido(const char* inicial, const char* final, const char* produto, const char* mostrar, bool saida = true,
                         bool semdevolucoes = false, bool notas = false, const char* vendedor = "") {
    PedidoGrafico p;
    p.datainicial = QString::fromLatin1(inicial);
    p.datafinal = QString::fromLatin1(final);
    p.produto = QString::fromLatin1(produto);
    p.mostrar = QString::fromLatin1(mostrar);
    p.saida = saida;
    p.semdevolucoes = semdevolucoes;
    p.notas = notas;
    p.vendedor = QString::fromLatin1(vendedor);
    const ChecagemGrafico c = purchasing::checagrafico(p);
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions can't be used in a function
    // that returns a value.
    EXPECT_EQ(c.recusa, RecusaGrafico::Nenhuma);
    return c;
  }
  QStringList busca(const ChecagemGrafico& c) {
    // Dropping the previous search's lock first makes trava tell about this search alone.
    trava.reset();
    purchasing::buscagrafico(grafico, key(QStringLiteral("BNC")), c, trava);
    return linhas(grafico.recordset());
  }
  // A chart asked for and the rows its statement gives.
  struct Caso {
    const char* nome;
    ChecagemGrafico pedido;
    QStringList linhas;
  };
  QStringList prodgraf() {
    // Ordered by every column except the quantity, so the comparison doesn't depend on the order
    // in which rows were staged.
    db::RecordSet rs =
        key(QStringLiteral("BNC"))
            .query(QStringLiteral("SELECT mes, produto, quantidade, ano, nome FROM prodgraf ORDER BY ano, mes, produto, nome"));
    return linhas(rs);
  }
};

TEST_F(GraficoRecord, EachStockChartRunsItsStatementOverWholeDays) {
  const char* de = "01/01/2024";
  const char* ate = "31/03/2024";
  // Rows read month|product|quantity|year. In chart 4 the groups rank 40, 15, 12 and 1, so a count
  // of 3 drops CD2's February. The count covers the whole result and not each year: from December
  // 2023 a count of 2 gives one row of each year, and AB1's 15 is left out. Chart 7 goes by month
  // instead, so CD2's 8 comes before AB1's 9.
  const Caso casos[] = {
      {"1 one product outgoing", pedido(de, ate, "AB1", "12"), {"1|AB1|12|2024", "3|AB1|15|2024"}},
      {"2 one product incoming", pedido(de, ate, "AB1", "12", false), {"2|AB1|12|2024", "3|AB1|4|2024"}},
      {"3 without returns", pedido(de, ate, "AB1", "12", false, true), {"2|AB1|9|2024", "3|AB1|4|2024"}},
      {"4 top outgoing", pedido(de, ate, "", "3"), {"1|CD2|40|2024", "3|AB1|15|2024", "1|AB1|12|2024"}},
      {"4 ranks within each year, the earliest first", pedido("01/12/2023", ate, "", "2"), {"12|AB1|99|2023", "1|CD2|40|2024"}},
      {"5 top incoming", pedido(de, ate, "", "2", false), {"1|CD2|28|2024", "2|AB1|12|2024"}},
      {"7 top incoming without returns, by month",
       pedido(de, ate, "", "12", false, true),
       {"1|CD2|8|2024", "2|AB1|9|2024", "3|AB1|4|2024"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(busca(c.pedido), c.linhas);
    // Only the staged chart holds the staging lock, for its caller to keep.
    EXPECT_EQ(trava.has_value(), c.pedido.grafico == Grafico::MaisEntradasSemDevolucoes);
  }
  // Checked after the staged chart, the last to run: the name held in prodgraf is not among the
  // columns it gives.
  EXPECT_EQ(grafico.recordset().fieldCount(), 4);
}

TEST_F(GraficoRecord, TheStagingHoldsThePeriodsIncomingGroupsOfBothYearsLessTheReturns) {
  // A leftover row from an earlier staging. It must be gone afterwards, which shows the table is
  // emptied before it is filled.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO prodgraf (mes, produto, quantidade, ano, nome) VALUES (9, 'ZZ', 1, 2000, 'X')"));
  // The count cuts the rows in order of time, not of size: AB1's 9 of February 2024 is larger than
  // both rows shown and still falls out.
  EXPECT_EQ(busca(pedido("01/01/2023", "31/03/2024", "", "2", false, true)), (QStringList{"2|AB1|1|2023", "1|CD2|8|2024"}));
  // The count of 2 doesn't limit the staging, which holds all five groups. Groups are kept per
  // name here, so February 2024 has 7 and 2 apart, and the chart's statement adds them to 9.
  EXPECT_EQ(prodgraf(), (QStringList{"2|AB1|1|2023|FORNECEDOR", "1|CD2|8|2024|FORNEC", "2|AB1|7|2024|FORNECEDOR",
                                     "2|AB1|2|2024|OUTRO", "3|AB1|4|2024|"}));
}

TEST_F(GraficoRecord, EachSalesChartRunsItsStatementWithItsOwnJoin) {
  venda("1", "JOAO", em(2024, 1, 10), "PA1", 5);
  venda("2", "JOAO", em(2023, 3, 5), "PA1", 3);
  venda("3", "JOAO", em(2024, 3, 20), "PA1", 2);
  venda("4", "MARIA", em(2024, 1, 15), "PA1", 4);
  venda("5", "JOAO", em(2024, 2, 1), "PB2", 7);
  venda("6", "JOAO", em(2024, 2, 2), "PB2", 1, "OUTRO");  // paired by status, not by order code
  const char* de = "01/01/2023";
  const char* ate = "31/03/2024";
  // Sale 6 tells the joins apart: its item carries another order code, so chart 8 gives 7 for PB2
  // while chart 10 gives 7 + 1 = 8. Chart 9 groups by month alone, so March is 3 of 2023 plus 2 of
  // 2024. Chart 10 splits JOAO by year into 3 and 5 + 2 = 7.
  const Caso casos[] = {
      {"8 the salesman's products", pedido(de, ate, "", "12", true, false, true, "JOAO"), {"PA1|10|JOAO", "PB2|7|JOAO"}},
      {"8 with 1,5 takes 12", pedido(de, ate, "", "1,5", true, false, true, "JOAO"), {"PA1|10|JOAO", "PB2|7|JOAO"}},
      {"9 one month of two years falls together",
       pedido(de, ate, "PA1", "12", true, false, true, "JOAO"),
       {"PA1|5|JOAO|1", "PA1|5|JOAO|3"}},
      {"10 per salesman and year", pedido(de, ate, "PA1", "12", true, false, true), {"PA1|3|JOAO", "PA1|7|JOAO", "PA1|4|MARIA"}},
      {"10 of the other product", pedido(de, ate, "PB2", "12", true, false, true), {"PB2|8|JOAO"}},
      {"10 limited to N", pedido(de, ate, "PA1", "2", true, false, true), {"PA1|3|JOAO", "PA1|7|JOAO"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(busca(c.pedido), c.linhas);
    EXPECT_FALSE(trava.has_value());
  }
}

// Companies A and B each hold an NF-e 1 of one order code, and A a series
// U note 1 of it too, each with its own item: in each company's hands each
// sales chart counts that company's NF-e and series U items against their
// own notes only.
TEST_F(GraficoRecord, WithTwoCompaniesEachSalesChartCountsTheCompanyInHandsNotesByTheirKind) {
  const QString a = QStringLiteral("11222333000181"), b = QStringLiteral("99888777000166");
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  // Writes a note and its item with the same number and order code every time, so only status and
  // cnpj can tell one pair from another. It hides the fixture's venda inside this test.
  const auto venda = [&](const QString& cnpj, bool status, double quantidade) {
    bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO PEDIDO], status, VENDEDOR, [DATA EMISSAO], cnpj)"
                               " VALUES ('1', 'P1', ?, 'JOAO', ?, ?)"),
                {status, em(2024, 1, 10), cnpj});
    bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO PEDIDO], status, [CODIGO DO PRODUTO],"
                               " QUANTIDADE, cnpj) VALUES ('1', 'P1', ?, 'PA1', ?, ?)"),
                {status, quantidade, cnpj});
  };
  venda(a, true, 5);
  // The series U note of company A, making its total 5 + 2 = 7. A join that ignored status would
  // match each of A's items to both of its notes and give 14.
  venda(a, false, 2);
  venda(b, true, 40);
  // A reference to the shared company object, so the assignments below are what the searches see.
  common::IssuingCompany& e = common::empresa();
  e.numeroempresas = 2;
  const struct {
    const QString& cnpj;
    const char* vendedor;  // chart 8
    const char* mes;       // chart 9
    const char* produto;   // chart 10
  } casos[] = {{a, "PA1|7|JOAO", "PA1|7|JOAO|1", "PA1|7|JOAO"}, {b, "PA1|40|JOAO", "PA1|40|JOAO|1", "PA1|40|JOAO"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.vendedor);
    // Must be set before the searches, since the company is not part of the request.
    e.cnpjempresa = c.cnpj;
    EXPECT_EQ(busca(pedido("01/01/2024", "31/01/2024", "", "12", true, false, true, "JOAO")), QStringList{c.vendedor});
    EXPECT_EQ(busca(pedido("01/01/2024", "31/01/2024", "PA1", "12", true, false, true, "JOAO")), QStringList{c.mes});
    EXPECT_EQ(busca(pedido("01/01/2024", "31/01/2024", "PA1", "12", true, false, true)), QStringList{c.produto});
  }
}

TEST_F(GraficoRecord, ADateThatDoesNotReadFailsAndTheRowsStay) {
  busca(pedido("01/01/2024", "31/03/2024", "AB1", "12"));
  try {
    // 31 February passes the check of the boxes, as pedido expects no refusal, and fails only when
    // the search runs.
    busca(pedido("01/01/2024", "31/02/2024", "AB1", "12"));
    ADD_FAILURE() << "no failure";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.number(), db::err::ConversionFailed);
  }
  // The rows of the first search are still in the control, so a failed search must not clear or
  // replace them.
  EXPECT_EQ(linhas(grafico.recordset()), (QStringList{"1|AB1|12|2024", "3|AB1|15|2024"}));
}

TEST_F(GraficoRecord, TheRowsMustBeTwoAtLeast) {
  // AB1 has nothing outgoing on this day, so the search gives no row at all.
  busca(pedido("02/01/2024", "02/01/2024", "AB1", "12"));
  EXPECT_EQ(purchasing::checalinhas(grafico.recordset()), purchasing::RecusaLinhas::SemDados);
  // Only the movement of 7 falls on this day: one group, which is still too few for a chart.
  busca(pedido("20/01/2024", "20/01/2024", "AB1", "12"));
  EXPECT_EQ(purchasing::checalinhas(grafico.recordset()), purchasing::RecusaLinhas::UmItem);
  busca(pedido("01/01/2024", "31/03/2024", "AB1", "12"));
  EXPECT_EQ(purchasing::checalinhas(grafico.recordset()), purchasing::RecusaLinhas::Nenhuma);
}

TEST_F(GraficoRecord, TheDrawingTakesEachRowsValueAndLabelInItsOwnColumn) {
  // An empty sum in February: 0 in its own column, the labels aligned.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [DATA DO LANCAMENTO], [TIPO MOVIMENTO])"
                              " VALUES ('AB1', ?, 'S')"),
               {em(2024, 2, 5)});
  // The code is in lower case here and in upper case in the next sale. Both must fall in one
  // group, 5 + 2.5 = 7.5.
  venda("1", "JOAO", em(2024, 1, 10), "pa1", 5);
  venda("2", "JOAO", em(2024, 3, 5), "PA1", 2.5);
  venda("3", "MARIA", em(2024, 3, 6), "PA1", 4);
  // The day is passed in rather than read from the clock, so the footnote can be compared with a
  // fixed text.
  const QDate hoje(2024, 5, 3);
  struct Caso {
    const char* nome;
    ChecagemGrafico pedido;
    std::vector<double> valores;
    QStringList rotulos;
    const char* titulo;
  };
  // February's null sum draws as 0, but its label ends after the dash, so values and labels keep
  // the same length. Product codes come out in lower case in the labels, even where stored in
  // capitals, and fractions take a decimal comma.
  const Caso casos[] = {
      {"one product",
       pedido("01/01/2024", "31/03/2024", "AB1", "12"),
       {12, 0, 15},
       {"Mês: 1 - 12", "Mês: 2 - ", "Mês: 3 - 15"},
       "Gráfico: Curva ABC de Estoque de 01/01/2024 à 31/03/2024 Produto: AB1"},
      {"top N",
       pedido("01/01/2024", "31/01/2024", "", "12"),
       {40, 12},
       {"Prod: cd2 - 40", "Prod: ab1 - 12"},
       "Gráfico: Curva ABC de Estoque de 01/01/2024 à 31/01/2024"},
      {"salesman",
       pedido("01/01/2024", "31/03/2024", "", "12", true, false, true, "JOAO"),
       {7.5},
       {"Prod: pa1 - Quant:7,5"},
       "Gráfico: Venda de Produtos por Vendedor = JOAO De: 01/01/2024 à 31/03/2024"},
      {"salesman and product",
       pedido("01/01/2024", "31/03/2024", "PA1", "12", true, false, true, "JOAO"),
       {5, 2.5},
       {"Quant: 5 - Mes:1", "Quant: 2,5 - Mes:3"},
       "Gráfico: Venda de Produtos por Vendedor  de: 01/01/2024 à 31/03/2024 Produto: PA1"},
      {"product",
       pedido("01/01/2024", "31/03/2024", "PA1", "12", true, false, true),
       {7.5, 4},
       {"Quant: 7,5 - Vend:JOAO", "Quant: 4 - Vend:MARIA"},
       "Gráfico: Venda de Produtos por Vendedor  de: 01/01/2024 à 31/03/2024 Produto: PA1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    busca(c.pedido);
    // Moved off the first row on purpose: the drawing has to go back to the start by itself, or it
    // would miss rows.
    grafico.recordset().moveLast();
    // The request goes along with its rows because the columns differ by chart: the quantity is
    // third in a stock row such as 1|AB1|12|2024 and second in a sales row such as PA1|10|JOAO.
    const purchasing::DesenhoGrafico d = purchasing::desenhagrafico(grafico.recordset(), c.pedido, hoje);
    EXPECT_EQ(d.valores, c.valores);
    EXPECT_EQ(d.rotulos, c.rotulos);
    EXPECT_EQ(d.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(d.rodape, QStringLiteral("Exame Realizado em 03/05/2024"));
    EXPECT_EQ(grafico.recordset().position(), 0);  // back on the first row
  }
}

}  // namespace
