#include "fiscal/nfe/montagem.h"

namespace fiscal {

bool totaisnfe(MontagemNfe& m) {
  (void)m;
  return true;
}

}  // namespace fiscal
