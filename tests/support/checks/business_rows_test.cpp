/*
 * Checks the fixture builders against a test database by saving rows through them and reading the
 * rows back, partly through the registers' own readers and partly through plain SQL. The fixture
 * installs the registers, sales and workshop schemas and fixes the clock at 15 March 2024, so
 * dates the saves take from today can be compared exactly. The tests cover adjustments and empty
 * boxes, automatic numbering, the extra rows that header saves write, and the helpers that set
 * single columns.
 */
#include "support/business_rows.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "sales/quote_record.h"
#include "sales/schema.h"
#include "sales/vendedor_record.h"
#include "secondline/p1_lote_record.h"
#include "support/fake_clock.h"
#include "support/test_database.h"
#include "workshop/order_record.h"
#include "workshop/schema.h"

namespace {

// Holds the fake clock as a member, so it lives as long as the test that uses it, and gives short
// access to the three connections the tests query.
class BusinessRows : public testsupport::DbTest {
 protected:
  ui::FakeClock relogio;
  // The base set-up runs first, then the clock is fixed and the schemas are installed, all before
  // a test body calls a builder.
  void SetUp() override {
    DbTest::SetUp();
    relogio.setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    ui::setClock(&relogio);
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      workshop::declareSchema(s);
    });
  }
  void TearDown() override {
    // Withdraws the pointer to relogio before the fixture, and the clock with it, is destroyed.
    ui::setClock(nullptr);
    DbTest::TearDown();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  // Runs a query that yields a single value, here the COUNT(*) checks, with optional parameters
  // for its question marks.
  qint64 conta(const db::Connection& c, const char* sql, const db::Params& p = {}) {
    return db::toInteger(c.scalar(QString::fromUtf8(sql), p));
  }
};

// What each register's reader finds of a row its builder saved: the code,
// the name and the adjusted member where the register keeps them, the rest
// as the register saves empty boxes.
TEST_F(BusinessRows, EachRegistersRowReadsBackThroughItsReaderWithItsAdjustment) {
  EXPECT_EQ(testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ACME"),
                                   [](registers::FichaCliente& c) { c.cidade = QStringLiteral("SANTOS"); }),
            QStringLiteral("00007"));
  const std::optional<registers::Cliente> c = registers::lecliente(bnc(), QStringLiteral("00007"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cliente, QStringLiteral("ACME"));
  EXPECT_EQ(c->cidade, QStringLiteral("SANTOS"));
  // The test sets no country, so this value comes from the record's default or from the save.
  EXPECT_EQ(c->pais, registers::PaisBrasil);
  EXPECT_EQ(c->dataatualizacao, QDate(2024, 3, 15));
  // The box was left empty, yet the column must hold an empty text and not null. No WHERE is
  // needed, as one client is stored.
  EXPECT_FALSE(db::isNull(bnc().scalar(QStringLiteral("SELECT RESPONSAVEL FROM [CADASTRO DE CLIENTES]"))));

  testsupport::umproduto(QStringLiteral("EN001"), QStringLiteral("FOGUETE"),
                         [](registers::FichaProduto& p) { p.unitario = QStringLiteral("12,50"); });
  const std::optional<registers::Produto> p = registers::leproduto(bnc(), QStringLiteral("EN001"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->produto, QStringLiteral("FOGUETE"));
  // The box text uses a decimal comma: "12,50" is 1250 cents.
  EXPECT_EQ(p->unitario, db::Money::fromCents(1250));
  // NIVEL is taken from the code: EN001 gives EN.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT NIVEL FROM MATERIAIS")).toString(), QStringLiteral("EN"));

  // Fills the second price box alone, so the checks below can tell a filled box from an empty one.
  testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA"),
                         [](registers::FichaServico& s) { s.valor[1] = QStringLiteral("30"); });
  const std::optional<registers::Servico> s = registers::leservico(bnc(), QStringLiteral("10001"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->discriminacao, QStringLiteral("RECARGA"));
  EXPECT_EQ(s->valor[1], db::Money::fromUnits(30));
  EXPECT_FALSE(s->valor[0]);  // an empty price box stores none
  // The last two characters of 10001.
  EXPECT_EQ(s->subtipo, QStringLiteral("01"));

  testsupport::umextra(QStringLiteral("60001"), QStringLiteral("PINTURA"),
                       [](registers::FichaExtra& e) { e.custo = QStringLiteral("2,5"); });
  const std::optional<registers::ServicoExtra> e = registers::leservicoextra(bnc(), QStringLiteral("60001"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->servico, QStringLiteral("PINTURA"));
  EXPECT_EQ(e->custo, db::Money::fromCents(250));

  // The code goes in as "7" and comes back padded to five digits, which is the form the reader is
  // then asked for.
  EXPECT_EQ(testsupport::umvendedor(QStringLiteral("7"), QStringLiteral("RUI"),
                                    [](sales::FichaVendedor& v) { v.comissaovendas = QStringLiteral("2,5"); }),
            QStringLiteral("00007"));
  const std::optional<sales::Vendedor> v = sales::levendedor(bnc(), QStringLiteral("00007"));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->nome, QStringLiteral("RUI"));
  EXPECT_EQ(v->comissaovendas, 2.5);
  // The commission left empty reads back as no value, which differs from a commission of 0.
  EXPECT_FALSE(v->comissaoservicos);
}

// An empty code asks for the next number. Clients go from 00041 to 00042 and salesmen from 00003
// to 00004, so each register follows its own numbering.
TEST_F(BusinessRows, ANewClientAndANewSalesmanTakeTheNextNumbers) {
  testsupport::umcliente(QStringLiteral("00041"), QStringLiteral("X"));
  EXPECT_EQ(testsupport::umcliente({}, QStringLiteral("NOVO")), QStringLiteral("00042"));
  testsupport::umvendedor(QStringLiteral("00003"), QStringLiteral("ANA"));
  EXPECT_EQ(testsupport::umvendedor({}, QStringLiteral("NOVO")), QStringLiteral("00004"));
}

// The headers come with the rows their saves give them: an order its
// progress row on its own line, a quote its follow-up row and the client's
// last quote.
TEST_F(BusinessRows, TheHeadersBringTheRowsTheirSavesWrite) {
  // No client 00012 is stored yet, so umaordem registers one itself before it saves the header.
  testsupport::umaordem(QStringLiteral("0001224001"), QStringLiteral("00012"),
                        [](workshop::CabecalhoOrdem& c) { c.emissao = QStringLiteral("01/03/2024"); });
  // Reuses the number of the order above on purpose: both rows must stand side by side, told apart
  // by producao p1.
  testsupport::umaordemdasegundalinha(QStringLiteral("0001224001"),
                                      [](secondline::CabecalhoOrdem& c) { c.lote = QStringLiteral("L1"); });
  // Sorting by producao p1 puts the main-line order in row 0 and the second-line order in row 1,
  // which the checks below rely on.
  const db::RecordSet ordens = bnc4().query(
      QStringLiteral("SELECT [producao p1], [CODIGO CLIENTE], [DATA EMISSAO], LOTE FROM ORDEM ORDER BY [producao p1]"));
  ASSERT_EQ(ordens.count(), 2);
  EXPECT_FALSE(db::toFlag(ordens.valueAt(0, 0)));
  EXPECT_EQ(db::toText(ordens.valueAt(0, 1)), QStringLiteral("00012"));
  // The box text is day/month/year, so 01/03/2024 is 1 March and not 3 January.
  EXPECT_EQ(db::toDate(ordens.valueAt(0, 2)), QDate(2024, 3, 1));
  EXPECT_TRUE(db::toFlag(ordens.valueAt(1, 0)));
  EXPECT_EQ(db::toDate(ordens.valueAt(1, 2)), QDate(2024, 3, 15));  // the second line issues today
  EXPECT_EQ(db::toText(ordens.valueAt(1, 3)), QStringLiteral("L1"));
  // Both orders are saved by now, and one progress row carries their shared number.
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = '0001224001'"), 1);
  testsupport::finalizacaodaordem(QStringLiteral("0001224001"), QDateTime(QDate(2024, 3, 20), QTime(14, 0)));
  // Two rows, because finalizacaodaordem selects by number alone and both orders have it.
  EXPECT_EQ(
      conta(bnc4(), "SELECT COUNT(*) FROM ORDEM WHERE [DATA FINALIZACAO] = ?", {QDateTime(QDate(2024, 3, 20), QTime(14, 0))}), 2);

  // umaordem has already stored 00012 under a made-up name, so this save meets a code in use and
  // must be accepted, or umcliente throws.
  testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
  testsupport::umorcamento(QStringLiteral("0001224003"), [](sales::CabecalhoOrcamento& q) { q.usuario = QStringLiteral("BIA"); });
  const std::optional<sales::OrcamentoLido> q = sales::leorcamento(bnc7(), QStringLiteral("0001224003"));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->usuario, QStringLiteral("BIA"));
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = '0001224003'"), 1);
  const std::optional<registers::Cliente> c = registers::lecliente(bnc(), QStringLiteral("00012"));
  ASSERT_TRUE(c);
  // The quote's save has updated the client: year "24" joined to number "003" gives "24003".
  EXPECT_EQ(c->ultimoano + c->ultimoorcamento, QStringLiteral("24003"));
  EXPECT_THROW(testsupport::umorcamento(QStringLiteral("0001224003")), std::runtime_error);  // a number taken
}

