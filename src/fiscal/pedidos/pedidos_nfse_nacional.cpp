// The service note through the national NFS-e issuer: the saved note, the
// certificate, the DPS signed and sent, and what the issuer answered told
// and shown on the form.

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/installation.h"
#include "common/keys.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/emission_record.h"
#include "fiscal/fiscal_state.h"
#include "common/folders.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfse/consulta_record.h"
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

namespace {

// The national issuer's address of the company's environment, with the
// installation's CA and time limits.
nfse::ConfiguracaoNacional configuracaonacional(common::NfseDestino destino) {
  const common::Installation& i = common::instalacao();
  nfse::ConfiguracaoNacional c;
  c.endereco = destino == common::NfseDestino::NacionalProducao ? i.nfsenacionalproducao : i.nfsenacionalrestrita;
  c.arquivoca = i.arquivoca;
  c.segundosconexao = i.segundosconexaonfe;
  c.segundosresposta = i.segundosrespostanfe;
  return c;
}

// The issuer's document beside the note's other files, in the client's
// folder of service notes, as "NotaFiscal-" + the NFS-e's number + the
// suffix: the one the mail of the note attaches. Only a plain number names
// a file.
void guardanapasta(const QString& cliente, const QString& numero, const QString& sufixo, const QByteArray& xml) {
  if (xml.isEmpty() || !nomedearquivoseguro(numero)) return;
  const QString pasta = pastadocliente(estadofiscal().pastanfse, 4, cliente, {});
  if (pasta.isEmpty()) return;
  common::criapasta(pasta);
  SALVA_NF(QString::fromUtf8(xml), QDir(pasta).filePath(QStringLiteral("NotaFiscal-") + numero + sufixo));
}

// The certificate chosen into the form's t(43), opened; nothing, told,
// otherwise.
std::optional<nfe::Certificado> certificadonacional(pedidos& f) {
  f.escreve(43, f.escolhecertificado());
  if (!f.estado.certificadook) return std::nullopt;
  std::optional<nfe::Certificado> c =
      nfe::Certificados::daexecucao().aberto(QDir(estadofiscal().pastacertificado).absoluteFilePath(f.texto(43).trimmed()));
  if (!c || !c->aberto()) {
    aviso(QStringLiteral("O certificado %1 não está aberto.").arg(f.texto(43).trimmed()));
    return std::nullopt;
  }
  return c;
}

}  // namespace

void pedidos::emitenfsenacional() {
  chama(QStringLiteral("emitenfsenacional"));
  estado.falhaenvionfe = -1;
  const common::IssuingCompany& e = common::empresa();
  if (!notaeletronicasalva(common::bnc(), 4, texto(11), filtroempresa(e))) {
    aviso(QStringLiteral("Esta nota Não esta Salva!!"));
    return;
  }
  const std::optional<nfe::Certificado> certificado = certificadonacional(*this);
  if (!certificado) return;
  const nfse::Nacional api(configuracaonacional(e.destinonfse), *certificado);
  EmissaoNacional r;
  {
    const ui::WaitCursor ampulheta;
    r = fiscal::emitenfsenacional(common::bnc(), texto(11), e.destinonfse, *certificado, api, ui::clock().now());
  }
  if (r.resultado == EmissaoNacional::Emitida || r.resultado == EmissaoNacional::JaEmitida) {
    estado.falhaenvionfe = 0;
    const DadosNfse d = dadosdanfse(r.xml);
    if (!r.numero.isEmpty()) Label14[35]->setText(r.numero);
    guardanapasta(texto(0), r.numero, QStringLiteral("-nfse.xml"), r.xml);
    if (!d.processamento.isEmpty()) escreve(83, datadanfse(d.processamento.left(19)));
    habilitaenviarrps(false);
    idanfe->setEnabled(true);
    common::exibemensagem(r.mensagem, ui::vbInformation, common::shared().titulomsg);
    return;
  }
  aviso(r.mensagem);
}

void pedidos::consultanfsenacional() {
  chama(QStringLiteral("consultanfsenacional"));
  const common::IssuingCompany& e = common::empresa();
  const std::optional<nfe::Certificado> certificado = certificadonacional(*this);
  if (!certificado) return;
  const nfse::Nacional api(configuracaonacional(e.destinonfse), *certificado);
  EmissaoNacional r;
  {
    const ui::WaitCursor ampulheta;
    r = fiscal::consultanfsenacional(common::bnc(), texto(11), api);
  }
  if (r.xml.isEmpty()) {
    aviso(r.mensagem);
    return;
  }
  Text3->setPlainText(QString::fromUtf8(r.xml));
  if (!r.numero.isEmpty()) Label14[35]->setText(r.numero);
  guardanapasta(texto(0), r.numero, QStringLiteral("-nfse.xml"), r.xml);
  habilitaenviarrps(false);
  idanfe->setEnabled(true);
  common::exibemensagem(r.mensagem, ui::vbInformation, common::shared().titulomsg);
}

bool pedidos::cancelanfsenacional(const QString& entrada) {
  chama(QStringLiteral("cancelanfsenacional"));
  const common::IssuingCompany& e = common::empresa();
  const std::optional<nfe::Certificado> certificado = certificadonacional(*this);
  if (!certificado) return false;
  // The form's reasons in the layout's codes: a duplicate goes as "other".
  const QString codigo = entrada.left(1) == QLatin1String("1") || entrada.left(1) == QLatin1String("2") ? entrada.left(1)
                                                                                                        : QStringLiteral("9");
  const QString observacao = Text1->text().trimmed();
  const QString motivo = observacao.size() >= 15 ? observacao : entrada.mid(4).trimmed();
  const nfse::Nacional api(configuracaonacional(e.destinonfse), *certificado);
  CancelamentoNacional c;
  {
    const ui::WaitCursor ampulheta;
    c = fiscal::cancelanfsenacional(common::bnc(), texto(11), e.destinonfse, codigo, motivo, entrada, *certificado, api,
                                    ui::clock().now());
  }
  if (!c.cancelada) {
    aviso(c.mensagem);
    return false;
  }
  guardanapasta(this->texto(0), Label14[35]->text().trimmed(), QStringLiteral("-nfse-Can.xml"), c.evento);
  const QString texto = c.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  escreve(84, texto);
  escreve(63, texto);
  CAncelarnf->setEnabled(false);
  common::exibemensagem(c.mensagem, ui::vbInformation, common::shared().titulomsg);
  return true;
}

}  // namespace fiscal
