#pragma once
// Stations writing one key at once, the test's own station first with its
// write held open in a transaction: on the server the other stations, each
// on a physical connection of its own, run while it is held, and the test
// sees every one of them wait for it before it commits; on the embedded
// database, which serves one machine, they run after it through the test's
// own connection set (other screens of the same station).

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "support/held_lock.h"
#include "support/test_database.h"

namespace testsupport {

// `primeira` is the test's own station's write; `outra` that of each other
// station (numbered from 2 to `estacoes`), with its set, the keys `chaves`
// open on it.
inline void comaprimeiraaberta(const TestDatabase& banco, int estacoes, const QStringList& chaves,
                               const std::function<void()>& primeira, const std::function<void(db::ConnectionSet&, int)>& outra) {
  db::Database& d = *db::connections().database();
  if (testBackend() != db::Backend::Postgres) {
    {
      db::Transaction tr(d);
      primeira();
      tr.commit();
    }
    for (int n = 2; n <= estacoes; ++n) outra(db::connections(), n);
    return;
  }
  const auto observador = banco.connect();  // outside the held transaction, which sees no waits
  db::Transaction tr(d);
  primeira();
  OutrasEstacoes outras(banco.settings(), chaves, estacoes - 1, outra);
  EXPECT_EQ(outras.esperambloqueio(*observador), estacoes - 1) << "stations that waited for the first one's turn";
  tr.commit();
  outras.termina();
}

}  // namespace testsupport
