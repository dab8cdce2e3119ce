#include "core/schema_update.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/named_rows.h"
#include "platform/db/progress.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "schema_update_child.h"
#include "support/held_lock.h"
#include "support/test_database.h"
#include "support/two_stations.h"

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

// A naming a newer program declares reaches a database an earlier one
// made through the structure update: from then on a row naming a ship no
// row holds is refused, and so is the ship's deletion while a row names
// it; a row the earlier program stored naming a ship gone takes changes of
// its other columns, and stays listed.
TEST_F(StructureUpdate, ANamingANewerProgramDeclaresHoldsOnTheRowsAnEarlierOneStored) {
  const auto declara = [](db::Schema& s, bool nomeada) {
    auto navios = s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS"))
                      .col(QStringLiteral("nome"), ColumnType::Text, 40)
                      .key({QStringLiteral("nome")});
    if (nomeada) navios.namedBy(QStringLiteral("mestre3"), QStringLiteral("BALSAS"), {{QStringLiteral("navio"), QStringLiteral("nome")}});
    auto balsas = s.table(QStringLiteral("mestre3"), QStringLiteral("BALSAS"))
                      .col(QStringLiteral("navio"), ColumnType::Text, 40)
                      .col(QStringLiteral("modelo"), ColumnType::Text, 20);
    if (nomeada) balsas.index({QStringLiteral("navio")});
  };
  install([&](db::Schema& s) { declara(s, false); });
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  bnc4.execute(QStringLiteral("INSERT INTO NAVIOS (nome) VALUES ('Netuno')"));
  bnc4.execute(QStringLiteral("INSERT INTO BALSAS (navio, modelo) VALUES ('Fantasma', 'A')"));

  db::Schema& s = db::schema();
  declara(s, true);
  core::atualizaestrutura(database(), s);
  const auto recusa = [&](const QString& sql) {
    try {
      bnc4.execute(sql);
    } catch (const db::DbError& e) {
      return e.missingName() || e.namedRow();
    }
    return false;
  };
  EXPECT_TRUE(recusa(QStringLiteral("INSERT INTO BALSAS (navio, modelo) VALUES ('Outro', 'B')")));
  EXPECT_TRUE(recusa(QStringLiteral("UPDATE BALSAS SET navio = 'Outro'")));
  bnc4.execute(QStringLiteral("INSERT INTO BALSAS (navio, modelo) VALUES ('Netuno', 'B')"));
  bnc4.execute(QStringLiteral("UPDATE BALSAS SET modelo = 'C' WHERE navio = 'Fantasma'"));
  EXPECT_TRUE(recusa(QStringLiteral("DELETE FROM NAVIOS WHERE nome = 'Netuno'")));
  EXPECT_EQ(db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM BALSAS WHERE modelo = 'C'"))), 1);
  const std::vector<db::BrokenName> quebrados = db::brokenNames(database(), s.tables());
  ASSERT_EQ(quebrados.size(), 1u);
  EXPECT_EQ(quebrados[0].values, QStringList{QStringLiteral("Fantasma")});
}

// A step that carries stored rows across runs once per database, after the
// columns it fills are there; one that fails leaves the structure, the
// rows, the record of steps and the digest as they were, and runs at the
// next start.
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
  // The structure change goes with the step: the database is the earlier one, whole.
  EXPECT_FALSE(db::existingColumns(database(), *s.find(QStringLiteral("mestre3"), QStringLiteral("NAVIOS"))).contains(QStringLiteral("bandeira")));
  EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM NAVIOS")).toInt(), 2);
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

// Stations starting at once over a database of an earlier program: every
// one starts, the structure is changed and each step run once, whoever
// comes first; the others wait for it and find the database up to date.
TEST_F(StructureUpdate, StationsStartingAtOnceOverAnOlderDatabaseAllStartAndRunEachStepOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "several stations need the server";
  for (const int quantas : {2, 4, 8}) {
    SCOPED_TRACE(quantas);
    db::Schema& s = db::schema();
    s.clear();
    const QString tabela = QStringLiteral("NAVIOS%1").arg(quantas);
    s.table(QStringLiteral("mestre3"), tabela).col(QStringLiteral("nome"), ColumnType::Text, 40);
    core::atualizaestrutura(database(), s);  // the earlier program's start
    key(QStringLiteral("BNC4")).execute(QStringLiteral("INSERT INTO [%1] (nome) VALUES ('Netuno'), ('netuno')").arg(tabela));
    s.table(QStringLiteral("mestre3"), tabela)
        .col(QStringLiteral("nome"), ColumnType::Text, 40)
        .col(QStringLiteral("bandeira"), ColumnType::Text, 20)
        .unique({QStringLiteral("nome")});
    std::atomic<int> vezes{0};
    s.dataStep(QStringLiteral("navios: bandeira dos antigos %1").arg(quantas), [&](db::Database& d) {
      ++vezes;
      d.execute(QStringLiteral("mestre3"), QStringLiteral("UPDATE [%1] SET bandeira = 'BR'").arg(tabela));
    });
    EXPECT_TRUE(testregistros::estacoes(testDatabase().settings(), {QStringLiteral("BNC4")}, quantas,
                                        [&](db::ConnectionSet& set, int) { core::atualizaestrutura(*set.database(), s); }));
    EXPECT_EQ(vezes.load(), 1);
    EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE bandeira = 'BR'").arg(tabela)).toInt(), 1);
    EXPECT_EQ(key(QStringLiteral("BNC2")).scalar(QStringLiteral("SELECT assinatura FROM ESTRUTURA")).toString(), core::assinaturaestrutura(s));
  }
}

// A station starting while another's update holds the turn says on the
// splash that it waits for its turn, before it waits; once its turn comes
// it says what it carries, here nothing: it finds the database up to date.
TEST_F(StructureUpdate, AStationWaitingForAnothersUpdateSaysSoBeforeItWaits) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "several stations need the server";
  db::Schema& s = db::schema();
  s.clear();
  s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS")).col(QStringLiteral("nome"), ColumnType::Text, 40);
  core::atualizaestrutura(database(), s);  // the earlier program's start
  s.table(QStringLiteral("mestre3"), QStringLiteral("NAVIOS")).col(QStringLiteral("bandeira"), ColumnType::Text, 20);
  std::mutex m;
  QStringList vistos;
  const db::ProgressHandler antes = db::setProgressHandler([&](const QString& oque, qint64, qint64) {
    const std::lock_guard<std::mutex> g(m);
    vistos << oque;
  });
  // The first station's update, its turn held.
  auto primeira = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4")});
  {
    db::Transaction vez(*primeira->database());
    db::lockUntilCommit(*primeira->database(), QStringLiteral("PASSOS DE ATUALIZACAO"));
    core::atualizaestrutura(*primeira->database(), s);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("aguardando a vez desta estação"), QStringLiteral("estrutura das tabelas")}));
    vistos.clear();
    auto segunda = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4")});
    testsupport::SegundaEstacao estacao([&] { core::atualizaestrutura(*segunda->database(), s); });
    ASSERT_TRUE(estacao.esperabloqueio(database()));
    {
      const std::lock_guard<std::mutex> g(m);
      EXPECT_EQ(vistos, QStringList{QStringLiteral("aguardando a vez desta estação")});
    }
    vez.commit();
    estacao.termina();
  }
  db::setProgressHandler(antes);
  EXPECT_EQ(vistos, QStringList{QStringLiteral("aguardando a vez desta estação")});
}

