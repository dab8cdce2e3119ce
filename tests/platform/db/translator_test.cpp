/*
 * Checks how statements written in the application's SQL dialect are turned into SQLite or
 * PostgreSQL text, and how a value is escaped for LIKE. No database is opened: each translation
 * takes a backend, the catalog for unqualified tables and the statement, and the test looks at
 * what comes back or at the error thrown. The first test runs every statement through both
 * backends; the later ones, on the tables a statement names and on refused text, use SQLite alone.
 */
#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/sql_translator.h"

using db::Backend;

namespace {
// The expected texts are compared character for character, so spacing, quoting and the case of
// keywords all count.
struct Case {
  const char* sql;
  const char* sqlite;    // expected SQLite text
  const char* postgres;  // expected PostgreSQL text (nullptr: same as SQLite)
};
}  // namespace

// Names lose their brackets, go to lower case, accented letters included, and are quoted: [Código]
// becomes "código". A table without a catalog gets the one passed in, while mestre..t2 and
// mestre2.dbo.tabb keep their own and drop the owner part. Function names stay unquoted, and
// comments and a closing semicolon disappear.
TEST(Translator, QualifiesTablesQuotesNamesAndMapsTheDialect) {
  // PostgreSQL gets its own text where the two would answer differently. It sorts nulls as the
  // largest values and SQLite as the smallest, hence NULLS FIRST on ascending and NULLS LAST on
  // descending terms. Its LIKE minds case, hence ILIKE.
  const Case cases[] = {
      {"SELECT * FROM [CADASTRO DE CLIENTES] WHERE [Código] = ?",
       R"(SELECT * FROM "mestre1"."cadastro de clientes" WHERE "código" = ?)", nullptr},
      {"select Nome from Empresa e where e.CGC = ? and padrao = N'True'",
       R"(SELECT "nome" FROM "mestre1"."empresa" "e" WHERE "e"."cgc" = ? AND "padrao" = TRUE)", nullptr},
      {"SELECT a.x, b.y FROM mestre.[TAB A] AS a JOIN mestre2.dbo.tabb b ON a.id = b.id",
       R"(SELECT "a"."x", "b"."y" FROM "mestre"."tab a" AS "a" JOIN "mestre2"."tabb" "b" ON "a"."id" = "b"."id")", nullptr},
      {"SELECT * FROM t1, mestre..t2 WHERE x IN (SELECT y FROM t3)",
       R"(SELECT * FROM "mestre1"."t1", "mestre"."t2" WHERE "x" IN (SELECT "y" FROM "mestre1"."t3"))", nullptr},
      {"INSERT INTO [Itens] ([a], b) VALUES (?, 'it''s') RETURNING id",
       R"(INSERT INTO "mestre1"."itens" ("a", "b") VALUES (?, 'it''s') RETURNING "id")", nullptr},
      {"INSERT INTO t (k) VALUES (?) ON CONFLICT DO NOTHING",
       R"(INSERT INTO "mestre1"."t" ("k") VALUES (?) ON CONFLICT DO NOTHING)", nullptr},
      {"UPDATE t SET v = v + 1 WHERE d < NOW()", R"(UPDATE "mestre1"."t" SET "v" = "v" + 1 WHERE "d" < now())",
       R"(UPDATE "mestre1"."t" SET "v" = "v" + 1 WHERE "d" < LOCALTIMESTAMP(0))"},
      {"DELETE FROM staging -- comment\n WHERE 1 = 1;", R"(DELETE FROM "mestre1"."staging" WHERE 1 = 1)", nullptr},
      // A row lock until the transaction ends: SQLite's write transaction holds the database already.
      {"SELECT * FROM t WHERE k = ? LIMIT 1 for update", R"(SELECT * FROM "mestre1"."t" WHERE "k" = ? LIMIT 1)",
       R"(SELECT * FROM "mestre1"."t" WHERE "k" = ? LIMIT 1 FOR UPDATE)"},
      {"SELECT nome FROM t ORDER BY nome, data DESC LIMIT ?",
       R"(SELECT "nome" FROM "mestre1"."t" ORDER BY "nome", "data" DESC LIMIT ?)",
       R"(SELECT "nome" FROM "mestre1"."t" ORDER BY "nome" NULLS FIRST, "data" DESC NULLS LAST LIMIT ?)"},
      {"SELECT YEAR(d), LEN(n), CHARINDEX('a', n) FROM t WHERE n LIKE '%' || ? || '%'",
       R"(SELECT year("d"), len("n"), charindex('a', "n") FROM "mestre1"."t" WHERE "n" LIKE '%' || ? || '%')",
       R"(SELECT year("d"), len("n"), charindex('a', "n") FROM "mestre1"."t" WHERE CAST("n" AS text) ILIKE '%' || ? || '%')"},
      // A column under LIKE is matched as text on PostgreSQL, where a
      // trigram index serves it; an expression under LIKE is left as written.
      {"SELECT * FROM t k WHERE k.[Nome Fantasia] NOT LIKE ? OR a || b LIKE ? OR (c LIKE ?)",
       R"(SELECT * FROM "mestre1"."t" "k" WHERE "k"."nome fantasia" NOT LIKE ? OR "a" || "b" LIKE ? OR ("c" LIKE ?))",
       R"(SELECT * FROM "mestre1"."t" "k" WHERE CAST("k"."nome fantasia" AS text) NOT ILIKE ? OR "a" || "b" LIKE ? OR (CAST("c" AS text) ILIKE ?))"},
      // The null-safe comparison names no table.
      {"UPDATE t SET v = s.v FROM u s WHERE s.k = t.k AND (t.v IS DISTINCT FROM s.v OR t.w IS NOT DISTINCT FROM ?)",
       R"(UPDATE "mestre1"."t" SET "v" = "s"."v" FROM "mestre1"."u" "s" WHERE "s"."k" = "t"."k" AND ("t"."v" IS DISTINCT FROM "s"."v" OR "t"."w" IS NOT DISTINCT FROM ?))",
       nullptr},
      {"SELECT COUNT(*) FROM (SELECT x FROM t ORDER BY x) q",
       R"(SELECT count(*) FROM (SELECT "x" FROM "mestre1"."t" ORDER BY "x") "q")",
       R"(SELECT count(*) FROM (SELECT "x" FROM "mestre1"."t" ORDER BY "x" NULLS FIRST) "q")"},
  };
  for (const auto& c : cases) {
    const QString sql = QString::fromUtf8(c.sql);
    EXPECT_EQ(db::translate(Backend::Sqlite, QStringLiteral("mestre1"), sql).text, QString::fromUtf8(c.sqlite)) << c.sql;
    EXPECT_EQ(db::translate(Backend::Postgres, QStringLiteral("mestre1"), sql).text,
              QString::fromUtf8(c.postgres ? c.postgres : c.sqlite))
        << c.sql;
  }
}

TEST(Translator, ReportsCatalogsAndTheSingleTableOfPlainSelects) {
  // A filter and a sort leave the statement plain, so its one table is reported, by its translated
  // name: [Fila] comes back as fila, in the catalog passed in.
  auto tr =
      db::translate(Backend::Sqlite, QStringLiteral("mestre2"), QStringLiteral("SELECT * FROM [Fila] WHERE a = ? ORDER BY b"));
  EXPECT_EQ(tr.catalogs, QSet<QString>{QStringLiteral("mestre2")});
  EXPECT_EQ(tr.singleCatalog, QStringLiteral("mestre2"));
  EXPECT_EQ(tr.singleTable, QStringLiteral("fila"));

  // The unqualified a falls in mestre2 and b names mestre, so both catalogs are reported; with two
  // tables there is no single one.
  tr = db::translate(Backend::Sqlite, QStringLiteral("mestre2"), QStringLiteral("SELECT * FROM a JOIN mestre.b ON a.x = b.x"));
  EXPECT_EQ(tr.catalogs, (QSet<QString>{QStringLiteral("mestre2"), QStringLiteral("mestre")}));
  EXPECT_TRUE(tr.singleTable.isEmpty());
  // The first three read one table, yet their result rows do not stand for its stored rows one by
  // one; the last reads a second table in its subquery. All must leave the single table empty.
  for (const char* notPlain : {"SELECT COUNT(*) FROM t", "SELECT DISTINCT a FROM t", "SELECT a FROM t GROUP BY a",
                               "SELECT * FROM t WHERE a IN (SELECT a FROM u)"})
    EXPECT_TRUE(db::translate(Backend::Sqlite, QStringLiteral("m"), QString::fromUtf8(notPlain)).singleTable.isEmpty())
        << notPlain;
}

TEST(Translator, RefusesTextOutsideTheDialect) {
  // In order: an unclosed string, an unclosed bracket, a variable, a second statement, and a
  // parenthesis missing on either side. A semicolon alone at the end is accepted, as the DELETE
  // case above shows; it is the text after it that is refused.
  for (const char* bad : {"SELECT 'open", "SELECT [open", "SELECT @x", "SELECT 1; DELETE FROM t", "SELECT (1", "SELECT 1)"}) {
    try {
      db::translate(Backend::Sqlite, QStringLiteral("mestre1"), QString::fromUtf8(bad));
      // Reached only when nothing was thrown; it records the failure and the loop goes on to the
      // next text.
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.number(), db::err::CommandError) << bad;
    }
  }
}

// The percent sign, the underscore and the backslash each gain a backslash, so they match
// themselves. The backslash needs it too, or one in the value would be read as escaping the
// character after it.
TEST(Translator, EscapesLikeValues) { EXPECT_EQ(db::escapeLike(QStringLiteral(R"(50%_a\b)")), QStringLiteral(R"(50\%\_a\\b)")); }
