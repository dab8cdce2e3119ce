// The cancellation of an issued service invoice at the city: directly
// through the service-invoice component, or by a request handed to the
// outside transmitter's folders and its reply waited for. The note is
// recorded as cancelled only once the city confirmed it, on its own row
// under the company condition.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfse/cancelamento_record.h"
#include "fiscal/nfse/espera_cancelamento_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/rps/lote_rps.h"
#include "platform/db/connection.h"
#include "platform/fiscal/nfse/servico.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
#include "platform/xml/document.h"

namespace fiscal {
namespace {

const QChar CR(13);
const QString FormatoData = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// What the cancellation takes from the form once its checks passed.
struct DadosCancelamento {
  QString certificado;
  QString cidade;  // the IBGE code: the web-service box's first 7 characters
  QString cnpj;    // digits
  QString numeronfse;
  QString codigo;   // the reason entry's first character
  QString motivo;   // the entry from its fourth character on
  QString entrada;  // the whole entry, as the note keeps it
};

// What the city answered to a cancellation.
struct SaidaCancelamento {
  QString statustexto, sucesso, datahora, erro;
};

enum class FimTransmissor {
  Confirmada,  // recorded and shown
  Encerrada,   // the user was told why; nothing more to do
  SemData,     // a reply without the cancellation's date-time: the failure's log
};

// A file of the note in its client folder; empty when the client code or
// the name cannot name one.
QString arquivodanota(const QString& cliente, const QString& nome) {
  const QString pasta = pastadocliente(estadofiscal().pastanfse, 4, cliente, {});
  const QString seguro = nomeseguro(nome);
  return pasta.isEmpty() || seguro.isEmpty() ? QString() : QDir(pasta).filePath(seguro);
}

// The text as that file, replacing an older one; true when it now holds it.
bool gravanapasta(const QString& caminho, const QString& texto) {
  if (caminho.isEmpty()) return false;
  common::criapasta(QFileInfo(caminho).absolutePath());
  return SALVA_NF(texto, caminho);
}

// A date-time as the form shows it, to the second.
QDateTime aosegundo(const QDateTime& d) {
  const QTime t = d.time();
  return QDateTime(d.date(), QTime(t.hour(), t.minute(), t.second()));
}

// The cancellation request written into the client folder and handed
// over, under the same name, to the transmitter's request folder. False
// when no layout applies or the request did not reach that folder (its
// box shown).
bool gerapedidocancelamento(pedidos& f, const PedidoCancelamentoNfse& p) {
  const std::optional<QString> documento = documentocancelamento(p);
  if (!documento) return false;
  const QString nome = nomecancelamento(p.cnpj, f.texto(11), QStringLiteral("-ped-cannfse.xml"));
  const QString caminho = arquivodanota(f.texto(0), nome);
  if (caminho.isEmpty()) return false;
  f.estado.arquivoxml = caminho;
  if (!gravanapasta(caminho, *documento)) return false;
  if (common::configuracoes().pastauninfe.isEmpty()) return true;
  const QDir envio(estadofiscal().pastaenvionfse);
  const QString destino = envio.filePath(nome);
  QFile::remove(destino);
  if (estadofiscal().pastaenvionfse.isEmpty() || !envio.exists() || !QFile::copy(caminho, destino)) {
    const bool pasta = envio.exists() && !estadofiscal().pastaenvionfse.isEmpty();
    const QString falhou = pasta ? QStringLiteral("o arquivo %1 não pôde ser copiado para a pasta de envio %2")
                                       .arg(caminho, QDir::toNativeSeparators(envio.path()))
                           : estadofiscal().pastaenvionfse.isEmpty()
                               ? QStringLiteral("a pasta de envio do transmissor não está configurada")
                               : QStringLiteral("a pasta de envio do transmissor %1 não existe")
                                     .arg(QDir::toNativeSeparators(estadofiscal().pastaenvionfse));
    ui::dialogs().msgBox(QStringLiteral("erro na linha 4 Número : ") + QString::number(pasta ? 75 : 76) + QStringLiteral(" - ") +
                             falhou,
                         ui::vbExclamation, common::shared().titulomsg);
    return false;
  }
  return true;
}

// While a cancellation waits, its button and the consult's are off; they
// come back as they were.
class BotoesEmEspera {
 public:
  explicit BotoesEmEspera(pedidos& f)
      : f_(f), cancelar_(f.CAncelarnf->isEnabled()), consultar_(f.CommandXPFree18->isEnabled()) {
    f.CAncelarnf->setEnabled(false);
    f.CommandXPFree18->setEnabled(false);
  }
  ~BotoesEmEspera() {
    f_.CAncelarnf->setEnabled(cancelar_);
    f_.CommandXPFree18->setEnabled(consultar_);
  }
  BotoesEmEspera(const BotoesEmEspera&) = delete;
  BotoesEmEspera& operator=(const BotoesEmEspera&) = delete;

 private:
  pedidos& f_;
  bool cancelar_, consultar_;
};

// The transmitter route: the city's provider, the request handed over,
// the wait and the reply.
FimTransmissor pelotransmissor(pedidos& f, const DadosCancelamento& d, const db::SqlCondition& identidade, int& passo) {
  const common::Shared& s = common::shared();
  const common::IssuingCompany& e = common::empresa();
  const QString municipio = municipiodacaixa(f.cbws->currentText());
  const auto entrega = [&]() -> bool {
    passo = 5;
    PedidoCancelamentoNfse p;
    p.municipio = municipio;
    p.cnpj = d.cnpj;
    p.inscricao = e.imunicempresa;
    switch (provedorcancelamento(common::bnc(), municipio)) {
      case ProvedorCancelamento::SemLinha:
        common::exibemensagem(QStringLiteral("A tabela de Webservices esta Vazia!!"));
        return false;
      case ProvedorCancelamento::SemProvedor:
        common::empresa().provedornfse = 4;
        return false;
      case ProvedorCancelamento::Paulistana:
        ui::dialogs().msgBox(QStringLiteral("Ainda Não implementado para este web services!!"), ui::vbExclamation, s.titulomsg);
        return false;
      case ProvedorCancelamento::Dsf:
        if (const std::optional<QString> falta = rps::semsiafi()) {
          ui::dialogs().msgBox(*falta, ui::vbExclamation, s.titulomsg);
          return false;
        }
        p.tipo = 2;
        p.cidade = e.codsiafi;
        p.lote = f.texto(83);
        p.numeronfse = d.numeronfse;
        p.cancelamento = d.motivo;
        break;
      case ProvedorCancelamento::Outro: {
        p.tipo = 1;
        p.cidade = d.cidade;
        p.lote = QString::number(f.texto(11).trimmed().toLongLong());
        p.numeronfse = d.numeronfse;
        p.verificacao = f.Label14[37]->text();
        p.cancelamento = d.motivo;
        if (municipio == CidadeAbrasf) {
          const std::optional<QString> numero = numeronfsequinzedigitos(d.numeronfse);
          if (!numero) throw platform::NumberedError(6, QStringLiteral("Estouro"));
          p.numeronfse = *numero;
          p.cancelamento = d.codigo.trimmed();
        }
        break;
      }
    }
    return gerapedidocancelamento(f, p);
  };
  if (!entrega()) return FimTransmissor::Encerrada;

  passo = 6;
  EsperaCancelamento espera;
  const QDir retorno(estadofiscal().pastaretornonfse);
  const QString nomeresposta = nomecancelamento(d.cnpj, f.texto(11), QStringLiteral("-cannfse.xml"));
  const QString nomemarca = nomecancelamento(d.cnpj, f.texto(11), QStringLiteral("-cannfse.err"));
  if (nomeresposta.isEmpty() || nomemarca.isEmpty() || estadofiscal().pastaretornonfse.isEmpty())
    return FimTransmissor::Encerrada;
  espera.resposta = retorno.filePath(nomeresposta);
  espera.marcaerro = retorno.filePath(nomemarca);
  f.estado.arquivoxml = espera.resposta;

  passo = 7;
  FimEspera fim;
  {
    const BotoesEmEspera botoes(f);
    fim = esperatransmissor(espera, entrega);
  }
  // Each request handed over named itself; the reply is the file in hand.
  f.estado.arquivoxml = espera.resposta;
  if (fim == FimEspera::Interrompida) return FimTransmissor::Encerrada;

  passo = 8;
  QFile arquivo(espera.resposta);
  if (fim == FimEspera::Esgotada || !arquivo.open(QIODevice::ReadOnly)) {
    common::exibemensagem(QStringLiteral("Arquivo de Retorno não encontrado") + CR + QStringLiteral("Tente Novamente!!"));
    return FimTransmissor::Encerrada;
  }
  // One byte past the reader's limit is enough for it to refuse the reply.
  const RespostaCancelamento r = leretornocancelamento(arquivo.read(xml::Document::DefaultLimit + 1));
  arquivo.close();
  switch (r.tipo) {
    case RespostaCancelamento::Ilegivel:
      common::exibemensagem(QStringLiteral("Houve erro na recepção do Lote Verifique o XML de retorno!!"));
      return FimTransmissor::Encerrada;
    case RespostaCancelamento::ErroNs5:
      ui::dialogs().msgBox(QStringLiteral("Erro:") + r.codigo + CR + r.mensagem + CR + r.correcao, ui::vbExclamation,
                           s.titulomsg);
      return FimTransmissor::Encerrada;
    case RespostaCancelamento::SemData:
      if (r.temerro)
        ui::dialogs().msgBox(QStringLiteral("Erro:") + r.codigo + CR + r.mensagem + CR, ui::vbExclamation, s.titulomsg);
      return FimTransmissor::SemData;
    case RespostaCancelamento::ComData:
      break;
  }
  // A date-time that is not one confirms nothing.
  const std::optional<QDateTime> data = datahoradacidade(r.datahora);
  if (!data) return FimTransmissor::SemData;
  registracancelamentonfse(common::bnc(), identidade, *data, d.entrada, std::nullopt);
  f.escreve(84, data->toString(FormatoData));
  f.CAncelarnf->setEnabled(false);
  return FimTransmissor::Confirmada;
}

// The city's answer on the form, the note and the client folder.
bool resultado(pedidos& f, const DadosCancelamento& d, const SaidaCancelamento& r, const db::SqlCondition& identidade) {
  const common::Shared& s = common::shared();
  f.unsetCursor();
  f.txterros = r.erro;
  // The direct route records the moment of its confirmation when the city's is unreadable.
  const QDateTime data = aosegundo(datahoradacidade(r.datahora).value_or(ui::clock().now()));
  const QString texto = data.toString(FormatoData);
  f.txtparametros = QStringLiteral("Sucesso: [") + r.sucesso + QStringLiteral("]\r\nData e Hora de Cancelamento: [") + texto +
                    u']';
  if (r.statustexto.startsWith(QLatin1String("5000"))) {
    registracancelamentonfse(common::bnc(), identidade, data, d.entrada, QString());
    f.escreve(84, texto);
    const QString arquivo = arquivodanota(f.texto(0), QStringLiteral("Lote_") + f.texto(11) + QStringLiteral("-NFSe-Can.TXT"));
    f.estado.arquivoxml = arquivo;
    gravanapasta(arquivo, r.sucesso);
    f.escreve(63, texto);
    common::exibemensagem(
        QStringLiteral("Nota fiscal cancelada com sucesso clique em consultar RPS para pegar o XML de Cancelmento!!"));
    f.CAncelarnf->setEnabled(false);
    f.CommandXPFree18->setEnabled(true);
    return true;
  }
  ui::dialogs().msgBox(QStringLiteral("Erro no Recebimento do Lote de Cancelamento Um Arquivo de Log Foi Criado"),
                       ui::vbExclamation, s.titulomsg);
  const QString arquivo = arquivodanota(f.texto(0), QStringLiteral("Lote_") + f.texto(11) + QStringLiteral("-ErrCan.TXT"));
  f.estado.arquivoxml = arquivo;
  // Only the log just written is opened.
  if (gravanapasta(arquivo, r.erro)) ui::shell().openDocument(arquivo);
  return false;
}

}  // namespace

bool pedidos::cancelanfse() {
  chama(QStringLiteral("cancelanfse"));
  if (cancelandonfse) return false;
  cancelandonfse = true;
  struct Fim {
    pedidos& f;
    ~Fim() {
      f.cancelandonfse = false;
      f.unsetCursor();
    }
  } fim{*this};
  const common::IssuingCompany& e = common::empresa();
  int passo = 1;
  try {
    const db::SqlCondition identidade = identidadedanota(4, texto(11), e);
    if (!notadeservicosalva(common::bnc(), identidade)) {
      common::exibemensagem(QStringLiteral("Esta nota ainda Não esta Salva!!"));
      return false;
    }
    const QString numeronfse = Label14[35]->text().trimmed();
    if (numeronfse.isEmpty()) {
      common::exibemensagem(QStringLiteral("Esta nota ainda Não tem numero de NFSe!"));
      return false;
    }
    // The national issuer's NFS-e is cancelled by its event there.
    if (e.destinonfse != common::NfseDestino::Prefeitura) return cancelanfsenacional(Combo6->currentText());
    // The reason as the user chose it: the form's activation after the
    // chooser's windows puts its list back to the default.
    const QString entrada = Combo6->currentText();
    const bool transmissor = !common::configuracoes().pastauninfe.isEmpty();
    passo = 2;
    if (!transmissor) {
      escreve(43, escolhecertificado());
      if (!estado.certificadook) return false;
    }
    passo = 3;
    const DadosCancelamento d{certificadoemuso(),
                              cbws->currentText().left(7),
                              common::formatacamponumero(e.cnpjempresa, 0),
                              numeronfse,
                              entrada.left(1),
                              entrada.mid(3),
                              entrada};
    txtparametros.clear();
    txterros.clear();
    setCursor(Qt::WaitCursor);
    SaidaCancelamento r;
    if (!transmissor) {
      passo = 4;
      const std::unique_ptr<nfse::Servico> componente = novocomponentenfse();
      QString texto;
      int status = 0;
      componente->CancelarNota(d.cidade, d.certificado, estadofiscal().ambiente, QStringLiteral("1"), texto, status,
                               r.statustexto, d.cnpj, e.imunicempresa, d.numeronfse, d.cidade, d.codigo, d.motivo, r.sucesso,
                               r.datahora, r.erro, {}, {}, {});
    } else {
      switch (pelotransmissor(*this, d, identidade, passo)) {
        case FimTransmissor::Confirmada:
          return true;
        case FimTransmissor::Encerrada:
          return false;
        case FimTransmissor::SemData:
          break;
      }
    }
    passo = 9;
    return resultado(*this, d, r, identidade);
  } catch (const platform::NumberedError& x) {
    unsetCursor();
    ui::dialogs().msgBox(QStringLiteral("Erro: ") + QString::number(x.number()) + QStringLiteral(" na linha ") +
                             QString::number(passo) + QStringLiteral(" - ") + platform::errorText(x),
                         ui::vbExclamation, QStringLiteral("cancela nfe"));
    return false;
  }
}

}  // namespace fiscal
