// The collation of the embedded text columns compares the stored text
// itself; it must order and match exactly as the comparison of the layer
// does, or sorts and the indexes built with it would disagree.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/db/record_set.h"
#include "platform/db/sqlite_support.h"
#include "support/test_database.h"

using db::ColumnType;
using testsupport::DbTest;

// The names go into a table with no key, so those that differ only in case are all stored. The
// test then checks the sort of the whole column and, name by name, how many rows an equality
// finds.
TEST_F(DbTest, EmbeddedTextSortsAndMatchesAsTheLayersComparison) {
  if (backend() != db::Backend::Sqlite) GTEST_SKIP() << "the collation is the embedded database's";
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("NOMES")).col(QStringLiteral("nome"), ColumnType::Text, 30);
  });
  const QStringList nomes{QStringLiteral("Ávila"),
                          QStringLiteral("avila"),
                          QStringLiteral("AVILA"),
                          QStringLiteral("Zé"),
                          QStringLiteral("zebra"),
                          QStringLiteral("Éder"),
                          QStringLiteral("eder"),
                          QStringLiteral("ação"),
                          QStringLiteral("ACAO"),
                          QStringLiteral("AÇÃO"),
                          QStringLiteral("b"),
                          QStringLiteral("B"),
                          QStringLiteral("ab"),
                          QStringLiteral("aB"),
                          QStringLiteral("a"),
                          QStringLiteral("Ab c"),
                          QStringLiteral("çedilha"),
                          QStringLiteral("Cedilha"),
                          QStringLiteral("[colchete"),
                          QStringLiteral("_traço"),
                          QStringLiteral("açúcar"),
                          QStringLiteral("AÇUCAR"),
                          QString(),
                          QStringLiteral("aç")};
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  for (const QString& n : nomes) bnc.execute(QStringLiteral("INSERT INTO NOMES (nome) VALUES (?)"), {n});
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT nome FROM NOMES ORDER BY nome"));
  QStringList ordem;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) ordem << rs[0].text();
  QStringList esperada = nomes;
  // The comparator must be a strict order, so equal names give false. Names that tie keep their
  // list order here, while the database may return them in either order.
  std::stable_sort(esperada.begin(), esperada.end(),
                   [](const QString& a, const QString& b) { return db::sqlite::compareText(a, b) < 0; });
  // A lost or extra row stops the test here, before the loop indexes both lists by the same
  // position.
  ASSERT_EQ(ordem.size(), esperada.size());
  // Ties are accepted by comparing instead of matching spelling: where "b" is expected, "B"
  // passes, since the two compare as 0.
  for (int i = 0; i < ordem.size(); ++i) EXPECT_EQ(db::sqlite::compareText(ordem[i], esperada[i]), 0) << i;
  for (const QString& n : nomes) {
    // The empty name takes part in the sort only; the count below leaves it out as well, so both
    // sides cover the same names.
    if (n.isEmpty()) continue;
    const auto iguais = std::count_if(nomes.begin(), nomes.end(),
                                      [&](const QString& m) { return !m.isEmpty() && db::sqlite::compareText(m, n) == 0; });
    // The name counts itself, so at least one row is expected: for "ab" it is two, "ab" and "aB",
    // while "Ab c" is longer and stays out.
    EXPECT_EQ(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM NOMES WHERE nome = ?"), {n}).toInt(), iguais) << n.toStdString();
  }
}
