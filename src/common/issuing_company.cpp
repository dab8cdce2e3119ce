#include "common/issuing_company.h"

namespace common {

IssuingCompany& empresa() {
  static IssuingCompany e;
  return e;
}

void resetEmpresa() { empresa() = IssuingCompany{}; }

}  // namespace common
