#include "platform/db/installer.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "platform/db/error.h"
#include "platform/db/named_undo.h"
#include "platform/db/sql_translator.h"
#include "platform/db/twins.h"
#include "platform/db/values.h"

namespace db {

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

namespace {

// Rows go in as multi-row INSERTs of up to this many values each, so
// thousands of rows take a few dozen prepared statements.
constexpr qsizetype ValuesPerInsert = 900;

}  // namespace

void insertRows(Database& db, const TableDef& t, const QStringList& columns, const std::vector<QVariantList>& rows) {
  if (rows.empty() || columns.isEmpty()) return;
  const qsizetype width = columns.size();
  const size_t perInsert = size_t(std::max<qsizetype>(1, ValuesPerInsert / width));
  QStringList quoted;
  for (const QString& c : columns) quoted << u'[' + c + u']';
  const QString head = QStringLiteral("INSERT INTO [%1] (%2) VALUES ").arg(t.name, quoted.join(QStringLiteral(", ")));
  const QString tuple = u'(' + QStringLiteral("?, ").repeated(width - 1) + QStringLiteral("?)");
  QString sql;
  size_t sqlRows = 0;
  Params params;
  for (size_t first = 0; first < rows.size(); first += perInsert) {
    const size_t n = std::min(perInsert, rows.size() - first);
    if (n != sqlRows) {
      sql = head + QStringList(qsizetype(n), tuple).join(QStringLiteral(", "));
      sqlRows = n;
    }
    params.clear();
    for (size_t i = first; i < first + n; ++i) {
      // A short or long row would shift every value after it into the wrong column.
      if (rows[i].size() != width)
        throw DbError(err::CommandError, QStringLiteral("linha %1 de %2 com %3 valores para %4 colunas")
                                             .arg(i + 1)
                                             .arg(t.name)
                                             .arg(rows[i].size())
                                             .arg(width));
      params += rows[i];
    }
    db.execute(t.catalog, sql, params);
  }
}

void updateRows(Database& db, const QString& catalog, const QString& table, const QString& keyColumn, const QStringList& columns,
                const std::vector<QVariantList>& rows) {
  if (rows.empty() || columns.isEmpty()) return;
  const bool pg = db.backend() == Backend::Postgres;
  const QStringList all = QStringList{keyColumn} + columns;
  const qsizetype width = all.size();
  // On the server each value is cast to its column's type, which a bound
  // value in a list of values lacks.
  QHash<QString, QString> types;
  if (pg) {
    const Rows r = db.selectNative(QStringLiteral("SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a "
                                                  "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                                                  "WHERE n.nspname = ? AND c.relname = ? AND a.attnum > 0 AND NOT a.attisdropped"),
                                   {catalog.toLower(), table.toLower()});
    for (int i = 0; i < r.rowCount; ++i) types.insert(toText(r.values[size_t(i) * 2]), toText(r.values[size_t(i) * 2 + 1]));
  }
  QStringList marks, names, sets;
  for (qsizetype i = 0; i < width; ++i) {
    const QString& c = all.at(i);
    if (pg && !types.contains(c.toLower()))
      throw DbError(err::ItemNotFound, QStringLiteral("%1 não é coluna de %2.%3").arg(c, catalog, table));
    marks << (pg ? QStringLiteral("CAST(? AS %1)").arg(types.value(c.toLower())) : QStringLiteral("?"));
    names << quoteIdentifier(c);
    if (i > 0)
      sets << QStringLiteral("%1 = v.%2").arg(quoteIdentifier(c), pg ? quoteIdentifier(c) : QStringLiteral("column%1").arg(i + 1));
  }
  const QString tuple = u'(' + marks.join(QStringLiteral(", ")) + u')';
  const QString qualified = quoteIdentifier(catalog) + u'.' + quoteIdentifier(table);
  const QString key = quoteIdentifier(keyColumn);
  const size_t perStatement = size_t(std::max<qsizetype>(1, ValuesPerInsert / width));
  const QSet<QString> touched{catalog.toLower()};
  Params params;
  for (size_t first = 0; first < rows.size(); first += perStatement) {
    const size_t n = std::min(perStatement, rows.size() - first);
    const QString values = QStringList(qsizetype(n), tuple).join(QStringLiteral(", "));
    const QString sql =
        pg ? QStringLiteral("UPDATE %1 AS x SET %2 FROM (VALUES %3) AS v (%4) WHERE x.%5 = v.%5")
                 .arg(qualified, sets.join(QStringLiteral(", ")), values, names.join(QStringLiteral(", ")), key)
           : QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %4.%5 = v.column1")
                 .arg(qualified, sets.join(QStringLiteral(", ")), values, quoteIdentifier(table), key);
    params.clear();
    for (size_t i = first; i < first + n; ++i) {
      if (rows[i].size() != width)
        throw DbError(err::CommandError, QStringLiteral("linha %1 de %2 com %3 valores para %4 colunas")
                                             .arg(i + 1)
                                             .arg(table)
                                             .arg(rows[i].size())
                                             .arg(width));
      params += rows[i];
    }
    db.executeNative(sql, params, &touched);
  }
}

namespace {

// The table's identity column, when it declares one.
const ColumnDef* identityColumn(const TableDef& t) {
  for (const ColumnDef& c : t.columns)
    if (c.type == ColumnType::Identity) return &c;
  return nullptr;
}

// A table of an earlier version that lacks the identity key it now
// declares cannot take it by ALTER TABLE: it is made anew beside the old
// one, given the old rows (the columns both share; each row gets its
// number), and takes the old one's place. The new table is made under a
// name of its own so that no name the old one's key holds clashes.
void rebuildWithIdentity(Database& db, const TableDef& t, const QSet<QString>& have) {
  TableDef novo = t;
  novo.name = t.name + QStringLiteral(" nova");
  for (const QString& sql : createTableSql(db.backend(), novo)) db.executeNative(sql);
  QStringList comuns;
  for (const ColumnDef& c : t.columns)
    if (c.type != ColumnType::Identity && have.contains(c.name.toLower())) comuns << quoteIdentifier(c.name);
  const QString catalogo = quoteIdentifier(t.catalog);
  if (!comuns.isEmpty())
    db.executeNative(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM %1.%4")
                         .arg(catalogo, quoteIdentifier(novo.name), comuns.join(QStringLiteral(", ")), quoteIdentifier(t.name)));
  db.executeNative(QStringLiteral("DROP TABLE %1.%2").arg(catalogo, quoteIdentifier(t.name)));
  db.executeNative(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(catalogo, quoteIdentifier(novo.name), quoteIdentifier(t.name)));
}

}  // namespace

void refreshPlannerStats(Database& db, const QString& catalog, const QString& table) {
  if (db.backend() == Backend::Postgres)
    db.executeNative(QStringLiteral("ANALYZE %1.%2").arg(quoteIdentifier(catalog), quoteIdentifier(table)));
}

bool tableExists(Database& db, const QString& catalog, const QString& table) {
  if (db.backend() == Backend::Sqlite) {
    const QSet<QString> touched{catalog.toLower()};
    const Rows r = db.selectNative(
        QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(quoteIdentifier(catalog)),
        {table.toLower()}, &touched);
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
      "CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA ext",
      "CREATE OR REPLACE FUNCTION ext.year(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CAST(EXTRACT(YEAR FROM $1) AS integer)'",
      "CREATE OR REPLACE FUNCTION ext.month(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CAST(EXTRACT(MONTH FROM $1) AS integer)'",
      "CREATE OR REPLACE FUNCTION ext.day(timestamp) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CAST(EXTRACT(DAY FROM $1) AS integer)'",
      "CREATE OR REPLACE FUNCTION ext.len(text) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT length(rtrim($1, '' ''))'",
      "CREATE OR REPLACE FUNCTION ext.valordigitos(text) RETURNS bigint LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CASE WHEN $1 <> '''' AND ltrim($1, ''0123456789'') = '''' AND length(ltrim($1, ''0'')) <= 18 "
      "THEN CAST($1 AS bigint) END'",
      "CREATE OR REPLACE FUNCTION ext.charindex(text, text) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CASE WHEN $1 = '''' THEN 0 ELSE strpos(lower($2), lower($1)) END'",
      "CREATE OR REPLACE FUNCTION ext.charindex(text, text, integer) RETURNS integer LANGUAGE sql IMMUTABLE "
      "AS 'SELECT CASE WHEN $1 = '''' OR strpos(lower(substr($2, greatest($3, 1))), lower($1)) = 0 THEN 0 "
      "ELSE strpos(lower(substr($2, greatest($3, 1))), lower($1)) + greatest($3, 1) - 1 END'",
      // The trigger of versioned tables (versionTriggerSql).
      "CREATE OR REPLACE FUNCTION ext.versaodalinha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF NEW.\"__versao\" = OLD.\"__versao\" THEN NEW.\"__versao\" := OLD.\"__versao\" + 1; "
      "NEW.\"__alteradopor\" := COALESCE(current_setting('tarvendo.escritor', true), ''); "
      "NEW.\"__alteradoem\" := LOCALTIMESTAMP(0); END IF; RETURN NEW; END $$",
      // The record of a versioned row's deletion, by the key columns its
      // trigger names (versionTriggerSql, deletionsTable), when a writer
      // deletes it (not a copy of the maintenance program's); records past
      // a week go, those another transaction is taking left to it.
      "CREATE OR REPLACE FUNCTION ext.exclusaodalinha() RETURNS trigger LANGUAGE plpgsql AS $$ "
      "DECLARE quem text := COALESCE(current_setting('tarvendo.escritor', true), ''); "
      "linha jsonb; chave text := ''; i integer; BEGIN "
      "IF quem = '' THEN RETURN NULL; END IF; "
      "linha := to_jsonb(OLD); "
      "FOR i IN 0 .. TG_NARGS - 1 LOOP "
      "IF i > 0 THEN chave := chave || chr(31); END IF; "
      "chave := chave || COALESCE(linha ->> TG_ARGV[i], ''); END LOOP; "
      "DELETE FROM ext.\"__exclusoes\" WHERE \"__chave\" IN (SELECT \"__chave\" FROM ext.\"__exclusoes\" "
      "WHERE em < LOCALTIMESTAMP(0) - interval '7 days' FOR UPDATE SKIP LOCKED); "
      "INSERT INTO ext.\"__exclusoes\" (catalogo, tabela, chave, escritor, em) VALUES (TG_TABLE_SCHEMA, TG_TABLE_NAME, chave, "
      "quem, LOCALTIMESTAMP(0)); RETURN NULL; END $$",
      // The count of changes of a counted table (changeTriggerSql,
      // changesTable), in the table's own schema.
      "CREATE OR REPLACE FUNCTION ext.alteracaodatabela() RETURNS trigger LANGUAGE plpgsql AS $$ "
      "DECLARE n bigint; BEGIN "
      "EXECUTE format('UPDATE %I.\"__alteracoes\" SET contador = contador + 1 WHERE tabela = $1', TG_TABLE_SCHEMA) "
      "USING TG_TABLE_NAME; "
      "GET DIAGNOSTICS n = ROW_COUNT; "
      "IF n = 0 THEN EXECUTE format('INSERT INTO %I.\"__alteracoes\" (tabela, contador) VALUES ($1, 1)', TG_TABLE_SCHEMA) "
      "USING TG_TABLE_NAME; END IF; "
      "RETURN NULL; END $$",
      // The final-row triggers (finalTriggerSql): their condition held, the
      // row goes, changes or (under a final owner) comes only under a named
      // undo (named_undo.h), and is recorded with the undo's name; the
      // first argument is the refusal's text, the others the row key's
      // columns.
      "CREATE OR REPLACE FUNCTION ext.linhafinal() RETURNS trigger LANGUAGE plpgsql AS $$ "
      "DECLARE nome text := COALESCE(current_setting('tarvendo.desfazer', true), ''); "
      "linha jsonb; chave text := ''; i integer; BEGIN "
      "IF nome = '' THEN RAISE EXCEPTION USING ERRCODE = '23T01', MESSAGE = TG_ARGV[0]; END IF; "
      "IF TG_OP = 'INSERT' THEN linha := to_jsonb(NEW); ELSE linha := to_jsonb(OLD); END IF; "
      "FOR i IN 1 .. TG_NARGS - 1 LOOP "
      "IF i > 1 THEN chave := chave || chr(31); END IF; "
      "chave := chave || COALESCE(linha ->> TG_ARGV[i], ''); END LOOP; "
      "INSERT INTO ext.\"__exclusoes\" (catalogo, tabela, chave, escritor, em, desfazer, alterada) VALUES (TG_TABLE_SCHEMA, "
      "TG_TABLE_NAME, chave, COALESCE(current_setting('tarvendo.escritor', true), ''), LOCALTIMESTAMP(0), nome, TG_OP <> 'DELETE'); "
      "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$",
  };
  for (const char* s : statements) db.executeNative(QString::fromLatin1(s));
}

namespace {

// Whether the index of that name exists on the table's catalog.
bool indexExists(Database& db, const TableDef& t, const QString& name) {
  if (db.backend() == Backend::Sqlite) {
    const QSet<QString> touched{t.catalog.toLower()};
    return db.selectNative(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'index' AND name = ?").arg(quoteIdentifier(t.catalog)),
                           {name.toLower()}, &touched)
               .rowCount > 0;
  }
  // The server keeps at most 63 bytes of a name, cut at a character.
  QByteArray utf8 = name.toLower().toUtf8();
  if (utf8.size() > 63) {
    qsizetype n = 63;
    while (n > 0 && (quint8(utf8.at(n)) & 0xC0) == 0x80) --n;
    utf8.truncate(n);
  }
  return db.selectNative(QStringLiteral("SELECT 1 FROM pg_indexes WHERE schemaname = ? AND indexname = ?"),
                         {t.catalog.toLower(), QString::fromUtf8(utf8)})
             .rowCount > 0;
}

// The table's unique indexes not made yet: each made at once where no
// rows are stored twice under it (a table's rule merges only twins), else
// after they are merged by the table's rule (twins.h), with the twin
// column after the key's where twins stay marked.
void createUniqueIndexes(Database& db, const TableDef& t) {
  TableDef one = t;
  one.indexes.clear();
  one.positiveIndexes.clear();
  one.digitsIndexes.clear();
  one.retiredIndexes.clear();
  one.retiredUniqueIndexes.clear();
  one.containsIndexes.clear();
  for (size_t i = 0; i < t.uniqueIndexes.size(); ++i) {
    const QStringList& columns = t.uniqueIndexes[i];
    if (indexExists(db, t, uniqueIndexName(t, columns))) continue;
    one.uniqueIndexes = {columns};
    {
      Transaction attempt(db, Transaction::AllOrNothing);
      try {
        for (const QString& sql : createIndexSql(db.backend(), one)) db.executeNative(sql);
        attempt.commit();
        continue;
      } catch (const DbError& e) {
        if (!e.duplicateKey()) throw;
        attempt.rollback();
      }
    }
    const bool marked = mergeTwins(db, t, columns, i < t.twins.size() ? t.twins[i] : Twins{});
    // The server checks the twins deleted as named rows now (the row kept
    // holds their values), so the table takes its index.
    if (db.backend() == Backend::Postgres) {
      db.executeNative(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
      db.executeNative(QStringLiteral("SET CONSTRAINTS ALL DEFERRED"));
    }
    if (marked)
      db.executeNative(twinIndexSql(db.backend(), t, columns));
    else
      for (const QString& sql : createIndexSql(db.backend(), one)) db.executeNative(sql);
  }
}

// The triggers that keep named rows (schema.h, Naming) of the tables
// installed and of the tables they name or that name them, each over the
// tables of the pair that exist.
void installNamingTriggers(Database& db, const std::vector<const TableDef*>& tables) {
  QHash<QString, const TableDef*> declared;
  for (const TableDef* t : schema().tables()) declared.insert(catalogNameKey(t->catalog, t->name), t);
  for (const TableDef* t : tables) declared.insert(catalogNameKey(t->catalog, t->name), t);
  QHash<QString, bool> there;
  const auto exists = [&](const TableDef* t) {
    const QString k = catalogNameKey(t->catalog, t->name);
    if (const auto at = there.constFind(k); at != there.cend()) return *at;
    // Inside the installation's transaction nothing more can be attached:
    // a table of a catalog not open is not there for this connection.
    bool e = false;
    if (db.isCatalogOpen(t->catalog)) try {
        e = tableExists(db, t->catalog, t->name);
      } catch (const DbError&) {
        e = false;
      }
    there.insert(k, e);
    return e;
  };
  for (const TableDef* t : tables) there.insert(catalogNameKey(t->catalog, t->name), true);
  const auto find = [&](const Naming& n) -> const TableDef* {
    const TableDef* t = declared.value(catalogNameKey(n.catalog, n.table));
    return t && exists(t) ? t : nullptr;
  };
  // Who names whom, by the naming table.
  QHash<QString, std::vector<std::pair<const TableDef*, const Naming*>>> names;
  for (const TableDef* t : declared)
    for (const Naming& n : t->namedBy) names[catalogNameKey(n.catalog, n.table)].push_back({t, &n});
  QSet<QString> namedDone, namingDone;
  const auto named = [&](const TableDef* t) {
    if (namedDone.contains(catalogNameKey(t->catalog, t->name)) || !exists(t)) return;
    namedDone.insert(catalogNameKey(t->catalog, t->name));
    for (const QString& sql : namedTriggerSql(db.backend(), *t, find)) db.executeNative(sql);
  };
  const auto naming = [&](const TableDef* t) {
    const QString k = catalogNameKey(t->catalog, t->name);
    if (namingDone.contains(k) || !exists(t)) return;
    namingDone.insert(k);
    std::vector<std::pair<const TableDef*, const Naming*>> present;
    for (const auto& pn : names.value(k))
      if (exists(pn.first)) present.push_back(pn);
    for (const QString& sql : namingTriggerSql(db.backend(), *t, present)) db.executeNative(sql);
  };
  for (const TableDef* t : tables) {
    named(t);
    naming(t);
    for (const Naming& n : t->namedBy)
      if (const TableDef* other = declared.value(catalogNameKey(n.catalog, n.table))) naming(other);
    for (const auto& [parent, n] : names.value(catalogNameKey(t->catalog, t->name))) named(parent);
  }
}

void revise(Database& db, const TableDef& t, const TableDef::Revision& r) {
  QStringList set, where;
  Params p;
  for (const QString& c : r.columns) set << QStringLiteral("[%1] = ?").arg(c);
  for (const QVariant& v : r.to) p << v;
  for (int i = 0; i < r.columns.size(); ++i) {
    where << QStringLiteral("[%1] = ?").arg(r.columns.at(i));
    p << r.from.at(i);
  }
  // A table with natural keys keeps a row that already holds the new
  // values alone: the old one stays as it is rather than become its twin.
  if (!t.uniqueIndexes.empty()) {
    QStringList taken;
    for (int i = 0; i < r.columns.size(); ++i) {
      taken << QStringLiteral("[%1] = ?").arg(r.columns.at(i));
      p << r.to.at(i);
    }
    where << QStringLiteral("NOT EXISTS (SELECT 1 FROM [%1] WHERE %2)").arg(t.name, taken.join(QStringLiteral(" AND ")));
  }
  db.execute(t.catalog,
             QStringLiteral("UPDATE [%1] SET %2 WHERE %3").arg(t.name, set.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))),
             p);
}

}  // namespace

void addMissingSeedRows(Database& db, const TableDef& t) {
  if (t.seedMatch.isEmpty()) return;
  std::vector<qsizetype> at;
  for (const QString& c : t.seedMatch)
    for (qsizetype i = 0; i < t.seedColumns.size(); ++i)
      if (t.seedColumns.at(i).compare(c, Qt::CaseInsensitive) == 0) {
        at.push_back(i);
        break;
      }
  std::vector<QVariantList> missing;
  for (const QVariantList& row : t.seedRows) {
    QStringList where;
    Params p;
    for (size_t i = 0; i < at.size(); ++i) {
      const QString column = u'[' + t.seedMatch.at(qsizetype(i)) + u']';
      const QVariant& v = row.at(at[i]);
      if (v.isNull()) {
        where << column + QStringLiteral(" IS NULL");
      } else if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) {
        where << QStringLiteral("(%1 IS NULL OR %1 = ?)").arg(column);
        p << v;
      } else {
        where << column + QStringLiteral(" = ?");
        p << v;
      }
    }
    const QString sql = QStringLiteral("SELECT 1 FROM [%1] WHERE %2 LIMIT 1").arg(t.name, where.join(QStringLiteral(" AND ")));
    if (db.select(t.catalog, sql, p).rowCount == 0) missing.push_back(row);
  }
  insertRows(db, t, t.seedColumns, missing);
}

