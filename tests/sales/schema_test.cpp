// The quote tables and the order lines keep the places that their readers
// and writers address by position.

#include "sales/schema.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "support/test_database.h"

namespace {

// Runs the real sales::declareSchema before each test, so the assertions check the declared tables
// and not a copy of them.
class SalesTables : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { sales::declareSchema(s); });
  }
};

TEST_F(SalesTables, ColumnsStandAtTheirPlaces) {
  // One table to check: chave picks the database, lugares pairs zero-based positions with column
  // names, and total is the full column count.
  struct Caso {
    const char* chave;
    const char* tabela;
    std::vector<std::pair<int, const char*>> lugares;
    int total;
  };
  // The lists are sparse: the first names 12 of 42 columns. A column inserted at 5 would push
  // DESCONTO from 7 to 8 and fail, but swapping unlisted columns 5 and 6 would pass.
  const Caso casos[] = {
      {"BNC7",
       "DADOS ORC AVULSOS",
       {{0, "NUMERO DO CLIENTE"},
        {1, "CONDICOES"},
        {2, "VALIDADE"},
        {3, "PRAZO ENTREGA"},
        {4, "OBS 1"},
        {7, "DESCONTO"},
        {8, "NUMERO"},
        {9, "ANO"},
        {11, "DATADE EMISSAO"},
        {14, "DIVERSOS"},
        {17, "VENDEDOR"},
        {35, "Atualizado"}},
       42},
      {"BNC7",
       "XPRODUTOS ORC AVULSO",
       {{0, "SERVICO"}, {1, "CODIGO DO CLIENTE"}, {2, "DESCRICAO"}, {3, "UNITARIO"}, {4, "QUANTIDADE"}, {11, "SUBTOTAL"},
        {23, "consignado"}, {24, "consignacao"}},
       25},
      {"BNC4",
       "ITENS",
       {{0, "NUMERO RETIRADA"},
        {1, "CODIGO CLIENTE"},
        {2, "CODIGO EXTINTOR"},
        {3, "DESCRICAO"},
        {4, "RETIRADO"},
        {5, "CAPACIDADE"},
        {6, "TIPO"},
        {7, "os"}},
       8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    // SELECT * yields the columns in table order, which is what positional access depends on;
    // naming them here would hide a move.
    db::RecordSet rs = key(QString::fromLatin1(c.chave)).query(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(c.tabela)));
    EXPECT_EQ(rs.fieldCount(), c.total);
    // Both names are lowercased, so only spelling and position count. EXPECT_EQ carries on after a
    // mismatch, so one run reports each misplaced column with its position.
    for (const auto& [lugar, nome] : c.lugares)
      EXPECT_EQ(rs.fieldName(lugar).toLower(), QString::fromUtf8(nome).toLower()) << lugar;
  }
}

TEST_F(SalesTables, QuoteLinesAreNumberedInTheOrderTheyAreWritten) {
  const auto& bnc7 = key(QStringLiteral("BNC7"));
  // The codes are deliberately unsorted, so ordering by SERVICO would give 10001 first and fail.
  // The insert omits NUMERO ITEM, leaving the database to fill it.
  for (const char* servico : {"10002", "10001", "10003"})
    bnc7.execute(
        QStringLiteral(
            "INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, ORCAMENTO, UNITARIO, SUBTOTAL) VALUES (?, '0000124001', 1.5, 3)"),
        {QString::fromLatin1(servico)});
  db::RecordSet rs =
      bnc7.query(QStringLiteral("SELECT SERVICO, [NUMERO ITEM] FROM [XPRODUTOS ORC AVULSO] ORDER BY [NUMERO ITEM]"));
  QStringList ordem;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) ordem << rs[0].text();
  // Only the relative order is checked, not the numbers assigned.
  EXPECT_EQ(ordem, (QStringList{"10002", "10001", "10003"}));
  // A header is one row per quote number: the table's own key, written to directly.
  bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE]) VALUES ('0000124001', '00001')"));
  // Repeating ORCAMENTO alone must be refused, even with no client number given.
  EXPECT_THROW(bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO) VALUES ('0000124001')")), db::DbError);
}

}  // namespace
