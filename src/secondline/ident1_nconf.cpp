// "Lançar P1": the non-conformity panel and its marks.

#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "secondline/ident1.h"

namespace secondline {

void ident1::montaconfor(ui::FormBuilder& b, QWidget* GR) {
  confor = b.add<ui::FloatingPanel>(QStringLiteral("confor"), GR);
  confor->hide();
}

void ident1::nconf_T16_LostFocus() {}
void ident1::aprov_Click() {}
void ident1::check_Click(int) {}
void ident1::Command3D2_Click(int) {}
void ident1::Table3_DblClick() {}

}  // namespace secondline
