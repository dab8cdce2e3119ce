// The first company stands once, however many stations save it at once:
// two first starts, or a first start and the company register.

#include <gtest/gtest.h>

#include "company/company_record.h"
#include "company/schema.h"
#include "platform/db/record_set.h"
#include "setup/lumendo/lumendo_record.h"
#include "support/key_turns.h"
#include "support/test_database.h"

namespace {

setup::EmpresaDigitada digitada(const char* nome) {
  setup::EmpresaDigitada e;
  e.colunas = {{QStringLiteral("NOME"), QString::fromLatin1(nome)},
               {QStringLiteral("CGC"), QStringLiteral("11.111.111/1111-80")}};
  return e;
}

const testsupport::EscritaDaChave kCasos[] = {
    {"the first company typed at the first start",
     [](db::ConnectionSet& s) { setup::gravaempresadigitada(s.get(QStringLiteral("BNC")), digitada("EXTINTORES LTDA")); }, "BNC",
     "SELECT COUNT(*) FROM EMPRESA"},
};

class PrimeiraEmpresa : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(company::declareSchema);
  }
};

}  // namespace

TEST_F(PrimeiraEmpresa, TheFirstCompanyStationsSaveAtOnceIsStoredOnce) {
  testsupport::umalinhaporchave(testDatabase(), kCasos, {QStringLiteral("BNC"), QStringLiteral("BNC7")});
}

// The company register adding the company while a first start saves it:
// the first start waits, then writes into the row the register added.
TEST_F(PrimeiraEmpresa, AFirstStartWaitsForTheCompanyRegister) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const std::unique_ptr<db::ConnectionSet> outra =
      testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC"), QStringLiteral("BNC7")});
  {
    db::Transaction segurada(*outra->database());
    company::DadosEmpresa d;
    d.campos[company::PosicaoCnpj] = QStringLiteral("11.111.111/1111-80");
    d.campos[0] = QStringLiteral("DO CADASTRO");
    ASSERT_FALSE(company::gravacadastro(outra->get(QStringLiteral("BNC")), outra->get(QStringLiteral("BNC7")), d, {}).conflito());
    testsupport::SegundaEstacao esta([&] {
      try {
        setup::gravaempresadigitada(key(QStringLiteral("BNC")), digitada("DA PRIMEIRA PARTIDA"));
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    });
    EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
    segurada.commit();
  }
  db::RecordSet rs = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT NOME FROM EMPRESA"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs[0].text(), QStringLiteral("DA PRIMEIRA PARTIDA"));
}
