// The NF-e transmission of the note form: the certificate, the signed
// batch sent, its result fetched and recorded, and the emission actions
// around them (the result asked by hand, a service batch's protocol, the
// national query page, the environment box).

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/folders.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/setting_files.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/componente.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfe/retornos.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_nfe.h"
#include "fiscal/servicos_sefaz_record.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_base.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/rights.h"

namespace fiscal {
namespace {

const QChar CR(13);

// The error log of the call; a log that cannot be written is dropped.
void gravalog(int status, const QString& mensagem, const QString& dados, const QString& retorno, const QString& xml) {
  ui::resumeNext([&] { gravalogerro(status, mensagem, QString(), dados, retorno, xml); });
}

// A document the component answered, written beside the note's file; an
// empty answer (the component failed before signing) keeps what is there.
void gravadocumento(const QString& documento, const QString& caminho) {
  if (!documento.isEmpty()) SALVA_NF(documento, caminho);
}

// The signed file's name: "." in the file name (not in its folders)
// becomes "_assinado.".
QString caminhoassinado(const QString& caminho) {
  // The extension goes with the dot: "123-nfe.XML" becomes "123-nfe_assinado.XML", the same name
  // bautoriza builds by hand to find the file, so the two must change together. Every dot of the
  // name is replaced, not just the last one.
  const QFileInfo i(caminho);
  return i.dir().filePath(i.fileName().replace(u'.', QStringLiteral("_assinado.")));
}

// The message of a reception out of order.
QString recepcaofora(int status, const QString& mensagem, const QString& texto, const QString& recibo) {
  return QString::number(status) + u'-' + mensagem + CR + CR + texto + recibo;
}

// Both ends count. With 35 as the limit, 1 and 35 are failures while 0 and 36 are not. The senders
// pass 35 and registraveredito passes 40, so the same status can be a failure of the layer in one
// and not in the other.
bool falhadacamada(int status, int ultima) { return status >= 1 && status <= ultima; }

}  // namespace

// It only asks. The caller writes the log on true, because only the caller holds the request, the
// answer and the XML to put in it.
bool oferecelog(const QString& titulo, int status, const QString& mensagem) {
  const QString texto = QStringLiteral("Descrição do erro: ") + CR + CR + QString::number(status) + u'-' + mensagem + CR + CR +
                        QStringLiteral("Deseja gravar o log de erro?");
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbCritical, titulo) == ui::vbYes;
}

// An empty path, a folder, a missing file or one that does not open gives nullopt. A file that is
// there but empty gives an empty string, which callers testing only for a value take as read.
std::optional<QString> learquivo(const QString& caminho) {
  QFile f(caminho);
  if (caminho.isEmpty() || !QFileInfo(caminho).isFile() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(f.readAll());
}

// The refusal is shown here, so a caller has only to return on false.
bool podegravar() {
  if (security::direitos().podegravar) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), ui::vbExclamation, common::shared().titulomsg);
  return false;
}

// The form's own factory goes first when it is set. Otherwise the component is made for the
// certificate folder, and the qualified name is needed to reach the namespace's function of the
// same name. Each call makes a new component, owned by the caller.
std::unique_ptr<nfe::Transmissor> pedidos::novocomponentenfe() {
  return componentenfe ? componentenfe() : fiscal::componentenfe(estadofiscal().pastacertificado);
}

// The chosen name comes back twice: as the return value and in estado.nomecertificado, which the
// component fills and certificadoemuso prefers from then on. A failure returns an empty string.
QString pedidos::escolhecertificado() {
  chama(QStringLiteral("escolhecertificado"));
  estado.nomecertificado.clear();
  QString mensagem;
  const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
  const int codigo = componente->EscolheCertificado2G(estado.nomecertificado, mensagem);
  const int tipo = common::shared().tiponota;
  if (tipo != 3 && tipo != 4 && tipo != 5) return {};
  // The flag goes down here because certificadodasessao judges the choice by certificadook and not
  // by the returned name.
  if (codigo != nfe::CertificadoEscolhido) {
    ui::dialogs().msgBox(QString::number(codigo) + QStringLiteral(" - ") + mensagem, ui::vbInformation | ui::vbOKOnly,
                         QStringLiteral("Certificado Digital"));
    unsetCursor();
    estado.certificadook = false;
    return {};
  }
  const QString pasta = estadofiscal().pastacertificado;
  // The folder must be there before the file is written. A write that fails only warns: the name
  // is already in estado, so the choice still holds for this form.
  common::criapasta(pasta);
  if (!common::gravaarquivoconfig(pasta, QStringLiteral("certificado.txt"), estado.nomecertificado + QStringLiteral("\r\n")))
    common::exibemensagem(QStringLiteral("Não foi possível gravar o certificado escolhido em ") + pasta, ui::vbExclamation);
  estado.certificadook = true;
  return estado.nomecertificado;
}

