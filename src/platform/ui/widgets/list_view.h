#pragma once
// ListView: the list of items that forms show as a report (columns with
// headings, one line per item: its text, then its sub-items), as large or
// small icons, or as a plain list. Each item may carry a key, the key of its
// picture in the list's image list, a tag of the form's and a tick box. Items are
// QTreeWidgetItems: text(0) is the item's text, text(i) its sub-item i.
// Clicks and double clicks reach the form's handlers in every view;
// labels are not edited in place.
//
//   ListView1 = b.add<ui::ListView>("ListView1");
//   ListView1->setColumns({{"CNPJ", 120}, {"Razão Social"}});
//   ListView1->setCheckboxes(true);
//   ListView1->addItem(cnpj, {nome}, "C1");

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

class QListView;

namespace ui {

class ListView : public QTreeWidget {
  Q_OBJECT
 public:
  enum class View { Icon = 0, SmallIcon = 1, List = 2, Report = 3 };
  static constexpr int KeyRole = Qt::UserRole;
  static constexpr int IconKeyRole = Qt::UserRole + 1;
  static constexpr int TagRole = Qt::UserRole + 2;  // what else the form keeps with an item

  struct Column {
    QString heading;
    int width = 0;  // pixels; 0 leaves the list's own width
  };

  explicit ListView(QWidget* parent = nullptr);

  // The headings of the report view, in order.
  void setColumns(const QList<Column>& columns);
  void setView(View view);
  View view() const { return view_; }
  // A tick box before every item's text (the items there are, and those added later).
  void setCheckboxes(bool on);
  bool checkboxes() const { return checkboxes_; }
  // The pictures items name by their icon key, for every view.
  void setImages(const QHash<QString, QIcon>& images) { images_ = images; }

  QTreeWidgetItem* addItem(const QString& text, const QStringList& subItems = {}, const QString& key = {},
                           const QString& iconKey = {});
  int count() const { return topLevelItemCount(); }
  QTreeWidgetItem* item(int index) const { return topLevelItem(index); }
  // The item with this key, nullptr when none.
  QTreeWidgetItem* findKey(const QString& key) const;
  // The ticked items, in list order.
  QList<QTreeWidgetItem*> checkedItems() const;
  static QString keyOf(const QTreeWidgetItem* item);
  static QString iconKeyOf(const QTreeWidgetItem* item);
  // The areas the items are painted on, one per kind of view, for a form
  // that watches the mouse over the list.
  QList<QWidget*> itemAreas() const;

 signals:
  // A mouse button pressed over the items, in any view.
  void mouseDown(Qt::MouseButton button, const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  View view_ = View::Report;
  bool checkboxes_ = false;
  QHash<QString, QIcon> images_;
  // The icon and list views: the same items, selection and current item.
  QListView* icons_ = nullptr;
};

}  // namespace ui
