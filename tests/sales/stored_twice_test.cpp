// Lines an earlier version stored twice under a key the sales tables now
// hold unique: a counter sale's line of one item and description, and a
// topic quote's line of one item and description under one topic. The
// structure update keeps the first of each, the one the line writers found
// and wrote over, leaves every other line as it was, and a second start
// changes nothing; a written-off sale line is final and never merged away:
// its twin stays beside it, marked for a user to decide.

#include <gtest/gtest.h>

#include "core/schema_update.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "sales/schema.h"
#include "support/key_turns.h"
#include "support/test_database.h"

namespace {

class LinhasGuardadasDuasVezes : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { sales::declareSchema(s); });
  }
  // The values a statement reads, row after row, as text.
  QStringList valores(const char* catalogo, const QString& sql) {
    QStringList l;
    for (const QVariant& v : database().select(QString::fromLatin1(catalogo), sql).values) l << db::toText(v);
    return l;
  }
};

TEST_F(LinhasGuardadasDuasVezes, OfALineStoredTwiceTheFirstIsKeptAndAWrittenOffTwinStaysMarked) {
  for (const auto& [catalogo, tabela] : {std::pair{"mestre1", "BALCAO MOVIMENTOS"}, std::pair{"ORCAMENTOS", "produtos topicos"}}) {
    const db::TableDef* t = db::schema().find(QString::fromLatin1(catalogo), QString::fromLatin1(tabela));
    ASSERT_TRUE(t) << tabela;
    testsupport::semchaveunica(database(), *t);
  }
  // As the earlier version wrote them: every line written off.
  const QString venda = QStringLiteral(
      "INSERT INTO [BALCAO MOVIMENTOS] ([CODIGO DA VENDA], SERVICO, Descricao, Quantidade, Unitario, BAIXADO) "
      "VALUES (?, ?, ?, ?, 10, TRUE)");
  for (const auto& [v, servico, descricao, quantidade] :
       {std::tuple{7, "10001", "RECARGA", 1}, std::tuple{7, "10001", "RECARGA", 2}, std::tuple{7, "10001", "TESTE", 3},
        std::tuple{8, "10001", "RECARGA", 4}})
    key(QStringLiteral("BNC")).execute(venda, {v, QString::fromLatin1(servico), QString::fromLatin1(descricao), quantidade});
  key(QStringLiteral("BNC7")).execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO) VALUES ('0001224005')"));
  const QString topico = QStringLiteral(
      "INSERT INTO [produtos topicos] (ORCAMENTO, [NUMERO ITEM], SERVICO, DESCRICAO, QUANTIDADE) VALUES (?, ?, ?, ?, ?)");
  for (const auto& [orcamento, numero, servico, descricao, quantidade] :
       {std::tuple{"0001224005", 1.0, "10001", "RECARGA", 1}, std::tuple{"0001224005", 1.0, "10001", "RECARGA", 2},
        std::tuple{"0001224005", 2.0, "10001", "RECARGA", 3}, std::tuple{"0001224005", 999.0, "X", "FRETE", 4},
        std::tuple{"0001224005", 999.0, "X", "FRETE", 5}})
    key(QStringLiteral("BNC7")).execute(
        topico, {QString::fromLatin1(orcamento), numero, QString::fromLatin1(servico), QString::fromLatin1(descricao), quantidade});
  database().clearStatementCache();
  for (int vez = 0; vez < 2; ++vez) core::atualizaestrutura(database(), db::schema());

  // Each sale's line and quantity, and whether it is a twin left beside
  // the kept line.
  EXPECT_EQ(valores("mestre1", QStringLiteral("SELECT [CODIGO DA VENDA], Quantidade, [%1] FROM [BALCAO MOVIMENTOS] "
                                              "ORDER BY [CODIGO DA VENDA], Descricao, Quantidade")
                                   .arg(QLatin1String(db::TwinColumn))),
            (QStringList{"7", "1", "0", "7", "2", "1", "7", "3", "0", "8", "4", "0"}));
  // Each topic's line and quantity.
  EXPECT_EQ(valores("ORCAMENTOS", QStringLiteral("SELECT [NUMERO ITEM], QUANTIDADE FROM [produtos topicos] "
                                                 "ORDER BY [NUMERO ITEM], DESCRICAO")),
            (QStringList{"1", "1", "2", "3", "999", "4"}));
  // The key now holds every new line.
  EXPECT_THROW(key(QStringLiteral("BNC")).execute(venda, {7, QStringLiteral("10001"), QStringLiteral("RECARGA"), 9}), db::DbError);
}

}  // namespace
