// The import panel of the note form: the options of a note made from quotes.

#include <QCheckBox>

#include "fiscal/pedidos/pedidos.h"
#include "platform/ui/widgets/floating_panel.h"

namespace fiscal {

void pedidos::chnota_Click(int Index) {
  if (Index != 0) return;
  const bool usar = chnota[0]->isChecked();
  for (int i = 1; i <= 10; ++i) chnota[i]->setEnabled(usar);
}

void pedidos::CommandXPFree7_Click() { panvisio->hide(); }

}  // namespace fiscal
