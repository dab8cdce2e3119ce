// Two stations that lock each other's rows: the server breaks the
// deadlock by undoing one station's statement. The layer undoes that
// station's whole transaction, so the other goes on, and repeats it once;
// when the repetition does not read what the first run read, or would
// write over what another station wrote since it read, nothing is written
// and the user is told in Portuguese to save again. A transaction whose
// connection was cut is repeated under the same rule.

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/db/error.h"
#include "support/held_lock.h"
#include "support/test_database.h"

using db::ColumnType;
using testsupport::DbTest;

namespace {

const QString TextoDoConflito = QStringLiteral("Outra estação gravava os mesmos registros ao mesmo tempo que esta: nada foi gravado. Grave de novo.");

// Waits until `feito` holds or `desiste` is set (the other side ended, so
// that what is awaited will not come).
void ate(const std::atomic<bool>& desiste, const std::function<bool()>& feito) {
  while (!desiste && !feito()) std::this_thread::yield();
}

// What the server shows of a connection: whether it waits for a lock, and
// its statement (the last one, when it is idle).
struct Vista {
  bool bloqueada = false;
  QString comando;
};
Vista vista(db::Database& observador, const QVariant& pid) {
  observador.selectNative(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
  const db::Rows r = observador.selectNative(
      QStringLiteral("SELECT COALESCE(wait_event_type, '') = 'Lock', query FROM pg_stat_activity WHERE pid = CAST(? AS integer)"),
      {pid});
  if (r.rowCount == 0) return {};
  return {db::toFlag(r.values.at(0)), db::toText(r.values.at(1))};
}

void declaraContadores(db::Schema& s) {
  s.table(QStringLiteral("mestre1"), QStringLiteral("CONTADORES"))
      .col(QStringLiteral("id"), ColumnType::Int32)
      .col(QStringLiteral("v"), ColumnType::Int32)
      .key({QStringLiteral("id")});
}

class Conflito : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
    install(declaraContadores);
    bnc().execute(QStringLiteral("INSERT INTO CONTADORES (id, v) VALUES (1, 0), (2, 0)"));
    outra_ = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
    observador_ = testDatabase().connect();
    // This station finds the deadlock at once; the other waits long, so
    // that this one is always the station whose statement is undone.
    database().executeNative(QStringLiteral("SET deadlock_timeout = '20ms'"));
    outra_->database()->executeNative(QStringLiteral("SET deadlock_timeout = '60s'"));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // The transaction's last write, to row 2, and its commit: what the
  // station was told, empty when it saved.
  QString adois(db::Transaction& tx) {
    try {
      bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 2"));
      tx.commit();
      return {};
    } catch (const db::DbError& e) {
      tx.rollback();
      return e.description();
    }
  }
  QVariant pid(db::Database& d) { return d.selectNative(QStringLiteral("SELECT pg_backend_pid()")).values.at(0); }
  const db::Connection& dela() { return outra_->get(QStringLiteral("BNC")); }
  int valor(int id) {
    return bnc().scalar(QStringLiteral("SELECT v FROM CONTADORES WHERE id = ?"), {id}).toInt();
  }
  // The other station takes row 2, then waits for row 1, which this one holds.
  std::unique_ptr<testsupport::SegundaEstacao> outraTomaADoisEEspera() {
    auto e = std::make_unique<testsupport::SegundaEstacao>([this] {
      db::Transaction tx(dela().database());
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 2"));
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 1"));
      tx.commit();
    });
    EXPECT_TRUE(e->esperabloqueio(*observador_));
    return e;
  }

  std::unique_ptr<db::ConnectionSet> outra_;
  std::unique_ptr<db::Database> observador_;
};

}  // namespace

// The repetition reads what the first run read: both stations' work stands.
TEST_F(Conflito, ADeadlockedTransactionIsRepeatedOnceAndBothStationsWorkStands) {
  {
    db::Transaction tx(database());
    bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 1"));
    auto outra = outraTomaADoisEEspera();
    try {
      bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 2"));
      tx.commit();
    } catch (const db::DbError& e) {
      ADD_FAILURE() << e.what();
      tx.rollback();
    }
    outra->termina();
  }
  EXPECT_EQ(valor(1), 11);
  EXPECT_EQ(valor(2), 11);
}

