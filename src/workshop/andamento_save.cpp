/*
 * Returns a value-initialised GravacaoAndamento without reading either argument.
 */
#include "workshop/andamento_save.h"

namespace workshop {

GravacaoAndamento gravaandamento(const CaixasAndamento&, const QString&) { return {}; }

}  // namespace workshop
