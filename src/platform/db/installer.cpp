#include "platform/db/installer.h"

#include <QSet>

#include "platform/db/sql_translator.h"

namespace db {
namespace {

QSet<QString> existingColumns(Database& db, const TableDef& t) {
  QSet<QString> names;
  Rows r =
      db.backend() == Backend::Sqlite
          ? db.selectNative(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {t.name.toLower(), t.catalog.toLower()})
          : db.selectNative(
                QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_schema = ? AND table_name = ?"),
                {t.catalog.toLower(), t.name.toLower()});
  for (const QVariant& v : r.values) names.insert(v.toString().toLower());
  return names;
}

void seed(Database& db, const TableDef& t) {
  if (t.seedRows.empty()) return;
  QStringList columns, marks;
  for (const QString& c : t.seedColumns) {
    columns << u'[' + c + u']';
    marks << QStringLiteral("?");
  }
  const QString sql = QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                          .arg(t.name, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
  for (const QVariantList& row : t.seedRows) db.execute(t.catalog, sql, row);
}

bool isEmpty(Database& db, const TableDef& t) {
  return db.select(t.catalog, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t.name)).values.at(0).toLongLong() == 0;
}

}  // namespace

bool tableExists(Database& db, const QString& catalog, const QString& table) {
  if (db.backend() == Backend::Sqlite) {
    const Rows r = db.selectNative(
        QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(quoteIdentifier(catalog)),
        {table.toLower()});
    return r.rowCount > 0;
  }
  const Rows r =
      db.selectNative(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = ? AND table_name = ?"),
                      {catalog.toLower(), table.toLower()});
  return r.rowCount > 0;
}

void prepareServer(Database& db) {
  if (db.backend() != Backend::Postgres) return;
  const char* const statements[] = {
      "CREATE SCHEMA IF NOT EXISTS ext",
      "CREATE EXTENSION IF NOT EXISTS citext SCHEMA ext",
      "CREATE OR REPLACE FUNCTION ext.year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CAST(EXTRACT(YEAR FROM $1) AS integer)'",
      "CREATE OR REPLACE FUNCTION ext.month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CAST(EXTRACT(MONTH FROM $1) AS integer)'",
      "CREATE OR REPLACE FUNCTION ext.day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CAST(EXTRACT(DAY FROM $1) AS integer)'",
      "CREATE OR REPLACE FUNCTION ext.len(text) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT length(rtrim($1, '' ''))'",
      "CREATE OR REPLACE FUNCTION ext.charindex(text, text) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CASE WHEN $1 = '''' THEN 0 ELSE strpos(lower($2), lower($1)) END'",
      "CREATE OR REPLACE FUNCTION ext.charindex(text, text, integer) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CASE WHEN $1 = '''' OR strpos(lower(substr($2, greatest($3, 1))), lower($1)) = 0 THEN 0 "
      "ELSE strpos(lower(substr($2, greatest($3, 1))), lower($1)) + greatest($3, 1) - 1 END'",
  };
  for (const char* s : statements) db.executeNative(QString::fromLatin1(s));
}

void installTables(Database& db, const std::vector<const TableDef*>& tables) {
  for (const TableDef* t : tables) db.openCatalog(t->catalog);
  bool changed = false;
  Transaction tx(db);
  for (const TableDef* t : tables) {
    if (!tableExists(db, t->catalog, t->name)) {
      for (const QString& sql : createTableSql(db.backend(), *t)) db.executeNative(sql);
      seed(db, *t);
      changed = true;
      continue;
    }
    const QSet<QString> have = existingColumns(db, *t);
    for (const ColumnDef& c : t->columns) {
      if (have.contains(c.name.toLower())) continue;
      db.executeNative(addColumnSql(db.backend(), *t, c));
      changed = true;
    }
    if (t->seedWhenEmpty && isEmpty(db, *t)) seed(db, *t);
  }
  for (const TableDef* t : tables)
    for (const QString& sql : createIndexSql(db.backend(), *t)) db.executeNative(sql);
  tx.commit();
  if (changed) db.clearStatementCache();
}

void install(Database& db, const Schema& schema, const QStringList& catalogs) {
  prepareServer(db);
  for (const QString& c : catalogs) db.createCatalog(c);
  std::vector<const TableDef*> tables;
  for (const QString& c : catalogs)
    for (const TableDef* t : schema.tablesOf(c)) tables.push_back(t);
  installTables(db, tables);
}

}  // namespace db
