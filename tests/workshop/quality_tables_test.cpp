// The complaints and the consensus documents keep the places their readers
// address by position.

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "support/test_database.h"
#include "workshop/schema.h"

namespace {

// Declares the workshop schema in a test database, then reads tables back through SELECT * so that
// the tests can compare each column's name with its position. Both tables are reached through the
// BNC6 key, for the column lists as well as for the inserted rows.
class QualityTables : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { workshop::declareSchema(s); });
  }
  // Brackets let a table name contain spaces, and lower-casing makes the comparison depend on
  // order and spelling, not on case.
  QStringList colunas(const char* tabela) {
    db::RecordSet rs = key(QStringLiteral("BNC6")).query(QStringLiteral("SELECT * FROM [%1]").arg(QLatin1String(tabela)));
    QStringList l;
    for (int i = 0; i < rs.fieldCount(); ++i) l << rs.fieldName(i).toLower();
    return l;
  }
};

TEST_F(QualityTables, ColumnsStandAtTheirPlaces) {
  // The whole list is compared, so an added, dropped or moved column fails; "data de lancamento"
  // (6) and "data do lancamento" (9) are two distinct columns.
  EXPECT_EQ(colunas("RECLAMACOES DE CLIENTE"),
            (QStringList{"codigo do cliente", "data da reclamacao", "data do atendimento", "data da solucao", "responsavel",
                         "digitador", "data de lancamento", "teor da reclamacao", "acoes corretivas", "data do lancamento",
                         "tipo", "acaoimediata", "causa", "id"}));
  const QStringList consenso = colunas("CONSENSO");
  // Stops the test on a wrong size, since the loop below indexes up to 10 unchecked.
  ASSERT_EQ(consenso.size(), 13);  // no key column of its own shows
  for (const auto& [lugar, nome] : std::vector<std::pair<int, const char*>>{{0, "documento"},
                                                                            {1, "titulo"},
                                                                            {3, "tipo documento"},
                                                                            {4, "data"},
                                                                            {8, "relacionado"},
                                                                            {9, "tipo relacao"},
                                                                            {10, "senha"}})
    EXPECT_EQ(consenso[lugar], QString::fromLatin1(nome)) << lugar;
  // Only its presence matters here, not its place.
  EXPECT_TRUE(consenso.contains(QStringLiteral("localizacao")));

  // The same document may be recorded twice: no key refuses it.
  const auto& bnc6 = key(QStringLiteral("BNC6"));
  // Both rows are identical, so a unique key over these columns would keep the count below 2.
  for (int i = 0; i < 2; ++i)
    bnc6.execute(QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, RELACIONADO, [TIPO RELACAO]) VALUES ('a.doc', '00001', 1)"));
  EXPECT_EQ(bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM CONSENSO WHERE relacionado = '00001'")).toInt(), 2);
}

}  // namespace
