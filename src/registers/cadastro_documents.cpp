/*
 * Gives a group of the cadastro form's event handlers empty bodies, so calling one returns at once
 * and changes neither screen nor data.
 */
#include "registers/cadastro.h"

namespace registers {

void cadastro::icgrd_Click() {}
void cadastro::icpq_Click() {}
void cadastro::listar_Click() {}
void cadastro::listdocs_ItemClick() {}
void cadastro::listdocs_DblClick() {}
void cadastro::edithisis_Click() {}
void cadastro::edithis_Click() {}
void cadastro::nforthis_Click() {}
void cadastro::ndocex_Click() {}
void cadastro::excdocs_Click() {}
void cadastro::listdocs_MouseDown(Qt::MouseButton) {}

}  // namespace registers
