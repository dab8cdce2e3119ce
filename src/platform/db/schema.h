#pragma once
// Table declarations. Every table is declared once, by the area that owns
// it, in its column order; the generator writes each backend's DDL from
// the declaration and the installer creates what is missing.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/types.h"

namespace db {

class Database;

struct ColumnDef {
  QString name;
  ColumnType type = ColumnType::Text;
  int length = 0;  // Text(n); informative, not enforced
  bool nullable = true;
  QVariant defaultValue;    // a literal default, or null
  bool defaultNow = false;  // the server's clock at insert
  bool secret = false;      // never shown: grids show a mask in its place
};

// How rows an earlier version stored twice under a natural key (a unique
// index the table now declares) become one, when the index is first made
// (the schema update, before the index; a copy of the catalogs, once every
// table has come over). The table's own rule (`merge`) runs first; then in
// each group of equal key values (none of them NULL: a unique index lets
// NULLs repeat) one row is kept: a final one (FinalRule, by its condition
// or its owner's) where the group holds one, else one kept in part
// (FinalRule::Part), the first or last of them by `keep` where it holds
// several, else the first or last row by `keep`. Each other row that is
// neither final nor kept in part, whose `apart` values are the kept row's
// and, beside a kept row, whose guarded values (its figures) are the kept
// row's too, is merged
// into it: each child's column that names it by `parentColumn` is made to
// name the kept row, `carry` moves what names it otherwise, and it goes.
// The others (final rows and rows kept in part, another document's rows,
// a row whose figures differ from the kept one's) stay beside the kept
// row, marked as twins (database.h, TwinColumn), so that the index holds
// every new row at once while they wait for a user to decide them
// (twins.h). No merge deletes a row its table's rule keeps.
struct Twins {
  enum class Keep {
    Newest,  // the row of the highest row key (the last one written)
    Oldest,  // the row of the lowest
  };
  Keep keep = Keep::Newest;
  struct Child {
    QString catalog;
    QString table;
    QString column;        // the child's column naming its parent
    QString parentColumn;  // the parent's column it names
  };
  std::vector<Child> children;
  // A rule of the table's own (summing twins, keeping the one children
  // point to), run over the table before the generic merge above, which
  // then finds the groups it left; under the named undo "atualização da
  // estrutura: gêmeas de <table>", as it may rewrite final rows.
  std::function<void(Database&)> merge;
  // The columns a road finds the table's rows by, other than the key (the
  // note a title belongs to, its slip number): twins that differ in one
  // are found apart, rows of two things, and both stay.
  QStringList apart = {};
  // What names a row other than by a child's column (the cash book's event
  // of a title's receipt, which holds the title's key in a text): made to
  // name the kept row, given the row key of the twin merged (`from`) and
  // of the kept row (`to`), before the twin goes.
  std::function<void(Database&, const QVariant& from, const QVariant& to)> carry = {};
};

// Rows that are final once a condition over their own columns holds (a
// title paid, a note authorised, a lot a movement names): the database
// refuses their deletion, an UPDATE that changes one of the guarded
// columns, and one after which the condition no longer holds, unless a
// named undo of the transaction lets them through (named_undo.h).
struct FinalRule {
  // In the dialect, over the row's own columns: "[PAGO] = TRUE OR
  // [DATA DO PAGAMENTO] IS NOT NULL".
  QString condition;
  QStringList guarded;
  // Column values that make a new row final, for the house's test of the rule.
  std::vector<std::pair<QString, QVariant>> sample;
  // Rows final while the row that owns them is (a note's lines while the
  // authority holds the note): a row of `table`, in the table's own
  // catalog, whose `columns` hold the row's values and for which
  // `condition`, over the owner's columns, holds. Such a row is kept as a
  // final row of its own is, and no row is added under a final owner or
  // moved to one, but under a named undo.
  struct Owner {
    QString table;
    std::vector<std::pair<QString, QString>> columns;  // (the row's column, the owner's column)
    QString condition;
    // Owner column values that make an owner final, for the house's test.
    std::vector<std::pair<QString, QVariant>> sample;
    // The row's columns whose NULL names the owner's NULL (a note kept
    // without a company); the others name it only by a value, which the
    // owner's index finds.
    QStringList nullable;
  };
  std::optional<Owner> owner;
  // Rows kept in part before they are final (a title paid in part): while
  // `condition` holds and the rule above does not, the row is neither
  // deleted nor changed in a `guarded` column, and it keeps the condition
  // (or becomes final), but under a named undo. The rest of the row stays
  // free.
  struct Part {
    QString condition;
    QStringList guarded;
    // Column values that make a new row kept in part, for the house's test.
    std::vector<std::pair<QString, QVariant>> sample;
  };
  std::optional<Part> part = std::nullopt;
};

// A table whose rows hold this table's key (a movement's product, a
// note's client): while one of them names a row, the row is not deleted,
// unless another row of the table holds the same values. The naming road
// locks the named row on the server (a key share, taken by a trigger at
// its insert or change of the columns), so the deletion waits for it;
// namingsOf (named_rows.h) is the check every deletion road makes in its
// transaction, and the database makes it again at commit. The other way
// round, a naming row is not written (inserted, or its naming columns
// changed) to values no row of this table holds: the database refuses it
// at the statement, after the key share, so a write that waited for a
// deletion finds the row gone; empty values (NULL, or an empty text in
// any of the columns) name nothing, and a row already naming a missing
// row keeps it while its other columns change. A named undo in force (a
// copy carrying the origin's rows as they are, the structure update)
// lets such a write through. missingNames (named_rows.h) is the look-up
// a writing road makes first, to refuse in its own words.
struct Naming {
  QString catalog;
  QString table;
  // (the naming table's column, this table's column it holds)
  std::vector<std::pair<QString, QString>> columns;
  // Rows the program deletes together with the row they name (a
  // document's lines): stated, never a reason to refuse the deletion; their
  // writes are checked as every naming's are (a line names its header).
  bool deletedWith = false;
};

// A naming's identity, as a road that writes it freely names it
// (free_naming.h): "|naming table(its columns)>named table|", lower case.
QString namingKey(const QString& namingTable, const QStringList& columns, const QString& namedTable);
QString namingKey(const Naming& n, const QString& namedTable);

struct TableDef {
  QString catalog;
  QString name;
  std::vector<ColumnDef> columns;
  QStringList key;  // empty: the table gets a hidden key column
  // Reference rows delivered with the table: inserted when it is created,
  // and into a table that exists already only as seedMatch says.
  QStringList seedColumns;
  std::vector<QVariantList> seedRows;
  // Seed rows a later version adds reach a table that exists already: at
  // each installation a seed row goes in when no row holds its values in
  // these columns (compared as the database compares them, a null and an
  // empty text alike). Rows that are there, edited or not, stay as they
  // are. Empty: seed rows go only into a table being created.
  QStringList seedMatch;
  // Reference rows a later version delivers changed: a row that still
  // holds every old value gets the new ones, at each installation; a row
  // that differs (a user's own) is left alone.
  struct Revision {
    QStringList columns;
    QVariantList from, to;
  };
  std::vector<Revision> revisions;
  // Reference data delivered with the program and too large to hold in the
  // declaration (the official list of municipalities): read only when a
  // full installation finds the table without a row, so a table created
  // then, or one left empty, gets it; a table that has rows keeps them.
  QStringList referenceColumns;
  QString referenceVersion;  // names the rows delivered; part of the structure's digest
  std::function<std::vector<QVariantList>()> referenceRows;
  // Column lists the table is looked up by, each made an index.
  std::vector<QStringList> indexes;
  // Column lists no two rows may share, each made a unique index: the
  // table's natural keys, and the event identities of a ledger (each
  // entry names the event it records once).
  std::vector<QStringList> uniqueIndexes;
  // How each unique index's twins are merged, by position (none: the newest
  // kept), and which of them the table stated (twins()): every unique index
  // states what its merge keeps.
  std::vector<Twins> twins;
  std::vector<bool> twinsStated;
  // The unique indexes (by position) that are a ledger's event identity.
  std::vector<bool> eventIdentities;
  // The rows no road may delete or rewrite (empty condition: none).
  FinalRule finalRule;
  // Text columns searched by a fragment (LIKE '%' || ? || '%'), each given
  // a trigram index on PostgreSQL, where LIKE on a column is matched on its
  // text (see the translator); SQLite has none and reads the table.
  QStringList containsIndexes;
  // A column numbered at any width (next_number's Codes::AnyWidth) under
  // equal values of the leading columns: indexed after them by the number
  // its digits write (VALORDIGITOS), so the highest is read at once
  // instead of every code.
  struct DigitsIndex {
    QStringList leading;
    QString column;
  };
  std::vector<DigitsIndex> digitsIndexes;
  // Column lists indexed over the rows whose `column` holds more than zero
  // only: a table whose rows mostly end at zero (lots emptied long ago) is
  // read, by a statement whose condition says `column > 0`, at the cost of
  // the rows that still hold something.
  struct PositiveIndex {
    QStringList columns;
    QString column;
  };
  std::vector<PositiveIndex> positiveIndexes;
  // Column lists an earlier version indexed and this one no longer does:
  // the index is dropped where it was made, so writes stop keeping it.
  std::vector<QStringList> retiredIndexes;
  // The same of unique indexes (a key declared anew, a staging copy's,
  // Schema::copy).
  std::vector<QStringList> retiredUniqueIndexes;
  // Percent of each page filled by inserts (PostgreSQL; 0 the default): a
  // staging table whose rows are all rewritten, pass after pass, keeps room
  // so each new version stays on its page and its indexes are not touched.
  int fillFactor = 0;
  // Rows written back from a form only when nobody changed or deleted them
  // since they were loaded: the table carries the hidden version columns
  // (platform/db/row_version.h).
  bool versioned = false;
  // Every change of the table's rows, by any road and any station, moves
  // on its count of changes (changesTable), which a reader keeping what it
  // read compares with the count it kept (changeCountSql).
  bool counted = false;
  // What the table states of its rows, each either a rule above or, where
  // it has none, the reason; the house's test holds every table to all
  // three (undeclared()):
  // - its natural key (key, uniqueIndexes), or why its rows repeat (a log,
  //   a history, a staging table);
  QString repeats;
  // - when its rows become final (finalRule), or why they never do;
  QString neverFinal;
  // - whose its rows are: the column that names each row's company, read
  //   within the company in hand by every road, or why they are every
  //   company's.
  QString companyColumn;
  QString shared;
  // - who names its rows (namedBy), or why nothing does.
  std::vector<Naming> namedBy;
  QString namedByNothing;
  // The live table a staging copy (Schema::copy) holds rows of; empty for
  // a live table.
  QString copyOf;

  bool hasHiddenKey() const { return key.isEmpty(); }
  bool hasFinalRows() const {
    return !finalRule.condition.isEmpty() || finalRule.owner.has_value() || finalRule.part.has_value();
  }
  const ColumnDef* column(const QString& name) const;
  // The key columns as record sets address rows.
  QStringList rowKey() const;
  // Whether the table declares a natural key: a key of its own columns
  // (not an identity the database numbers), a unique index or a ledger's
  // event identity.
  bool hasNaturalKey() const;
  bool isCompanys() const { return !companyColumn.isEmpty(); }
  // The namings that keep a row from deletion (not deleted with it).
  std::vector<const Naming*> keepingNames() const;
};

// What the table leaves unstated of its four statements (TableDef::
// repeats, neverFinal, companyColumn/shared, namedBy/namedByNothing) and
// of its unique indexes' twin rules, or states twice over (a rule and a reason against it, a
// company column it lacks), each in a line that names the table: empty
// when it states everything.
QStringList undeclared(const TableDef& table);

class TableBuilder {
 public:
  explicit TableBuilder(TableDef& t) : t_(t) {}
  TableBuilder& col(const QString& name, ColumnType type, int length = 0);
  // Modifiers of the last column.
  TableBuilder& notNull();
  TableBuilder& def(const QVariant& value);
  TableBuilder& defNow();
  TableBuilder& secret();
  TableBuilder& key(const QStringList& columns);
  // The table's reference rows, each with a value per column named.
  TableBuilder& seed(const QStringList& columns, std::vector<QVariantList> rows);
  // The seed columns that tell a delivered row apart, so that an existing
  // table gets the seed rows it lacks (see TableDef::seedMatch). Declared
  // after seed().
  TableBuilder& seedMatch(const QStringList& columns);
  // A delivered row changed since an earlier version (see TableDef::revisions).
  TableBuilder& revise(const QStringList& columns, const QVariantList& from, const QVariantList& to);
  // The table's reference data, read on demand (see TableDef).
  TableBuilder& reference(const QStringList& columns, const QString& version, std::function<std::vector<QVariantList>()> rows);
  // An index over the columns (created with the table, or added later).
  TableBuilder& index(const QStringList& columns);
  // A unique index over the columns: no two rows share their values.
  TableBuilder& unique(const QStringList& columns);
  // How rows stored twice under the last unique index become one (see Twins).
  TableBuilder& twins(Twins rule);
  // A unique index over the columns that hold the identity of the event
  // each entry of a ledger records (a cash movement, a commission payment,
  // a stock movement): a second entry of one event is refused.
  TableBuilder& eventIdentity(const QStringList& columns);
  // The rows final once `condition` holds (see FinalRule).
  TableBuilder& finalWhen(const QString& condition, const QStringList& guarded,
                          std::vector<std::pair<QString, QVariant>> sample);
  // The rows final while their owner is (see FinalRule::Owner); `guarded`
  // names the row's columns kept, those naming the owner among them.
  TableBuilder& finalWithOwner(FinalRule::Owner owner, const QStringList& guarded);
  // The rows kept in part while `condition` holds (see FinalRule::Part).
  TableBuilder& finalInPartWhen(const QString& condition, const QStringList& guarded,
                                std::vector<std::pair<QString, QVariant>> sample);
  // A trigram index for each of the text columns (see TableDef).
  TableBuilder& containsIndex(const QStringList& columns);
  // The column indexed by the value of its digits after the leading
  // columns (see TableDef::digitsIndexes).
  TableBuilder& digitsIndex(const QStringList& leading, const QString& column);
  // An index over the columns of the rows whose column holds more than
  // zero (see TableDef::positiveIndexes).
  TableBuilder& positiveIndex(const QStringList& columns, const QString& column);
  // An index over the columns that an earlier version made and this one
  // drops (see TableDef::retiredIndexes).
  TableBuilder& retiredIndex(const QStringList& columns);
  // The same of a unique index (see TableDef::retiredUniqueIndexes).
  TableBuilder& retiredUniqueIndex(const QStringList& columns);
  // Pages filled to that percent (see TableDef::fillFactor).
  TableBuilder& fillFactor(int percent);
  // The table carries row versions (see TableDef::versioned).
  TableBuilder& versioned();
  // The table's changes are counted (see TableDef::counted).
  TableBuilder& counted();
  // The three statements where the table has no rule (see TableDef): why
  // its rows repeat, why none becomes final, why they are every company's.
  TableBuilder& repeats(const QString& reason);
  TableBuilder& neverFinal(const QString& reason);
  TableBuilder& shared(const QString& reason);
  // The rows are each a company's, named by the column.
  TableBuilder& company(const QString& column = QStringLiteral("cnpj"));
  // Rows of catalog.table name this table's rows: each pair is (their
  // column, this table's column). See Naming.
  TableBuilder& namedBy(const QString& catalog, const QString& table, std::vector<std::pair<QString, QString>> columns);
  // The same, of rows deleted together with the row they name.
  TableBuilder& deletedWith(const QString& catalog, const QString& table, std::vector<std::pair<QString, QString>> columns);
  // Why no row of another table holds this table's key.
  TableBuilder& namedByNothing(const QString& reason);

