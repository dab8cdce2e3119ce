#include "common/folders.h"
#include "common/setting_files.h"
#include "common/shared.h"
#include "common/msgxp.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/componente.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/ui/dialogs.h"

namespace fiscal {

std::unique_ptr<nfe::Transmissor> pedidos::novocomponentenfe() {
  return componentenfe ? componentenfe() : fiscal::componentenfe(estadofiscal().pastacertificado);
}

QString pedidos::escolhecertificado() {
  chamadas << QStringLiteral("escolhecertificado");
  estado.nomecertificado.clear();
  QString mensagem;
  const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
  const int codigo = componente->EscolheCertificado2G(estado.nomecertificado, mensagem);
  const int tipo = common::shared().tiponota;
  if (tipo != 3 && tipo != 4 && tipo != 5) return {};
  if (codigo != nfe::CertificadoEscolhido) {
    ui::dialogs().msgBox(QString::number(codigo) + QStringLiteral(" - ") + mensagem, ui::vbInformation | ui::vbOKOnly,
                         QStringLiteral("certific"));
    unsetCursor();
    estado.certificadook = false;
    return {};
  }
  const QString pasta = estadofiscal().pastacertificado;
  common::criapasta(pasta);
  if (!common::gravaarquivoconfig(pasta, QStringLiteral("certificado.txt"), estado.nomecertificado + QStringLiteral("\r\n")))
    common::exibemensagem(QStringLiteral("Não foi possível gravar o certificado escolhido em ") + pasta, ui::vbExclamation);
  estado.certificadook = true;
  return estado.nomecertificado;
}

}  // namespace fiscal
