// The structure update over payables an earlier version launched from
// purchase notes, coded by the note number and batch run together: each
// takes its note's code of now, and what cannot be told stays as stored.

#include <gtest/gtest.h>

#include <QStringList>

#include "core/schema_update.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "purchasing/purchase_note_record.h"
#include "purchasing/schema.h"
#include "support/test_database.h"

namespace {

class CodigosDeParcelas : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      purchasing::declareSchema(s);
      finance::declareSchema(s);
    });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  void nota(const char* lote, const char* numero, const char* fornecedor) {
    bnc().execute(QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA], FORNECEDOR) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(lote), QString::fromLatin1(numero), QString::fromLatin1(fornecedor)});
  }
  void conta(const char* codigo, const char* cnpj, const char* cedente, int valor, bool pago = false) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS PAGAR] (CODIGO, cnpj, [CODIGO DO CEDENTE], [VALOR DESTA PARCELA], PAGO) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(codigo), QString::fromLatin1(cnpj), QString::fromLatin1(cedente),
                   QVariant::fromValue(db::Money::fromUnits(valor)), pago});
  }
  QStringList contas() {
    QStringList l;
    db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT CODIGO, cnpj, [VALOR DESTA PARCELA] FROM [CONTAS PAGAR] ORDER BY cnpj, CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3").arg(rs[1].text(), rs[0].text(), rs[2].toMoney().format());
    return l;
  }
};

TEST_F(CodigosDeParcelas, EachStoredInstalmentTakesItsNotesCodeAndWhatCannotBeToldStays) {
  // Note 45 of order 7 (ACO) and note 4 of order 57 (TINTAS) shared 457A:
  // company 11 kept TINTAS' instalment, company 22 ACO's. Note 123 of
  // P045 has a paid A and an unpaid B; notes 1 of 23 and 12 of 3 of one
  // supplier shared 123A; MANUAL is no note's; note 9 of 8 has its new
  // code taken already.
  nota("7", "45", "00021");
  nota("57", "4", "00022");
  nota("P045", "123", "00012");
  nota("23", "1", "00030");
  nota("3", "12", "00030");
  nota("8", "9", "00040");
  conta("457A", "11", "00022", 30);
  conta("457A", "22", "00021", 100);
  conta("123P045A", "11", "00012", 10, true);
  conta("123P045B", "11", "00012", 12);
  conta("123A", "11", "00030", 7);
  conta("MANUAL", "11", "00099", 5);
  conta("98A", "11", "00040", 1);
  conta("0000000098A", "11", "00040", 2);

  core::atualizaestrutura(database(), db::schema());
  const QStringList depois = {QStringLiteral("11 00000000457A 30,00"),
                              QStringLiteral("11 0000000098A 2,00"),
                              QStringLiteral("11 000000123P045A 10,00"),
                              QStringLiteral("11 000000123P045B 12,00"),
                              QStringLiteral("11 123A 7,00"),
                              QStringLiteral("11 98A 1,00"),
                              QStringLiteral("11 MANUAL 5,00"),
                              QStringLiteral("22 0000000457A 100,00")};
  EXPECT_EQ(contas(), depois);
  // Each note's panel finds its own instalment again.
  const auto tintas =
      purchasing::parcelasdanota(bnc(), QStringLiteral("4"), QStringLiteral("57"), db::companyFilter(QStringLiteral("11")));
  ASSERT_TRUE(tintas[0]);
  EXPECT_EQ(tintas[0]->valor, db::Money::fromUnits(30));
  EXPECT_FALSE(
      purchasing::parcelasdanota(bnc(), QStringLiteral("45"), QStringLiteral("7"), db::companyFilter(QStringLiteral("11")))[0]);

  // Run again, the step changes nothing.
  for (const db::Schema::DataStep& p : db::schema().dataSteps())
    if (p.name.startsWith(QStringLiteral("compras: parcelas"))) p.run(database());
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(contas(), depois);
}

}  // namespace
