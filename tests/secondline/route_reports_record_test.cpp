// The order reports apart from the form: the totals' formula slots of each
// report, the request of each billing and visit report, the refill of the
// billing copy, and the staging procedures over saved orders (commissions
// to pay and their settlement, quantity totals, posts not visited, the
// period summary).
#include "secondline/route_reports_record.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "core/schema_update.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/report/formula.h"
#include "registers/schema.h"
#include "sales/commission_payment_record.h"
#include "sales/schema.h"
#include "secondline/procedures.h"
#include "secondline/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

using namespace secondline;

// The same seven quantities go through each report family, because the families differ in how they
// quote the values and in which slots they fill. A formula with the wrong quoting would change
// from number to text in the report, so the exact characters are compared, spaces included.
TEST(TotaisDosRelatorios, CadaRelatorioEscreveSeusSlots) {
  TotaisDia t;
  // The positions are C, T, V, G, 2, 3 and D. The empty ones (G and 3) must come out as 0, and 2.5
  // shows that a fraction keeps its decimal point. The 2.5 becomes "nivel2 =2.5" by product and
  // "nivel2 ='2.5'" for the open items, and has no slot by salesman.
  t.quantidades = {4, 5, 6, std::nullopt, 2.5, std::nullopt, 1};
  struct Caso {
    FamiliaTotais familia;
    std::array<const char*, 7> textos;
  } const casos[] = {
      {FamiliaTotais::PorVendedor, {"quant =4", "troca ='5'", "vendas ='6'", "garant = 0", "", "", ""}},
      {FamiliaTotais::PorProduto, {"quant =4", "troca =5", "vendas =6", "garant =0", "nivel2 =2.5", "nivel3 =0", "doaca =1"}},
      {FamiliaTotais::EmAberto,
       {"quant =4", "troca ='5'", "vendas ='6'", "garant =0", "nivel2 ='2.5'", "nivel3 =0", "doaca ='1'"}},
      {FamiliaTotais::Resumo, {"quant =4", "troca =5", "vendas =6", "garant =0", "nivel2 =2.5", "nivel3 =0", "doaca =1"}},
  };
  // All seven slots are compared, the blank ones too: the salesman report fills four and must
  // leave the last three as empty strings.
  for (const Caso& c : casos) {
    const auto textos = slotstotais(t, c.familia);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(textos[i], QString::fromLatin1(c.textos[i])) << int(c.familia) << ' ' << i;
  }
  // The engine takes the name before the first "=" and the value after it.
  const auto s = report::parseSlot(slotstotais(t, FamiliaTotais::PorVendedor)[1], false);
  // Slot 1 is "troca ='5'". The space before the equals sign is dropped from the name, while the
  // quotes stay in the value, so the engine still sees a text literal.
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name, QStringLiteral("troca"));
  EXPECT_EQ(s->value, QStringLiteral("'5'"));
}

