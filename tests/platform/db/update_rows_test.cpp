// The schema update's writes of many rows by their keys: each row gets its
// own values, of every column type, NULL included, in statements of many
// rows each, by an identity or by the layer's hidden key.

#include <gtest/gtest.h>

#include "platform/db/installer.h"
#include "platform/db/values.h"
#include "support/test_database.h"

using db::ColumnType;

namespace {

// Runs one bulk update against two tables with the same six data columns, one with an identity
// column and one where the rows are reached through db::HiddenKeyColumn. For each table, 500 equal
// rows are inserted, their keys are read back, and new values for alternate rows go to
// db::updateRows together with one key that no row holds. Both reads are ordered by the key, so
// position i means the same row before and after the update, and the checks can work out the
// expected values from i.
class LinhasPorChave : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      for (const bool identidade : {true, false}) {
        auto t = s.table(QStringLiteral("mestre1"), identidade ? QStringLiteral("COM ID") : QStringLiteral("SEM ID"));
        if (identidade) t.col(QStringLiteral("id"), ColumnType::Identity);
        t.col(QStringLiteral("texto"), ColumnType::Text, 20)
            .col(QStringLiteral("numero"), ColumnType::Int32)
            .col(QStringLiteral("valor"), ColumnType::Money)
            .col(QStringLiteral("dia"), ColumnType::DateTime)
            .col(QStringLiteral("marca"), ColumnType::Bool)
            .col(QStringLiteral("taxa"), ColumnType::Double);
      }
    });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
};

TEST_F(LinhasPorChave, EachRowTakesItsOwnValues) {
  for (const auto& [tabela, chave] : {std::pair{"COM ID", "id"}, std::pair{"SEM ID", db::HiddenKeyColumn}}) {
    SCOPED_TRACE(tabela);
    const db::TableDef& t = db::declaredTable(QStringLiteral("mestre1"), QLatin1String(tabela));
    // All rows start out equal, so a value written to the wrong row shows up in the comparison.
    // "velho" marks the rows that the update must leave alone.
    std::vector<QVariantList> vazias(500, QVariantList{QStringLiteral("velho"), 0, QVariant(), QVariant(), false, 0.0});
    db::insertRows(database(), t, {QStringLiteral("texto"), QStringLiteral("numero"), QStringLiteral("valor"), QStringLiteral("dia"),
                                   QStringLiteral("marca"), QStringLiteral("taxa")},
                   vazias);
    const db::Rows chaves = database().select(QStringLiteral("mestre1"), QStringLiteral("SELECT [%1] FROM [%2] ORDER BY [%1]")
                                                                             .arg(QLatin1String(chave), QLatin1String(tabela)));
    // Fatal, because the loop below indexes up to position 498. The query selects one column, so
    // values[i] is the key of row i.
    ASSERT_EQ(chaves.rowCount, 500);
    std::vector<QVariantList> novas;
    // Takes the 250 even positions. For i = 2 the row is "L2", 2, 202 cents, 3 January 2026 at
    // 9:30, false (2 % 4 is 2) and 0.25. Eighths have an exact binary form, so the double comes
    // back without rounding.
    for (int i = 0; i < 500; i += 2)
      novas.push_back({chaves.values[size_t(i)], QStringLiteral("L%1").arg(i), i, QVariant::fromValue(db::Money::fromCents(i * 101)),
                       QDateTime(QDate(2026, 1, 1).addDays(i), QTime(9, 30)), i % 4 == 0, i / 8.0});
    // No row has this key. The update must pass over it without failing or inserting a row, which
    // the count at the end checks.
    novas.push_back({QVariant(qint64(999999)), QStringLiteral("ninguém"), 1, QVariant(), QVariant(), true, 1.0});
    // The last row's own NULLs.
    novas[1][1] = QVariant();
    // novas[1] is the row for i == 2. Index 0 holds the key, so 1 is texto and 4 is dia, and the
    // checks below single out i == 2 for these two columns.
    novas[1][4] = QVariant();
    db::Transaction tx(database());
    db::updateRows(database(), QStringLiteral("mestre1"), QLatin1String(tabela), QLatin1String(chave),
                   {QStringLiteral("texto"), QStringLiteral("numero"), QStringLiteral("valor"), QStringLiteral("dia"), QStringLiteral("marca"),
                    QStringLiteral("taxa")},
                   novas);
    tx.commit();
    const db::Rows r = database().select(QStringLiteral("mestre1"), QStringLiteral("SELECT texto, numero, valor, dia, marca, taxa FROM [%1] "
                                                                                    "ORDER BY [%2]")
                                                                        .arg(QLatin1String(tabela), QLatin1String(chave)));
    ASSERT_EQ(r.rowCount, 500);
    for (int i = 0; i < 500; ++i) {
      SCOPED_TRACE(i);
      // The values come as one flat list with six per row, so row 2 starts at index 12. v[0] to
      // v[5] follow the order of the SELECT, not that of the table.
      const QVariant* v = &r.values[size_t(i) * 6];
      // Odd positions were never passed to updateRows, so they must still hold the inserted text.
      if (i % 2 == 1) {
        EXPECT_EQ(db::toText(v[0]), QStringLiteral("velho"));
        continue;
      }
      EXPECT_EQ(db::toText(v[0]), i == 2 ? QString() : QStringLiteral("L%1").arg(i));
      EXPECT_EQ(db::toInteger(v[1]), i);
      EXPECT_EQ(db::toMoney(v[2]), db::Money::fromCents(i * 101));
      if (i == 2)
        EXPECT_TRUE(db::isNull(v[3]));
      else
        EXPECT_EQ(db::toDateTime(v[3]), QDateTime(QDate(2026, 1, 1).addDays(i), QTime(9, 30)));
      EXPECT_EQ(db::toFlag(v[4]), i % 4 == 0);
      EXPECT_DOUBLE_EQ(db::toDouble(v[5]), i / 8.0);
    }
    EXPECT_EQ(database()
                  .select(QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE texto = 'ninguém'").arg(QLatin1String(tabela)))
                  .values.at(0)
                  .toInt(),
              0);
  }
}

}  // namespace
