#pragma once
// The NF-e component of the note form's transmissions, set up from the
// installation: the certificate folder of the document type in hand, the
// authorities' addresses, the CA that verifies them and the time limits.

#include <QString>
#include <memory>

#include "platform/fiscal/nfe/transmissao.h"

namespace fiscal {

std::unique_ptr<nfe::Transmissor> componentenfe(const QString& pastacertificado);

}  // namespace fiscal