// --- The signed batch --------------------------------------------------------------

void pedidos::assinaenvianfe() {
  // Two ways start here. When autorizacaosincrona says so, the whole work passes to
  // autorizasincrona. Otherwise the batch is sent, its receipt goes to box 45, and bautoriza
  // fetches the verdict later with that receipt and the signed file saved here.
  chama(QStringLiteral("assinaenvianfe"));
  const int tipo = common::shared().tiponota;
  const db::SqlCondition identidade = identidadedanota(tipo, texto(11), common::empresa());
  // Both flags are reset before any return, so they speak of this sending alone. falhaenvionfe
  // becomes 1 when the layer fails or the authority may hold the note without having answered.
  // respostasincrona becomes true only in autorizasincrona.
  estado.falhaenvionfe = 0;
  estado.respostasincrona = false;
  estado.nomecertificado = certificadoemuso();
  const QString autorizador = cbws->currentText();
  Text2->clear();
  Text3->clear();

  // The NFC-e's file is in its consumer's folder, the NF-e's in its client's.
  const QString pasta = pastadocliente(estadofiscal().pastanfe, tipo, texto(0), Text13[0]->text());
  const QString arquivo =
      QDir(pasta).filePath(texto(44) + (tipo == 5 ? QStringLiteral("-nfce.XML") : QStringLiteral("-nfe.XML")));
  const QString assinado = caminhoassinado(arquivo);
  estado.arquivoxml = assinado;
  // From the day the authority ends the asynchronous batch in the
  // environment, each note is asked alone and synchronously.
  if (autorizacaosincrona(common::bancsenha(), estadofiscal().ambiente, tipo == 5 ? 65 : 55, ui::clock().today()))
    return autorizasincrona(arquivo);
  std::optional<QString> lido = learquivo(arquivo);
  if (!lido) {
    common::exibemensagem(QStringLiteral("O Arquivo ") + arquivo + QStringLiteral(" Não foi Gerado.."), ui::vbExclamation,
                          common::shared().titulomsg);
    return;
  }
  QString xml = *lido;
  Text2->setPlainText(xml);

  const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
  setCursor(Qt::WaitCursor);
  QString dados, retorno, mensagem, recibo, saida1, saida2;
  int status = 0;
  // One call signs and sends. The signed document is the return value, while the request, the
  // answer, the status and the receipt come back through the arguments.
  const QString documento = componente->EnviaLoteNFe2G(autorizador, xml, estado.nomecertificado, VersaoLeiaute, dados, retorno,
                                                       status, mensagem, recibo, saida1, saida2, {}, {}, {});
  unsetCursor();
  Text3->setPlainText(retorno);
  // The receipt is written before the status is looked at, because the 103 branch below and later
  // bautoriza read it from this box. An empty receipt clears what the box held.
  escreve(45, recibo);

  if (falhadacamada(status, 35)) {
    estado.falhaenvionfe = 1;
    if (oferecelog(TituloFalha, status, mensagem)) gravalog(status, mensagem, dados, retorno, xml);
    gravadocumento(documento, assinado);
  } else if (status == 103) {
    // The authority has already taken the batch, so an error while recording it must not stop the
    // steps below, above all the saving of the signed file.
    ui::resumeNext([&] { registraenvio(common::bnc(), tipo, identidade, estadofiscal().ambiente == 1, texto(45)); });
    Check1[2]->setChecked(true);
    // bautoriza needs this file to ask for the result. Without it, it returns before calling the
    // component.
    gravadocumento(documento, assinado);
    vbact->hide();
    idanfe->setEnabled(true);
  } else if (status == 108 || status == 109) {
    common::exibemensagem(recepcaofora(status, mensagem,
                                       QStringLiteral("O Web Service com problemas de recepção, adote o processo de "
                                                      "contingência se a emissão da NF-e for urgente."),
                                       recibo),
                          ui::vbInformation, QStringLiteral("Atenção: WS com problemas na recepção!"));
    vbact->hide();
    gravadocumento(documento, assinado);
  } else if (status == 129) {
    // The authority no longer takes the batch there: the note is asked
    // synchronously at once (the batch was refused whole).
    autorizasincrona(arquivo);
  } else {
    if (oferecelog(TituloRejeicao, status, mensagem)) {
      gravalog(status, mensagem, dados, retorno, xml);
      vbact->hide();
    }
    // Saved outside the question about the log, so the signed document is kept whatever the user
    // answers.
    gravadocumento(documento, assinado);
  }
  unsetCursor();
}