// Each row gives a menu choice with its criterion and unit value, then the register filter, model,
// title, period line and selection that must come out. The strings are compared whole, with their
// uneven spaces and mixed case, so a change in wording shows up here even when the formula still
// means the same.
TEST(PedidosDosRelatorios, FaturamentoPorMenu) {
  const QString ini = QStringLiteral("01/03/2024"), fim = QStringLiteral("31/03/2024");
  struct Caso {
    Faturamento f;
    QString criterio;
    // A unit value of 0 means no price filter and keeps the model RELCDPO4. Above 0 the model
    // becomes RELCDPO6 and the selection gains the minimum price, as with 150 and 0.5.
    double unitario;
    // This is the filter handed to the refill of the billing copy: true or false picks one side of
    // the register flag, an empty value takes both. Of the three choices that leave it empty,
    // fatuve and fatureg ask for CAIXA = TRUE in their own selection, and fatcliper does not test
    // the flag at all.
    std::optional<bool> caixa;
    const char *modelo, *titulo, *formula1, *selecao;
  } const casos[] = {
      {Faturamento::aprazo,
       {},
       0,
       false,
       "RELCDPO4",
       "Relatório de Faturamento",
       "PERI = 'Período Inicial 01/03/2024 Final 31/03/2024'",
       ""},
      {Faturamento::aprazo,
       {},
       150,
       false,
       "RELCDPO6",
       "Relatório de Faturamento",
       "PERI = 'Período Inicial 01/03/2024 Final 31/03/2024'",
       "{produtos dos pedidos.valor unitario} >= tonumber(150)"},
      {Faturamento::period,
       {},
       0.5,
       true,
       "RELCDPO6",
       "Relatório de Faturamento",
       "PERI = 'Período Inicial 01/03/2024 Final 31/03/2024'",
       "{produtos dos pedidos.valor unitario} >= tonumber(0.5)"},
      {Faturamento::aprozaa, QStringLiteral("00012"), 0, false, "RELCDPO4", "Relatório de Faturamento",
       "PERI = 'Vendedor..: 00012 Período Inicial 01/03/2024 Final 31/03/2024'", "{DADOS PEDIDOS.VENDEDOR} = '00012'"},
      {Faturamento::fatuve, QStringLiteral("00012"), 0, std::nullopt, "RELCDPO4", "Relatório de Faturamento",
       "PERI = 'Vendedor..: 00012 Período Inicial 01/03/2024 Final 31/03/2024'",
       "{DADOS PEDIDOS.VENDEDOR} = '00012' and {DADOS PEDIDOS.DATADE EMISSAO} >= Date (2024,03,01) AND "
       "{DADOS PEDIDOS.CAIXA} = TRUE"},
      {Faturamento::fatureg, QStringLiteral("D'OESTE"), 0, std::nullopt, "RELCDPO4", "Relatório de Faturamento",
       "PERI = 'REGIÃO D''OESTE Período Inicial 01/03/2024 Final 31/03/2024'",
       "{CADASTRO DE POSTOS.REGIAO} = 'D''OESTE' and {DADOS PEDIDOS.DATADE EMISSAO} >= Date (2024,03,01) and "
       "{DADOS PEDIDOS.DATADE EMISSAO} <= Date (2024,03,31) AND {DADOS PEDIDOS.CAIXA} = TRUE"},
      {Faturamento::fatcliper, QStringLiteral("00150"), 0, std::nullopt, "RELCDPO4", "Relatório de Faturamento por Cliente",
       "PERI = 'Cliente ..: 00150 Período De..: 01/03/2024 Até...: 31/03/2024'",
       "{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = '00150' and {dados pedidos.DATADE EMISSAO} >= Date (2024,03,01)AND  "
       "{dados pedidos.DATADE EMISSAO} <= Date (2024,03,31)"},
  };
  for (const Caso& c : casos) {
    const PedidoRelatorio p = montafaturamento(c.f, c.criterio, ini, fim, c.unitario);
    // Both sides are optionals, so an empty filter and false count as different answers. Mixing
    // them up would turn "every order" into "orders not settled at the register".
    EXPECT_EQ(caixafaturamento(c.f), c.caixa) << int(c.f);
    EXPECT_EQ(p.nomerelatorio, QString::fromLatin1(c.modelo)) << int(c.f);
    EXPECT_EQ(p.titulorelatorio, QString::fromUtf8(c.titulo)) << int(c.f);
    EXPECT_EQ(p.formula1, QString::fromUtf8(c.formula1)) << int(c.f);
    EXPECT_EQ(p.formulaselecao, QString::fromUtf8(c.selecao)) << int(c.f);
    // Every formula parses as the engine reads it.
    if (!p.formulaselecao.isEmpty()) {
      // An empty selection means no filter and is not parsed. The others include D'OESTE, whose
      // apostrophe must be doubled for the literal to close where it should.
      EXPECT_NO_THROW(report::Formula::parse(p.formulaselecao)) << p.formulaselecao.toStdString();
    }
  }
}

// Covers the two readers of typed text behind the request formulas: the minimum unit value and the
// dates.
TEST(PedidosDosRelatorios, ValorUnitarioEDatas) {
  struct Caso {
    const char* texto;
    std::optional<double> valor;
  } const casos[] = {{"", 0}, {"0", 0}, {"abc", 0}, {"150", 150}, {"1,5", 1.5}, {"-5", std::nullopt}, {"-0,01", std::nullopt}};
  // Empty text, zero and text that is no number all read as 0, which means no price filter. A
  // comma is the decimal sign, so "1,5" gives 1.5. A negative value gives no value at all, even
  // one as small as -0,01, so a caller can tell a refusal from a missing filter.
  for (const Caso& c : casos) EXPECT_EQ(levalorunitario(QString::fromLatin1(c.texto)), c.valor) << c.texto;
  // The day-first text becomes the year, month, day list that stands inside Date (...) in the
  // selections. 29 February is accepted because 2024 is a leap year.
  EXPECT_EQ(datadaformula(QStringLiteral("29/02/2024")), QStringLiteral("2024,02,29"));
  // A day and month typed with one digit are padded to two.
  EXPECT_EQ(datadaformula(QStringLiteral("5/3/2024")), QStringLiteral("2024,03,05"));
  // A day the calendar lacks gives an empty text and does not roll over into March.
  EXPECT_TRUE(datadaformula(QStringLiteral("31/02/2024")).isEmpty());
}

