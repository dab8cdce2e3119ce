#pragma once
// The service-invoice component of the note form's transmissions, set up
// from the installation: the certificate folder of service invoices, the
// cities' endpoints, the CA that verifies them and the time limits.

#include <QString>
#include <memory>

#include "platform/fiscal/nfse/servico.h"

namespace fiscal {

std::unique_ptr<nfse::Servico> componentenfse(const QString& pastacertificado);

}  // namespace fiscal
