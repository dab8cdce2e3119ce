// One row per key in the report tables: a user's choices for a template
// and a row of the report register, however many stations save them at
// once, and rows an earlier version stored twice made one.

#include <gtest/gtest.h>

#include "catalogue_fixture.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "reports/catalogue_record.h"
#include "reports/print_settings_record.h"
#include "support/key_turns.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using namespace reports;

const testsupport::EscritaDaChave kCasos[] = {
    {"a user's choices for a template",
     [](db::ConnectionSet& s) {
       db::RecordSet rs;
       gravaescolhas(rs, s.get(QStringLiteral("BNC1")), QStringLiteral("ANA"), QStringLiteral("nfe"),
                     {QStringLiteral("2"), {}, 1, 2});
     },
     "BNC1", "SELECT COUNT(*) FROM relatorios WHERE usuario = 'ANA' AND relatorio = 'nfe'"},
    {"a row of the report register",
     [](db::ConnectionSet& s) {
       gravarelatorio(s.get(QStringLiteral("BNC3")),
                      {QStringLiteral("ORDEM"), QStringLiteral("Ordens do dia"), QStringLiteral("os0099")}, true, {});
     },
     "BNC3",
     "SELECT COUNT(*) FROM RELATORIOS WHERE TABELA = 'ORDEM' AND [DESCRICAO DO RELATORIO] = 'Ordens do dia' "
     "AND [NOME DO RELATORIO] = 'OS0099'"},
};

class UmaLinhaPorChave : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(catalogo::declaraTudo);
  }
};

}  // namespace

TEST_F(UmaLinhaPorChave, ChoicesAndRegisterRowsSavedByStationsAtOnceAreStoredOnce) {
  testsupport::umalinhaporchave(testDatabase(), kCasos, {QStringLiteral("BNC1"), QStringLiteral("BNC3")});
  if (backend() != db::Backend::Postgres) return;
  for (const int quantas : {2, 8}) {
    SCOPED_TRACE(quantas);
    for (const auto& c : kCasos)
      key(QString::fromLatin1(c.chave))
          .execute(QString::fromLatin1(c.conta).replace(QStringLiteral("SELECT COUNT(*)"), QStringLiteral("DELETE")));
    EXPECT_TRUE(testregistros::estacoes(testDatabase().settings(), {QStringLiteral("BNC1"), QStringLiteral("BNC3")}, quantas,
                                        [](db::ConnectionSet& s, int) {
                                          for (const auto& c : kCasos) c.escreve(s);
                                        }));
    for (const auto& c : kCasos) EXPECT_EQ(testsupport::contalinhas(c), 1) << c.nome;
  }
}

// The choices an earlier version stored twice keep the first row, the one
// the dialog read and the runner rewrote; a register row stored twice
// becomes one; and a register that holds a delivered template under its
// old and its new name keeps both, the old one left as it is.
TEST_F(UmaLinhaPorChave, RowsStoredTwiceBecomeOneAtTheUpdate) {
  const db::TableDef& escolhas = db::declaredTable(QStringLiteral("mestre"), QStringLiteral("relatorios"));
  const db::TableDef& registro = db::declaredTable(QStringLiteral("mestre2"), QStringLiteral("RELATORIOS"));
  testsupport::semchaveunica(database(), escolhas);
  testsupport::semchaveunica(database(), registro);
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  const db::Connection& bnc3 = key(QStringLiteral("BNC3"));
  bnc1.execute(
      QStringLiteral("INSERT INTO relatorios (usuario, relatorio, copias) VALUES ('ANA', 'nfe', '3'), ('ana', 'NFE', '1'), "
                     "('BIA', 'nfe', '2')"));
  bnc3.execute(QStringLiteral("DELETE FROM RELATORIOS"));
  bnc3.execute(
      QStringLiteral("INSERT INTO RELATORIOS (TABELA, [DESCRICAO DO RELATORIO], [NOME DO RELATORIO]) VALUES "
                     "('ORDEM', 'Ordens do dia', 'OS0099'), ('ORDEM', 'Ordens do dia', 'OS0099'), "
                     "('ORDEM', 'Ordens de Serviço do Cliente', 'OS0001'), ('ORDEM', 'Ordens de Serviço do Cliente', 'OS0000')"));
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {&escolhas, &registro});
    db::RecordSet rs = bnc1.query(QStringLiteral("SELECT copias FROM relatorios WHERE usuario = 'ANA' AND relatorio = 'nfe'"));
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs[0].text(), QStringLiteral("3"));
    EXPECT_EQ(bnc1.scalar(QStringLiteral("SELECT COUNT(*) FROM relatorios")).toInt(), 2);
    EXPECT_EQ(bnc3.scalar(QStringLiteral("SELECT COUNT(*) FROM RELATORIOS WHERE [NOME DO RELATORIO] = 'OS0099'")).toInt(), 1);
    EXPECT_EQ(bnc3.scalar(QStringLiteral(
                              "SELECT COUNT(*) FROM RELATORIOS WHERE [DESCRICAO DO RELATORIO] = 'Ordens de Serviço do Cliente'"))
                  .toInt(),
              2);
  }
}
