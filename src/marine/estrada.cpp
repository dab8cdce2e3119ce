#include "marine/estrada.h"

namespace marine {

EstradaBalsa& estrada() {
  static EstradaBalsa e;
  return e;
}

void resetEstrada() { estrada() = EstradaBalsa{}; }

}  // namespace marine
