/*
 * Reads the rows of one SELECT into memory and writes changes to single rows back. The cells lie
 * in one flat array, stride_ to a row, or, read by page, in a few cached pages refetched through
 * the list of keys. Editing works on the row at pos_: set and addNew change cells in memory only,
 * update writes them, cancelUpdate takes them back. takeTable or openByPage decides whether
 * writing is possible at all, by setting table_. An UPDATE carries the key and values first read
 * in its WHERE, which is how a change by another user is noticed.
 */
#include "platform/db/record_set.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"

namespace db {

namespace {

QString bracketed(const QString& name) { return u'[' + QString(name).replace(u']', QLatin1String("]]")) + u']'; }

}  // namespace

void RecordSet::open(const Connection& conn, const QString& sql, const Params& params, Reading reading) {
  close();
  Database& d = conn.database();
  remember(conn, sql, params, reading);
  if (reading == Reading::ByPage && openByPage(d, sql, params)) return;

  Rows rows = d.select(catalog_, sql, params);
  const Translation& tr = *rows.translation;
  load(std::move(rows));
  takeTable(tr);
}

void RecordSet::remember(const Connection& conn, const QString& sql, const Params& params, Reading reading) {
  set_ = &conn.owner();
  key_ = conn.key();
  catalog_ = conn.catalog();
  sql_ = sql;
  params_ = params;
  reading_ = reading;
}

// declared_ is set for any known single table, table_ only when every column of its row key is
// among those read, hidden ones included. With a key of two columns and one of them read, the set
// stays read-only and requireUpdatable throws.
void RecordSet::takeTable(const Translation& tr) {
  if (tr.singleTable.isEmpty()) return;
  declared_ = schema().find(tr.singleCatalog, tr.singleTable);
  // Rows of one declared table whose key the statement reads can be written back.
  if (!declared_) return;
  std::vector<int> keys;
  for (const QString& k : declared_->rowKey()) {
    const int c = columnOf(k);
    if (c < 0) return;
    keys.push_back(c);
  }
  if (keys.empty()) return;
  table_ = declared_;
  tableCatalog_ = tr.singleCatalog;
  keyColumns_ = std::move(keys);
}

// Makes a one-row set from values the caller already holds, without running the statement, so that
// the row can be edited and written. It needs the statement's columns to be known already, a value
// for each column but the version, writer and time, and a versioned table that can be written. On
// false the set is left closed. The keys of values must be in lower case, as the lookup lowers the
// column's name.
bool RecordSet::openLoaded(const Connection& conn, const QString& sql, const Params& params,
                           const QHash<QString, QVariant>& values, qint64 version, const QStringList& compared) {
  close();
  Database& d = conn.database();
  const std::shared_ptr<const Columns> columns = d.knownColumns(conn.catalog(), sql);
  if (!columns) return false;
  Rows row;
  row.columns = columns;
  row.rowCount = 1;
  for (const Column& c : columns->list) {
    if (c.name.compare(QLatin1String(VersionColumn), Qt::CaseInsensitive) == 0) {
      row.values.push_back(version);
      continue;
    }
    const auto v = values.constFind(c.name.toLower());
    // Who wrote it last and when are not known of a row not read.
    if (v == values.constEnd() && (c.name.compare(QLatin1String(WriterColumn), Qt::CaseInsensitive) == 0 ||
                                   c.name.compare(QLatin1String(WrittenAtColumn), Qt::CaseInsensitive) == 0)) {
      row.values.emplace_back();
      continue;
    }
    if (v == values.constEnd()) return false;
    row.values.push_back(*v);
  }
  remember(conn, sql, params, Reading::Whole);
  load(std::move(row));
  takeTable(d.translation(catalog_, sql));
  std::vector<int> kept;
  for (const QString& name : compared) {
    const int c = columnOf(name);
    if (c < 0) break;
    kept.push_back(c);
  }
  if (!table_ || !table_->versioned || columnOf(QString::fromLatin1(VersionColumn)) < 0 ||
      kept.size() != size_t(compared.size())) {
    close();
    return false;
  }
  asLoaded_ = true;
  compared_ = std::move(kept);
  return true;
}

// Tries to read only the keys now and the rows a page at a time. False means the statement doesn't
// suit: the set's members are assigned only after the last refusal, so open can go on to read it
// whole.
bool RecordSet::openByPage(Database& d, const QString& sql, const Params& params) {
  const Translation& tr = d.translation(catalog_, sql);
  if (tr.singleTable.isEmpty()) return false;
  const TableDef* t = schema().find(tr.singleCatalog, tr.singleTable);
  if (!t || t->rowKey().size() != 1) return false;
  const QString key = t->rowKey().front();
  // The columns are reused in the page statement, which binds keys alone, so they may take no
  // parameters; the order is reused in a statement selecting one column, so it may not go by
  // position, as ORDER BY 2 does.
  const std::optional<SelectParts> parts = splitSelect(sql);
  if (!parts || parts->columnsBind || parts->ordersByPosition ||
      !(parts->readsAll || parts->names.contains(key, Qt::CaseInsensitive)))
    return false;

  // The keys in the statement's order: the same table, conditions and order.
  const QString ref = (parts->alias.isEmpty() ? QString() : bracketed(parts->alias) + u'.') + bracketed(key);
  // Each page statement has PageRows marks, and a short page fills the rest with nulls, which
  // match nothing in an IN. One text thus serves for every page.
  QStringList marks;
  for (int i = 0; i < PageRows; ++i) marks << QStringLiteral("?");
  const QString pageSql = QStringLiteral("SELECT ") + parts->columns + QStringLiteral(" FROM ") + parts->table +
                          QStringLiteral(" WHERE ") + ref + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + u')';
  KeyList keys;
  Rows rows;
  try {
    keys = d.selectKeys(catalog_, QStringLiteral("SELECT ") + ref + QStringLiteral(" FROM ") + parts->table + u' ' + parts->rest,
                        params);
    Params first;
    for (int i = 0; i < PageRows; ++i) first << (i < keys.size() ? keys.at(i) : QVariant());
    rows = d.select(catalog_, pageSql, first);
  } catch (const DbError&) {
    // Its order names what only its own columns hold (an alias): read
    // whole, the statement tells of any other fault itself.
    return false;
  }
  if (!rows.columns || rows.columns->indexOf(key) < 0) return false;

  // store reads rowCount_, stride_, keys_ and keyColumn_, so all four are set before it runs.
  columns_ = rows.columns;
  stride_ = columns_->list.size();
  visible_ = columns_->visible;
  rowCount_ = int(keys.size());
  keys_ = std::move(keys);
  pageSql_ = pageSql;
  keyColumn_ = columns_->indexOf(key);
  byPage_ = true;
  store(pages_[0], 0, rows);
  pos_ = 0;
  open_ = true;
  mode_ = Mode::None;
  declared_ = table_ = t;
  tableCatalog_ = tr.singleCatalog;
  keyColumns_ = {keyColumn_};
  return true;
}

void RecordSet::load(Rows rows) {
  columns_ = rows.columns ? rows.columns : std::make_shared<const Columns>();
  stride_ = columns_->list.size();
  values_ = std::move(rows.values);
  rowCount_ = rows.rowCount;
  visible_ = columns_->visible;
  pos_ = 0;
  open_ = true;
  mode_ = Mode::None;
}

void RecordSet::close() {
  open_ = false;
  set_ = nullptr;
  columns_.reset();
  values_.clear();
  visible_.clear();
  rowCount_ = 0;
  pos_ = -1;
  byPage_ = false;
  keys_.clear();
  pageSql_.clear();
  keyColumn_ = -1;
  pages_.clear();
  declared_ = nullptr;
  table_ = nullptr;
  keyColumns_.clear();
  mode_ = Mode::None;
  asLoaded_ = false;
  compared_.clear();
}

Database& RecordSet::database() const {
  if (!set_) throw DbError(err::ConnectionClosed, QStringLiteral("O conjunto de registros está fechado"));
  return set_->get(key_).database();
}

void RecordSet::requery() {
  if (!set_) throw DbError(err::ConnectionClosed, QStringLiteral("O conjunto de registros está fechado"));
  const Connection& conn = set_->get(key_);
  const QString sql = sql_;
  const Params params = params_;
  open(conn, sql, params, reading_);
}

// Each read by page stamps the page with a growing count, by which page() finds the one longest
// unused. With pages of 100 rows, row 250 would be at place 50 of page 2. Use the pointer before
// another page is loaded, which may drop this one.
const QVariant* RecordSet::rowValues(int row) const {
  if (!byPage_) return values_.data() + size_t(row) * stride_;
  Page& p = page(row / PageRows);
  p.used = ++reads_;
  return p.values.data() + size_t(row % PageRows) * stride_;
}

RecordSet::Page& RecordSet::page(int number) const {
  auto kept = pages_.find(number);
  if (kept != pages_.end()) return kept.value();
  // Room for it: the page read longest ago goes, but never the one whose
  // row is being edited.
  const int editing = mode_ != Mode::None ? pos_ / PageRows : -1;
  while (pages_.size() >= KeptPages) {
    auto oldest = pages_.end();
    for (auto it = pages_.begin(); it != pages_.end(); ++it)
      if (it.key() != editing && (oldest == pages_.end() || it->used < oldest->used)) oldest = it;
    if (oldest == pages_.end()) break;
    pages_.erase(oldest);
  }
  const int first = number * PageRows;
  const int last = std::min(first + PageRows, rowCount_);
  Rows rows;
  // A page just past the last row reads nothing and comes out empty; addNew asks for it when the
  // last page is full.
  if (first < last) {
    Params keys;
    for (int r = first; r < first + PageRows; ++r) keys << (r < last ? keys_.at(r) : QVariant());
    rows = database().select(catalog_, pageSql_, keys);
    if (!rows.columns || rows.columns->list.size() != stride_)
      throw DbError(err::RowChanged, QStringLiteral("As colunas da tabela mudaram desde a leitura"), pageSql_);
  }
  Page& p = pages_[number];
  store(p, number, rows);
  return p;
}

void RecordSet::store(Page& p, int number, const Rows& rows) const {
  const int first = number * PageRows;
  const int last = std::min(first + PageRows, rowCount_);
  // IN returns rows in no given order, so each is put in place by the text of its key. For keys 7,
  // 3, 9, a row with key 3 goes to the second place whenever it arrives; a key not on the page is
  // passed over.
  QHash<QString, int> where;
  for (int r = first; r < last; ++r)
    if (!keys_.isNullAt(r)) where.insert(keys_.textAt(r), r - first);
  // A row gone since its key was read stays, its values null.
  p.values.assign(size_t(std::max(0, last - first)) * stride_, QVariant());
  for (int i = 0; i < rows.rowCount; ++i) {
    const QVariant* read = rows.values.data() + size_t(i) * stride_;
    const int at = where.value(keyText(read[keyColumn_]), -1);
    if (at >= 0) std::copy(read, read + stride_, p.values.begin() + qsizetype(size_t(at) * stride_));
  }
}

void RecordSet::dropRow(int row) {
  if (byPage_) {
    keys_.erase(row);
    // The pages from the row's on hold other rows now.
    for (auto it = pages_.begin(); it != pages_.end();) it = it.key() >= row / PageRows ? pages_.erase(it) : std::next(it);
  } else {
    values_.erase(values_.begin() + qsizetype(size_t(row) * stride_), values_.begin() + qsizetype(size_t(row + 1) * stride_));
  }
  --rowCount_;
}

void RecordSet::forget(int row) {
  if (!open_ || row < 0 || row >= rowCount_) return;
  if (mode_ != Mode::None) cancelUpdate();
  // Cancelling a new row shortens the set, and the row asked for may have been that one.
  if (row >= rowCount_) return;
  dropRow(row);
  // With the position at 5, forgetting row 3 makes it 4, the same record; forgetting row 5 leaves
  // it on the record that followed.
  if (row < pos_) --pos_;
  pos_ = std::clamp(pos_, -1, rowCount_);
}

// By page, the cached page is dropped and read again at the next access, with the same keys, so
// count and order stay. A page with an edit in hand is kept. Read whole, the statement runs again,
// which discards an unwritten edit and may change the number of rows; setBookmark then holds the
// position in range.
void RecordSet::reread(int row) {
  if (!open_ || row < 0 || row >= rowCount_) return;
  if (byPage_) {
    if (mode_ == Mode::None || row / PageRows != pos_ / PageRows) pages_.remove(row / PageRows);
    return;
  }
  const int at = pos_;
  requery();
  setBookmark(at);
}

// pos_ runs from -1, before the first row, to rowCount_, after the last, and both mean no current
// row. In an empty set moveFirst gives 0 and moveLast -1, so either way there is none.
void RecordSet::moveFirst() { pos_ = 0; }
void RecordSet::moveLast() { pos_ = rowCount_ - 1; }
void RecordSet::moveNext() {
  if (pos_ < rowCount_) ++pos_;
}
void RecordSet::movePrevious() {
  if (pos_ >= 0) --pos_;
}
void RecordSet::setBookmark(int bookmark) { pos_ = std::clamp(bookmark, -1, rowCount_); }

QString RecordSet::fieldName(int i) const {
  if (i < 0 || i >= fieldCount()) throw DbError(err::ItemNotFound, QStringLiteral("coluna %1").arg(i));
  return columns_->list[size_t(visible_[size_t(i)])].name;
}

// Raw columns count the hidden ones, fields don't. With visible_ {0, 2}, raw column 2 is field 1,
// and hidden column 1 gives -1, like an unknown name.
int RecordSet::fieldIndex(const QString& name) const {
  const int raw = columnOf(name);
  for (size_t i = 0; i < visible_.size(); ++i)
    if (visible_[i] == raw) return int(i);
  return -1;
}

int RecordSet::columnOf(const QString& name) const { return columns_ ? columns_->indexOf(name) : -1; }

void RecordSet::requireRow() const {
  if (!open_ || pos_ < 0 || pos_ >= rowCount_) throw DbError(err::NoCurrentRecord, QStringLiteral("Não há registro atual"));
}

QVariant RecordSet::value(int i) const {
  requireRow();
  if (i < 0 || i >= fieldCount()) throw DbError(err::ItemNotFound, QStringLiteral("coluna %1").arg(i));
  return cell(pos_, visible_[size_t(i)]);
}

QVariant RecordSet::valueAt(int row, int i) const {
  if (!open_ || row < 0 || row >= rowCount_) throw DbError(err::NoCurrentRecord, QStringLiteral("Não há registro %1").arg(row));
  if (i < 0 || i >= fieldCount()) throw DbError(err::ItemNotFound, QStringLiteral("coluna %1").arg(i));
  return cell(row, visible_[size_t(i)]);
}

QVariant RecordSet::value(const QString& name) const {
  requireRow();
  const int c = columnOf(name);
  if (c < 0 || columns_->list[size_t(c)].hidden) throw DbError(err::ItemNotFound, QStringLiteral("coluna %1").arg(name));
  return cell(pos_, c);
}

std::optional<QVariant> RecordSet::hiddenValue(const char* name) const {
  requireRow();
  const int c = columnOf(QString::fromLatin1(name));
  if (c < 0) return std::nullopt;
  return cell(pos_, c);
}

void RecordSet::requireUpdatable() const {
  if (!open_ || !table_) throw DbError(err::CommandError, QStringLiteral("Este conjunto de registros não pode ser alterado"));
}

void RecordSet::addNew() {
  requireUpdatable();
  // A pending change is written first; if that throws, no row is added and the change is still
  // pending.
  if (mode_ != Mode::None) update();
  if (byPage_) {
    // Fetched before rowCount_ grows: a page loaded afterwards would already count a place for the
    // new row, and the resize would add a second.
    Page& p = page(rowCount_ / PageRows);
    p.values.resize(p.values.size() + stride_);
    keys_.append(QVariant());
  } else {
    values_.resize(values_.size() + stride_);
  }
  ++rowCount_;
  pos_ = rowCount_ - 1;
  mode_ = Mode::New;
  changed_.assign(stride_, false);
}

void RecordSet::set(int i, const QVariant& v) {
  if (i < 0 || i >= fieldCount()) throw DbError(err::ItemNotFound, QStringLiteral("coluna %1").arg(i));
  set(fieldName(i), v);
}

void RecordSet::set(const QString& name, const QVariant& v) {
  requireUpdatable();
  requireRow();
  const int c = columnOf(name);
  if (c < 0 || columns_->list[size_t(c)].hidden) throw DbError(err::ItemNotFound, QStringLiteral("coluna %1").arg(name));
  // The first change keeps a copy of the row as read, for write's tests and for cancelUpdate;
  // later ones must not renew it. A new row has no such copy.
  if (mode_ == Mode::None) {
    mode_ = Mode::Edit;
    const QVariant* row = rowValues(pos_);
    original_.assign(row, row + stride_);
    changed_.assign(stride_, false);
  }
  cell(pos_, c) = v;
  changed_[size_t(c)] = true;
}

namespace {
// The optimistic test of one column: equal to the value read, NULL included.
QString sameAs(Backend backend, const Column& col) {
  const QString c = quoteIdentifier(col.name);
  if (backend == Backend::Postgres) return c + QStringLiteral(" IS NOT DISTINCT FROM ?");
  // SQLite compares by kind, so that two stored forms of one value count as equal: -1 and 1 are
  // both true, and datetime() brings times to whole seconds. IS also holds between two NULLs,
  // where = would not.
  switch (col.kind) {
    case ValueKind::Money:
      return QStringLiteral("round(%1, 4) IS round(?, 4)").arg(c);
    case ValueKind::Bool:
      return QStringLiteral("(%1 <> 0) IS (? <> 0)").arg(c);
    case ValueKind::DateTime:
      return QStringLiteral("datetime(%1) IS datetime(?)").arg(c);
    case ValueKind::Other:
      break;
  }
  return c + QStringLiteral(" IS ?");
}

// The test of a key column, which finds the row: "=" so that the key's
// index serves it on both backends ("IS NOT DISTINCT FROM" scans the whole
// table on PostgreSQL); a NULL key value is matched by IS NULL.
// The same as a box shows it: a text as typed, not without regard to case
// as the column compares it.
QString sameAsShown(Backend backend, const Column& col, ColumnType declared) {
  if (declared != ColumnType::Text && declared != ColumnType::Memo) return sameAs(backend, col);
  const QString c = quoteIdentifier(col.name);
  if (backend == Backend::Postgres) return c + QStringLiteral("::text IS NOT DISTINCT FROM ?");
  return c + QStringLiteral(" IS ? COLLATE BINARY");
}

ColumnType declaredType(const TableDef& table, const QString& column) {
  for (const ColumnDef& c : table.columns)
    if (c.name.compare(column, Qt::CaseInsensitive) == 0) return c.type;
  return ColumnType::Text;
}

void matchKey(Backend backend, const Column& col, const QVariant& value, QStringList& where, Params& params) {
  if (isNull(value)) {
    where << quoteIdentifier(col.name) + QStringLiteral(" IS NULL");
  } else if (backend == Backend::Postgres || col.kind == ValueKind::Other) {
    where << quoteIdentifier(col.name) + QStringLiteral(" = ?");
    params << value;
  } else {
    where << sameAs(backend, col);
    params << value;
  }
}
}  // namespace

void RecordSet::update() {
  QString statement;
  if (!write(statement))
    throw DbError(err::RowChanged, QStringLiteral("O registro foi alterado ou excluído por outro usuário"), statement);
}

bool RecordSet::tryUpdate() {
  QString statement;
  return write(statement);
}

// False means that the UPDATE didn't find exactly one row with the values expected; the mode and
// the cells stay, so the caller may cancel or look again. Database errors throw through update and
// tryUpdate alike. statement is filled for the message of update.
bool RecordSet::write(QString& statement) {
  if (mode_ == Mode::None) return true;
  requireUpdatable();
  Database& d = database();
  const QString target = quoteIdentifier(tableCatalog_) + u'.' + quoteIdentifier(table_->name);
  const QSet<QString> catalogs{tableCatalog_};

  if (mode_ == Mode::New) {
    QStringList names, marks;
    Params params;
    // Only columns given a value are named, so the database fills in the others; RETURNING brings
    // back the whole row, with values it made itself, such as an identity key.
    for (size_t c = 0; c < stride_; ++c) {
      if (!changed_[c]) continue;
      names << quoteIdentifier(columns_->list[c].name);
      marks << QStringLiteral("?");
      params << cell(pos_, int(c));
    }
    if (table_->versioned && !names.isEmpty()) {
      names << quoteIdentifier(QString::fromLatin1(WriterColumn)) << quoteIdentifier(QString::fromLatin1(WrittenAtColumn));
      marks << QStringLiteral("?") << (d.backend() == Backend::Postgres ? QStringLiteral("LOCALTIMESTAMP(0)") : QStringLiteral("now()"));
      params << (set_ ? set_->writer() : QString());
    }
    const QString sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(target)
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                                              .arg(target, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const Rows back = d.selectNative(sql, params, &catalogs);
    if (back.rowCount == 1) {
      for (size_t i = 0; i < back.columns->list.size(); ++i) {
        const int c = columnOf(back.columns->list[i].name);
        if (c >= 0) cell(pos_, c) = back.values[i];
      }
    }
    // The key was null until the insert; without it here, a page read again would leave this row's
    // cells null.
    if (byPage_) keys_.set(pos_, cell(pos_, keyColumn_));
  } else {
    QStringList sets, where;
    // Two lists, because the marks of SET come before those of WHERE in the text. For row 7, read
    // at version 3 with a price changed from 10 to 12, the test is key = 7 and price = 10 and
    // version = 3, and the row becomes version 4.
    Params setParams, whereParams;
    const auto isKey = [this](int c) { return std::find(keyColumns_.begin(), keyColumns_.end(), c) != keyColumns_.end(); };
    // A row as loaded is compared as its screen shows it, text as typed.
    const auto same = [&](size_t c) {
      return asLoaded_ ? sameAsShown(d.backend(), columns_->list[c], declaredType(*table_, columns_->list[c].name))
                       : sameAs(d.backend(), columns_->list[c]);
    };
    for (int k : keyColumns_) matchKey(d.backend(), columns_->list[size_t(k)], original_[size_t(k)], where, whereParams);
    for (size_t c = 0; c < stride_; ++c) {
      if (!changed_[c]) continue;
      sets << quoteIdentifier(columns_->list[c].name) + QStringLiteral(" = ?");
      setParams << cell(pos_, int(c));
      if (!isKey(int(c))) {
        where << same(c);
        whereParams << original_[c];
      }
    }
    // A row as loaded has no version test, so the columns the caller named are tested as well,
    // changed or not.
    if (asLoaded_ && !sets.isEmpty()) {
      for (int c : compared_) {
        if (changed_[size_t(c)] || isKey(c)) continue;
        where << same(size_t(c));
        whereParams << original_[size_t(c)];
      }
    }
    if (!sets.isEmpty() && table_->versioned) {
      // The row's version moves on with its writer, in the same statement,
      // and only from the version this record set read.
      const int version = columnOf(QString::fromLatin1(VersionColumn));
      const QString v = quoteIdentifier(QString::fromLatin1(VersionColumn));
      sets << v + QStringLiteral(" = ") + v + QStringLiteral(" + 1")
           << quoteIdentifier(QString::fromLatin1(WriterColumn)) + QStringLiteral(" = ?")
           << quoteIdentifier(QString::fromLatin1(WrittenAtColumn)) + QStringLiteral(" = ") +
                  (d.backend() == Backend::Postgres ? QStringLiteral("LOCALTIMESTAMP(0)") : QStringLiteral("now()"));
      setParams << (set_ ? set_->writer() : QString());
      // A row as loaded was not read: whatever else changed in it meanwhile
      // stands, and it is read back whole.
      if (version >= 0 && !asLoaded_) {
        where << v + QStringLiteral(" = ?");
        whereParams << original_[size_t(version)];
      }
      const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                              .arg(target, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")),
                                   asLoaded_ ? QStringLiteral("*")
                                             : v + QStringLiteral(", ") + quoteIdentifier(QString::fromLatin1(WriterColumn)) +
                                                   QStringLiteral(", ") + quoteIdentifier(QString::fromLatin1(WrittenAtColumn)));
      statement = sql;
      const Rows back = d.selectNative(sql, setParams + whereParams, &catalogs);
      if (back.rowCount != 1) return false;
      // The version returned replaces the one in memory, so a second edit of the same row tests
      // against 4 after a first from 3.
      for (size_t i = 0; i < back.columns->list.size(); ++i) {
        const int c = columnOf(back.columns->list[i].name);
        if (c >= 0) cell(pos_, c) = fromBackend(columns_->list[size_t(c)].kind, back.values[i]);
      }
      asLoaded_ = false;
    } else if (!sets.isEmpty()) {
      const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(target, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
      statement = sql;
      // Without a version, only the key and the changed columns are tested: two users changing
      // different columns of a row both succeed.
      if (d.executeNative(sql, setParams + whereParams, &catalogs) != 1) return false;
    }
  }
  mode_ = Mode::None;
  return true;
}

void RecordSet::cancelUpdate() {
  // A new row is the last one, so shrinking by one stride removes exactly it. The position goes to
  // the row now last, or to -1 when none is left, not back to where it was before addNew.
  if (mode_ == Mode::New) {
    if (byPage_) {
      Page& p = page((rowCount_ - 1) / PageRows);
      p.values.resize(p.values.size() - stride_);
      keys_.removeLast();
    } else {
      values_.resize(values_.size() - stride_);
    }
    --rowCount_;
    pos_ = std::min(pos_, rowCount_ - 1);
  } else if (mode_ == Mode::Edit) {
    std::copy(original_.begin(), original_.end(), rowValues(pos_));
  }
  mode_ = Mode::None;
}

void RecordSet::remove() {
  requireUpdatable();
  requireRow();
  if (mode_ == Mode::New) {
    cancelUpdate();
    return;
  }
  // Puts back the values read, so that a key changed in memory still finds its row below.
  if (mode_ == Mode::Edit) cancelUpdate();
  Database& d = database();
  QStringList where;
  Params params;
  for (int k : keyColumns_) matchKey(d.backend(), columns_->list[size_t(k)], cell(pos_, k), where, params);
  const QSet<QString> catalogs{tableCatalog_};
  const QString sql =
      QStringLiteral("DELETE FROM %1.%2 WHERE %3")
          .arg(quoteIdentifier(tableCatalog_), quoteIdentifier(table_->name), where.join(QStringLiteral(" AND ")));
  if (d.executeNative(sql, params, &catalogs) != 1)
    throw DbError(err::RowChanged, QStringLiteral("O registro foi alterado ou excluído por outro usuário"), sql);
  // The position stays: of rows 0 to 4, removing row 2 makes the old row 3 current, and removing
  // row 4 leaves none.
  dropRow(pos_);
}

}  // namespace db
