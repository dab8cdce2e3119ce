#pragma once
// Cells that show their values whole. A column of a grid or of a list in
// report view widens to show each value of up to WholeCellChars characters
// whole (codes, numbers, keys, CNPJs, amounts, dates), for the rows it
// holds and those added or changed later; widths only grow, so a column
// never jumps back while the user reads it. A longer value that its column
// cuts (a name, a remark, an access key) shows whole in a tip while the
// mouse rests on it, and Ctrl+C copies the current cell's whole text (the
// view's own copy).
//
//   ui::keepCellsWhole(*grid);   // DataGrid and ListView do it themselves

#include <QModelIndex>

class QAbstractItemView;

namespace ui {

// A value up to this many characters shows whole in its column.
inline constexpr int WholeCellChars = 20;

// From now on, as the view's rows come and change (the model it has when
// called, and any later one).
void keepCellsWhole(QAbstractItemView& view);
// Widens the columns again for the rows shown, after code set their widths.
void fitColumnsToCells(QAbstractItemView& view);

// The width the cell's column needs for the cell's whole text; 0 for an
// empty cell.
int columnWidthForCell(const QAbstractItemView& view, const QModelIndex& index);

// The column cuts the cell's text.
bool cellIsCut(const QAbstractItemView& view, const QModelIndex& index);

}  // namespace ui