// Takes the path of the unsigned file and derives the signed one from it. The note is signed, or
// taken as it was kept from an earlier try, then sent alone. The answers that are no verdict are
// dealt with here one by one, each with its own return, and what is left goes to registraveredito.
void pedidos::autorizasincrona(const QString& arquivo) {
  const int tipo = common::shared().tiponota;
  const QString chave = texto(44);
  const QString caminho = caminhoassinado(arquivo);
  const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
  try {
    // A note asked before without a verdict goes again as it went, never
    // signed anew: the authority may hold it.
    std::optional<QString> assinado = autorizacaopendente(common::bnc(), chave);
    // Passed on to AutorizaNFe2G, so that a note which may already be with the authority is looked
    // up by its key before it is sent again.
    const bool talvezrecebida = assinado.has_value();
    if (!assinado) {
      const std::optional<QString> lido = learquivo(arquivo);
      if (!lido) {
        common::exibemensagem(QStringLiteral("O Arquivo ") + arquivo + QStringLiteral(" Não foi Gerado.."), ui::vbExclamation,
                              common::shared().titulomsg);
        return;
      }
      Text2->setPlainText(*lido);
      QString documento, mensagem;
      // Zero means signed. With any other status nothing has left and nothing is kept as pending,
      // so the next try reads the file and signs again.
      const int status = componente->AssinaNFe2G(*lido, estado.nomecertificado, documento, mensagem);
      if (status != 0) {
        estado.falhaenvionfe = 1;
        if (oferecelog(TituloFalha, status, mensagem)) gravalog(status, mensagem, {}, {}, *lido);
        return;
      }
      // Kept before it leaves: the note the authority may receive.
      gravadocumento(documento, caminho);
      // This must come before the sending. An error thrown here goes to the catch with the note
      // still unsent, so no newly signed note leaves without the copy that a later try would need.
      guardaautorizacaopendente(common::bnc(), chave, documento);
      assinado = documento;
    }
    setCursor(Qt::WaitCursor);
    const nfe::Autorizacao a =
        componente->AutorizaNFe2G(cbws->currentText(), *assinado, estado.nomecertificado, talvezrecebida);
    unsetCursor();
    Text2->setPlainText(a.pedido);
    Text3->setPlainText(a.resposta);
    const QString motivo = QString::number(a.status) + u'-' + a.mensagem + CR + CR;

    // Tested before the status, so a missing answer is not taken for a failure or a rejection. The
    // return comes before the pending note is deleted, and the next call therefore finds that same
    // signed document.
    if (a.talvezrecebida) {
      estado.falhaenvionfe = 1;
      common::exibemensagem(
          motivo + QStringLiteral("A SEFAZ pode ter recebido esta nota, e ela não foi enviada de novo. No próximo envio ela "
                                  "é consultada pela chave antes de tudo e, se a SEFAZ não a tiver, vai a mesma nota assinada."),
          ui::vbExclamation, QStringLiteral("Atenção: a SEFAZ não respondeu!"));
      return;
    }
    // The pending note stays here as well. The next sending reuses it with talvezrecebida true,
    // even if this one never reached the authority.
    if (falhadacamada(a.status, 35)) {
      estado.falhaenvionfe = 1;
      if (oferecelog(TituloFalha, a.status, a.mensagem)) gravalog(a.status, a.mensagem, a.pedido, a.resposta, *assinado);
      return;
    }
    // The authority read the request: what it answered is recorded, and the
    // note kept for it let go.
    apagaautorizacaopendente(common::bnc(), chave);
    if (a.status == 103) {
      // Taken for processing: its result comes by the receipt.
      escreve(45, a.recibo);
      // Unlike in assinaenvianfe, an error here is not swallowed: it goes to the catch, with the
      // receipt already in box 45 for bautoriza to use.
      registraenvio(common::bnc(), tipo, identidadedanota(tipo, texto(11), common::empresa()), estadofiscal().ambiente == 1,
                    a.recibo);
      Check1[2]->setChecked(true);
      vbact->hide();
      idanfe->setEnabled(true);
      return;
    }
    // Set after the 103 branch has returned, so it stays false for a note whose result is still to
    // be fetched by receipt.
    estado.respostasincrona = true;
    // The pending note was let go above, so a new try after this answer signs the file again.
    if (a.status == 108 || a.status == 109) {
      common::exibemensagem(recepcaofora(a.status, a.mensagem,
                                         QStringLiteral("O Web Service com problemas de recepção, adote o processo de "
                                                        "contingência se a emissão da NF-e for urgente."),
                                         QString()),
                            ui::vbInformation, QStringLiteral("Atenção: WS com problemas na recepção!"));
      vbact->hide();
      return;
    }
    // A duplicate the authority holds under another content, or another
    // note of the number under another key: nothing of this note changes.
    if (a.outroconteudo || a.status == 539) {
      // This local text hides the form's texto() until the end of the block, so no box can be read
      // by that name in here. When both conditions hold, the message about the other content is
      // the one shown.
      const QString texto =
          a.outroconteudo
              ? QStringLiteral("A SEFAZ já tem, sob a chave %1, uma nota de outro conteúdo assinado: esta não foi autorizada e "
                               "nada foi gravado nela. Confira na SEFAZ a nota que ela tem sob esta chave antes de emitir outra.")
                    .arg(chave)
              : QStringLiteral("A SEFAZ já tem outra nota com este número e série, sob outra chave de acesso: esta não foi "
                               "autorizada e nada foi gravado nela. Confira a outra chave na SEFAZ antes de emitir de novo.");
      common::exibemensagem(motivo + texto, ui::vbExclamation, QStringLiteral("Atenção: NF-e em duplicidade!"));
      vbact->hide();
      return;
    }
    // The protocol takes the place in box 45 that the receipt has in the batch way, and
    // registraveredito reads it from there. A rejection leaves the box as it was.
    if (nfe::notaautorizada(a.status) || nfe::notadenegada(a.status)) {
      escreve(45, a.protocolo);
      registraenvio(common::bnc(), tipo, identidadedanota(tipo, texto(11), common::empresa()), estadofiscal().ambiente == 1,
                    a.protocolo);
      Check1[2]->setChecked(true);
    }
    registraveredito(a, *assinado);
  } catch (const platform::NumberedError& e) {
    // The error may come between the two cursor calls above, so the wait cursor is taken off here
    // too. What was recorded before the error stays recorded.
    unsetCursor();
    common::exibemensagem(QStringLiteral("Erro ao pegar autorização na linha:0 ") + QString::number(e.number()) +
                              QStringLiteral(" - ") + platform::errorText(e),
                          ui::vbExclamation, QStringLiteral("assinaenvianfe"));
  }
}

