/*
 * Keeps the one company record the program shares and settles which rows and which service-note
 * issuer a company gets.
 */
#include "common/issuing_company.h"

#include "common/note_company.h"

namespace common {

IssuingCompany& empresa() {
  static IssuingCompany e;
  return e;
}

db::SqlCondition IssuingCompany::filtrocnpj() const { return daempresa(cnpjempresa, cnpjprimeira); }

NfseDestino destinonfse(const std::optional<qint64>& gravado, int crt) {
  // A stored 0 keeps Prefeitura even for crt 1; a stored 7 falls through to NacionalRestrita.
  if (gravado && *gravado >= 0 && *gravado <= 2) return NfseDestino(*gravado);
  return crt == 1 || crt == 2 || crt == 4 ? NfseDestino::NacionalRestrita : NfseDestino::Prefeitura;
}

void resetEmpresa() { empresa() = IssuingCompany{}; }

}  // namespace common
