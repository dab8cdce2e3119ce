#pragma once
// The order a road that moves several products takes their stock locks
// in, seen on the server: a connection holds the lock of the product the
// database sorts first (ORDER BY the products' code column), the road runs
// on a connection of its own until it waits for that lock, and the test's
// connection asks which of the other products' locks the road holds
// meanwhile. A road that takes them in the database's order holds
// none: it waits before it takes any other.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "support/held_lock.h"
#include "support/test_database.h"

namespace testsupport {

// The products (of MATERIAIS) in the database's order of their codes.
inline QStringList ordemdobanco(const db::Connection& bnc, const QStringList& produtos) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT [CODIGO DO PRODUTO] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] IN (%1) "
                                                    "ORDER BY [CODIGO DO PRODUTO]")
                                         .arg(db::placeholders(produtos.size())),
                                     db::Params(produtos.cbegin(), produtos.cend()));
  QStringList l;
  for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString();
  return l;
}

// The products whose lock the road held while it waited for the first
// one's (empty for a road that keeps the database's order). `estrada` runs
// on a connection set of its own with the standard keys, `chaves` open.
inline QStringList travasantesdaprimeira(const TestDatabase& banco, const db::Connection& bnc, const QStringList& produtos,
                                         const QStringList& chaves, const std::function<void(db::ConnectionSet&)>& estrada) {
  const QStringList ordem = ordemdobanco(bnc, produtos);
  const auto nome = [](const QString& p) { return QStringLiteral("estoque.") + p.trimmed().toUpper(); };
  // The first product's lock held on a connection of its own; the test's
  // connection, outside any transaction, sees the road wait and asks.
  const std::unique_ptr<db::Database> primeira = banco.connect();
  primeira->begin();
  db::lockUntilCommit(*primeira, nome(ordem.front()));
  db::Database& d = bnc.database();
  QStringList tomadas;
  {
    SegundaEstacao junto([&] {
      db::ConnectionSet set;
      set.adopt(banco.connect());
      defineStandardKeys(set);
      for (const QString& c : chaves) set.open(c);
      estrada(set);
      set.closeAll();
    });
    const bool esperou = junto.esperabloqueio(d);
    EXPECT_TRUE(esperou) << "the road never waited for the first product's lock";
    if (esperou) {
      for (qsizetype i = 1; i < ordem.size(); ++i) {
        d.begin();
        const db::Rows r = d.selectNative(QStringLiteral("SELECT pg_try_advisory_xact_lock(hashtext(?))"), {nome(ordem[i])});
        d.rollback();
        if (!db::toFlag(r.values.at(0))) tomadas << ordem[i];
      }
    }
    primeira->commit();
  }
  return tomadas;
}

}  // namespace testsupport
