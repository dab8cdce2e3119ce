#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <optional>

#include "platform/ui/form_base.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/text_width.h"

namespace ui {
namespace {

Dialogs* replacementDialogs = nullptr;
std::function<void(const QString&, const QString&)> programMessageBox;

QMessageBox::Icon iconOf(int style) {
  switch (style & 0x70) {
    case vbCritical:
      return QMessageBox::Critical;
    case vbQuestion:
      return QMessageBox::Question;
    case vbExclamation:
      return QMessageBox::Warning;
    case vbInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButton standardButtonOf(int answer) {
  switch (answer) {
    case vbOK:
      return QMessageBox::Ok;
    case vbCancel:
      return QMessageBox::Cancel;
    case vbAbort:
      return QMessageBox::Abort;
    case vbRetry:
      return QMessageBox::Retry;
    case vbIgnore:
      return QMessageBox::Ignore;
    case vbYes:
      return QMessageBox::Yes;
    default:
      return QMessageBox::No;
  }
}

QWidget* activeWindow() { return QApplication::activeWindow(); }

// Where the window system last reported the window and its frame: the
// widget's own geometry is where it was last asked to go, and its frame
// the one it knew at its last move.
QRect shownGeometry(const QWidget& w) { return w.windowHandle() ? w.windowHandle()->geometry() : w.geometry(); }
QMargins frameOf(const QWidget& w) {
  if (w.windowHandle()) return w.windowHandle()->frameMargins();
  const QRect f = w.frameGeometry(), g = w.geometry();
  return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}
bool isFramed(const QWidget& w) { return frameOf(w).top() > 0; }
// The window's frame once framed: its own, or that of a framed window of
// the program, or else the style's title bar and a thin border.
QMargins frameToBe(const QWidget& window) {
  if (isFramed(window)) return frameOf(window);
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != &window && w->isVisible() && isFramed(*w)) return frameOf(*w);
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return {4, title + 4, 4, 4};
}

// A message box at least as wide as its title bar needs for its title as
// the window manager shows it, and within the screen, its frame included:
// the box sizes itself to its text each time it lays out, and its width is
// mended after. A text too tall for the screen scrolls inside the box, so
// the box and its buttons stay on the screen.
class MessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    // Where the box opens (over its window) is kept while the window manager
    // frames it, whatever passing places it reports meanwhile; afterwards
    // only its user moves it.
    if (event->type() == QEvent::Show) {
      placed_ = geometry().topLeft();
      settled_ = false;
      settling_.start();
      if (!settle_) {
        // The window manager may answer the box's move with a place it
        // reported before, or not at all, and then no event follows: the
        // box looks again until it stands framed where it was put, at the
        // size it was given.
        settle_ = new QTimer(this);
        settle_->setInterval(100);
        connect(settle_, &QTimer::timeout, this, [this] {
          if (!isVisible() || settled_ || settling_.hasExpired(10000))
            settle_->stop();
          else
            keepFrameOnScreen();
        });
      }
      settle_->start();
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
      widenForTitle();
      fitScreenHeight();
    }
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize || (event->type() == QEvent::Move && !settled_))
      keepFrameOnScreen();
    return handled;
  }

