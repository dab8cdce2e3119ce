// The route order's records: the order number a post's order takes, the
// post and salesman, new and closed orders, the pricing of a line, the
// posting with the stock it moves, the grid deletion and the total.
#include "secondline/route_order_record.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "sales/vendedor_record.h"
#include "secondline/schema.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/held_lock.h"
#include "support/key_turns.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

using namespace secondline;

// A fixed day in place of the clock's, handed to each posting as today, so the dates on file are
// known.
const QDate kHoje(2024, 3, 15);

// The last order number on file decides. Without one the order is new and numbered 1, whatever was
// asked. A new order takes the last number plus one, and a chosen number is a saved order only up
// to the last one.
TEST(NumeracaoPedido, ModoENumeroDoUltimoPedido) {
  struct Caso {
    int modo;
    const char* ultimo;
    int escolhido;
    int modoesperado, numeroesperado;
  };
  // With 12 as the last number, a chosen 12 or 5 opens that saved order, while a chosen 15 does
  // not exist yet and becomes new order 13, not 15.
  const Caso casos[] = {
      {Novo, "", 7, Novo, 1},          {Salvo, "", 7, Novo, 1},          {Escolhido, "", 7, Novo, 1},
      {Novo, "12", 0, Novo, 13},       {Escolhido, "12", 12, Salvo, 12}, {Escolhido, "12", 5, Salvo, 5},
      {Escolhido, "12", 15, Novo, 13}, {Salvo, "9", 7, Salvo, 7},
  };
  for (const Caso& c : casos) {
    const Numeracao n = decidenumeracao(c.modo, QString::fromLatin1(c.ultimo), c.escolhido);
    EXPECT_EQ(n.modo, c.modoesperado) << c.modo << ' ' << c.ultimo << ' ' << c.escolhido;
    EXPECT_EQ(n.numero, c.numeroesperado) << c.modo << ' ' << c.ultimo << ' ' << c.escolhido;
  }
}

TEST(NumeracaoPedido, ListasDeNumeroEAnoECodigos) {
  // The list runs downwards, so the index is 999 less the number: 999 - 1 = 998.
  EXPECT_EQ(indicenumero(1), 998);  // 999 entries, "999" first
  EXPECT_EQ(indicenumero(999), 0);
  EXPECT_EQ(indiceano(QStringLiteral("90")), 0);
  // The years start at 90 and pass through the turn of the century: ten entries from 90 to 99,
  // then 24 more, gives 34. A year past the last entry, 70, has the index -1.
  EXPECT_EQ(indiceano(QStringLiteral("24")), 34);
  EXPECT_EQ(indiceano(QStringLiteral("70")), 80);  // 81 years
  EXPECT_EQ(indiceano(QStringLiteral("75")), -1);
  EXPECT_EQ(formatacodigo(QStringLiteral("12")), QStringLiteral("00012"));
  // An empty code stays empty and is not padded to 00000.
  EXPECT_EQ(formatacodigo(QStringLiteral("")), QString());
  EXPECT_EQ(formatacodigo(QStringLiteral("4")), QStringLiteral("00004"));
  // Post, two-digit year, PD and the three-digit number, in that order. As the post is part of the
  // code, two posts can both have an order 007.
  EXPECT_EQ(codigopedido(QStringLiteral("00012"), QStringLiteral("24"), QStringLiteral("007")), QStringLiteral("0001224PD007"));
}

TEST(NumerosMostrados, VirgulaEQuinzeDigitos) {
  // 150.5 less 10 % is 135.45. Fifteen digits are enough for the sum and leave out the residue of
  // binary arithmetic.
  EXPECT_EQ(numerotexto(100 + 50.5 - 10 * 150.5 / 100), QStringLiteral("135,45"));
  EXPECT_EQ(numerotexto(0), QStringLiteral("0"));
  EXPECT_EQ(numerotexto(1.0 / 3), QStringLiteral("0,333333333333333"));
  EXPECT_DOUBLE_EQ(lenumero(QStringLiteral("50,5")), 50.5);
  // A point alone is read as the decimal sign; with a comma after it, as in 1.234,5, it separates
  // thousands.
  EXPECT_DOUBLE_EQ(lenumero(QStringLiteral("50.5")), 50.5);
  EXPECT_DOUBLE_EQ(lenumero(QStringLiteral("1.234,5")), 1234.5);
  EXPECT_DOUBLE_EQ(lenumero(QStringLiteral("")), 0);
  // Text that is not a number reads as 0, with no error, just like empty text.
  EXPECT_DOUBLE_EQ(lenumero(QStringLiteral("abc")), 0);
}

db::Money dinheiro(double v) { return db::Money::fromDouble(v); }

