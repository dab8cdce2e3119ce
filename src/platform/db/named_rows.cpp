/*
 * Answers what stands in the way of deleting or writing a row, by turning the schema's Naming and
 * FinalRule declarations into SQL with bound values. namingsOf locks the row and then asks the
 * tables that name it; missingNames looks the other way, from a row about to be written to the
 * rows it names; keptRowsDeletedWith builds one condition per dependent table and hands it to
 * keptRows. Their locks last until the caller's transaction ends, so the check and the write that
 * relies on it belong in the same transaction. brokenNames is a plain report that asks for no row
 * locks.
 */
#include "platform/db/named_rows.h"

#include <QSet>
#include <algorithm>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace db {

namespace {

// A null pointer means the row does not give the column at all, which is different from a column
// given with a null value. The pointer leads into `row`, so it must not outlive it.
const QVariant* valueOf(const ColumnValues& row, const QString& column) {
  for (const ColumnValue& v : row)
    if (v.name.compare(column, Qt::CaseInsensitive) == 0) return &v.value;
  return nullptr;
}

}  // namespace

namespace {

// The statement's rows, read by the tables' indexes (anyRow), inside the
// caller's transaction: should the statement fail, the transaction's end
// takes the settings back with it. The plan is never compiled to machine
// code: the set-aside reads cost it past the compiler's threshold, and
// compiling takes far longer than the few rows' reading.
Rows byIndexes(Database& d, const QString& catalog, const QString& sql, const Params& params) {
  if (d.backend() != Backend::Postgres) return d.select(catalog, sql, params);
  // This does not forbid a sequential read, it makes the planner count it as very costly: a table
  // without a usable index is still read, and the answer stays the same.
  d.executeNative(QStringLiteral("SET LOCAL enable_seqscan = off"));
  d.executeNative(QStringLiteral("SET LOCAL jit = off"));
  Rows r = d.select(catalog, sql, params);
  // SET LOCAL would otherwise last to the end of the caller's transaction and steer the plans of
  // its later statements, so both settings are put back as soon as the rows are in.
  d.executeNative(QStringLiteral("SET LOCAL enable_seqscan = on"));
  d.executeNative(QStringLiteral("SET LOCAL jit TO DEFAULT"));
  return r;
}

// Whether each of the items' tables (catalog, table) exists: on the server
// asked in one statement.
template <typename Item, typename TableOf>
std::vector<bool> tablesThere(Database& d, const std::vector<Item>& items, TableOf tableOf) {
  std::vector<bool> r(items.size(), false);
  if (d.backend() != Backend::Postgres) {
    for (size_t i = 0; i < items.size(); ++i) {
      const auto [catalog, table] = tableOf(items[i]);
      r[i] = tableExists(d, catalog, table);
    }
    return r;
  }
  // With no items the list below would be an empty IN (), which Postgres rejects as a syntax
  // error.
  if (items.empty()) return r;
  QStringList pairs;
  Params p;
  for (const Item& i : items) {
    const auto [catalog, table] = tableOf(i);
    pairs << QStringLiteral("(?, ?)");
    // The server compares these names exactly, so they are lowered here and lowered again when the
    // answer is looked up below.
    p << catalog.toLower() << table.toLower();
  }
  // As the information schema lists them: tables, views, foreign and
  // partitioned tables.
  const Rows found = d.selectNative(QStringLiteral("SELECT n.nspname, c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                                                   "ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'v', 'f', 'p') AND "
                                                   "(n.nspname, c.relname) IN (%1)")
                                        .arg(pairs.join(QStringLiteral(", "))),
                                    p);
  // The answer comes back in no particular order and without the absent tables, so it is matched
  // to the items by "catalog.table" text. Values lie flat, two to a row: row 1 is at positions 2
  // and 3.
  QSet<QString> names;
  for (int i = 0; i < found.rowCount; ++i)
    names.insert(toText(found.values[size_t(i * 2)]) + u'.' + toText(found.values[size_t(i * 2 + 1)]));
  for (size_t i = 0; i < items.size(); ++i) {
    const auto [catalog, table] = tableOf(items[i]);
    r[i] = names.contains(catalog.toLower() + u'.' + table.toLower());
  }
  return r;
}

}  // namespace

bool anyRow(Database& d, const QString& catalog, const QString& sql, const Params& params) {
  // SET LOCAL has no effect outside a transaction block, so byIndexes can be called directly just
  // when one is already open.
  if (d.backend() != Backend::Postgres || d.inTransaction()) return byIndexes(d, catalog, sql, params).rowCount > 0;
  // Outside a transaction, one of its own holds the setting.
  Transaction tx(d);
  const bool found = byIndexes(d, catalog, sql, params).rowCount > 0;
  tx.commit();
  return found;
}

QStringList namingsOf(Database& d, const QString& catalog, const QString& table, const ColumnValues& row) {
  // Outside a transaction the row lock would end with its own statement, and another station could
  // name the row between this check and the deletion.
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
    // FOR UPDATE conflicts with the FOR KEY SHARE that missingNames takes, so a deletion and a
    // write naming the same row wait for each other. The result is dropped: the statement is run
    // for its lock.
    d.select(catalog, QStringLiteral("SELECT 1 FROM [%1] WHERE %2 FOR UPDATE").arg(t.name, where.join(QStringLiteral(" AND "))), p);
  }
  // Each naming asked by the values it names the row by, of the tables
  // there.
  struct Asked {
    const Naming* naming;
    QString where;
    Params params;
  };
  std::vector<Asked> asked;
  for (const Naming* n : t.keepingNames()) {
    QStringList where;
    Params p;
    bool given = true;
    // A naming is asked when every one of its columns has a value here. A null drops it too, since
    // SQL equality with null is not true and no row could match.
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
    if (given && d.isCatalogOpen(n->catalog)) asked.push_back({n, where.join(QStringLiteral(" AND ")), p});
  }
  const std::vector<bool> there = tablesThere(d, asked, [](const Asked& a) { return std::pair{a.naming->catalog, a.naming->table}; });
  // One statement asks them all, each by the naming's index, which every
  // naming has: the position of each naming that finds a row.
  QStringList parts;
  Params p;
  // Positions count the namings really asked, not those in `asked`: if the second of three tables
  // is absent, the third naming gets number 1, and at[1] leads back to it.
  std::vector<const Naming*> at;
  for (size_t i = 0; i < asked.size(); ++i) {
    if (!there[i]) continue;
    parts << QStringLiteral("SELECT %1 WHERE EXISTS (SELECT 1 FROM %2.[%3] WHERE %4)")
                 .arg(at.size())
                 .arg(asked[i].naming->catalog, asked[i].naming->table, asked[i].where);
    // The values must be appended in the same order as the parts, because the placeholders of the
    // joined statement are filled from left to right.
    p += asked[i].params;
    at.push_back(asked[i].naming);
  }
  if (parts.empty()) return {};
  const Rows found = byIndexes(d, catalog, parts.join(QStringLiteral(" UNION ALL ")), p);
  // UNION ALL promises no order, so the positions found are marked first and then read in
  // declaration order. A table with several namings that hit is listed once.
  std::vector<bool> names(at.size(), false);
  for (int i = 0; i < found.rowCount; ++i) names[size_t(toInteger(found.values[size_t(i)]))] = true;
  QStringList r;
  for (size_t i = 0; i < at.size(); ++i)
    if (names[i] && !r.contains(at[i]->table, Qt::CaseInsensitive)) r << at[i]->table;
  return r;
}

std::vector<const TableDef*> missingNames(Database& d, const QString& catalog, const QString& table, const ColumnValues& row) {
  if (!d.inTransaction()) throw DbError(err::CommandError, QStringLiteral("gravação em %1 fora de uma transação").arg(table));
  std::vector<const TableDef*> r;
  // Namings are declared on the table they name, so finding those of the table being written means
  // walking the whole schema.
  for (const TableDef* named : schema().tables())
    for (const Naming& nn : named->namedBy) {
      const Naming* n = &nn;
      if (n->catalog.compare(catalog, Qt::CaseInsensitive) != 0 || n->table.compare(table, Qt::CaseInsensitive) != 0 ||
          d.freeNamings().contains(namingKey(*n, named->name)))
        continue;
      QStringList where;
      Params p;
      bool given = true;
      // The row given here is on the naming side, so `theirs` finds the value and `mine` is the
      // column asked, the reverse of namingsOf.
      for (const auto& [theirs, mine] : n->columns) {
        const QVariant* v = valueOf(row, theirs);
        if (!v || isNull(*v) || (v->metaType().id() == QMetaType::QString && v->toString().isEmpty())) {
          given = false;
          break;
        }
        where << QStringLiteral("[%1] = ?").arg(mine);
        p << *v;
      }
      if (!given || !d.isCatalogOpen(named->catalog) || !tableExists(d, named->catalog, named->name)) continue;
      // FOR KEY SHARE lets several stations name the same row at once, yet holds off its deletion
      // or a change of its key until this transaction ends.
      const Rows found = d.select(named->catalog, QStringLiteral("SELECT 1 FROM [%1] WHERE %2 LIMIT 1 FOR KEY SHARE")
                                                      .arg(named->name, where.join(QStringLiteral(" AND "))),
                                  p);
      if (found.rowCount == 0 && std::find(r.begin(), r.end(), named) == r.end()) r.push_back(named);
    }
  return r;
}