void installTables(Database& db, const std::vector<const TableDef*>& tables) { installTables(db, tables, {}); }

void installTables(Database& db, const std::vector<const TableDef*>& tables, const std::function<void()>& beforeUniqueKeys,
                   const std::function<void()>& afterUniqueKeys) {
  for (const TableDef* t : tables) db.openCatalog(t->catalog);
  bool changed = false;
  std::vector<const TableDef*> existed;
  // All or nothing: no step goes on after a statement of its own failed,
  // so none runs under a savepoint of its own (a round trip less each).
  Transaction tx(db, Transaction::AllOrNothing);
  for (const TableDef* t : tables) {
    if (!tableExists(db, t->catalog, t->name)) {
      for (const QString& sql : createTableSql(db.backend(), *t)) db.executeNative(sql);
      insertRows(db, *t, t->seedColumns, t->seedRows);
      changed = true;
      continue;
    }
    existed.push_back(t);
    const QSet<QString> have = existingColumns(db, *t);
    if (const ColumnDef* id = identityColumn(*t); id && !have.contains(id->name.toLower())) {
      rebuildWithIdentity(db, *t, have);
      changed = true;
      continue;
    }
    bool added = false;
    for (const ColumnDef& c : t->columns) {
      if (have.contains(c.name.toLower())) continue;
      db.executeNative(addColumnSql(db.backend(), *t, c));
      changed = added = true;
    }
    // The server plans the steps' reads over the new columns from what it
    // knows of them: without, its plans of a table's rows of a column it
    // holds nothing of are guesses, some of them of hours.
    if (added) refreshPlannerStats(db, t->catalog, t->name);
    if (t->versioned)
      for (const ColumnDef& c : versionColumns()) {
        if (have.contains(c.name.toLower())) continue;
        db.executeNative(addColumnSql(db.backend(), *t, c));
        changed = true;
      }
    for (const QString& sql : storageSql(db.backend(), *t)) db.executeNative(sql);
  }
  // The plain indexes before the steps that carry stored rows, whose
  // look-ups they serve.
  for (const TableDef* t : tables)
    for (const QString& sql : createIndexSql(db.backend(), *t, false)) db.executeNative(sql);
  // The deletions table of each catalog holding versioned or final rows,
  // before their triggers write into it.
  QSet<QString> deletions;
  for (const TableDef* t : tables) {
    if (!t->versioned && !t->hasFinalRows()) continue;
    const TableDef log = deletionsTable(db.backend(), t->catalog);
    if (deletions.contains(log.catalog)) continue;
    deletions.insert(log.catalog);
    if (!tableExists(db, log.catalog, log.name)) {
      for (const QString& sql : createTableSql(db.backend(), log)) db.executeNative(sql);
      for (const QString& sql : createIndexSql(db.backend(), log)) db.executeNative(sql);
      changed = true;
      continue;
    }
    const QSet<QString> have = existingColumns(db, log);
    for (const ColumnDef& c : log.columns)
      if (!have.contains(c.name.toLower())) {
        db.executeNative(addColumnSql(db.backend(), log, c));
        changed = true;
      }
  }
  for (const TableDef* t : tables)
    for (const QString& sql : versionTriggerSql(db.backend(), *t)) db.executeNative(sql);
  // The counts of changes of each catalog holding counted tables, before
  // their triggers write into them.
  QSet<QString> counts;
  for (const TableDef* t : tables) {
    if (!t->counted) continue;
    const TableDef c = changesTable(t->catalog);
    if (!counts.contains(c.catalog)) {
      counts.insert(c.catalog);
      if (!tableExists(db, c.catalog, c.name)) {
        for (const QString& sql : createTableSql(db.backend(), c)) db.executeNative(sql);
        changed = true;
      }
    }
    for (const QString& sql : changeTriggerSql(db.backend(), *t)) db.executeNative(sql);
  }
  // The final rows are held from here on: only what a step names, under
  // its named undo, passes.
  for (const TableDef* t : tables)
    for (const QString& sql : finalTriggerSql(db.backend(), *t)) db.executeNative(sql);
  installNamingTriggers(db, tables);
  if (changed) db.clearStatementCache();
  if (beforeUniqueKeys) {
    // The steps carry stored rows, final ones among them, on purpose.
    NamedUndo undo(db, QStringLiteral("atualização da estrutura"));
    beforeUniqueKeys();
  }
  for (const TableDef* t : tables) createUniqueIndexes(db, *t);
  if (afterUniqueKeys) {
    NamedUndo undo(db, QStringLiteral("atualização da estrutura"));
    afterUniqueKeys();
  }
  for (const TableDef* t : tables)
    for (const TableDef::Revision& r : t->revisions) revise(db, *t, r);
  for (const TableDef* t : existed) addMissingSeedRows(db, *t);
  tx.commit();
  if (changed) db.clearStatementCache();
}

