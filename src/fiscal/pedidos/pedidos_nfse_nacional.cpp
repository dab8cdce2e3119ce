// The service note through the national NFS-e issuer: the saved note, the
// certificate, the DPS signed and sent, and what the issuer answered told
// and shown on the form.

#include <QDir>
#include <QFileInfo>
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
#include "fiscal/nfe/componente.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfse/consulta_record.h"
#include "fiscal/nfse/dps_record.h"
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
// A refusal that says what to type where: in the platform's box, which
// stays until it is read.
void recusa(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg); }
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
  c.raizes = raizesdasautoridades();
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

// An answer of the issuer that was not recorded, kept for support beside
// the note's files as "Resposta-" + the DPS + the moment; its path, or
// empty when it could not be written.
QString guardaresposta(const QString& cliente, const QString& iddps, const QByteArray& resposta) {
  if (resposta.isEmpty() || !nomedearquivoseguro(iddps)) return {};
  const QString pasta = pastadocliente(estadofiscal().pastanfse, 4, cliente, {});
  if (pasta.isEmpty()) return {};
  common::criapasta(pasta);
  const QString arquivo = QDir(pasta).filePath(QStringLiteral("Resposta-%1-%2.txt")
                                                   .arg(iddps, ui::clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
  SALVA_NF(QString::fromUtf8(resposta), arquivo);
  return QFileInfo::exists(arquivo) ? arquivo : QString();
}

// The certificate chosen into the form's t(43), opened; nothing, told,
// otherwise.
std::optional<nfe::Certificado> certificadonacional(pedidos& f) {
  f.escreve(43, f.escolhecertificado());
  if (!f.estado.certificadook) return std::nullopt;
  std::optional<nfe::Certificado> c =
      nfe::Certificados::daexecucao().aberto(QDir(estadofiscal().pastacertificado).absoluteFilePath(f.estado.nomecertificado));
  if (!c || !c->aberto()) {
    aviso(QStringLiteral("O certificado %1 não está aberto.").arg(f.estado.nomecertificado));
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
  if (const QString escolha = rotanaoescolhida(common::bnc()); !escolha.isEmpty()) {
    recusa(escolha);
    return;
  }
  const std::optional<nfe::Certificado> certificado = certificadonacional(*this);
  if (!certificado) return;
  const common::NfseDestino destino = destinonacional(common::bnc(), estadofiscal().ambiente);
  const nfse::Nacional api(configuracaonacional(destino), *certificado);
  EmissaoNacional r;
  {
    const ui::WaitCursor ampulheta;
    r = fiscal::emitenfsenacional(common::bnc(), texto(11), destino, *certificado, api, ui::clock().now());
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
  if (r.resultado == EmissaoNacional::Invalida) {
    const QString guardada = guardaresposta(texto(0), r.iddps, r.resposta);
    recusa(guardada.isEmpty() ? r.mensagem : r.mensagem + QStringLiteral("\r\nA resposta do emissor está em ") + guardada);
    return;
  }
  // Refused before anything was sent: it names what is missing and where.
  if (r.resultado == EmissaoNacional::Falhou) return recusa(r.mensagem);
  aviso(r.mensagem);
}

void pedidos::consultanfsenacional() {
  chama(QStringLiteral("consultanfsenacional"));
  const std::optional<nfe::Certificado> certificado = certificadonacional(*this);
  if (!certificado) return;
  const nfse::Nacional api(configuracaonacional(destinonacional(common::bnc(), estadofiscal().ambiente)), *certificado);
  EmissaoNacional r;
  {
    const ui::WaitCursor ampulheta;
    r = fiscal::consultanfsenacional(common::bnc(), texto(11), api);
  }
  if (r.resultado == EmissaoNacional::Invalida) {
    const QString guardada = guardaresposta(texto(0), r.iddps, r.resposta);
    recusa(guardada.isEmpty() ? r.mensagem : r.mensagem + QStringLiteral("\r\nA resposta do emissor está em ") + guardada);
    return;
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
  const std::optional<nfe::Certificado> certificado = certificadonacional(*this);
  if (!certificado) return false;
  // The form's reasons in the layout's codes: a duplicate goes as "other".
  const QString codigo = entrada.left(1) == QLatin1String("1") || entrada.left(1) == QLatin1String("2") ? entrada.left(1)
                                                                                                        : QStringLiteral("9");
  const QString observacao = Text1->text().trimmed();
  const QString motivo = observacao.size() >= 15 ? observacao : entrada.mid(4).trimmed();
  const common::NfseDestino destino = destinonacional(common::bnc(), estadofiscal().ambiente);
  const nfse::Nacional api(configuracaonacional(destino), *certificado);
  CancelamentoNacional c;
  {
    const ui::WaitCursor ampulheta;
    c = fiscal::cancelanfsenacional(common::bnc(), texto(11), destino, codigo, motivo, entrada, *certificado, api,
                                    ui::clock().now());
  }
  if (!c.cancelada) {
    const QString guardada = guardaresposta(this->texto(0), QStringLiteral("CAN") + digitosde(Label14[35]->text()), c.resposta);
    aviso(guardada.isEmpty() ? c.mensagem : c.mensagem + QStringLiteral("\r\nA resposta do emissor está em ") + guardada);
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
