#include "fiscal/nfe/componente.h"

#include "common/installation.h"
#include "platform/fiscal/nfe/util.h"

namespace fiscal {

std::unique_ptr<nfe::Transmissor> componentenfe(const QString& pastacertificado) {
  const common::Installation& i = common::instalacao();
  nfe::Configuracao c;
  c.pastacertificado = pastacertificado;
  c.arquivoca = i.arquivoca;
  c.enderecos = i.enderecosnfe;
  c.segundosconexao = i.segundosconexaonfe;
  c.segundosresposta = i.segundosrespostanfe;
  return std::make_unique<nfe::Util>(std::move(c));
}

}  // namespace fiscal
