// Purchase order records: the head by position and by name, the two
// numberings and the numbering lock, the save's refusals and what it
// writes, item rows only into stored open heads, totals and instalments,
// the supplier copy of the print and the deletion.

#include "purchasing/purchase_order_record.h"

#include <gmock/gmock.h>

#include "platform/db/error.h"
#include "purchase_order_fixture.h"
#include "support/held_lock.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"

namespace {

using purchasing::PedidoCompra;
using purchasing::ResultadoPedido;
using purchasing::UltimoPedido;
using testpedidos::Agora;

// Gives these tests a suite name of their own and adds nothing to the fixture.
class PedidoRecord : public testpedidos::Pedidos {};

db::Money dinheiro(double v) { return db::Money::fromDouble(v); }

// --- The head -----------------------------------------------------------------------

TEST_F(PedidoRecord, AHeadWrittenBySaveReadsBackByPositionAndByName) {
  PedidoCompra p;
  p.codigo = QStringLiteral("77");
  p.fornecedor = QStringLiteral("00012");
  p.condicoes = {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"),
                 QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("180")};
  // Each instalment gets its own month and value, so a column written in the wrong place shows:
  // the third is due on 9 April 2024 with 102, which positions 12 and 13 must return.
  for (int i = 0; i < 6; ++i) {
    p.vencimentos[size_t(i)] = QDate(2024, 2 + i, 9);
    p.valores[size_t(i)] = dinheiro(100 + i);
  }
  p.baseicms = dinheiro(600);
  p.icmssubst = dinheiro(2.5);
  p.totalpedido = dinheiro(605);
  p.referencias = {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4")};
  p.baseprazo = QStringLiteral("DDP");
  p.recebidopor = QStringLiteral("JOSE");
  ASSERT_EQ(purchasing::gravapedido(bnc1(), p, podetudo(), Agora).resultado, ResultadoPedido::Gravado);

  db::RecordSet rs = bnc1().query(QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO]"));
  ASSERT_EQ(rs.count(), 1);
  // Positions 0 to 35, as the purchase note reads them.
  EXPECT_EQ(rs[0].text(), QStringLiteral("77"));
  EXPECT_EQ(rs[1].text(), QStringLiteral("00012"));
  EXPECT_EQ(db::toDateTime(rs.value(4)), Agora);
  EXPECT_EQ(rs[7].text(), QStringLiteral("90"));
  EXPECT_EQ(db::toDate(rs.value(12)), QDate(2024, 4, 9));
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(13)), 102);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(14)), 600);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(21)), 605);
  EXPECT_EQ(rs[29].text(), QStringLiteral("JOSE"));
  EXPECT_EQ(rs[34].text(), QStringLiteral("R4"));
  EXPECT_EQ(rs[35].text(), QStringLiteral("DDP"));
  // The named columns, the two-blank ones included.
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("VALOR  PRIMEIRA"))), 100);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("VALOR  QUARTA"))), 103);
  EXPECT_EQ(rs[QStringLiteral("CONDICOES 6")].text(), QStringLiteral("180"));
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("icms subst"))), 2.5);
  // The save was given a company's CNPJ, but with numeroempresas left at its default it stores
  // none.
  EXPECT_TRUE(db::isNull(rs.value(QStringLiteral("cnpj"))));

  // The same head must also survive the program's own reader, all six instalments and four
  // references compared whole; a code with no head gives an empty optional, not a blank order.
  const std::optional<PedidoCompra> lido = purchasing::lepedido(bnc1(), QStringLiteral("77"));
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->condicoes, p.condicoes);
  EXPECT_EQ(lido->vencimentos, p.vencimentos);
  EXPECT_EQ(lido->valores, p.valores);
  EXPECT_EQ(lido->referencias, p.referencias);
  EXPECT_EQ(lido->icmssubst, p.icmssubst);
  EXPECT_FALSE(lido->recebimento);
  EXPECT_FALSE(purchasing::lepedido(bnc1(), QStringLiteral("78")));
}

// --- Numbering ----------------------------------------------------------------------

TEST_F(PedidoRecord, NovoAndTheSaveNumberByTheirOwnRules) {
  // One last code and the two numbers drawn from it: novo is what codigonovo proposes to the user,
  // salva what the save assigns by itself.
  struct Caso {
    const char* ultimo;  // nullptr: a Null code
    const char* novo;
    const char* salva;
  };
  // Codes with a letter prefix keep it. The proposal pads the number to four digits, so A0012
  // gives A0013 and X gives X0001, while A9999 simply grows to A10000. The save drops the zeros,
  // so A0012 gives A13. A code of digits led by zero gains a digit in the proposal (0012 gives
  // 00013), and what follows the slash in 12/B is ignored.
  for (const Caso c : {Caso{"123", "124", "124"}, Caso{"9", "10", "10"}, Caso{"A0012", "A0013", "A13"},
                       Caso{"0012", "00013", "13"}, Caso{"0007", "00008", "8"}, Caso{"X", "X0001", "X1"},
                       Caso{"A9999", "A10000", "A10000"}, Caso{"12/B", "13", "13"}, Caso{nullptr, "", "1"}}) {
    SCOPED_TRACE(c.ultimo ? c.ultimo : "Null");
    // A last order whose code is Null still exists, which is not the same as having no order: here
    // the proposal is empty while the save starts at 1.
    UltimoPedido u{true, c.ultimo ? std::optional<QString>(QString::fromLatin1(c.ultimo)) : std::nullopt};
    EXPECT_EQ(purchasing::codigonovo(u), QString::fromLatin1(c.novo));
    EXPECT_EQ(purchasing::codigodasalva(u), QString::fromLatin1(c.salva));
  }
  // With no order at all, both rules start at 1.
  EXPECT_EQ(purchasing::codigonovo({}), QStringLiteral("1"));
  EXPECT_EQ(purchasing::codigodasalva({}), QStringLiteral("1"));
}

TEST_F(PedidoRecord, TheLastOrderIsTheOneInsertedLast) {
  EXPECT_FALSE(purchasing::ultimopedido(bnc1()).existe);
  pedido(QStringLiteral("9"));
  pedido(QStringLiteral("5"));
  // The order of insertion decides, not the highest code: after 9 and then 5 the proposal is 6,
  // not 10. A proposal can therefore meet a code already in use further on.
  EXPECT_EQ(purchasing::codigonovo(purchasing::ultimopedido(bnc1())), QStringLiteral("6"));
  // Written by plain SQL to get a head with a Null code, which the save would have numbered.
  bnc1().execute(QStringLiteral("INSERT INTO [COMPRAS DE MATERIAIS PEDIDO] (FORNECEDOR) VALUES ('00012')"));
  const UltimoPedido u = purchasing::ultimopedido(bnc1());
  EXPECT_TRUE(u.existe);
  EXPECT_FALSE(u.codigo);
  EXPECT_EQ(purchasing::codigonovo(u), QString());
}

TEST_F(PedidoRecord, AnOrderWithoutCodeOrWithAProposedCodeTakenMeanwhileIsNumberedOnSave) {
  // The database is empty, so the save numbers this first order 1.
  EXPECT_EQ(pedido(QString()).codigo, QStringLiteral("1"));
  // Another station stored the code this one proposed: renumbered, the
  // other head untouched.
  pedido(QStringLiteral("2"), QStringLiteral("00099"));
  PedidoCompra p;
  p.codigo = QStringLiteral("2");
  p.fornecedor = QStringLiteral("00012");
  purchasing::GravacaoPedido g = podetudo();
  // Marks the code as proposed by the program, not typed. Without it, saving a code that already
  // has a head counts as rewriting that head, and supplier 00099 would be replaced by 00012.
  g.codigoproposto = true;
  const ResultadoPedido r = purchasing::gravapedido(bnc1(), p, g, Agora);
  EXPECT_EQ(r.resultado, ResultadoPedido::Gravado);
  EXPECT_TRUE(r.criado);
  // The last inserted head is 2, so the save moves on to 3.
  EXPECT_EQ(r.codigo, QStringLiteral("3"));
  EXPECT_EQ(purchasing::lepedido(bnc1(), QStringLiteral("2"))->fornecedor, QStringLiteral("00099"));
  // A typed code of no head is used as typed.
  EXPECT_EQ(pedido(QStringLiteral("Z9")).codigo, QStringLiteral("Z9"));
}

