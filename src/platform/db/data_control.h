#pragma once
// The data control of the forms: a connection key and a record source,
// refreshed on demand, feeding grids and bound boxes through its model.
// Its record set reads by page (RecordSet::Reading::ByPage), so a grid over
// a whole register reads only the rows it shows.

#include <QAbstractTableModel>
#include <QObject>
#include <memory>

#include "platform/db/record_set.h"

namespace db {

class RecordSetModel;

class DataControl : public QObject {
  Q_OBJECT
 public:
  explicit DataControl(QObject* parent = nullptr);
  ~DataControl() override;

  void setConnectionKey(const QString& key) { key_ = key; }
  const QString& connectionKey() const { return key_; }
  void setRecordSource(const QString& sql, const Params& params = {});
  const QString& recordSource() const { return sql_; }

  // Runs the record source on the key's connection. Throws DbError.
  void refresh();
  RecordSet& recordset() { return rs_; }
  QAbstractTableModel* model();

 signals:
  void refreshed();

 private:
  QString key_;
  QString sql_;
  Params params_;
  RecordSet rs_;
  RecordSetModel* model_ = nullptr;
};

// The rows of a record set as a table model (display texts in the
// program's formats: money "###,##0.00", other numbers with the decimal
// comma and their own decimals, dates day/month/year).
class RecordSetModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  RecordSetModel(RecordSet& rs, QObject* parent) : QAbstractTableModel(parent), rs_(rs) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void reload();

  static QString displayText(const QVariant& v);

 private:
  RecordSet& rs_;
};

}  // namespace db
