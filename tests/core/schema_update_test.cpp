#include "core/schema_update.h"

#include <gtest/gtest.h>

#include <QSet>
#include <functional>

#include "platform/db/error.h"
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

// A step that carries stored rows across runs once per database, after the
// columns it fills are there; one that fails leaves the rows, the record of
// steps and the digest as they were, and runs at the next start.
TEST_F(StructureUpdate, ADataStepRunsOnceOverTheStoredRowsAndAFailedOneLeavesNothing) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS")).col(QStringLiteral("nome"), ColumnType::Text, 40);
  });
  db::Schema& s = db::schema();
  core::atualizaestrutura(database(), s);  // the earlier program's start
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  bnc4.execute(QStringLiteral("INSERT INTO NAVIOS (nome) VALUES ('Netuno')"));
  bnc4.execute(QStringLiteral("INSERT INTO NAVIOS (nome) VALUES ('Tritao')"));

  s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS"))
      .col(QStringLiteral("nome"), ColumnType::Text, 40)
      .col(QStringLiteral("bandeira"), ColumnType::Text, 20);
  int vezes = 0;
  bool falha = true;
  s.dataStep(QStringLiteral("navios: bandeira dos antigos"), [&](db::Database& d) {
    ++vezes;
    d.execute(QStringLiteral("mestre3"), QStringLiteral("UPDATE NAVIOS SET bandeira = 'BR' WHERE bandeira IS NULL"));
    if (falha) throw db::DbError(db::err::CommandError, QStringLiteral("falhou"));
  });
  const QString antes = key(QStringLiteral("BNC2")).scalar(QStringLiteral("SELECT assinatura FROM ESTRUTURA")).toString();
  EXPECT_THROW(core::atualizaestrutura(database(), s), db::DbError);
  EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM NAVIOS WHERE bandeira IS NULL")).toInt(), 2);
  EXPECT_EQ(key(QStringLiteral("BNC2")).scalar(QStringLiteral("SELECT COUNT(*) FROM [PASSOS DE ATUALIZACAO]")).toInt(), 0);
  EXPECT_EQ(key(QStringLiteral("BNC2")).scalar(QStringLiteral("SELECT assinatura FROM ESTRUTURA")).toString(), antes);

  falha = false;
  core::atualizaestrutura(database(), s);
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM NAVIOS WHERE bandeira = 'BR'")).toInt(), 2);

  // A row written the new way afterwards is not a stored row of before:
  // the next starts, even with a structure changed meanwhile, leave it.
  bnc4.execute(QStringLiteral("INSERT INTO NAVIOS (nome) VALUES ('Proteu')"));
  core::atualizaestrutura(database(), s);
  s.table(QStringLiteral("mestre3"), QStringLiteral("BALSAS")).col(QStringLiteral("modelo"), ColumnType::Text, 20);
  core::atualizaestrutura(database(), s);
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM NAVIOS WHERE bandeira IS NULL")).toInt(), 1);
}

// Whatever a newer program may declare differently changes the digest, so
// an existing database gets it at the next start; the case of a name, which
// the database does not tell apart, leaves it as it was.
TEST(StructureDigest, FollowsEveryPartOfTheStructureButNotTheCaseOfNames) {
  using Declara = std::function<void(db::Schema&)>;
  const auto navios = [](db::Schema& s, const QString& tabela = QStringLiteral("NAVIOS")) {
    return s.table(QStringLiteral("mestre3"), tabela).col(QStringLiteral("nome"), ColumnType::Text, 40);
  };
  const Declara base = [&](db::Schema& s) { navios(s); };
  const std::pair<const char*, Declara> mudancas[] = {
      {"index", [&](db::Schema& s) { navios(s).index({QStringLiteral("nome")}); }},
      {"unique", [&](db::Schema& s) { navios(s).unique({QStringLiteral("nome")}); }},
      {"contains", [&](db::Schema& s) { navios(s).containsIndex({QStringLiteral("nome")}); }},
      {"digits", [&](db::Schema& s) { navios(s).digitsIndex({}, QStringLiteral("nome")); }},
      {"positive", [&](db::Schema& s) { navios(s).positiveIndex({QStringLiteral("nome")}, QStringLiteral("nome")); }},
      {"retired index", [&](db::Schema& s) { navios(s).retiredIndex({QStringLiteral("nome")}); }},
      {"column", [&](db::Schema& s) { navios(s).col(QStringLiteral("bandeira"), ColumnType::Text, 20); }},
      {"type",
       [&](db::Schema& s) {
         s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS")).col(QStringLiteral("nome"), ColumnType::Memo);
       }},
      {"not null", [&](db::Schema& s) { navios(s).notNull(); }},
      {"default", [&](db::Schema& s) { navios(s).def(QStringLiteral("Netuno")); }},
      {"key", [&](db::Schema& s) { navios(s).key({QStringLiteral("nome")}); }},
      {"seed", [&](db::Schema& s) { navios(s).seed({QStringLiteral("nome")}, {{QStringLiteral("Netuno")}}); }},
      {"seed match",
       [&](db::Schema& s) {
         navios(s).seed({QStringLiteral("nome")}, {{QStringLiteral("Netuno")}}).seedMatch({QStringLiteral("nome")});
       }},
      {"revision",
       [&](db::Schema& s) { navios(s).revise({QStringLiteral("nome")}, {QStringLiteral("a")}, {QStringLiteral("b")}); }},
      {"reference",
       [&](db::Schema& s) {
         navios(s).reference({QStringLiteral("nome")}, QStringLiteral("1"), [] { return std::vector<QVariantList>{}; });
       }},
      {"fill factor", [&](db::Schema& s) { navios(s).fillFactor(80); }},
      {"versioned", [&](db::Schema& s) { navios(s).versioned(); }},
      {"table", [&](db::Schema& s) { navios(s, QStringLiteral("BALSAS")); }},
      {"catalog",
       [&](db::Schema& s) {
         s.table(QStringLiteral("mestre4"), QStringLiteral("NAVIOS")).col(QStringLiteral("nome"), ColumnType::Text, 40);
       }},
      {"accented name", [&](db::Schema& s) { navios(s, QStringLiteral("NAVIOSÇ")); }},
      {"data step",
       [&](db::Schema& s) {
         navios(s);
         s.dataStep(QStringLiteral("navios: nomes"), [](db::Database&) {});
       }},
  };
  const auto assinatura = [](const Declara& declara) {
    db::Schema s;
    declara(s);
    return core::assinaturaestrutura(s);
  };
  QSet<QString> assinaturas{assinatura(base)};
  for (const auto& [nome, declara] : mudancas) {
    SCOPED_TRACE(nome);
    const QString a = assinatura(declara);
    EXPECT_FALSE(assinaturas.contains(a));
    assinaturas.insert(a);
    EXPECT_EQ(assinatura(declara), a);
  }
  EXPECT_EQ(assinatura([](db::Schema& s) {
              s.table(QStringLiteral("MESTRE3"), QStringLiteral("navios")).col(QStringLiteral("NOME"), ColumnType::Text, 40);
            }),
            assinatura(base));
  EXPECT_EQ(assinatura([&](db::Schema& s) { navios(s, QStringLiteral("naviosç")); }),
            assinatura([&](db::Schema& s) { navios(s, QStringLiteral("NAVIOSÇ")); }));
}
