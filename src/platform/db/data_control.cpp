/*
 * Runs a stored record source on a named connection and shows its rows through a table model.
 * Setting the source runs nothing; refresh() reopens the record set, resets the model if one
 * exists, then emits refreshed(). The model keeps no rows of its own: it reads the control's
 * record set whenever a view asks.
 */
#include "platform/db/data_control.h"

#include "platform/db/connection.h"

namespace db {

DataControl::DataControl(QObject* parent) : QObject(parent) {}
DataControl::~DataControl() = default;

void DataControl::setRecordSource(const QString& sql, const Params& params) {
  sql_ = sql;
  params_ = params;
}

void DataControl::refresh() {
  // A control with no record source shows nothing.
  if (sql_.trimmed().isEmpty())
    rs_.close();
  else
    rs_.open(connections().get(key_), sql_, params_, RecordSet::Reading::ByPage);
  if (model_) model_->reload();
  emit refreshed();
}

QAbstractTableModel* DataControl::model() {
  // Made at the first request and owned by the control; later refreshes reuse it, so views stay
  // attached.
  if (!model_) model_ = new RecordSetModel(rs_, this);
  return model_;
}

// A valid parent gives 0 because table cells have no children. A closed set is not asked for its
// count.
int RecordSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() || !rs_.isOpen() ? 0 : rs_.count(); }

int RecordSetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !rs_.isOpen() ? 0 : rs_.fieldCount();
}

QString RecordSetModel::displayText(const QVariant& v) {
  if (isNull(v)) return {};
  if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().format();
  if (v.metaType() == QMetaType::fromType<QDateTime>()) {
    const QDateTime dt = v.toDateTime();
    // A time of exactly midnight is taken as a date alone, so a real midnight timestamp also shows
    // without its time.
    return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                    : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  if (v.metaType() == QMetaType::fromType<bool>()) return v.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
  if (v.metaType() == QMetaType::fromType<double>() || v.metaType() == QMetaType::fromType<float>()) {
    // A quantity or a rate with its own decimals, up to ten (which hide the
    // binary remainders of sums), and the decimal comma: "13,45", "2", "0,125".
    QString s = QString::number(v.toDouble(), 'f', 10);
    // 13.45 comes as "13.4500000000" and loses its zeros; 2 comes as "2.0000000000", is cut to
    // "2." and then loses the point too.
    if (s.contains(u'.')) {
      while (s.endsWith(u'0')) s.chop(1);
      if (s.endsWith(u'.')) s.chop(1);
    }
    // A tiny negative remainder such as -0.00000000001 rounds to "-0.0000000000" and is trimmed to
    // "-0".
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s.replace(u'.', u',');
  }
  return v.toString();
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  const QVariant v = rs_.valueAt(index.row(), index.column());
  // Editors get the raw value, views the formatted text.
  return role == Qt::DisplayRole ? QVariant(displayText(v)) : v;
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !rs_.isOpen()) return {};
  return rs_.fieldName(section);
}

// The record set has already changed by now; the empty reset makes views discard their indexes and
// ask for counts, headers and cells again.
void RecordSetModel::reload() {
  beginResetModel();
  endResetModel();
}

}  // namespace db