// --- The batch's result ------------------------------------------------------------

void pedidos::bautoriza() {
  // Fetches the verdict of a batch sent before. It depends on two things a 103 leaves behind: the
  // signed file in the note's folder and the receipt in box 45.
  chama(QStringLiteral("bautoriza"));
  const int tipo = common::shared().tiponota;
  try {
    estado.nomecertificado = certificadoemuso();
    const QString autorizador = cbws->currentText();
    Text2->clear();
    Text3->clear();
    const QString pasta = pastadocliente(estadofiscal().pastanfe, tipo, texto(0), Text13[0]->text());
    // The name must match what caminhoassinado gives for the file sent: key "123" of kind 5 gives
    // "123-nfce_assinado.XML", any other kind "123-nfe_assinado.XML".
    const QString assinado = QDir(pasta).filePath(
        texto(44) + (tipo == 5 ? QStringLiteral("-nfce_assinado.XML") : QStringLiteral("-nfe_assinado.XML")));
    std::optional<QString> lido = learquivo(assinado);
    if (!lido) {
      vbact->hide();
      unsetCursor();
      return;
    }
    QString xml = *lido;
    if (texto(45).isEmpty()) {
      common::exibemensagem(QStringLiteral("Necessário informar o número do recibo para buscar o resultado do processamento!"),
                            ui::vbCritical, QStringLiteral("Atenção:"));
      return;
    }

    const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
    setCursor(Qt::WaitCursor);
    // The result is gathered in the same structure the synchronous way receives, so that
    // registraveredito can serve both. The authorised document is the return value, the rest are
    // arguments.
    nfe::Autorizacao a;
    QString saida1, saida2;
    a.procnfe = componente->BuscaRetornoLote2G(autorizador, estadofiscal().ambiente, xml, texto(45), estado.nomecertificado,
                                               VersaoLeiaute, a.pedido, a.resposta, a.status, a.mensagem, a.protocolo,
                                               a.datahora, saida1, saida2, {}, {}, {});
    unsetCursor();
    Text2->setPlainText(a.pedido);
    Text3->setPlainText(a.resposta);
    registraveredito(a, xml);
  } catch (const platform::NumberedError& e) {
    unsetCursor();
    common::exibemensagem(QStringLiteral("Erro ao pegar autorização na linha:0 ") + QString::number(e.number()) +
                              QStringLiteral(" - ") + platform::errorText(e),
                          ui::vbExclamation, QStringLiteral("bautoriza"));
  }
}