namespace {

// The condition, over the row's own bracketed columns, as the columns of
// the row of that alias.
QString ofAlias(const QString& condition, const QString& alias) {
  // Inside the EXISTS of keptRows a bare column would be read as the owner's whenever the owner
  // has one of that name, so each condition is tied to its alias.
  return columnsOf(condition, [&](const QString& column) { return QStringLiteral("%1.[%2]").arg(alias, column); });
}

}  // namespace

QStringList keptRows(Database& d, const QString& catalog, const QString& table, const SqlCondition& where) {
  if (!d.inTransaction()) throw DbError(err::CommandError, QStringLiteral("leitura de %1 fora de uma transação").arg(table));
  const TableDef& t = declaredTable(catalog, table);
  if (!t.hasFinalRows()) return {};
  const FinalRule& f = t.finalRule;
  // The alternatives that make a row kept, joined by OR below: one is enough. IS TRUE turns a
  // condition that comes out null into false, so an unknown does not count as final.
  QStringList kept;
  if (!f.condition.isEmpty()) kept << QStringLiteral("(%1) IS TRUE").arg(ofAlias(f.condition, QStringLiteral("r")));
  if (f.part) kept << QStringLiteral("(%1) IS TRUE").arg(ofAlias(f.part->condition, QStringLiteral("r")));
  if (const auto& o = f.owner) {
    QStringList match;
    // Ties the owner to the row, so the EXISTS asks about this row's owner and not about some
    // final owner elsewhere in the table.
    for (const auto& [mine, theirs] : o->columns) match << QStringLiteral("p.[%1] = r.[%2]").arg(theirs, mine);
    kept << QStringLiteral("EXISTS (SELECT 1 FROM [%1] p WHERE %2 AND (%3) IS TRUE)")
                .arg(o->table, match.join(QStringLiteral(" AND ")), ofAlias(o->condition, QStringLiteral("p")));
  }
  // Each row named as a user knows it: by its natural key where the table
  // declares one (a title's code, the company in hand left out), else by
  // its key.
  QStringList named = !t.uniqueIndexes.empty() ? t.uniqueIndexes.front() : t.rowKey();
  // A key of one column is left whole, even if that is the company column, so that there is still
  // something to select and to name the row by.
  if (named.size() > 1) named.removeIf([&](const QString& c) { return c.compare(t.companyColumn, Qt::CaseInsensitive) == 0; });
  QStringList key, order;
  for (const QString& c : named) key << QStringLiteral("r.[%1]").arg(c);
  // Both statements below follow the row key: taking the locks in one fixed order helps keep two
  // stations from each holding a row the other waits for.
  for (const QString& c : t.rowKey()) order << QStringLiteral("r.[%1]").arg(c);
  // Every row `where` picks taken first, whatever it holds: a row another
  // station is paying is waited for, and then read as it committed it.
  d.select(catalog, QStringLiteral("SELECT 1 FROM [%1] r WHERE %2 ORDER BY %3 FOR UPDATE")
                        .arg(t.name, ofAlias(where.sql, QStringLiteral("r")), order.join(QStringLiteral(", "))),
           where.params);
  // The parentheses keep an OR inside where.sql from escaping the AND. The bound values are those
  // of `where` alone, so the rule's own conditions must carry no placeholders.
  const Rows rows = d.select(catalog, QStringLiteral("SELECT %1 FROM [%2] r WHERE (%3) AND (%4) ORDER BY %5")
                                          .arg(key.join(QStringLiteral(", ")), t.name, ofAlias(where.sql, QStringLiteral("r")),
                                               kept.join(QStringLiteral(" OR ")), order.join(QStringLiteral(", "))),
                             where.params);
  QStringList r;
  const int width = int(key.size());
  for (int i = 0; i < rows.rowCount; ++i) {
    // Empty values are left out with their separator: a key of "12", "" and "3" reads "12/3".
    QStringList values;
    for (int c = 0; c < width; ++c)
      if (const QString v = toText(rows.values[size_t(i * width + c)]); !v.isEmpty()) values << v;
    r << values.join(u'/');
  }
  return r;
}