TEST(PrecoDaLinha, DescontoSubtotalEComissao) {
  // 2 x 100 sold at 80: the discount is 20 and the subtotal 160.
  EXPECT_DOUBLE_EQ(descontosobre(dinheiro(80), dinheiro(100)), 20);
  EXPECT_DOUBLE_EQ(subtotalcomdesconto(2, dinheiro(80), dinheiro(100), 20)->toDouble(), 160);
  // A price above the list price is no discount: 0 and not -20.
  EXPECT_DOUBLE_EQ(descontosobre(dinheiro(120), dinheiro(100)), 0);
  EXPECT_DOUBLE_EQ(descontosobre(dinheiro(50), dinheiro(0)), 0);  // no list price: no discount
  // Above the list price the discount comes off the price charged: 2 x 120 = 240, less 10 % is
  // 216.
  EXPECT_DOUBLE_EQ(subtotalcomdesconto(2, dinheiro(120), dinheiro(100), 10)->toDouble(), 216);
  // A unit price of 0 falls back on the list price: 3 x 100 = 300.
  EXPECT_DOUBLE_EQ(subtotalcomdesconto(3, dinheiro(0), dinheiro(100), 0)->toDouble(), 300);
  // Below the list price but with no discount stated there is no subtotal at all; a caller must
  // look before it dereferences.
  EXPECT_FALSE(subtotalcomdesconto(3, dinheiro(90), dinheiro(100), 0));
  // Rates 5 + 1 at 80 of 100: 4.8 %, 3.84 on a subtotal of 80; a discount
  // of 15 against a limit of 10 earns nothing.
  const double r = percentualcomissao(dinheiro(80), dinheiro(100), 5, 1);
  EXPECT_DOUBLE_EQ(r, 4.8);
  // 4.8 % of 80. A discount of 10 against a limit of 10 still earns the commission.
  EXPECT_DOUBLE_EQ(comissaolinha(dinheiro(80), r, 10, 10).toDouble(), 3.84);
  EXPECT_DOUBLE_EQ(comissaolinha(dinheiro(80), r, 15, 10).toDouble(), 0);
  EXPECT_DOUBLE_EQ(percentualcomissao(dinheiro(100), dinheiro(100), 5, 1), 6);
  // A negative extra rate is left out and not subtracted: 5 stays 5 and does not become 4.
  EXPECT_DOUBLE_EQ(percentualcomissao(dinheiro(100), dinheiro(100), 5, -1), 5);
}

// Sets up two posts and two salesmen and gives the tests short ways to post a line and read the
// stock back. Orders in progress live in the tables whose names end in 1, saved orders in the
// tables without it.
class Pedidos : public testsupport::DbTest {
 protected:
  // The rights to write and to delete, both granted in SetUp; a test of a refusal makes a Direitos
  // of its own.
  security::Direitos pode;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      secondline::declareSchema(s);
    });
    // A Direitos starts with nothing granted, so both flags are set here.
    pode.podegravar = pode.podeexcluir = true;
    posto(QStringLiteral("00150"), QStringLiteral("POSTO B"), QStringLiteral("00007"), QStringLiteral("3"));
    // The salesman is stored as "4" on purpose, to be read back padded, and there is no last
    // order.
    posto(QStringLiteral("00012"), QStringLiteral("POSTO A"), QStringLiteral("4"), QString());
    testsupport::umvendedor(QStringLiteral("00004"), QStringLiteral("ANA"));
    // The rate is text with a decimal comma; the salesman above is left without one.
    testsupport::umvendedor(QStringLiteral("00007"), QStringLiteral("RUI"),
                            [](sales::FichaVendedor& v) { v.comissaovendas = QStringLiteral("2,5"); });
  }

  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // Writes a post straight into its table. An empty last order goes in as NULL and not as empty
  // text.
  void posto(const QString& codigo, const QString& nome, const QString& vendedor, const QString& ultimo) {
    bnc5().execute(QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR, [ULTIMO ORÇAMENTO]) "
                                  "VALUES (?, ?, ?, ?)"),
                   {codigo, nome, vendedor, ultimo.isEmpty() ? QVariant() : QVariant(ultimo)});
  }

  // The holder is a post or a salesman: both keep their stock in the same table, told apart by the
  // code alone. The quantity is a QVariant so that a null can be written too.
  void estoqueinicial(const QString& titular, const QString& produto, const QVariant& quantidade) {
    bnc5().execute(
        QStringLiteral(
            "INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE) VALUES (?, ?, ?)"),
        {titular, produto, quantidade});
  }

  // Gives -999 when the holder has no row for the product, a figure no test expects, so a missing
  // row is not mistaken for a stock of 0.
  double quantidade(const QString& titular, const QString& produto) {
    const auto e = estoque(bnc5(), titular, produto);
    return e ? db::toDouble(e->quantidade) : -999;
  }
  // The quantity the holder had before the latest move, with the same -999 for a missing row.
  double anterior(const QString& titular, const QString& produto) {
    const auto e = estoque(bnc5(), titular, produto);
    return e ? db::toDouble(e->anterior) : -999;
  }

  // Builds a line ready to post. The description follows from the product, so two calls with the
  // same post, number and product mean the same line, and the second replaces the first. Year and
  // number are fixed unless given: post 00150 gets order 0015024PD001.
  Lancamento lancamento(const QString& posto, const QString& vendedor, const QString& produto, const QString& tipo, double q,
                        double unitario = 10, const QString& numero = QStringLiteral("001")) {
    Lancamento l;
    l.posto = posto;
    l.vendedor = vendedor;
    l.ano = QStringLiteral("24");
    l.numero = numero;
    l.data = kHoje;
    l.linha.produto = produto;
    l.linha.descricao = QStringLiteral("RECARGA ") + produto;
    l.linha.tipo = tipo;
    l.linha.quantidade = q;
    l.linha.unitario = dinheiro(unitario);
    l.linha.subtotal = dinheiro(q * unitario);
    l.substitui = true;  // a line of the same code and description is replaced, as its user says
    return l;
  }

  // A table name cannot be a bound parameter, so it is joined to the statement; callers bring the
  // brackets that names with spaces need.
  qint64 contagem(const QString& tabela) {
    return db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela));
  }
};