 private:
  // The text moves, once, into a label of its own inside a scroll area
  // standing where the box's label stood, as tall as the screen leaves.
  void fitScreenHeight() {
    const QScreen* s = screen();
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (scroll_ || !s || !grid || !label || !label->isVisible()) return;
    // The window manager's frame, which a box not yet framed does not count.
    const QMargins known = frameOf(*this);
    const int frame = qMax(known.top() + known.bottom(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 8);
    const int room = s->availableGeometry().height() - frame;
    if (height() <= room) return;
    const int index = grid->indexOf(label);
    if (index < 0) return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    const int around = height() - label->height();
    auto* text = new QLabel(label->text());
    text->setTextFormat(label->textFormat());
    text->setWordWrap(true);
    text->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("messageScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(text);
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    scroll_->setMinimumWidth(label->width() + bar);
    scroll_->setFixedHeight(qMax(room - around, fontMetrics().height() * 4));
    label->hide();
    grid->addWidget(scroll_, row, column, rows, columns);
    const int sides = known.left() + known.right();
    setFixedSize(qMin(width() + bar, s->availableGeometry().width() - sides), around + scroll_->height());
  }

  QScrollArea* scroll_ = nullptr;

  // The box stands with its whole frame on the screen, so that its title
  // bar can be reached to move it. Before the window manager frames it (as
  // it opens) its frame is taken to be that of a framed window of the
  // program, or else the style's title bar and a thin border; once framed,
  // its own frame counts. Until it stands framed where it opened, that is
  // where it goes; afterwards it stays where its user puts it.
  void keepFrameOnScreen() {
    const QScreen* s = screen();
    // Placed only once it has opened where it opens: a move before would
    // keep it from opening over its window.
    if (!s || !isVisible() || !placed_) return;
    const QRect room = s->availableGeometry();
    const QMargins m = frameToBe(*this);
    const QRect client = shownGeometry(*this);
    // The size the box was given: a late answer of the window manager may
    // report an earlier one.
    const QSize size = this->size().expandedTo(minimumSize()).boundedTo(maximumSize());
    QPoint at = settled_ ? client.topLeft() : *placed_;
    at.setX(qMax(qMin(at.x(), room.right() - m.right() - size.width() + 1), room.left() + m.left()));
    at.setY(qMax(qMin(at.y(), room.bottom() - m.bottom() - size.height() + 1), room.top() + m.top()));
    if (!settled_) placed_ = at;
    if (client == QRect(at, size)) {
      settled_ = settled_ || isFramed(*this);
      return;
    }
    // Asked of the window itself: a move of the widget is taken as one of
    // its frame, which the widget may not know yet.
    if (QWindow* w = windowHandle())
      w->setGeometry(QRect(at, size));
    else
      move(at);
  }
  bool settled_ = false;  // framed, where it was put, at its size
  std::optional<QPoint> placed_;  // where the box opened, its frame on the screen
  QTimer* settle_ = nullptr;
  QElapsedTimer settling_;

  void widenForTitle() {
    int wide = qMax(width(), titleBarWidth(*this, shownWindowTitle(windowTitle())));
    if (const QScreen* s = screen()) {
      const QMargins m = frameOf(*this);
      wide = qMin(wide, s->availableGeometry().width() - m.left() - m.right());
    }
    if (wide == width()) return;
    const int high = layout() && layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wide) : height();
    setFixedSize(wide, high);
  }
};

}  // namespace

