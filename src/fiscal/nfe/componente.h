#pragma once
// The NF-e component of the note form's transmissions, set up from the
// installation: the certificate folder of the document type in hand, the
// authorities' addresses, the CA that verifies them and the time limits.

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/fiscal/nfe/transmissao.h"

namespace fiscal {

std::unique_ptr<nfe::Transmissor> componentenfe(const QString& pastacertificado);

// Where the roots the authorities' signatures must chain to are kept: the
// ICP-Brasil roots installed beside the programs (raizes/icp-brasil), and
// the data folder's raizes, where an installation adds a root the
// authority begins to use before a new version brings it.
QStringList raizesdasautoridades();

}  // namespace fiscal
