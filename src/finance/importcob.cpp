#include "finance/importcob.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace finance {

Importcob::Importcob() : ui::FormBase(QStringLiteral("Importcob")) {
  setWindowTitle(QStringLiteral("Importar Cobrança"));
  ui::FormBuilder b(*this);
  auto* l = new QVBoxLayout(this);
  Sair = b.add<QPushButton>(QStringLiteral("Sair"));
  Sair->setText(QStringLiteral("Sair"));
  l->addWidget(Sair, 0, Qt::AlignCenter);
  b.onClick(Sair, [this] { closeForm(); });
}

void Importcob::Form_Activate() { security::frameActivate(*this); }

void Importcob::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

}  // namespace finance