// Both ways end here. The authorisation already recorded is read first, then the status picks the
// one branch that records or reports, and the receivables are deleted last, if at all. The xml
// argument serves only the error log.
void pedidos::registraveredito(const nfe::Autorizacao& a, const QString& xml) {
  const int tipo = common::shared().tiponota;
  const db::SqlCondition identidade = identidadedanota(tipo, texto(11), common::empresa());
  const QString pasta = pastadocliente(estadofiscal().pastanfe, tipo, texto(0), Text13[0]->text());
  const int status = a.status;
  const QString& mensagem = a.mensagem;
  // A note authorised already keeps its authorisation, its procNFe and
  // its receivables whatever a later answer says; the box shows it.
  const std::optional<QString> autorizada = autorizacaodanota(common::bnc(), tipo, identidade);
  // Without an earlier authorisation the box shows the receipt or protocol for now. The authorised
  // branch below overwrites it once the new one is recorded.
  escreve(46, autorizada.value_or(texto(45)));
  const QString arquivoproc = QDir(pasta).filePath(texto(44) + QStringLiteral("-procNFe.XML"));
  estado.arquivoxml = arquivoproc;
  // This number is what apagaconta receives at the end. With the flag off, numeroitem keeps the
  // value it had.
  if (estado.flagsnatureza[1]) numeroitem = parcelasemuso();
  // The stamp without its offset, so the box reads as a date and time.
  const QString data = reescrevecarimbo(a.datahora, Carimbo::SemFuso);
  const QString motivo = QString::number(status) + u'-' + mensagem;

  // A denial or a rejection is the note's verdict: its receivables go.
  // A batch in processing or not found, a service out of order or a
  // failure of the layer may still end in an authorisation: they stay.
  bool apagar = false;
  // Leaves at once for a note already authorised, so neither its row nor its procNFe is touched by
  // a later denial.
  const auto denega = [&] {
    if (autorizada) return;
    // The row is marked whatever the answer to the log; a missing row records nothing.
    registradenegacao(common::bnc(), tipo, texto(11), common::empresa(),
                      QStringLiteral(" Denegada:Irregularidade fiscal do destinatário ") + a.protocolo + data);
    gravadocumento(a.procnfe, arquivoproc);
    apagar = true;
  };
  if (falhadacamada(status, 40)) {
    if (oferecelog(TituloFalha, status, mensagem)) gravalog(status, mensagem, a.pedido, a.resposta, xml);
  } else if (status == 101) {
    common::exibemensagem(motivo + CR + CR +
                              QStringLiteral("A NF-e foi denegada, guarde o número do protocolo de denegação de uso (") +
                              a.protocolo + QStringLiteral(") e respectivo procNFe (NF-e + denegação de uso)."),
                          ui::vbInformation, QStringLiteral("Atenção: NF-e denegada!"));
    denega();
  } else if (nfe::notadenegada(status)) {
    if (oferecelog(TituloRejeicao, status, mensagem)) gravalog(status, mensagem, a.pedido, a.resposta, xml);
    vbact->hide();
    denega();
  } else if (nfe::notaautorizada(status)) {
    // Protocol, a space and the stamp: this is the text recorded in the note and shown in box 46.
    const QString autorizacao = a.protocolo + u' ' + data;
    // The PDF's name keeps the hyphen: "<key>-.PDF".
    const QString arquivopdf = arquivoproc.left(arquivoproc.size() - QStringLiteral("procNFe.XML").size()) + QStringLiteral(".PDF");
    // The box and the mark on the products follow only when the authorisation was really recorded.
    // The DANFE button and the procNFe file do not depend on it, so the authorised document is
    // saved either way.
    if (registraautorizacao(common::bnc(), tipo, identidade, autorizacao, arquivoproc, arquivopdf)) {
      escreve(46, autorizacao);
      marcanotaprodutos(common::bnc7(), texto(0), texto(11));
    }
    idanfe->setEnabled(true);
    gravadocumento(a.procnfe, arquivoproc);
  } else if (status == 105 || status == 106) {
    // Nothing is recorded or deleted, and box 45 keeps the receipt, so the same result can be
    // asked for again.
    common::exibemensagem(QString::number(status) + QStringLiteral(" - ") + mensagem, ui::vbInformation,
                          status == 105 ? QStringLiteral("Atenção: Lote em processamento")
                                        : QStringLiteral("Atenção: Lote não localizado"));
  } else if (status == 108 || status == 109) {
    common::exibemensagem(recepcaofora(status, mensagem,
                                       QStringLiteral("O Web Service está com problemas de recepção, adote o processo de "
                                                      "contingência se a emissão da NF-e for urgente."),
                                       texto(45)),
                          ui::vbInformation, QStringLiteral("Atenção: WS com problemas na recepção!"));
  } else {
    // Any status not named above counts as a rejection, so a new status that may still end in an
    // authorisation needs its own branch before this one, or the receivables are lost.
    if (oferecelog(TituloRejeicao, status, mensagem)) gravalog(status, mensagem, a.pedido, a.resposta, xml);
    apagar = true;
  }
  // The second test is needed because the rejection branch sets apagar without looking at
  // autorizada. A note authorised before and now answered with a rejection arrives with apagar
  // true and still keeps its receivables.
  if (apagar && !autorizada) apagaconta(numeroitem);
}