TEST_F(Pedidos, PostoEVendedor) {
  const auto p = carregaposto(bnc5(), QStringLiteral("00012"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->nome, QStringLiteral("POSTO A"));
  // Stored as "4": the code is padded to five digits on reading, as stock and salesman rows are
  // looked up by the padded form.
  EXPECT_EQ(p->vendedor, QStringLiteral("00004"));
  EXPECT_TRUE(p->ultimo.isEmpty());
  EXPECT_FALSE(carregaposto(bnc5(), QStringLiteral("00099")));
  EXPECT_DOUBLE_EQ(comissaovendedor(bnc(), QStringLiteral("00004")), 0);  // a null rate
  EXPECT_DOUBLE_EQ(comissaovendedor(bnc(), QStringLiteral("00007")), 2.5);
  EXPECT_DOUBLE_EQ(comissaovendedor(bnc(), QStringLiteral("00009")), 0);  // no salesman
}

TEST_F(Pedidos, EstoqueDoPostoEDoVendedorPorTipo) {
  struct Caso {
    const char* tipo;
    double posto, vendedor;  // after a line of 5: post held 3, salesman 10
  };
  // With a quantity of 5, a consignment moves it from the salesman (10 to 5) to the post (3 to 8),
  // and a return moves it back the other way, even below 0. V, 2, 3 and D take it from the
  // salesman only. T, G and a line without a type move nothing.
  const Caso casos[] = {{"C", 8, 5}, {"R", -2, 15}, {"V", 3, 5}, {"T", 3, 10}, {"G", 3, 10},
                        {"2", 3, 5}, {"3", 3, 5},   {"D", 3, 5}, {"", 3, 10}};
  for (const Caso& c : casos) {
    // Stock and lines are both cleared. If the line of the round before stayed, this posting would
    // replace it and first give back what it had moved.
    bnc5().execute(QStringLiteral("DELETE FROM [PRODUTOS DOS POSTOS]"));
    bnc5().execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS1]"));
    estoqueinicial(QStringLiteral("00150"), QStringLiteral("M1"), 3);
    estoqueinicial(QStringLiteral("00007"), QStringLiteral("M1"), 10);
    const Postagem r = lancalinha(
        bnc5(),
        lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QString::fromLatin1(c.tipo), 5), pode,
        kHoje);
    EXPECT_EQ(r.resultado, ResultadoLancamento::Lancado);
    EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), c.posto) << c.tipo;
    EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00007"), QStringLiteral("M1")), c.vendedor) << c.tipo;
  }
  // The consignment kept the quantity before it.
  bnc5().execute(QStringLiteral("DELETE FROM [PRODUTOS DOS POSTOS]"));
  bnc5().execute(QStringLiteral("DELETE FROM [PRODUTOS DOS PEDIDOS1]"));
  // Only the post has a stock row this time, so that the salesman's must be created by the
  // posting.
  estoqueinicial(QStringLiteral("00150"), QStringLiteral("M1"), 3);
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QStringLiteral("C"), 5),
             pode, kHoje);
  EXPECT_DOUBLE_EQ(anterior(QStringLiteral("00150"), QStringLiteral("M1")), 3);
  // The new row starts from 0 and goes down by the 5 handed over.
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00007"), QStringLiteral("M1")), -5);  // a new salesman row
}

