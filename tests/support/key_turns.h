#pragma once
// Roads that look a row up by its key and add it when it is not there:
// written twice by one station, and by two at once, each leaves one row.
// On the server the first station's write is held open while the second
// one's runs: the second waits for the key's turn, then finds the row, and
// is never refused by the database.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <span>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "support/held_lock.h"
#include "support/test_database.h"

namespace testsupport {

struct EscritaDaChave {
  const char* nome;
  // The write, through a station's connections.
  std::function<void(db::ConnectionSet&)> escreve;
  const char* chave;  // the connection the count reads through
  const char* conta;  // the count of the key's rows
  // Empties what the write leaves (the first pass's row) before the
  // stations meet; none: the count turned into a DELETE.
  const char* apaga = nullptr;
};

inline qint64 contalinhas(const EscritaDaChave& c) {
  return db::toInteger(db::connections().get(QString::fromLatin1(c.chave)).scalar(QString::fromLatin1(c.conta)));
}

// Every case written twice by this station, then (on the server) by two
// stations at once, the first held open; `chaves`: the keys a station opens.
inline void umalinhaporchave(TestDatabase& banco, std::span<const EscritaDaChave> casos, const QStringList& chaves) {
  for (const EscritaDaChave& c : casos) {
    SCOPED_TRACE(c.nome);
    c.escreve(db::connections());
    c.escreve(db::connections());
    EXPECT_EQ(contalinhas(c), 1);
  }
  if (testBackend() != db::Backend::Postgres) return;
  for (const EscritaDaChave& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString apaga =
        c.apaga ? QString::fromLatin1(c.apaga)
                : QString::fromLatin1(c.conta).replace(QStringLiteral("SELECT COUNT(*) FROM"), QStringLiteral("DELETE FROM"));
    db::connections().get(QString::fromLatin1(c.chave)).execute(apaga);
    ASSERT_EQ(contalinhas(c), 0);
    const std::unique_ptr<db::ConnectionSet> outra = outraestacao(banco, chaves);
    bool recusada = false;
    {
      db::Transaction segurada(*outra->database());
      c.escreve(*outra);
      SegundaEstacao esta([&] {
        try {
          c.escreve(db::connections());
        } catch (const std::exception& e) {
          ADD_FAILURE() << e.what();
          recusada = true;
        }
      });
      EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
      segurada.commit();
    }
    EXPECT_FALSE(recusada);
    EXPECT_EQ(contalinhas(c), 1);
  }
}

// The table as the previous version left it: without its first unique
// index, so that rows stored twice under its key can be written.
inline void semchaveunica(db::Database& banco, const db::TableDef& t) {
  banco.executeNative(
      QStringLiteral("DROP INDEX %1.%2")
          .arg(db::quoteIdentifier(t.catalog), db::quoteIdentifier(db::uniqueIndexName(t, t.uniqueIndexes.front()))));
}

}  // namespace testsupport