// The two reports of posts not visited, nvisi by region and reca by salesman, carry the period in
// the heading line only. Their selection relies on the DESCONTO ANOTADO flag, which the staging
// procedures must have set for that period beforehand. relmov filters the dates itself, and resper
// has no selection because its table is already staged for one salesman and period.
TEST(PedidosDosRelatorios, VisitasMovimentoEResumo) {
  const QString ini = QStringLiteral("01/02/2024"), fim = QStringLiteral("29/02/2024");
  struct Caso {
    Visita v;
    const char *criterio, *modelo, *titulo, *formula1, *selecao;
  } const casos[] = {
      {Visita::nvisi, "SUL", "RELCDPOS", "Relatório DE POSTOS Não Visitados",
       "PERI = 'Período Inicial 01/02/2024 Final 29/02/2024'",
       "{CADASTRO DE POSTOS.REGIAO} = 'SUL' AND {CADASTRO DE POSTOS.DESCONTO ANOTADO} = FALSE"},
      {Visita::reca, "00007", "RELCDPOS", "Relatório DE POSTOS Não Visitados",
       "PERI = 'Período Inicial 01/02/2024 Final 29/02/2024'",
       "{CADASTRO DE POSTOS.VENDEDOR} = '00007' AND {CADASTRO DE POSTOS.DESCONTO ANOTADO} = FALSE and {CADASTRO DE "
       "POSTOS.PERDIDO} = FALSE"},
      {Visita::relmov, "00150", "MOVIMENT", "Relatório de Movimentação do Período",
       "PERI = 'Período Inicial 01/02/2024 Final 29/02/2024'",
       "{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = '00150' and {PRODUTOS DOS PEDIDOS.data} >= Date (2024,02,01) and "
       "{PRODUTOS DOS PEDIDOS.data} <= Date (2024,02,29)"},
      {Visita::resper, "00007", "resumven", "Resumo do Período", "peri = 'Período Inicial 01/02/2024 Final 29/02/2024'", ""},
  };
  for (const Caso& c : casos) {
    const PedidoRelatorio p = montavisita(c.v, QString::fromLatin1(c.criterio), ini, fim);
    EXPECT_EQ(p.nomerelatorio, QString::fromLatin1(c.modelo)) << int(c.v);
    EXPECT_EQ(p.titulorelatorio, QString::fromUtf8(c.titulo)) << int(c.v);
    EXPECT_EQ(p.formula1, QString::fromUtf8(c.formula1)) << int(c.v);
    EXPECT_EQ(p.formulaselecao, QString::fromUtf8(c.selecao)) << int(c.v);
  }
  // A typed code cannot leave its literal.
  EXPECT_TRUE(montavisita(Visita::relmov, QStringLiteral("0' or 1=1 or '"), ini, fim)
                  .formulaselecao.startsWith(QStringLiteral("{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = '0'' or 1=1 or ''' and")));
}

// The two ways of settling build different cash book entries from the same salesman and day. The
// last two arguments before the date are the register number and the company balance flag, which
// is stored as 1 or 0.
TEST(PedidosDosRelatorios, BaixaNoCaixa) {
  const QDate hoje(2024, 3, 15);
  const BaixaCaixa v = baixaporvendedor(QStringLiteral("00007"), QStringLiteral("RUI"), QStringLiteral("CC1"), 12, true, hoje);
  // The salesman's code is followed directly by month and year: 00007 and 03/2024 give
  // 0000703/2024.
  EXPECT_EQ(v.codigo, QStringLiteral("0000703/2024"));
  EXPECT_EQ(v.historico, QStringLiteral("RUI"));
  EXPECT_EQ(v.destino, QStringLiteral("CC1"));
  EXPECT_EQ(v.registro, 12);
  EXPECT_EQ(v.saldoempresa, 1);
  const BaixaCaixa p = baixaporproduto(QStringLiteral("00007"), QStringLiteral("CC1"), 3, false, hoje);
  // By product the full date follows the code, so 00007 and 15/03/2024 give 0000715/03/2024. The
  // history also names the salesman by code here, where the other entry carries his name.
  EXPECT_EQ(p.codigo, QStringLiteral("0000715/03/2024"));
  EXPECT_EQ(p.historico, QStringLiteral("Comissao de vendas: 00007"));
  EXPECT_EQ(p.saldoempresa, 0);
}

// Saved orders and their lines, the posts and salesmen they name.
class EstagioDosPedidos : public testsupport::DbTest {
 protected:
  FormHarness h;

