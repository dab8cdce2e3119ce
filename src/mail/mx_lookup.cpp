#include "mail/mx_lookup.h"

namespace mail {

namespace {
ConsultaMX& instalada() {
  static ConsultaMX consulta;
  return consulta;
}
}  // namespace

void setConsultamx(ConsultaMX consulta) { instalada() = std::move(consulta); }

QString consultamx(const QString& dominio) { return instalada() ? instalada()(dominio) : QString(); }

}  // namespace mail
