// "Lançar P1": the final inspection of the order's batch.

#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "secondline/ident1.h"

namespace secondline {

void ident1::montafinal(ui::FormBuilder& b, QWidget* GR) {
  final = b.add<ui::FloatingPanel>(QStringLiteral("final"), GR);
  final->hide();
}

void ident1::reprov_Click() {}
void ident1::cm_Click(int) {}

}  // namespace secondline
