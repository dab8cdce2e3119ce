#pragma once
// Stations at once, each on a physical connection of its own to the test
// database: the work runs in each (given the station's number) and the call
// tells whether all finished without failing. Two stations with one key
// open: duasestacoes.

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "platform/db/connection.h"
#include "support/test_database.h"

namespace testregistros {

// Several stations at once, each on a physical connection of its own to
// the test database with the standard keys and the given ones open, all
// starting their work together (given the station's number, from 1).
inline bool estacoes(const db::ServerSettings& servidor, const QStringList& chaves, int quantas,
                     const std::function<void(db::ConnectionSet&, int)>& trabalho) {
  std::atomic<int> falhas{0};
  std::latch largada(quantas);
  auto estacao = [&](int n) {
    try {
      db::ConnectionSet set;
      set.setServer(servidor);
      testsupport::defineStandardKeys(set);
      for (const QString& chave : chaves) set.open(chave);
      largada.arrive_and_wait();
      trabalho(set, n);
      set.closeAll();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "station " << n << ": " << e.what();
      ++falhas;
    }
  };
  std::vector<std::thread> todas;
  for (int n = 1; n <= quantas; ++n) todas.emplace_back(estacao, n);
  for (std::thread& t : todas) t.join();
  return falhas.load() == 0;
}

inline bool duasestacoes(const db::ServerSettings& servidor, const QString& chave,
                         const std::function<void(const db::Connection&, int)>& trabalho) {
  return estacoes(servidor, {chave}, 2, [&](db::ConnectionSet& set, int n) { trabalho(set.get(chave), n); });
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
