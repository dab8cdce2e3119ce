// The note form's events on an NF-e after it was sent: the cancellation
// and the cancellation-status query, the authority's answer for a signed
// note taken back into the note (from the saved-notes list or the note on
// the form), the protocol of a cancellation made elsewhere, and the
// invalidation of an unused number. Every look-up and write carries the
// company filter and binds its values; the component's status is reset
// before each call, so a call that failed runs the failure branch.

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <utility>

#include "common/dates.h"
#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "core/startup_state.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfe/retornos.h"
#include "fiscal/note_header_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_nfe.h"
#include "fiscal/servicos_sefaz_record.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"

namespace fiscal {

// Both parts must hold or the path comes back empty: the client's folder from pastadocliente and a
// name that nomedearquivo accepts. Callers lean on that empty result: substitui writes nothing for
// it, and pegcan_Click treats it like a file that is not there. cpf matters to the NFC-e folder
// and is passed empty for other notes.
QString arquivodocliente(int tiponota, const QString& codigo, const QString& cpf, const QString& nome) {
  const QString pasta = pastadocliente(estadofiscal().pastanfe, tiponota, codigo, cpf);
  return pasta.isEmpty() || !common::nomedearquivo(nome) ? QString() : QDir(pasta).filePath(nome);
}

// Keyed by type, number and issuing company together, so the same number under another type or
// company is not found. No match gives a set at its end; callers test eof() before reading a
// column.
db::RecordSet cabecalhodanota(int tiponota, const QString& numero) {
  return lecabecalho(common::bnc(), tiponota, identidadedanota(tiponota, numero, common::empresa()));
}

// An empty path is the agreed sign for "no file to keep" and ends quietly. Otherwise the folder is
// created first, since the client's folder may not exist before its first file.
void substitui(const QString& caminho, const QString& texto) {
  if (caminho.isEmpty()) return;
  common::criapasta(QFileInfo(caminho).absolutePath());
  SALVA_NF(texto, caminho);
}

namespace {

// The step past the cancellation's last.
constexpr int FimDoCancelamento = 1000;

// Sets the columns of a note's header row.
void gravacabecalho(int tiponota, const QString& numero, const std::vector<std::pair<QString, QVariant>>& colunas) {
  gravanocabecalho(common::bnc(), tiponota, identidadedanota(tiponota, numero, common::empresa()), colunas);
}

}  // namespace

// --- The cancellation ------------------------------------------------------------------

namespace {

// What both cancellation routines take from the form once its checks passed.
struct PedidoCancelamento {
  QString autorizador, chave, protocolo;
};

}  // namespace

// The common start of cancelanfe and cancelanfeX: the panel, the
// certificate, the key and the authorisation protocol.
static std::optional<PedidoCancelamento> iniciacancelamento(pedidos& f, bool centraliza) {
  // Centres the panel in the form: a form 1000 wide and a panel 400 wide put its left edge at 300.
  // Only cancelanfe asks for this; the status query leaves the panel where it stands.
  if (centraliza) f.vbact->move((f.width() - f.vbact->width()) / 2, (f.height() - f.vbact->height()) / 2);
  f.vbact->show();
  f.vbact->raise();
  // Cleared before the checks, so an attempt refused below does not leave the previous request and
  // reply on the panel.
  f.Text2->clear();
  f.Text3->clear();
  if (!f.certificadodasessao()) return std::nullopt;
  f.estado.nomecertificado = f.certificadoemuso();
  // Box 46 holds the protocol, a blank and the date, as pegaprotocolo writes it on an
  // authorisation. The service takes the protocol alone, hence the cut at 15 characters.
  PedidoCancelamento p{f.cbws->currentText(), f.texto(44), f.texto(46).left(15)};
  const QString atencao = QStringLiteral("Atenção:");
  if (p.chave.isEmpty()) {
    common::exibemensagem(QStringLiteral("Necessário informar a chave de acesso da NF-e para cancelamento da NF-e."),
                          ui::vbCritical, atencao);
    return std::nullopt;
  }
  if (p.protocolo.isEmpty()) {
    common::exibemensagem(
        QStringLiteral("Necessário informar o número do protocolo da autorização de uso da NF-e para cancelamento da NF-e."),
        ui::vbCritical, atencao);
    return std::nullopt;
  }
  return p;
}

// Answers true only when the authority took the cancellation and every later step ran without an
// error. A failed check returns false before any contact with the service, and the panel stays
// open so the user can complete the data.
bool pedidos::cancelanfe() {
  chama(QStringLiteral("cancelanfe"));
  const std::optional<PedidoCancelamento> p = iniciacancelamento(*this, true);
  if (!p) return false;
  const QString justificativa = Text1->text();
  // Exactly 15 characters pass and 14 are refused. The text is read once here, and this same copy
  // goes into the event.
  if (justificativa.size() < 15) {
    common::exibemensagem(QStringLiteral("Necessário informar a justificativa com no mínimo 15 caracteres"), ui::vbCritical,
                          QStringLiteral("Atenção:"));
    return false;
  }
  const common::Shared& s = common::shared();
  bool cancelada = false;
  QString retorno;
  // Each step that fails is told and the next one runs; the cancellation
  // then answers false.
  ui::StepRunner r;
  // The steps share cancelada and retorno by reference: this one fills retorno, step 20 stores it
  // as a file and step 30 reads the protocol and date out of it, so their order matters.
  r.step(10, [&] {
    const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
    QString dados, mensagem, protocoloevento, saida;
    int status = 0;
    {
      // The inner block ends the wait cursor's life as soon as the call returns, before any
      // message box opens.
      const ui::WaitCursor ampulheta;
      const QString datahora = ui::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      componente->CancelaEventoNFe2G(p->autorizador, estadofiscal().ambiente, estado.nomecertificado, VersaoEvento, dados,
                                     retorno, status, mensagem, p->chave, p->protocolo, justificativa, datahora,
                                     protocoloevento, saida, {}, {}, {});
    }
    // Shown before the status is judged, so a refused request can still be read on the panel.
    Text2->setPlainText(dados);
    // Both 135 and 155 count as cancelled; 155 also carries the authority's message into the
    // success box. Any other status is a refusal.
    if (status != 135 && status != 155) {
      ui::dialogs().msgBox(QStringLiteral("Erro ao Cancelar esta NFE \r") + mensagem, ui::vbInformation,
                           QStringLiteral("Atenção: Consulta Status da NF-e"));
      // The target lies past step 40, so a refusal skips everything below: no cancellation file,
      // no mark on the header, and the panel stays visible for another try.
      r.jump(FimDoCancelamento);
      return;
    }
    cancelada = true;
    common::exibemensagem(QStringLiteral("Cancelamento Efetuado com Sucesso.") + (status == 155 ? u'\r' + mensagem : QString()),
                          ui::vbExclamation, s.titulomsg);
  });
  // An NFC-e's cancellation lies beside its other files, in its consumer's folder.
  r.step(20, [&] {
    substitui(arquivodocliente(s.tiponota, texto(0), Text13[0]->text(), texto(44) + QStringLiteral("-procNFe-can.XML")), retorno);
  });
  // The reply also goes into the shared textoaux. The recorded text is the 15-character protocol,
  // a blank and the rewritten date. Nineteen characters cover yyyy-MM-ddTHH:mm:ss and stop before
  // the time zone, which is why the stamp is read as SemFuso. Box 63 and the header column receive
  // the same text.
  r.step(30, [&] {
    common::shared().textoaux = retorno;
    const QString data = reescrevecarimbo(depoisdatag(retorno, QStringLiteral("dhRegEvento"), 19), Carimbo::SemFuso);
    const QString cancelamento = depoisdatag(retorno, QStringLiteral("nProt"), 15) + u' ' + data;
    escreve(63, cancelamento);
    gravacabecalho(3, texto(11), {{QStringLiteral("cancelamento"), cancelamento}});
  });
  r.step(40, [&] { vbact->hide(); });
  r.run([&](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox((QStringLiteral("Erro: cancelanfe: -%1 na linha %2").arg(e.number()).arg(passo) + QStringLiteral(" - ") +
                          platform::errorText(e)),
                         ui::vbOKOnly, common::shared().titulomsg);
    cancelada = false;
    return ui::StepRunner::next();
  });
  return cancelada;
}

// Asks for the note's situation and cancels nothing. The reply travels to pegcan_Click through the
// shared textoaux, which is set even when the answer is false, so the caller must look at the
// result before using it.
bool pedidos::cancelanfeX() {
  chama(QStringLiteral("cancelanfeX"));
  const std::optional<PedidoCancelamento> p = iniciacancelamento(*this, false);
  if (!p) return false;
  const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
  QString dados, retorno, mensagem;
  int status = 0;
  {
    const ui::WaitCursor ampulheta;
    status = componente->ConsultaSituacaoNFe2G(p->autorizador, estadofiscal().ambiente, estado.nomecertificado, VersaoLeiaute,
                                               dados, retorno, mensagem, p->chave, {}, {}, {});
  }
  common::shared().textoaux = retorno;
  Text2->setPlainText(dados);
  Text3->setPlainText(retorno);
  // Only 101 confirms the cancellation; pegcan_Click records nothing on any other status.
  return status == 101;
}

// --- The authority's answer for a signed note ---------------------------------------------

namespace {

// The note a protocol retrieval works on.
struct NotaDoProtocolo {
  // pedido is filled only by the form's entry. The list leaves it empty, and the one place that
  // uses it, the marking of products after an authorisation, is skipped for the list.
  QString numero, chave, cliente, pedido;
  int tiponota = 3;
};

// A step of the retrieval failed: the run ends with its box.
struct FalhaProtocolo {
  // Thrown when a reply arrived but cannot be used: 13 for a cStat that is no number, 5 for a
  // missing nProt. It brings its own step along, whereas a NumberedError is reported with the
  // running passo.
  int numero;
  int passo;
  QString texto;  // what failed
};

}  // namespace

// The road of both entries; dalista: "Pegar Protocolo" on the list's note.
static void pegaprotocolo(pedidos& f, const NotaDoProtocolo& n, bool dalista) {
  const common::Shared& s = common::shared();
  const auto pronto = [&] {
    if (dalista) common::exibemensagem(QStringLiteral("Pronto!!"), ui::vbExclamation, s.titulomsg);
  };
  // Declared outside the try so the handler can still read it. It is moved forward before each
  // stage, and the error box names the last value set, so a new stage needs its own number ahead
  // of its first call.
  int passo = 30;
  try {
    db::RecordSet rs = cabecalhodanota(n.tiponota, n.numero);
    // A note with no header row is no error: the list still gets its closing box and the form's
    // entry ends silently.
    if (rs.eof()) return pronto();
    passo = 40;
    if (dalista) {
      const QDateTime hoje(ui::clock().now().date(), QTime(0, 0));
      const QDateTime emissao = rs["DATA EMISSAO"].toDateTime();
      // Measured in days from the emission to today's midnight. A note issued at midnight 182 days
      // ago gives 182 and passes; one a day older gives 183 and is refused. A note without a valid
      // emission date is not held back, and the form's entry has no such limit.
      if (emissao.isValid() && double(emissao.msecsTo(hoje)) / 86400000.0 > 182) {
        common::exibemensagem(QStringLiteral("Somente é possivel pegar Protocolos de notas com no maximo 6 meses!!"),
                              ui::vbExclamation, s.titulomsg);
        return;
      }
    }
    passo = 50;
    // Cancelled notes belong to pegcan_Click, which in turn refuses a note whose flag says it is
    // not cancelled, so the two entries do not overlap on a set flag.
    if (rs["CANCELADA"].toBool()) {
      common::exibemensagem(dalista ? QStringLiteral("Esta nota Esta Cancelada use a Opção -> Pegar Protocolo de Nota Cancelada!!")
                                    : QStringLiteral("Esta nota Esta Cancelada use a outra Opção!!"),
                            ui::vbExclamation, s.titulomsg);
      return;
    }
    passo = 60;
    const QString cpf = n.tiponota == 5 ? rs["cpf"].text() : QString();
    const std::unique_ptr<nfe::Transmissor> componente = f.novocomponentenfe();
    passo = 70;
    const QString assinado = arquivodocliente(n.tiponota, n.cliente, cpf, n.chave + QStringLiteral("-nfe_assinado.XML"));
    // The query is made with the signed XML itself, so without that file there is nothing to send.
    // It is read before the certificate is chosen, which spares the user a choice that would lead
    // nowhere.
    const std::optional<QString> lido = learquivo(assinado);
    if (!lido) {
      ui::dialogs().msgBox(QStringLiteral("Xml desta nota nao foi encontrado impossivel Continuar"), ui::vbExclamation,
                           s.titulomsg);
      f.unsetCursor();
      return;
    }
    QString xml = *lido;
    passo = 80;
    f.estado.nomecertificado = f.escolhecertificado();
    if (!f.estado.certificadook) {
      f.unsetCursor();
      return;
    }
    // Set only once the choice has been accepted; a refused choice has already returned above and
    // leaves the flag as it was.
    core::startup().certificadoescolhido = true;
    passo = 90;
    QString saida, cancelamento, motivo;
    int status = 0;
    // The call reports in several ways at once: the return value is the reply's text, status and
    // motivo are the component's own account, and cancelamento is non-empty when a cancellation
    // came back too. That last one is handled after the status branches, in addition to them.
    const QString retorno = componente->ConsultaNFeAssinada2G(f.cbws->currentText(), xml, saida, cancelamento, status,
                                                              f.estado.nomecertificado, motivo, {}, {}, {});
    passo = 100;
    if (!dalista) ui::dialogs().msgBox(retorno, ui::vbOKOnly, {});
    passo = 110;
    // The reply's status; without one, the layer's own failure when the
    // component reported one, else 0.
    int codigo = 0;
    if (retorno.contains(QStringLiteral("<cStat>"))) {
      bool ok = false;
      const std::optional<QString> cstat = textodatag(retorno, QStringLiteral("cStat"));
      // ok starts false, so a tag whose text could not be taken out and a text that is no number
      // both end in the throw. Blanks around the number do no harm: " 100 " gives 100.
      if (cstat) codigo = cstat->trimmed().toInt(&ok);
      if (!ok) throw FalhaProtocolo{13, passo, QStringLiteral("a situação (cStat) da resposta da autoridade não é um número")};
    } else if (status >= 1 && status <= 40) {
      codigo = status;
    }
    // Twenty-five characters are the 19 of date and time plus a six-character offset such as
    // -03:00, so the zone is still there for ComFuso.
    const QString data = reescrevecarimbo(depoisdatag(retorno, QStringLiteral("dhRecbto"), 25), Carimbo::ComFuso);
    if (dalista) {
      ui::shell().clearClipboard();
      ui::shell().setClipboardText(retorno);
      ui::dialogs().msgBox(retorno, ui::vbOKOnly, {});
    }
    passo = 120;
    QString protocolo, procnfe, pdf;
    // Only an empty reply on the list's road skips this block. procnfe then stays empty and the
    // later substitui calls write nothing. In every other case a reply without nProt throws here,
    // before any branch below records something or removes receivables.
    if (!dalista || !retorno.isEmpty()) {
      const std::optional<QString> p = textodatag(retorno, QStringLiteral("nProt"));
      if (!p) throw FalhaProtocolo{5, passo, QStringLiteral("a resposta da autoridade não traz o protocolo (nProt) da nota")};
      protocolo = *p;
      // For a key K the reply belongs in K-procNFe.XML. Taking the 11 characters of procNFe.XML
      // off the end leaves "K-", and the PDF becomes K-.PDF in the same folder.
      procnfe = arquivodocliente(n.tiponota, n.cliente, cpf, n.chave + QStringLiteral("-procNFe.XML"));
      // The PDF keeps the hyphen: the key, "-" and ".PDF".
      if (!procnfe.isEmpty()) pdf = procnfe.left(procnfe.size() - QStringLiteral("procNFe.XML").size()) + QStringLiteral(".PDF");
      f.estado.arquivoxml = procnfe;
    }
    if (dalista) ui::dialogs().msgBox(QString::number(codigo), ui::vbOKOnly, {});
    passo = 140;
    // The note on the form is the note in hand: its boxes show what was recorded.
    const bool naforma = !dalista || n.numero == f.texto(11);
    // Once per run: a denial and a cancellation in one answer drop them
    // once. A denied or cancelled note sells nothing: its difference titles
    // go too, after a rejection's removal in the same answer as well.
    int apagadas = 0;  // 1 the unpaid receivables, 2 their difference titles too
    const auto apagacontas = [&](bool anulada) {
      // apagadas works as a rank. A rejection asks for 1 and sets it; a cancellation in the same
      // answer asks for 2, finds 1 and runs again with the titles included. After a denial has set
      // 2, neither kind of call gets through.
      if (apagadas >= (anulada ? 2 : 1)) return;
      apagadas = anulada ? 2 : 1;
      f.chama(QStringLiteral("apagaconta %1 %2").arg(n.numero).arg(n.tiponota));
      f.apagacontasdanota(n.numero, n.tiponota, anulada);
    };
    if (codigo >= 1 && codigo <= 40) {
      // The layer's own failure is no verdict: the receivables stay.
      if (oferecelog(TituloFalha, status, motivo))
        gravalogerro(status, motivo, {}, {}, {}, xml);
    } else if (codigo == 302 || codigo == 205 || codigo == 101) {
      // Trimmed only: the blanks inside separate the XML's attributes.
      const QString texto = retorno.trimmed();
      const QString denegada = QStringLiteral(" Denegada:Irregularidade fiscal do destinatário ") + protocolo;
      const bool log = oferecelog(TituloRejeicao, status, motivo);
      if (log && !dalista) f.vbact->hide();
      // The denial is recorded whatever the answer; the answer decides the log.
      registradenegacao(common::bnc(), n.tiponota, n.numero, common::empresa(), denegada + data);
      if (naforma) f.escreve(46, denegada + u' ' + data);
      apagacontas(true);
      substitui(procnfe, texto);
      if (log) gravalogerro(status, motivo, {}, {}, {}, xml);
    } else if (codigo == 100) {
      const QString texto = retorno.trimmed();
      const QString autorizacao = protocolo + u' ' + data;
      // The header is looked up again right before the write. If the row is gone, neither the
      // authorisation nor the products are marked, yet the reply is still stored as a file below.
      if (!cabecalhodanota(n.tiponota, n.numero).eof()) {
        registraautorizacao(common::bnc(), n.tiponota, identidadedanota(n.tiponota, n.numero, common::empresa()), autorizacao,
                            procnfe, pdf);
        if (!dalista) {
          f.escreve(46, autorizacao);
          marcanotaprodutos(common::bnc7(), n.pedido, n.numero);
        }
      }
      if (!dalista) f.idanfe->setEnabled(true);
      // Written after the database, which already holds this path; an error while recording
      // therefore leaves no new file behind.
      substitui(procnfe, texto);
    } else if (codigo == 105 || codigo == 106) {
      // No verdict on the note yet: the reply is kept as it came, while the header and the
      // receivables stay untouched so the protocol can be asked for again.
      common::exibemensagem(QString::number(status) + QStringLiteral(" - ") + motivo, ui::vbInformation,
                            codigo == 105 ? QStringLiteral("Atenção: Lote em processamento")
                                          : QStringLiteral("Atenção: Lote não localizado"));
      substitui(procnfe, retorno);
    } else if (codigo == 108 || codigo == 109) {
      common::exibemensagem(QString::number(status) + u'-' + motivo +
                                QStringLiteral("\r\rO Web Service está com problemas de recepção, adote o processo de "
                                               "contingência se a emissão da NF-e for urgente."),
                            ui::vbInformation, QStringLiteral("Atenção: WS com problemas na recepção!"));
      substitui(procnfe, retorno);
    } else {
      // Here the answer to the box decides both the stored reply and the log, unlike the branches
      // above, which store the reply in any case.
      if (oferecelog(TituloRejeicao, status, motivo)) {
        substitui(procnfe, retorno);
        gravalogerro(status, motivo, {}, {}, {}, xml);
      }
      // A note authorised already keeps its receivables whatever a later
      // rejection says.
      if (!autorizacaodanota(common::bnc(), n.tiponota, identidadedanota(n.tiponota, n.numero, common::empresa())))
        apagacontas(false);
    }
    passo = 150;
    // The authority holds the note cancelled: it is recorded so, and what
    // the note moved goes back (its stock, its receivables and their
    // commissions), whatever the status said.
    if (!cancelamento.isEmpty()) {
      // The receivables go only when the record call answers true. The DANFE button is disabled
      // either way, because a cancellation came back with the reply.
      if (registracancelamentoautoridade(common::bnc(), n.tiponota, n.numero, common::empresa(), protocolo + u' ' + data))
        apagacontas(true);
      f.idanfe->setEnabled(false);
    }
    pronto();
  } catch (const FalhaProtocolo& falha) {
    ui::dialogs().msgBox(QStringLiteral("Erro: ao Pegar nota em Duplicidade -") + QString::number(falha.numero) +
                             QStringLiteral(" na linha ") + QString::number(falha.passo) + QStringLiteral(" - ") + falha.texto,
                         ui::vbOKOnly, {});
  } catch (const platform::NumberedError& erro) {
    ui::dialogs().msgBox(QStringLiteral("Erro: ao Pegar nota em Duplicidade -") + QString::number(erro.number()) +
                             QStringLiteral(" na linha ") + QString::number(passo) + QStringLiteral(" - ") +
                             platform::errorText(erro),
                         ui::vbOKOnly, {});
  }
}

void pedidos::Command7_Click() {
  const int tipo = common::shared().tiponota;
  if (!podegravar()) return;
  const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsgeral3"));
  const int linha = DataGrid1->row();
  // The grid's row is checked against the set before it is used as an index, since the grid may
  // have no current row or the set may be closed. Such a case ends with the same closing box as a
  // finished run.
  if ((tipo != 3 && tipo != 5) || !rs.isOpen() || linha < 0 || linha >= rs.count()) {
    common::exibemensagem(QStringLiteral("Pronto!!"), ui::vbExclamation, common::shared().titulomsg);
    return;
  }
  // Reads the grid's row by its number instead of relying on the position the shared set happens
  // to stand on.
  const auto campo = [&](const char* nome) { return db::Value(rs.valueAt(linha, rs.fieldIndex(QLatin1String(nome)))).text(); };
  pegaprotocolo(*this, {campo("Numero da Nota"), campo("CHAVEACESSO"), campo("Cliente").left(5), {}, tipo}, true);
}

void pedidos::nduloo_Click() {
  if (common::shared().tiponota != 3 || !podegravar()) return;
  // The order box is passed twice: its first 5 characters find the client's folder, and the whole
  // text marks the products after an authorisation.
  pegaprotocolo(*this, {texto(11), texto(44), texto(0).left(5), texto(0), 3}, false);
}

// --- The protocol of a cancelled note --------------------------------------------------

void pedidos::pegcan_Click() {
  const common::Shared& s = common::shared();
  if (s.tiponota != 3 || !podegravar()) return;
  try {
    const db::RecordSet rs = cabecalhodanota(3, texto(11));
    if (rs.eof()) return;
    // A null flag does not stop the query.
    if (!rs["CANCELADA"].isNull() && !rs["CANCELADA"].toBool()) {
      common::exibemensagem(QStringLiteral("Esta nota NÃO Esta Cancelada use a outra Opção!!"), ui::vbExclamation, s.titulomsg);
      return;
    }
    Text1->setText(rs["OBSERVAÇÕES"].text());
    const QString assinado = arquivodocliente(3, texto(0), {}, texto(44) + QStringLiteral("-nfe_assinado.XML"));
    // Only the file's presence is required; its content is not read here, because cancelanfeX asks
    // by access key and protocol.
    if (assinado.isEmpty() || !QFile::exists(assinado)) {
      ui::dialogs().msgBox(QStringLiteral("Xml desta nota nao foi encontrado impossivel Continuar"), ui::vbExclamation,
                           s.titulomsg);
      return;
    }
    if (!cancelanfeX()) return;
    const QString resposta = common::shared().textoaux;
    // Stored before the protocol is looked for, so a reply that brings none still leaves its file,
    // though the header and box 63 stay as they were.
    substitui(arquivodocliente(3, texto(0), {}, texto(44) + QStringLiteral("-procNFe-can.XML")), resposta);
    const QString protocolo = depoisdatag(resposta, QStringLiteral("nProt"), 15);
    // A reply without its protocol records nothing.
    if (protocolo.isEmpty()) return;
    const QString cancelamento =
        protocolo + u' ' + reescrevecarimbo(depoisdatag(resposta, QStringLiteral("dhRecbto"), 19), Carimbo::SemFuso);
    idanfe->setEnabled(true);
    gravacabecalho(3, texto(11), {{QStringLiteral("cancelamento"), cancelamento}});
    escreve(63, cancelamento);
  } catch (const platform::NumberedError& erro) {
    ui::dialogs().msgBox(QStringLiteral("Erro: ") + QString::number(erro.number()) + u' ' + erro.description(), ui::vbOKOnly, {});
  }
}

// --- The number invalidation -----------------------------------------------------------

void pedidos::inutiliz_Click() {
  vbActiveContainer1->raise();
  vbActiveContainer1->show();
  Text4[0]->setFocus();
}

void pedidos::Command6_Click() { inutiliz_Click(); }

void pedidos::Text4_GotFocus(int Index) {
  // Offers yesterday's date, and only in an empty box, so a date already typed survives when the
  // focus returns.
  if (Index == 1 && Text4[1]->text().isEmpty())
    Text4[1]->setText(ui::clock().now().date().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
}

void pedidos::Text4_KeyPress(int, int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  // Zeroing the code swallows the Enter; the Tab sent next (9) moves to the following box instead.
  KeyAscii = 0;
  common::enviatecla(9, true);
}

void pedidos::CommandXPFree2_Click() {
  const common::Shared& s = common::shared();
  const common::IssuingCompany& e = common::empresa();
  // A focus index of -1 means no box can cure the problem. As it returns nothing, "return
  // avisa(...)" both warns and ends the handler.
  const auto avisa = [&](const QString& texto, int foco) {
    common::exibemensagem(texto, ui::vbExclamation, s.titulomsg);
    if (foco >= 0) Text4[foco]->setFocus();
  };
  const int tipo = s.tiponota;
  if (tipo != 3 && tipo != 5) return avisa(QStringLiteral("Inutilização somente de números de NF-e ou NFC-e!!"), -1);
  const double valor = company::numeroinicial(Text4[0]->text().trimmed());
  if (Text4[0]->text().trimmed().isEmpty() || valor == 0) return avisa(QStringLiteral("Entre o Número da nota!!"), 0);
  const std::optional<QDateTime> data = common::readDayMonthYear(Text4[1]->text());
  if (!data) return avisa(QStringLiteral("Entre uma data Valida e Diferente da Data da Última nota!!"), 1);
  const QString justificativa = Text4[2]->text();
  if (justificativa.size() < 15) return avisa(QStringLiteral("Entre a justificativa com pelo menos 15 digitos!!"), 2);
  if (!podegravar()) return;
  int passo = 50;
  try {
    // Two spellings of one number: the service and the file name take it plain, the header look-up
    // and the record take it padded. With 6 digits configured, 123 becomes 000123; a number
    // already longer is not cut.
    const QString numero = QString::number(qint64(valor));
    const int digitos = int(common::configuracoes().valor(estado.indicedigitos));
    const QString preenchido = numero.rightJustified(digitos, u'0');
    const db::RecordSet usada = cabecalhodanota(tipo, preenchido);
    // An existing header alone does not block the invalidation; only one that carries an
    // authorisation does.
    const bool existe = !usada.eof();
    if (existe && !usada["autorizacao"].text().isEmpty())
      return avisa(QStringLiteral("Impossivel Inutilizar uma nota que já foi utilizada!!"), -1);
    // Where the service no longer exists nothing is asked: the number stays unused.
    passo = 55;
    const QString sempermissao = QStringLiteral(" O número %1 fica sem uso: nada foi marcado como inutilizado.").arg(numero);
    if (const std::optional<InutilizacaoExtinta> x = inutilizacaoextinta(common::bancsenha(), e.ufempresa, ui::clock().today()))
      return avisa(QStringLiteral("A inutilização de números de NF-e e NFC-e não existe mais em %1 desde %2 (%3), e nada foi "
                                  "enviado à SEFAZ.")
                           .arg(e.ufempresa.trimmed().toUpper(), x->desde.toString(QStringLiteral("dd/MM/yyyy")), x->fonte) +
                       sempermissao,
                   -1);
    passo = 60;
    if (!certificadodasessao()) return;
    passo = 70;
    // The service wants the state's numeric code, not its letters. Without a row in estados no
    // request can be built, so the user is sent to the company's data.
    const QVariant cuf =
        common::bnc().scalar(QStringLiteral("SELECT numero FROM estados WHERE uf = ?"), {e.ufempresa});
    if (db::isNull(cuf))
      return avisa(QStringLiteral("Seu estado não esta cadastrado corretamente!!\rEntre em alterar dados da empresa e corrija"), -1);
    passo = 80;
    const std::unique_ptr<nfe::Transmissor> componente = novocomponentenfe();
    QString dados, mensagem2, mensagem, protocolo, datahora;
    int status = 0;
    QString resposta;
    {
      const ui::WaitCursor ampulheta;
      // The number goes in twice, as first and last of the range, so exactly one number is
      // invalidated. The model follows the note type: 65 for type 5, 55 for type 3.
      resposta = componente->InutilizaNumeroNFe2G(
          cbws->currentText(), estadofiscal().ambiente, certificadoemuso(), VersaoLeiaute, dados, mensagem2, status, mensagem,
          QString::number(cuf.toInt()), ui::clock().now().toString(QStringLiteral("yy")),
          common::formatacamponumero(e.cnpjempresa, 0), tipo == 5 ? QStringLiteral("65") : QStringLiteral("55"),
          QString::number(estadofiscal().serienfse), numero, numero, justificativa, protocolo, datahora, {}, {}, {});
    }
    passo = 90;
    // Tested ahead of the general refusal below, which would otherwise show these two as an
    // ordinary reply and not tell the user that the number stays unused.
    if (status == 998 || status == nfe::ServicoDesativado)
      return avisa(QStringLiteral("A SEFAZ respondeu que o serviço de inutilização não existe mais (%1).")
                           .arg(status == 998 ? QStringLiteral("998 - ") + mensagem.trimmed() : QStringLiteral("HTTP 404")) +
                       sempermissao,
                   -1);
    if (status != 102) {
      common::exibemensagem(mensagem + QStringLiteral("\r\r") + mensagem2, ui::vbInformation,
                            QStringLiteral("Resultado da Consulta Status do Serviço"));
      unsetCursor();
      return;
    }
    const QString autorizacao = protocolo + u' ' + reescrevecarimbo(datahora, Carimbo::DoDecimoSegundo);
    resultadoinutilizacao->setText(autorizacao);
    // Only the note on the form shows it: another number is not this note's authorisation.
    if (company::numeroinicial(texto(11).trimmed()) == valor) escreve(46, autorizacao);
    // The authority has already accepted the invalidation at this point, so an error box naming
    // step 92 or later concerns the local record or file, not the request.
    passo = 92;
    // Only an NF-e gets a database record; for an NFC-e the label, the form's box and the stored
    // reply are what remains.
    if (tipo == 3) gravainutilizacao(common::bnc(), {preenchido, autorizacao, justificativa, *data}, e);
    passo = 93;
    common::exibemensagem(QStringLiteral("Inutilização realizada com sucesso!!"), ui::vbExclamation, s.titulomsg);
    passo = 94;
    substitui(QDir(estadofiscal().pastainutiliza)
                  .filePath(QStringLiteral("nfe-") + numero + u'-' + numero + QStringLiteral("-procNFe.XML")),
              resposta);
  } catch (const platform::NumberedError&) {
    ui::dialogs().msgBox(QStringLiteral("erro ao inutilizar nota na linha ") + QString::number(passo), ui::vbExclamation,
                         s.titulomsg);
  }
  unsetCursor();
}

}  // namespace fiscal
