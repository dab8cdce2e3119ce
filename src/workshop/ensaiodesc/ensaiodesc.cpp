/*
 * Binds the shared discharge-test sheet to the traits row keyed CO2.
 */
#include "workshop/ensaiodesc/ensaiodesc.h"

namespace workshop {

const TracosEnsaio& tracosco2() { return *tracosensaio(QStringLiteral("CO2")); }

ensaiodesc::ensaiodesc() : ensaiobase(tracosco2()) {}

}  // namespace workshop
