// Searches by a fragment ("LIKE '%' || ? || '%'") find the same rows on
// both backends, whatever the case, and on PostgreSQL the column's trigram
// index serves them.
#include <gtest/gtest.h>

#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "support/test_database.h"

using db::ColumnType;
using testsupport::DbTest;

namespace {

// Fills a small table with names that differ in case, accents and LIKE wildcards, then searches it
// by fragment through the statement in contem(). One test compares the codes found with fixed
// lists; the other asks the PostgreSQL planner which index it would use for the same statement.
class ContainsSearch : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre1"), QStringLiteral("NOMES"))
          .col(QStringLiteral("codigo"), ColumnType::Int32)
          .col(QStringLiteral("Nome Completo"), ColumnType::Text, 60)
          .key({QStringLiteral("codigo")})
          .containsIndex({QStringLiteral("Nome Completo")});
    });
    // The order matters: codes are given from 1 in this order, and the expected lists below name
    // rows by them, so new names belong at the end.
    const char* const nomes[] = {"José da Silva", "JOSÉ DA SILVA", "Jose da Silva", "Conceição Ltda", "CONCEICAO LTDA",
                                 "50% à vista",   "Ana_Maria",     "AnaXMaria"};
    int codigo = 0;
    for (const char* n : nomes)
      key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO NOMES (codigo, [Nome Completo]) VALUES (?, ?)"),
                                         {++codigo, QString::fromUtf8(n)});
  }
  static QString contem() {
    // The lists are compared element by element, so the rows must come back ordered by code.
    return QStringLiteral("SELECT codigo FROM NOMES WHERE [Nome Completo] LIKE '%' || ? || '%' ORDER BY codigo");
  }
};

TEST_F(ContainsSearch, FindsTheSameRowsWhateverTheCaseAndKeepsAccents) {
  const struct {
    const char* fragmento;
    QList<int> codigos;
  } casos[] = {
      {"josé", {1, 2}},      {"JOSE", {3}},      {"da sil", {1, 2, 3}}, {"ÇÃO", {4}},
      {"conceicao", {5}},    {"50%", {6}},       {"À VISTA", {6}},      {"a_m", {7}},
      {"nada disso", {}},    {"", {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& c : casos) {
    // Escaping makes the fragment's own % and _ literal: "a_m" finds Ana_Maria (7), while a bare _
    // would also match the X of AnaXMaria (8). An empty fragment leaves only the wildcards and
    // finds all eight rows.
    db::RecordSet rs =
        key(QStringLiteral("BNC")).query(contem(), {db::escapeLike(QString::fromUtf8(c.fragmento))});
    QList<int> achados;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) achados << int(rs[0].toInt());
    EXPECT_EQ(achados, c.codigos) << c.fragmento;
  }
}

TEST_F(ContainsSearch, TheTrigramIndexServesTheSearchOnTheServer) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the embedded database reads the table";
  // With so few rows the planner would normally read the whole table, whatever indexes exist.
  database().executeNative(QStringLiteral("SET enable_seqscan = off"));
  // EXPLAIN takes no bound value: the fragment is written in.
  QString sql = db::translate(db::Backend::Postgres, QStringLiteral("mestre1"), contem()).text;
  sql.replace(u'?', QStringLiteral("'silva'"));
  const db::Rows plano = database().selectNative(QStringLiteral("EXPLAIN ") + sql);
  // The setting belongs to the session, so it is put back before the plan is checked.
  database().executeNative(QStringLiteral("SET enable_seqscan = on"));
  QString texto;
  for (const QVariant& v : plano.values) texto += v.toString() + u'\n';
  EXPECT_TRUE(texto.contains(QStringLiteral("nomes contem nome completo"))) << texto.toStdString();
}

}  // namespace