// --- The emission actions ----------------------------------------------------------

QString pedidos::certificadoemuso() const {
  // The name chosen in this form wins over box 43, and is used as it is. Only the box's text is
  // trimmed, so a box with nothing but spaces counts as no certificate.
  return estado.nomecertificado.isEmpty() ? texto(43).trimmed() : estado.nomecertificado;
}

bool pedidos::certificadodasessao() {
  // Both are needed: a name left in the box does not do until a certificate has been chosen in
  // this session. The flag lives in the startup state and not in this form, so one choice serves
  // later calls too.
  if (!certificadoemuso().isEmpty() && core::startup().certificadoescolhido) return true;
  // The box takes the result even when the choice failed, and is then empty. Success is read from
  // certificadook on the next line.
  escreve(43, escolhecertificado());
  if (!estado.certificadook) {
    unsetCursor();
    return false;
  }
  core::startup().certificadoescolhido = true;
  return true;
}

void pedidos::CommandXPFree1_Click() {
  if (certificadodasessao()) bautoriza();
}

void pedidos::CommandXPFree22_Click() {
  if (common::shared().tiponota != 4) return;
  // A filled label stops the recording as well as the clearing, since both would touch a protocol
  // already authorised.
  if (!Label14[35]->text().isEmpty()) {
    common::exibemensagem(
        QStringLiteral("Esta nota Fiscal ja foi Transmitida e ja esta autorizada impossivel apagar o protocolo!!"));
    return;
  }
  // The button's caption decides the action. Any text other than exactly this one clears the
  // protocol, so changing the caption on the form changes what the click does.
  const bool gravar = CommandXPFree22->text() == QLatin1String("Gravar Protocolo");
  // Only recording needs a protocol in the box. Clearing goes on even with the box empty.
  if (gravar && texto(82).isEmpty()) return;
  if (!podegravar()) return;
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  if (gravar) {
    gravaprotocolorps(common::bnc(), texto(11), texto(82), filtro);
  } else {
    // Copied before the box is emptied, because the deletion finds its rows by this value.
    const QString protocolo = texto(82);
    escreve(82, QString());
    apagaprotocolorps(common::bnc(), protocolo, filtro);
  }
  common::exibemensagem(QStringLiteral("Pronto!!"));
  // A batch recorded by hand is not sent again; a cleared one may be.
  for (QPushButton* b : {CommandXPFree10, CAncelarnf, CommandXPFree18}) b->setEnabled(!gravar);
}

