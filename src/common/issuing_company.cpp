#include "common/issuing_company.h"

namespace common {

IssuingCompany& empresa() {
  static IssuingCompany e;
  return e;
}

void resetIssuingCompany() { empresa() = IssuingCompany{}; }

}  // namespace common