TEST_F(Pedidos, DevolucaoCriaLinhasEVendedorSoAcimaDosPostosDeVendedores) {
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M2"), QStringLiteral("R"), 2),
             pode, kHoje);
  // Neither holder had a row: the return creates the post's at 0 - 2 and the salesman's at 0 + 2,
  // with 0 kept as the quantity before.
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M2")), -2);
  EXPECT_DOUBLE_EQ(anterior(QStringLiteral("00150"), QStringLiteral("M2")), 0);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00007"), QStringLiteral("M2")), 2);
  // A post coded as a salesman, or a salesman outside 00001-00020: the
  // salesman's stock stays.
  posto(QStringLiteral("00015"), QStringLiteral("POSTO C"), QStringLiteral("00007"), QString());
  lancalinha(bnc5(), lancamento(QStringLiteral("00015"), QStringLiteral("00007"), QStringLiteral("M3"), QStringLiteral("C"), 4),
             pode, kHoje);
  // The other half of the rule: an ordinary post, but a salesman code just past the range.
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QStringLiteral("00021"), QStringLiteral("M3"), QStringLiteral("C"), 4),
             pode, kHoje);
  // Not merely an unchanged quantity: no stock row is created for either code.
  EXPECT_FALSE(estoque(bnc5(), QStringLiteral("00007"), QStringLiteral("M3")));
  EXPECT_FALSE(estoque(bnc5(), QStringLiteral("00021"), QStringLiteral("M3")));
  // A null quantity moves from 0.
  estoqueinicial(QStringLiteral("00150"), QStringLiteral("M4"), QVariant());
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QString(), QStringLiteral("M4"), QStringLiteral("C"), 6), pode, kHoje);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M4")), 6);
}

TEST_F(Pedidos, LancamentoEscreveLinhaECabecalhoESubstituiAMesmaLinha) {
  Lancamento l = lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QStringLiteral("V"), 10, 10);
  // A percentage on the whole order, taken off the sum of its lines and not off a single line.
  l.descontoprincipal = 10;
  // 10 x 10 = 100, less 10 %.
  EXPECT_DOUBLE_EQ(lancalinha(bnc5(), l, pode, kHoje).total.toDouble(), 90);
  Lancamento outra =
      lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M2"), QStringLiteral("V"), 1, 50.5);
  // The order's total is worked out with the discount of the line being posted, so the second line
  // carries the same 10.
  outra.descontoprincipal = 10;
  outra.data = QDate();  // an impossible date posts today's
  // Today is given as the 16th here, so the header's date shows that the posting's own day was
  // used and not kHoje.
  const Postagem r = lancalinha(bnc5(), outra, pode, QDate(2024, 3, 16));
  // Both lines count: 100 + 50.5 = 150.5, less 15.05.
  EXPECT_EQ(numerotexto(r.total), QStringLiteral("135,45"));
  const QString codigo = QStringLiteral("0015024PD001");
  // The last argument picks the tables: false reads the order in progress, true the saved one.
  auto cab = lecabecalho(bnc5(), codigo, false);
  ASSERT_TRUE(cab);
  EXPECT_EQ(cab->emissao, QDate(2024, 3, 16));
  EXPECT_DOUBLE_EQ(cab->valor.toDouble(), r.total.toDouble());
  EXPECT_FALSE(cab->fechado);
  // The second posting wrote over the header of the first and added none.
  EXPECT_EQ(contagem(QStringLiteral("[DADOS PEDIDOS1]")), 1);
  // The same code and description again replaces the line, keeping its item number.
  l.linha.quantidade = 3;
  // The subtotal is not worked out again by the posting, so it must be changed along with the
  // quantity.
  l.linha.subtotal = dinheiro(30);
  l.linha.tipo.clear();  // no option chosen: the line keeps its type
  lancalinha(bnc5(), l, pode, kHoje);
  const auto linhas = linhaspedido(bnc5(), codigo, false);
  // ASSERT, as the checks below index both lines.
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].item, 1);
  EXPECT_DOUBLE_EQ(linhas[0].quantidade, 3);
  EXPECT_EQ(linhas[0].tipo, QStringLiteral("V"));
  EXPECT_EQ(linhas[1].item, 2);
  EXPECT_EQ(linhas[1].posto, QStringLiteral("00150"));
}

// Another road writing the order's work header in the turn of its key,
// held open on the server: a line's posting waits for it, then finds that
// header and writes over it; one header.
TEST_F(Pedidos, OLancamentoEsperaOTurnoDaChaveDoCabecalho) {
  // Waiting on another connection's lock can only be seen on the server.
  if (backend() != db::Backend::Postgres) return;
  // A second station with its own connection; the lock would not hold back statements of the same
  // one.
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  db::Database& d = *outra->database();
  const QString codigo = QStringLiteral("0015024PD001");
  {
    // Keeps the key's turn until the commit below, with the header written but not yet visible to
    // others.
    db::Transaction segura(d);
    ASSERT_TRUE(db::insertIfAbsent(outra->get(QStringLiteral("BNC5")), QStringLiteral("DADOS PEDIDOS1"),
                                   {QStringLiteral("CODIGO = ?"), {codigo}},
                                   {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("NUMERO DO CLIENTE"), QStringLiteral("00150")}}));
    // The posting runs beside this thread, since it cannot finish while the transaction is open.
    testsupport::SegundaEstacao lanca([&] {
      lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QStringLiteral("V"), 2),
                 pode, kHoje);
    });
    // Must come before the commit: it proves that the posting was really held up and did not just
    // happen to run later.
    EXPECT_TRUE(lanca.esperabloqueio(d));
    segura.commit();
  }
  // Without the wait both roads could find no header and each insert one.
  EXPECT_EQ(contagem(QStringLiteral("[DADOS PEDIDOS1]")), 1);
  EXPECT_EQ(contagem(QStringLiteral("[PRODUTOS DOS PEDIDOS1]")), 1);
}

