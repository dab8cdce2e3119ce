#include "fiscal/nfe/componente.h"

#include <QCoreApplication>
#include <QDir>

#include "common/installation.h"
#include "core/startup_state.h"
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
  c.raizes = raizesdasautoridades();
  return std::make_unique<nfe::Util>(std::move(c));
}

QStringList raizesdasautoridades() {
  QStringList r{QCoreApplication::applicationDirPath() + QStringLiteral("/raizes/icp-brasil")};
  if (!core::startup().pastadados.isEmpty()) r << QDir(core::startup().pastadados).filePath(QStringLiteral("raizes"));
  return r;
}

}  // namespace fiscal
