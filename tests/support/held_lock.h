#pragma once
// A second station's work run on a thread of its own while the test holds
// a transaction of the first station on the server: the test goes on once
// the work has ended or stands waiting for a lock another connection
// holds, so what it sees does not depend on how fast either thread runs.

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "support/test_database.h"

namespace testsupport {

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
          trabalho();
          fim_ = true;
        }) {}
  ~SegundaEstacao() { termina(); }
  SegundaEstacao(const SegundaEstacao&) = delete;
  SegundaEstacao& operator=(const SegundaEstacao&) = delete;

  // Returns once the work has ended, or once `quantas` connections of the
  // observer's database wait for a lock (PostgreSQL): true when they wait.
  bool esperabloqueio(db::Database& observador, int quantas = 1) {
    for (;;) {
      if (fim_) return false;
      const db::Rows r = observador.selectNative(
          QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'"));
      if (db::toInteger(r.values.at(0)) >= quantas) return true;
      std::this_thread::yield();
    }
  }
  void termina() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> fim_{false};
  std::thread thread_;
};

// Two stations at once, the first holding its transaction open while the
// second runs. On the server `primeira` runs on a connection set of its own
// (with `chaves` open) inside a transaction held until `segunda`, on the
// test's own connections, has ended or waits for a lock; then it commits.
// On the embedded database, which serves one machine, the two take turns
// whole on the test's connections. True when the second waited for the
// first (on the embedded database, always).
inline bool segurando(const TestDatabase& banco, const QStringList& chaves,
                      const std::function<void(db::ConnectionSet&)>& primeira, const std::function<void()>& segunda) {
  if (testBackend() != db::Backend::Postgres) {
    {
      db::Transaction tr(db::connections().get(chaves.front()).database());
      primeira(db::connections());
      tr.commit();
    }
    segunda();
    return true;
  }
  const std::unique_ptr<db::ConnectionSet> outra = outraestacao(banco, chaves);
  db::Database& d = outra->get(chaves.front()).database();
  db::Transaction tr(d);
  primeira(*outra);
  bool esperou = false;
  {
    SegundaEstacao esta(segunda);
    esperou = esta.esperabloqueio(d);
    tr.commit();
  }
  return esperou;
}

}  // namespace testsupport