// A line of the same code and description written since the form looked
// for one (another station's) is not replaced unasked: nothing is written
// and the stock stays; replaced once its user says so, the stock moves by
// the difference only.
TEST_F(Pedidos, UmaLinhaGravadaDepoisDaConsultaNaoESubstituidaSemPerguntar) {
  // No salesman on these lines, so the post's stock alone shows what moved.
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QString(), QStringLiteral("M1"), QStringLiteral("C"), 5), pode, kHoje);
  Lancamento outra = lancamento(QStringLiteral("00150"), QString(), QStringLiteral("M1"), QStringLiteral("C"), 2);
  // The user has not agreed to a replacement, so the line already there must be reported and left
  // alone.
  outra.substitui = false;
  EXPECT_EQ(lancalinha(bnc5(), outra, pode, kHoje).resultado, ResultadoLancamento::Existente);
  const QString codigo = QStringLiteral("0015024PD001");
  ASSERT_EQ(linhaspedido(bnc5(), codigo, false).size(), 1u);
  EXPECT_DOUBLE_EQ(linhaspedido(bnc5(), codigo, false)[0].quantidade, 5);
  // Still the 5 of the first line; the refused 2 was not added.
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), 5);
  outra.substitui = true;
  EXPECT_EQ(lancalinha(bnc5(), outra, pode, kHoje).resultado, ResultadoLancamento::Lancado);
  ASSERT_EQ(linhaspedido(bnc5(), codigo, false).size(), 1u);
  // The difference is 2 - 5 = -3, so 5 becomes 2; adding the new line whole would have given 7.
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), 2);

  // Two stations posting a new line at once, the first one's held open:
  // the second waits for the order's turn and finds the line.
  if (backend() != db::Backend::Postgres) return;    // stations meet on the server
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  Lancamento nova = lancamento(QStringLiteral("00150"), QString(), QStringLiteral("M2"), QStringLiteral("C"), 1);
  nova.substitui = false;
  // Filled in by the second station. Empty means that its posting never came to an end, which is
  // told apart from a wrong answer.
  std::optional<ResultadoLancamento> dasegunda;
  {
    // The first station's posting stays uncommitted inside this outer transaction and keeps the
    // order's turn.
    db::Transaction tr(database());
    ASSERT_EQ(lancalinha(bnc5(), nova, pode, kHoje).resultado, ResultadoLancamento::Lancado);
    // One more station with its own connections, posting the very same line without leave to
    // replace it.
    testsupport::OutrasEstacoes segunda(testDatabase().settings(), {QStringLiteral("BNC5")}, 1, [&](db::ConnectionSet& set, int) {
      dasegunda = lancalinha(set.get(QStringLiteral("BNC5")), nova, pode, kHoje).resultado;
    });
    // Asked on the observer's connection: one station must be waiting before the commit lets it go
    // on.
    EXPECT_EQ(segunda.esperambloqueio(*observador), 1);
    tr.commit();
  }
  EXPECT_EQ(dasegunda, ResultadoLancamento::Existente);
  // M1 from the first half and a single M2.
  EXPECT_EQ(linhaspedido(bnc5(), codigo, false).size(), 2u);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M2")), 1);
}

TEST_F(Pedidos, OutroPostoComOMesmoNumeroNaoTocaALinhaDoPrimeiro) {
  // Every post's first order is "001": the twin line of another post stays.
  lancalinha(bnc5(), lancamento(QStringLiteral("00012"), QString(), QStringLiteral("M1"), QStringLiteral("V"), 2), pode, kHoje);
  // Same number, product and description as the line above; the post alone differs, and so the
  // order code.
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QString(), QStringLiteral("M1"), QStringLiteral("V"), 7), pode, kHoje);
  const auto a = linhaspedido(bnc5(), QStringLiteral("0001224PD001"), false);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_DOUBLE_EQ(a[0].quantidade, 2);
  EXPECT_EQ(linhaspedido(bnc5(), QStringLiteral("0015024PD001"), false).size(), 1u);
  // A line is known by order, product and description together: another description of the same
  // product is another line.
  EXPECT_TRUE(linhaexiste(bnc5(), QStringLiteral("0001224PD001"), QStringLiteral("M1"), QStringLiteral("RECARGA M1")));
  EXPECT_FALSE(linhaexiste(bnc5(), QStringLiteral("0001224PD001"), QStringLiteral("M1"), QStringLiteral("OUTRA")));
}

