// A row another table names is not deleted while it is named: the
// database refuses it (at once outside a transaction, at commit inside
// one), the deletion's own check finds the naming row, and on the server a
// station whose write names the row makes the deletion wait for it.

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/named_rows.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "support/held_lock.h"
#include "support/holding_station.h"
#include "support/test_database.h"

namespace {

using db::ColumnType;

// Groups named by products (in another catalog) and by their own notes,
// which go with them.
void declare(db::Schema& s) {
  s.table(QStringLiteral("mestre1"), QStringLiteral("GRUPOS"))
      .col(QStringLiteral("GRUPO"), ColumnType::Text, 10)
      .col(QStringLiteral("NOME"), ColumnType::Text, 30)
      .key({QStringLiteral("GRUPO")})
      .namedBy(QStringLiteral("mestre"), QStringLiteral("PRODUTOS"), {{QStringLiteral("GRUPO DO PRODUTO"), QStringLiteral("GRUPO")}})
      .deletedWith(QStringLiteral("mestre1"), QStringLiteral("NOTAS DO GRUPO"), {{QStringLiteral("GRUPO"), QStringLiteral("GRUPO")}})
      .neverFinal(QStringLiteral("test"))
      .shared(QStringLiteral("test"));
  s.table(QStringLiteral("mestre"), QStringLiteral("PRODUTOS"))
      .col(QStringLiteral("CODIGO"), ColumnType::Text, 10)
      .col(QStringLiteral("GRUPO DO PRODUTO"), ColumnType::Text, 10)
      .key({QStringLiteral("CODIGO")})
      .namedByNothing(QStringLiteral("test"))
      .neverFinal(QStringLiteral("test"))
      .shared(QStringLiteral("test"));
  s.table(QStringLiteral("mestre1"), QStringLiteral("NOTAS DO GRUPO"))
      .col(QStringLiteral("GRUPO"), ColumnType::Text, 10)
      .col(QStringLiteral("NOTA"), ColumnType::Text, 30)
      .repeats(QStringLiteral("test"))
      .namedByNothing(QStringLiteral("test"))
      .neverFinal(QStringLiteral("test"))
      .shared(QStringLiteral("test"));
}

class LinhasNomeadas : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(declare);
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOME) VALUES ('G1', 'Extintores'), ('G2', 'Mangueiras')"));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  int grupos() { return bnc().query(QStringLiteral("SELECT GRUPO FROM GRUPOS")).count(); }
  void nomeia(const db::Connection& c, const QString& grupo) {
    c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, [GRUPO DO PRODUTO]) VALUES ('EX1', ?)"), {grupo});
  }
};

}  // namespace

// Each way a named row can be deleted is refused in the house's words, and
// every way that leaves nothing naming it passes.
TEST_F(LinhasNomeadas, ANamedRowIsDeletedOnlyOnceNothingNamesIt) {
  nomeia(bnc1(), QStringLiteral("g1"));  // names it without regard to case
  bnc().execute(QStringLiteral("INSERT INTO [NOTAS DO GRUPO] (GRUPO, NOTA) VALUES ('G1', 'nota'), ('G2', 'nota')"));
  const auto refused = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.namedRow()) << e.description().toStdString();
      EXPECT_EQ(e.description(), db::namedRowRefusal(db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("GRUPOS")),
                                                      QStringLiteral("PRODUTOS")));
      return true;
    }
    return false;
  };
  // Alone, and inside a transaction (checked at its commit).
  EXPECT_TRUE(refused([&] { bnc().execute(QStringLiteral("DELETE FROM GRUPOS WHERE GRUPO = 'G1'")); }));
  EXPECT_TRUE(refused([&] {
    db::Transaction tx(database());
    bnc().execute(QStringLiteral("DELETE FROM [NOTAS DO GRUPO] WHERE GRUPO = 'G1'"));
    bnc().execute(QStringLiteral("DELETE FROM GRUPOS WHERE GRUPO = 'G1'"));
    tx.commit();
  }));
  EXPECT_EQ(grupos(), 2);
  EXPECT_EQ(bnc().query(QStringLiteral("SELECT NOTA FROM [NOTAS DO GRUPO]")).count(), 2) << "the refused transaction was undone whole";
  {
    db::Transaction tx(database());
    EXPECT_EQ(db::namingsOf(database(), QStringLiteral("mestre1"), QStringLiteral("GRUPOS"), {{QStringLiteral("GRUPO"), QStringLiteral("G1")}}),
              QStringList{QStringLiteral("PRODUTOS")});
    EXPECT_EQ(db::namingsOf(database(), QStringLiteral("mestre1"), QStringLiteral("GRUPOS"), {{QStringLiteral("GRUPO"), QStringLiteral("G2")}}),
              QStringList())
        << "its own notes go with it";
  }
  // Rows deleted with it, and a row nothing names, go.
  bnc().execute(QStringLiteral("DELETE FROM GRUPOS WHERE GRUPO = 'G2'"));
  // Deleted and written again in one transaction, it was never missing.
  {
    db::Transaction tx(database());
    bnc().execute(QStringLiteral("DELETE FROM GRUPOS WHERE GRUPO = 'G1'"));
    bnc().execute(QStringLiteral("INSERT INTO GRUPOS (GRUPO, NOME) VALUES ('G1', 'Extintores ABC')"));
    tx.commit();
  }
  // Its naming row deleted after it in the same transaction.
  {
    db::Transaction tx(database());
    bnc().execute(QStringLiteral("DELETE FROM GRUPOS WHERE GRUPO = 'G1'"));
    bnc1().execute(QStringLiteral("DELETE FROM PRODUTOS"));
    tx.commit();
  }
  EXPECT_EQ(grupos(), 0);
}

// Another station holding the write that names the row: the deletion's
// check waits for it and finds the row named once it commits; a deletion
// that skips the check is refused at its commit.
TEST_F(LinhasNomeadas, ADeletionWaitsForTheStationWhoseWriteNamesTheRow) {
  const QStringList chaves{QStringLiteral("BNC1"), QStringLiteral("BNC")};
  QStringList nomeadapor;
  EXPECT_TRUE(testsupport::segurando(
      testDatabase(), chaves, [&](db::ConnectionSet& outra) { nomeia(outra.get(QStringLiteral("BNC1")), QStringLiteral("G1")); },
      [&] {
        db::Transaction tx(database());
        nomeadapor = db::namingsOf(database(), QStringLiteral("mestre1"), QStringLiteral("GRUPOS"), {{QStringLiteral("GRUPO"), QStringLiteral("G1")}});
        if (nomeadapor.isEmpty()) bnc().execute(QStringLiteral("DELETE FROM GRUPOS WHERE GRUPO = 'G1'"));
        tx.commit();
      }));
  EXPECT_EQ(nomeadapor, QStringList{QStringLiteral("PRODUTOS")});
  bnc1().execute(QStringLiteral("DELETE FROM PRODUTOS"));
  bool recusada = false;
  testsupport::segurando(
      testDatabase(), chaves, [&](db::ConnectionSet& outra) { nomeia(outra.get(QStringLiteral("BNC1")), QStringLiteral("G2")); },
      [&] {
        try {
          db::Transaction tx(database());
          bnc().execute(QStringLiteral("DELETE FROM GRUPOS WHERE GRUPO = 'G2'"));
          tx.commit();
        } catch (const db::DbError& e) {
          recusada = e.namedRow();
        }
      });
  EXPECT_TRUE(recusada);
  EXPECT_EQ(grupos(), 2);
}