QList<int> buttonAnswers(int style) {
  switch (style & 7) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

int defaultAnswer(int style) {
  const QList<int> answers = buttonAnswers(style);
  const int index = (style & 0x300) >> 8;
  return index < answers.size() ? answers[index] : answers.first();
}

Dialogs& dialogs() {
  static ProductionDialogs production;
  return replacementDialogs ? *replacementDialogs : production;
}

void setDialogs(Dialogs* replacement) { replacementDialogs = replacement; }

void setProgramMessageBox(std::function<void(const QString&, const QString&)> show) { programMessageBox = std::move(show); }

void ProductionDialogs::exibemensagem(const QString& text, int icon, const QString& title) {
  if (programMessageBox) {
    programMessageBox(text, title);
    return;
  }
  const QMessageBox::Icon shown = iconOf(icon) == QMessageBox::NoIcon ? QMessageBox::Information : iconOf(icon);
  MessageBox box(shown, title, text, QMessageBox::Ok, activeWindow());
  box.exec();
}

namespace {

// A box that hands every key it does not answer with to the field the
// focus was in beneath it: what is typed ahead goes on where it was typed.
class QuestionAmidTyping : public MessageBox {
 public:
  QuestionAmidTyping(QMessageBox::Icon icon, const QString& title, const QString& text, QWidget* parent, QWidget* typedInto)
      : MessageBox(icon, title, text, QMessageBox::NoButton, parent), typedInto_(typedInto) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    MessageBox::keyPressEvent(event);
    if (event->isAccepted() || !typedInto_ || event->text().isEmpty()) return;
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                    event->nativeModifiers(), event->text(), event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(typedInto_, &typed);
    event->accept();
  }

 private:
  QPointer<QWidget> typedInto_;
};

// Yes/No and the other buttons the style asks for, the default and the
// escape button; returns the answer once the box closes.
int ask(MessageBox& box, int style, const std::function<void()>& run) {
  const QList<int> answers = buttonAnswers(style);
  QHash<QAbstractButton*, int> answerOf;
  QAbstractButton* escape = nullptr;
  for (const int answer : answers) {
    QPushButton* button = box.addButton(standardButtonOf(answer));
    answerOf.insert(button, answer);
    if (answer == defaultAnswer(style)) box.setDefaultButton(button);
    if (answers.size() == 1 || answer == vbCancel || (answer == vbNo && !answers.contains(vbCancel))) escape = button;
  }
  box.setEscapeButton(escape);
  run();
  return answerOf.value(box.clickedButton(), escape ? answerOf.value(escape) : defaultAnswer(style));
}

// Processes all but the keys and clicks, which wait in the queue in their
// order, until `done` holds, or for a bound should it never hold (a window
// manager that gives the keyboard elsewhere).
void holdInputUntil(const std::function<bool()>& done) {
  QTimer bound;
  bound.setSingleShot(true);
  bound.start(std::chrono::seconds(10));
  while (!done() && bound.isActive())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace

int ProductionDialogs::msgBox(const QString& text, int style, const QString& title) {
  MessageBox box(iconOf(style), title, text, QMessageBox::NoButton, activeWindow());
  return ask(box, style, [&box] { box.exec(); });
}

int ProductionDialogs::msgBoxAmidTyping(const QString& text, int style, const QString& title) {
  // What has reached the program so far reaches its field before the box.
  QCoreApplication::processEvents();
  const QPointer<QWidget> beneath = activeWindow();
  QuestionAmidTyping box(iconOf(style), title, text, beneath, QApplication::focusWidget());
  return ask(box, style, [&] {
    // Keys that come while the window manager has not yet given the box the
    // keyboard, or has not yet given it back to the window beneath, would
    // fall on a window that does not take them: they wait until it has.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    holdInputUntil([&box] { return !box.isVisible() || box.isActiveWindow(); });
    if (box.isVisible()) box.exec();
    if (beneath) holdInputUntil([&beneath] { return !beneath || beneath->isActiveWindow(); });
  });
}

namespace {

// The text typed into an input box at least as wide as its title bar needs
// for its title as the window manager shows it, within the screen; "" on
// Cancel.
QString askText(const QString& prompt, const QString& title, QLineEdit::EchoMode echo, const QString& defaultText) {
  QInputDialog box(activeWindow());
  box.setWindowTitle(title);
  box.setLabelText(prompt);
  box.setTextEchoMode(echo);
  box.setTextValue(defaultText);
  int wide = titleBarWidth(box, shownWindowTitle(title));
  if (const QScreen* s = box.screen()) {
    const QMargins m = frameToBe(box);
    wide = qMin(wide, s->availableGeometry().width() - m.left() - m.right());
  }
  // The box keeps the size its layout asks for: its prompt asks for the width.
  box.minimumSizeHint();  // lays the box out
  if (auto* label = box.findChild<QLabel*>(); label && box.layout()) {
    const QMargins m = box.layout()->contentsMargins();
    label->setMinimumWidth(wide - m.left() - m.right());
  }
  return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

}  // namespace

QString ProductionDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText) {
  return askText(prompt, title, QLineEdit::Normal, defaultText);
}

QString ProductionDialogs::passwordBox(const QString& prompt, const QString& title) {
  return askText(prompt, title, QLineEdit::Password, QString());
}

QString ProductionDialogs::openFileName(const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileName(activeWindow(), title, folder, filter);
}

QString ProductionDialogs::saveFileName(const QString& title, const QString& folder, const QString& filter) {
  return QFileDialog::getSaveFileName(activeWindow(), title, folder, filter);
}

QString ProductionDialogs::folderName(const QString& title, const QString& start) {
  return QFileDialog::getExistingDirectory(activeWindow(), title, start);
}

std::optional<QFont> ProductionDialogs::font(const QFont& initial) {
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, initial, activeWindow());
  return ok ? std::optional<QFont>(chosen) : std::nullopt;
}

QString ProductionDialogs::printerName(const QString& current) {
  QPrinter printer;
  if (!current.isEmpty()) printer.setPrinterName(current);
  QPrintDialog dialog(&printer, activeWindow());
  if (dialog.exec() != QDialog::Accepted) return {};
  return printer.printerName();
}

int ProductionDialogs::runModal(FormBase& form) {
  form.load();
  if (!form.isLoaded()) return form.modalResult();  // unloaded itself in Form_Load
  int result = form.modalResult();
  QEventLoop loop;
  // Read the result when the form hides: an unloaded form is deleted soon after.
  QObject::connect(&form, &FormBase::hidden, &loop, [&] {
    result = form.modalResult();
    loop.quit();
  });
  QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
  QPointer<FormBase> guard(&form);
  form.setWindowModality(Qt::ApplicationModal);
  if (!form.isVisible()) {
    // Placed at the size it shows at: a window its form never sized takes
    // its layout's, which showing it would give it after the placing.
    if (!form.testAttribute(Qt::WA_Resized)) form.adjustSize();
    forms().place(form);
  }
  form.show();
  form.raise();
  form.activateWindow();
  if (form.isVisible()) loop.exec(QEventLoop::DialogExec);
  if (guard) guard->setWindowModality(Qt::NonModal);
  return result;
}

int ProductionDialogs::popupMenu(const QStringList& items, const QPoint& globalPos) {
  QMenu menu(activeWindow());
  QList<QAction*> actions;
  for (const QString& item : items) actions.append(item == QLatin1String("-") ? menu.addSeparator() : menu.addAction(item));
  return actions.indexOf(menu.exec(globalPos));
}

QAction* ProductionDialogs::popupMenu(QMenu& menu, const QPoint& globalPos) { return menu.exec(globalPos); }

}  // namespace ui
