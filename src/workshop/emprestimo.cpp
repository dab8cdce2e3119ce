#include "workshop/emprestimo.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace workshop {

emprestimo::emprestimo() : ui::FormBase(QStringLiteral("emprestimo")) {
  setWindowTitle(QStringLiteral("Empréstimo"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Codigo Retirada"), b.add(t, 1));
  layout->addRow(QStringLiteral("Cliente"), b.add(t, 3));
  resize(420, 160);
}

void emprestimo::Form_Load() { security::frameLoad(*this); }

void emprestimo::Form_Activate() { security::frameActivate(*this); }

void emprestimo::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void emprestimo::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop
