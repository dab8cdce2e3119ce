// The other fields of the note: instalments, nature, referenced note,
// vehicle state, carrier and lot.
#include "fiscal/pedidos.h"
#include "platform/ui/step_runner.h"

namespace fiscal {

void pedidos::passosparcelas(ui::StepRunner&, int) {}
void pedidos::passosreferencia(ui::StepRunner&, int, const Fim&) {}
void pedidos::passosnatureza(ui::StepRunner&, int, const Fim&) {}
void pedidos::passosestadoveiculo(ui::StepRunner&, int) {}
void pedidos::passostransporte(ui::StepRunner&, int, const Fim&) {}
void pedidos::passoslote(ui::StepRunner&, int, const Fim&) {}

}  // namespace fiscal
