#include "platform/db/named_rows.h"

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace db {

namespace {

const QVariant* valueOf(const ColumnValues& row, const QString& column) {
  for (const ColumnValue& v : row)
    if (v.name.compare(column, Qt::CaseInsensitive) == 0) return &v.value;
  return nullptr;
}

}  // namespace

QString namingOf(Database& d, const QString& catalog, const QString& table, const ColumnValues& row) {
  if (!d.inTransaction()) throw DbError(err::CommandError, QStringLiteral("exclusão de %1 fora de uma transação").arg(table));
  const TableDef& t = declaredTable(catalog, table);
  // The row, taken until the transaction ends: a station whose write names
  // it holds a key share of it, which this waits for.
  if (d.backend() == Backend::Postgres && !row.empty()) {
    QStringList where;
    Params p;
    for (const ColumnValue& v : row) {
      where << QStringLiteral("[%1] = ?").arg(v.name);
      p << v.value;
    }
    d.select(catalog, QStringLiteral("SELECT 1 FROM [%1] WHERE %2 FOR UPDATE").arg(t.name, where.join(QStringLiteral(" AND "))), p);
  }
  for (const Naming* n : t.keepingNames()) {
    QStringList where;
    Params p;
    bool given = true;
    for (const auto& [theirs, mine] : n->columns) {
      const QVariant* v = valueOf(row, mine);
      if (!v) {
        given = false;
        break;
      }
      if (isNull(*v)) given = false;
      where << QStringLiteral("[%1] = ?").arg(theirs);
      p << *v;
    }
    if (!given || !d.isCatalogOpen(n->catalog) || !tableExists(d, n->catalog, n->table)) continue;
    const Rows r = d.select(n->catalog, QStringLiteral("SELECT 1 FROM [%1] WHERE %2 LIMIT 1").arg(n->table, where.join(QStringLiteral(" AND "))), p);
    if (r.rowCount > 0) return n->table;
  }
  return {};
}

std::vector<BrokenName> brokenNames(Database& d, const std::vector<const TableDef*>& tables, int limit) {
  std::vector<BrokenName> r;
  const auto there = [&](const QString& catalog, const QString& table) {
    return d.isCatalogOpen(catalog) && tableExists(d, catalog, table);
  };
  for (const TableDef* t : tables) {
    if (!there(t->catalog, t->name)) continue;
    for (const Naming* n : t->keepingNames()) {
      if (!there(n->catalog, n->table)) continue;
      const TableDef* other = schema().find(n->catalog, n->table);
      const auto textual = [](const ColumnDef* c) { return !c || c->type == ColumnType::Text || c->type == ColumnType::Memo; };
      QStringList theirs, present, match;
      for (const auto& [their, mine] : n->columns) {
        const ColumnDef* a = other ? other->column(their) : nullptr;
        const ColumnDef* b = t->column(mine);
        theirs << QStringLiteral("n.[%1]").arg(their);
        present << (textual(a) ? QStringLiteral("n.[%1] IS NOT NULL AND n.[%1] <> ''") : QStringLiteral("n.[%1] IS NOT NULL")).arg(their);
        // Compared as the database compares the column's values; of two
        // kinds, as their texts.
        match << ((textual(a) && textual(b)) || (a && b && a->type == b->type)
                      ? QStringLiteral("r.[%1] = n.[%2]")
                      : QStringLiteral("CAST(r.[%1] AS TEXT) = CAST(n.[%2] AS TEXT)"))
                     .arg(mine, their);
      }
      const QString cols = theirs.join(QStringLiteral(", "));
      const Rows rows = d.select(
          n->catalog,
          QStringLiteral("SELECT %1, COUNT(*) FROM %2.[%3] n WHERE %4 AND NOT EXISTS (SELECT 1 FROM %5.[%6] r WHERE %7) "
                         "GROUP BY %1 ORDER BY %1 LIMIT ?")
              .arg(cols, n->catalog, n->table, present.join(QStringLiteral(" AND ")), t->catalog, t->name,
                   match.join(QStringLiteral(" AND "))),
          {limit});
      const int width = int(n->columns.size()) + 1;
      for (int i = 0; i < rows.rowCount; ++i) {
        BrokenName b{t, n, {}, 0};
        for (int c = 0; c < width - 1; ++c) b.values << toText(rows.values[size_t(i * width + c)]);
        b.rows = toInteger(rows.values[size_t(i * width + width - 1)]);
        r.push_back(std::move(b));
      }
    }
  }
  return r;
}

}  // namespace db