// The columns no register save writes, set by name, and nulls kept.
TEST_F(BusinessRows, TheCountersOfTheQuoteSavesAreSetByTheirHelpers) {
  testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
  struct Caso {
    QVariant ano, numero;
  };
  // The values are written first and the nulls second, so the second pass shows that a null clears
  // a filled column and does not leave the old value.
  for (const Caso& k : {Caso{QStringLiteral("24"), QStringLiteral("041")}, Caso{QVariant(), QVariant()}}) {
    testsupport::ultimoorcamentodocliente(QStringLiteral("00012"), k.ano, k.numero);
    testsupport::ultimotopicodocliente(QStringLiteral("00012"), k.ano, k.numero);
    const db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT ULTIMOano, [ULTIMO ORÇAMENTO], ULTIMOanotopico, topico, CLIENTE FROM [CADASTRO DE CLIENTES]"));
    // Columns 0 and 2 are the years of the two helpers, and 1 and 3 below their numbers. The
    // streamed index tells which column failed.
    for (int coluna : {0, 2}) {
      EXPECT_EQ(db::isNull(rs.valueAt(0, coluna)), k.ano.isNull()) << coluna;
      // On the null pass both sides are empty texts, so the null check above is what tells a null
      // from an empty text.
      EXPECT_EQ(db::toText(rs.valueAt(0, coluna)), k.ano.toString()) << coluna;
    }
    for (int coluna : {1, 3}) {
      EXPECT_EQ(db::isNull(rs.valueAt(0, coluna)), k.numero.isNull()) << coluna;
      EXPECT_EQ(db::toText(rs.valueAt(0, coluna)), k.numero.toString()) << coluna;
    }
    // The name must come through both updates unchanged.
    EXPECT_EQ(db::toText(rs.valueAt(0, 4)), QStringLiteral("ACME"));
  }
}

}  // namespace
