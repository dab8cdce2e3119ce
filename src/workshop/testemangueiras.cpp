#include "workshop/testemangueiras.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace workshop {

testemangueiras::testemangueiras() : ui::FormBase(QStringLiteral("testemangueiras")) {
  setWindowTitle(QStringLiteral("Ordens"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Ordem Nº:"), b.add(t, 0));
  resize(420, 160);
}

void testemangueiras::Form_Load() { security::frameLoad(*this); }

void testemangueiras::Form_Activate() { security::frameActivate(*this); }

void testemangueiras::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void testemangueiras::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop
