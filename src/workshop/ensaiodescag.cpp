/*
 * Binds the discharge sheet's base to the row tracosagua() returns.
 */
#include "workshop/ensaiodescag.h"

namespace workshop {

ensaiodescag::ensaiodescag() : ensaiobase(tracosagua()) {}

}  // namespace workshop
