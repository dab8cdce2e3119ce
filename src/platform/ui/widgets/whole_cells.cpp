#include "platform/ui/widgets/whole_cells.h"

#include <QAbstractItemView>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <optional>
#include <utility>

namespace ui {
namespace {

// The most rows measured at once: more than a screen shows.
constexpr int RowsMeasured = 64;
// The most texts whose widths a view keeps.
constexpr int WidthsKept = 4096;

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
    forgetWidthsOfAnotherLook();
    for (int column = 0; column < model_->columnCount(parent); ++column) {
      if (header->isSectionHidden(column)) continue;
      int need = 0;
      for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(row, column, parent);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.size() <= WholeCellChars && !text.isEmpty()) need = qMax(need, widthOf(index, text) + besideCell(view_, index));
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
    // The row at the top and its height, read from a table's rows (which
    // leaves the view's layout to be done when it is drawn) or from the
    // view's layout; where no row is laid out yet, what the row's cells ask
    // for, which measures every cell of the row.
    int first = 0, high = 0;
    if (const auto* table = qobject_cast<const QTableView*>(&view_)) {
      first = qMax(0, table->rowAt(0));
      high = table->rowHeight(first);
    } else {
      const QModelIndex top = view_.indexAt(QPoint(1, 1));
      first = top.isValid() && !top.parent().isValid() ? top.row() : 0;
      high = top.isValid() ? view_.visualRect(top).height() : 0;
    }
    if (high <= 0) high = qMax(1, view_.sizeHintForRow(first));
    return {first, first + qMin(RowsMeasured, view_.viewport()->height() / high + 1) - 1};
  }

  // The width the cell's text takes as the view draws it. A plain text
  // cell drawn by the view's own delegate takes what its text does in the
  // view's font and style, measured once: a grid filled again with the
  // same rows (a note's lines after one is added) measures only its new
  // texts.
  int widthOf(const QModelIndex& index, const QString& text) {
    QAbstractItemDelegate* delegate = view_.itemDelegateForIndex(index);
    const bool plain = delegate && delegate == view_.itemDelegate() &&
                       delegate->metaObject() == &QStyledItemDelegate::staticMetaObject &&
                       !index.data(Qt::DecorationRole).isValid() && !index.data(Qt::CheckStateRole).isValid() &&
                       !index.data(Qt::FontRole).isValid();
    if (!plain) return view_.sizeHintForIndex(index).width();
    const auto known = widths_.constFind(text);
    if (known != widths_.cend()) return *known;
    const int width = view_.sizeHintForIndex(index).width();
    if (widths_.size() >= WidthsKept) widths_.clear();  // a long list scrolled through keeps no more
    widths_.insert(text, width);
    return width;
  }

  // The widths measured in another font, style or wrapping are forgotten.
  void forgetWidthsOfAnotherLook() {
    const auto* table = qobject_cast<const QTableView*>(&view_);
    const auto* tree = qobject_cast<const QTreeView*>(&view_);
    const bool wraps = table ? table->wordWrap() : tree && tree->wordWrap();
    if (look_ && look_->font == view_.font() && look_->style == view_.style() && look_->wraps == wraps) return;
    look_ = Look{view_.font(), view_.style(), wraps};
    widths_.clear();
  }

  QAbstractItemView& view_;
  QPointer<QAbstractItemModel> model_;
  struct Look {
    QFont font;
    const QStyle* style;
    bool wraps;
  };
  QHash<QString, int> widths_;  // of the texts measured, in the view's look
  std::optional<Look> look_;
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