 private:
  TableDef& t_;
};

class Schema {
 public:
  // Declares a table (replacing an earlier declaration of the same name).
  TableBuilder table(const QString& catalog, const QString& name);
  // What a copy keeps of the table's indexes.
  // A copy's unique indexes are plain ones: its rows are some of the live
  // table's, whose keys hold them, twins it keeps marked included.
  enum class CopyIndexes {
    Kept,
    // None but the row key: a staging copy emptied and filled whole from
    // its live table for each print is read whole.
    None,
  };
  // Declares a copy of a table in another catalog (the staging copies).
  void copy(const QString& fromCatalog, const QString& table, const QString& toCatalog,
            CopyIndexes indexes = CopyIndexes::Kept);
  // Every company table declared so far (TableDef::companyColumn, the
  // staging copies aside) names the company register catalog.table by its
  // company column, holding the register's `column`: each keeps the company
  // from deletion, but those of `deletedWith` ("catalog.table"), whose rows
  // are deleted with it; each gets an index led by its company column where
  // none serves the naming. A table naming another row by its company
  // column among others (a line its header) names the company through that
  // row. Declared once every area has declared its tables.
  void companiesNamed(const QString& catalog, const QString& table, const QString& column, const QStringList& deletedWith);
  // Names match without regard to case.
  const TableDef* find(const QString& catalog, const QString& table) const;
  std::vector<const TableDef*> tables() const;
  std::vector<const TableDef*> tablesOf(const QString& catalog) const;

