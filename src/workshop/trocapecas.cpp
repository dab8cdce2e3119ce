/*
 * Builds a small parts replacement form with order, client and item boxes in the control array T,
 * at indexes 1, 3 and 5. Its load, activate and unload events go straight to the shared security
 * frame, and it runs no queries itself.
 */
#include "workshop/trocapecas.h"

#include <QFormLayout>
#include <QLineEdit>

#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace workshop {

trocapecas::trocapecas() : ui::FormBase(QStringLiteral("trocapecas")) {
  setWindowTitle(QStringLiteral("Substituição de Peças"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Ordem:"), b.add(T, 1));
  layout->addRow(QStringLiteral("Cliente:"), b.add(T, 3));
  layout->addRow(QStringLiteral("Item:"), b.add(T, 5));
  resize(420, 180);
}

void trocapecas::Form_Load() { security::frameLoad(*this); }

void trocapecas::Form_Activate() { security::frameActivate(*this); }

void trocapecas::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void trocapecas::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop
