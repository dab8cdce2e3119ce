/*
 * Keeps the program's table declarations and turns them into the SQL that makes and guards the
 * tables on PostgreSQL and SQLite. A TableBuilder fills a definition that already stands in the
 * Schema, found by catalog and name, so later steps such as copy and companiesNamed work on what
 * earlier ones declared. schema() hands out the one Schema, waiting first for a declaration that
 * declareSchemaBeside started on another thread. The SQL functions take a backend and a definition
 * and return statements as text, running nothing themselves. Those for the named, naming and final
 * triggers drop what an earlier declaration left before creating anew, so their statements must
 * run in the order returned.
 */
#include "platform/db/schema.h"

#include <QCryptographicHash>

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <mutex>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"

namespace db {

// Walks the columns in declared order and compares names without regard to case; null when none
// has that name. The pointer leads into the definition's own list, so it must not be kept while
// columns are still being added.
const ColumnDef* TableDef::column(const QString& n) const {
  for (const auto& c : columns)
    if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// The triggers below spell a row's key from this list and in this order, so the order is part of
// the key text they write into the deletion log.
QStringList TableDef::rowKey() const { return hasHiddenKey() ? QStringList{QString::fromLatin1(HiddenKeyColumn)} : key; }

// Adds a column and makes it the one that notNull, def, defNow and secret act on, since they
// change the last column of the list. They need a col() before them: on a table without columns
// there is no last one to change.
TableBuilder& TableBuilder::col(const QString& name, ColumnType type, int length) {
  ColumnDef c;
  c.name = name;
  c.type = type;
  c.length = length;
  // An identity column refuses NULL and becomes the key when none is declared yet. A key() called
  // earlier is kept and one called later replaces it, but columnSql takes an identity column just
  // as the sole key.
  if (type == ColumnType::Identity) {
    c.nullable = false;
    if (t_.key.isEmpty()) t_.key = QStringList{name};
  }
  t_.columns.push_back(std::move(c));
  return *this;
}

TableBuilder& TableBuilder::notNull() {
  t_.columns.back().nullable = false;
  return *this;
}

TableBuilder& TableBuilder::def(const QVariant& value) {
  t_.columns.back().defaultValue = value;
  return *this;
}

TableBuilder& TableBuilder::defNow() {
  t_.columns.back().defaultNow = true;
  return *this;
}

TableBuilder& TableBuilder::secret() {
  t_.columns.back().secret = true;
  return *this;
}

TableBuilder& TableBuilder::key(const QStringList& columns) {
  t_.key = columns;
  return *this;
}

TableBuilder& TableBuilder::seed(const QStringList& columns, std::vector<QVariantList> rows) {
  t_.seedColumns = columns;
  t_.seedRows = std::move(rows);
  return *this;
}

TableBuilder& TableBuilder::seedMatch(const QStringList& columns) {
  // Checked against the seed's columns as they stand, so seed() comes first: before it that list
  // is empty and a column named here throws.
  for (const QString& c : columns)
    if (!t_.seedColumns.contains(c, Qt::CaseInsensitive))
      throw DbError(err::CommandError, QStringLiteral("%1 não é coluna das linhas entregues de %2").arg(c, t_.name));
  t_.seedMatch = columns;
  return *this;
}

TableBuilder& TableBuilder::revise(const QStringList& columns, const QVariantList& from, const QVariantList& to) {
  // The three lists pair up by position, so one of another length throws at the declaration: two
  // columns with three values in `from` are refused.
  if (from.size() != columns.size() || to.size() != columns.size())
    throw DbError(err::CommandError, QStringLiteral("revisão de %1 sem um valor por coluna").arg(t_.name));
  t_.revisions.push_back({columns, from, to});
  return *this;
}

TableBuilder& TableBuilder::reference(const QStringList& columns, const QString& version,
                                      std::function<std::vector<QVariantList>()> rows) {
  t_.referenceColumns = columns;
  t_.referenceVersion = version;
  t_.referenceRows = std::move(rows);
  return *this;
}

TableBuilder& TableBuilder::index(const QStringList& columns) {
  t_.indexes.push_back(columns);
  return *this;
}

TableBuilder& TableBuilder::unique(const QStringList& columns) {
  t_.uniqueIndexes.push_back(columns);
  return *this;
}

TableBuilder& TableBuilder::twins(Twins rule) {
  if (t_.uniqueIndexes.empty())
    throw DbError(err::CommandError, QStringLiteral("gêmeos de %1 sem chave única declarada antes").arg(t_.name));
  // The rule belongs to the unique index declared last, so twins() follows directly after its
  // unique() or eventIdentity(). twins and twinsStated run parallel to uniqueIndexes, and resizing
  // fills the places of indexes without a rule. With three indexes and a rule on the third alone,
  // twinsStated holds false, false, true, and undeclared() reports the first two.
  t_.twins.resize(t_.uniqueIndexes.size());
  t_.twins.back() = std::move(rule);
  t_.twinsStated.resize(t_.uniqueIndexes.size());
  t_.twinsStated.back() = true;
  return *this;
}

// Declares a unique index as unique() does and marks its place in eventIdentities, which runs
// parallel to uniqueIndexes up to the last one marked. A twins() called next applies to this
// index.
TableBuilder& TableBuilder::eventIdentity(const QStringList& columns) {
  t_.uniqueIndexes.push_back(columns);
  t_.eventIdentities.resize(t_.uniqueIndexes.size());
  t_.eventIdentities.back() = true;
  return *this;
}

TableBuilder& TableBuilder::finalWhen(const QString& condition, const QStringList& guarded,
                                      std::vector<std::pair<QString, QVariant>> sample) {
  for (const QString& c : guarded)
    if (!t_.column(c)) throw DbError(err::CommandError, QStringLiteral("%1 não é coluna de %2").arg(c, t_.name));
  // The part is moved out before the rule is replaced whole, so finalInPartWhen may come before or
  // after this call. The owner is reset, so finalWithOwner has to come after finalWhen or its
  // owner is lost.
  std::optional<FinalRule::Part> part = std::move(t_.finalRule.part);
  t_.finalRule = {condition, guarded, std::move(sample), std::nullopt, std::move(part)};
  return *this;
}

TableBuilder& TableBuilder::finalInPartWhen(const QString& condition, const QStringList& guarded,
                                            std::vector<std::pair<QString, QVariant>> sample) {
  for (const QString& c : guarded)
    if (!t_.column(c)) throw DbError(err::CommandError, QStringLiteral("%1 não é coluna de %2").arg(c, t_.name));
  // The part has a guarded list of its own, apart from the whole rule's, which this call leaves
  // alone along with the condition and the owner. rewritesFinal applies the part's list while the
  // row is not yet final.
  if (condition.isEmpty() || sample.empty())
    throw DbError(err::CommandError, QStringLiteral("regra parcial de %1 sem condição ou sem amostra").arg(t_.name));
  t_.finalRule.part = FinalRule::Part{condition, guarded, std::move(sample)};
  return *this;
}

TableBuilder& TableBuilder::finalWithOwner(FinalRule::Owner owner, const QStringList& guarded) {
  for (const QString& c : guarded)
    if (!t_.column(c)) throw DbError(err::CommandError, QStringLiteral("%1 não é coluna de %2").arg(c, t_.name));
  for (const auto& [mine, theirs] : owner.columns)
    if (!t_.column(mine)) throw DbError(err::CommandError, QStringLiteral("%1 não é coluna de %2").arg(mine, t_.name));
  if (owner.columns.empty() || owner.condition.isEmpty())
    throw DbError(err::CommandError, QStringLiteral("dono de %1 sem colunas ou sem condição").arg(t_.name));
  // Replaces the guarded list that finalWhen set, while its condition stays. One list serves a row
  // final by itself and a row final through its owner, so it must name the columns to keep in both
  // cases.
  t_.finalRule.guarded = guarded;
  t_.finalRule.owner = std::move(owner);
  return *this;
}

TableBuilder& TableBuilder::digitsIndex(const QStringList& leading, const QString& column) {
  t_.digitsIndexes.push_back({leading, column});
  return *this;
}

TableBuilder& TableBuilder::positiveIndex(const QStringList& columns, const QString& column) {
  t_.positiveIndexes.push_back({columns, column});
  return *this;
}

TableBuilder& TableBuilder::retiredIndex(const QStringList& columns) {
  t_.retiredIndexes.push_back(columns);
  return *this;
}

TableBuilder& TableBuilder::retiredUniqueIndex(const QStringList& columns) {
  t_.retiredUniqueIndexes.push_back(columns);
  return *this;
}

// Makes one index for each name, unlike index() and unique(), which take the list as a single
// index over several columns: containsIndex({a, b}) gives two indexes.
TableBuilder& TableBuilder::containsIndex(const QStringList& columns) {
  t_.containsIndexes += columns;
  return *this;
}

TableBuilder& TableBuilder::fillFactor(int percent) {
  t_.fillFactor = percent;
  return *this;
}

TableBuilder& TableBuilder::versioned() {
  t_.versioned = true;
  return *this;
}

TableBuilder& TableBuilder::counted() {
  t_.counted = true;
  return *this;
}

TableBuilder& TableBuilder::repeats(const QString& reason) {
  t_.repeats = reason;
  return *this;
}

TableBuilder& TableBuilder::neverFinal(const QString& reason) {
  t_.neverFinal = reason;
  return *this;
}

TableBuilder& TableBuilder::shared(const QString& reason) {
  t_.shared = reason;
  return *this;
}

TableBuilder& TableBuilder::company(const QString& column) {
  t_.companyColumn = column;
  return *this;
}

// A pair holds the naming table's column first and this table's second. This table's column must
// be declared already; the naming table's is not checked here, so that table may be declared
// later.
TableBuilder& TableBuilder::namedBy(const QString& catalog, const QString& table, std::vector<std::pair<QString, QString>> columns) {
  for (const auto& [theirs, mine] : columns)
    if (!t_.column(mine)) throw DbError(err::CommandError, QStringLiteral("%1 não é coluna de %2").arg(mine, t_.name));
  if (columns.empty()) throw DbError(err::CommandError, QStringLiteral("%1 nomeada por %2 sem colunas").arg(t_.name, table));
  t_.namedBy.push_back({catalog, table, std::move(columns), false});
  return *this;
}

TableBuilder& TableBuilder::deletedWith(const QString& catalog, const QString& table, std::vector<std::pair<QString, QString>> columns) {
  namedBy(catalog, table, std::move(columns));
  // namedBy has just put this naming last, so the last entry is the one to mark. keepingNames
  // leaves marked entries out, and with them namedTriggerSql does not refuse a deletion.
  t_.namedBy.back().deletedWith = true;
  return *this;
}

TableBuilder& TableBuilder::namedByNothing(const QString& reason) {
  t_.namedByNothing = reason;
  return *this;
}

// The bars at both ends make a key match whole when it is looked for inside a longer text, as the
// naming triggers do: |itens(nota)>notas| is not found within |subitens(nota)>notas|. It is
// lower-cased here because that search minds case.
QString namingKey(const QString& namingTable, const QStringList& columns, const QString& namedTable) {
  return QStringLiteral("|%1(%2)>%3|").arg(namingTable, columns.join(u','), namedTable).toLower();
}

QString namingKey(const Naming& n, const QString& namedTable) {
  QStringList columns;
  for (const auto& [theirs, mine] : n.columns) columns << theirs;
  return namingKey(n.table, columns, namedTable);
}

// The pointers lead into this definition's namedBy, so they hold until a naming is added or the
// table is replaced in the schema.
std::vector<const Naming*> TableDef::keepingNames() const {
  std::vector<const Naming*> r;
  for (const Naming& n : namedBy)
    if (!n.deletedWith) r.push_back(&n);
  return r;
}

bool TableDef::hasNaturalKey() const {
  if (!uniqueIndexes.empty()) return true;
  // One key column that is no identity is enough. A table keyed by an identity alone has no
  // natural key unless it declares a unique index, since a number the database gives out does not
  // show that two rows stand for the same thing. Key names without a column are passed over.
  for (const QString& k : key)
    if (const ColumnDef* c = column(k); c && c->type != ColumnType::Identity) return true;
  return false;
}

QStringList undeclared(const TableDef& t) {
  QStringList faltas;
  const QString nome = t.catalog + u'.' + t.name + QStringLiteral(": ");
  // A blank reason counts as none. The paired checks ask for exactly one of a rule and a reason: a
  // table with neither is reported, and so is one with both, which brings up a reason left behind
  // after the rule was added. An empty list means that these checks found nothing.
  const auto razao = [](const QString& r) { return !r.trimmed().isEmpty(); };
  if (!t.hasNaturalKey() && !razao(t.repeats))
    faltas << nome + QStringLiteral("no natural key, and no reason why its rows repeat");
  if (t.hasNaturalKey() && razao(t.repeats))
    faltas << nome + QStringLiteral("a natural key, and a reason why its rows repeat");
  if (!t.hasFinalRows() && !razao(t.neverFinal))
    faltas << nome + QStringLiteral("no final rule, and no reason why its rows never become final");
  if (t.hasFinalRows() && razao(t.neverFinal))
    faltas << nome + QStringLiteral("a final rule, and a reason why its rows never become final");
  if (!t.isCompanys() && !razao(t.shared))
    faltas << nome + QStringLiteral("neither the column naming each row's company nor why its rows are every company's");
  if (t.isCompanys() && razao(t.shared)) faltas << nome + QStringLiteral("a company's and every company's at once");
  for (size_t i = 0; i < t.uniqueIndexes.size(); ++i)
    if (i >= t.twinsStated.size() || !t.twinsStated[i])
      faltas << nome + QStringLiteral("its unique index (%1) states no twin rule").arg(t.uniqueIndexes[i].join(QStringLiteral(", ")));
  if (t.namedBy.empty() && !razao(t.namedByNothing))
    faltas << nome + QStringLiteral("neither the tables that name its rows nor why nothing does");
  if (!t.namedBy.empty() && razao(t.namedByNothing)) faltas << nome + QStringLiteral("named by tables, and a reason why nothing names it");
  if (t.isCompanys() && !t.column(t.companyColumn))
    faltas << nome + QStringLiteral("its company column %1 is not one of its columns").arg(t.companyColumn);
  return faltas;
}

TableDef& Schema::put(TableDef t) {
  const QString key = catalogNameKey(t.catalog, t.name);
  // A table declared again is replaced where it stands, so the places held in byName_ stay right
  // and the order of declaration is kept. Nothing of the earlier definition is carried over.
  if (const auto at = byName_.constFind(key); at != byName_.cend()) return tables_[*at] = std::move(t);
  byName_.insert(key, tables_.size());
  tables_.push_back(std::move(t));
  return tables_.back();
}

// The definition enters the schema empty and the builder fills it in place. No closing call stores
// it, so what a chain adds is in the schema at once.
TableBuilder Schema::table(const QString& catalog, const QString& name) {
  TableDef fresh;
  fresh.catalog = catalog;
  fresh.name = name;
  return TableBuilder(put(std::move(fresh)));
}

void Schema::copy(const QString& fromCatalog, const QString& table, const QString& toCatalog, CopyIndexes indexes) {
  const TableDef* from = find(fromCatalog, table);
  if (!from) throw DbError(err::CommandError, QStringLiteral("tabela %1.%2 não declarada").arg(fromCatalog, table));
  // Copied by value before put() at the end, which may move or replace what `from` points at;
  // `from` is not used after that.
  TableDef c = *from;
  c.catalog = toCatalog;
  c.containsIndexes.clear();  // a staging copy is never searched by a fragment
  c.versioned = false;         // nor written back from a form
  c.finalRule = {};            // and emptied whole for each use
  c.namedBy.clear();           // and named by nothing that lasts
  c.copyOf = from->name;
  c.namedByNothing = QStringLiteral("a staging copy of %1.%2: what names a row names the live table's").arg(fromCatalog, from->name);
  c.neverFinal = QStringLiteral("a staging copy of %1.%2, emptied and filled anew for each use").arg(fromCatalog, from->name);
  // A copy holds rows of its live table, which holds their keys; twins the
  // live table keeps marked (Twins) come over alike, so the copy looks its
  // rows up by the keys' columns without holding them unique, and drops
  // the unique indexes an earlier version made it.
  for (const QStringList& u : c.uniqueIndexes) {
    c.retiredUniqueIndexes.push_back(u);
    if (std::none_of(c.indexes.begin(), c.indexes.end(), [&u](const QStringList& i) { return i == u; })) c.indexes.push_back(u);
  }
  c.uniqueIndexes.clear();
  c.twins.clear();
  c.twinsStated.clear();
  c.eventIdentities.clear();
  // Asked once the unique indexes are gone. A copy keyed by an identity alone has lost its natural
  // key with them and needs a reason why its rows repeat, or undeclared() would report it.
  if (!c.hasNaturalKey())
    c.repeats = QStringLiteral("a staging copy of %1.%2: its rows are some of the live table's, which holds their keys")
                    .arg(fromCatalog, from->name);
  // None leaves the copy without secondary indexes. The retired unique indexes stay listed, so
  // those an earlier declaration made are still dropped.
  if (indexes == CopyIndexes::None) {
    c.indexes.clear();
    c.digitsIndexes.clear();
    c.positiveIndexes.clear();
    c.retiredIndexes.clear();
  }
  put(std::move(c));
}

// Records on the table of companies which tables name its rows by their company column, and sees
// that those tables can be searched by it. It covers the tables declared so far, so it belongs
// after the last of them. A second call adds no naming twice, because the entries of the first
// make through() true for those tables.
void Schema::companiesNamed(const QString& catalog, const QString& table, const QString& column, const QStringList& deletedWith) {
  const auto at = byName_.constFind(catalogNameKey(catalog, table));
  if (at == byName_.cend()) throw DbError(err::CommandError, QStringLiteral("tabela %1.%2 não declarada").arg(catalog, table));
  TableDef& named = tables_[*at];
  if (!named.column(column)) throw DbError(err::CommandError, QStringLiteral("%1 não é coluna de %2").arg(column, table));
  // A row naming another by its company column among others (a line its
  // header) names the company through it.
  const auto through = [this](const TableDef& t) {
    // Searches the schema's namedBy lists for a naming made by t that includes its company column.
    // A line table that names its header by (empresa, numero) is found in the header's list and
    // gets no direct entry here.
    for (const TableDef& u : tables_)
      for (const Naming& n : u.namedBy)
        if (n.catalog.compare(t.catalog, Qt::CaseInsensitive) == 0 && n.table.compare(t.name, Qt::CaseInsensitive) == 0 &&
            std::any_of(n.columns.begin(), n.columns.end(),
                        [&t](const auto& c) { return c.first.compare(t.companyColumn, Qt::CaseInsensitive) == 0; }))
          return true;
    return false;
  };
  for (TableDef& t : tables_) {
    // Passed over are tables shared by the companies, staging copies, the table of companies
    // itself, a table whose company column is not among its columns (undeclared() reports that)
    // and one that names its company through another table.
    if (!t.isCompanys() || !t.copyOf.isEmpty() || &t == &named || !t.column(t.companyColumn) || through(t)) continue;
    const auto leads = [&t](const QStringList& i) { return !i.isEmpty() && i.first().compare(t.companyColumn, Qt::CaseInsensitive) == 0; };
    // The check at a company's deletion looks these rows up by the company column, which an index
    // serves well when that column comes first. A key (empresa, numero) is enough; an index
    // (numero, empresa) is not, and one on the company column is added.
    if (!leads(t.key) && std::none_of(t.indexes.begin(), t.indexes.end(), leads) &&
        std::none_of(t.uniqueIndexes.begin(), t.uniqueIndexes.end(), leads))
      t.indexes.push_back({t.companyColumn});
    named.namedBy.push_back({t.catalog, t.name, {{t.companyColumn, column}}, deletedWith.contains(t.catalog + u'.' + t.name, Qt::CaseInsensitive)});
  }
  // A name in deletedWith that matches no marked entry throws, so a misspelt table, or one the
  // loop passed over, does not go unnoticed. Names are written catalog.table, in any case.
  for (const QString& w : deletedWith)
    if (std::none_of(named.namedBy.begin(), named.namedBy.end(), [&w](const Naming& n) { return n.deletedWith && w.compare(n.catalog + u'.' + n.table, Qt::CaseInsensitive) == 0; }))
      throw DbError(err::CommandError, QStringLiteral("%1 não é tabela de uma empresa").arg(w));
  // undeclared() reports a table that has both namings and a reason for having none, so the reason
  // goes once a naming exists.
  if (!named.namedBy.empty()) named.namedByNothing.clear();
}

void Schema::dataStep(const QString& name, std::function<void(Database&)> run) {
  // A step declared again keeps its place in the order and its afterKeys mark; just what it runs
  // is replaced.
  for (DataStep& st : steps_)
    if (st.name.compare(name, Qt::CaseInsensitive) == 0) {
      st.run = std::move(run);
      return;
    }
  steps_.push_back({name, std::move(run)});
}

void Schema::dataStepAfterKeys(const QString& name, std::function<void(Database&)> run) {
  // dataStep either adds the step or replaces one of the same name, so the step is then found by
  // name to set its mark.
  dataStep(name, std::move(run));
  for (DataStep& st : steps_)
    if (st.name.compare(name, Qt::CaseInsensitive) == 0) st.afterKeys = true;
}

const TableDef* Schema::find(const QString& catalog, const QString& table) const {
  const auto at = byName_.constFind(catalogNameKey(catalog, table));
  return at == byName_.cend() ? nullptr : &tables_[*at];
}

// For callers that cannot go on without the declaration: an unknown table throws here, where
// Schema::find returns null.
const TableDef& declaredTable(const QString& catalog, const QString& table) {
  const TableDef* t = schema().find(catalog, table);
  if (!t) throw DbError(err::CommandError, QStringLiteral("tabela %1.%2 não declarada").arg(catalog, table));
  return *t;
}

QString columnList(const TableDef& table) {
  QStringList l;
  for (const ColumnDef& c : table.columns) l << u'[' + c.name + u']';
  return l.join(QStringLiteral(", "));
}

// Names are spelled and ordered as `to` declares them, so the same list can stand in the INSERT
// and in the SELECT of a copy between the two tables. Identity columns of `to` are left out, which
// lets the database number the new rows. The text is empty when the tables share no other column.
QString sharedColumnList(const TableDef& from, const TableDef& to) {
  QStringList l;
  for (const ColumnDef& c : to.columns)
    if (c.type != ColumnType::Identity && from.column(c.name)) l << u'[' + c.name + u']';
  return l.join(QStringLiteral(", "));
}

std::vector<const TableDef*> Schema::tables() const {
  std::vector<const TableDef*> r;
  for (const auto& t : tables_) r.push_back(&t);
  return r;
}

std::vector<const TableDef*> Schema::tablesOf(const QString& catalog) const {
  std::vector<const TableDef*> r;
  for (const auto& t : tables_)
    if (t.catalog.compare(catalog, Qt::CaseInsensitive) == 0) r.push_back(&t);
  return r;
}

namespace {

// The declaration of the program's schema under way on a thread of its own.
struct Declaring {
  // Read without the lock on schema()'s quick path, while done and failed are touched under the
  // mutex. It stays true after a declaration that failed, so later calls still take the slow path
  // and throw again.
  std::atomic<bool> pending{false};
  std::mutex mutex;
  std::future<void> done;
  std::exception_ptr failed;  // what it threw, thrown again at each use
};

Declaring& declaring() {
  static Declaring d;
  return d;
}

// True on the thread that runs the declaration. Without it a call of schema() there would wait for
// its own end and hang. It covers that one thread: a thread the declaration starts and waits for
// must not call schema().
thread_local bool declaringHere = false;

Schema& theSchema() {
  static Schema s;
  return s;
}

}  // namespace

Schema& schema() {
  // Taken before declaring(), so the Schema is made first and destroyed last. At exit the future's
  // destructor waits for a declaration still running, which then still has its Schema to write
  // into.
  Schema& s = theSchema();
  if (declaringHere) return s;
  Declaring& d = declaring();
  // Cleared with release once the declaration has ended, so a thread that reads false here with
  // acquire sees what was declared. From then on a call costs one atomic read and no lock.
  if (!d.pending.load(std::memory_order_acquire)) return s;
  const std::lock_guard lock(d.mutex);
  if (d.done.valid()) {
    try {
      // Moving the future out leaves d.done invalid, so it is waited for once even when get()
      // throws; a second get() would not be allowed. The lock is held during the wait, and other
      // callers queue on it and then find the work done.
      std::future<void>(std::move(d.done)).get();
    } catch (...) {
      d.failed = std::current_exception();
    }
    if (!d.failed) d.pending.store(false, std::memory_order_release);
  }
  if (d.failed) std::rethrow_exception(d.failed);
  return s;
}

void declareSchemaBeside(std::function<void(Schema&)> declare) {
  Schema& s = schema();  // made, and any declaration before this one ended
  Declaring& d = declaring();
  const std::lock_guard lock(d.mutex);
  // The task takes `declare` over by move, but what `declare` itself captures by reference must
  // live until the task has ended.
  d.done = std::async(std::launch::async, [&s, declare = std::move(declare)] {
    declaringHere = true;
    declare(s);
  });
  // From here on schema() waits. A thread that reads the flag before this gets the Schema while it
  // is still being filled, so declareSchemaBeside belongs before other threads use the schema.
  d.pending.store(true, std::memory_order_release);
}

namespace {

QString literal(Backend backend, ColumnType type, const QVariant& v) {
  switch (type) {
    case ColumnType::Bool:
      return backend == Backend::Sqlite ? (v.toBool() ? QStringLiteral("1") : QStringLiteral("0"))
                                        : (v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case ColumnType::Int16:
    case ColumnType::Int32:
    case ColumnType::Int64:
    case ColumnType::Identity:
      return QString::number(v.toLongLong());
    case ColumnType::Double:
      // Seventeen significant digits give back the same double when read. Money takes four
      // decimals, the scale of its numeric(19,4) column, so 2.5 is written 2.5000. QString::number
      // writes a decimal point whatever the user's locale.
      return QString::number(v.toDouble(), 'g', 17);
    case ColumnType::Money:
      return QString::number(v.toDouble(), 'f', 4);
    default: {
      QString s = v.toString();
      // Dates and times come through here as well, as quoted text. Quotes inside are doubled, so
      // d'água is written 'd''água'; a single one would end the literal early.
      s.replace(u'\'', QLatin1String("''"));
      return u'\'' + s + u'\'';
    }
  }
}

}  // namespace

QString typeName(Backend backend, ColumnType type) {
  // SQLite takes a column's affinity from parts of its type name: BOOL_INTEGER contains INT and
  // holds integers, MONEY_REAL real numbers, DATE_TEXT and DATETIME_TEXT text. The longer names
  // keep the declared kind readable in the table, which INTEGER or TEXT alone would lose. A
  // column's declared length appears in none of the types.
  const bool lite = backend == Backend::Sqlite;
  switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
      return lite ? QStringLiteral("TEXT COLLATE %1").arg(QLatin1String(sqlite::TextCollation)) : QStringLiteral("ext.citext");
    case ColumnType::Int16:
      return lite ? QStringLiteral("INTEGER") : QStringLiteral("smallint");
    case ColumnType::Int32:
      return lite ? QStringLiteral("INTEGER") : QStringLiteral("integer");
    case ColumnType::Int64:
      return lite ? QStringLiteral("INTEGER") : QStringLiteral("bigint");
    case ColumnType::Double:
      return lite ? QStringLiteral("REAL") : QStringLiteral("double precision");
    case ColumnType::Money:
      return lite ? QStringLiteral("MONEY_REAL") : QStringLiteral("numeric(19,4)");
    case ColumnType::Bool:
      return lite ? QStringLiteral("BOOL_INTEGER") : QStringLiteral("boolean");
    case ColumnType::Date:
      return lite ? QStringLiteral("DATE_TEXT") : QStringLiteral("timestamp(0)");
    case ColumnType::DateTime:
      return lite ? QStringLiteral("DATETIME_TEXT") : QStringLiteral("timestamp(0)");
    case ColumnType::Identity:
      return lite ? QStringLiteral("INTEGER") : QStringLiteral("integer");
  }
  return {};
}

namespace {

QString columnSql(Backend backend, const ColumnDef& c, bool soleKey) {
  QString s = quoteIdentifier(c.name) + u' ';
  if (c.type == ColumnType::Identity) {
    // An identity column's own text carries PRIMARY KEY, so it has to be the whole key: a table
    // cannot have a second primary key clause. addColumnSql and the version columns pass soleKey
    // as false.
    if (!soleKey) throw DbError(err::CommandError, QStringLiteral("a coluna de identidade %1 deve ser a chave").arg(c.name));
    return s + (backend == Backend::Sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                           : QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
  }
  s += typeName(backend, c.type);
  if (!c.nullable) s += QStringLiteral(" NOT NULL");
  // The clock default wins when a column has a fixed default too. Both forms give local time in
  // whole seconds, and SQLite needs the brackets around a default that is an expression.
  if (c.defaultNow)
    s += backend == Backend::Sqlite ? QStringLiteral(" DEFAULT (strftime('%Y-%m-%d %H:%M:%S','now','localtime'))")
                                    : QStringLiteral(" DEFAULT LOCALTIMESTAMP(0)");
  else if (c.defaultValue.isValid() && !c.defaultValue.isNull())
    s += QStringLiteral(" DEFAULT ") + literal(backend, c.type, c.defaultValue);
  return s;
}

QString qualified(const TableDef& t) { return quoteIdentifier(t.catalog) + u'.' + quoteIdentifier(t.name); }

}  // namespace

const std::vector<ColumnDef>& versionColumns() {
  static const std::vector<ColumnDef> columns = [] {
    std::vector<ColumnDef> c(3);
    c[0].name = QString::fromLatin1(VersionColumn);
    c[0].type = ColumnType::Int64;
    c[0].nullable = false;
    // NOT NULL with a default lets addColumnSql add the version to a table that already holds
    // rows: they start at 0, and the trigger's comparison of old and new version meets no NULL.
    c[0].defaultValue = 0;
    c[1].name = QString::fromLatin1(WriterColumn);
    c[1].length = 120;
    c[2].name = QString::fromLatin1(WrittenAtColumn);
    c[2].type = ColumnType::DateTime;
    return c;
  }();
  return columns;
}

QStringList createTableSql(Backend backend, const TableDef& t) {
  QStringList parts;
  // False for an empty key, which keeps the loop from reading key[0] where there is none.
  const bool soleKey = t.key.size() == 1;
  for (const auto& c : t.columns) parts << columnSql(backend, c, soleKey && c.name.compare(t.key[0], Qt::CaseInsensitive) == 0);
  if (t.versioned)
    for (const ColumnDef& c : versionColumns()) parts << columnSql(backend, c, false);
  bool identityKey = false;
  // columnSql has thrown by now for an identity column that is not the sole key. Finding one here
  // means its text already says PRIMARY KEY, and the table must get no key clause of its own.
  for (const auto& c : t.columns)
    if (c.type == ColumnType::Identity) identityKey = true;
  if (t.hasHiddenKey()) {
    parts << quoteIdentifier(QString::fromLatin1(HiddenKeyColumn)) + u' ' +
                 (backend == Backend::Sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                             : QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
  } else if (!identityKey) {
    QStringList k;
    for (const auto& c : t.key) k << quoteIdentifier(c);
    parts << QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QStringLiteral(", ")));
  }
  QString sql = QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(qualified(t), parts.join(QStringLiteral(",\n  ")));
  if (backend == Backend::Postgres && t.fillFactor > 0) sql += QStringLiteral(" WITH (fillfactor = %1)").arg(t.fillFactor);
  return {sql};
}

QString addColumnSql(Backend backend, const TableDef& t, const ColumnDef& column) {
  ColumnDef c = column;
  // columnSql would refuse an identity column that is not the sole key, so it is added as a plain
  // integer. NOT NULL and without a default, it then becomes nullable in the next step.
  if (c.type == ColumnType::Identity) c.type = ColumnType::Int32;
  // A column added to rows that exist can only refuse NULL with a default.
  if (!c.nullable && !c.defaultNow && (!c.defaultValue.isValid() || c.defaultValue.isNull())) c.nullable = true;
  if (backend == Backend::Sqlite && c.defaultNow) c.defaultNow = false;  // SQLite refuses a clock default here
  return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(qualified(t), columnSql(backend, c, false));
}

// Creation and the drop of a retired index both take the name from here. With another wording,
// indexes made under the old one would no longer be found and new ones would be made beside them.
QString uniqueIndexName(const TableDef& t, const QStringList& columns) {
  return t.name + QStringLiteral(" unico ") + columns.join(u' ');
}

// Drops come first, so an index listed both as retired and as current is made anew. IF NOT EXISTS
// goes by the name alone: an index of that name with other contents stays as it is, so a changed
// definition needs another name or a drop. With withUnique false the unique indexes are left out,
// while the retired ones are still dropped.
QStringList createIndexSql(Backend backend, const TableDef& t, bool withUnique) {
  QStringList out;
  // PostgreSQL sorts NULLs last unless told; the layer's ascending sorts
  // put them first, and an index serves them only when it orders alike.
  const QString nulls = backend == Backend::Postgres ? QStringLiteral(" NULLS FIRST") : QString();
  auto create = [&](const QString& indexName, const QStringList& quoted, bool unique, const QString& where = QString()) {
    const QString name = quoteIdentifier(indexName);
    const QString list = quoted.join(QStringLiteral(", "));
    const QString verb = unique ? QStringLiteral("CREATE UNIQUE INDEX") : QStringLiteral("CREATE INDEX");
    // SQLite names the index in the table's catalog; PostgreSQL puts it in the table's schema.
    out << (backend == Backend::Sqlite ? QStringLiteral("%1 IF NOT EXISTS %2.%3 ON %4 (%5)")
                                             .arg(verb, quoteIdentifier(t.catalog), name, quoteIdentifier(t.name), list)
                                       : QStringLiteral("%1 IF NOT EXISTS %2 ON %3 (%4)").arg(verb, name, qualified(t), list)) +
               (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
  };
  auto quotedList = [&](const QStringList& columns) {
    QStringList quoted;
    for (const QString& c : columns) quoted << quoteIdentifier(c) + nulls;
    return quoted;
  };
  auto add = [&](const QStringList& columns, bool unique) {
    create(unique ? uniqueIndexName(t, columns) : t.name + QStringLiteral(" por ") + columns.join(u' '), quotedList(columns),
           unique);
  };
  // Named in the table's catalog (PostgreSQL: its schema) on both.
  for (const QStringList& columns : t.retiredIndexes)
    out << QStringLiteral("DROP INDEX IF EXISTS %1.%2")
               .arg(quoteIdentifier(t.catalog), quoteIdentifier(t.name + QStringLiteral(" por ") + columns.join(u' ')));
  for (const QStringList& columns : t.retiredUniqueIndexes)
    out << QStringLiteral("DROP INDEX IF EXISTS %1.%2").arg(quoteIdentifier(t.catalog), quoteIdentifier(uniqueIndexName(t, columns)));
  for (const QStringList& columns : t.indexes) add(columns, false);
  if (withUnique)
    for (const QStringList& columns : t.uniqueIndexes) add(columns, true);
  // The condition leads the name: PostgreSQL cuts names at 63 bytes, and
  // the same columns' full index must keep a name of its own.
  for (const TableDef::PositiveIndex& i : t.positiveIndexes)
    create(t.name + QStringLiteral(" com ") + i.column + QStringLiteral(" por ") + i.columns.join(u' '), quotedList(i.columns),
           false, quoteIdentifier(i.column) + QStringLiteral(" > 0"));
  // The expression is the one next_number's statements write, so both
  // databases match it to the index.
  for (const TableDef::DigitsIndex& i : t.digitsIndexes) {
    QStringList quoted;
    for (const QString& c : i.leading) quoted << quoteIdentifier(c) + nulls;
    quoted << QStringLiteral("(VALORDIGITOS(%1))").arg(quoteIdentifier(i.column)) + nulls;
    create(t.name + QStringLiteral(" valor ") + (i.leading + QStringList{i.column}).join(u' '), quoted, false);
  }
  // Trigram indexes are PostgreSQL's way to find a fragment in the middle of a text; SQLite gets
  // no statement for them. The index stands on the column cast to text, so a search must write the
  // same cast to be served by it.
  if (backend == Backend::Postgres)
    for (const QString& c : t.containsIndexes)
      out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin ((CAST(%3 AS text)) ext.gin_trgm_ops)")
                 .arg(quoteIdentifier(t.name + QStringLiteral(" contem ") + c), qualified(t), quoteIdentifier(c));
  return out;
}

namespace {

QString textLiteral(const QString& s) {
  QString q = s;
  q.replace(u'\'', QLatin1String("''"));
  return u'\'' + q + u'\'';
}

}  // namespace

TableDef deletionsTable(Backend backend, const QString& catalog) {
  TableDef t;
  // PostgreSQL keeps one log for the database, where catalogo tells the catalogs apart. SQLite
  // keeps one in each catalog, since a trigger there cannot write into another attached database.
  // On SQLite desfazer and alterada are filled by the triggers of final rows and stay NULL for a
  // deletion that the version's trigger records.
  t.catalog = backend == Backend::Postgres ? QStringLiteral("ext") : catalog.toLower();
  t.name = QString::fromLatin1(DeletionsTable);
  TableBuilder(t)
      .col(QStringLiteral("catalogo"), ColumnType::Text, 64)
      .col(QStringLiteral("tabela"), ColumnType::Text, 128)
      .col(QStringLiteral("chave"), ColumnType::Text)
      .col(QStringLiteral("escritor"), ColumnType::Text, 120)
      .col(QStringLiteral("em"), ColumnType::DateTime)
      .col(QStringLiteral("desfazer"), ColumnType::Text, 120)
      .col(QStringLiteral("alterada"), ColumnType::Bool)
      .index({QStringLiteral("tabela"), QStringLiteral("chave")})
      .index({QStringLiteral("em")});
  return t;
}

QString deletedKeyText(const QVariantList& keyValues) {
  // Has to give the same text as the key in SQLite's deletion trigger: the values in rowKey's
  // order, joined by the control character 31. Key (3, AB) gives 3, the separator, AB. An empty
  // value keeps its separator, so the parts after it stay in place.
  QStringList parts;
  for (const QVariant& v : keyValues) parts << toText(v);
  return parts.join(QChar(0x1f));
}

QStringList versionTriggerSql(Backend backend, const TableDef& t) {
  if (!t.versioned) return {};
  const QString v = quoteIdentifier(QString::fromLatin1(VersionColumn));
  const QString w = quoteIdentifier(QString::fromLatin1(WriterColumn));
  const QString at = quoteIdentifier(QString::fromLatin1(WrittenAtColumn));
  if (backend == Backend::Postgres) {
    QStringList key;
    for (const QString& c : t.rowKey()) key << textLiteral(c.toLower());
    // A trigger's name belongs to its table on PostgreSQL, so short fixed names do, and OR REPLACE
    // renews them. SQLite keeps trigger names per catalog, hence the table's name in them below.
    // There IF NOT EXISTS leaves a trigger already made as it is, so a changed body needs a drop
    // first.
    return {QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE UPDATE ON %2 FOR EACH ROW EXECUTE FUNCTION ext.versaodalinha()")
                .arg(quoteIdentifier(QStringLiteral("versao")), qualified(t)),
            QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER DELETE ON %2 FOR EACH ROW EXECUTE FUNCTION ext.exclusaodalinha(%3)")
                .arg(quoteIdentifier(QStringLiteral("exclusao")), qualified(t), key.join(QStringLiteral(", ")))};
  }
  // SQLite's triggers live in the table's catalog and name its tables alone.
  QStringList key;
  // COALESCE keeps one NULL part of the key from turning the whole joined text into NULL.
  for (const QString& c : t.rowKey()) key << QStringLiteral("COALESCE(CAST(OLD.%1 AS TEXT), '')").arg(quoteIdentifier(c));
  const QString log = quoteIdentifier(QString::fromLatin1(DeletionsTable));
  // The version moves on where the UPDATE left it alone. From 7, an UPDATE of another column has
  // NEW = OLD = 7 and the trigger writes 8; that inner UPDATE has 8 against 7 and does not set the
  // trigger off again, nor does a write that moves the version itself. A deletion is logged while
  // escritor() gives a name, and logging first clears entries older than seven days, whichever
  // trigger wrote them.
  return {QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2 AFTER UPDATE ON %3 FOR EACH ROW WHEN NEW.%4 = OLD.%4 BEGIN "
                         "UPDATE %3 SET %4 = OLD.%4 + 1, %5 = escritor(), %6 = now() WHERE rowid = NEW.rowid; END")
              .arg(quoteIdentifier(t.catalog), quoteIdentifier(t.name + QStringLiteral(" versao")), quoteIdentifier(t.name), v, w,
                   at),
          QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2 AFTER DELETE ON %3 FOR EACH ROW WHEN escritor() <> '' BEGIN "
                         "DELETE FROM %4 WHERE em < datetime(now(), '-7 days'); "
                         "INSERT INTO %4 (catalogo, tabela, chave, escritor, em) VALUES (%5, %6, %7, escritor(), now()); END")
              .arg(quoteIdentifier(t.catalog), quoteIdentifier(t.name + QStringLiteral(" exclusao")), quoteIdentifier(t.name), log,
                   textLiteral(t.catalog.toLower()), textLiteral(t.name.toLower()), key.join(QStringLiteral(" || char(31) || ")))};
}

TableDef changesTable(const QString& catalog) {
  TableDef t;
  t.catalog = catalog.toLower();
  t.name = QString::fromLatin1(ChangesTable);
  TableBuilder(t)
      .col(QStringLiteral("tabela"), ColumnType::Text, 128)
      .col(QStringLiteral("contador"), ColumnType::Int64)
      .notNull()
      .def(0);
  return t;
}

QStringList changeTriggerSql(Backend backend, const TableDef& t) {
  if (!t.counted) return {};
  if (backend == Backend::Postgres)
    return {QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %2 FOR EACH STATEMENT "
                           "EXECUTE FUNCTION ext.alteracaodatabela()")
                .arg(quoteIdentifier(QStringLiteral("alteracao")), qualified(t))};
  // SQLite's triggers live in the table's catalog and name its tables alone.
  const QString counts = quoteIdentifier(QString::fromLatin1(ChangesTable));
  const QString name = textLiteral(t.name.toLower());
  QStringList r;
  // A SQLite trigger serves one kind of event and runs for each row, hence three of them, and an
  // UPDATE of five rows adds 5 to the counter. PostgreSQL's trigger above runs once per statement.
  // changesTable declares no unique name, so the counter row is made through NOT EXISTS at the
  // table's first change.
  for (const char* event : {"INSERT", "UPDATE", "DELETE"})
    r << QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1.%2 AFTER %3 ON %4 BEGIN "
                        "INSERT INTO %5 (tabela, contador) SELECT %6, 0 WHERE NOT EXISTS (SELECT 1 FROM %5 WHERE tabela = %6); "
                        "UPDATE %5 SET contador = contador + 1 WHERE tabela = %6; END")
             .arg(quoteIdentifier(t.catalog), quoteIdentifier(t.name + QStringLiteral(" alteracao ") + QString::fromLatin1(event).toLower()),
                  QLatin1String(event), quoteIdentifier(t.name), counts, name);
  return r;
}