// Each station reads the last order and proposes a code before it saves, so both can propose the
// same one. The save has to settle that, since nothing in the loop holds the other station back
// between the two calls.
TEST_F(PedidoRecord, TwoStationsPressingNovoAndSavingGetTwoOrders) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  pedido(QStringLiteral("100"));
  constexpr int Vezes = 6;
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC1"), [](const db::Connection& c, int n) {
    for (int vez = 0; vez < Vezes; ++vez) {
      PedidoCompra p;
      p.codigo = purchasing::codigonovo(purchasing::ultimopedido(c));
      p.fornecedor = QStringLiteral("0000%1").arg(n);
      purchasing::GravacaoPedido g;
      // With codigoproposto set, a code the other station took first leads to a new number, not to
      // a rewrite of its head.
      g.podegravar = g.podealterar = g.codigoproposto = true;
      if (purchasing::gravapedido(c, p, g, Agora).resultado != ResultadoPedido::Gravado) ADD_FAILURE() << "station " << n;
    }
  }));
  // The seed order plus six from each station makes 13 distinct codes; one head overwritten by the
  // other station would leave fewer.
  EXPECT_EQ(db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(DISTINCT [CODIGO DO PEDIDO]) FROM "
                                                       "[COMPRAS DE MATERIAIS PEDIDO]"))),
            1 + 2 * Vezes);
  // Counting by supplier shows that the first station's six heads kept their own content, not just
  // that 13 codes exist.
  EXPECT_EQ(db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM [COMPRAS DE MATERIAIS PEDIDO] "
                                                       "WHERE FORNECEDOR = '00001'"))),
            Vezes);
}

TEST_F(PedidoRecord, TheUniqueKeyRefusesASecondHeadOfOneCode) {
  pedido(QStringLiteral("5"));
  // The insert goes round gravapedido, so it is the table's own key that refuses the second 5,
  // reported as an integrity violation.
  EXPECT_THAT([&] { bnc1().execute(QStringLiteral("INSERT INTO [COMPRAS DE MATERIAIS PEDIDO] ([CODIGO DO PEDIDO]) VALUES ('5')")); },
              testing::Throws<db::DbError>(testing::Property(&db::DbError::number, db::err::IntegrityViolation)));
}

// --- Saving the head ----------------------------------------------------------------

TEST_F(PedidoRecord, TheSaveRefusesInItsOrderAndWritesNothing) {
  // Order 40 gets a note number and so counts as received, while 41 stays open. Both have supplier
  // 00012, which the refused saves below try to change to 00077.
  pedido(QStringLiteral("40"));
  bnc1().execute(QStringLiteral("UPDATE [COMPRAS DE MATERIAIS PEDIDO] SET NOTA = '123' WHERE [CODIGO DO PEDIDO] = '40'"));
  pedido(QStringLiteral("41"));
  struct Caso {
    const char* fornecedor;
    const char* codigo;
    bool podegravar, podealterar;
    ResultadoPedido::Resultado esperado;
  };
  // The first row breaks two rules at once, and the missing supplier is told before the missing
  // right. A supplier of blanks passes that first check and is refused later as SemFornecedor. The
  // right to alter does not stand in for the right to save, and a received order is refused even
  // with both rights.
  for (const Caso c : {Caso{"", "50", false, false, ResultadoPedido::FaltaFornecedor},
                       Caso{"00012", "50", false, true, ResultadoPedido::SemDireito},
                       Caso{"   ", "50", true, true, ResultadoPedido::SemFornecedor},
                       Caso{"00077", "40", true, true, ResultadoPedido::Recebido},
                       Caso{"00077", "41", true, false, ResultadoPedido::SemAlterar}}) {
    SCOPED_TRACE(c.codigo);
    PedidoCompra p;
    p.codigo = QString::fromLatin1(c.codigo);
    p.fornecedor = QString::fromLatin1(c.fornecedor);
    purchasing::GravacaoPedido g = podetudo();
    g.podegravar = c.podegravar;
    g.podealterar = c.podealterar;
    EXPECT_EQ(purchasing::gravapedido(bnc1(), p, g, Agora).resultado, c.esperado);
  }
  // A refusal must leave no trace: no head 50 was created, and the two existing heads keep their
  // supplier.
  EXPECT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", QStringLiteral("50")), 0);
  EXPECT_EQ(purchasing::lepedido(bnc1(), QStringLiteral("40"))->fornecedor, QStringLiteral("00012"));
  EXPECT_EQ(purchasing::lepedido(bnc1(), QStringLiteral("41"))->fornecedor, QStringLiteral("00012"));
}