namespace {

// What a fresh connection finds after a start: the earlier database
// ("antes"), the newer one ("depois"), or a mix of them (anything else).
QString estado(const testsupport::TestDatabase& banco) {
  auto d = banco.connect();
  d->openCatalog(QStringLiteral("mestre3"));
  d->openCatalog(QStringLiteral("mestre5"));
  const auto assinatura = [](bool nova) {
    db::Schema s;
    testatualizacao::declara(s, nova);
    return core::assinaturaestrutura(s);
  };
  const QString agora = db::toText(d->select(QStringLiteral("mestre5"), QStringLiteral("SELECT assinatura FROM ESTRUTURA")).values.at(0));
  db::Schema nova;
  testatualizacao::declara(nova, true);
  int comcoluna = 0;
  for (int i = 0; i < testatualizacao::Tabelas; ++i)
    comcoluna += db::existingColumns(*d, *nova.find(QStringLiteral("mestre3"), testatualizacao::tabela(i))).contains(QStringLiteral("bandeira"));
  const int linhas = d->select(QStringLiteral("mestre3"), QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(testatualizacao::tabela(0))).values.at(0).toInt();
  const int passos = d->select(QStringLiteral("mestre5"), QStringLiteral("SELECT COUNT(*) FROM [PASSOS DE ATUALIZACAO]")).values.at(0).toInt();
  if (agora == assinatura(false) && comcoluna == 0 && linhas == testatualizacao::Linhas && passos == 0) return QStringLiteral("antes");
  if (agora == assinatura(true) && comcoluna == testatualizacao::Tabelas && linhas == testatualizacao::Linhas / 2 && passos == 1) {
    const int semBandeira = d->select(QStringLiteral("mestre3"), QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE bandeira IS NULL")
                                                                   .arg(testatualizacao::tabela(testatualizacao::Tabelas - 1)))
                                .values.at(0)
                                .toInt();
    if (semBandeira == 0) return QStringLiteral("depois");
  }
  return QStringLiteral("misto: assinatura %1, %2 tabelas com a coluna, %3 linhas, %4 passos").arg(agora).arg(comcoluna).arg(linhas).arg(passos);
}

// Runs the child in `mode`; killed `ms` after it says it is ready, or left
// to end (ms < 0).
void filho(const testsupport::TestDatabase& banco, const char* mode, int ms) {
  const db::ServerSettings& s = banco.settings();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TARVENDO_CHILD_BACKEND"), QString::fromLatin1(testsupport::backendName()));
  env.insert(QStringLiteral("TARVENDO_CHILD_FOLDER"), s.dataFolder);
  env.insert(QStringLiteral("TARVENDO_CHILD_HOST"), s.host);
  env.insert(QStringLiteral("TARVENDO_CHILD_PORT"), QString::number(s.port));
  env.insert(QStringLiteral("TARVENDO_CHILD_DATABASE"), s.database);
  env.insert(QStringLiteral("TARVENDO_CHILD_USER"), s.user);
  env.insert(QStringLiteral("TARVENDO_CHILD_PASSWORD"), s.password);
  QProcess child;
  child.setProcessEnvironment(env);
  child.start(QStringLiteral(SCHEMA_UPDATE_CHILD), {QString::fromLatin1(mode)});
  ASSERT_TRUE(child.waitForStarted(10000));
  if (ms < 0) {
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    return;
  }
  ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
  QThread::msleep(ulong(ms));
  child.kill();  // SIGKILL
  child.waitForFinished(10000);
}

}  // namespace