TEST_F(Pedidos, PedidoFechadoOuSemDireitoRecusaETransacaoInteira) {
  const QString codigo = QStringLiteral("0015024PD001");
  estoqueinicial(QStringLiteral("00150"), QStringLiteral("M1"), 3);
  // The closed order stands among the saved orders, while a posting writes to the order in
  // progress. The refusal must therefore look at the saved header as well.
  bnc5().execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], [PEDIDO FECHADO], [VALOR DO PEDIDO]) "
                                "VALUES (?, '00150', TRUE, 77)"),
                 {codigo});
  const Lancamento l = lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QStringLiteral("C"), 5);
  EXPECT_EQ(lancalinha(bnc5(), l, pode, kHoje).resultado, ResultadoLancamento::PedidoFechado);
  // Nothing is granted, neither writing nor deleting.
  security::Direitos nada;
  // Order 002 is not closed, so the missing right is the only reason left to refuse it.
  EXPECT_EQ(lancalinha(bnc5(),
                       lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QStringLiteral("C"), 5,
                                  10, QStringLiteral("002")),
                       nada, kHoje)
                .resultado,
            ResultadoLancamento::SemDireito);
  // Both refusals come before anything is written: no line, and the stock is still 3.
  EXPECT_EQ(contagem(QStringLiteral("[PRODUTOS DOS PEDIDOS1]")), 0);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), 3);
  // A failing header write takes the line and the stock back with it.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("DADOS PEDIDOS1"));
  // Rights and order are in order here, so the posting gets as far as the header. Line, stock and
  // header share one transaction, and the error reaches the caller after all is undone.
  EXPECT_THROW(lancalinha(bnc5(),
                          lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QStringLiteral("C"),
                                     5, 10, QStringLiteral("002")),
                          pode, kHoje),
               db::DbError);
  EXPECT_EQ(contagem(QStringLiteral("[PRODUTOS DOS PEDIDOS1]")), 0);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), 3);
  // The salesman's row would have been new, and it is taken back as well.
  EXPECT_FALSE(estoque(bnc5(), QStringLiteral("00007"), QStringLiteral("M1")));
}

TEST_F(Pedidos, ExclusaoDevolveOEstoqueDaConsignacao) {
  posto(QStringLiteral("00123"), QStringLiteral("POSTO D"), QStringLiteral("00004"), QString());
  lancalinha(bnc5(), lancamento(QStringLiteral("00123"), QStringLiteral("00004"), QStringLiteral("M1"), QStringLiteral("C"), 5),
             pode, kHoje);
  lancalinha(bnc5(), lancamento(QStringLiteral("00123"), QStringLiteral("00004"), QStringLiteral("M2"), QStringLiteral("V"), 1),
             pode, kHoje);
  // Other quantities than the posting left, so that the deletion is seen to work from the stock on
  // file now and not from a figure it remembers.
  bnc5().execute(QStringLiteral("UPDATE [PRODUTOS DOS POSTOS] SET QUANTIDADE = 12 WHERE [CODIGO DO CLIENTE] = '00123'"));
  bnc5().execute(
      QStringLiteral("UPDATE [PRODUTOS DOS POSTOS] SET QUANTIDADE = 3 WHERE [CODIGO DO CLIENTE] = '00004' AND "
                     "[CODIGO DO PRODUTO] = 'M1'"));
  const QString codigo = QStringLiteral("0012324PD001");
  // Writing alone does not allow a deletion.
  security::Direitos sogravar;
  sogravar.podegravar = true;
  EXPECT_EQ(excluilinha(bnc5(), codigo, 1, sogravar), ResultadoExclusao::SemDireito);
  // The consignment of 5 runs backwards: the post goes from 12 to 7 and the salesman from 3 to 8,
  // and each keeps its earlier quantity.
  EXPECT_EQ(excluilinha(bnc5(), codigo, 1, pode), ResultadoExclusao::Excluida);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00123"), QStringLiteral("M1")), 7);
  EXPECT_DOUBLE_EQ(anterior(QStringLiteral("00123"), QStringLiteral("M1")), 12);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00004"), QStringLiteral("M1")), 8);
  EXPECT_DOUBLE_EQ(anterior(QStringLiteral("00004"), QStringLiteral("M1")), 3);
  // A sale line gives the salesman back what it took; the total recounts after it.
  const double antes = quantidade(QStringLiteral("00004"), QStringLiteral("M2"));
  // Item numbers do not close up: the second line is still item 2 after item 1 is gone.
  EXPECT_EQ(excluilinha(bnc5(), codigo, 2, pode), ResultadoExclusao::Excluida);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00004"), QStringLiteral("M2")), antes + 1);
  EXPECT_TRUE(linhaspedido(bnc5(), codigo, false).empty());
  // An order in progress without lines has a total of 0, which is not the empty result a saved
  // order gives.
  EXPECT_DOUBLE_EQ(totalpedido(bnc5(), codigo, Novo, 0)->toDouble(), 0);
}

