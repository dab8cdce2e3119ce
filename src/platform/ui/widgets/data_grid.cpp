#include "platform/ui/widgets/data_grid.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <algorithm>
#include <vector>

#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/report/value.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/whole_cells.h"

namespace ui {
namespace {

// A date format of the forms in Qt's letters: "dd/mm/yyyy hh:mm:ss" becomes
// "dd/MM/yyyy HH:mm:ss". Letters are read without regard to case; "m" is
// the minutes right after an hour or right before the seconds, "n" always.
QString qtDateFormat(const QString& format) {
  struct Token {
    QChar letter;  // 0 for a literal
    int count = 0;
    QChar literal;
  };
  std::vector<Token> tokens;
  for (qsizetype i = 0; i < format.size();) {
    const QChar c = format[i].toLower();
    if (QStringLiteral("dmyhns").contains(c)) {
      qsizetype j = i;
      while (j < format.size() && format[j].toLower() == c) ++j;
      tokens.push_back({c, int(j - i), {}});
      i = j;
    } else {
      tokens.push_back({{}, 0, format[i++]});
    }
  }
  auto neighbour = [&](size_t at, int step) -> QChar {
    for (qsizetype k = qsizetype(at) + step; k >= 0 && k < qsizetype(tokens.size()); k += step)
      if (!tokens[size_t(k)].letter.isNull()) return tokens[size_t(k)].letter;
    return {};
  };
  QString qt;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    const int two = std::min(t.count, 2);
    switch (t.letter.unicode()) {
      case 0:
        if (t.literal == u'\'')
          qt += QStringLiteral("''");
        else if (t.literal.isLetter())
          qt += u'\'' + t.literal + u'\'';
        else
          qt += t.literal;
        break;
      case 'd':
        qt += QString(std::min(t.count, 4), u'd');
        break;
      case 'm':
        if (neighbour(i, -1) == u'h' || neighbour(i, 1) == u's')
          qt += QString(two, u'm');
        else
          qt += QString(std::min(t.count, 4), u'M');
        break;
      case 'n':
        qt += QString(two, u'm');
        break;
      case 'y':
        qt += t.count <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        break;
      case 'h':
        qt += QString(two, u'H');
        break;
      case 's':
        qt += QString(two, u's');
        break;
    }
  }
  return qt;
}

}  // namespace

// The grid's rows as a table: each cell read from the record set (or the
// form's own rows) when the view asks for it.
class DataGridModel : public QAbstractTableModel {
 public:
  explicit DataGridModel(DataGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

  // The width the column's heading asks for. A heading is its caption
  // alone, so its width is kept by its caption in the header's font, style
  // and bounds: a grid filled again measures no heading it measured before.
  int headingWidth(const QHeaderView& header, int section) {
    if (header.isSectionHidden(section) || header.isSortIndicatorShown()) return header.sectionSizeHint(section);
    const HeadingLook look{header.font(), header.style(), header.minimumSectionSize(), header.maximumSectionSize()};
    if (!(look == headingLook_)) {
      headingLook_ = look;
      headings_.clear();
    }
    const QString caption = headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const auto known = headings_.constFind(caption);
    if (known != headings_.cend()) return *known;
    const int width = header.sectionSizeHint(section);
    headings_.insert(caption, width);
    return width;
  }

  void rebuild() {
    beginResetModel();
    shown_.clear();
    const db::RecordSet* rs = open();
    const QList<GridColumn>& columns = grid_.columns_;
    if (grid_.shown_ == DataGrid::Fields::Listed && !columns.isEmpty()) {
      for (int i = 0; i < columns.size(); ++i) shown_.push_back({indexOf(columns[i].field), i, false});
    } else {
      for (int f = 0; f < fields(); ++f) {
        int setting = int(columns.size()) - 1;
        while (setting >= 0 && columns[setting].field.compare(nameOf(f), Qt::CaseInsensitive) != 0) --setting;
        shown_.push_back({f, setting, false});
      }
    }
    const db::TableDef* table = rs ? rs->table() : nullptr;
    for (size_t c = 0; c < shown_.size() && table; ++c) {
      const db::ColumnDef* def = table->column(fieldName(int(c)));
      shown_[c].secret = def && def->secret;
    }
    endResetModel();
  }
  void forget(int row, db::RecordSet& rs) {
    beginRemoveRows({}, row, row);
    rs.forget(row);
    endRemoveRows();
  }
  bool secret(int column) const { return column >= 0 && size_t(column) < shown_.size() && shown_[size_t(column)].secret; }

  QString fieldName(int column) const {
    if (column < 0 || size_t(column) >= shown_.size()) return {};
    const Shown& s = shown_[size_t(column)];
    if (s.field >= 0 && s.field < fields()) return nameOf(s.field);
    return s.setting >= 0 ? grid_.columns_[s.setting].field : QString();
  }
  // How the list says a column shows, nullptr where it says nothing.
  const GridColumn* setting(int column) const {
    if (column < 0 || size_t(column) >= shown_.size() || shown_[size_t(column)].setting < 0) return nullptr;
    return &grid_.columns_[shown_[size_t(column)].setting];
  }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows(); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(shown_.size()); }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const int field = shown_[size_t(index.column())].field;
    if (index.row() >= rows()) return {};
    // A record set opened again behind the grid's back reads as empty
    // cells until the grid is reloaded, and a page that cannot be read as
    // empty cells, never as a failure.
    QVariant v;
    ui::resumeNext([&] {
      if (field >= 0 && field < fields()) v = valueAt(index.row(), field);
    });
    if (secret(index.column())) return role == Qt::EditRole || db::isNull(v) ? QString() : DataGrid::mask();
    // An editor starts from the text the cell shows.
    if (role == Qt::EditRole && !editable(index.column())) return v;
    return text(index.column(), v);
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
      return QAbstractTableModel::headerData(section, orientation, role);
    if (const GridColumn* c = setting(section); c && !c->caption.isEmpty()) return c->caption;
    return fieldName(section);
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && editable(index.column())) f |= Qt::ItemIsEditable;
    return f;
  }

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::EditRole || !index.isValid() || !editable(index.column())) return false;
    if (!grid_.write(index.row(), index.column(), value.toString())) return false;
    // A change may change other fields of the row too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
  }

 private:
  const db::RecordSet* open() const {
    const db::RecordSet* rs = grid_.recordset();
    return rs && rs->isOpen() ? rs : nullptr;
  }
  // The rows shown, from the open record set or the form's own rows.
  const GridRows* held() const { return grid_.held_ ? &*grid_.held_ : nullptr; }
  int rows() const {
    if (const db::RecordSet* rs = open()) return rs->count();
    return held() ? int(held()->rows.size()) : 0;
  }
  int fields() const {
    if (const db::RecordSet* rs = open()) return rs->fieldCount();
    return held() ? int(held()->fields.size()) : 0;
  }
  QString nameOf(int field) const {
    if (const db::RecordSet* rs = open()) return rs->fieldName(field);
    return held()->fields[field];
  }
  // The field of that name, without regard to case; -1 for none.
  int indexOf(const QString& name) const {
    if (const db::RecordSet* rs = open()) return rs->fieldIndex(name);
    for (int f = 0; f < fields(); ++f)
      if (held()->fields[f].compare(name, Qt::CaseInsensitive) == 0) return f;
    return -1;
  }
  QVariant valueAt(int row, int field) const {
    if (const db::RecordSet* rs = open()) return rs->valueAt(row, field);
    return held()->rows[row].value(field);
  }
  bool editable(int column) const {
    const QString name = fieldName(column);
    return !name.isEmpty() && grid_.editable_.contains(name, Qt::CaseInsensitive);
  }
  QString text(int column, const QVariant& v) const {
    const GridColumn* c = setting(column);
    if (c && c->text) return c->text(v);
    return DataGrid::formatted(v, c ? c->format : QString());
  }

  struct Shown {
    int field;    // the record set's field; -1 when it has none of that name
    int setting;  // the column of the list that sets it; -1 for none
    bool secret;  // its table declares it secret
  };
  DataGrid& grid_;
  std::vector<Shown> shown_;  // per column of the grid
  struct HeadingLook {
    QFont font;
    const QStyle* style = nullptr;
    int least = 0, most = 0;
    bool operator==(const HeadingLook& o) const { return font == o.font && style == o.style && least == o.least && most == o.most; }
  };
  QHash<QString, int> headings_;  // the widths of the headings measured, by caption
  HeadingLook headingLook_;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  model_ = new DataGridModel(*this);
  setModel(model_);
  keepCellsWhole(*this);
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    db::RecordSet* rs = recordset();
    if (now.isValid() && rs && rs->isOpen() && now.row() < rs->count()) rs->setBookmark(now.row());
  });
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSource(db::DataControl* source) { bind(source, std::nullopt); }

void DataGrid::setDataSource(const db::RecordSet& rows) { bind(nullptr, rows); }

void DataGrid::setDataSource(GridRows rows) { bind(nullptr, std::nullopt, std::move(rows)); }

void DataGrid::bind(db::DataControl* control, std::optional<db::RecordSet> rows, std::optional<GridRows> held) {
  if (control_) disconnect(control_, nullptr, this, nullptr);
  control_ = control;
  own_ = std::move(rows);
  held_ = std::move(held);
  if (control) {
    connect(control, &db::DataControl::refreshed, this, &DataGrid::rebuild);
    connect(control, &QObject::destroyed, this, &DataGrid::rebuild);
  }
  rebuild();
}

