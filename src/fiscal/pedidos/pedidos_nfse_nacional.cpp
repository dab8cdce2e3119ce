// The service note through the national NFS-e issuer: the saved note, the
// certificate, the DPS signed and sent, and what the issuer answered told
// and shown on the form.

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "common/installation.h"
#include "common/keys.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/emission_record.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfse/envio_record.h"
#include "fiscal/nfse/nacional_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfse/nacional.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

namespace fiscal {

namespace {
void aviso(const QString& texto) { common::exibemensagem(texto, ui::vbExclamation, common::shared().titulomsg); }
}  // namespace

void pedidos::emitenfsenacional() {
  chama(QStringLiteral("emitenfsenacional"));
  estado.falhaenvionfe = -1;
  const common::IssuingCompany& e = common::empresa();
  if (!notaeletronicasalva(common::bnc(), 4, texto(11), filtroempresa(e))) {
    aviso(QStringLiteral("Esta nota Não esta Salva!!"));
    return;
  }
  escreve(43, escolhecertificado());
  if (!estado.certificadook) return;
  const std::optional<nfe::Certificado> certificado =
      nfe::Certificados::daexecucao().aberto(QDir(estadofiscal().pastacertificado).absoluteFilePath(texto(43).trimmed()));
  if (!certificado || !certificado->aberto()) {
    aviso(QStringLiteral("O certificado %1 não está aberto.").arg(texto(43).trimmed()));
    return;
  }
  const common::Installation& i = common::instalacao();
  nfse::ConfiguracaoNacional c;
  c.endereco = e.destinonfse == common::NfseDestino::NacionalProducao ? i.nfsenacionalproducao : i.nfsenacionalrestrita;
  c.arquivoca = i.arquivoca;
  c.segundosconexao = i.segundosconexaonfe;
  c.segundosresposta = i.segundosrespostanfe;
  const nfse::Nacional api(c, *certificado);
  EmissaoNacional r;
  {
    const ui::WaitCursor ampulheta;
    r = fiscal::emitenfsenacional(common::bnc(), texto(11), e.destinonfse, *certificado, api, ui::clock().now());
  }
  if (r.resultado == EmissaoNacional::Emitida || r.resultado == EmissaoNacional::JaEmitida) {
    estado.falhaenvionfe = 0;
    const DadosNfse d = dadosdanfse(r.xml);
    if (!r.numero.isEmpty()) Label14[35]->setText(r.numero);
    if (!d.processamento.isEmpty()) escreve(83, datadanfse(d.processamento.left(19)));
    habilitaenviarrps(false);
    idanfe->setEnabled(true);
    common::exibemensagem(r.mensagem, ui::vbInformation, common::shared().titulomsg);
    return;
  }
  aviso(r.mensagem);
}

}  // namespace fiscal