  // The order matters: the base fixture first, then the tables of the four modules, then the
  // procedures that roda calls by name, and last the rows, which need the tables in place.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      sales::declareSchema(sc);
      finance::declareSchema(sc);
      secondline::declareSchema(sc);
    });
    secondline::registerProcedures(db::procedures());
    // The two SUL posts start with DESCONTO ANOTADO set, as if visited, and the NORTE post without
    // it. That way the visit test can see the flag being cleared as well as being set.
    bnc5().execute(QStringLiteral(
        "INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, REGIAO, VENDEDOR, [DESCONTO ANOTADO], PERDIDO) VALUES "
        "('00150', 'POSTO B', 'SUL', '00007', TRUE, FALSE), ('00012', 'POSTO A', 'SUL', '00007', TRUE, FALSE), "
        "('00020', 'POSTO C', 'NORTE', '00004', FALSE, FALSE)"));
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("RUI"));
    testsupport::umvendedor(QStringLiteral("00004"), QStringLiteral("ANA"));
  }

  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  // Writes the header of a closed order without lines. An empty caixa is stored as null, so that a
  // flag not filled in can be told from false.
  void pedido(const char* codigo, const char* posto, QDate dia, const char* vendedor, std::optional<bool> caixa, double valor) {
    bnc5().execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], [DATADE EMISSAO], VENDEDOR, CAIXA, "
                                  "[VALOR DO PEDIDO], [PEDIDO FECHADO]) VALUES (?, ?, ?, ?, ?, ?, TRUE)"),
                   {QString::fromLatin1(codigo), QString::fromLatin1(posto), dia, QString::fromLatin1(vendedor),
                    caixa ? QVariant(*caixa) : QVariant(), valor});
  }
  // Writes one order line and, when needed, its header. The first five characters of the order
  // code are taken as the customer, so 0015024PD001 belongs to post 00150. The unit value is
  // subtotal divided by q, so q must not be zero.
  void linha(const char* pedido, const char* produto, const char* tipo, double q, double subtotal, double comissao,
             const char* vendedor, QDate dia, bool pago = false) {
    // The line's closed order, unless the test wrote it.
    bnc5().execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], [DATADE EMISSAO], VENDEDOR, "
                                  "[PEDIDO FECHADO]) SELECT ?, ?, ?, ?, TRUE WHERE NOT EXISTS "
                                  "(SELECT 1 FROM [DADOS PEDIDOS] WHERE CODIGO = ?)"),
                   {QString::fromLatin1(pedido), QString::fromLatin1(pedido).left(5), dia, QString::fromLatin1(vendedor),
                    QString::fromLatin1(pedido)});
    bnc5().execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], DESCRICAO, "
                                  "QUANTIDADE, [VALOR UNITARIO], [TIPO DE MOVIMENTO], [CODIGO DO CLIENTE], SUBTOTAL, COMISSAO, "
                                  "VENDEDOR, PAGO, data) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(pedido), QString::fromLatin1(produto), QStringLiteral("ITEM ") + QLatin1String(produto),
                    q, subtotal / q, QString::fromLatin1(tipo), QString::fromLatin1(pedido).left(5), subtotal, comissao,
                    QString::fromLatin1(vendedor), pago, dia});
  }
  // Returns the first column of the result as text, in row order. Queries with several rows
  // therefore need an ORDER BY, and tests that check several fields join them into one column with
  // ||.
  QStringList coluna(const QString& sql) {
    QStringList l;
    db::RecordSet rs = bnc5().query(sql);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << db::toText(rs.value(0));
    return l;
  }
  // Runs a stored procedure by name and checks that it reports success. ANEXAR_VENDEDOR goes to
  // the bnc connection, the others to bnc5. A failed ASSERT_TRUE leaves this helper only, so the
  // calling test goes on with its next line.
  void roda(const char* procedimento, const common::ProcedureValues& valores = {}) {
    const QString n = QString::fromUtf8(procedimento);
    ASSERT_TRUE(common::executaprocedure(n == QLatin1String("ANEXAR_VENDEDOR") ? QStringLiteral("bnc") : QStringLiteral("bnc5"),
                                         n, valores))
        << procedimento;
  }
  // The values of the procedures bounded by a period, in the order they take them: the criterion
  // (a salesman or a region), then the first and last day of March 2024 as day-first text.
  static common::ProcedureValues marco(const char* criterio) {
    return {QVariant(QString::fromUtf8(criterio)), QVariant(QStringLiteral("01/03/2024")),
            QVariant(QStringLiteral("31/03/2024"))};
  }
};

// The orders of 1 and 31 March must be copied and those of 29 February and 1 April left out, so
// both ends of the period belong to it.
TEST_F(EstagioDosPedidos, CopiaDoFaturamentoPorCaixaComOUltimoDia) {
  pedido("0015024PD001", "00150", QDate(2024, 3, 1), "00007", true, 100);
  pedido("0015024PD002", "00150", QDate(2024, 3, 31), "00007", false, 200);
  pedido("0001224PD001", "00012", QDate(2024, 3, 15), "00007", std::nullopt, 300);
  pedido("0001224PD002", "00012", QDate(2024, 4, 1), "00007", true, 400);
  pedido("0001224PD003", "00012", QDate(2024, 2, 29), "00007", false, 500);
  struct Caso {
    std::optional<bool> caixa;
    QStringList codigos;
  } const casos[] = {
      {std::nullopt, {"0001224PD001", "0015024PD001", "0015024PD002"}},
      {true, {"0015024PD001"}},
      {false, {"0001224PD001", "0015024PD002"}},  // not settled at the register, a null flag included
  };
  const db::Connection& bnc3 = key(QStringLiteral("BNC3"));
  for (const Caso& c : casos) {
    // The return value is the number of orders copied. Each call must replace the copy left by the
    // one before: the first case leaves three orders and the second must end with one.
    EXPECT_EQ(preparafaturamento(bnc3, QDate(2024, 3, 1), QDate(2024, 3, 31), c.caixa), c.codigos.size());
    QStringList copia;
    db::RecordSet rs = bnc3.query(QStringLiteral("SELECT CODIGO FROM [DADOS PEDIDOS] ORDER BY CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) copia << db::toText(rs.value(0));
    EXPECT_EQ(copia, c.codigos) << (c.caixa ? int(*c.caixa) : -1);
  }
  // The live table keeps every row.
  EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM [DADOS PEDIDOS]")), QStringList{QStringLiteral("5")});
}

// Follows one settlement from start to end: prepare the work tables, list and total the salesman's
// lines, settle them, then list again to see what is still open. The lines are chosen so that each
// one left out is left out for a different reason.
TEST_F(EstagioDosPedidos, ComissoesTotaisEBaixa) {
  const QDate dia(2024, 3, 10);
  linha("0015024PD001", "M1", "V", 2, 100, 5, "00007", dia);
  linha("0015024PD001", "M2", "T", 3, 60, 3, "00007", QDate(2024, 3, 31));
  linha("0015024PD001", "M3", "C", 4, 40, 0, "00007", dia);                  // consignment: no commission
  linha("0015024PD002", "M1", "V", 1, 50, 2.5, "00007", QDate(2024, 4, 1));  // after the period
  linha("0001224PD001", "M1", "V", 1, 50, 2.5, "00007", dia, true);          // settled already
  linha("0002024PD001", "M1", "G", 1, 10, 1, "00004", dia);                  // another salesman

  // The work tables keep their rows between runs, so they are emptied before being filled. The
  // salesmen come before the calculation because its rows carry the salesman's name.
  for (const char* p : {"EXCLUI_VENDEDOR", "ANEXAR_VENDEDOR", "EXCLUI_COMISSAO", "EXCLUI_TOTAL_DIA"}) roda(p);
  roda("CALCULO_DE_COMISSAO", marco("00007"));
  roda("TOTALIZA_DIA", marco("00007"));
  EXPECT_EQ(coluna(QStringLiteral("SELECT [CODIGO DO PRODUTO] || ':' || [NOME VENDEDOR] || ':' || CLIENTE FROM [COMISSAO] "
                                  "ORDER BY [CODIGO DO PRODUTO]")),
            (QStringList{QStringLiteral("M1:RUI:POSTO B"), QStringLiteral("M2:RUI:POSTO B")}));
  // The two listed lines give 5 + 3 = 8. The 2.5 of the settled line and the 2.5 of April are not
  // in it.
  EXPECT_EQ(somacomissao(bnc5()), db::Money::fromDouble(8));
  auto t = totaisdodia(bnc5());
  ASSERT_TRUE(t);
  // C, T, V, G, 2, 3, D: the salesman's lines of the period, settled or not.
  const std::array<std::optional<double>, 7> esperado{4, 3, 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(t->quantidades, esperado);

  // Settled, the lines are listed no more; the other salesman's stay open.
  roda("BAIXAR_COMISSOES", marco("00007"));
  // The earlier rows must go first, or the sum below would still find the 8 already settled.
  roda("EXCLUI_COMISSAO");
  roda("CALCULO_DE_COMISSAO", marco("00007"));
  // With no line listed the sum is empty and not zero.
  EXPECT_FALSE(somacomissao(bnc5()));
  // This variant takes no values: it lists open lines of any salesman and date. The April sale of
  // 00007 and the warranty of 00004 therefore appear together, and the lines settled above do not.
  roda("CALCULO_DE_COMISSAO1");
  EXPECT_EQ(coluna(QStringLiteral("SELECT VENDEDOR || ':' || [CODIGO DO PEDIDO] FROM [COMISSAO] ORDER BY VENDEDOR, "
                                  "[CODIGO DO PEDIDO]")),
            (QStringList{QStringLiteral("00004:0002024PD001"), QStringLiteral("00007:0015024PD002")}));
  roda("EXCLUI_TOTAL_DIA");
  roda("TOTALIZA_DIA1");
  t = totaisdodia(bnc5());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->quantidades[2], 1);  // the sale of April, still open
  EXPECT_EQ(t->quantidades[3], 1);  // the other salesman's warranty
}

// A settlement whose sum the book does not write (no register of that
// code, a closed one, a zero or a negative sum) pays no line and says why;
// one that finds every line paid posts nothing.
TEST_F(EstagioDosPedidos, UmaBaixaQueOCaixaNaoLancaNaoPagaNenhumaLinha) {
  // Register 12 is open. Register 13 was closed on 31 January 2024, before the settlement day of
  // 10 March.
  key(QStringLiteral("BNC")).execute(QStringLiteral(
      "INSERT INTO CAIXAS (codigo, Descricao, [Centro de custo], [data encerramento]) VALUES (12, 'ABERTO', 'CC1', NULL), "
      "(13, 'FECHADO', 'CC1', ?)"), {QDate(2024, 1, 31)});
  const QDate dia(2024, 3, 10);
  // Each case gives the register to post to and the commissions of its lines. In the zero case 5
  // and -5 cancel out although there are two unpaid lines, so a check for unpaid lines alone would
  // not catch it.
  const struct {
    const char* caso;
    int registro;
    std::vector<double> comissoes;
  } casos[] = {{"no such register", 99, {5}}, {"a closed register", 13, {5}}, {"a zero sum", 12, {5, -5}}, {"a negative sum", 12, {-5}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case starts with its own lines only, otherwise the commissions of the case before would
    // change the sum.
    bnc5().execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS]"));
    for (const double v : c.comissoes) linha("0015024PD001", "M1", "V", 1, 50, v, "00007", dia);
    const BaixaCaixa caixa = baixaporvendedor(QStringLiteral("00007"), QStringLiteral("RUI"), QStringLiteral("CC1"), c.registro,
                                              true, dia);
    // The settlement works over three connections: BNC has the registers, BNC1 the cash book and
    // BNC5 the order lines. The procedure name and its values say which lines are to be marked
    // paid, and the returned text is the reason when nothing was settled.
    const QString aviso = baixacomissoes(key(QStringLiteral("BNC")), key(QStringLiteral("BNC1")), bnc5(), QStringLiteral("Pedidos"),
                                         &caixa, QStringLiteral("BAIXAR_COMISSOES"), marco("00007"), QDateTime(dia, QTime(9, 0)));
    EXPECT_FALSE(aviso.isEmpty());
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS PEDIDOS] WHERE PAGO = TRUE")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(db::toInteger(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))), 0);
  }
  bnc5().execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS]"));
  // The register is now the open one and the commission positive, so the paid flag is what leaves
  // nothing to settle. The answer must be that specific message.
  linha("0015024PD001", "M1", "V", 1, 50, 5, "00007", dia, true);
  const BaixaCaixa caixa = baixaporvendedor(QStringLiteral("00007"), QStringLiteral("RUI"), QStringLiteral("CC1"), 12, true, dia);
  EXPECT_EQ(baixacomissoes(key(QStringLiteral("BNC")), key(QStringLiteral("BNC1")), bnc5(), QStringLiteral("Pedidos"), &caixa,
                           QStringLiteral("BAIXAR_COMISSOES"), marco("00007"), QDateTime(dia, QTime(9, 0))),
            sales::NadaAPagar);
  EXPECT_EQ(db::toInteger(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))), 0);
}

// Lines an earlier version settled name no payment: the update marks them
// paid by one it cannot tell (0), once; unpaid lines name none.
TEST_F(EstagioDosPedidos, AsLinhasPagasAntesDoPagamentoNomeadoFicamComOPagamentoZero) {
  const QDate dia(2024, 3, 10);
  // The helper sets PAGO but leaves pagamento out, which is the state of a line settled before
  // payments were named.
  linha("0015024PD001", "M1", "V", 2, 100, 5, "00007", dia, true);
  linha("0015024PD002", "M1", "V", 2, 100, 5, "00007", dia);
  // The second round runs the update over its own result, which must stay the same.
  for (int vez = 0; vez < 2; ++vez) {
    core::atualizaestrutura(database(), db::schema());
    // A null payment is read as -1, to keep an unpaid line apart from the 0 given to the paid one.
    EXPECT_EQ(coluna(QStringLiteral("SELECT COALESCE(pagamento, -1) FROM [PRODUTOS DOS PEDIDOS] ORDER BY [CODIGO DO PEDIDO]")),
              (QStringList{QStringLiteral("0"), QStringLiteral("-1")}))
        << vez;
  }
}

// Lines an earlier version numbered twice within an order are lines of
// their own: the update keeps them all, the paid one under its number and
// the others under the order's next ones, in the saved and the work lines;
// a second start changes nothing, and the number holds one line from then on.
TEST_F(EstagioDosPedidos, LinhasNumeradasDuasVezesFicamTodasComNumerosProprios) {
  // Gives order, product and item number of each line as one text, sorted by order and product, so
  // that a changed number does not change the order of the rows.
  const auto linhas = [&](const QString& tabela) {
    return coluna(QStringLiteral("SELECT [CODIGO DO PEDIDO] || '|' || [CODIGO DO PRODUTO] || '|' || [NUMERO ITEM] FROM [%1] "
                                 "ORDER BY [CODIGO DO PEDIDO], [CODIGO DO PRODUTO]")
                      .arg(tabela));
  };
  const QString a = QStringLiteral("0015024PD001"), b = QStringLiteral("0015024PD002");
  for (const QString& cabecalho : {QStringLiteral("DADOS PEDIDOS"), QStringLiteral("DADOS PEDIDOS1")})
    for (const QString& pedido : {a, b})
      bnc5().execute(QStringLiteral("INSERT INTO [%1] (CODIGO, [NUMERO DO CLIENTE]) VALUES (?, '00150')").arg(cabecalho), {pedido});
  for (const QString& tabela : {QStringLiteral("PRODUTOS DOS PEDIDOS"), QStringLiteral("PRODUTOS DOS PEDIDOS1")}) {
    const db::TableDef& t = db::declaredTable(QStringLiteral("mestre4"), tabela);
    // The declared schema already has a unique index on order and item number, which would refuse
    // the duplicates below. It is dropped under the name derived from the declaration, so the test
    // follows the schema if that name changes.
    database().executeNative(QStringLiteral("DROP INDEX %1.%2")
                                 .arg(db::quoteIdentifier(t.catalog),
                                      db::quoteIdentifier(db::uniqueIndexName(t, {QStringLiteral("CODIGO DO PEDIDO"),
                                                                                  QStringLiteral("NUMERO ITEM")}))));
    const QString insere =
        QStringLiteral("INSERT INTO [%1] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], [NUMERO ITEM], PAGO) VALUES (?, ?, ?, ?)")
            .arg(tabela);
    // M2 is paid in the saved lines only; in the work lines nothing is paid. The same duplicate
    // numbers must therefore be resolved differently in the two tables.
    const bool salvas = tabela == QLatin1String("PRODUTOS DOS PEDIDOS");
    for (const auto& [pedido, produto, item, pago] :
         {std::tuple{a, "M1", 1, false}, std::tuple{a, "M2", 1, salvas}, std::tuple{a, "M3", 2, false}, std::tuple{b, "M1", 1, false}})
      bnc5().execute(insere, {pedido, QString::fromLatin1(produto), item, pago});
  }
  for (int vez = 0; vez < 2; ++vez) {
    core::atualizaestrutura(database(), db::schema());
    // M1 and M2 shared number 1. M2 is paid and keeps it, so M1 moves to 3, the first number after
    // the 2 held by M3. Order b had no duplicate and stays as it was.
    EXPECT_EQ(linhas(QStringLiteral("PRODUTOS DOS PEDIDOS")),
              (QStringList{a + QStringLiteral("|M1|3"), a + QStringLiteral("|M2|1"), a + QStringLiteral("|M3|2"),
                           b + QStringLiteral("|M1|1")}))
        << vez;
    // With no paid line among the duplicates, M1 keeps number 1 and M2 takes 3.
    EXPECT_EQ(linhas(QStringLiteral("PRODUTOS DOS PEDIDOS1")),
              (QStringList{a + QStringLiteral("|M1|1"), a + QStringLiteral("|M2|3"), a + QStringLiteral("|M3|2"),
                           b + QStringLiteral("|M1|1")}))
        << vez;
  }
  // The update has put back the unique index dropped above, so a second line under number 1 of the
  // same order is refused by the database.
  EXPECT_THROW(bnc5().execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS1] ([CODIGO DO PEDIDO], [NUMERO ITEM]) VALUES (?, 1)"),
                              {a}),
               db::DbError);
}

