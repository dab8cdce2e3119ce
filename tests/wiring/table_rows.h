#pragma once
// Rows of any declared table for the house's table-driven tests: a value of
// each column's type, a row holding what its key and NOT NULL columns ask
// for, its insert; and the tests' fixture of the program's whole schema.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "support/test_database.h"
#include "wiring/wiring.h"

namespace tablerows {

using db::ColumnType;

// The connection key of each catalog among the standard ones.
inline QString keyOf(const QString& catalog) {
  static const std::pair<const char*, const char*> keys[] = {
      {"mestre1", "BNC"},  {"mestre", "BNC1"},       {"mestre5", "BNC2"},     {"mestre2", "BNC3"}, {"mestre3", "BNC4"},
      {"mestre4", "BNC5"}, {"ORCAMENTOS", "BNC7"}, {"SENHAS", "BANCSENHA"}, {"EMAILS", "BANCMAIL"}};
  for (const auto& [c, k] : keys)
    if (catalog.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return QString::fromLatin1(k);
  return {};
}

// A value of the column's type: `n` tells values apart, the same `n` the same value.
inline QVariant valueOf(ColumnType type, int n) {
  switch (type) {
    case ColumnType::Int16:
    case ColumnType::Int32:
    case ColumnType::Int64:
      return n + 1;
    case ColumnType::Double:
      return n + 1.5;
    case ColumnType::Money:
      return QVariant::fromValue(db::Money::fromUnits(n + 1));
    case ColumnType::Bool:
      return n % 2 == 0;
    case ColumnType::Date:
    case ColumnType::DateTime:
      return QDateTime(QDate(2020, 1, 1).addDays(n), QTime(0, 0));
    case ColumnType::Identity:
      return {};
    case ColumnType::Text:
    case ColumnType::Memo:
      break;
  }
  return QStringLiteral("K%1").arg(n);
}

// A row of the table: each column the key, `same` (with the same value in
// every row) or NOT NULL asks for, given a value; `given` put over them.
inline db::ColumnValues aRow(const db::TableDef& t, const QStringList& same, int n,
                      const std::vector<std::pair<QString, QVariant>>& given = {}) {
  db::ColumnValues row;
  for (const db::ColumnDef& c : t.columns) {
    if (c.type == ColumnType::Identity) continue;
    const bool shared = same.contains(c.name, Qt::CaseInsensitive);
    if (!shared && !t.key.contains(c.name, Qt::CaseInsensitive) && c.nullable) continue;
    if (!c.nullable && c.defaultValue.isValid() && !shared && !t.key.contains(c.name, Qt::CaseInsensitive)) continue;
    row.push_back({c.name, valueOf(c.type, shared ? 0 : n)});
  }
  for (const auto& [name, value] : given) {
    auto at = std::find_if(row.begin(), row.end(), [&](const db::ColumnValue& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (at != row.end())
      at->value = value;
    else
      row.push_back({name, value});
  }
  return row;
}

inline void insert(const db::Connection& c, const db::TableDef& t, const db::ColumnValues& row) {
  QStringList columns, marks;
  db::Params p;
  for (const db::ColumnValue& v : row) {
    columns << u'[' + v.name + u']';
    marks << QStringLiteral("?");
    p << v.value;
  }
  c.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(t.name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            p);
}

// A test over the program's whole schema, its tables made: each reached
// through its catalog's key, and emptied whatever its rows hold.
class TabelasDoPrograma : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(wiring::declareSchema);
  }
  const db::Connection& of(const db::TableDef& t) { return key(keyOf(t.catalog)); }
  void empty(const db::TableDef& t) {
    db::Transaction tx(database());
    db::NamedUndo undo(database(), QStringLiteral("teste: tabela vazia"));
    of(t).execute(QStringLiteral("DELETE FROM [%1]").arg(t.name));
    tx.commit();
  }
};

}  // namespace tablerows