void fillReferenceData(Database& db, const std::vector<const TableDef*>& tables) {
  for (const TableDef* t : tables) {
    if (!t->referenceRows || !db.catalogExists(t->catalog)) continue;
    db.openCatalog(t->catalog);
    if (!tableExists(db, t->catalog, t->name)) continue;
    Transaction tx(db);
    // Stations starting together: the later one waits here, then finds the rows.
    // (SQLite: the transaction began IMMEDIATE and already holds the write lock.)
    lockUntilCommit(db, QStringLiteral("reference %1.%2").arg(t->catalog, t->name).toLower());
    if (db.select(t->catalog, QStringLiteral("SELECT 1 FROM [%1] LIMIT 1").arg(t->name)).rowCount > 0) continue;
    insertRows(db, *t, t->referenceColumns, t->referenceRows());
    tx.commit();
  }
}

void install(Database& db, const Schema& schema, const QStringList& catalogs) { install(db, schema, catalogs, {}); }

void install(Database& db, const Schema& schema, const QStringList& catalogs, const std::function<void()>& beforeUniqueKeys,
             const std::function<void()>& afterUniqueKeys) {
  prepareServer(db);
  for (const QString& c : catalogs) db.createCatalog(c);
  std::vector<const TableDef*> tables;
  for (const QString& c : catalogs)
    for (const TableDef* t : schema.tablesOf(c)) tables.push_back(t);
  installTables(db, tables, beforeUniqueKeys, afterUniqueKeys);
  fillReferenceData(db, tables);
}

}  // namespace db
