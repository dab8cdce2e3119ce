// The withdrawal order's certificate panel, its printed forms and its
// reports by period.

#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "workshop/ordemretira.h"

namespace workshop {

// The pointer that add returns is kept in vbcd, so this has to run before code that reaches the
// panel through that member. Hiding comes last: after this call the panel exists with its caption,
// but stays off the screen until something shows it.
void ordemretira::montacertificado(ui::FormBuilder& b) {
  vbcd = b.add<ui::FloatingPanel>(QStringLiteral("vbcd"), gr);
  vbcd->setCaption(QStringLiteral("Certificado"));
  vbcd->hide();
}

void ordemretira::CommandXPFree10_Click() {}
void ordemretira::certific_Click() {}
void ordemretira::thbr_Click() {}
void ordemretira::testehd_Click() {}
void ordemretira::BR_Click() {}
void ordemretira::osbr_Click() {}
void ordemretira::si_Click() {}
void ordemretira::osp_Click() {}
void ordemretira::mater_Click() {}
void ordemretira::qsats_Click() {}
void ordemretira::receb_Click() {}
void ordemretira::CommandXPFree4_Click() {}
void ordemretira::reland_Click() {}
void ordemretira::reprov_Click() {}
void ordemretira::mrepro_Click() {}

}  // namespace workshop