TEST_F(PedidoRecord, CnpjIsWrittenOnlyWithSeveralCompaniesAndARewriteKeepsCodeEmissionAndCnpj) {
  // With one company the CNPJ stays empty; with two it is stored when the head is created. The
  // number of companies also serves as the order code, so the two passes use separate heads.
  for (int empresas : {1, 2}) {
    SCOPED_TRACE(empresas);
    const QString codigo = QString::number(empresas);
    PedidoCompra p;
    p.codigo = codigo;
    p.fornecedor = QStringLiteral("00012");
    purchasing::GravacaoPedido g = podetudo();
    g.numeroempresas = empresas;
    ASSERT_TRUE(purchasing::gravapedido(bnc1(), p, g, Agora).criado);
    // The second save brings another CNPJ, another supplier and a clock three days later. Only the
    // supplier may change: emission and CNPJ stay as they were at creation.
    g.cnpjempresa = QStringLiteral("22.222.222/0001-22");
    p.fornecedor = QStringLiteral("00013");
    const ResultadoPedido r = purchasing::gravapedido(bnc1(), p, g, Agora.addDays(3));
    EXPECT_FALSE(r.criado);
    const PedidoCompra lido = *purchasing::lepedido(bnc1(), codigo);
    EXPECT_EQ(lido.fornecedor, QStringLiteral("00013"));
    EXPECT_EQ(lido.emissao, Agora);
    EXPECT_EQ(lido.cnpj, empresas > 1 ? QStringLiteral("11.111.111/0001-11") : QString());
  }
}

// A head the form loaded writes only what its user changed since: another
// station's change to another field is kept, the same field changed both
// ways or the head deleted meanwhile writes nothing and is told.
TEST_F(PedidoRecord, ALoadedHeadWritesOnlyWhatItsUserChangedAndIsToldOfTheSameField) {
  // Runs the statement as a write of another station; the conflict further down names ESTACAO2 as
  // the writer because of it.
  const auto outraestacao = [&](const QString& sql) { testregistros::comooutraestacao([&] { bnc1().execute(sql); }); };
  PedidoCompra p;
  p.codigo = QStringLiteral("40");
  p.fornecedor = QStringLiteral("00012");
  p.vencimentos[0] = QDate(2024, 4, 10);
  p.valores[0] = dinheiro(120.5);
  p.totalpedido = dinheiro(120.5);
  purchasing::GravacaoPedido g = podetudo();
  ASSERT_TRUE(purchasing::gravapedido(bnc1(), p, g, Agora).criado);

  PedidoCompra tela = *purchasing::lepedido(bnc1(), p.codigo);
  // The row as it was loaded is what the save compares against to find the user's own changes, so
  // it has to be taken before the other station writes.
  g.lido = tela.lido;
  outraestacao(QStringLiteral("UPDATE [COMPRAS DE MATERIAIS PEDIDO] SET GARANTIA = '12 MESES' WHERE [CODIGO DO PEDIDO] = '40'"));
  tela.validade = QStringLiteral("10 DIAS");
  ResultadoPedido r = purchasing::gravapedido(bnc1(), tela, g, Agora);
  ASSERT_EQ(r.resultado, ResultadoPedido::Gravado);
  PedidoCompra lido = *purchasing::lepedido(bnc1(), p.codigo);
  EXPECT_EQ(lido.validade, QStringLiteral("10 DIAS"));
  EXPECT_EQ(lido.garantia, QStringLiteral("12 MESES"));
  EXPECT_EQ(lido.valores[0], dinheiro(120.5));

  // Saved again from the row it left: its own save never collides.
  g.lido = r.linha;
  tela.prazoentrega = QStringLiteral("5 DIAS");
  r = purchasing::gravapedido(bnc1(), tela, g, Agora);
  ASSERT_EQ(r.resultado, ResultadoPedido::Gravado);
  // The screen still holds the guarantee from before the other station's change, yet this second
  // save does not put it back.
  EXPECT_EQ(purchasing::lepedido(bnc1(), p.codigo)->garantia, QStringLiteral("12 MESES"));

  g.lido = r.linha;
  outraestacao(QStringLiteral("UPDATE [COMPRAS DE MATERIAIS PEDIDO] SET VALIDADE = '30 DIAS' WHERE [CODIGO DO PEDIDO] = '40'"));
  // Now both sides have changed VALIDADE since the last save, the other station to 30 DIAS and the
  // user to 15 DIAS. The save writes nothing and reports the column, the writer and the current
  // row.
  tela.validade = QStringLiteral("15 DIAS");
  r = purchasing::gravapedido(bnc1(), tela, g, Agora);
  ASSERT_EQ(r.resultado, ResultadoPedido::Conflito);
  EXPECT_EQ(r.conflito.state, db::RowClaim::State::Changed);
  EXPECT_EQ(r.conflito.writer, QStringLiteral("ESTACAO2"));
  EXPECT_EQ(r.conflito.columns, QStringList{QStringLiteral("VALIDADE")});
  EXPECT_EQ(purchasing::lepedido(bnc1(), p.codigo)->validade, QStringLiteral("30 DIAS"));
  // With the current row as the new base, 30 DIAS is no longer a change unknown to the user, so
  // the same save now goes through and stores 15 DIAS.
  g.lido = r.conflito.current;  // over it, on purpose
  ASSERT_EQ(purchasing::gravapedido(bnc1(), tela, g, Agora).resultado, ResultadoPedido::Gravado);
  EXPECT_EQ(purchasing::lepedido(bnc1(), p.codigo)->validade, QStringLiteral("15 DIAS"));

  // Reads the base afresh, so that the deletion is the only thing that happened since.
  g.lido = purchasing::lepedido(bnc1(), p.codigo)->lido;
  bnc1().execute(QStringLiteral("DELETE FROM [COMPRAS DE MATERIAIS PEDIDO]"));
  r = purchasing::gravapedido(bnc1(), tela, g, Agora);
  ASSERT_EQ(r.resultado, ResultadoPedido::Conflito);
  EXPECT_EQ(r.conflito.state, db::RowClaim::State::Deleted);
  EXPECT_FALSE(purchasing::lepedido(bnc1(), p.codigo));
  // The base now says that the row is gone, so the save inserts the head again and does not report
  // the deletion a second time.
  g.lido = r.conflito.current;  // created again on purpose
  EXPECT_TRUE(purchasing::gravapedido(bnc1(), tela, g, Agora).criado);
}

TEST_F(PedidoRecord, TheHeadIsReadWithinTheCompanyFilterItIsGiven) {
  PedidoCompra p;
  p.codigo = QStringLiteral("30");
  p.fornecedor = QStringLiteral("00012");
  purchasing::GravacaoPedido g = podetudo();
  // More than one company makes the save store the CNPJ, and the company filters below have that
  // column to match.
  g.numeroempresas = 2;
  ASSERT_TRUE(purchasing::gravapedido(bnc1(), p, g, Agora).criado);
  EXPECT_TRUE(purchasing::lepedido(bnc1(), p.codigo, db::companyFilter(g.cnpjempresa)));
  EXPECT_FALSE(purchasing::lepedido(bnc1(), p.codigo, db::companyFilter(QStringLiteral("22.222.222/0001-22"))));
  // Without a filter the head is found whichever company it belongs to.
  EXPECT_TRUE(purchasing::lepedido(bnc1(), p.codigo));
  // The save of another company's filter finds no head of its own to
  // rewrite, and a second head of the code is refused: the first stays.
  g.filtro = db::companyFilter(QStringLiteral("22.222.222/0001-22"));
  p.fornecedor = QStringLiteral("00013");
  EXPECT_THROW(purchasing::gravapedido(bnc1(), p, g, Agora), db::DbError);
  EXPECT_EQ(purchasing::lepedido(bnc1(), p.codigo)->fornecedor, QStringLiteral("00012"));
}