  // A step that carries the rows an earlier version stored across to what
  // their columns mean now (a movement that now names its note, a code
  // that now carries a mark). The structure update runs each step a
  // database has not had, once, after the tables and columns are in place,
  // all of them in one transaction, in the order declared, and records its
  // name; a name once recorded never runs again, so a step is never
  // renamed or changed after it ships: a later correction is a step of its
  // own. A step decides from what is stored and marks what it cannot decide.
  // A database whose rows were copied whole from one that recorded no step
  // forgets its own record, and runs every step at its next start.
  struct DataStep {
    QString name;
    std::function<void(Database&)> run;
    bool afterKeys = false;  // dataStepAfterKeys
  };
  void dataStep(const QString& name, std::function<void(Database&)> run);
  // The same of a step that reads one row per key: it runs once every
  // unique index is made and the twins under it merged (Twins), in the same
  // transaction, after the other steps.
  void dataStepAfterKeys(const QString& name, std::function<void(Database&)> run);
  const std::vector<DataStep>& dataSteps() const { return steps_; }

  void clear() {
    tables_.clear();
    byName_.clear();
    steps_.clear();
  }

 private:
  // Declares `t` in place of the table of its name, or after the others.
  TableDef& put(TableDef t);
  std::deque<TableDef> tables_;
  QHash<QString, size_t> byName_;  // catalogNameKey -> position in tables_
  std::vector<DataStep> steps_;
};

// The program's schema, filled at start by every area.
Schema& schema();
// Fills the program's schema with `declare` on a thread of its own, beside
// the caller's work: schema() waits for it to end wherever it is asked for
// first (throwing there what `declare` threw), but on that thread itself.
void declareSchemaBeside(std::function<void(Schema&)> declare);

// A condition of the dialect over a row's own bracketed columns ("[PAGO]
// = TRUE"), each column written as `column` gives it; its literals kept
// whole.
QString columnsOf(const QString& condition, const std::function<QString(const QString& column)>& column);

// The table as the program declares it; a CommandError naming it when no
// area declares it.
const TableDef& declaredTable(const QString& catalog, const QString& table);
// Every column of the table, bracketed, in its order: "[A], [B]".
QString columnList(const TableDef& table);
// The columns `to` declares that `from` declares too, in `to`'s order and
// less `to`'s identities: what a row copy from one to the other can carry.
QString sharedColumnList(const TableDef& from, const TableDef& to);

// The hidden columns of a versioned table, as the DDL declares them.
const std::vector<ColumnDef>& versionColumns();

// The column type's name in one backend's DDL and casts.
QString typeName(Backend backend, ColumnType type);

// DDL of one backend.
QStringList createTableSql(Backend backend, const TableDef& table);
QString addColumnSql(Backend backend, const TableDef& table, const ColumnDef& column);
// One statement per declared index, each skipped where the index exists;
// the unique ones (natural keys, event identities) only `withUnique`.
QStringList createIndexSql(Backend backend, const TableDef& table, bool withUnique = true);
// A versioned table's triggers: an UPDATE that leaves a row's version as it
// was (a statement of its own, not a record set's write back) moves it on,
// with the connection's writer and the server's time; a DELETE by a
// connection that names its writer records each row it takes in the
// deletions table, by the row's key, with the writer and the time.
QStringList versionTriggerSql(Backend backend, const TableDef& table);
// A table's final-row triggers (FinalRule): a DELETE of a final row, or an
// UPDATE that changes a guarded column of one or leaves it no longer final,
// fails unless a named undo is in force, and is then recorded in the
// deletions table with the undo's name.
QStringList finalTriggerSql(Backend backend, const TableDef& table);
// The text of a final-row refusal for the table (the database's message).
QString finalRowRefusal(const TableDef& table);
// The triggers that keep the table's named rows (Naming), given which of
// the tables naming them exist (`naming` gives the naming table's
// declaration where it exists, else null): on the server a check at commit of each
// deleted row and, on each naming table, the key share its writes take of
// the row they name; on SQLite a record of each deleted row, checked
// right away outside a transaction and at commit inside one. On each
// naming table, on both, the refusal of a write naming a row that is not
// there, but where a road frees the naming (free_naming.h).
QStringList namedTriggerSql(Backend backend, const TableDef& table, const std::function<const TableDef*(const Naming&)>& naming);
QStringList namingTriggerSql(Backend backend, const TableDef& naming, const std::vector<std::pair<const TableDef*, const Naming*>>& names);
// The text of the refusal of a named row's deletion.
QString namedRowRefusal(const TableDef& table, const QString& namingTable);
// The text of the refusal of a naming row written to values no row of the
// named table holds.
QString missingNameRefusal(const TableDef& naming, const TableDef& named);
// The name a unique index of the table is made under (PostgreSQL cuts it
// at 63 bytes).
QString uniqueIndexName(const TableDef& table, const QStringList& columns);

// Where the deletions of a catalog's versioned rows are recorded, so that
// a save finding its row deleted tells who deleted it (row_version.h),
// and the final rows a named undo let go (deleted, or rewritten:
// `alterada`), with the undo's name (`desfazer`):
// a table of the catalog itself on SQLite, whose triggers write only
// within their own file; one table in the schema "ext" on PostgreSQL. A
// record is kept for a week. The table is the layer's own: no area
// declares it, and a copy of the catalogs leaves it behind.
inline constexpr const char* DeletionsTable = "__exclusoes";
TableDef deletionsTable(Backend backend, const QString& catalog);

// The count of changes of each counted table (TableDef::counted), in the
// table's own catalog: a row by table (its name in lower case), its count
// moved on by triggers on every insert, update and delete. Two stations
// writing a table's first change may leave it two rows: its count is
// their sum. The table is the layer's own, like the deletions table.
inline constexpr const char* ChangesTable = "__alteracoes";
TableDef changesTable(const QString& catalog);
// The counted table's triggers.
QStringList changeTriggerSql(Backend backend, const TableDef& table);
// A sub-select of the dialect giving the summed counts of changes of those
// tables of the catalog, 0 before their first change: a whole number the
// server gives as a decimal (read it with toDouble).
QString changeCountSql(const QString& catalog, const QStringList& tables);
// The text a deletion record keys its row by: the values of the table's
// row key (TableDef::rowKey) as text, joined by the unit separator; a NULL
// as an empty text.
QString deletedKeyText(const QVariantList& keyValues);
// The table's storage settings for a table that exists (empty: none).
QStringList storageSql(Backend backend, const TableDef& table);

}  // namespace db
