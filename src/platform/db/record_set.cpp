#include "platform/db/record_set.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"

namespace db {

void RecordSet::open(const Connection& conn, const QString& sql, const Params& params) {
  close();
  Database& d = conn.database();
  Rows rows = d.select(conn.catalog(), sql, params);
  conn_ = &conn;
  sql_ = sql;
  params_ = params;
  const Translation& tr = *rows.translation;
  load(std::move(rows));

  // Rows of one declared table whose key the statement reads can be written back.
  if (!tr.singleTable.isEmpty()) {
    if (const TableDef* t = schema().find(tr.singleCatalog, tr.singleTable)) {
      std::vector<int> keys;
      for (const QString& k : t->rowKey()) {
        const int c = columnOf(k);
        if (c < 0) {
          keys.clear();
          break;
        }
        keys.push_back(c);
      }
      if (!keys.empty()) {
        table_ = t;
        tableCatalog_ = tr.singleCatalog;
        keyColumns_ = std::move(keys);
      }
    }
  }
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
  conn_ = nullptr;
  columns_.reset();
  values_.clear();
  visible_.clear();
  rowCount_ = 0;
  pos_ = -1;
  table_ = nullptr;
  keyColumns_.clear();
  mode_ = Mode::None;
}

void RecordSet::requery() {
  if (!conn_) throw DbError(err::ConnectionClosed, QStringLiteral("O conjunto de registros está fechado"));
  const Connection* conn = conn_;
  const QString sql = sql_;
  const Params params = params_;
  open(*conn, sql, params);
}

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

void RecordSet::requireUpdatable() const {
  if (!open_ || !table_) throw DbError(err::CommandError, QStringLiteral("Este conjunto de registros não pode ser alterado"));
}

void RecordSet::addNew() {
  requireUpdatable();
  if (mode_ != Mode::None) update();
  values_.resize(values_.size() + stride_);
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
  if (mode_ == Mode::None) {
    mode_ = Mode::Edit;
    original_.assign(values_.begin() + qsizetype(size_t(pos_) * stride_),
                     values_.begin() + qsizetype(size_t(pos_ + 1) * stride_));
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
  if (mode_ == Mode::None) return;
  requireUpdatable();
  Database& d = conn_->database();
  const QString target = quoteIdentifier(tableCatalog_) + u'.' + quoteIdentifier(table_->name);
  const QSet<QString> catalogs{tableCatalog_};

  if (mode_ == Mode::New) {
    QStringList names, marks;
    Params params;
    for (size_t c = 0; c < stride_; ++c) {
      if (!changed_[c]) continue;
      names << quoteIdentifier(columns_->list[c].name);
      marks << QStringLiteral("?");
      params << cell(pos_, int(c));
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
  } else {
    QStringList sets, where;
    Params setParams, whereParams;
    for (int k : keyColumns_) matchKey(d.backend(), columns_->list[size_t(k)], original_[size_t(k)], where, whereParams);
    for (size_t c = 0; c < stride_; ++c) {
      if (!changed_[c]) continue;
      sets << quoteIdentifier(columns_->list[c].name) + QStringLiteral(" = ?");
      setParams << cell(pos_, int(c));
      if (std::find(keyColumns_.begin(), keyColumns_.end(), int(c)) == keyColumns_.end()) {
        where << sameAs(d.backend(), columns_->list[c]);
        whereParams << original_[c];
      }
    }
    if (!sets.isEmpty()) {
      const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(target, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
      if (d.executeNative(sql, setParams + whereParams, &catalogs) != 1)
        throw DbError(err::RowChanged, QStringLiteral("O registro foi alterado ou excluído por outro usuário"), sql);
    }
  }
  mode_ = Mode::None;
}

void RecordSet::cancelUpdate() {
  if (mode_ == Mode::New) {
    values_.resize(values_.size() - stride_);
    --rowCount_;
    pos_ = std::min(pos_, rowCount_ - 1);
  } else if (mode_ == Mode::Edit) {
    std::copy(original_.begin(), original_.end(), values_.begin() + qsizetype(size_t(pos_) * stride_));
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
  if (mode_ == Mode::Edit) cancelUpdate();
  Database& d = conn_->database();
  QStringList where;
  Params params;
  for (int k : keyColumns_) matchKey(d.backend(), columns_->list[size_t(k)], cell(pos_, k), where, params);
  const QSet<QString> catalogs{tableCatalog_};
  const QString sql =
      QStringLiteral("DELETE FROM %1.%2 WHERE %3")
          .arg(quoteIdentifier(tableCatalog_), quoteIdentifier(table_->name), where.join(QStringLiteral(" AND ")));
  if (d.executeNative(sql, params, &catalogs) != 1)
    throw DbError(err::RowChanged, QStringLiteral("O registro foi alterado ou excluído por outro usuário"), sql);
  values_.erase(values_.begin() + qsizetype(size_t(pos_) * stride_), values_.begin() + qsizetype(size_t(pos_ + 1) * stride_));
  --rowCount_;
}

}  // namespace db
