/*
 * Walks the widgets of a form and reports, as one line of text each, the places where contents do
 * not fit the geometry they have. A Checker does the walk in one of three modes: it checks what is
 * in sight, then brings each tab page and hidden panel forward in turn and checks again,
 * collecting the distinct lines in the order found. Sizes come from the widgets' own fonts and
 * styles and are compared with the geometry as it stands, so a form has to be shown and laid out
 * before its faults are asked for. The window checks work on plain sizes and rectangles and need
 * no widget.
 */
#include "layout/layout_faults.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <functional>

#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/ui/widgets/whole_cells.h"

namespace layoutcheck {
namespace {

// Drops the namespace: "ui::FloatingPanel" gives "FloatingPanel". Without a colon lastIndexOf
// gives -1, so mid(0) keeps the whole name.
QString shortClass(const QObject& o) {
  const QString c = QString::fromLatin1(o.metaObject()->className());
  return c.mid(c.lastIndexOf(u':') + 1);
}

// Markup would otherwise be quoted in messages, and a label holding nothing but tags would pass
// for one with text.
QString plain(const QString& text) {
  return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// A caption as messages quote it: long ones cut after sixty characters.
QString shortened(const QString& text) {
  // Line breaks and runs of spaces become single spaces, so that a fault stays on one line. A cut
  // caption is 57 characters plus three dots, sixty again.
  const QString t = text.simplified();
  return t.size() <= 60 ? t : t.left(57) + QStringLiteral("...");
}

// A caption as shown: "&Ok" shows "Ok", "&&" an ampersand.
QString withoutMnemonic(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the marker and copies what follows it, so for "&&" the second ampersand is kept. An
    // ampersand at the very end has nothing to mark and stays.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// Empty for any other kind of widget, and nameOf then falls back to the class alone.
QString captionOf(const QWidget& w) {
  if (auto* l = qobject_cast<const QLabel*>(&w)) return plain(l->text()).simplified();
  if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return withoutMnemonic(b->text()).simplified();
  if (auto* g = qobject_cast<const QGroupBox*>(&w)) return withoutMnemonic(g->title()).simplified();
  return {};
}

// The tab widget a page belongs to, and its index there.
std::pair<const QTabWidget*, int> tabOf(const QWidget& page) {
  // QTabWidget keeps its pages in a stacked widget of its own, so the tab widget is the page's
  // grandparent. Anything else gives a null pointer and -1, which callers test before using the
  // index.
  const QWidget* stack = page.parentWidget();
  if (!qobject_cast<const QStackedWidget*>(stack)) return {nullptr, -1};
  auto* tabs = qobject_cast<const QTabWidget*>(stack->parentWidget());
  if (!tabs) return {nullptr, -1};
  return {tabs, tabs->indexOf(const_cast<QWidget*>(&page))};
}

// Tries the most telling name first: the object name, unless Qt gave it, then the tab's text for a
// page, then the class with its caption, and last the bare class.
QString nameOf(const QWidget& w) {
  const QString name = w.objectName();
  if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return name;
  if (auto [tabs, index] = tabOf(w); tabs && index >= 0)
    return QStringLiteral("page \"%1\"").arg(withoutMnemonic(tabs->tabText(index)));
  const QString caption = captionOf(w);
  return caption.isEmpty() ? shortClass(w) : QStringLiteral("%1 \"%2\"").arg(shortClass(w), shortened(caption));
}

// Qt's own parts of a widget (a tab widget's page stack, a scroll area's
// viewport) are left out of paths.
bool internal(const QWidget& w) { return w.objectName().startsWith(QLatin1String("qt_")); }

// Contents of a scroll area of the form (a grid's cells, a scrolled page)
// may lie beyond it.
bool scrolled(const QWidget& w, const QWidget& root) {
  // The walk stops below root. A scroll area that holds the form itself, such as an MDI area,
  // therefore does not excuse the form's own widgets.
  for (const QWidget* p = w.parentWidget(); p && p != &root; p = p->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) return true;
  return false;
}

QString sizeText(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// "12 px too narrow", "3 px too low", both when both.
QString shortBy(const QSize& have, const QSize& need) {
  // Empty when the need is met in both directions, so callers compare the sizes before they build
  // a message.
  QStringList parts;
  if (need.width() > have.width()) parts << QStringLiteral("%1 px too narrow").arg(need.width() - have.width());
  if (need.height() > have.height()) parts << QStringLiteral("%1 px too low").arg(need.height() - have.height());
  return parts.join(QStringLiteral(" and "));
}

// The widest line counts, since horizontalAdvance would measure a text with line breaks as if it
// were one line.
int textWidth(const QFontMetrics& fm, const QString& text) {
  int w = 0;
  for (const QString& line : text.split(u'\n')) w = qMax(w, fm.horizontalAdvance(line));
  return w;
}

// The first line takes the font's height and each further one a line spacing: a text with one
// break needs height() + lineSpacing().
int textHeight(const QFontMetrics& fm, const QString& text) { return fm.height() + int(text.count(u'\n')) * fm.lineSpacing(); }

// A tab's size for its whole text, which QTabBar keeps to itself.
struct TabSizes : QTabBar {
  // tabSizeHint is protected in QTabBar. Named through a derived class, the member pointer has
  // QTabBar's own type and so can be applied to any bar, and the call still reaches an override.
  static QSize full(const QTabBar& bar, int index) { return (bar.*(&TabSizes::tabSizeHint))(index); }
};

// One check of one form. The object keeps a reference to root, which must outlive it, and gathers
// lines across all turns, so each check starts with a new Checker.
class Checker {
 public:
  // What is checked: every widget, only the cells of grids and lists in
  // report view, or only the widths of code boxes.
  enum class What { Widgets, Cells, CodeBoxes };
  explicit Checker(QWidget& root, What what = What::Widgets)
      : root_(root), cells_(what == What::Cells), codes_(what == What::CodeBoxes) {}

  // The first pass takes the form as it stands. The later turns meet many of the same widgets
  // again, and fault() drops the repeated lines.
  QStringList run() {
    checkVisible();
    // Each page of each tab widget, and each panel the form shows over
    // itself, in turn.
    for (QTabWidget* tabs : root_.findChildren<QTabWidget*>())
      for (int i = 0; i < tabs->count(); ++i) inTurn(*tabs->widget(i), [this] { checkVisible(); });
    for (ui::FloatingPanel* panel : root_.findChildren<ui::FloatingPanel*>()) {
      // A panel that is not hidden itself was in reach of the passes above, and hiding it
      // afterwards would change the form.
      if (!panel->isHidden()) continue;
      inTurn(*panel, [this, panel] {
        panel->show();
        panel->raise();
        // The panel's layout and geometry are up to date only once the events posted by showing it
        // have been handled.
        settle();
        checkVisible();
        panel->hide();
      });
    }
    return faults_;
  }

 private:
  // Brings forward the tab pages that hold the widget (telling the form
  // nothing), runs the action and puts the pages back. Nothing is done for a
  // tab page that is already in sight.
  void inTurn(QWidget& widget, const std::function<void()>& action) {
    // QPointer, because the action and settle() run event handlers that may delete a tab widget
    // before its page is put back.
    QList<std::pair<QPointer<QTabWidget>, int>> restore;
    // Climbs from the widget to root, since a page may sit in a tab widget that is itself on a
    // page out of sight. Every level that has to change is noted with its former index.
    for (QWidget* w = &widget; w && w != &root_; w = w->parentWidget()) {
      auto [owner, index] = tabOf(*w);
      if (!owner || owner->currentIndex() == index) continue;
      auto* t = const_cast<QTabWidget*>(owner);
      // Prepending puts the outermost tab widget first, so restoring goes from the outside in.
      restore.prepend({t, t->currentIndex()});
      // Blocks only the tab widget's own signals, currentChanged among them. The page still
      // changes, but slots connected to the tab widget do not run.
      const QSignalBlocker quiet(t);
      t->setCurrentIndex(index);
    }
    // Nothing had to change and the widget is itself a page: the first pass has seen it. A
    // floating panel is not a page, so its action runs even when no tab was switched.
    if (restore.isEmpty() && tabOf(widget).first) return;
    settle();
    action();
    for (auto& [t, index] : restore)
      if (t) {
        const QSignalBlocker quiet(t.data());
        t->setCurrentIndex(index);
      }
    settle();
  }

  // Several rounds, because handling one event can post another: a layout that is redone may ask
  // its parent to redo its own.
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  void fault(const QWidget& w, const QString& what) {
    const QString line = pathOf(w, root_) + QStringLiteral(": ") + what;
    // The whole line is compared, so one widget can have several faults, but a widget seen in
    // several turns tells each of them once.
    if (!faults_.contains(line)) faults_ << line;
  }

  void checkVisible() {
    check(root_);
    for (QWidget* w : root_.findChildren<QWidget*>()) {
      // Windows owned by the form have a place of their own on the screen. isVisibleTo asks
      // whether the widget would show if root did, so the answer does not depend on what holds the
      // form.
      if (w->isWindow() || !w->isVisibleTo(&root_)) continue;
      check(*w);
    }
  }

  // Sends one widget to the checks of the current mode. The checks are not exclusive: a list box,
  // for example, goes through the general ones, then the line height, then its items.
  void check(QWidget& w) {
    if (codes_) {
      auto* e = qobject_cast<QLineEdit*>(&w);
      // An editable list box has a QLineEdit inside, whose width belongs to the list box and not
      // to a code.
      if (e && !(e->parentWidget() && qobject_cast<const QComboBox*>(e->parentWidget()))) codeBox(*e);
      return;
    }
    if (cells_) {
      // Table and tree views have columns that can cut a value; other item views are passed over
      // here.
      if (auto* v = qobject_cast<QAbstractItemView*>(&w); v && (qobject_cast<QTableView*>(v) || qobject_cast<QTreeView*>(v)))
        cells(*v);
      return;
    }
    // Root's place in its own parent is not the form's matter; only its contents are.
    if (&w != &root_) {
      inside(w);
      covered(w);
    }
    squashed(w);
    if (auto* l = qobject_cast<QLabel*>(&w)) label(*l);
    if (auto* b = qobject_cast<QPushButton*>(&w)) pushButton(*b);
    if (auto* b = qobject_cast<QToolButton*>(&w)) toolButton(*b);
    // The cast needs no further test: both classes derive from QAbstractButton.
    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) indicatorButton(*static_cast<QAbstractButton*>(&w));
    if (auto* g = qobject_cast<QGroupBox*>(&w)) groupTitle(*g);
    if (auto* t = qobject_cast<QTabBar*>(&w)) tabBar(*t);
    if (auto* h = qobject_cast<QHeaderView*>(&w)) header(*h);
    if (auto* e = qobject_cast<QLineEdit*>(&w)) lineEdit(*e);
    if (auto* c = qobject_cast<QComboBox*>(&w)) {
      oneLine(*c, c->fontMetrics(), QStringLiteral("list box"));
      comboItems(*c);
    }
    // Tables are left out here, their cells being checked in the Cells mode.
    if (auto* v = qobject_cast<QAbstractItemView*>(&w); v && (qobject_cast<QTreeView*>(v) || qobject_cast<QListView*>(v)))
      items(*v);
  }

  // Both rectangles are in the parent's coordinates, whose rect() starts at 0,0. QRect's right()
  // is left + width - 1, so the differences are whole pixels outside: 50 wide at 380 ends at 429,
  // in a parent 400 wide (last pixel 399) that is 30 px past.
  void inside(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    if (!parent || scrolled(w, root_) || w.geometry().isEmpty()) return;
    const QRect area = parent->rect();
    const QRect g = w.geometry();
    if (area.contains(g)) return;
    QStringList by;
    if (g.left() < area.left()) by << QStringLiteral("%1 px past the left edge").arg(area.left() - g.left());
    if (g.top() < area.top()) by << QStringLiteral("%1 px above the top").arg(area.top() - g.top());
    if (g.right() > area.right()) by << QStringLiteral("%1 px past the right edge").arg(g.right() - area.right());
    if (g.bottom() > area.bottom()) by << QStringLiteral("%1 px below the bottom").arg(g.bottom() - area.bottom());
    fault(w, QStringLiteral("lies outside %1 (%2 at %3,%4 in %5): %6")
                 .arg(nameOf(*parent), sizeText(g.size()))
                 .arg(g.x())
                 .arg(g.y())
                 .arg(sizeText(area.size()), by.join(QStringLiteral(", "))));
  }

  // Siblings stack in the order they were made, the last on top: a later
  // sibling that paints its own background over the widget hides that part
  // of it. Panels shown over the form cover it by design; the parts Qt's
  // composite widgets are made of overlap as their own business; borders on
  // a common line (one pixel) are not counted.
  static bool opaque(const QWidget& w) {
    // These kinds are taken to paint their whole area. Other widgets, a label or a group box for
    // instance, count only when they fill their background.
    return w.autoFillBackground() || qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QTabWidget*>(&w) ||
           qobject_cast<const QTabBar*>(&w);
  }

  // Looks only at siblings after this one in the parent's child list, which Qt keeps in stacking
  // order. A pair is thus told once, for the widget underneath.
  void covered(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    if (!parent || scrolled(w, root_) || w.geometry().isEmpty()) return;
    // The composite widgets whose parts are not compared with each other.
    if (qobject_cast<const QAbstractScrollArea*>(parent) || qobject_cast<const QTabBar*>(parent) ||
        qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
        qobject_cast<const QTabWidget*>(parent))
      return;
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(&w) + 1; i < siblings.size(); ++i) {
      auto* s = qobject_cast<const QWidget*>(siblings[i]);
      if (!s || s->isWindow() || s->isHidden() || !opaque(*s) || qobject_cast<const ui::FloatingPanel*>(s)) continue;
      const QRect over = s->geometry() & w.geometry();
      if (over.width() <= 1 || over.height() <= 1) continue;
      // The place is given from the covered widget's own corner: a box at 50,20 over a button at
      // 10,10 starts at 40,10 in the button.
      fault(w, QStringLiteral("is covered by %1 over %2 px at %3,%4")
                   .arg(nameOf(*s), sizeText(over.size()))
                   .arg(over.x() - w.x())
                   .arg(over.y() - w.y()));
    }
  }

  // A widget given its size by setGeometry can end up smaller than its layout needs, and the
  // layout then squeezes or overlaps its items. totalMinimumSize() includes the widget's contents
  // margins, so it compares directly with size().
  void squashed(const QWidget& w) {
    const QLayout* layout = w.layout();
    if (!layout || layout->isEmpty()) return;
    const QSize need = layout->totalMinimumSize();
    const QSize have = w.size();
    if (need.width() <= have.width() && need.height() <= have.height()) return;
    fault(w, QStringLiteral("is %1, its contents need at least %2: %3").arg(sizeText(have), sizeText(need), shortBy(have, need)));
  }

  // The common end of the caption checks. A zero in need leaves that direction unchecked, as
  // label() does for the width and groupTitle() for the height.
  void caption(const QWidget& w, const QString& text, const QSize& have, const QSize& need) {
    if (need.width() <= have.width() && need.height() <= have.height()) return;
    fault(w, QStringLiteral("caption \"%1\" needs %2, the widget has %3: %4")
                 .arg(shortened(text), sizeText(need), sizeText(have), shortBy(have, need)));
  }

  void label(const QLabel& l) {
    const QString text = plain(l.text());
    // A label with a picture or no text has no caption to cut.
    if (text.trimmed().isEmpty()) return;
    QSize need;
    if (l.wordWrap()) {
      // A wrapped text adapts to the width it gets, so only the height can fall short, and it has
      // to be asked for at the present width.
      need = QSize(0, l.heightForWidth(l.width()));
    } else {
      need = l.sizeHint();
    }
    caption(l, text, l.size(), need);
  }

  // Adds up the least the caption needs instead of taking sizeHint(), in which a style may include
  // a minimum button width that the text does not require. The height leaves the button margin
  // out, so a tight button passes as long as its text shows.
  void pushButton(const QPushButton& b) {
    const QString text = withoutMnemonic(b.text());
    if (text.isEmpty()) return;
    QStyleOptionButton opt;
    opt.initFrom(&b);
    const QStyle* s = b.style();
    const int margin = s->pixelMetric(QStyle::PM_ButtonMargin, &opt, &b);
    const int frame = s->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &b);
    const QFontMetrics fm = b.fontMetrics();
    int w = textWidth(fm, text) + margin + 2 * frame;
    if (!b.icon().isNull()) w += b.iconSize().width() + 4;
    if (b.menu()) w += s->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, &b);
    caption(b, text, b.size(), QSize(w, textHeight(fm, text) + 2 * frame));
  }

