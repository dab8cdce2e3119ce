#include "fiscal/nfe/montagem.h"

namespace fiscal {

bool produtodoitem(MontagemNfe& m, const RegistroNfe& item, LinhaNfe& linha) {
  (void)m;
  (void)item;
  (void)linha;
  return true;
}

}  // namespace fiscal
