/*
 * Walks the notices in list order, sending each to one of two message boxes; an empty list shows
 * nothing.
 */
#include "common/avisos.h"

#include "common/msgxp.h"
#include "platform/ui/dialogs.h"

namespace common {

void mostraavisos(const std::vector<Aviso>& avisos) {
  for (const Aviso& a : avisos) {
    if (a.caixa)
      ui::dialogs().msgBox(a.texto, a.estilo, a.titulo);
    else
      exibemensagem(a.texto, a.estilo, a.titulo);
  }
}

}  // namespace common
