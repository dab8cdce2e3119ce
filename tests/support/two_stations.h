#pragma once
// Two stations at once, each on a physical connection of its own to the
// test database with the standard keys and the given one open: the work
// runs in both (given the station's number, 1 or 2) and the call tells
// whether both finished without failing.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/db/connection.h"
#include "support/test_database.h"

namespace testregistros {

inline bool duasestacoes(const db::ServerSettings& servidor, const QString& chave,
                         const std::function<void(const db::Connection&, int)>& trabalho) {
  std::atomic<int> falhas{0};
  auto estacao = [&](int n) {
    try {
      db::ConnectionSet set;
      set.setServer(servidor);
      testsupport::defineStandardKeys(set);
      set.open(chave);
      trabalho(set.get(chave), n);
      set.closeAll();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "station " << n << ": " << e.what();
      ++falhas;
    }
  };
  std::thread a(estacao, 1), b(estacao, 2);
  a.join();
  b.join();
  return falhas.load() == 0;
}

// A write of another station through key `chave`: on the server from a
// connection of its own, written as ESTACAO1's; on the embedded database,
// which serves one machine, through the test's own connection.
inline void outraestacao(const testsupport::TestDatabase& banco, const QString& chave, const QString& sql,
                         const db::Params& p) {
  if (testsupport::testBackend() != db::Backend::Postgres) {
    db::connections().get(chave).execute(sql, p);
    return;
  }
  EXPECT_TRUE(duasestacoes(banco.settings(), chave, [&](const db::Connection& c, int n) {
    if (n != 1) return;
    c.owner().setWriter(QStringLiteral("ESTACAO1"));
    c.execute(sql, p);
  }));
}

// A write of another station on either backend: the test's own
// connections write under that station's name while `escrita` runs.
inline void comooutraestacao(const std::function<void()>& escrita, const QString& estacao = QStringLiteral("ESTACAO2")) {
  const QString minha = db::connections().writer();
  db::connections().setWriter(estacao);
  escrita();
  db::connections().setWriter(minha);
}

}  // namespace testregistros
