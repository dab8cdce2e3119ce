/*
 * Creates a 520 by 320 window with its title and no controls, and passes its load, activate,
 * query-unload and unload events straight on to the shared frame functions.
 */
#include "workshop/identifica.h"

#include "security/form_frame.h"

namespace workshop {

identifica::identifica() : ui::FormBase(QStringLiteral("identifica")) {
  setWindowTitle(QStringLiteral("Ordens de Serviço (Identificação Equipamentos)"));
  resize(520, 320);
}

void identifica::Form_Load() { security::frameLoad(*this); }
void identifica::Form_Activate() { security::frameActivate(*this); }
void identifica::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }
void identifica::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop
