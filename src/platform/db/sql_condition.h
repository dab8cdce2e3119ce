#pragma once
// A fragment of WHERE text with the values it binds, to append to a statement.

#include <QString>
#include <QVariantList>

namespace db {

struct SqlCondition {
  QString sql;          // e.g. " AND [cnpj] = ?"; empty for no condition
  QVariantList params;  // the values of its `?`, in order

  bool isEmpty() const { return sql.isEmpty(); }
};

// The company filter that money and fiscal statements append: the issuing
// company's CNPJ as a bound value, never spliced into the text.
inline SqlCondition companyFilter(const QString& cnpj, const QString& column = QStringLiteral("cnpj")) {
  return SqlCondition{QStringLiteral(" AND [%1] = ?").arg(column), {cnpj}};
}

}  // namespace db
