#pragma once
// Record sets as the program reads and writes rows: with a current row,
// reads by position or by name (without regard to case), and rows written
// back by key with an optimistic check. A record set reads all its rows at
// once, or (data controls, whose grids may show a whole register) the keys
// of its rows at once and the rows themselves a page at a time as they are
// read, keeping a few pages.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/values.h"

namespace db {

class Connection;
class ConnectionSet;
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

  // Whole: every row at once. ByPage: for a plain SELECT of one declared
  // table with a one-column key that the statement reads, the keys in the
  // statement's order at once, then each page of rows when a row of it is
  // first read (a page is read again after it was dropped to make room, so
  // it shows the row as stored then); any other statement is read whole.
  enum class Reading { Whole, ByPage };
  static constexpr int PageRows = 200;
  static constexpr int KeptPages = 8;

  void open(const Connection& conn, const QString& sql, const Params& params = {}, Reading reading = Reading::Whole);
  // Opens the record set on one row of `sql` (a SELECT of one versioned
  // table with its key, read before on this connection) as a screen loaded
  // it, without reading it again: `values`, each column's by lower-case
  // name (the layer's hidden key among them for a keyless table), at
  // `version`. Its write back (tryUpdate) writes the columns set only while
  // they and the columns `compared` names still hold these values in the
  // row its key names, texts as typed, whatever became of the others, and
  // then stands on the row as it stands, read back whole. False, the record
  // set closed, when it cannot: the statement not read on this connection
  // since its statements were prepared, of another shape, or a column's
  // value missing.
  bool openLoaded(const Connection& conn, const QString& sql, const Params& params, const QHash<QString, QVariant>& values,
                  qint64 version, const QStringList& compared);
  void close();
  bool isOpen() const { return open_; }
  // Runs the statement again and goes to the first row.
  void requery();
  bool readsByPage() const { return byPage_; }
  // The declared table a plain SELECT of one table reads; nullptr otherwise.
  const TableDef* table() const { return declared_; }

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
  // Visible column i of any row, without moving. Read by page, it reads
  // the row's page when it is not kept (and throws what the read throws).
  QVariant valueAt(int row, int i) const;
  // A column the layer adds (database.h) of the current row: nothing when
  // the statement did not read it.
  std::optional<QVariant> hiddenValue(const char* name) const;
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
  // The same, false instead of the error, the row still being edited.
  bool tryUpdate();
  void cancelUpdate();
  // Deletes the current row; the next row becomes current.
  void remove();
  bool editing() const { return mode_ != Mode::None; }

  // The row was deleted by other means: it leaves the record set, the rows
  // after it move up.
  void forget(int row);
  // The row was changed by other means: read by page, its page is read
  // again at the next read; read whole, the statement runs again.
  void reread(int row);

 private:
  enum class Mode { None, Edit, New };
  struct Page {
    std::vector<QVariant> values;  // row after row
    quint64 used = 0;
  };
  void load(Rows rows);
  // Where the rows come from: the connection, the statement and its values.
  void remember(const Connection& conn, const QString& sql, const Params& params, Reading reading);
  // The declared table of a plain SELECT, to write rows back to.
  void takeTable(const Translation& tr);
  // update(); false with the statement that found no row.
  bool write(QString& statement);
  bool openByPage(Database& d, const QString& sql, const Params& params);
  Database& database() const;
  void requireRow() const;
  void requireUpdatable() const;
  int columnOf(const QString& name) const;  // raw column position
  // The values of a row, read with its page when it is read by page.
  const QVariant* rowValues(int row) const;
  QVariant* rowValues(int row) { return const_cast<QVariant*>(std::as_const(*this).rowValues(row)); }
  QVariant& cell(int row, int column) { return rowValues(row)[column]; }
  const QVariant& cell(int row, int column) const { return rowValues(row)[column]; }
  Page& page(int number) const;
  void store(Page& page, int number, const Rows& rows) const;
  void dropRow(int row);

  ConnectionSet* set_ = nullptr;
  QString key_;      // the connection key, looked up again at each read
  QString catalog_;  // the key's catalog when the record set was opened
  QString sql_;
  Params params_;
  Reading reading_ = Reading::Whole;
  bool open_ = false;
  std::shared_ptr<const Columns> columns_;
  std::vector<int> visible_;  // visible position -> raw column
  std::vector<QVariant> values_;
  size_t stride_ = 0;
  int rowCount_ = 0;
  int pos_ = -1;

  // Read by page: the key of each row, the statement that reads a page of
  // rows by their keys, and the pages kept, by number.
  bool byPage_ = false;
  KeyList keys_;
  QString pageSql_;
  int keyColumn_ = -1;  // raw position
  mutable QHash<int, Page> pages_;
  mutable quint64 reads_ = 0;

  const TableDef* declared_ = nullptr;
  // Editing.
  const TableDef* table_ = nullptr;
  QString tableCatalog_;
  std::vector<int> keyColumns_;
  Mode mode_ = Mode::None;
  std::vector<QVariant> original_;  // the row before the edit
  std::vector<bool> changed_;
  // Opened on a row as loaded (openLoaded), until it is written.
  bool asLoaded_ = false;
  std::vector<int> compared_;
};

}  // namespace db
