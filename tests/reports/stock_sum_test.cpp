// The stock report's first step, each product's stock made the sum of its
// batches, beside a write-off another station runs on the product at the
// same moment: whichever comes first, the product ends holding what its
// batches hold, the write-off's quantity taken from both.

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "registers/product_record.h"
#include "registers/stock_moves_record.h"
#include "reports/procedures.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/holding_station.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

class SomaDoEstoque : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables(
        {{"mestre1", "MATERIAIS"}, {"mestre1", "LOTES DE MATERIAIS"}, {"mestre1", "MOVIMENTO ESTOQUE"}, {"mestre1", "MINIMO"}});
    reports::registerProcedures(db::procedures());
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  double quantidade(const char* sql) { return db::toDouble(bnc().scalar(QString::fromUtf8(sql))); }

  static void soma(const db::Connection& c) {
    db::runProcedure(c, *db::procedures().find(QStringLiteral("mestre1"), QStringLiteral("somarquanti")), {});
  }
  // Two of batch L1 out, inside the transaction in hand.
  static void baixa(const db::Connection& c) {
    registers::MovimentoDeLote m;
    m.produto = QStringLiteral("00010");
    m.lote = QStringLiteral("L1");
    m.quantidade = 2;
    m.movimento.tipo = QStringLiteral("S");
    m.movimento.nota = QStringLiteral("101");
    ASSERT_EQ(registers::movimentaestoque(c, m).resultado, registers::ResultadoMovimento::Movido);
  }
};

// The product says 99 while its batches hold 3 + 4; the sum and a
// write-off of 2 from L1 at once, either one holding its transaction while
// the other runs: 5 in the product and in its batches.
TEST_F(SomaDoEstoque, TheSumOfTheBatchesAndAWriteOffAtOnceLoseNeitherOne) {
  enum class Primeiro { Baixa, Soma };
  for (const Primeiro primeiro : {Primeiro::Baixa, Primeiro::Soma}) {
    SCOPED_TRACE(primeiro == Primeiro::Baixa ? "write-off first" : "sum first");
    testsupport::esvazia(bnc(), {QStringLiteral("MATERIAIS"), QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("[MOVIMENTO ESTOQUE]")});
    testsupport::umproduto(QStringLiteral("00010"), QStringLiteral("VALVULA M30"),
                           [](registers::FichaProduto& p) { p.quantidade = QStringLiteral("99"); });
    bnc().execute(
        QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                       "VALUES ('L1', '00010', 3, NOW()), ('L2', '00010', 4, NOW())"));
    EXPECT_TRUE(testsupport::segurando(
        testDatabase(), {QStringLiteral("BNC")},
        [&](db::ConnectionSet& c) {
          primeiro == Primeiro::Baixa ? baixa(c.get(QStringLiteral("BNC"))) : soma(c.get(QStringLiteral("BNC")));
        },
        [&] {
          db::Transaction tr(bnc().database());
          primeiro == Primeiro::Baixa ? soma(bnc()) : baixa(bnc());
          tr.commit();
        }));
    EXPECT_EQ(quantidade("SELECT SUM(QUANTIDADE) FROM [LOTES DE MATERIAIS]"), 5);
    EXPECT_EQ(quantidade("SELECT QUANTIDADE FROM MATERIAIS"), 5);
  }
}

}  // namespace
