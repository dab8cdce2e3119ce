#include "finance/least_form.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace finance {

FormaMinima::FormaMinima(const QString& nome, const QString& legenda) : ui::FormBase(nome) {
  setWindowTitle(legenda);
  ui::FormBuilder b(*this);
  auto* l = new QVBoxLayout(this);
  Sair = b.add<QPushButton>(QStringLiteral("Sair"));
  Sair->setText(QStringLiteral("Sair"));
  l->addWidget(Sair, 0, Qt::AlignCenter);
  b.onClick(Sair, [this] { closeForm(); });
  b.onKeyPress(Sair, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
}

void FormaMinima::Form_Activate() { security::frameActivate(*this); }

void FormaMinima::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

}  // namespace finance
