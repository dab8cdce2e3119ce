#pragma once
// Roads that look a row up by its key and add it when it is not there:
// written twice by one station, and by two at once, each leaves one row.
// On the server the first station's write is held open while the second
// one's runs: the second waits for the key's turn, then finds the row, and
// is never refused by the database. And the turn each road takes is the
// layer's of its table and key, which any other road of that key waits for.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <span>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/turn_insert.h"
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

// On the server: another station's transaction, holding open what
// `segura` wrote through that station's connections (opened for `chaves`),
// while `escreve` runs here. EXPECTs that this station waited for the
// other and was not refused; the other station then commits.
inline void comaoutrasegurando(TestDatabase& banco, const QStringList& chaves,
                               const std::function<void(db::ConnectionSet&)>& segura,
                               const std::function<void(db::ConnectionSet&)>& escreve) {
  const std::unique_ptr<db::ConnectionSet> outra = outraestacao(banco, chaves);
  bool recusada = false;
  {
    db::Transaction segurada(*outra->database());
    segura(*outra);
    SegundaEstacao esta([&] {
      try {
        escreve(db::connections());
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        recusada = true;
      }
    });
    EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
    segurada.commit();
  }
  EXPECT_FALSE(recusada);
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
    comaoutrasegurando(banco, chaves, c.escreve, c.escreve);
    EXPECT_EQ(contalinhas(c), 1);
  }
}

// A road that adds a row of a keyed table, and the key's turn it must
// take: the layer's turn of the table and key (db::takeKeyTurn,
// insertIfAbsent, openForSave), the one every other road writing that key
// takes, never a name of its own.
struct VezDaChave {
  const char* nome;
  // The road, through a station's connections.
  std::function<void(db::ConnectionSet&)> escreve;
  const char* chave;  // the connection of the table's catalog
  const char* tabela;
  // The key's columns and values, in the key's order, as the road takes
  // them; the row another road adds under that turn has them.
  QStringList colunas;
  db::Params valores;
};

// On the server, for every case: another station adds the key's row
// through the layer's own insert-if-absent and holds its transaction open
// while the road runs here; the road waits for that turn, then finds the
// row (one row, never the database's refusal).
inline void esperaavezdachave(TestDatabase& banco, std::span<const VezDaChave> casos, const QStringList& chaves) {
  if (testBackend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  for (const VezDaChave& c : casos) {
    SCOPED_TRACE(c.nome);
    QStringList partes;
    db::ColumnValues linha;
    for (qsizetype i = 0; i < c.colunas.size(); ++i) {
      partes << u'[' + c.colunas[i] + QStringLiteral("] = ?");
      linha.push_back({c.colunas[i], c.valores[i]});
    }
    const db::SqlCondition onde{partes.join(QStringLiteral(" AND ")), c.valores};
    const db::Connection& minha = db::connections().get(QString::fromLatin1(c.chave));
    const QString tabela = QString::fromLatin1(c.tabela);
    minha.execute(QStringLiteral("DELETE FROM [%1] WHERE %2").arg(tabela, onde.sql), onde.params);
    comaoutrasegurando(
        banco, chaves,
        [&](db::ConnectionSet& outra) {
          const db::Connection& dela = outra.get(QString::fromLatin1(c.chave));
          // A table whose rows repeat is held to one row a key by the turn alone.
          bool declarada = true;
          try {
            db::holdsLookedUpKey(dela, tabela, onde);
          } catch (const db::DbError&) {
            declarada = false;
          }
          EXPECT_TRUE(declarada ? db::insertIfAbsent(dela, tabela, onde, linha) : db::insertUnderTurn(dela, tabela, onde, linha));
        },
        c.escreve);
    EXPECT_EQ(
        db::toInteger(minha.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(tabela, onde.sql), onde.params)), 1);
  }
}

// The table as the previous version left it: without its first unique
// index, so that rows stored twice under its key can be written. A table
// that declares none fails the test here.
inline void semchaveunica(db::Database& banco, const db::TableDef& t) {
  ASSERT_FALSE(t.uniqueIndexes.empty()) << (t.catalog + u'.' + t.name).toStdString() << " declares no unique key";
  banco.executeNative(
      QStringLiteral("DROP INDEX %1.%2")
          .arg(db::quoteIdentifier(t.catalog), db::quoteIdentifier(db::uniqueIndexName(t, t.uniqueIndexes.front()))));
}

}  // namespace testsupport
