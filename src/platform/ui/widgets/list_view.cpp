#include "platform/ui/widgets/list_view.h"

#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>

#include "platform/ui/widgets/whole_cells.h"

namespace ui {

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  icons_ = new QListView(this);
  icons_->setObjectName(QStringLiteral("iconView"));
  icons_->setModel(model());
  icons_->setSelectionModel(selectionModel());
  icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  icons_->setResizeMode(QListView::Adjust);
  icons_->setWrapping(true);
  icons_->hide();
  // The tree's own signals carry the icon view's clicks: itemClicked and
  // the form's Click and DblClick handlers follow them.
  connect(icons_, &QListView::clicked, this, &ListView::clicked);
  connect(icons_, &QListView::doubleClicked, this, &ListView::doubleClicked);
  connect(icons_, &QListView::pressed, this, &ListView::pressed);
  connect(icons_, &QListView::activated, this, &ListView::activated);
  viewport()->installEventFilter(this);
  icons_->viewport()->installEventFilter(this);
  keepCellsWhole(*this);
}

void ListView::setColumns(const QList<Column>& columns) {
  QStringList headings;
  for (const Column& c : columns) headings << c.heading;
  setColumnCount(int(headings.size()));
  setHeaderLabels(headings);
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].width > 0) setColumnWidth(i, columns[i].width);
  fitColumnsToCells(*this);
}

void ListView::setView(View view) {
  view_ = view;
  if (view == View::Report) {
    icons_->hide();
    setFocusProxy(nullptr);
    return;
  }
  const bool large = view == View::Icon;
  icons_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
  icons_->setFlow(view == View::List ? QListView::TopToBottom : QListView::LeftToRight);
  icons_->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
  icons_->setMovement(QListView::Static);  // items stay where the view puts them
  icons_->setGeometry(rect());
  icons_->show();
  icons_->raise();
  setFocusProxy(icons_);
}

void ListView::setCheckboxes(bool on) {
  checkboxes_ = on;
  for (int i = 0; i < count(); ++i) {
    QTreeWidgetItem* it = item(i);
    if (on) {
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      if (it->data(0, Qt::CheckStateRole).isNull()) it->setCheckState(0, Qt::Unchecked);
    } else {
      it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
      it->setData(0, Qt::CheckStateRole, QVariant());
    }
  }
}

QTreeWidgetItem* ListView::addItem(const QString& text, const QStringList& subItems, const QString& key, const QString& iconKey) {
  auto* it = new QTreeWidgetItem(this, QStringList{text} + subItems);
  if (!key.isEmpty()) it->setData(0, KeyRole, key);
  if (!iconKey.isEmpty()) {
    it->setData(0, IconKeyRole, iconKey);
    it->setIcon(0, images_.value(iconKey));
  }
  if (checkboxes_) {
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, Qt::Unchecked);
  }
  return it;
}

QTreeWidgetItem* ListView::findKey(const QString& key) const {
  for (int i = 0; i < count(); ++i)
    if (keyOf(item(i)) == key) return item(i);
  return nullptr;
}

QList<QTreeWidgetItem*> ListView::checkedItems() const {
  QList<QTreeWidgetItem*> ticked;
  for (int i = 0; i < count(); ++i)
    if (item(i)->checkState(0) == Qt::Checked) ticked << item(i);
  return ticked;
}

QString ListView::keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, KeyRole).toString() : QString(); }

QString ListView::iconKeyOf(const QTreeWidgetItem* item) { return item ? item->data(0, IconKeyRole).toString() : QString(); }

QList<QWidget*> ListView::itemAreas() const { return {viewport(), icons_->viewport()}; }

bool ListView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && (watched == viewport() || watched == icons_->viewport())) {
    const auto* m = static_cast<QMouseEvent*>(event);
    emit mouseDown(m->button(), m->globalPosition().toPoint());
  }
  return QTreeWidget::eventFilter(watched, event);
}

void ListView::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  icons_->setGeometry(rect());
}

}  // namespace ui
