#include "fiscal/nfe/montagem.h"

namespace fiscal {

bool documentonfe(MontagemNfe& m) {
  (void)m;
  return true;
}

}  // namespace fiscal
