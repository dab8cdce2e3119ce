// The registers' one stock routine as other areas call it: a movement
// written gives back its own id and carries the substitution it is given,
// and the stock written without an accumulated output leaves that one as
// it stands; a move's stock columns written as given (an empty one stays
// empty) with its movement, whose id comes back.

#include <gtest/gtest.h>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/product_record.h"
#include "registers/stock_moves_record.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/stock_lock_order.h"
#include "support/test_database.h"

namespace {

class Movimentos : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "MOVIMENTO ESTOQUE"}, {"mestre1", "MATERIAIS"}});
  }
  const db::Connection& bnc() { return common::bnc(); }
  QVariant coluna(const char* nome, const char* tabela, const char* chave, const QVariant& valor) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = ?")
                            .arg(QString::fromLatin1(nome), QString::fromLatin1(tabela), QString::fromLatin1(chave)),
                        {valor});
  }
};

TEST_F(Movimentos, AMovementWrittenGivesBackItsOwnIdWithItsSubstitution) {
  registers::Movimento m;
  m.produto = QStringLiteral("00001");
  m.tipo = QStringLiteral("E");
  m.quantidade = 2;
  m.icmssubst = db::Money::fromCents(1'50);
  db::Transaction tx(bnc().database());
  const qint64 primeiro = registers::gravamovimento(bnc(), m);
  m.quantidade = 3;
  m.icmssubst.reset();
  const qint64 segundo = registers::gravamovimento(bnc(), m);
  tx.commit();
  ASSERT_NE(primeiro, segundo);
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE", "MOVIMENTO ESTOQUE", "id", primeiro)), 2);
  EXPECT_EQ(db::toMoney(coluna("Icms subst", "MOVIMENTO ESTOQUE", "id", primeiro)), db::Money::fromCents(1'50));
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE", "MOVIMENTO ESTOQUE", "id", segundo)), 3);
  EXPECT_TRUE(db::isNull(coluna("Icms subst", "MOVIMENTO ESTOQUE", "id", segundo)));
  EXPECT_TRUE(db::toFlag(coluna("TRANSFERIDO", "MOVIMENTO ESTOQUE", "id", segundo)));
}

TEST_F(Movimentos, TheStockWrittenAloneLeavesTheAccumulatedOutput) {
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("CARGA PO"), [](registers::FichaProduto& p) {
    p.quantidade = QStringLiteral("1");
    p.acumulo = QStringLiteral("7");
  });
  registers::gravaestoque(bnc(), QStringLiteral("00001"), 5, std::nullopt);
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE", "MATERIAIS", "CODIGO DO PRODUTO", QStringLiteral("00001"))), 5);
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE DE ACUMULO", "MATERIAIS", "CODIGO DO PRODUTO", QStringLiteral("00001"))), 7);
  registers::gravaestoque(bnc(), QStringLiteral("00001"), 6, 2);
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE DE ACUMULO", "MATERIAIS", "CODIGO DO PRODUTO", QStringLiteral("00001"))), 2);
}

TEST_F(Movimentos, AMoveWritesTheStockColumnsItNamesAndItsMovement) {
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("CARGA PO"), [](registers::FichaProduto& p) {
    p.quantidade = QStringLiteral("1");
    p.acumulo = QStringLiteral("7");
  });
  const QString codigo = QStringLiteral("00001");
  auto materiais = [&](const char* nome) { return coluna(nome, "MATERIAIS", "CODIGO DO PRODUTO", codigo); };
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET PENDENCIA = 3, TRANSFERIDO = FALSE"));
  registers::Movimento m;
  m.produto = codigo;
  m.tipo = QStringLiteral("S");
  m.quantidade = 4;
  db::Transaction tx(bnc().database());
  const qint64 id = registers::lancaestoque(
      bnc(), {.produto = codigo, .quantidade = 2.5, .acumulo = QVariant(), .transferido = true}, m);
  tx.commit();
  EXPECT_EQ(db::toDouble(materiais("QUANTIDADE")), 2.5);
  EXPECT_TRUE(db::isNull(materiais("QUANTIDADE DE ACUMULO")));
  EXPECT_EQ(db::toDouble(materiais("PENDENCIA")), 3);  // not named: kept
  EXPECT_TRUE(db::toFlag(materiais("TRANSFERIDO")));
  EXPECT_EQ(db::toDouble(coluna("QUANTIDADE", "MOVIMENTO ESTOQUE", "id", id)), 4);
  EXPECT_TRUE(db::isNull(coluna("CUSTO MEDIO", "MOVIMENTO ESTOQUE", "id", id)));
  registers::gravaestoque(bnc(), {.produto = codigo, .quantidade = QVariant(), .pendencia = 0.0});
  EXPECT_TRUE(db::isNull(materiais("QUANTIDADE")));
  EXPECT_EQ(db::toDouble(materiais("PENDENCIA")), 0);
}

TEST_F(Movimentos, AGroupsBatchesGoWhateverTheCaseOfItsCodeAndNoOtherGroupsEvenWithWildcards) {
  testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}});
  for (const char* p : {"EX001", "ex002", "E0001", "XEX01", "A_001", "AB001", "%X001", "AX001"}) {
    registers::NovoLote l;
    l.lote = QStringLiteral("1");
    l.produto = QString::fromLatin1(p);
    l.quantidade = 1;
    registers::gravalote(bnc(), l);
  }
  const auto restantes = [&] {
    QStringList l;
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM [LOTES DE MATERIAIS]"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    l.sort();
    return l;
  };
  struct Caso {
    const char* nivel;
    QStringList restantes;
  };
  for (const Caso& c : {
           Caso{"Ex", {"%X001", "AB001", "AX001", "A_001", "E0001", "XEX01"}},
           Caso{"A_", {"%X001", "AB001", "AX001", "E0001", "XEX01"}},
           Caso{"%", {"%X001", "AB001", "AX001", "E0001", "XEX01"}},  // a one-character code matches no product's two
           Caso{"%X", {"AB001", "AX001", "E0001", "XEX01"}},
       }) {
    SCOPED_TRACE(c.nivel);
    registers::excluilotesdonivel(bnc(), QString::fromLatin1(c.nivel));
    EXPECT_EQ(restantes(), c.restantes);
  }
}

// A group's batches go under its products' stock locks, taken in the
// database's order of their codes (whatever their case or an "_" among
// them): a move of one of them on another station ends before they go,
// and the deletion holds no other product's lock while it waits.
TEST_F(Movimentos, AGroupsBatchesGoUnderItsProductsStockLocksInTheDatabasesOrder) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the stock locks are the server's";
  testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}});
  const QStringList produtos{QStringLiteral("ex002"), QStringLiteral("EX_01"), QStringLiteral("EXA01")};
  for (const QString& p : produtos) {
    testsupport::umproduto(p, QStringLiteral("PRODUTO ") + p);
    registers::NovoLote l;
    l.lote = QStringLiteral("1");
    l.produto = p;
    l.quantidade = 1;
    registers::gravalote(bnc(), l);
  }
  const QStringList tomadas = testsupport::travasantesdaprimeira(
      testDatabase(), bnc(), produtos, {QStringLiteral("BNC")},
      [](db::ConnectionSet& set) { registers::excluilotesdonivel(set.get(QStringLiteral("BNC")), QStringLiteral("ex")); });
  EXPECT_TRUE(tomadas.isEmpty()) << tomadas.join(u',').toStdString();
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [LOTES DE MATERIAIS]")).toInt(), 0);
}

}  // namespace
