// The embedded collation and functions: the collation on the stored UTF-8
// compares as compareText() does, and the loadable extension lets the
// sqlite3 shell open a catalog and compare and compute alike.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <map>

#include "platform/db/connection.h"
#include "platform/db/sqlite_support.h"
#include "support/test_database.h"

using db::ColumnType;
using testsupport::DbTest;

namespace {

// Texts that tell a byte order, a code point order and the UTF-16 order of
// the folded units apart: case, accents, prefixes, trailing blanks, a
// non-ASCII character that folds to ASCII (the Kelvin sign), one beyond
// the basic plane and one above the surrogates; runs of ASCII in either
// case that go on into such characters.
const char* const Texts[] = {"",       "a",      "A",           "ab",      "Ab ",   "abc",    "ABD",   "ação",  "AÇÃO",
                             "acao",   "Zebra",  "zebra",       "émile",   "Émile", "\u212A", "k",     "K",     "ſ",
                             "s",      "ß",      "ss",          "Σ",       "σ",     "ς",      "Ωmega", "ωmega", "\U0001F600",
                             "\uE000", "\uFFFD", "a\U0001F600", "a\uE000", "日本",  "日本語", "~",     "é~",    "e\u0301",
                             "aB\u212A", "abk", "ABk~", "Abß", "abs"};

class Collation : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (backend() != db::Backend::Sqlite) GTEST_SKIP() << "the server compares with citext";
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre1"), QStringLiteral("TEXTOS"))
          .col(QStringLiteral("id"), ColumnType::Int32)
          .col(QStringLiteral("n"), ColumnType::Text, 20)
          .key({QStringLiteral("id")});
    });
    for (int i = 0; i < int(std::size(Texts)); ++i)
      key(QStringLiteral("BNC"))
          .execute(QStringLiteral("INSERT INTO TEXTOS (id, n) VALUES (?, ?)"), {i, QString::fromUtf8(Texts[i])});
  }
  static int expected(int a, int b) {
    const int c = db::sqlite::compareText(QString::fromUtf8(Texts[a]), QString::fromUtf8(Texts[b]));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  QString catalogFile() { return database().catalogFile(QStringLiteral("mestre1")); }
};

const char* const PairsSql =
    "SELECT a.id, b.id, (a.n > b.n) - (a.n < b.n) FROM \"mestre1\".\"textos\" a, \"mestre1\".\"textos\" b ORDER BY a.id, b.id";

// The sqlite3 shell on a catalog file, with the extension loaded or not.
struct Shell {
  int exitCode = -1;
  QString out, err;
};
Shell shell(const QString& file, const QString& sql, bool withExtension) {
  QStringList args;
  if (withExtension)
    args << QStringLiteral("-cmd") << QStringLiteral(".load %1").arg(QStringLiteral(TARVENDO_SQLITE_EXTENSION_FILE));
  args << file << sql;
  QProcess p;
  p.start(QStringLiteral("/usr/bin/sqlite3"), args);
  Shell r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitCode();
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

}  // namespace

TEST_F(Collation, StoredTextsCompareAsCompareTextDoes) {
  const db::Rows r = database().selectNative(QString::fromLatin1(PairsSql));
  ASSERT_EQ(r.rowCount, int(std::size(Texts) * std::size(Texts)));
  for (int i = 0; i < r.rowCount; ++i) {
    const int a = r.values[size_t(3 * i)].toInt(), b = r.values[size_t(3 * i + 1)].toInt();
    EXPECT_EQ(r.values[size_t(3 * i + 2)].toInt(), expected(a, b)) << Texts[a] << " : " << Texts[b];
  }
  // An index walks the same order.
  database().executeNative(QStringLiteral("CREATE INDEX \"mestre1\".\"textos por n\" ON \"textos\" (\"n\")"));
  const db::Rows ordered = database().selectNative(QStringLiteral("SELECT id FROM \"mestre1\".\"textos\" ORDER BY n, id"));
  for (int i = 1; i < ordered.rowCount; ++i)
    EXPECT_LE(expected(ordered.values[size_t(i - 1)].toInt(), ordered.values[size_t(i)].toInt()), 0);
}

TEST_F(Collation, TheShellOpensACatalogWithTheExtensionAndComparesAlike) {
  if (!QFileInfo::exists(QStringLiteral("/usr/bin/sqlite3"))) GTEST_SKIP() << "no sqlite3 shell";
  const QString file = catalogFile();
  const Shell without = shell(file, QStringLiteral("SELECT n FROM textos ORDER BY n"), false);
  EXPECT_TRUE(without.err.contains(QStringLiteral("no such collation sequence"))) << without.err.toStdString();

  const Shell pairs = shell(file, QString::fromLatin1(PairsSql).remove(QStringLiteral("\"mestre1\".")), true);
  ASSERT_EQ(pairs.exitCode, 0) << pairs.err.toStdString();
  const QStringList lines = pairs.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), qsizetype(std::size(Texts) * std::size(Texts)));
  for (const QString& line : lines) {
    const QStringList f = line.split(u'|');
    ASSERT_EQ(f.size(), 3) << line.toStdString();
    const int a = f[0].toInt(), b = f[1].toInt();
    EXPECT_EQ(f[2].toInt(), expected(a, b)) << Texts[a] << " : " << Texts[b];
  }

  // The functions of the dialect answer in the shell as through the layer.
  const QString functions = QStringLiteral(
      "SELECT upper('ação'), lower('AÇÃO'), len('ab  '), charindex('ÇÃ', 'ação'), "
      "(SELECT count(*) FROM textos WHERE n LIKE '%çã%'), (SELECT count(*) FROM textos WHERE n = 'ZEBRA'), "
      "month('2024-03-15 10:00:00')");
  const Shell computed = shell(file, functions, true);
  ASSERT_EQ(computed.exitCode, 0) << computed.err.toStdString();
  const db::Rows layer = database().selectNative(
      QString(functions).replace(QStringLiteral("FROM textos"), QStringLiteral("FROM \"mestre1\".\"textos\"")));
  QStringList viaLayer;
  for (const QVariant& v : layer.values) viaLayer << v.toString();
  EXPECT_EQ(computed.out.trimmed(), viaLayer.join(u'|'));
  EXPECT_EQ(viaLayer, (QStringList{QStringLiteral("AÇÃO"), QStringLiteral("ação"), QStringLiteral("2"), QStringLiteral("2"),
                                   QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")}));
}