QString changeCountSql(const QString& catalog, const QStringList& tables) {
  QStringList names;
  // Lower-cased because SQLite's triggers store the names that way. A table not yet counted adds
  // nothing, and when none is counted the sum is NULL and COALESCE gives 0. `tables` must not be
  // empty, for the list would read IN ().
  for (const QString& t : tables) names << textLiteral(t.toLower());
  return QStringLiteral("(SELECT COALESCE(SUM(a.contador), 0) FROM %1.[%2] a WHERE a.tabela IN (%3))")
      .arg(catalog, QString::fromLatin1(ChangesTable), names.join(QStringLiteral(", ")));
}

QStringList storageSql(Backend backend, const TableDef& t) {
  // createTableSql gives the setting to a new table; this brings it to one that exists. PostgreSQL
  // applies it to pages filled from then on and does not rewrite the others.
  if (backend != Backend::Postgres || t.fillFactor <= 0) return {};
  return {QStringLiteral("ALTER TABLE %1 SET (fillfactor = %2)").arg(qualified(t)).arg(t.fillFactor)};
}

QString columnsOf(const QString& condition, const std::function<QString(const QString& column)>& column) {
  QString out;
  for (qsizetype i = 0; i < condition.size(); ++i) {
    const QChar c = condition.at(i);
    // A bracket inside a literal is no column: with names taken from OLD, [a] = '[b]' becomes
    // OLD.a = '[b]'. A doubled quote needs no case of its own, since 'x''y' reads as two literals
    // side by side and is copied unchanged. A literal without its closing quote runs to the end of
    // the text.
    if (c == u'\'') {  // a literal, copied whole
      const qsizetype end = condition.indexOf(u'\'', i + 1);
      const qsizetype stop = end < 0 ? condition.size() : end + 1;
      out += condition.mid(i, stop - i);
      i = stop - 1;
      continue;
    }
    if (c == u'[') {
      const qsizetype end = condition.indexOf(u']', i + 1);
      // indexOf gives -1 when no bracket closes this one, and the character is then copied as it
      // stands.
      if (end > i) {
        out += column(condition.mid(i + 1, end - i - 1));
        i = end;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace db

namespace db {
namespace {

// The rule's condition over the row before (OLD) or after (NEW) the
// statement: each bracketed name a column of that row.
QString overRow(const QString& condition, const QString& row) {
  return columnsOf(condition, [&](const QString& column) { return row + u'.' + quoteIdentifier(column); });
}

// The name of the function that tells whether a row's owner is final
// (PostgreSQL, whose trigger conditions take no subquery).
QString ownerFunction(const TableDef& t) {
  return quoteIdentifier(t.catalog) + u'.' + quoteIdentifier(t.name + QStringLiteral(" dono final"));
}

// Whether the row's owner (OLD or NEW) is final.
QString ownerFinalOf(Backend backend, const TableDef& t, const QString& row) {
  const auto& o = *t.finalRule.owner;
  if (backend == Backend::Postgres) {
    QStringList args;
    for (const auto& [mine, theirs] : o.columns) args << row + u'.' + quoteIdentifier(mine);
    return QStringLiteral("%1(%2)").arg(ownerFunction(t), args.join(QStringLiteral(", ")));
  }
  // IS matches NULL with NULL, where = would find no owner. The owner's table is written without a
  // catalog because a SQLite trigger reaches tables by bare name, so owner and row share one.
  QStringList match;
  for (const auto& [mine, theirs] : o.columns)
    match << QStringLiteral("p.%1 IS %2.%3").arg(quoteIdentifier(theirs), row, quoteIdentifier(mine));
  return QStringLiteral("EXISTS (SELECT 1 FROM %1 p WHERE %2 AND (%3) IS TRUE)")
      .arg(quoteIdentifier(o.table), match.join(QStringLiteral(" AND ")), overRow(o.condition, QStringLiteral("p")));
}

// Whether the row (OLD or NEW) is final: its own condition, or its owner's
// (`owner`, or looked up when empty).
QString finalOf(Backend backend, const TableDef& t, const QString& row, const QString& owner = {}) {
  // The callers see to it that the rule has a condition or an owner, as without both the text
  // would be an empty pair of brackets. IS TRUE counts a condition that comes out NULL as not
  // final, so the result is plainly true or false and can be negated.
  QStringList any;
  if (!t.finalRule.condition.isEmpty()) any << QStringLiteral("(%1) IS TRUE").arg(overRow(t.finalRule.condition, row));
  if (t.finalRule.owner) any << (owner.isEmpty() ? ownerFinalOf(backend, t, row) : owner);
  return any.size() == 1 ? any.front() : QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR ")));
}

// Whether the row (OLD or NEW) is kept in part (FinalRule::Part).
QString partOf(const TableDef& t, const QString& row) {
  return QStringLiteral("(%1) IS TRUE").arg(overRow(t.finalRule.part->condition, row));
}

// Whether the row is kept: final, or kept in part.
QString keptOf(Backend backend, const TableDef& t, const QString& row, const QString& owner = {}) {
  QStringList any;
  if (!t.finalRule.condition.isEmpty() || t.finalRule.owner) any << finalOf(backend, t, row, owner);
  if (t.finalRule.part) any << partOf(t, row);
  return any.size() == 1 ? any.front() : QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR ")));
}

// Whether an UPDATE changes a guarded column: NULL and 0 are one amount of
// a Money column, so filling an empty amount with 0 (or emptying a 0) is no
// change.
QString guardedDiffers(Backend backend, const TableDef& t, const QString& column) {
  const ColumnDef* c = t.column(column);
  const QString name = quoteIdentifier(column);
  const QString before = c && c->type == ColumnType::Money ? QStringLiteral("COALESCE(OLD.%1, 0)").arg(name) : QStringLiteral("OLD.") + name;
  const QString after = c && c->type == ColumnType::Money ? QStringLiteral("COALESCE(NEW.%1, 0)").arg(name) : QStringLiteral("NEW.") + name;
  // Both forms treat NULL as a value to compare; with <> a change from or to NULL would give NULL
  // and pass as no change. A Money column going from NULL to 0 is equal here, while a text going
  // from NULL to '' is a change.
  return backend == Backend::Postgres ? QStringLiteral("%1 IS DISTINCT FROM %2").arg(before, after)
                                      : QStringLiteral("%1 IS NOT %2").arg(before, after);
}

// Whether the UPDATE changes what a final row keeps: a guarded column, or
// the condition that makes it final; or moves a row under a final owner;
// or changes what a row kept in part keeps, or leaves it neither kept in
// part nor final. The owner's finality before and after: `oldOwner` and
// `newOwner`, or looked up when empty.
QString rewritesFinal(Backend backend, const TableDef& t, const QString& oldOwner, const QString& newOwner) {
  QStringList rules;
  const bool final = !t.finalRule.condition.isEmpty() || t.finalRule.owner;
  const QString oldFinal = final ? finalOf(backend, t, QStringLiteral("OLD"), oldOwner) : QString();
  if (final) {
    const QString newFinal = finalOf(backend, t, QStringLiteral("NEW"), newOwner);
    // A row that was final is refused when the UPDATE would leave it not final or touches a
    // guarded column. This rule lets a row become final, even with guarded columns written in the
    // same UPDATE, because its old state was still free.
    QStringList changes{QStringLiteral("NOT %1").arg(newFinal)};
    for (const QString& c : t.finalRule.guarded) changes << guardedDiffers(backend, t, c);
    rules << QStringLiteral("(%1 AND (%2))").arg(oldFinal, changes.join(QStringLiteral(" OR ")));
    // The rule above looks at rows that were final before, so it would let a free line be moved
    // under an owner that is final already.
    if (t.finalRule.owner) rules << QStringLiteral("(%1 AND NOT %2)").arg(newFinal, oldFinal);
  }
  if (const auto& p = t.finalRule.part) {
    // keptOf covers both states, so a row may go from kept in part to final, but not back to free.
    // Once the row was final before the UPDATE the part stands aside, and the first rule with its
    // own guarded list decides.
    QStringList changes{QStringLiteral("NOT %1").arg(keptOf(backend, t, QStringLiteral("NEW"), newOwner))};
    for (const QString& c : p->guarded) changes << guardedDiffers(backend, t, c);
    rules << QStringLiteral("(%1%2 AND (%3))")
                 .arg(partOf(t, QStringLiteral("OLD")), final ? QStringLiteral(" AND NOT ") + oldFinal : QString(),
                      changes.join(QStringLiteral(" OR ")));
  }
  return rules.size() == 1 ? rules.front() : QStringLiteral("(%1)").arg(rules.join(QStringLiteral(" OR ")));
}

// The UPDATE's rule. On the server an owner is looked up by a function
// call a row at a time: where the UPDATE leaves the owner's columns as they
// were, the owner is the same before and after, and it is looked up once,
// only when the rule's outcome turns on it (a line's figures written
// under an owner that may be final), never when the row's own columns
// already settle it (a line whose kept columns stay as they were).
QString rewritesFinal(Backend backend, const TableDef& t) {
  const auto& o = t.finalRule.owner;
  if (backend != Backend::Postgres || !o) return rewritesFinal(backend, t, {}, {});
  QStringList same;
  for (const auto& [mine, theirs] : o->columns) same << QStringLiteral("OLD.%1 IS NOT DISTINCT FROM NEW.%1").arg(quoteIdentifier(mine));
  // The rule is written out with the owner's answer fixed, once as TRUE and once as FALSE on both
  // sides. For a rule by owner alone, a line with its guarded columns unchanged gives false in
  // both, so no look-up is needed; a changed amount gives true against false, and then the owner
  // decides.
  const QString final = rewritesFinal(backend, t, QStringLiteral("TRUE"), QStringLiteral("TRUE"));
  const QString free = rewritesFinal(backend, t, QStringLiteral("FALSE"), QStringLiteral("FALSE"));
  // CASE tries its branches in order, which holds the function call back until the two outcomes
  // differ. They are built from IS TRUE and IS DISTINCT FROM, so neither is NULL and = can compare
  // them. A line moved to another owner takes the last branch, which looks up the old and the new
  // owner.
  return QStringLiteral("(CASE WHEN %1 THEN (CASE WHEN (%2) = (%3) THEN %3 WHEN %4 THEN %2 ELSE %3 END) ELSE %5 END)")
      .arg(same.join(QStringLiteral(" AND ")), final, free, ownerFinalOf(backend, t, QStringLiteral("NEW")),
           rewritesFinal(backend, t, {}, {}));
}

}  // namespace

QString namedRowRefusal(const TableDef& t, const QString& namingTable) {
  return QStringLiteral("Esta linha de %1 não pode ser excluída: %2 ainda a usa. Ficou como estava.").arg(t.name, namingTable);
}

namespace {

// A comparison of the naming row's column with the named row's value, cast
// to text where their types differ.
QString sameValue(Backend backend, const QString& naming, const ColumnDef* namingColumn, const QString& named,
                  const ColumnDef* namedColumn) {
  // PostgreSQL has no = between a number and citext, so such a pair is compared as text, 12 as
  // '12'. Text and Memo are one type there and need no cast. A column its table does not declare
  // counts as text.
  const ColumnType a = namingColumn ? namingColumn->type : ColumnType::Text;
  const ColumnType b = namedColumn ? namedColumn->type : ColumnType::Text;
  const auto textual = [](ColumnType c) { return c == ColumnType::Text || c == ColumnType::Memo; };
  if (a == b || (textual(a) && textual(b)) || backend == Backend::Sqlite) return naming + QStringLiteral(" = ") + named;
  return QStringLiteral("CAST(%1 AS text) = CAST(%2 AS text)").arg(naming, named);
}

QString hashedName(const QString& prefix, const TableDef& t) {
  // A function's name belongs to the schema and PostgreSQL cuts it at 63 bytes, where two long
  // table names could end up the same. Sixteen hex digits after the prefix keep it short. The drop
  // before each creation depends on the same name coming out again, so another way of building it
  // would leave the old functions standing.
  return prefix + QString::fromLatin1(QCryptographicHash::hash((t.catalog + u'.' + t.name).toLower().toUtf8(),
                                                                QCryptographicHash::Sha1)
                                          .toHex()
                                          .left(16));
}

}  // namespace

QStringList namedTriggerSql(Backend backend, const TableDef& t, const std::function<const TableDef*(const Naming&)>& naming) {
  QStringList sql;
  const QString fn = quoteIdentifier(t.catalog) + u'.' + quoteIdentifier(hashedName(QStringLiteral("nomeada "), t));
  const QString trigger = t.name + QStringLiteral(" nomeada");
  if (backend == Backend::Postgres) {
    // The trigger goes before its function, since PostgreSQL refuses to drop a function that a
    // trigger still uses. These statements are returned even when no naming is left, so that a
    // naming taken out of the declaration leaves the database too.
    sql << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(quoteIdentifier(QStringLiteral("nomeada")), qualified(t))
        << QStringLiteral("DROP FUNCTION IF EXISTS %1").arg(fn);
  } else {
    sql << QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(quoteIdentifier(t.catalog), quoteIdentifier(trigger));
  }
  // The key columns any naming holds, in the order first named.
  QStringList named;
  std::vector<std::pair<const Naming*, const TableDef*>> present;
  for (const Naming* n : t.keepingNames()) {
    const TableDef* other = naming(*n);
    // A naming whose table the callback does not give is left out, as the trigger would otherwise
    // look rows up in a table that may not be there.
    if (!other) continue;
    present.push_back({n, other});
    for (const auto& [theirs, mine] : n->columns)
      if (!named.contains(mine, Qt::CaseInsensitive)) named << mine;
  }
  if (present.empty()) return sql;
  if (backend == Backend::Postgres) {
    // At commit: a row whose values another row of the table still holds
    // is named by nothing lost.
    QStringList same;
    // Running at commit lets one transaction delete a row and write it again, or delete it before
    // the rows that name it. This first test compares just the columns that namings use: a row
    // with code 5 deleted and another with code 5 inserted passes, whatever else differs.
    for (const QString& c : named) same << QStringLiteral("r.%1 = OLD.%1").arg(quoteIdentifier(c));
    QString body = QStringLiteral("BEGIN IF EXISTS (SELECT 1 FROM %1 r WHERE %2) THEN RETURN NULL; END IF; ")
                       .arg(qualified(t), same.join(QStringLiteral(" AND ")));
    for (const auto& [n, other] : present) {
      QStringList match;
      for (const auto& [theirs, mine] : n->columns)
        match << sameValue(backend, QStringLiteral("n.") + quoteIdentifier(theirs), other->column(theirs),
                           QStringLiteral("OLD.") + quoteIdentifier(mine), t.column(mine));
      // The message goes in through USING, where it is a plain value. As RAISE's format text, a
      // percent sign in a table's name would be read as a placeholder.
      body += QStringLiteral("IF EXISTS (SELECT 1 FROM %1 n WHERE %2) THEN RAISE EXCEPTION USING ERRCODE = '%3', MESSAGE = %4; "
                             "END IF; ")
                  .arg(qualified(*other), match.join(QStringLiteral(" AND ")), QLatin1String(NamedRowState),
                       textLiteral(namedRowRefusal(t, other->name)));
    }
    body += QStringLiteral("RETURN NULL; END");
    // Every naming is served by an index, which the function reads with
    // sequential reads set aside: the plan the server keeps for it, made
    // after the values it was first given, never reads a whole naming table
    // for a value no row holds. Nor is the plan compiled to machine code:
    // the set-aside reads cost it past the compiler's threshold, and
    // compiling takes a hundred times the few rows' reading, on every
    // statement.
    sql << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SET enable_seqscan = off SET jit = off AS $$ %2 $$").arg(fn, body)
        << QStringLiteral("CREATE CONSTRAINT TRIGGER %1 AFTER DELETE ON %2 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW "
                          "EXECUTE FUNCTION %3()")
               .arg(quoteIdentifier(QStringLiteral("nomeada")), qualified(t), fn);
    return sql;
  }
  // SQLite: nomeada(values, the look-up of the table's row by them, then a
  // refusal and the look-up of a naming row for each naming, the values),
  // each look-up binding the values in the order of `named`.
  QStringList same;
  for (int i = 0; i < named.size(); ++i) same << QStringLiteral("%1 = ?%2").arg(quoteIdentifier(named.at(i))).arg(i + 1);
  // The first argument says how many values follow the table's own look-up. One key column and two
  // namings give 1, the look-up, the old value, then a refusal and a look-up twice: seven
  // arguments. The order of `named` fixes the numbers ?1, ?2, so the values and the look-ups must
  // keep to it.
  QStringList args{QString::number(named.size()),
                   textLiteral(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(qualified(t), same.join(QStringLiteral(" AND "))))};
  for (const QString& c : named) args << QStringLiteral("OLD.") + quoteIdentifier(c);
  for (const auto& [n, other] : present) {
    QStringList match;
    for (const auto& [theirs, mine] : n->columns)
      match << QStringLiteral("%1 = ?%2").arg(quoteIdentifier(theirs)).arg(named.indexOf(mine) + 1);
    args << textLiteral(namedRowRefusal(t, other->name))
         << textLiteral(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(qualified(*other), match.join(QStringLiteral(" AND "))));
  }
  sql << QStringLiteral("CREATE TRIGGER %1.%2 AFTER DELETE ON %3 FOR EACH ROW BEGIN SELECT nomeada(%4); END")
             .arg(quoteIdentifier(t.catalog), quoteIdentifier(trigger), quoteIdentifier(t.name), args.join(QStringLiteral(", ")));
  return sql;
}

QString missingNameRefusal(const TableDef& naming, const TableDef& named) {
  return QStringLiteral("Esta linha de %1 não pode ser gravada: a linha de %2 que ela nomeia não existe. Nada foi gravado.")
      .arg(naming.name, named.name);
}

namespace {

// Whether the naming row (`row`, NEW or n) names something: each of the
// naming's columns holds a value, a text one not empty.
QString namesSomething(const TableDef& t, const Naming& n, const QString& row) {
  // A naming of several columns names nothing as soon as one of them is NULL or an empty text, and
  // is then not checked. A 0 in a number column does count as a name and is looked up. A column
  // the table does not declare is tested as text.
  QStringList all;
  for (const auto& [theirs, mine] : n.columns) {
    const ColumnDef* c = t.column(theirs);
    const QString v = row + u'.' + quoteIdentifier(theirs);
    all << (!c || c->type == ColumnType::Text || c->type == ColumnType::Memo ? QStringLiteral("%1 IS NOT NULL AND %1 <> ''")
                                                                             : QStringLiteral("%1 IS NOT NULL"))
               .arg(v);
  }
  return all.join(QStringLiteral(" AND "));
}

}  // namespace

QStringList namingTriggerSql(Backend backend, const TableDef& t, const std::vector<std::pair<const TableDef*, const Naming*>>& names) {
  const std::vector<std::pair<const TableDef*, const Naming*>>& checked = names;
  QStringList sql;
  if (backend != Backend::Postgres) {
    // The embedded database serialises its writers: a deletion never runs
    // beside a naming write there, which is checked at once. Its triggers
    // live in the table's catalog and name its tables alone: the named row
    // is looked up by NOMEIA(refusal, look-up, values).
    const QString cat = quoteIdentifier(t.catalog);
    const QString insert = t.name + QStringLiteral(" nomeia inclusao"), update = t.name + QStringLiteral(" nomeia alteracao");
    for (const QString& n : {insert, update}) sql << QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(cat, quoteIdentifier(n));
    if (checked.empty()) return sql;
    QStringList onInsert, onUpdate;
    for (const auto& [named, n] : checked) {
      QStringList match, values, changed;
      for (const auto& [theirs, mine] : n->columns) {
        // The size is read before this piece is added, so the first column binds ?1, the second
        // ?2, and `values` lists the new values in that same order.
        match << QStringLiteral("%1 = ?%2").arg(quoteIdentifier(mine)).arg(match.size() + 1);
        values << QStringLiteral("NEW.") + quoteIdentifier(theirs);
        changed << QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(quoteIdentifier(theirs));
      }
      // Unless the writing road frees this naming (LIVRE(): free_naming.h).
      const QString call =
          QStringLiteral("SELECT nomeia(%1, %2, %3) WHERE %4 AND instr(livre(), %5) = 0")
              .arg(textLiteral(missingNameRefusal(t, *named)),
                   textLiteral(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(qualified(*named), match.join(QStringLiteral(" AND ")))),
                   values.join(QStringLiteral(", ")), namesSomething(t, *n, QStringLiteral("NEW")), textLiteral(namingKey(*n, named->name)));
      onInsert << call + u';';
      // An UPDATE is checked when it changes one of the naming's columns, so a row whose named row
      // does not exist can still be edited elsewhere.
      onUpdate << call + QStringLiteral(" AND (%1);").arg(changed.join(QStringLiteral(" OR ")));
    }
    // While an undo is named desfazer() is not empty and neither trigger checks, so a row put back
    // before the one it names is not refused.
    sql << QStringLiteral("CREATE TRIGGER %1.%2 AFTER INSERT ON %3 FOR EACH ROW WHEN desfazer() = '' BEGIN %4 END")
               .arg(cat, quoteIdentifier(insert), quoteIdentifier(t.name), onInsert.join(u' '))
        << QStringLiteral("CREATE TRIGGER %1.%2 AFTER UPDATE ON %3 FOR EACH ROW WHEN desfazer() = '' BEGIN %4 END")
               .arg(cat, quoteIdentifier(update), quoteIdentifier(t.name), onUpdate.join(u' '));
    return sql;
  }
  const QString fn = quoteIdentifier(t.catalog) + u'.' + quoteIdentifier(hashedName(QStringLiteral("nomeia "), t));
  // Both triggers call one function, so both go before it is dropped.
  for (const char* n : {"nomeia inclusao", "nomeia alteracao"})
    sql << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(quoteIdentifier(QString::fromLatin1(n)), qualified(t));
  sql << QStringLiteral("DROP FUNCTION IF EXISTS %1").arg(fn);
  if (names.empty()) return sql;
  // Each statement's new rows take a key share of the rows they name, which
  // a deletion waits for until this transaction ends.
  QString body = QStringLiteral("BEGIN ");
  for (const auto& [named, n] : names) {
    QStringList match;
    for (const auto& [theirs, mine] : n->columns)
      match << sameValue(backend, QStringLiteral("n.") + quoteIdentifier(theirs), t.column(theirs), QStringLiteral("r.") + quoteIdentifier(mine),
                         named->column(mine));
    // The lock comes before the check below: checked first, a named row could still be seen while
    // its deletion is about to commit. It is taken in an undo and for a freed naming too, which
    // skip the refusal alone. A key share holds back a deletion but not an UPDATE that leaves the
    // key as it is.
    body += QStringLiteral("PERFORM 1 FROM %1 r WHERE EXISTS (SELECT 1 FROM novas n WHERE %2) FOR KEY SHARE OF r; ")
                .arg(qualified(*named), match.join(QStringLiteral(" AND ")));
  }
  // Then, with the rows taken (a deletion that held one has ended), the
  // values the statement brings that no named row holds: an insert's, and
  // of an update those none of the rows held before it.
  if (!checked.empty()) {
    // With true as its second argument current_setting gives NULL for a setting that was not made,
    // and COALESCE turns that into the empty text: a session that set nothing is checked.
    body += QStringLiteral("IF COALESCE(current_setting('tarvendo.desfazer', true), '') = '' THEN ");
    for (const auto& [named, n] : checked) {
      QStringList match, before;
      for (const auto& [theirs, mine] : n->columns) {
        match << sameValue(backend, QStringLiteral("n.") + quoteIdentifier(theirs), t.column(theirs),
                           QStringLiteral("r.") + quoteIdentifier(mine), named->column(mine));
        // The UPDATE is judged as a whole statement: a missing value passes when one of the rows
        // held it before. If the rows named 5 before and name 5 and 9 after, a missing 5 is let be
        // and a missing 9 refused.
        before << QStringLiteral("o.%1 = n.%1").arg(quoteIdentifier(theirs));
      }
      const QString missing = QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM %2 r WHERE %3)")
                                  .arg(namesSomething(t, *n, QStringLiteral("n")), qualified(*named), match.join(QStringLiteral(" AND ")));
      const QString raise = QStringLiteral("RAISE EXCEPTION USING ERRCODE = '%1', MESSAGE = %2; ")
                                .arg(QLatin1String(MissingNameState), textLiteral(missingNameRefusal(t, *named)));
      // Unless the writing road frees this naming (free_naming.h).
      body += QStringLiteral("IF strpos(COALESCE(current_setting('tarvendo.livre', true), ''), %4) = 0 THEN "
                             "IF TG_OP = 'INSERT' THEN IF EXISTS (SELECT 1 FROM novas n WHERE %1) THEN %2END IF; "
                             "ELSIF EXISTS (SELECT 1 FROM novas n WHERE %1 AND NOT EXISTS (SELECT 1 FROM antigas o WHERE %3)) "
                             "THEN %2END IF; END IF; ")
                  .arg(missing, raise, before.join(QStringLiteral(" AND ")), textLiteral(namingKey(*n, named->name)));
    }
    body += QStringLiteral("END IF; ");
  }
  body += QStringLiteral("RETURN NULL; END");
  // The named rows read by their keys, as the deletion's check reads the
  // naming rows, and never compiled (as there).
  sql << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SET enable_seqscan = off SET jit = off AS $$ %2 $$").arg(fn, body);
  // PostgreSQL allows transition tables on a trigger for a single event, hence two triggers.
  // antigas exists for the UPDATE alone; plpgsql plans a query when it is first reached, so the
  // branch that reads antigas does not trouble an INSERT.
  sql << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION %3()")
             .arg(quoteIdentifier(QStringLiteral("nomeia inclusao")), qualified(t), fn)
      << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE ON %2 REFERENCING OLD TABLE AS antigas NEW TABLE AS novas FOR EACH STATEMENT "
                        "EXECUTE FUNCTION %3()")
             .arg(quoteIdentifier(QStringLiteral("nomeia alteracao")), qualified(t), fn);
  return sql;
}

QString finalRowRefusal(const TableDef& t) {
  return QStringLiteral("Esta linha de %1 já está paga, baixada, usada ou autorizada: não pode ser excluída nem ter seus valores "
                        "alterados. Ficou como estava.")
      .arg(t.name);
}

QStringList finalTriggerSql(Backend backend, const TableDef& t) {
  const QString deleteName = t.name + QStringLiteral(" final exclusao");
  const QString updateName = t.name + QStringLiteral(" final alteracao");
  const QString insertName = t.name + QStringLiteral(" final inclusao");
  QStringList sql;
  // What an earlier declaration left: the triggers, and the owner's function after them.
  if (backend == Backend::Postgres) {
    for (const char* n : {"final exclusao", "final alteracao", "final inclusao"})
      sql << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(quoteIdentifier(QString::fromLatin1(n)), qualified(t));
    sql << QStringLiteral("DROP FUNCTION IF EXISTS %1").arg(ownerFunction(t));
  } else {
    for (const QString& n : {deleteName, updateName, insertName})
      sql << QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(quoteIdentifier(t.catalog), quoteIdentifier(n));
  }
  // The drops are returned even without a rule, so a table whose rule was taken out of the
  // declaration loses its triggers.
  if (!t.hasFinalRows()) return sql;
  const QString refusal = textLiteral(finalRowRefusal(t));
  // A row kept, final or in part, is deleted only under a named undo.
  const QString oldKept = keptOf(backend, t, QStringLiteral("OLD"));
  // Inserts are checked where the rule has an owner, to refuse a line written under one that is
  // final already. A table without an owner gets no insert trigger, so a row may enter it already
  // final.
  const QString newFinal = t.finalRule.owner ? finalOf(backend, t, QStringLiteral("NEW")) : QString();
  if (backend == Backend::Postgres) {
    if (const auto& o = t.finalRule.owner) {
      // The row's values by their own types, so the function depends on no
      // table and the owner is found by its index.
      QStringList params, match;
      for (size_t i = 0; i < o->columns.size(); ++i) {
        const auto& [mine, theirs] = o->columns[i];
        const ColumnDef* c = t.column(mine);
        params << typeName(backend, c ? c->type : ColumnType::Text);
        // A column listed as nullable matches NULL with NULL. The others use =, which an index can
        // serve, while PostgreSQL does not use one for IS NOT DISTINCT FROM.
        match << (o->nullable.contains(mine, Qt::CaseInsensitive) ? QStringLiteral("p.%1 IS NOT DISTINCT FROM $%2")
                                                                  : QStringLiteral("p.%1 = $%2"))
                     .arg(quoteIdentifier(theirs))
                     .arg(i + 1);
      }
      // PostgreSQL checks the body of an sql function when it is created, so the owner's table and
      // its columns must exist by then. EXISTS gives false when no owner is found, not NULL, and
      // the row then counts as free.
      sql << QStringLiteral("CREATE FUNCTION %1(%2) RETURNS boolean LANGUAGE sql STABLE AS $$ SELECT EXISTS (SELECT 1 "
                            "FROM %3.%4 p WHERE %5 AND (%6) IS TRUE) $$")
                 .arg(ownerFunction(t), params.join(QStringLiteral(", ")), quoteIdentifier(t.catalog), quoteIdentifier(o->table),
                      match.join(QStringLiteral(" AND ")), overRow(o->condition, QStringLiteral("p")));
    }
    // Trigger arguments reach the function as text: the refusal first, then the names of the key's
    // columns in rowKey's order.
    QStringList args{refusal};
    for (const QString& c : t.rowKey()) args << textLiteral(c.toLower());
    const QString a = args.join(QStringLiteral(", "));
    const QString trigger =
        QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN (%4) EXECUTE FUNCTION ext.linhafinal(%5)");
    // The rule stands in WHEN, so the function is called for rows that break it and costs the
    // others nothing but the test. A deletion is held to the wider test, kept in part included.
    sql << trigger.arg(quoteIdentifier(QStringLiteral("final exclusao")), QStringLiteral("DELETE"), qualified(t), oldKept, a)
        << trigger.arg(quoteIdentifier(QStringLiteral("final alteracao")), QStringLiteral("UPDATE"), qualified(t),
                       rewritesFinal(backend, t), a);
    if (t.finalRule.owner)
      sql << trigger.arg(quoteIdentifier(QStringLiteral("final inclusao")), QStringLiteral("INSERT"), qualified(t), newFinal, a);
    return sql;
  }
  // SQLite's triggers live in the table's catalog and name its tables alone.
  const auto body = [&](const QString& row, const char* rewritten) {
    QStringList key;
    for (const QString& c : t.rowKey()) key << QStringLiteral("COALESCE(CAST(%1.%2 AS TEXT), '')").arg(row, quoteIdentifier(c));
    // Outside an undo desfazer() is empty, RAISE(ABORT) takes the statement back and the INSERT is
    // not reached. Under an undo the SELECT finds nothing to raise, and the row is logged with the
    // undo's name; alterada is 0 for a deleted row and 1 for one changed or inserted.
    return QStringLiteral(
               "BEGIN SELECT RAISE(ABORT, %1) WHERE desfazer() = ''; "
               "INSERT INTO %2 (catalogo, tabela, chave, escritor, em, desfazer, alterada) "
               "VALUES (%3, %4, %5, escritor(), now(), desfazer(), %6); END")
        .arg(refusal, quoteIdentifier(QString::fromLatin1(DeletionsTable)), textLiteral(t.catalog.toLower()),
             textLiteral(t.name.toLower()), key.join(QStringLiteral(" || char(31) || ")), QString::fromLatin1(rewritten));
  };
  const QString cat = quoteIdentifier(t.catalog);
  const QString trigger = QStringLiteral("CREATE TRIGGER %1.%2 BEFORE %3 ON %4 FOR EACH ROW WHEN %5 %6");
  sql << trigger.arg(cat, quoteIdentifier(deleteName), QStringLiteral("DELETE"), quoteIdentifier(t.name), oldKept,
                     body(QStringLiteral("OLD"), "0"))
      << trigger.arg(cat, quoteIdentifier(updateName), QStringLiteral("UPDATE"), quoteIdentifier(t.name), rewritesFinal(backend, t),
                     body(QStringLiteral("OLD"), "1"));
  if (t.finalRule.owner)
    sql << trigger.arg(cat, quoteIdentifier(insertName), QStringLiteral("INSERT"), quoteIdentifier(t.name), newFinal,
                       body(QStringLiteral("NEW"), "1"));
  return sql;
}

}  // namespace db
