#pragma once
// A second station's work run on a thread of its own while the test holds
// a transaction of the first station on the server: the test goes on once
// the work has ended or stands waiting for a lock another connection
// holds, so what it sees does not depend on how fast either thread runs.
// What the work throws is a failure of the test, never the end of the
// test program. Every wait has a deadline (Prazo), far beyond any
// machine's speed: past it the wait fails the test and returns, never
// spinning on.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "support/test_database.h"

namespace testsupport {

// How long a test waits for another station before it fails.
inline constexpr std::chrono::seconds Prazo{120};

// Another station: a connection set of its own on the test database, with
// the program's keys and `chaves` open.
inline std::unique_ptr<db::ConnectionSet> outraestacao(const TestDatabase& banco, const QStringList& chaves) {
  auto set = std::make_unique<db::ConnectionSet>();
  set->adopt(banco.connect());
  defineStandardKeys(*set);
  for (const QString& c : chaves) set->open(c);
  return set;
}

class SegundaEstacao {
 public:
  explicit SegundaEstacao(std::function<void()> trabalho)
      : thread_([this, trabalho = std::move(trabalho)] {
          try {
            trabalho();
          } catch (const std::exception& e) {
            ADD_FAILURE() << "the second station's work threw: " << e.what();
          } catch (...) {
            ADD_FAILURE() << "the second station's work threw";
          }
          fim_ = true;
        }) {}
  ~SegundaEstacao() { termina(); }
  SegundaEstacao(const SegundaEstacao&) = delete;
  SegundaEstacao& operator=(const SegundaEstacao&) = delete;

  // Returns once the work has ended, or once `quantas` connections of the
  // observer's database wait for a lock (PostgreSQL): true when they wait.
  bool esperambloqueio(db::Database& observador, int quantas) {
    const auto limite = std::chrono::steady_clock::now() + Prazo;
    for (;;) {
      if (fim_) return false;
      if (esperando(observador) >= quantas) return true;
      if (std::chrono::steady_clock::now() > limite) {
        ADD_FAILURE() << "the second station neither ended nor waited for a lock within the deadline";
        return false;
      }
      std::this_thread::yield();
    }
  }

  // Returns once the work has ended, or once a connection of the
  // observer's database waits for a lock (PostgreSQL): true when it waits.
  bool esperabloqueio(db::Database& observador) { return esperambloqueio(observador, 1); }
  // How many connections of the observer's database wait for a lock. The
  // server keeps the activity it showed a transaction until that ends: an
  // observer holding one is shown it afresh each time.
  static int esperando(db::Database& observador) {
    observador.selectNative(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
    const db::Rows r = observador.selectNative(
        QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'"));
    return int(db::toInteger(r.values.at(0)));
  }
  // The virtual transaction of `d`'s open transaction.
  static QString transacao(db::Database& d) {
    return db::toText(
        d.selectNative(QStringLiteral("SELECT virtualxid FROM pg_locks WHERE locktype = 'virtualxid' AND pid = pg_backend_pid()"))
            .values.at(0));
  }
  // Whether another connection of the observer's database asks the server,
  // over and over, whether transaction `vxid` has ended (a station waiting
  // for it before repeating its own).
  static bool aguardada(db::Database& observador, const QString& vxid) {
    observador.selectNative(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
    return observador
               .selectNative(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = current_database() "
                                            "AND pid <> pg_backend_pid() AND position(CAST(? AS text) IN query) > 0"),
                             {vxid})
               .rowCount > 0;
  }
  void termina() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> fim_{false};
  std::thread thread_;
};

// The same for several stations, numbered from 2 (the test's own being the
// first), each on a thread and a physical connection of its own to the
// server, with the standard keys and `chaves` open; a failure of a
// station's work is a failure of the test, naming the station.
class OutrasEstacoes {
 public:
  OutrasEstacoes(const db::ServerSettings& servidor, const QStringList& chaves, int quantas,
                 const std::function<void(db::ConnectionSet&, int)>& trabalho)
      : quantas_(quantas) {
    for (int n = 2; n < quantas + 2; ++n)
      threads_.emplace_back([this, servidor, chaves, trabalho, n] {
        try {
          db::ConnectionSet set;
          set.setServer(servidor);
          defineStandardKeys(set);
          for (const QString& chave : chaves) set.open(chave);
          trabalho(set, n);
          set.closeAll();
        } catch (const std::exception& e) {
          ADD_FAILURE() << "station " << n << ": " << e.what();
        }
        ++fim_;
      });
  }
  ~OutrasEstacoes() { termina(); }
  OutrasEstacoes(const OutrasEstacoes&) = delete;
  OutrasEstacoes& operator=(const OutrasEstacoes&) = delete;

  // Returns once each station's work has ended or waits for a lock
  // (PostgreSQL): how many wait.
  int esperambloqueio(db::Database& observador) {
    const auto limite = std::chrono::steady_clock::now() + Prazo;
    for (;;) {
      const int fim = fim_;
      if (fim == quantas_) return 0;
      const int esperam = SegundaEstacao::esperando(observador);
      if (esperam > 0 && fim + esperam >= quantas_) return esperam;
      if (std::chrono::steady_clock::now() > limite) {
        ADD_FAILURE() << "the other stations neither ended nor waited for a lock within the deadline";
        return esperam;
      }
      std::this_thread::yield();
    }
  }
  void termina() {
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
  }

 private:
  const int quantas_;
  std::atomic<int> fim_{0};
  std::vector<std::thread> threads_;
};

}  // namespace testsupport
