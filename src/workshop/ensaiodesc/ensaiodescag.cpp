/*
 * Binds the shared discharge-test sheet to the row tracosagua() returns.
 */
#include "workshop/ensaiodesc/ensaiodescag.h"

namespace workshop {

ensaiodescag::ensaiodescag() : ensaiobase(tracosagua()) {}

}  // namespace workshop
