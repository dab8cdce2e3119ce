#pragma once
// Two stations at once, the first holding its transaction open while the
// second runs, on either backend.

#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "support/held_lock.h"
#include "support/test_database.h"

namespace testsupport {

// On the server `primeira` runs on a connection set of its own (with
// `chaves` open) inside a transaction held until `segunda`, on the test's
// own connections, has ended or waits for a lock; then it commits. On the
// embedded database, which serves one machine, the two take turns whole on
// the test's connections. True when the second waited for the first (on
// the embedded database, always).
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

// The same two, the first one's transaction committed before the second
// runs: on the server `primeira` on a connection set of its own, on the
// embedded database on the test's connections.
inline void comaprimeiracomitada(const TestDatabase& banco, const QStringList& chaves,
                                 const std::function<void(db::ConnectionSet&)>& primeira, const std::function<void()>& segunda) {
  std::unique_ptr<db::ConnectionSet> outra;
  if (testBackend() == db::Backend::Postgres) outra = outraestacao(banco, chaves);
  db::ConnectionSet& set = outra ? *outra : db::connections();
  {
    db::Transaction tr(set.get(chaves.front()).database());
    primeira(set);
    tr.commit();
  }
  segunda();
}

}  // namespace testsupport