  void toolButton(const QToolButton& b) {
    // An icon-only button keeps its text for tips and menus and does not draw it.
    if (b.text().isEmpty() || b.toolButtonStyle() == Qt::ToolButtonIconOnly) return;
    if (b.objectName().startsWith(QLatin1String("qt_"))) return;  // a tab bar's or tool bar's own arrows
    caption(b, withoutMnemonic(b.text()), b.size(), b.sizeHint());
  }

  void indicatorButton(const QAbstractButton& b) {
    const QString text = withoutMnemonic(b.text());
    if (text.isEmpty()) return;
    const QFontMetrics fm = b.fontMetrics();
    // The width is the hint's, since the indicator and its gap stand beside the text. The height
    // is the text's alone: a box a little lower than its hint still shows the caption whole.
    caption(b, text, b.size(), QSize(b.sizeHint().width(), textHeight(fm, text)));
  }

  void groupTitle(const QGroupBox& g) {
    if (g.title().isEmpty()) return;
    // A box without layout, never shown, with the same style, font and title. The real box's
    // minimumSizeHint() would also count its contents, which squashed() checks.
    QGroupBox probe;
    probe.setStyle(g.style());
    probe.setFont(g.font());
    probe.setTitle(g.title());
    probe.setCheckable(g.isCheckable());
    probe.setFlat(g.isFlat());
    const QSize need = probe.minimumSizeHint();
    caption(g, withoutMnemonic(g.title()), g.size(), QSize(need.width(), 0));
  }

  // A tab wholly inside the bar but smaller than its text is told by itself. Tabs that reach past
  // the bar are gathered into one line with the total length, as their common cause is the bar.
  void tabBar(const QTabBar& t) {
    const QRect area = t.rect();
    // Tabs lie side by side in these shapes; in the others they are stacked, and the length runs
    // downwards.
    const bool across = t.shape() == QTabBar::RoundedNorth || t.shape() == QTabBar::RoundedSouth ||
                        t.shape() == QTabBar::TriangularNorth || t.shape() == QTabBar::TriangularSouth;
    QStringList beyond;
    int all = 0;  // what every tab needs along the bar
    for (int i = 0; i < t.count(); ++i) {
      if (!t.isTabVisible(i)) continue;
      const QRect r = t.tabRect(i);
      const QSize need = TabSizes::full(t, i);
      const QString text = withoutMnemonic(t.tabText(i));
      all += across ? need.width() : need.height();
      if (!area.contains(r))
        beyond << QStringLiteral("\"%1\"").arg(text);
      else if (r.width() < need.width() || r.height() < need.height())
        fault(t, QStringLiteral("tab \"%1\" needs %2, it has %3: %4")
                     .arg(text, sizeText(need), sizeText(r.size()), shortBy(r.size(), need)));
    }
    const int length = across ? t.width() : t.height();
    if (!beyond.isEmpty())
      fault(t, QStringLiteral("tabs %1 lie beyond the tab bar: the tabs need %2 px, the bar has %3: %4 px too short")
                   .arg(beyond.join(QStringLiteral(", ")))
                   .arg(all)
                   .arg(length)
                   .arg(all - length));
  }