TEST_F(PedidoRecord, ADueDateBoxThatIsNoDateIsStoredNull) {
  struct Caso {
    const char* texto;
    QDate data;
  };
  // Day comes before month, so 09/02/2024 is 9 February. A day that does not exist, such as 31
  // February, is not rolled over into March, and a time alone is no date either.
  for (const Caso c : {Caso{"09/02/2024", QDate(2024, 2, 9)}, Caso{"31/02/2024", {}}, Caso{"   ", {}}, Caso{"", {}},
                       Caso{"10:30:00", {}}}) {
    SCOPED_TRACE(c.texto);
    const std::optional<QDate> d = purchasing::vencimentodacaixa(QString::fromLatin1(c.texto));
    // A missing date becomes a null QDate, equal to the empty one in the table, so a single
    // comparison serves both outcomes.
    EXPECT_EQ(d.value_or(QDate()), c.data);
  }
}

// --- Item rows ----------------------------------------------------------------------

TEST_F(PedidoRecord, ItemsGoOnlyIntoAStoredOpenHeadOneRowPerProduct) {
  pedido(QStringLiteral("10"));
  EXPECT_EQ(purchasing::gravaitem(bnc1(), QStringLiteral("10"), item("00001", 3, 2.5), QStringLiteral("C1")),
            purchasing::ResultadoItem::Gravado);
  // The same product again replaces its row and does not add to it: the quantity ends as 4, not 7,
  // and the total as 4 × 2.5 = 10.
  EXPECT_EQ(purchasing::gravaitem(bnc1(), QStringLiteral("10"), item("00001", 4, 2.5), QStringLiteral("C1")),
            purchasing::ResultadoItem::Gravado);
  db::RecordSet rs = bnc1().query(QStringLiteral("SELECT * FROM [COMPRAS MATERIAIS ITENS]"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(5)), 4);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(7)), 10);
  EXPECT_EQ(rs[QStringLiteral("cnpj")].text(), QStringLiteral("C1"));

  // No head (a refused save), or a head that received its note.
  EXPECT_EQ(purchasing::gravaitem(bnc1(), QStringLiteral("11"), item("00001", 1, 1), QString()),
            purchasing::ResultadoItem::SemPedido);
  // A note number on the head is enough to close it to new items.
  bnc1().execute(QStringLiteral("UPDATE [COMPRAS DE MATERIAIS PEDIDO] SET NOTA = '9' WHERE [CODIGO DO PEDIDO] = '10'"));
  EXPECT_EQ(purchasing::gravaitem(bnc1(), QStringLiteral("10"), item("00002", 1, 1), QString()),
            purchasing::ResultadoItem::Recebido);
  // Order 10 keeps the one line it had before its note, and the refused item for order 11 left no
  // row without a head.
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("10")), 1);
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("11")), 0);
}

// Two stations writing one product's line to one order at once: the later
// one, waiting for the first one's turn, rewrites the first one's line.
TEST_F(PedidoRecord, TwoStationsWritingOneProductsLineLeaveOneLine) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  pedido(QStringLiteral("10"));
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC1")});
  // The open transaction keeps the first station's line uncommitted, which is what the second
  // station has to wait for.
  database().begin();
  ASSERT_EQ(purchasing::gravaitem(bnc1(), QStringLiteral("10"), item("00001", 3, 2.5), QString()),
            purchasing::ResultadoItem::Gravado);
  // Starts at a value other than the expected one, so a second save that never ran cannot pass for
  // a success.
  purchasing::ResultadoItem dasegunda = purchasing::ResultadoItem::SemPedido;
  {
    testsupport::SegundaEstacao junto([&] {
      dasegunda =
          purchasing::gravaitem(outra->get(QStringLiteral("BNC1")), QStringLiteral("10"), item("00001", 4, 2.5), QString());
    });
    // The commit comes only once the second station is waiting; committed earlier, the two saves
    // could simply run one after the other and the test would prove nothing.
    junto.esperabloqueio(database());
    database().commit();
  }
  EXPECT_EQ(dasegunda, purchasing::ResultadoItem::Gravado);
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("10")), 1);
  // The later writer's quantity stands, 4 and not 3.
  EXPECT_DOUBLE_EQ(db::toDouble(bnc1().scalar(QStringLiteral("SELECT QUANTIDADE FROM [COMPRAS MATERIAIS ITENS]"))), 4);
}

