#pragma once
// Record sets as the program reads and writes rows: fully loaded, with a
// current row, reads by position or by name (without regard to case), and
// rows written back by key with an optimistic check.

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/values.h"

namespace db {

class Connection;
struct TableDef;

// One value read from a record set, with the typed reads of values.h.
class Value {
 public:
  Value() = default;
  explicit Value(QVariant v) : v_(std::move(v)) {}
  bool isNull() const { return db::isNull(v_); }
  QString text() const { return toText(v_); }
  qint64 toInt() const { return toInteger(v_); }
  double toDouble() const { return db::toDouble(v_); }
  Money toMoney() const { return db::toMoney(v_); }
  bool toBool() const { return toFlag(v_); }
  QDate toDate() const { return db::toDate(v_); }
  QDateTime toDateTime() const { return db::toDateTime(v_); }
  const QVariant& variant() const { return v_; }

 private:
  QVariant v_;
};

class RecordSet {
 public:
  RecordSet() = default;

  void open(const Connection& conn, const QString& sql, const Params& params = {});
  void close();
  bool isOpen() const { return open_; }
  // Runs the statement again and goes to the first row.
  void requery();

  int count() const { return rowCount_; }
  bool eof() const { return open_ && pos_ >= rowCount_; }
  bool bof() const { return open_ && (pos_ < 0 || rowCount_ == 0); }
  void moveFirst();
  void moveLast();
  void moveNext();
  void movePrevious();
  // The current row, 0-based (-1 before the first, count() after the last).
  int position() const { return pos_; }
  int bookmark() const { return pos_; }
  void setBookmark(int bookmark);

  // Visible columns, in the declared order (the hidden key column of a
  // keyless table is never among them).
  int fieldCount() const { return int(visible_.size()); }
  QString fieldName(int i) const;
  int fieldIndex(const QString& name) const;

  // Values of the current row; throws err::ItemNotFound for an unknown
  // column and err::RowChanged-like errors when there is no current row.
  QVariant value(int i) const;
  QVariant value(const QString& name) const;
  // Visible column i of any row, without moving.
  QVariant valueAt(int row, int i) const;
  Value operator[](int i) const { return Value(value(i)); }
  Value operator[](const QString& name) const { return Value(value(name)); }
  Value operator[](const char* name) const { return Value(value(QString::fromUtf8(name))); }

  // Editing, for a record set read from one declared table with its key.
  bool updatable() const { return table_ != nullptr; }
  void addNew();
  void set(const QString& name, const QVariant& v);
  void set(int i, const QVariant& v);
  // Writes the new or changed row; throws err::RowChanged when the row
  // changed or vanished since it was read.
  void update();
  void cancelUpdate();
  // Deletes the current row; the next row becomes current.
  void remove();
  bool editing() const { return mode_ != Mode::None; }

 private:
  enum class Mode { None, Edit, New };
  void load(Rows rows);
  void requireRow() const;
  void requireUpdatable() const;
  int columnOf(const QString& name) const;  // raw column position
  QVariant& cell(int row, int column) { return values_[size_t(row) * stride_ + size_t(column)]; }
  const QVariant& cell(int row, int column) const { return values_[size_t(row) * stride_ + size_t(column)]; }

  const Connection* conn_ = nullptr;
  QString sql_;
  Params params_;
  bool open_ = false;
  std::shared_ptr<const Columns> columns_;
  std::vector<int> visible_;  // visible position -> raw column
  std::vector<QVariant> values_;
  size_t stride_ = 0;
  int rowCount_ = 0;
  int pos_ = -1;

  // Editing.
  const TableDef* table_ = nullptr;
  QString tableCatalog_;
  std::vector<int> keyColumns_;
  Mode mode_ = Mode::None;
  std::vector<QVariant> original_;  // the row before the edit
  std::vector<bool> changed_;
};

}  // namespace db
