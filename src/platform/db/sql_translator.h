#pragma once
// Translates the program's SQL dialect into the SQL of one backend.
//
// The dialect: values are always bound (`?`); identifiers are `[Any Name]`,
// bare names or `catalog.[table]` (`catalog.dbo.table` drops `dbo`), and match
// without regard to case; flags are TRUE/FALSE; the portable functions are
// COALESCE, ||, NOW(), YEAR(), MONTH(), DAY(), LEN(), CHARINDEX(), UPPER(),
// LOWER(), VALORDIGITOS() (the number of a text of digits alone, else NULL); LIMIT for the first rows; ascending sorts put NULLs first.
// A SELECT may end in FOR UPDATE: its rows stay locked until the transaction ends.
//
// On PostgreSQL a column matched by LIKE is matched as text by ILIKE (the
// same comparison as citext's LIKE), so the column's trigram index serves
// it (see TableDef::containsIndexes).
//
// Every table the statement names is qualified with the default catalog
// unless the statement names one itself, so an unqualified name never falls
// through to a same-named table of another catalog.

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/types.h"

namespace db {

struct Translation {
  QString text;            // the backend's SQL
  QSet<QString> catalogs;  // lower-case catalogs the statement touches
  bool isSelect = false;
  // For a plain SELECT from one table (no join, grouping, union or
  // sub-select): that table, lower-case, and its catalog. Record sets of
  // such statements can write rows back.
  QString singleCatalog;
  QString singleTable;
};

// Throws DbError(err::CommandError) for text outside the dialect.
Translation translate(Backend backend, const QString& defaultCatalog, const QString& sql);

// A plain SELECT from one table taken apart as written, "SELECT <columns>
// FROM <table> <rest>", so that a statement over the same table and
// conditions can be made from it (record sets read by page do).
struct SelectParts {
  QString columns;                // the select list
  QString table;                  // the table as named, with its alias
  QString alias;                  // the alias; "" for none
  QString rest;                   // everything after the table: WHERE, ORDER BY, LIMIT
  bool columnsBind = false;       // the select list holds a `?`
  bool readsAll = false;          // the select list holds a `*`
  QStringList names;              // the names the select list holds, last part of each
  bool ordersByPosition = false;  // ORDER BY names a column by its number
};
// Nothing for a statement of any other shape (or outside the dialect).
std::optional<SelectParts> splitSelect(const QString& sql);

// The identifier as the layer names it in every backend: quoted, lower case
// (Unicode), inner spaces and accents kept.
QString quoteIdentifier(const QString& name);

// A value for `LIKE '%' || ? || '%'`: its `%`, `_` and `\` taken literally.
QString escapeLike(const QString& value);

}  // namespace db
