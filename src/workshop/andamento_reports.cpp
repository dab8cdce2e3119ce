/*
 * Defines both report functions with empty bodies, so calls return at once.
 */
#include "workshop/andamento_reports.h"

namespace workshop {

void imprimeentradasandamento() {}
void imprimesaidasandamento() {}

}  // namespace workshop
