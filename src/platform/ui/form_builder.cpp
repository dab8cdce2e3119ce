#include "platform/ui/form_builder.h"

#include <QKeyEvent>
#include <QPushButton>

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