TEST_F(PedidoRecord, TheLineTotalAndItsIpi) {
  EXPECT_EQ(purchasing::totaldalinha(3, dinheiro(2.5)), dinheiro(7.5));
  // The rate is a percentage: 10 on a line of 20 gives 2.
  EXPECT_EQ(purchasing::ipidalinha(dinheiro(20), 10), dinheiro(2));
  // Each to the ten-thousandth, rounded once: 1,5 % of 0,3333 is 0,0049995.
  EXPECT_EQ(purchasing::totaldalinha(1.5, dinheiro(0.2222)), dinheiro(0.3333));
  EXPECT_EQ(purchasing::ipidalinha(dinheiro(0.3333), 1.5), dinheiro(0.005));
}

// --- Totals and instalments ---------------------------------------------------------

TEST_F(PedidoRecord, TotalsSumTheRowsByTheirRates) {
  pedido(QStringLiteral("20"));
  // An order without rows is told apart by itens, not by its zero totals.
  EXPECT_FALSE(purchasing::totaisdopedido(bnc1(), QStringLiteral("20")).itens);
  // The line is worth 3 × 10 = 30. ICMS at 18 % is 5.4, IPI at 10 % is 3 and the substitution is
  // 2. The order comes to 30 + 3 + 2 = 35: IPI and substitution are added, ICMS is not.
  purchasing::gravaitem(bnc1(), QStringLiteral("20"), item("00001", 3, 10, 18, 10, 2), QString());
  const purchasing::TotaisPedido t = purchasing::totaisdopedido(bnc1(), QStringLiteral("20"));
  EXPECT_TRUE(t.itens);
  EXPECT_EQ(t.baseicms, dinheiro(30));
  EXPECT_EQ(t.valoricms, dinheiro(5.4));
  EXPECT_EQ(t.totalipi, dinheiro(3));
  EXPECT_EQ(t.icmssubst, dinheiro(2));
  EXPECT_EQ(t.totalprodutos, dinheiro(30));
  EXPECT_EQ(t.totalservicos, db::Money());
  EXPECT_EQ(t.totalpedido, dinheiro(35));
  // An empty substitution adds nothing and stops nothing.
  bnc1().execute(QStringLiteral("INSERT INTO [COMPRAS MATERIAIS ITENS] ([CODIGO PEDIDO], CODIGO, QUANTIDADE, [VALOR UNITARIO]) "
                                "VALUES ('20', '00002', 1, 5)"));
  // The inserted row names no total, rates or substitution; its 1 × 5 still counts, taking the
  // order from 35 to 40.
  EXPECT_EQ(purchasing::totaisdopedido(bnc1(), QStringLiteral("20")).totalpedido, dinheiro(40));
}

