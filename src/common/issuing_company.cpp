#include "common/issuing_company.h"

#include "common/note_company.h"

namespace common {

IssuingCompany& empresa() {
  static IssuingCompany e;
  return e;
}

db::SqlCondition IssuingCompany::filtrocnpj() const { return daempresa(cnpjempresa, cnpjprimeira); }

void resetEmpresa() { empresa() = IssuingCompany{}; }

}  // namespace common