// The calculation by product gives one row per product, adding up lines of different orders and
// movement types.
TEST_F(EstagioDosPedidos, ComissaoPorProdutoSomaAsLinhas) {
  const QDate dia(2024, 3, 10);
  linha("0015024PD001", "M1", "V", 2, 100, 5, "00007", dia);
  linha("0001224PD001", "M1", "T", 1, 50, 2, "00007", dia);
  linha("0001224PD001", "M2", "V", 1, 30, 1, "00007", dia);
  roda("CALCULO_DE_COMISSAO11", marco("00007"));
  db::RecordSet rs =
      bnc5().query(QStringLiteral("SELECT [CODIGO DO PRODUTO], QUANTIDADE, VALOR FROM [COMISSAO] ORDER BY [CODIGO DO PRODUTO]"));
  ASSERT_EQ(rs.count(), 2);
  rs.moveFirst();
  EXPECT_EQ(db::toText(rs.value(0)), QStringLiteral("M1"));
  // M1 adds the sale of 2 and the exchange of 1, and below its subtotals 100 + 50 = 150.
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(1)), 3);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(2)), 150);
  // Grouping must not lose commission: 5 + 2 for M1 and 1 for M2 give 8.
  EXPECT_EQ(somacomissao(bnc5()), db::Money::fromDouble(8));
  // The settlement by product has its own procedure. After it the same calculation, run on an
  // emptied table, must find no open line.
  roda("BAIXAR_COMISSOES_PRODUTOS", marco("00007"));
  roda("EXCLUI_COMISSAO");
  roda("CALCULO_DE_COMISSAO11", marco("00007"));
  EXPECT_FALSE(somacomissao(bnc5()));
}

