/*
 * Gathers the installation's CA file, endpoints and time limits, with the certificate folder the
 * caller gives, into one configuration and returns the service built from it.
 */
#include "fiscal/nfse/componente.h"

#include "common/installation.h"

namespace fiscal {

std::unique_ptr<nfse::Servico> componentenfse(const QString& pastacertificado) {
  const common::Installation& i = common::instalacao();
  nfse::Configuracao c;
  c.pastacertificado = pastacertificado;
  c.arquivoca = i.arquivoca;
  c.enderecos = i.enderecosnfse;
  c.segundosconexao = i.segundosconexaonfe;
  c.segundosresposta = i.segundosrespostanfe;
  return nfse::criaservico(std::move(c));
}

}  // namespace fiscal
