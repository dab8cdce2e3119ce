/*
 * Builds a small window whose lone control is the Sair button, centred and wired to close the
 * form, and hands its activation and unloading to the shared security frame.
 */
#include "finance/cnab.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace finance {

cnab::cnab() : ui::FormBase(QStringLiteral("cnab")) {
  setWindowTitle(QStringLiteral("Separar Dados CNAB400"));
  ui::FormBuilder b(*this);
  auto* l = new QVBoxLayout(this);
  Sair = b.add<QPushButton>(QStringLiteral("Sair"));
  Sair->setText(QStringLiteral("Sair"));
  l->addWidget(Sair, 0, Qt::AlignCenter);
  b.onClick(Sair, [this] { closeForm(); });
}

void cnab::Form_Activate() { security::frameActivate(*this); }

void cnab::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

}  // namespace finance