void pedidos::Command8_Click() {
  ui::dialogs().msgBox(
      QStringLiteral("Quando o navegador abrir basta usar CRTL + V para colar a chave de acesso na pagina da receita!"),
      ui::vbOKOnly, QString());
  // Emptied first, so that when no key is found below the user does not paste some older text into
  // the page.
  ui::shell().clearClipboard();
  const db::RecordSet& lista = db::sharedRecordSet(QStringLiteral("rsgeral3"));
  QString chave;
  // The key is taken from the row where the shared set stands now. A closed or empty set, a
  // position outside the rows or a null field leaves the key empty, and the method ends without
  // opening anything.
  if (lista.isOpen() && lista.count() > 0 && !lista.eof() && !lista.bof()) {
    const db::Value v = lista[QStringLiteral("chaveacesso")];
    if (!v.isNull()) chave = v.text();
  }
  if (chave.isEmpty()) return;
  // Done before the page is checked, so the key can be pasted by hand even when no page is
  // configured.
  ui::shell().setClipboardText(chave);
  const QString pagina = common::instalacao().paginaconsultanfe;
  if (pagina.isEmpty()) {
    common::exibemensagem(QStringLiteral("A página de consulta da NF-e não está configurada nesta instalação."));
    return;
  }
  if (!ui::forms().has(QStringLiteral("brow"))) return;
  ui::FormBase* brow = ui::forms().get(QStringLiteral("brow"));
  if (!brow) return;
  // The property, the address in caminhoarquivo and the visible parts are all set before the form
  // is shown, since a modal form holds this method until it closes.
  brow->setProperty("consultachave", true);
  common::shared().caminhoarquivo = pagina;
  if (auto* extrair = brow->findChild<QWidget*>(QStringLiteral("CommandXPFree1"))) extrair->setVisible(true);
  if (auto* quadro = brow->findChild<QWidget*>(QStringLiteral("Frame1"))) quadro->setVisible(false);
  ui::forms().show(QStringLiteral("brow"), ui::ShowMode::Modal);
  // The form is looked up again and not used through the old pointer, because closing it may have
  // unloaded it. If it is still loaded the property is taken back, so that it does not carry over
  // to its next opening.
  if (ui::FormBase* aberto = ui::forms().loaded(QStringLiteral("brow"))) aberto->setProperty("consultachave", false);
}

void pedidos::emitc_Click() {}

// Only the second item (index 1) gives environment 1. The others, and an empty selection (index
// -1), give 2. The senders read this value when they choose the synchronous way and when they
// record the sending.
void pedidos::Combo2_LostFocus() { estadofiscal().ambiente = Combo2->currentIndex() == 1 ? 1 : 2; }

}  // namespace fiscal