// The first run read a row the other station then changed: the repetition
// reads another value, so the transaction writes nothing and says why, in
// the house's words.
TEST_F(Conflito, ARepetitionThatReadsOtherwiseWritesNothingAndAsksToSaveAgain) {
  QString dito;
  {
    db::Transaction tx(database());
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT v FROM CONTADORES WHERE id = 1 FOR UPDATE")).toInt(), 0);
    auto outra = outraTomaADoisEEspera();
    try {
      bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 2"));
      tx.commit();
      ADD_FAILURE() << "written over a row read before the other station changed it";
    } catch (const db::DbError& e) {
      dito = e.description();
      tx.rollback();
    }
    outra->termina();
  }
  EXPECT_EQ(dito, QStringLiteral("Outra estação gravava os mesmos registros ao mesmo tempo que esta: nada foi gravado. Grave de novo."));
  EXPECT_EQ(valor(1), 10);
  EXPECT_EQ(valor(2), 10);
  // The station goes on: its next transaction is its own again.
  db::Transaction tx(database());
  bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 1"));
  tx.commit();
  EXPECT_EQ(valor(1), 11);
}

// A third station changes row 1, already read and written by this one's
// first run, while the repetition runs, and commits only once the
// repetition waits to write the row again: the repetition read the row as
// the first run did, but its write would undo the other station's. It is
// refused, or goes on top; the other station's change is never lost.
TEST_F(Conflito, ARepetitionAfterADeadlockNeverWritesOverAChangeCommittedAfterItsReads) {
  auto terceira = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  const auto obsdela = testDatabase().connect(), obsterceira = testDatabase().connect();
  const QVariant esta = pid(database());
  std::atomic<bool> fim{false}, delasaiu{false}, temaum{false};
  QString dito;
  {
    db::Transaction tx(database());
    const int lido = bnc().scalar(QStringLiteral("SELECT v FROM CONTADORES WHERE id = 1")).toInt();
    bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = ? WHERE id = 1"), {lido + 1});
    // The other station takes row 2, then waits for row 1: it only locks
    // it, so the repetition reads it as before. Once it has row 1, the
    // third station asks for it and waits in turn.
    testsupport::SegundaEstacao outra([&] {
      const auto saiu = qScopeGuard([&] { delasaiu = true; });
      db::Transaction t(dela().database());
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 2"));
      dela().scalar(QStringLiteral("SELECT v FROM CONTADORES WHERE id = 1 FOR UPDATE"));
      temaum = true;
      ate(fim, [&] { return testsupport::SegundaEstacao::esperando(*obsdela) > 0; });
      t.commit();
    });
    EXPECT_TRUE(outra.esperabloqueio(*observador_));
    testsupport::SegundaEstacao maisuma([&] {
      const db::Connection& b = terceira->get(QStringLiteral("BNC"));
      ate(delasaiu, [&] { return temaum.load(); });
      db::Transaction t(b.database());
      b.execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1000 WHERE id = 1"));
      ate(fim, [&] { return vista(*obsterceira, esta).bloqueada; });
      t.commit();
    });
    dito = adois(tx);
    fim = true;
  }
  if (!dito.isEmpty()) {
    EXPECT_EQ(dito, TextoDoConflito);
  }
  EXPECT_EQ(valor(1), dito.isEmpty() ? 1001 : 1000) << "the third station's +1000 stands";
  EXPECT_EQ(valor(2), dito.isEmpty() ? 11 : 10);
}

// The connection is cut after the transaction read row 1 and wrote from
// what it read; another station then changes the row (in the road's turn,
// when the transaction took it) and holds its change until the repetition
// on the new connection waits for it. Having read the row as the first run
// did, the repetition would write over the change (an absolute write), or
// from a value the change made stale (a row of its own, written in the
// turn): it writes nothing and says so.
TEST_F(Conflito, ARepetitionAfterACutConnectionNeverWritesOverOrFromAChangeCommittedAfterItsReads) {
  const auto obsdela = testDatabase().connect();
  struct Caso {
    const char* nome;
    bool navez;
    const char* escrita;
  };
  for (const Caso& c : {Caso{"an absolute write", false, "UPDATE CONTADORES SET v = ? WHERE id = 1"},
                        Caso{"a row of its own in the road's turn", true, "INSERT INTO CONTADORES (id, v) VALUES (3, ?)"}}) {
    SCOPED_TRACE(c.nome);
    bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = 0"));
    const QVariant esta = pid(database());
    std::atomic<bool> fim{false}, mudou{false}, delasaiu{false};
    QString dito;
    {
      db::Transaction tx(database());
      if (c.navez) db::lockUntilCommit(database(), QStringLiteral("contadores"));
      const int lido = bnc().scalar(QStringLiteral("SELECT v FROM CONTADORES WHERE id = 1")).toInt();
      bnc().execute(QString::fromUtf8(c.escrita), {lido + 1});
      ASSERT_TRUE(db::toFlag(
          observador_->selectNative(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer), 60000)"), {esta}).values.at(0)));
      testsupport::SegundaEstacao outra([&] {
        const auto saiu = qScopeGuard([&] { delasaiu = true; });
        db::Transaction t(dela().database());
        if (c.navez) db::lockUntilCommit(dela().database(), QStringLiteral("contadores"));
        dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1000 WHERE id = 1"));
        const QString minha = testsupport::SegundaEstacao::transacao(dela().database());
        mudou = true;
        ate(fim, [&] {
          return testsupport::SegundaEstacao::esperando(*obsdela) > 0 || testsupport::SegundaEstacao::aguardada(*obsdela, minha);
        });
        t.commit();
      });
      ate(delasaiu, [&] { return mudou.load(); });
      dito = adois(tx);
      fim = true;
    }
    EXPECT_TRUE(dito.contains(QStringLiteral("nada foi gravado"))) << dito.toStdString();
    EXPECT_EQ(valor(1), 1000) << "the other station's +1000 stands";
    EXPECT_EQ(valor(2), 0);
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM CONTADORES WHERE id = 3")).toInt(), 0);
    // The repetition let the turn go with its transaction.
    EXPECT_TRUE(db::toFlag(observador_
                               ->selectNative(QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(?))"),
                                              {QStringLiteral("contadores")})
                               .values.at(0)));
  }
}

// After a deadlock the transaction is repeated; then the road takes a turn
// it had not taken, held by a third station that changed a row in it and
// ends only once this one waits for the turn. The repetition's snapshot
// was taken before that end: read under it, the row would be the stale
// one, and the road's own row written from it wrong. Taken so late, the
// turn repeats the transaction again, with the turn taken first.
TEST_F(Conflito, ATurnTakenAfterARepetitionBeganIsReadAfterItsLastHoldersEnd) {
  bnc().execute(QStringLiteral("INSERT INTO CONTADORES (id, v) VALUES (4, 0)"));
  auto terceira = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  const auto obsterceira = testDatabase().connect();
  const QVariant esta = pid(database());
  std::atomic<bool> fim{false}, navez{false}, saiu{false}, delasaiu{false};
  QString dito;
  testsupport::SegundaEstacao dona([&] {
    const auto fora = qScopeGuard([&] { saiu = true; });
    const db::Connection& b = terceira->get(QStringLiteral("BNC"));
    db::Transaction t(b.database());
    db::lockUntilCommit(b.database(), QStringLiteral("contadores"));
    b.execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1000 WHERE id = 4"));
    navez = true;
    ate(fim, [&] { return delasaiu && vista(*obsterceira, esta).bloqueada; });
    t.commit();
  });
  ate(saiu, [&] { return navez.load(); });
  {
    db::Transaction tx(database());
    bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 1"));
    testsupport::SegundaEstacao outra([&] {
      const auto fora = qScopeGuard([&] { delasaiu = true; });
      db::Transaction t(dela().database());
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 2"));
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 1"));
      t.commit();
    });
    EXPECT_TRUE(outra.esperabloqueio(*observador_));
    try {
      bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 2"));
      db::lockUntilCommit(database(), QStringLiteral("contadores"));
      const int lido = bnc().scalar(QStringLiteral("SELECT v FROM CONTADORES WHERE id = 4")).toInt();
      bnc().execute(QStringLiteral("INSERT INTO CONTADORES (id, v) VALUES (3, ?)"), {lido + 1});
      tx.commit();
    } catch (const db::DbError& e) {
      dito = e.description();
      tx.rollback();
    }
    fim = true;
  }
  EXPECT_EQ(valor(4), 1000) << "the third station's +1000 stands";
  if (!dito.isEmpty()) {
    EXPECT_EQ(dito, TextoDoConflito);
    EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM CONTADORES WHERE id = 3")).toInt(), 0);
  } else {
    EXPECT_EQ(valor(3), 1001) << "written from the row the turn's holder left";
    EXPECT_EQ(valor(1), 11);
    EXPECT_EQ(valor(2), 11);
  }
}

