// The registers' browses and look-ups by name read an index in its order:
// neither backend sorts the rows of the table for them.

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "registers/schema.h"
#include "support/test_database.h"

namespace {

using testsupport::DbTest;

class BrowseIndexes : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { registers::declareSchema(s); });
  }
  // The backend's plan of a statement of the dialect on mestre1.
  QString plan(const QString& sql) {
    db::Database& d = database();
    const QString text = d.translation(QStringLiteral("mestre1"), sql).text;
    const db::Params values = sql.contains(u'?') ? db::Params{QStringLiteral("A")} : db::Params{};
    QStringList lines;
    if (backend() == db::Backend::Sqlite) {
      const db::Rows r = d.selectNative(QStringLiteral("EXPLAIN QUERY PLAN ") + text, values);
      const int columns = int(r.columns->list.size());
      for (int i = 0; i < r.rowCount; ++i) lines << r.values[size_t(i * columns + columns - 1)].toString();
    } else {
      // Sorting made as dear as it can be: a plan that still sorts has no index to read.
      db::Transaction tx(d);
      d.executeNative(QStringLiteral("SET LOCAL enable_sort = off"));
      // The server cannot prepare an EXPLAIN: the test's one value goes in as a literal.
      const db::Rows r = d.selectNative(QStringLiteral("EXPLAIN ") + QString(text).replace(u'?', QLatin1String("'A'")));
      for (const QVariant& v : r.values) lines << v.toString();
    }
    return lines.join(u'\n');
  }
};

}  // namespace

TEST_F(BrowseIndexes, BrowsesByNameReadAnIndexInOrder) {
  const char* const browses[] = {
      "SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] ORDER BY [CLIENTE]",
      "SELECT * FROM [CADASTRO DE CLIENTES] WHERE [CLIENTE] >= ? ORDER BY [CLIENTE]",
      "SELECT CODIGO, FORNECEDOR FROM [CADASTRO DE FORNECEDOR] WHERE FORNECEDOR >= ? ORDER BY FORNECEDOR",
      "SELECT [CODIGO DO PRODUTO], [PRODUTO E PECAS] FROM MATERIAIS WHERE [PRODUTO E PECAS] >= ? ORDER BY [PRODUTO E PECAS]",
      "SELECT CODIGO, DISCRIMINACAO FROM SERVICOS WHERE DISCRIMINACAO >= ? ORDER BY DISCRIMINACAO",
      "SELECT CODIGO, SERVICO FROM [SERVICO EXTRA] WHERE SERVICO >= ? ORDER BY SERVICO",
      "SELECT * FROM MUNICIPIOS WHERE [Nome_Município] >= ? ORDER BY [Nome_Município]",
  };
  for (const char* sql : browses) {
    SCOPED_TRACE(sql);
    const QString p = plan(QString::fromUtf8(sql));
    EXPECT_FALSE(p.contains(QLatin1String("TEMP B-TREE")) || p.contains(QLatin1String("Sort"))) << p.toStdString();
  }
}
