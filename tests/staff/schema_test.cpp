// The staff register's table keeps the order its form reads by position.

#include "staff/schema.h"

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "support/test_database.h"

namespace {

// Inserts two employees straight into CADASTRO FUNCIONAL on a database holding only the staff
// schema, then reads them back with SELECT *, so the column order seen is the table's own. Adding,
// moving or renaming a column therefore breaks the expected list, apart from changes of letter
// case.
class StaffTables : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { staff::declareSchema(s); });
  }
};

TEST_F(StaffTables, StaffColumnsStandInTheRegistersOrderAndCodesComeFromTheDatabase) {
  const auto& bnc6 = key(QStringLiteral("BNC6"));
  bnc6.execute(
      QStringLiteral("INSERT INTO [CADASTRO FUNCIONAL] (USUARIO, [NOME FUNCIONARIO]) VALUES ('ANA', 'ANA LIMA'), ('RUI', NULL)"));
  db::RecordSet rs = bnc6.query(QStringLiteral("SELECT * FROM [CADASTRO FUNCIONAL] ORDER BY CODIGO"));
  QStringList nomes;
  for (int i = 0; i < rs.fieldCount(); ++i) nomes << rs.fieldName(i).toLower();
  EXPECT_EQ(nomes, (QStringList{"codigo", "usuario", "nome funcionario", "data nascimento", "cargo", "função", "lotação",
                                "data admissao", "endereço", "bairro", "cidade", "estado", "telefone residencial", "celular",
                                "email pessoal", "atividades"}));
  ASSERT_EQ(rs.count(), 2);
  const qint64 primeiro = rs[0].toInt();
  rs.moveNext();
  // The insert names no CODIGO, so the codes are compared with each other and not with fixed
  // numbers.
  EXPECT_GT(rs[0].toInt(), primeiro);
  EXPECT_EQ(rs[1].text(), QStringLiteral("RUI"));
}

}  // namespace