  // The items a tree or list shows at opening, each within its place.
  void items(const QAbstractItemView& v) {
    const QAbstractItemModel* model = v.model();
    if (!model) return;
    const QRect seen = v.viewport()->rect();
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
      for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
          const QModelIndex index = model->index(row, column, parent);
          const QRect r = v.visualRect(index);
          // An item that is not laid out has no valid rectangle, and one scrolled out of the
          // viewport is not shown at opening.
          if (!r.isValid() || !seen.intersects(r)) continue;
          const QString text = index.data(Qt::DisplayRole).toString();
          if (text.isEmpty()) continue;
          const int need = v.sizeHintForIndex(index).width();
          if (r.width() < need)
            fault(v, QStringLiteral("item \"%1\" needs %2 px, it has %3: %4 px too narrow")
                         .arg(text)
                         .arg(need)
                         .arg(r.width())
                         .arg(need - r.width()));
        }
        const QModelIndex first = model->index(row, 0, parent);
        // Tree rows hang their children on the first column, so that index is asked and followed.
        if (auto* tree = qobject_cast<const QTreeView*>(&v); tree && tree->isExpanded(first)) visit(first);
      }
    };
    visit(v.rootIndex());
  }

  // The cells a grid or a list in report view shows: a short value whole
  // in its column, a longer one cut there whole in its tip.
  void cells(QAbstractItemView& v) {
    const QAbstractItemModel* model = v.model();
    if (!model) return;
    const QRect seen = v.viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row)
      for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex index = model->index(row, column);
        const QRect r = v.visualRect(index);
        if (!r.isValid() || !seen.intersects(r) || !ui::cellIsCut(v, index)) continue;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QString heading = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.size() <= ui::WholeCellChars) {
          fault(v, QStringLiteral("column \"%1\" cuts \"%2\": it needs %3 px, it has %4: %5 px too narrow")
                       .arg(heading, text)
                       .arg(v.sizeHintForIndex(index).width())
                       .arg(r.width())
                       .arg(v.sizeHintForIndex(index).width() - r.width()));
          // A short value is at fault even with a tip, so the tip is not tried.
          continue;
        }
        // The mouse resting on the cell.
        QHelpEvent rest(QEvent::ToolTip, r.center(), v.viewport()->mapToGlobal(r.center()));
        // sendEvent delivers at once, so the tip can be read on the next line. Its text is
        // compared as well as its presence, and a tip with another cell's text does not pass.
        QCoreApplication::sendEvent(v.viewport(), &rest);
        const bool tip = QToolTip::isVisible() && QToolTip::text() == text;
        QToolTip::hideText();
        if (!tip)
          fault(v, QStringLiteral("column \"%1\" cuts \"%2\" and shows it in no tip").arg(heading, shortened(text)));
      }
  }

  // The box shows the item chosen in its edit field, one pixel in from each side.
  void comboItems(const QComboBox& c) {
    QStyleOptionComboBox opt;
    opt.initFrom(&c);
    // A style may place the edit field differently in an editable box, so the option has to say
    // which kind this is.
    opt.editable = c.isEditable();
    const int room = c.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &c).width() - 2;
    const QFontMetrics fm = c.fontMetrics();
    for (int i = 0; i < c.count(); ++i) {
      const QString text = c.itemText(i);
      const int need = fm.horizontalAdvance(text);
      if (room < need)
        fault(c, QStringLiteral("list box shows %1 px of text, its item \"%2\" needs %3: %4 px too narrow")
                     .arg(room)
                     .arg(shortened(text))
                     .arg(need)
                     .arg(need - room));
    }
  }

  void header(const QHeaderView& h) {
    if (h.orientation() != Qt::Horizontal || !h.model()) return;
    const QFontMetrics fm = h.fontMetrics();
    QStyleOptionHeader opt;
    opt.initFrom(&h);
    const int margin = h.style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, &h);
    // i is a logical index, as headerData, sectionSize and sortIndicatorSection use it, so columns
    // the user has moved still match their headings.
    for (int i = 0; i < h.count(); ++i) {
      if (h.isSectionHidden(i) || h.sectionSize(i) == 0) continue;
      const QString text = h.model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      int need = textWidth(fm, text) + 2 * margin;
      // The sort mark takes room from the text, but only in the column that shows it.
      if (h.isSortIndicatorShown() && h.sortIndicatorSection() == i)
        need += h.style()->pixelMetric(QStyle::PM_HeaderMarkSize, &opt, &h) + margin;
      if (h.sectionSize(i) < need)
        fault(h, QStringLiteral("column heading \"%1\" needs %2 px, the column is %3: %4 px too narrow")
                     .arg(text)
                     .arg(need)
                     .arg(h.sectionSize(i))
                     .arg(need - h.sectionSize(i)));
    }
  }

  // The room a text box leaves its text: the frame and the margins Qt keeps.
  static int textRoom(const QLineEdit& e) {
    QStyleOptionFrame opt;
    opt.initFrom(&e);
    opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
    const QRect r = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e);
    const QMargins m = e.textMargins();
    // QLineEdit keeps two pixels each side of the text and one for the cursor.
    return r.width() - m.left() - m.right() - 2 * 2 - 1;
  }

  void lineEdit(const QLineEdit& e) {
    if (e.parentWidget() && qobject_cast<const QComboBox*>(e.parentWidget())) return;  // a combo's own editor
    const QFontMetrics fm = e.fontMetrics();
    oneLine(e, fm, QStringLiteral("text box"));
    QString sample;
    QString because;
    // A mask comes first, as it fixes the length of the text by itself. Without one, a maximum
    // length of 14 asks for fourteen zeros, while Qt's default of 32767 is over FullLength and
    // asks for MinimumChars zeros.
    if (!e.inputMask().isEmpty()) {
      sample = ui::widestMaskText(e.inputMask());
      // The part after the semicolon only names the mask's blank character, so "999;_" is quoted
      // as "999".
      because = QStringLiteral("its mask \"%1\"").arg(e.inputMask().section(u';', 0, 0));
    } else if (e.maxLength() <= FullLength) {
      sample = QString(e.maxLength(), u'0');
      because = QStringLiteral("its maximum length of %1").arg(e.maxLength());
    } else {
      sample = QString(MinimumChars, u'0');
      because = QStringLiteral("%1 characters").arg(MinimumChars);
    }
    const int need = fm.horizontalAdvance(sample);
    const int room = textRoom(e);
    const QString hint = e.placeholderText();
    // The placeholder shows only while the box is empty.
    if (e.text().isEmpty() && !hint.isEmpty() && room < fm.horizontalAdvance(hint))
      fault(e, QStringLiteral("text box shows %1 px of text, its placeholder \"%2\" needs %3: %4 px too narrow")
                   .arg(room)
                   .arg(shortened(hint))
                   .arg(fm.horizontalAdvance(hint))
                   .arg(fm.horizontalAdvance(hint) - room));
    if (room < need)
      fault(e, QStringLiteral("text box shows %1 px of text, %2 needs %3: %4 px too narrow")
                   .arg(room)
                   .arg(because)
                   .arg(need)
                   .arg(need - room));
  }

  // A code box is as wide as its code: a short maximum length shown in a
  // box many times wider (a layout column stretched over it), give or take
  // a character.
  void codeBox(const QLineEdit& e) {
    const QFontMetrics fm = e.fontMetrics();
    const int room = textRoom(e);
    if (e.inputMask().isEmpty() && e.maxLength() <= CodeLength) {
      const int code = fm.horizontalAdvance(QString(e.maxLength(), u'0'));
      // With digits 7 px wide, a length of 3 gives 21 px of code and a limit of max(84, 70) + 7 =
      // 91 px. A length of 2 gives max(56, 70) + 7 = 77 px: the CodeRoomChars floor decides for
      // the shortest codes.
      const int most =
          std::max(CodeWidthTimes * code, fm.horizontalAdvance(QString(CodeRoomChars, u'0'))) + fm.horizontalAdvance(u'0');
      if (room > most)
        fault(e, QStringLiteral("text box shows %1 px of text, its maximum length of %2 needs %3: %4 px wider than %5 px")
                     .arg(room)
                     .arg(e.maxLength())
                     .arg(code)
                     .arg(room - most)
                     .arg(most));
    }
  }

  // Shared by text boxes and list boxes. A font 15 px high in a frame of 1 px needs 15 + 2 = 17
  // px.
  void oneLine(const QWidget& w, const QFontMetrics& fm, const QString& kind) {
    QStyleOptionFrame opt;
    opt.initFrom(&w);
    const int frame = w.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &w);
    const int need = fm.height() + 2 * frame;
    if (w.height() < need)
      fault(w, QStringLiteral("%1 is %2 px high, one line of its font needs %3: %4 px too low")
                   .arg(kind)
                   .arg(w.height())
                   .arg(need)
                   .arg(need - w.height()));
  }

  QWidget& root_;
  // At most one of cells_ and codes_ is set; with neither, check() runs the full set for widgets.
  const bool cells_;
  const bool codes_;
  QStringList faults_;
};

}  // namespace

QString pathOf(const QWidget& widget, const QWidget& root) {
  QStringList parts;
  // Climbs from the widget and prepends, so the path reads from the outside in. Root is named even
  // if its name starts with "qt_". If root is not among the ancestors, the path goes up to the
  // outermost one.
  for (const QWidget* w = &widget; w; w = w->parentWidget()) {
    if (w == &root || !internal(*w)) parts.prepend(nameOf(*w));
    if (w == &root) break;
  }
  return parts.join(QStringLiteral(" > "));
}

QStringList windowFaults(const QString& form, const QSize& frame, const Room& room) {
  // A window exactly as large as its room fits. Otherwise there is one line, naming one direction
  // or both.
  if (frame.width() <= room.size.width() && frame.height() <= room.size.height()) return {};
  QStringList by;
  if (frame.width() > room.size.width()) by << QStringLiteral("%1 px too wide").arg(frame.width() - room.size.width());
  if (frame.height() > room.size.height()) by << QStringLiteral("%1 px too tall").arg(frame.height() - room.size.height());
  return {QStringLiteral("%1: the window is %2 with its frame, %3 is %4: %5")
              .arg(form, sizeText(frame), room.name, sizeText(room.size), by.join(QStringLiteral(" and ")))};
}

QStringList placeFaults(const QString& form, const QRect& frame, const QRect& place, const QString& placeName) {
  // Touching an edge from inside is allowed. QRect's bottom() is top + height - 1 for both
  // rectangles, so the differences are exact: 620 high at 100 ends at 719, a place 640 high at 60
  // ends at 699, giving 20 px.
  if (place.contains(frame)) return {};
  QStringList by;
  if (frame.top() < place.top()) by << QStringLiteral("%1 px above its top").arg(place.top() - frame.top());
  if (frame.bottom() > place.bottom()) by << QStringLiteral("%1 px below its bottom").arg(frame.bottom() - place.bottom());
  if (frame.left() < place.left()) by << QStringLiteral("%1 px left of it").arg(place.left() - frame.left());
  if (frame.right() > place.right()) by << QStringLiteral("%1 px right of it").arg(frame.right() - place.right());
  return {QStringLiteral("%1: the window stands at %2,%3 (%4), past %5 at %6,%7 (%8): %9")
              .arg(form)
              .arg(frame.x())
              .arg(frame.y())
              .arg(sizeText(frame.size()))
              .arg(placeName)
              .arg(place.x())
              .arg(place.y())
              .arg(sizeText(place.size()))
              .arg(by.join(QStringLiteral(" and ")))};
}

QStringList widgetFaults(QWidget& root) { return Checker(root).run(); }

QStringList cellFaults(QWidget& root) { return Checker(root, Checker::What::Cells).run(); }

QStringList codeBoxFaults(QWidget& root) { return Checker(root, Checker::What::CodeBoxes).run(); }

}  // namespace layoutcheck
