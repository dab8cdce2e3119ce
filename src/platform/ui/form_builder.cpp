#include "platform/ui/form_builder.h"

namespace ui {

void FormBuilder::append(FormBase& form, QWidget* control) {
  const QList<QWidget*> listed = form.controls();
  if (!listed.isEmpty() && listed.last()->window() == control->window()) QWidget::setTabOrder(listed.last(), control);
  form.addControl(control);
}

}  // namespace ui