std::vector<KeptRows> keptRowsDeletedWith(Database& d, const QString& catalog, const QString& table, const ColumnValues& row) {
  const TableDef& t = declaredTable(catalog, table);
  std::vector<KeptRows> r;
  for (const Naming& n : t.namedBy) {
    if (!n.deletedWith || !d.isCatalogOpen(n.catalog) || !tableExists(d, n.catalog, n.table)) continue;
    const TableDef& lines = declaredTable(n.catalog, n.table);
    if (!lines.hasFinalRows()) continue;
    SqlCondition where;
    QStringList parts;
    bool given = true;
    // A value missing or null means no dependent row can be matched, so the naming is passed over
    // instead of being asked with a shorter condition, which would pick other rows' lines.
    for (const auto& [theirs, mine] : n.columns) {
      const QVariant* v = valueOf(row, mine);
      if (!v || isNull(*v)) {
        given = false;
        break;
      }
      parts << QStringLiteral("[%1] = ?").arg(theirs);
      where.params << *v;
    }
    if (!given) continue;
    where.sql = parts.join(QStringLiteral(" AND "));
    // keptRows locks the rows it picks and throws without a transaction, so the caller needs one
    // open here. The entry points at the schema's declaration, not at a copy.
    if (QStringList kept = keptRows(d, n.catalog, n.table, where); !kept.isEmpty()) r.push_back({&lines, std::move(kept)});
  }
  return r;
}

std::vector<BrokenName> brokenNames(Database& d, const std::vector<const TableDef*>& tables, int limit, Namings which) {
  std::vector<BrokenName> r;
  const auto there = [&](const QString& catalog, const QString& table) {
    return d.isCatalogOpen(catalog) && tableExists(d, catalog, table);
  };
  for (const TableDef* t : tables) {
    if (!there(t->catalog, t->name)) continue;
    std::vector<const Naming*> namings = t->keepingNames();
    if (which == Namings::All) {
      namings.clear();
      for (const Naming& n : t->namedBy) namings.push_back(&n);
    }
    for (const Naming* n : namings) {
      if (!there(n->catalog, n->table)) continue;
      const TableDef* other = schema().find(n->catalog, n->table);
      // A column that no declaration describes is treated as text.
      const auto textual = [](const ColumnDef* c) { return !c || c->type == ColumnType::Text || c->type == ColumnType::Memo; };
      QStringList theirs, present, match;
      for (const auto& [their, mine] : n->columns) {
        const ColumnDef* a = other ? other->column(their) : nullptr;
        const ColumnDef* b = t->column(mine);
        theirs << QStringLiteral("n.[%1]").arg(their);
        // An empty text names nothing, as in missingNames. Other types are tested for null alone,
        // since Postgres would fail to convert '' to a number or a date.
        present << (textual(a) ? QStringLiteral("n.[%1] IS NOT NULL AND n.[%1] <> ''") : QStringLiteral("n.[%1] IS NOT NULL")).arg(their);
        // Compared as the database compares the column's values; of two
        // kinds, as their texts.
        match << ((textual(a) && textual(b)) || (a && b && a->type == b->type)
                      ? QStringLiteral("r.[%1] = n.[%2]")
                      : QStringLiteral("CAST(r.[%1] AS TEXT) = CAST(n.[%2] AS TEXT)"))
                     .arg(mine, their);
      }
      const QString cols = theirs.join(QStringLiteral(", "));
      // Groups by the naming values, so each broken value comes once with its row count, and the
      // limit cuts values, not rows. Both tables carry their catalog because they may lie in
      // different ones.
      const Rows rows = d.select(
          n->catalog,
          QStringLiteral("SELECT %1, COUNT(*) FROM %2.[%3] n WHERE %4 AND NOT EXISTS (SELECT 1 FROM %5.[%6] r WHERE %7) "
                         "GROUP BY %1 ORDER BY %1 LIMIT ?")
              .arg(cols, n->catalog, n->table, present.join(QStringLiteral(" AND ")), t->catalog, t->name,
                   match.join(QStringLiteral(" AND "))),
          {limit});
      // The naming's columns plus the count. With two columns the width is 3, so row 1 has its
      // values at positions 3 and 4 and its count at 5.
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