TEST_F(PedidoRecord, InstalmentsAddUpToTheOrderValue) {
  struct Caso {
    double valor;
    int n;
    std::array<double, 6> parcelas;
  };
  // The first instalment is the whole part of the equal share plus one, and the others divide the
  // rest: 600 in 6 gives 101, then 499 / 5 = 99.8. Cents that do not divide go to the earlier
  // ones, so 749 in three becomes 249.67, 249.67 and 249.66. A single instalment takes the full
  // value, and zero instalments or a zero value leave all six at zero.
  for (const Caso& c : {Caso{1000, 6, {167, 166.6, 166.6, 166.6, 166.6, 166.6}},
                        Caso{600, 6, {101, 99.8, 99.8, 99.8, 99.8, 99.8}},
                        Caso{1000.5, 2, {501, 499.5, 0, 0, 0, 0}},
                        Caso{1000.5, 3, {334, 333.25, 333.25, 0, 0, 0}},
                        Caso{1000, 4, {251, 249.67, 249.67, 249.66, 0, 0}},
                        Caso{1000.01, 3, {334, 333.01, 333, 0, 0, 0}},
                        Caso{250, 1, {250, 0, 0, 0, 0, 0}},
                        Caso{100.1234, 1, {100.12, 0, 0, 0, 0, 0}},  // an order of four places: to the cent
                        Caso{100.1234, 3, {34, 33.06, 33.06, 0, 0, 0}},
                        Caso{250, 0, {0, 0, 0, 0, 0, 0}},
                        Caso{0, 3, {0, 0, 0, 0, 0, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.valor << " / " << c.n);
    const std::array<db::Money, 6> p = purchasing::parcelasdopedido(dinheiro(c.valor), c.n);
    // All six places are compared, so the ones past the number of instalments must be zero.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p[size_t(i)], dinheiro(c.parcelas[size_t(i)])) << i;
  }
}

TEST_F(PedidoRecord, TheFilledBoxesGiveTheNumberOfInstalmentsAndAGapNone) {
  struct Caso {
    std::array<bool, 5> preenchidos;
    int n;
  };
  // The result is one more than the boxes filled from the first without a break: none gives 1, all
  // five give 6. A filled box after an empty one gives 0, a number for which parcelasdopedido
  // fills in nothing.
  for (const Caso& c : {Caso{{true, true, true, true, true}, 6}, Caso{{true, true, true, true, false}, 5},
                        Caso{{true, true, true, false, false}, 4}, Caso{{true, true, false, false, false}, 3},
                        Caso{{true, false, false, false, false}, 2}, Caso{{false, false, false, false, false}, 1},
                        Caso{{false, true, false, false, false}, 0}, Caso{{true, true, false, true, false}, 0}}) {
    EXPECT_EQ(purchasing::numerodeparcelas(c.preenchidos), c.n);
  }
}

// --- Printing and deleting ----------------------------------------------------------

TEST_F(PedidoRecord, TheSupplierCopyHoldsOneSupplierAndTheRegisterKeepsItsRows) {
  fornecedor(QStringLiteral("00012"), QStringLiteral("SOLAR"));
  fornecedor(QStringLiteral("00013"), QStringLiteral("TERRA"));
  // Two copies in a row show that each one replaces the last: only 00012 remains, not both
  // suppliers.
  purchasing::copiafornecedor(bnc1(), QStringLiteral("00013"));
  purchasing::copiafornecedor(bnc1(), QStringLiteral("00012"));
  // The copy and the register share a table name, and the mestre prefix is what selects the copy.
  // The register, read through BNC, must still hold both suppliers.
  db::RecordSet copia = bnc1().query(QStringLiteral("SELECT CODIGO, FORNECEDOR FROM mestre.[CADASTRO DE FORNECEDOR]"));
  ASSERT_EQ(copia.count(), 1);
  EXPECT_EQ(copia[1].text(), QStringLiteral("SOLAR"));
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE FORNECEDOR]"))), 2);
  // The quote inside the code is doubled, so it does not end the literal in the formula early.
  EXPECT_EQ(purchasing::formuladopedido(QStringLiteral("O'1")),
            QStringLiteral("{COMPRAS DE MATERIAIS PEDIDO.CODIGO DO PEDIDO} = 'O''1'"));
}

TEST_F(PedidoRecord, DeletingAnOrderRemovesHeadAndItemsWithItsAuditRowAtomically) {
  pedido(QStringLiteral("30"));
  pedido(QStringLiteral("31"));
  // Both orders get an item, so the deletion of 30 can be seen to leave the item of 31 alone.
  for (const char* p : {"30", "31"}) purchasing::gravaitem(bnc1(), QString::fromLatin1(p), item("00001", 1, 1), QString());
  purchasing::excluipedido(bnc1(), QStringLiteral("30"), QStringLiteral("ANA"), QStringLiteral("Pedidos de Compra"));
  EXPECT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", QStringLiteral("30")), 0);
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("30")), 0);
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("31")), 1);
  db::RecordSet ev = key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos"));
  ASSERT_EQ(ev.count(), 1);
  // Only the start of the audit text is checked, which names the action and the order's code.
  EXPECT_TRUE(ev[QStringLiteral("acao")].text().startsWith(QStringLiteral("Excluiu : 30, "))) << ev[QStringLiteral("acao")].text().toStdString();

  // A failure half-way leaves head and items together.
  testsupport::recusaescrita(bnc1().database(), QStringLiteral("mestre"), QStringLiteral("COMPRAS MATERIAIS ITENS"));
  EXPECT_ANY_THROW(purchasing::excluipedido(bnc1(), QStringLiteral("31"), QStringLiteral("ANA"), QString()));
  EXPECT_EQ(linhas("COMPRAS DE MATERIAIS PEDIDO", QStringLiteral("31")), 1);
  EXPECT_EQ(linhas("COMPRAS MATERIAIS ITENS", QStringLiteral("31")), 1);
  // Still the single row of the first deletion: the failed one leaves no audit entry, though the
  // log is read through a connection of its own.
  EXPECT_EQ(key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos")).count(), 1);
}

}  // namespace
