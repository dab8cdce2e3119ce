/*
 * A small waiting window with a label and a list that closes itself right after it is activated.
 */
#include "common/adj.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "platform/ui/form_builder.h"

namespace common {

adj::adj() : ui::FormBase(QStringLiteral("adj")) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  ui::FormBuilder b(*this);
  Label1 = b.add<QLabel>(QStringLiteral("Label1"));
  Label1->setText(QStringLiteral("Aguarde Carregando......"));
  File1 = b.add<QListWidget>(QStringLiteral("File1"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(File1);
}

void adj::Form_Activate() {
  ajudageral(windowTitle());
  barraprincipal(false);
  // Queued, so that closeForm runs from the event loop once this handler has returned, and not in
  // the middle of the activation.
  QMetaObject::invokeMethod(
      this, [this] { closeForm(); }, Qt::QueuedConnection);
}

}  // namespace common
