/*
 * Binds the shared discharge-test sheet to the traits row keyed HALLON.
 */
#include "workshop/ensaiodesc/ensaiodeschalo.h"

namespace workshop {

const TracosEnsaio& tracoshalon() { return *tracosensaio(QStringLiteral("HALLON")); }

ensaiodeschalo::ensaiodeschalo() : ensaiobase(tracoshalon()) {}

}  // namespace workshop