// In a level whose failed statement aborts the whole transaction, the
// repetition still waits for the station it held up: that station holds
// its work until it sees this one waiting for it, either for its end or
// for its row. Repeated at once, this one would meet the row changed
// after it began and write nothing; repeated after it, both stand.
TEST_F(Conflito, InsideAnAllOrNothingLevelTheRepetitionWaitsForTheStationItHeldUp) {
  const auto obsdela = testDatabase().connect();
  const QVariant esta = pid(database());
  std::atomic<bool> fim{false};
  {
    db::Transaction tx(database(), db::Transaction::AllOrNothing);
    bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 1"));
    testsupport::SegundaEstacao outra([&] {
      db::Transaction t(dela().database());
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 2"));
      const QString minha = db::toText(
          dela().database()
              .selectNative(QStringLiteral("SELECT virtualxid FROM pg_locks WHERE locktype = 'virtualxid' AND pid = pg_backend_pid()"))
              .values.at(0));
      dela().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 10 WHERE id = 1"));
      // Waiting for this station's end, the other asks the server, over
      // and over, whether its transaction is still there.
      ate(fim, [&] {
        const Vista v = vista(*obsdela, esta);
        return v.bloqueada || v.comando.contains(minha);
      });
      t.commit();
    });
    EXPECT_TRUE(outra.esperabloqueio(*observador_));
    try {
      bnc().execute(QStringLiteral("UPDATE CONTADORES SET v = v + 1 WHERE id = 2"));
      tx.commit();
    } catch (const db::DbError& e) {
      ADD_FAILURE() << e.what();
      tx.rollback();
    }
    fim = true;
  }
  EXPECT_EQ(valor(1), 11);
  EXPECT_EQ(valor(2), 11);
}

// A conflict a save could not repeat, and a write its lost connection cut
// off, are told as they stand, never sent to support; any other failure
// names its step. Each of the layer's own texts counts under its own
// number only.
TEST(ConflitoAviso, AConflictOrALostConnectionIsToldAsItIsAndAnyOtherFailureNamesItsStepForSupport) {
  const struct {
    int numero;
    QString texto;
    bool comoesta;
  } casos[] = {
      {db::err::FileInUse, TextoDoConflito, true},
      {db::err::GeneralFailure, db::lostWriteText(), true},
      {db::err::GeneralFailure, db::lostStatementText(), true},
      {db::err::GeneralFailure, db::lostCommitText(), true},
      {db::err::GeneralFailure, db::lostSharedTablesText(), true},
      {db::err::GeneralFailure, db::unreachableText(db::LostWrite::None), true},
      {db::err::GeneralFailure, db::unreachableText(db::LostWrite::NotCommitted), true},
      {db::err::GeneralFailure, db::unreachableText(db::LostWrite::Unknown), true},
      {db::err::FileInUse, QStringLiteral("arquivo em uso"), false},
      {db::err::GeneralFailure, TextoDoConflito, false},
      {db::err::FileInUse, db::lostWriteText(), false},
      {db::err::GeneralFailure, QStringLiteral("falha geral"), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    EXPECT_EQ(db::supportNotice(c.numero, c.texto, 870),
              c.comoesta ? c.texto
                         : QStringLiteral("Erro : %1 - %2 na linha: 870 Entre em contato com o suporte e informe o Número desta "
                                          "linha 870")
                               .arg(c.numero)
                               .arg(c.texto));
  }
}
