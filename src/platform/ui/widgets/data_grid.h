#pragma once
// DataGrid: the grid of the forms over the rows of a data control (or a
// copy of a record set's rows, or rows the form keeps itself), read-only
// unless the form names the fields of a record set that change in place.
// Without a column list the grid shows every field under its name in the
// display text of the program (money "###,##0.00", dates day/month/year);
// a column list chooses the fields, their order,
// captions, widths, formats and hidden columns, or sets some of the fields
// of a grid that shows them all. The grid's current row is the record set's
// current row. Clicks, double clicks and keys reach the form's handlers
// through the FormBuilder as on any control.
//
//   DataGrid1 = b.add<ui::DataGrid>("DataGrid1");
//   DataGrid1->setDataSource(data1);                 // shown again on every refresh
//   DataGrid1->setColumns({{"numero da nota", "Nota"}, {"data emissao", "Emissão", 0, "dd/mm/yyyy hh:mm:ss"}});
//   DataGrid1->setEditable({"DESCRICAO"}, [](const QString& field, const QString& text) { ... });
//
// The rows come from the record set one at a time as the grid paints them;
// no cell becomes a widget item. A data control reads its rows by page, so
// a grid over a whole register reads only the pages it shows. A column its
// table declares secret shows a mask in place of any value, and its editor
// starts empty.

#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>

#include "platform/db/record_set.h"

namespace db {
class DataControl;
}

namespace ui {

class DataGridModel;

// Rows a form keeps itself, outside any table (a working list): the
// fields by name, and each row's values in the fields' order.
struct GridRows {
  QStringList fields;
  QList<QVariantList> rows;
};

// How a grid shows one field of its rows.
struct GridColumn {
  QString field{};    // the record set's column, matched without regard to case
  QString caption{};  // "" shows the field's name
  int width = 0;      // pixels; 0 leaves the grid's own width, widened to show the heading whole
  // Numbers: "###,##0.00", "#,##0", "0000" (decimal comma, dots between
  // thousands, rounded half away from zero); dates: "dd/mm/yyyy",
  // "dd/mm/yyyy hh:mm:ss" ("mm" next to hours or seconds is the minutes).
  // "" shows the program's display text. Amounts: DataGrid::Amount, the
  // one display of money (db::Money::format) whatever the field's type (a
  // Double column, a sum).
  QString format{};
  // Any other display of the value, over the format (DataGrid::yesNo). A
  // field the rows lack shows empty, or this text of a null value.
  std::function<QString(const QVariant&)> text{};
  bool hidden = false;
};

class DataGrid : public QTableView {
  Q_OBJECT
 public:
  // Given a field and the text typed into its cell: the value to store, or
  // nothing to refuse the change (after telling the user why).
  using Check = std::function<std::optional<QVariant>(const QString& field, const QString& text)>;
  // Tells the user that the database refused a change.
  using Report = std::function<void(const QString& message)>;
  // Writes the text typed into a row's field by the form's own means (its
  // record code): true when it was written.
  using Write = std::function<bool(int row, const QString& field, const QString& text)>;

  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  // The data control's rows, now and after each of its refreshes.
  void setDataSource(db::DataControl* source);
  // A copy of the record set's rows as they are now, kept by the grid
  // whatever later happens to the record set.
  void setDataSource(const db::RecordSet& rows);
  // The form's own rows as they are now; the form gives them again after
  // changing them. They show as a record set's would, read-only.
  void setDataSource(GridRows rows);
  // The rows shown; nullptr before a source is given and over rows of the
  // form's own.
  db::RecordSet* recordset() const;

  // Listed: the fields of the list, in its order (an empty list shows
  // every field). All: every field of the rows in their order, each shown
  // as the list says where it names the field.
  enum class Fields { Listed, All };
  void setColumns(const QList<GridColumn>& columns, Fields shown = Fields::Listed);
  // The field a column of the grid shows ("" for none).
  QString fieldOf(int column) const;

  // The fields whose cells change in place: each change is checked, then
  // written to its row through the record set; a refusal of the database
  // is reported (through the dialogs' message box unless given). No
  // fields: read-only, as a grid starts.
  void setEditable(const QStringList& fields, Check check = {}, Report report = {});
  // The same, each change written by `write`; the grid then reads the row
  // again, to show it as it was stored. A refusal is the form's to tell.
  void setEditableBy(const QStringList& fields, Write write);
  bool isReadOnly() const { return editable_.isEmpty(); }

  // The current row, -1 when there is none.
  int row() const;
  void setRow(int row);
  // Puts the record set on the grid's current row: false when there is none.
  bool moveToCurrentRow();
  // Shows the rows the record set holds now, after a row was removed or
  // changed through it, without reading the database again.
  void reload();
  // The row was deleted by other means: it leaves the grid and its record
  // set; the rows below move up, the others stay where they are.
  void forget(int row);

  // "Sim" for a true flag, "Não" for false or null.
  static QString yesNo(const QVariant& flag);
  // What a secret column shows for any value.
  static QString mask() { return QStringLiteral("*******"); }
  // The value as a column with this format shows it (the program's
  // display text when the format is empty).
  static QString formatted(const QVariant& value, const QString& format);
  // The format of an amount's column: two decimals, decimal comma, dots
  // between thousands.
  static inline const QString Amount = QStringLiteral("###,##0.00");

 private:
  friend class DataGridModel;
  void bind(db::DataControl* control, std::optional<db::RecordSet> rows, std::optional<GridRows> held = std::nullopt);
  void rebuild();
  // A cell typed into: checked, written, reported.
  bool write(int row, int column, const QString& text);

  DataGridModel* model_ = nullptr;
  QPointer<db::DataControl> control_;
  std::optional<db::RecordSet> own_;
  std::optional<GridRows> held_;
  QMetaObject::Connection refreshed_;
  QList<GridColumn> columns_;
  Fields shown_ = Fields::Listed;
  QStringList editable_;
  Check check_;
  Report report_;
  Write write_;
};

}  // namespace ui
