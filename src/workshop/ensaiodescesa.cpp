/*
 * Binds the discharge sheet's base to the row keyed ESA.
 */
#include "workshop/ensaioesa.h"

namespace workshop {

const TracosEnsaio& tracosesa() { return *tracosensaio(QStringLiteral("ESA")); }

ensaiodescesa::ensaiodescesa() : ensaiobase(tracosesa()) {}

}  // namespace workshop
