/*
 * Builds a small window holding one empty group box titled "-"; it has no fields and overrides no
 * form event.
 */
#include "workshop/AnexoP.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/ui/form_builder.h"

namespace workshop {

AnexoP::AnexoP() : ui::FormBase(QStringLiteral("AnexoP")) {
  setWindowTitle(QStringLiteral("Arquivos Anexo P"));
  ui::FormBuilder b(*this);
  auto* gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("-"));
  (new QVBoxLayout(this))->addWidget(gr);
  resize(420, 200);
}

}  // namespace workshop