db::RecordSet* DataGrid::recordset() const {
  if (control_) return &control_->recordset();
  return own_ ? const_cast<db::RecordSet*>(&*own_) : nullptr;
}

void DataGrid::setColumns(const QList<GridColumn>& columns, Fields shown) {
  columns_ = columns;
  shown_ = shown;
  rebuild();
}

QString DataGrid::fieldOf(int column) const { return model_->fieldName(column); }

void DataGrid::rebuild() {
  model_->rebuild();
  for (int c = 0; c < model_->columnCount(); ++c) {
    const GridColumn* setting = model_->setting(c);
    setColumnHidden(c, setting && setting->hidden);
    if (setting && setting->width > 0) {
      setColumnWidth(c, setting->width);
    } else {
      const int heading = model_->headingWidth(*horizontalHeader(), c);
      if (columnWidth(c) < heading) setColumnWidth(c, heading);  // its heading shows whole
    }
  }
  fitColumnsToCells(*this);  // and its short values
}

void DataGrid::reload() { rebuild(); }

void DataGrid::forget(int row) {
  db::RecordSet* rs = recordset();
  if (!rs || !rs->isOpen() || row < 0 || row >= rs->count()) return;
  model_->forget(row, *rs);
}

void DataGrid::setEditable(const QStringList& fields, Check check, Report report) {
  editable_ = fields;
  check_ = std::move(check);
  report_ = std::move(report);
  write_ = {};
  setEditTriggers(isReadOnly() ? QAbstractItemView::NoEditTriggers
                               : QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed);
}

void DataGrid::setEditableBy(const QStringList& fields, Write write) {
  setEditable(fields);
  write_ = std::move(write);
}

bool DataGrid::write(int row, int column, const QString& text) {
  db::RecordSet* rs = recordset();
  if (!rs || !rs->isOpen() || row < 0 || row >= rs->count()) return false;
  // An editor closed without a change writes nothing; a secret's editor
  // starts empty, so an empty one (or the mask) is no change either.
  if (model_->secret(column) ? text.isEmpty() || text == mask()
                             : text == model_->index(row, column).data(Qt::DisplayRole).toString())
    return false;
  const QString field = model_->fieldName(column);
  if (write_) {
    if (!write_(row, field, text)) return false;
    rs->reread(row);
    return true;
  }
  const std::optional<QVariant> value = check_ ? check_(field, text) : std::optional<QVariant>(text);
  if (!value) return false;
  rs->setBookmark(row);
  QString refusal;
  try {
    rs->set(field, *value);
    rs->update();
    return true;
  } catch (const db::DbError& e) {
    refusal = e.description();
  } catch (const std::exception& e) {
    refusal = QString::fromUtf8(e.what());
  }
  rs->cancelUpdate();
  const QString message = QStringLiteral("Não foi possível gravar a alteração: ") + refusal;
  if (report_)
    report_(message);
  else
    dialogs().exibemensagem(message, vbExclamation, QString());
  return false;
}

int DataGrid::row() const {
  const QModelIndex current = currentIndex();
  return current.isValid() && current.row() < model_->rowCount() ? current.row() : -1;
}

void DataGrid::setRow(int row) {
  if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) {
    setCurrentIndex(QModelIndex());
    clearSelection();
    return;
  }
  setCurrentIndex(model_->index(row, 0));
}

bool DataGrid::moveToCurrentRow() {
  const int r = row();
  db::RecordSet* rs = recordset();
  if (r < 0 || !rs) return false;
  rs->setBookmark(r);
  return true;
}

QString DataGrid::yesNo(const QVariant& flag) { return db::toFlag(flag) ? QStringLiteral("Sim") : QStringLiteral("Não"); }

QString DataGrid::formatted(const QVariant& value, const QString& format) {
  if (db::isNull(value)) return {};
  if (format.isEmpty()) return db::RecordSetModel::displayText(value);
  if (format == Amount) {
    const QMetaType t = value.metaType();
    if (t == QMetaType::fromType<db::Money>() || t == QMetaType::fromType<double>() || t == QMetaType::fromType<float>() ||
        t == QMetaType::fromType<int>() || t == QMetaType::fromType<qlonglong>())
      return db::toMoney(value).format();
  }
  const report::Value v = report::Value::fromVariant(value);
  if (v.isTemporal()) return v.dt.toString(qtDateFormat(format));
  if (v.isNumeric()) return report::formatValue(v, format);
  return db::RecordSetModel::displayText(value);
}

}  // namespace ui
