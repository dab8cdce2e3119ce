// The withdrawal orders of a ship: the client's counter, a new order, the
// header with its two swapped date boxes, and the equipment lines.

#include "marine/ordemnavio_record.h"

#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "support/business_rows.h"
#include "support/held_lock.h"
#include "workshop/schema.h"

namespace {

// Checks how a ship's withdrawal order gets its number and how its header and equipment lines are
// stored. Two connections share the work: BNC holds the client with its counter and year, BNC4 the
// orders and their lines. In the numbering tests, opening computes the number to show and a later
// save draws it, so the two can differ when the number was taken in between. The header tests
// save, read back and save again, and the line tests write by order and code.
class OrdemNavio : public testmarine::Marinha {
 protected:
  // Fixed so that the year part of the numbers is 24 whenever the tests run: 00123, 24 and 001
  // join into 0012324001.
  const QDate hoje{2024, 5, 10};
  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
      sales::declareSchema(s);
    });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  // Takes the counter before the year, while ultimoorcamentodocliente takes the year before the
  // counter. Both are QVariants, so a swap would compile unnoticed.
  void cliente(const QString& codigo, const QVariant& ultimo, const QVariant& ano) {
    testsupport::umcliente(codigo, QStringLiteral("ARMADORA"));
    testsupport::ultimoorcamentodocliente(codigo, ano, ultimo);
  }
  // Returns the raw value, so a test can tell the stored text "003" from a plain 3.
  QVariant contador(const QString& codigo) {
    return bnc().scalar(QStringLiteral("SELECT [ULTIMO ORÇAMENTO] FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
                        {codigo});
  }
  int ordens() { return int(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toLongLong()); }
};

TEST_F(OrdemNavio, TheClientsCounterNumbersTheOrders) {
  struct Caso {
    const char* ultimo;  // nullptr: no value
    const char* ano;
    const char* novo;  // the new order's number, also shown on opening in 2024
  };
  // Null and empty counters both start at 001. With 045 and year 23 the result is 24046: the year
  // part moves on but the count does not restart. 999 goes to 1000, making the number one digit
  // longer instead of wrapping.
  const Caso casos[] = {
      {nullptr, nullptr, "0012324001"},
      {"999", "24", "00123241000"},
      {"045", "23", "0012324046"},
      {"", "24", "0012324001"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.novo);
    // The first and last cases both expect 0012324001. An order left from the first would make the
    // last pass that number over and get 002.
    bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    bnc4().execute(QStringLiteral("DELETE FROM ORDEM"));
    const QString codigo = QStringLiteral("00123");
    // nullptr becomes a null QVariant, while "" stays an empty text, so the two cases store
    // different things.
    cliente(codigo, c.ultimo ? QVariant(QString::fromLatin1(c.ultimo)) : QVariant(),
            c.ano ? QVariant(QString::fromLatin1(c.ano)) : QVariant());
    // Opening comes before the save, since the test compares the number shown with the one then
    // drawn from the same counter.
    const std::optional<QString> aberto = marine::preparaordemnavio(bnc(), codigo, hoje);
    ASSERT_TRUE(aberto);
    const std::optional<marine::NovaOrdemNavio> n = marine::novaordemnavio(bnc(), bnc4(), codigo, 7, hoje);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->numero, QString::fromLatin1(c.novo));
    EXPECT_EQ(*aberto, n->numero);
    EXPECT_TRUE(n->criada);
    EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT NAVIO FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {n->numero}).toInt(), 7);
  }
  // A client that is not registered gives an empty optional from both calls, not a number built
  // from the unknown code.
  EXPECT_FALSE(marine::preparaordemnavio(bnc(), QStringLiteral("99999"), hoje));
  EXPECT_FALSE(marine::novaordemnavio(bnc(), bnc4(), QStringLiteral("99999"), 7, hoje));
}