// The staging steps build on one another: reset the flag of the chosen posts, clear the last
// orders, collect the last orders of the period, then flag the posts that have one.
TEST_F(EstagioDosPedidos, PostosNaoVisitadosEResumo) {
  pedido("0015024PD001", "00150", QDate(2024, 3, 31), "00007", true, 100);
  pedido("0001224PD001", "00012", QDate(2024, 2, 10), "00007", false, 50);  // before the period
  pedido("0002024PD001", "00020", QDate(2024, 3, 5), "00004", false, 70);
  // DESCONTO ANOTADO serves as the visited mark here; the reports of posts not visited select the
  // rows where it is false.
  const QString visitados = QStringLiteral(
      "SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE POSTOS] WHERE [DESCONTO ANOTADO] = "
      "TRUE ORDER BY [CODIGO DO CLIENTE]");
  // Both SUL posts start flagged. Without this reset 00012 would still count as visited, though
  // its only order is from February.
  roda("VOLTA_PARA_não_VISITADOS1", {QVariant(QStringLiteral("SUL"))});
  roda("LIMPA_ULTIMO_PEDIDO");
  roda("ULTIMO_PEDIDO_REGIAO", marco("SUL"));
  roda("CLIENTES_não_VISITADOS1");
  // The order of 00150 falls on 31 March, so the last day of the period counts as a visit.
  EXPECT_EQ(coluna(visitados), QStringList{QStringLiteral("00150")});

  // The last orders of the region's run are cleared before the salesman's run collects its own.
  roda("LIMPA_ULTIMO_PEDIDO");
  roda("VOLTA_PARA_nao_VISITADOS", {QVariant(QStringLiteral("00004"))});
  roda("ULTIMO_PEDIDO_VENDEDOR", marco("00004"));
  roda("CLIENTES_nao_VISITADOS");
  // 00020 is added by its order of 5 March. 00150 keeps its flag from the first run, since the
  // reset for salesman 00004 does not touch the posts of 00007.
  EXPECT_EQ(coluna(visitados), (QStringList{QStringLiteral("00020"), QStringLiteral("00150")}));

  roda("LIMPAR_RESUMO");
  // Of the three orders one remains for 00007 in March: 0001224PD001 is from February and
  // 0002024PD001 belongs to 00004. The customer's name in the summary comes from the post, as the
  // order itself holds its number.
  roda("CRIAR_RESUMO", marco("00007"));
  EXPECT_EQ(coluna(QStringLiteral("SELECT CODIGO || ':' || CLIENTE FROM [RESUMO DO PERIODO]")),
            QStringList{QStringLiteral("0015024PD001:POSTO B")});
}

}  // namespace
