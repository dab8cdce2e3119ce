// The withdrawal order's seal annex panel and its seal menus.

#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "workshop/ordemretira.h"

namespace workshop {

void ordemretira::montaanexo(ui::FormBuilder& b) {
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), gr);
  vbActiveContainer1->setCaption(QStringLiteral("Anexo P"));
  vbActiveContainer1->hide();
}

void ordemretira::anexoo_Click() {}
void ordemretira::selo_Click() {}
void ordemretira::selosy_Click() {}
void ordemretira::selocli_Click() {}

}  // namespace workshop
