#include "platform/ui/form_builder.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <stdexcept>

#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/twips.h"

namespace ui {
namespace {

// Enter on a button that has the focus presses it (a plain widget has no
// default-button handling).
class EnterPressesButton : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->isEnabled()) return false;
    button->click();
    return true;
  }
};

}  // namespace

QList<QWidget*> FormBuilder::captioned(QGridLayout* grid, QWidget* parent, const BoxGrid& how,
                                       std::initializer_list<Captioned> table) {
  QList<QWidget*> boxes;
  int n = 0;
  for (const Captioned& row : table) {
    Cell cell = row.cell;
    if (how.columns > 0) {
      const int line = n / how.columns, column = n % how.columns;
      cell = how.captions == CaptionAt::Above ? Cell{line * 2, column} : Cell{line, column * 2};
    }
    ++n;
    QLabel* caption = nullptr;
    if (!row.caption.isEmpty()) {
      caption = how.caption ? how.caption(parent) : new QLabel(parent);
      caption->setText(row.caption);
    }
    QWidget* box = row.box.make(*this, parent);
    if (row.maxLength > 0) {
      auto* edit = qobject_cast<QLineEdit*>(box);
      if (!edit) throw std::logic_error("a maximum length for " + box->objectName().toStdString() + ", which is no text box");
      edit->setMaxLength(row.maxLength);
    }
    if (!row.mask.isEmpty()) {
      auto* masked = qobject_cast<MaskedEdit*>(box);
      if (!masked) throw std::logic_error("a mask for " + box->objectName().toStdString() + ", which is no masked box");
      masked->setMask(row.mask);
    }
    if (row.width > 0) box->setMinimumWidth(twips(row.width));
    // The caption names its box (a save's conflict names the field by it).
    if (caption) caption->setBuddy(box);
    if (how.captions == CaptionAt::Above) {
      if (caption) grid->addWidget(caption, cell.row, cell.column, 1, cell.span, how.captionAlignment);
      grid->addWidget(box, cell.row + 1, cell.column, 1, cell.span);
    } else {
      if (caption) grid->addWidget(caption, cell.row, cell.column, how.captionAlignment);
      grid->addWidget(box, cell.row, cell.column + 1, 1, cell.span);
    }
    boxes.append(box);
  }
  return boxes;
}

QList<QPushButton*> FormBuilder::buttons(QLayout* row, QWidget* parent, std::initializer_list<Button> table) {
  QList<QPushButton*> made;
  for (const Button& b : table) {
    QPushButton* button = add<QPushButton>(b.name, parent);
    button->setText(b.caption);
    b.control = button;
    if (b.onClick) connectClick(form_, button, b.onClick.on(form_));
    if (auto* grid = qobject_cast<QGridLayout*>(row))
      grid->addWidget(button, b.cell.row, b.cell.column, 1, b.cell.span);
    else if (row)
      row->addWidget(button);
    made.append(button);
  }
  return made;
}

QAction* FormBuilder::action(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                             const Handler& onClick) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  if (onClick) connectClick(form_, action, onClick.on(form_));
  return action;
}

void FormBuilder::append(FormBase& form, QWidget* control) {
  const QList<QWidget*> listed = form.controls();
  if (!listed.isEmpty() && listed.last()->window() == control->window()) QWidget::setTabOrder(listed.last(), control);
  form.addControl(control);
  if (qobject_cast<QPushButton*>(control)) {
    const QString name = QStringLiteral("enterPressesButton");
    QObject* filter = form.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!filter) {
      filter = new EnterPressesButton(&form);
      filter->setObjectName(name);
    }
    control->installEventFilter(filter);
  }
}

}  // namespace ui
