#include "core/schema_update.h"

#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "support/test_database.h"

namespace {

using db::ColumnType;

class StructureUpdate : public testsupport::DbTest {};

}  // namespace

TEST_F(StructureUpdate, ANewerProgramAddsWhatItDeclaresOnceAndKeepsTheRows) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS")).col(QStringLiteral("nome"), ColumnType::Text, 40);
  });
  key(QStringLiteral("BNC4")).execute(QStringLiteral("INSERT INTO NAVIOS (nome) VALUES ('Netuno')"));

  // The newer program declares a column and a table more.
  db::Schema& s = db::schema();
  s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS"))
      .col(QStringLiteral("nome"), ColumnType::Text, 40)
      .col(QStringLiteral("bandeira"), ColumnType::Text, 20);
  s.table(QStringLiteral("mestre3"), QStringLiteral("BALSAS")).col(QStringLiteral("modelo"), ColumnType::Text, 20);
  core::atualizaestrutura(database(), s);
  db::RecordSet rs = key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT nome, bandeira FROM NAVIOS"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["nome"].text(), QStringLiteral("Netuno"));
  EXPECT_TRUE(db::tableExists(database(), QStringLiteral("mestre3"), QStringLiteral("BALSAS")));
  EXPECT_EQ(key(QStringLiteral("BNC2")).scalar(QStringLiteral("SELECT assinatura FROM ESTRUTURA")).toString(),
            core::assinaturaestrutura(s));

  // The same program again: the stored digest matches and nothing is looked at.
  database().executeNative(backend() == db::Backend::Sqlite ? QStringLiteral("DROP TABLE \"mestre3\".\"balsas\"")
                                                            : QStringLiteral("DROP TABLE mestre3.balsas"));
  core::atualizaestrutura(database(), s);
  EXPECT_FALSE(db::tableExists(database(), QStringLiteral("mestre3"), QStringLiteral("BALSAS")));
}

// An index declared by a newer program changes the digest, so an existing
// database gets it at the next start: plain, unique and contains indexes.
TEST(StructureDigest, FollowsEveryKindOfIndex) {
  const std::function<void(db::TableBuilder&)> indices[] = {
      [](db::TableBuilder&) {},
      [](db::TableBuilder& t) { t.index({QStringLiteral("nome")}); },
      [](db::TableBuilder& t) { t.unique({QStringLiteral("nome")}); },
      [](db::TableBuilder& t) { t.containsIndex({QStringLiteral("nome")}); },
  };
  QSet<QString> assinaturas;
  for (const auto& indice : indices) {
    db::Schema s;
    db::TableBuilder t = s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS"));
    t.col(QStringLiteral("nome"), db::ColumnType::Text, 40);
    indice(t);
    assinaturas.insert(core::assinaturaestrutura(s));
  }
  EXPECT_EQ(assinaturas.size(), 4);
}