// A consignment line posted with 5, corrected to 3 and deleted: after each
// step the post and the salesman hold what the lines on file moved.
TEST_F(Pedidos, UmaLinhaSubstituidaMoveADiferencaEExcluidaDevolveOQueMoveu) {
  estoqueinicial(QStringLiteral("00150"), QStringLiteral("M1"), 10);
  estoqueinicial(QStringLiteral("00007"), QStringLiteral("M1"), 10);
  // Same order, product and description at each call, so every posting after the first one
  // replaces the line.
  const auto posta = [&](double q, const QString& tipo = QStringLiteral("C")) {
    lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), tipo, q), pode, kHoje);
  };
  // One action and what both holders have after it. The steps build on each other, so their order
  // cannot be changed.
  struct Passo {
    std::function<void()> faz;
    double posto, vendedor;
  } passos[] = {
      {[&] { posta(5); }, 15, 5},
      {[&] { posta(3); }, 13, 7},
      {[&] { posta(3); }, 13, 7},             // the same again moves nothing
      {[&] { posta(4, QString()); }, 14, 6},  // no type chosen: the line keeps its own
      {[&] { posta(4, QStringLiteral("V")); }, 10, 6},
      {[&] { excluilinha(bnc5(), QStringLiteral("0015024PD001"), 1, pode); }, 10, 10},
  };
  // From 10 and 10: a consignment of 5 gives 15 and 5, and 3 in its place gives 13 and 7. Turned
  // from a consignment of 4 into a sale of 4, the line gives the post back its 4, while the
  // salesman stays at 6, as both types take 4 from him. The deletion then returns those 4.
  for (size_t i = 0; i < std::size(passos); ++i) {
    SCOPED_TRACE(i);
    passos[i].faz();
    EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), passos[i].posto);
    EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00007"), QStringLiteral("M1")), passos[i].vendedor);
  }
  // The post's last move was from 14 to 10, when the line became a sale. Deleting a sale does not
  // touch the post, so 14 is still there.
  EXPECT_DOUBLE_EQ(anterior(QStringLiteral("00150"), QStringLiteral("M1")), 14);  // one move per change
  EXPECT_TRUE(linhaspedido(bnc5(), QStringLiteral("0015024PD001"), false).empty());

  // The order started again drops its lines and gives back what they moved.
  posta(5);
  // Replaces the consignment of 5 just posted, so the order restarts with one sale and, below, one
  // return.
  posta(2, QStringLiteral("V"));
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M2"), QStringLiteral("R"), 1),
             pode, kHoje);
  // Undoes each line by its own type: the sale gives the salesman back 2, and the return of M2
  // gives the post 1 and takes 1 from the salesman.
  iniciapedido(bnc5(), QStringLiteral("0015024PD001"));
  EXPECT_TRUE(linhaspedido(bnc5(), QStringLiteral("0015024PD001"), false).empty());
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), 10);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00007"), QStringLiteral("M1")), 10);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M2")), 0);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00007"), QStringLiteral("M2")), 0);
}

TEST_F(Pedidos, ExclusaoEmPedidoFechadoNadaMuda) {
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QStringLiteral("C"), 5),
             pode, kHoje);
  // Closed in the header of the order in progress this time; the deletion must refuse on that too.
  bnc5().execute(QStringLiteral("UPDATE [DADOS PEDIDOS1] SET [PEDIDO FECHADO] = TRUE"));
  EXPECT_EQ(excluilinha(bnc5(), QStringLiteral("0015024PD001"), 1, pode), ResultadoExclusao::PedidoFechado);
  EXPECT_EQ(linhaspedido(bnc5(), QStringLiteral("0015024PD001"), false).size(), 1u);
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), 5);
}

TEST_F(Pedidos, NovoPedidoApagaSoAsSuasLinhasEPedidoSalvoGuardaOTotal) {
  lancalinha(bnc5(), lancamento(QStringLiteral("00150"), QString(), QStringLiteral("M1"), QStringLiteral("V"), 2), pode, kHoje);
  // The same order number 001 at another post, which must outlive the restart of the first.
  lancalinha(bnc5(), lancamento(QStringLiteral("00012"), QString(), QStringLiteral("M1"), QStringLiteral("V"), 2), pode, kHoje);
  iniciapedido(bnc5(), QStringLiteral("0015024PD001"));
  EXPECT_TRUE(linhaspedido(bnc5(), QStringLiteral("0015024PD001"), false).empty());
  EXPECT_EQ(linhaspedido(bnc5(), QStringLiteral("0001224PD001"), false).size(), 1u);
  // A saved order is read with its lines and keeps its total.
  bnc5().execute(
      QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], NUMERO, ANO, [PEDIDO FECHADO], "
                     "[VALOR DO PEDIDO]) VALUES ('0015024PD003', '00150', '003', '24', TRUE, 77.5)"));
  // The line's subtotal is 5 and the header's value 77.5, so a total counted again from the lines
  // would show.
  bnc5().execute(
      QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], QUANTIDADE, SUBTOTAL, "
                     "[NUMERO ITEM]) VALUES ('0015024PD003', 'M9', 1, 5, 1)"));
  const auto cab = lecabecalho(bnc5(), QStringLiteral("0015024PD003"), true);
  ASSERT_TRUE(cab);
  EXPECT_TRUE(cab->fechado);
  EXPECT_DOUBLE_EQ(cab->valor.toDouble(), 77.5);
  EXPECT_EQ(linhaspedido(bnc5(), QStringLiteral("0015024PD003"), true).size(), 1u);
  // Empty means that the total on file is kept; the 5 of its line is not put in its place.
  EXPECT_FALSE(totalpedido(bnc5(), QStringLiteral("0015024PD003"), Salvo, 0));
  EXPECT_TRUE(pedidofechado(bnc5(), QStringLiteral("0015024PD003")));
  EXPECT_FALSE(lecabecalho(bnc5(), QStringLiteral("0015024PD009"), true));
}

// Two stations, each on a physical connection of its own, posting
// consignments of one product to one post at the same time: every unit
// reaches the post's stock.
TEST_F(Pedidos, DuasEstacoesSomamAsConsignacoes) {
  // Ten postings per station, so that the two have many chances to meet on the same stock row.
  constexpr int porEstacao = 10;
  // The row exists beforehand, so both stations update it and neither has to create it.
  estoqueinicial(QStringLiteral("00150"), QStringLiteral("M1"), 0);
  // Atomic because both threads count their failures in it.
  std::atomic<int> falhas{0};
  const db::ServerSettings servidor = testDatabase().settings();
  auto estacao = [&](int n) {
    // An exception that leaves a thread's function ends the whole process, so it is caught here
    // and reported as a failure.
    try {
      // Each thread builds its own set of connections; the fixture's stays with the main thread.
      db::ConnectionSet set;
      set.setServer(servidor);
      testsupport::defineStandardKeys(set);
      set.open(QStringLiteral("BNC5"));
      for (int i = 0; i < porEstacao; ++i) {
        // The station's number padded to three digits is the order number, 001 or 002: the
        // stations share no order and meet only on the post's stock.
        Lancamento l = lancamento(QStringLiteral("00150"), QString(), QStringLiteral("M1"), QStringLiteral("C"), 1, 10,
                                  QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
        // A description of its own keeps each line from replacing the one before, which would
        // leave the stock at 1.
        l.linha.descricao = QStringLiteral("LINHA %1").arg(i);
        if (lancalinha(set.get(QStringLiteral("BNC5")), l, pode, kHoje).resultado != ResultadoLancamento::Lancado) ++falhas;
      }
      set.closeAll();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "station " << n << ": " << e.what();
      ++falhas;
    }
  };
  std::thread a(estacao, 1), b(estacao, 2);
  // Both threads must be done before the counts below are read.
  a.join();
  b.join();
  EXPECT_EQ(falhas.load(), 0);
  // 20 units. Had one station written a sum based on a quantity the other had since changed, some
  // would be missing.
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), 2 * porEstacao);
  EXPECT_EQ(linhaspedido(bnc5(), QStringLiteral("0015024PD001"), false).size(), size_t(porEstacao));
}

}  // namespace

// A holder's first line of a product posted while another road adds that
// stock row through the layer: the posting waits for the row's key turn,
// then moves the row the other made, never making a second.
TEST_F(Pedidos, AHoldersFirstStockRowWaitsForTheLayersTurnOfItsKey) {
  // Skipped on other backends, where no second station can hold the key's turn.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  // The action to run, then the key it must wait for: the connection, the table, the key columns
  // and their values, here the stock row of post 00150 and product M1. The row must not exist
  // beforehand, or there would be no first line to test.
  const testsupport::VezDaChave casos[] = {
      {"a consignment, the post's first line of the product",
       [this](db::ConnectionSet& s) {
         lancalinha(s.get(QStringLiteral("BNC5")),
                    lancamento(QStringLiteral("00150"), QStringLiteral("00007"), QStringLiteral("M1"), QStringLiteral("C"), 5), pode,
                    kHoje);
       },
       "BNC5", "PRODUTOS DOS POSTOS", {QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CODIGO DO PRODUTO")},
       {QStringLiteral("00150"), QStringLiteral("M1")}}};
  testsupport::esperaavezdachave(testDatabase(), casos, {QStringLiteral("BNC"), QStringLiteral("BNC5")});
  // The consignment counted once: 5, in the row the other road had made.
  EXPECT_DOUBLE_EQ(quantidade(QStringLiteral("00150"), QStringLiteral("M1")), 5);
}
