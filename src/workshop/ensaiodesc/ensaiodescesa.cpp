/*
 * Binds the shared discharge-test sheet to the row keyed ESA.
 */
#include "workshop/ensaiodesc/ensaiodescesa.h"

namespace workshop {

const TracosEnsaio& tracosesa() { return *tracosensaio(QStringLiteral("ESA")); }

ensaiodescesa::ensaiodescesa() : ensaiobase(tracosesa()) {}

}  // namespace workshop