// A number an order or a quote of the client holds is passed over: the
// new order takes the next free one, and the counter moves on to it; the
// document holding the number is left as it was.
TEST_F(OrdemNavio, OpeningStoresZeroAndTheYearAndANumberInUseIsPassedOver) {
  cliente(QStringLiteral("00123"), {}, QStringLiteral("23"));
  EXPECT_EQ(*marine::preparaordemnavio(bnc(), QStringLiteral("00123"), hoje), QStringLiteral("0012324001"));
  // The number shown is one past the stored counter. Opening shows 001 but stores 0, because no
  // order has drawn 001 yet.
  EXPECT_EQ(contador(QStringLiteral("00123")).toString(), QStringLiteral("0"));
  // An order holds 001 and a quote holds 002 while the counter says 0, so the new order has to
  // step over both kinds of document and reach 003.
  testsupport::umaordem(QStringLiteral("0012324001"), QStringLiteral("00123"));
  testsupport::umorcamento(QStringLiteral("0012324002"));
  testsupport::ultimoorcamentodocliente(QStringLiteral("00123"), QStringLiteral("24"), QStringLiteral("0"));  // behind them
  const marine::NovaOrdemNavio n = *marine::novaordemnavio(bnc(), bnc4(), QStringLiteral("00123"), 7, hoje);
  EXPECT_TRUE(n.criada);
  EXPECT_EQ(n.numero, QStringLiteral("0012324003"));
  // The order put in by hand and the new one; the quote does not count in ORDEM.
  EXPECT_EQ(ordens(), 2);
  EXPECT_EQ(contador(QStringLiteral("00123")).toString(), QStringLiteral("003"));
  // The new order was given ship 7, so a null NAVIO here shows that the order already holding 001
  // was not written over.
  EXPECT_TRUE(bnc4().scalar(QStringLiteral("SELECT NAVIO FROM ORDEM WHERE [NUMERO RETIRADA] = '0012324001'")).isNull());

  // The header's save under the number shown does the same.
  testsupport::umorcamento(QStringLiteral("0012324004"));
  testsupport::ultimoorcamentodocliente(QStringLiteral("00123"), QStringLiteral("24"), QStringLiteral("003"));
  marine::CabecalhoNavio c;
  c.numero = *marine::preparaordemnavio(bnc(), QStringLiteral("00123"), hoje);
  // Opening adds one to 003 and shows 004 although a quote holds it. The check for numbers in use
  // happens in the save, which then answers 005.
  EXPECT_EQ(c.numero, QStringLiteral("0012324004"));
  EXPECT_EQ(marine::gravacabecalhonavio(bnc(), bnc4(), c, QStringLiteral("00123"), 7, true, hoje).numero,
            QStringLiteral("0012324005"));
  EXPECT_EQ(contador(QStringLiteral("00123")).toString(), QStringLiteral("005"));
}

TEST_F(OrdemNavio, TheShownNumberIsDrawnByTheSaveSoTwoStationsGetTwoOrders) {
  cliente(QStringLiteral("00123"), QStringLiteral("4"), QStringLiteral("24"));
  // Both stations opened the panel and show the same number.
  const QString mostrado = *marine::preparaordemnavio(bnc(), QStringLiteral("00123"), hoje);
  EXPECT_EQ(mostrado, QStringLiteral("0012324005"));
  marine::CabecalhoNavio c;
  c.numero = mostrado;
  c.retiradopor = QStringLiteral("JOAO");
  // The true before the date marks a new order, whose number is drawn by this save; false saves
  // under the number in the header. Callers must use the number returned, not the one they showed.
  const QString primeira = marine::gravacabecalhonavio(bnc(), bnc4(), c, QStringLiteral("00123"), 7, true, hoje).numero;
  const QString segunda = marine::gravacabecalhonavio(bnc(), bnc4(), c, QStringLiteral("00123"), 7, true, hoje).numero;
  EXPECT_EQ(primeira, mostrado);
  EXPECT_EQ(segunda, QStringLiteral("0012324006"));
  EXPECT_EQ(ordens(), 2);
  // A number reopened saves into its row, never taking a new one.
  c.retiradopor = QStringLiteral("MARIA");
  // A different client and ship are passed on purpose. The row exists, so it keeps client 00123
  // and ship 7, and just the header's own fields change.
  EXPECT_EQ(marine::gravacabecalhonavio(bnc(), bnc4(), c, QStringLiteral("00999"), 9, false, hoje).numero, mostrado);
  EXPECT_EQ(ordens(), 2);
  db::RecordSet rs = bnc4().query(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {mostrado});
  EXPECT_EQ(rs["RETIRADO POR"].text(), QStringLiteral("MARIA"));
  EXPECT_EQ(rs["CODIGO CLIENTE"].text(), QStringLiteral("00123"));
  EXPECT_EQ(rs["NAVIO"].toInt(), 7);
  // Without a number in the header the save returns an empty one, even when asked for a new order.
  EXPECT_EQ(marine::gravacabecalhonavio(bnc(), bnc4(), marine::CabecalhoNavio{}, QStringLiteral("00123"), 7, true, hoje).numero,
            QString());
}

// An order loaded and deleted since is handed back as deleted, nothing
// written; saved again from its claim it is added again.
TEST_F(OrdemNavio, AnOrderLoadedAndDeletedSinceIsAddedAgainOnlyWhenAsked) {
  cliente(QStringLiteral("00123"), QStringLiteral("0"), QStringLiteral("24"));
  marine::CabecalhoNavio c;
  c.numero = QStringLiteral("0012324001");
  c.retiradopor = QStringLiteral("JOAO");
  // False with a number not yet stored still adds the row, under exactly that number.
  marine::gravacabecalhonavio(bnc(), bnc4(), c, QStringLiteral("00123"), 7, false, hoje);
  // Reading the order also fills lido, the claim on the row as it was read. The next save compares
  // that claim with what is stored.
  marine::CabecalhoNavio lido = *marine::leordemnavio(bnc4(), c.numero);
  ASSERT_TRUE(lido.lido && lido.lido->stored);
  bnc4().execute(QStringLiteral("DELETE FROM ORDEM"));
  lido.veiculo = QStringLiteral("CAMINHAO");
  marine::GravacaoCabecalhoNavio g = marine::gravacabecalhonavio(bnc(), bnc4(), lido, QStringLiteral("00123"), 7, false, hoje);
  // The save reports the deletion through conflito and leaves the number empty, so a caller has to
  // look at conflito before using the number.
  ASSERT_TRUE(g.conflito);
  EXPECT_EQ(g.conflito->state, db::RowClaim::State::Deleted);
  EXPECT_TRUE(g.numero.isEmpty());
  EXPECT_EQ(ordens(), 0);

  // Taking over the current claim accepts that the row is gone, so the same save now adds it
  // instead of reporting the conflict again.
  lido.lido = g.conflito->current;
  g = marine::gravacabecalhonavio(bnc(), bnc4(), lido, QStringLiteral("00123"), 7, false, hoje);
  EXPECT_FALSE(g.conflito);
  EXPECT_EQ(g.numero, c.numero);
  EXPECT_TRUE(g.linha.stored);
  db::RecordSet rs = bnc4().query(QStringLiteral("SELECT * FROM ORDEM"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["VEICULO"].text(), QStringLiteral("CAMINHAO"));
  // JOAO was not changed after loading, yet it is back: adding the row again writes the whole
  // header, not just the changed vehicle.
  EXPECT_EQ(rs["RETIRADO POR"].text(), QStringLiteral("JOAO"));
  EXPECT_EQ(rs["NAVIO"].toInt(), 7);
}

TEST_F(OrdemNavio, TheEmissionBoxHoldsTheWithdrawalDateAndAnInvalidDateKeepsTheColumn) {
  cliente(QStringLiteral("00123"), QStringLiteral("0"), QStringLiteral("24"));
  marine::CabecalhoNavio c;
  c.numero = QStringLiteral("0012324001");
  c.emissao = QStringLiteral("01/03/2024");
  c.dataretirada = QStringLiteral("02/03/2024");
  c.entrada = QStringLiteral("03/03/2024");
  marine::gravacabecalhonavio(bnc(), bnc4(), c, QStringLiteral("00123"), 7, false, hoje);
  db::RecordSet rs = bnc4().query(QStringLiteral("SELECT * FROM ORDEM"));
  // The boxes cross over on the way to the table: the emission box's 1 March lands in DATA
  // RETIRADA, the withdrawal box's 2 March in DATA EMISSAO.
  EXPECT_EQ(rs["DATA RETIRADA"].toDate(), QDate(2024, 3, 1));
  EXPECT_EQ(rs["DATA EMISSAO"].toDate(), QDate(2024, 3, 2));

  // One impossible date, one empty box and one good date. The first two leave their columns alone,
  // and entrada moves from 3 to 4 March, which shows that the save did run.
  c.emissao = QStringLiteral("31/02/2024");
  c.dataretirada.clear();
  c.entrada = QStringLiteral("04/03/2024");
  marine::gravacabecalhonavio(bnc(), bnc4(), c, QStringLiteral("00123"), 7, false, hoje);
  const marine::CabecalhoNavio lido = *marine::leordemnavio(bnc4(), c.numero);
  // Reading crosses the two columns back, so each box shows the date first typed into it.
  EXPECT_EQ(lido.emissao, QStringLiteral("01/03/2024"));
  EXPECT_EQ(lido.dataretirada, QStringLiteral("02/03/2024"));
  EXPECT_EQ(lido.entrada, QStringLiteral("04/03/2024"));
  EXPECT_TRUE(lido.saida.isEmpty());
  EXPECT_FALSE(marine::leordemnavio(bnc4(), QStringLiteral("nada")));
}

TEST_F(OrdemNavio, ALineIsItsOrderAndCode) {
  marine::LinhaNavio l;
  l.numero = QStringLiteral("0012324001");
  l.cliente = QStringLiteral("00123");
  testsupport::umaordem(l.numero, l.cliente);
  l.codigo = QStringLiteral("10100");
  l.descricao = QStringLiteral("BALSA 20P");
  l.quantidade = QStringLiteral("2");
  const QString linhas = QStringLiteral("SELECT COUNT(*) FROM ITENS");
  struct Caso {
    const char* codigo;
    const char* quantidade;
    marine::RecusaLinha recusa;
    int linhas;
    // Reads 0 also when the code has no line, because the query then gives no value; the count
    // beside it tells the two apart.
    double retirado;  // of the line of the code
  };
  // The cases run in order on one table and build on each other. An empty quantity is
  // QuantidadeIlegivel for 10100, which has a line, but SemQuantidade for 10200, which has none. A
  // typed 0 is accepted and makes the second line.
  const Caso casos[] = {
      {"10100", "2", marine::RecusaLinha::Nenhuma, 1, 2},
      {"10100", "7,5", marine::RecusaLinha::Nenhuma, 1, 7.5},  // the same code overwrites
      {"10100", ",", marine::RecusaLinha::QuantidadeIlegivel, 1, 7.5},
      {"10100", "", marine::RecusaLinha::QuantidadeIlegivel, 1, 7.5},
      {"10200", "", marine::RecusaLinha::SemQuantidade, 1, 0},
      {"10200", "0", marine::RecusaLinha::Nenhuma, 2, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.quantidade);
    l.codigo = QString::fromLatin1(c.codigo);
    l.quantidade = QString::fromLatin1(c.quantidade);
    EXPECT_EQ(marine::gravalinhanavio(bnc4(), l), c.recusa);
    EXPECT_EQ(bnc4().scalar(linhas).toInt(), c.linhas);
    EXPECT_EQ(bnc4()
                  .scalar(QStringLiteral("SELECT COALESCE(RETIRADO, 0) FROM ITENS WHERE [CODIGO EXTINTOR] = ?"), {l.codigo})
                  .toDouble(),
              c.retirado);
  }
}

// Two stations writing one code's line to one order at once: the later
// one, waiting for the first one's turn, rewrites the first one's line.
TEST_F(OrdemNavio, TwoStationsWritingOneCodesLineLeaveOneLine) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4")});
  marine::LinhaNavio l;
  l.numero = QStringLiteral("0012324001");
  l.cliente = QStringLiteral("00123");
  testsupport::umaordem(l.numero, l.cliente);
  l.codigo = QStringLiteral("10100");
  l.quantidade = QStringLiteral("2");
  marine::LinhaNavio dela = l;
  dela.quantidade = QStringLiteral("3");
  // The transaction stays open after the first write, so the second station has something to wait
  // for.
  database().begin();
  ASSERT_EQ(marine::gravalinhanavio(bnc4(), l), marine::RecusaLinha::Nenhuma);
  // Starts as a refusal, so the check for Nenhuma below cannot pass unless the second write really
  // ran.
  marine::RecusaLinha dasegunda = marine::RecusaLinha::SemQuantidade;
  {
    testsupport::SegundaEstacao junto([&] { dasegunda = marine::gravalinhanavio(outra->get(QStringLiteral("BNC4")), dela); });
    // Must come before the commit. Committing first would let the second station find a finished
    // line without waiting, and the overlap would go untested.
    junto.esperabloqueio(database());
    database().commit();
  }
  EXPECT_EQ(dasegunda, marine::RecusaLinha::Nenhuma);
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ITENS")).toInt(), 1);
  // 3 is the second station's quantity: the later write replaces the 2, neither adding to it nor
  // being dropped.
  EXPECT_DOUBLE_EQ(bnc4().scalar(QStringLiteral("SELECT RETIRADO FROM ITENS")).toDouble(), 3);
}

}  // namespace