// A start cut off at any moment of the structure update (kill -9) leaves
// the earlier database whole or the newer one whole, never a mix; the next
// start completes it as an uninterrupted one would.
TEST_F(StructureUpdate, AStartKilledAtAnyMomentLeavesTheEarlierOrTheNewerDatabaseWhole) {
  filho(testDatabase(), "old", -1);
  ASSERT_EQ(estado(testDatabase()), QStringLiteral("antes"));
  for (const int ms : {0, 5, 15, 30, 60, 100, 150, 250, 400, 700, 1200}) {
    SCOPED_TRACE(ms);
    filho(testDatabase(), "new", ms);
    const QString e = estado(testDatabase());
    EXPECT_TRUE(e == QStringLiteral("antes") || e == QStringLiteral("depois")) << e.toStdString();
    if (e == QStringLiteral("depois")) break;
  }
  filho(testDatabase(), "new", -1);
  EXPECT_EQ(estado(testDatabase()), QStringLiteral("depois"));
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
      {"final rows",
       [&](db::Schema& s) { navios(s).finalWhen(QStringLiteral("[nome] IS NOT NULL"), {}, {{QStringLiteral("nome"), QStringLiteral("x")}}); }},
      {"event identity", [&](db::Schema& s) { navios(s).eventIdentity({QStringLiteral("nome")}); }},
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
      {"named by", [&](db::Schema& s) { navios(s).namedBy(QStringLiteral("mestre3"), QStringLiteral("BALSAS"), {{QStringLiteral("navio"), QStringLiteral("nome")}}); }},
      {"deleted with",
       [&](db::Schema& s) {
         navios(s).deletedWith(QStringLiteral("mestre3"), QStringLiteral("BALSAS"), {{QStringLiteral("navio"), QStringLiteral("nome")}});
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
