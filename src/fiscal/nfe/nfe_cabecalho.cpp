#include "fiscal/nfe/montagem.h"

namespace fiscal {

bool cabecalhonfe(MontagemNfe& m) {
  (void)m;
  return true;
}

}  // namespace fiscal
