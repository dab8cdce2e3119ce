#include "platform/ui/widgets/whole_cells.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace ui {
namespace {

// The most rows measured at once: more than a screen shows.
constexpr int RowsMeasured = 64;

QHeaderView* columnsOf(const QAbstractItemView& view) {
  if (auto* t = qobject_cast<const QTableView*>(&view)) return t->horizontalHeader();
  if (auto* t = qobject_cast<const QTreeView*>(&view)) return t->header();
  return nullptr;
}

// What a column keeps of its width beside the cell's own: a table's grid
// line, a tree's indentation of the cell's level.
int besideCell(const QAbstractItemView& view, const QModelIndex& index) {
  if (auto* t = qobject_cast<const QTableView*>(&view)) return t->showGrid() ? 1 : 0;
  if (auto* t = qobject_cast<const QTreeView*>(&view); t && index.column() == t->treePosition()) {
    int level = t->rootIsDecorated() ? 1 : 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent()) ++level;
    return level * t->indentation();
  }
  return 0;
}

// Widens the view's columns for the cells of the rows it shows, as they
// come and change and as the view scrolls or grows: a list of a hundred
// thousand rows costs the few it shows.
class WholeCells : public QObject {
 public:
  explicit WholeCells(QAbstractItemView& view) : QObject(&view), view_(view) {
    view.viewport()->installEventFilter(this);
    watch(view.model());
    connect(view.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureShown(); });
  }

  // A view given another model is watched over the new one.
  void watch(QAbstractItemModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (!model) return;
    connect(model, &QAbstractItemModel::modelReset, this, [this] { measureShown(); });
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { measureShown(); });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] { measureShown(); });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) { measure(parent, first, last); });
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
      if (from.isValid() && from.parent() == to.parent()) measure(from.parent(), from.row(), to.row());
    });
    measureShown();
  }

  // The rows the view shows now.
  void measureShown() {
    if (!model_) return;
    const auto [first, last] = shown();
    measure({}, first, last);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_.viewport() && event->type() == QEvent::Resize) measureShown();
    if (watched != view_.viewport() || event->type() != QEvent::ToolTip) return false;
    watch(view_.model());
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view_.indexAt(help->pos());
    // A cell with a tip of its own shows that one.
    if (!index.isValid() || !index.data(Qt::ToolTipRole).toString().isEmpty()) return false;
    if (!cellIsCut(view_, index)) {
      QToolTip::hideText();
      return false;
    }
    QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), view_.viewport(), view_.visualRect(index));
    return true;
  }

 public:
  // The rows from first to last that the view shows.
  void measure(const QModelIndex& parent, int first, int last) {
    QHeaderView* header = columnsOf(view_);
    if (!header || !model_ || model_ != view_.model()) return;
    if (!parent.isValid()) {
      const auto [top, bottom] = shown();
      first = qMax(first, top);
      last = qMin(last, bottom);
    }
    last = std::min({last, first + RowsMeasured - 1, model_->rowCount(parent) - 1});
    if (first > last) return;
    view_.ensurePolished();  // in the font the view shows
    for (int column = 0; column < model_->columnCount(parent); ++column) {
      if (header->isSectionHidden(column)) continue;
      int need = 0;
      for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(row, column, parent);
        if (index.data(Qt::DisplayRole).toString().size() <= WholeCellChars) need = qMax(need, columnWidthForCell(view_, index));
      }
      if (need > header->sectionSize(column)) header->resizeSection(column, need);
    }
  }


 private:
  // The first and last of the top rows the view has room for from the one
  // it shows first.
  std::pair<int, int> shown() const {
    const int rows = model_ ? model_->rowCount() : 0;
    if (rows == 0) return {0, -1};
    const QModelIndex top = view_.indexAt(QPoint(1, 1));
    const int first = top.isValid() && !top.parent().isValid() ? top.row() : 0;
    const int high = qMax(1, view_.sizeHintForRow(first));
    return {first, first + qMin(RowsMeasured, view_.viewport()->height() / high + 1) - 1};
  }

  QAbstractItemView& view_;
  QPointer<QAbstractItemModel> model_;
};

constexpr char Keeper[] = "tarvendo_wholeCells";

WholeCells* keeperOf(const QAbstractItemView& view) { return static_cast<WholeCells*>(view.property(Keeper).value<QObject*>()); }

}  // namespace

void keepCellsWhole(QAbstractItemView& view) {
  if (keeperOf(view)) return;
  view.setProperty(Keeper, QVariant::fromValue<QObject*>(new WholeCells(view)));
}

void fitColumnsToCells(QAbstractItemView& view) {
  if (WholeCells* k = keeperOf(view)) {
    k->watch(view.model());
    k->measureShown();
    k->measure({}, 0, RowsMeasured - 1);
  }
}

int columnWidthForCell(const QAbstractItemView& view, const QModelIndex& index) {
  if (!index.isValid() || index.data(Qt::DisplayRole).toString().isEmpty()) return 0;
  return view.sizeHintForIndex(index).width() + besideCell(view, index);
}

bool cellIsCut(const QAbstractItemView& view, const QModelIndex& index) {
  const QRect r = view.visualRect(index);
  return r.isValid() && r.width() < view.sizeHintForIndex(index).width();
}

}  // namespace ui