// The connection of a station deleting a row is cut while another
// station's write naming the row waits for it; that write then goes on and
// holds until this station waits for it. The deletion, repeated on a new
// connection, sees the naming row and is refused at its commit: a
// repetition never deletes a row named meanwhile.
TEST_F(LinhasNomeadas, ADeletionRepeatedAfterACutConnectionSeesTheRowNamedMeanwhile) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "a connection cut is the server's";
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC1"), QStringLiteral("BNC")});
  const auto observador = testDatabase().connect(), obsdela = testDatabase().connect();
  const QVariant esta = database().selectNative(QStringLiteral("SELECT pg_backend_pid()")).values.at(0);
  std::atomic<bool> fim{false}, nomeou{false}, saiu{false};
  QString dito;
  bool recusada = false;
  {
    db::Transaction tx(database());
    bnc().execute(QStringLiteral("DELETE FROM GRUPOS WHERE GRUPO = 'G1'"));
    testsupport::SegundaEstacao dela([&] {
      const auto fora = qScopeGuard([&] { saiu = true; });
      const db::Connection& b1 = outra->get(QStringLiteral("BNC1"));
      db::Transaction t(b1.database());
      nomeia(b1, QStringLiteral("G1"));
      const QString minha = testsupport::SegundaEstacao::transacao(b1.database());
      nomeou = true;
      const auto limite = std::chrono::steady_clock::now() + testsupport::Prazo;
      while (!fim && testsupport::SegundaEstacao::esperando(*obsdela) == 0 &&
             !testsupport::SegundaEstacao::aguardada(*obsdela, minha) && std::chrono::steady_clock::now() < limite)
        std::this_thread::yield();
      t.commit();
    });
    EXPECT_TRUE(dela.esperabloqueio(*observador));
    ASSERT_TRUE(db::toFlag(
        observador->selectNative(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer), 60000)"), {esta}).values.at(0)));
    const auto limite = std::chrono::steady_clock::now() + testsupport::Prazo;
    while (!saiu && !nomeou && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
    EXPECT_TRUE(saiu || nomeou) << "the other station neither named the row nor ended within the deadline";
    try {
      bnc().execute(QStringLiteral("UPDATE GRUPOS SET NOME = 'Cilindros' WHERE GRUPO = 'G2'"));
      tx.commit();
    } catch (const db::DbError& e) {
      recusada = e.namedRow();
      dito = e.description();
    }
    fim = true;
  }
  EXPECT_TRUE(recusada) << dito.toStdString();
  EXPECT_EQ(grupos(), 2);
  EXPECT_EQ(bnc1().query(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE [GRUPO DO PRODUTO] = 'G1'")).count(), 1);
}

// A row an earlier version left naming a row no longer there (a product of
// a group deleted then) is listed with its value and count, and the
// structure update keeps it; a line whose group is gone (deleted with it)
// is listed too when every naming is asked for.
TEST_F(LinhasNomeadas, RowsNamingARowNoLongerThereAreListedAndKept) {
  {
    db::Transaction tx(database());
    const db::NamedUndo antes(database(), QStringLiteral("teste: linhas de uma versão anterior"));
    for (const char* produto : {"EX1", "EX2"})
      bnc1().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, [GRUPO DO PRODUTO]) VALUES (?, 'G9')"), {QString::fromLatin1(produto)});
    bnc().execute(QStringLiteral("INSERT INTO [NOTAS DO GRUPO] (GRUPO, NOTA) VALUES ('G8', 'SEM GRUPO'), ('G1', 'DO GRUPO')"));
    tx.commit();
  }
  bnc1().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, [GRUPO DO PRODUTO]) VALUES ('EX3', 'g1')"));
  db::installTables(database(), db::schema().tables());
  const std::vector<db::BrokenName> quebrados = db::brokenNames(database(), db::schema().tables());
  ASSERT_EQ(quebrados.size(), 1u);
  EXPECT_EQ(quebrados[0].named->name, QStringLiteral("GRUPOS"));
  EXPECT_EQ(quebrados[0].naming->table, QStringLiteral("PRODUTOS"));
  EXPECT_EQ(quebrados[0].values, QStringList{QStringLiteral("G9")});
  EXPECT_EQ(quebrados[0].rows, 2);
  EXPECT_EQ(bnc1().query(QStringLiteral("SELECT CODIGO FROM PRODUTOS")).count(), 3);

  const std::vector<db::BrokenName> todos = db::brokenNames(database(), db::schema().tables(), 50, db::Namings::All);
  ASSERT_EQ(todos.size(), 2u);
  EXPECT_EQ(todos[1].naming->table, QStringLiteral("NOTAS DO GRUPO"));
  EXPECT_TRUE(todos[1].naming->deletedWith);
  EXPECT_EQ(todos[1].values, QStringList{QStringLiteral("G8")});
  EXPECT_EQ(todos[1].rows, 1);
}
