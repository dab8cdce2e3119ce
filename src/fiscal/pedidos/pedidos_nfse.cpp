// The service invoice's batch send and batch consult at the city: the
// batch handed to the component and its receipt recorded, and the batch's
// result asked for directly or through the outside transmitter, the issued
// invoice recorded and the city's refusals told and filed.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
#include "fiscal/nfse/componente.h"
#include "fiscal/nfse/consulta_record.h"
#include "fiscal/nfse/envio_record.h"
#include "fiscal/nfse/pedido_consulta_record.h"
#include "fiscal/nfse/transmissor_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/rps/lote_rps.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"

namespace fiscal {

namespace {

// The send reads the batch file, passes it to the component and sorts the reply by its status
// text, recording the receipt or filing a log. It leaves the protocol in box 82, and the consult
// stops when that box is blank. The consult then either calls the component directly or exchanges
// files with the transmitter, depending on whether pastauninfe is set. Both run inside protegido
// and advance linha as they go, so a failure can be reported with the step it reached.
const QChar CR(13);
constexpr int TipoServico = 4;

// The service note's client folder, made when missing.
QString pastaclientenfse(const QString& cliente) {
  // An empty path means no folder could be named for this client, and it stops here with error 76
  // before anything is created.
  const QString pasta = pastadocliente(estadofiscal().pastanfse, TipoServico, cliente, {});
  if (pasta.isEmpty()) throw platform::NumberedError(76, QStringLiteral("Pasta do cliente inválida: ") + cliente);
  common::criapasta(pasta);
  return pasta;
}

// Writes the text (replacing an older file) and, when asked and written,
// opens it with the user's program for its type. True when written.
bool grava(const QString& texto, const QString& caminho, bool abrir) {
  if (QFileInfo::exists(caminho)) QFile::remove(caminho);
  // A failed write returns before the open, so the user is not shown a file that was not written.
  if (!SALVA_NF(texto, caminho)) return false;
  if (abrir) ui::shell().openDocument(caminho);
  return true;
}

void aviso(const QString& texto) { common::exibemensagem(texto, ui::vbExclamation, common::shared().titulomsg); }

// The outside number of a failure.
struct Falha {
  int numero;
  QString descricao;
};
// Runs the body and gives nullopt when it ends normally, an early return inside it included. A
// NumberedError keeps its own number and any other standard exception becomes number 5. Callers
// test the result instead of catching.
template <class F>
std::optional<Falha> protegido(F&& corpo) {
  try {
    corpo();
    return std::nullopt;
  } catch (const platform::NumberedError& e) {
    return Falha{e.number(), e.description()};
  } catch (const std::exception& e) {
    return Falha{5, QString::fromUtf8(e.what())};
  }
}

// Buttons disabled while something runs, back as they were afterwards.
class Desabilitados {
 public:
  explicit Desabilitados(std::initializer_list<QPushButton*> botoes) {
    for (QPushButton* b : botoes)
      if (b) {
        // The state is noted before the button is disabled, so one that was already off stays off
        // afterwards. Null pointers are skipped.
        antes_.append({b, b->isEnabled()});
        b->setEnabled(false);
      }
  }
  // Running in the destructor, the restore also happens when the wait ends by an exception.
  ~Desabilitados() {
    for (const auto& [b, estado] : antes_) b->setEnabled(estado);
  }
  // A copy would restore the same buttons a second time when destroyed, so copying is ruled out.
  Desabilitados(const Desabilitados&) = delete;
  Desabilitados& operator=(const Desabilitados&) = delete;

 private:
  QList<std::pair<QPushButton*, bool>> antes_;
};

// The IBGE code of the city entry: the text before its first "-", trimmed.
QString cidadedaentrada(const QString& entrada) {
  const qsizetype traco = entrada.indexOf(u'-');
  // The dash is required: 1234567-Nome gives 1234567, while an entry without one raises error 5
  // instead of passing as a code.
  if (traco < 0) throw platform::NumberedError(5, QStringLiteral("Web service sem código de município: ") + entrada);
  return entrada.left(traco).trimmed();
}

}  // namespace

// A factory set on the form takes precedence over the default one, which is given the certificate
// folder. The caller owns the result and must test it for null, as both users here do.
std::unique_ptr<nfse::Servico> pedidos::novocomponentenfse() {
  return componentenfse ? componentenfse() : fiscal::componentenfse(estadofiscal().pastacertificado);
}

// --- The batch send ------------------------------------------------------------------

void pedidos::enviarloterps() {
  chama(QStringLiteral("enviarloterps"));
  // Captured by reference and raised before each step, so the value at the moment of a throw is
  // still there for the message at the end.
  int linha = 2;
  const std::optional<Falha> falha = protegido([&] {
    // Kept in estado and not in a local, because the direct consult reads the certificate name
    // from there.
    estado.nomecertificado = certificadoemuso();
    const QString cnpj = common::formatacamponumero(common::empresa().cnpjempresa, 0);

    linha = 3;
    QFile arquivo(estado.arquivoxml);
    // An empty path, a path that is not a regular file and a file that will not open all end in
    // the same error 53.
    if (estado.arquivoxml.isEmpty() || !QFileInfo(estado.arquivoxml).isFile() || !arquivo.open(QIODevice::ReadOnly))
      throw platform::NumberedError(53, QStringLiteral("Arquivo não encontrado: ") + estado.arquivoxml);
    QString lote = QString::fromUtf8(arquivo.readAll());
    arquivo.close();

    linha = 4;
    const std::unique_ptr<nfse::Servico> componente = novocomponentenfse();
    if (!componente) throw platform::NumberedError(429, QStringLiteral("O componente de NFS-e não pôde ser criado"));
    setCursor(Qt::WaitCursor);
    // Takes the first seven characters, so 1234567-Nome gives 1234567. Unlike cidadedaentrada,
    // this does not need the dash.
    const QString cidade = cbws->currentText().left(7);

    linha = 5;
    int status = 0;
    QString statustexto, numerolote, recebimento, protocolo, mensagem;
    componente->TransmitirLote(cidade, estado.nomecertificado, estadofiscal().ambiente, QStringLiteral("1"), lote, status,
                               statustexto, cnpj, numerolote, recebimento, protocolo, mensagem, {}, {}, {});
    // The cursor goes back before any message is shown. The second reset after the protected block
    // covers a call that throws.
    unsetCursor();

    // Writes the log named after box 11 and leaves its path in estado.arquivoxml, where abre looks
    // for it, so log must run before abre. From then on that field names the log and no longer the
    // batch.
    const auto log = [&](const QString& conteudo) {
      linha = 8;
      const QString caminho =
          QDir(pastaclientenfse(texto(0))).filePath(QStringLiteral("Lote_") + texto(11) + QStringLiteral("-Err.TXT"));
      estado.arquivoxml = caminho;
      linha = 9;
      if (QFileInfo::exists(caminho)) QFile::remove(caminho);
      linha = 10;
      return SALVA_NF(conteudo, caminho);
    };
    const auto abre = [&](bool gravado) {
      linha = 11;
      if (gravado) ui::shell().openDocument(estado.arquivoxml);
    };

    // Acceptance is judged by the status text; the numeric status is not consulted.
    if (statusnfseok(statustexto)) {
      linha = 6;
      const QString data = datadanfse(recebimento);
      // The protocol is shown before the receipt date is examined, so it stays on the form even
      // when that date cannot be read. Box 82 is the one the consult takes it from.
      escreve(45, protocolo);
      escreve(82, protocolo);
      if (const std::optional<QDateTime> recebido = ledatadanfse(data)) {
        // Recorded before the date is shown and sending is turned off: if the database call
        // throws, neither of those happens.
        registraenvionfse(common::bnc(), identidadedanota(TipoServico, texto(11), common::empresa()), protocolo, *recebido);
        escreve(81, data);
        habilitaenviarrps(false);
      } else {
        // Received, but the receipt could not be recorded on the note.
        estado.falhaenvionfe = -1;
        // Written before the warning but opened after it, so the user reads the message first and
        // then sees the log.
        const bool gravado = log(mensagem);
        aviso(QStringLiteral("Dados Retornaram Incorretamente"));
        abre(gravado);
      }
      // Leaves only the protected body. It counts as a normal end, so the error box below is not
      // reached.
      return;
    }

    linha = 7;
    const int codigo = codigodostatus(statustexto).value_or(0);
    // A refusal always leaves a nonzero value: code 108 is kept as 108, while a status with no
    // code, or with code 0, gives -1.
    estado.falhaenvionfe = codigo != 0 ? codigo : -1;
    aviso(QStringLiteral("Erro ") + QString::number(estado.falhaenvionfe) + QStringLiteral(" no Envio do RPS Um Arquivo de Log Será Criado"));
    // The space joining the two texts is trimmed away, so a refusal with neither status text nor
    // message writes and opens no log.
    if (!(statustexto + u' ' + mensagem).trimmed().isEmpty()) abre(log(logdeenvionfse(statustexto, mensagem)));
  });
  unsetCursor();
  if (!falha) return;
  // Reached only after an exception. The form's state gets -1, while the original number goes into
  // the message.
  estado.falhaenvionfe = -1;
  ui::dialogs().msgBox(QStringLiteral("Erro :") + QString::number(falha->numero) + u' ' + falha->descricao +
                           QStringLiteral(" na linha: ") + QString::number(linha),
                       ui::vbOKOnly | ui::vbExclamation, QStringLiteral("enviarloterps"));
}

// --- The consult request for the transmitter ----------------------------------------------

bool pedidos::gerapedidoconsulta(int layout, const QString& cnpj, const QString& cidade, const QString& protocolo) {
  // Two city codes go in: the one before the dash in the entry, and the one the caller chose for
  // the layout. No document means false, with nothing written.
  const std::optional<QString> documento = pedidoconsultanfse(layout, cidadedaentrada(cbws->currentText()), cnpj, cidade,
                                                              protocolo, common::empresa().imunicempresa);
  if (!documento) return false;
  const QString nome = QStringLiteral("nfse_") + cnpj + u'_' + texto(11) + QStringLiteral("-ped-loterps.xml");
  // The name contains text from box 11, so it is tested before being joined to a folder.
  if (!nomedearquivoseguro(nome)) throw platform::NumberedError(52, QStringLiteral("Nome de arquivo inválido: ") + nome);
  const QString caminho = QDir(pastaclientenfse(texto(0))).filePath(nome);
  // The client folder's copy is written first, since it is the source of the copy handed to the
  // transmitter.
  if (!grava(*documento, caminho, false)) return false;
  if (common::configuracoes().pastauninfe.isEmpty()) return true;
  const QString destino = QDir(estadofiscal().pastaenvionfse).filePath(nome);
  // QFile::copy does not overwrite, so a request left from an earlier try has to go first.
  if (QFileInfo::exists(destino)) QFile::remove(destino);
  // An empty folder setting is stopped before the copy and raises the same error 76 as a copy that
  // fails.
  if (estadofiscal().pastaenvionfse.isEmpty() || !QFile::copy(caminho, destino))
    throw platform::NumberedError(76, QStringLiteral("Não foi possível copiar o pedido para ") + estadofiscal().pastaenvionfse);
  return true;
}

// --- The batch consult ----------------------------------------------------------------

namespace {

// What the component or the transmitter answered, and where the consult is.
struct Consulta {
  // The form and linha are borrowed from consultaloterps, which builds this object on its stack,
  // so it must not outlive that call. Raising linha here moves the caller's step marker.
  pedidos& f;
  QString cnpj;
  QString protocolo;
  int& linha;

  // Built afresh from box 11 at each call, so it names the note shown at that moment.
  db::SqlCondition identidade() const { return identidadedanota(TipoServico, f.texto(11), common::empresa()); }

  // The answer examined (direct route, from its display on).
  void resultado(const QString& texto, const QString& resposta, const QString& statustexto, const QString& erro) {
    // A bad status goes to naorecebido. With a good one, the verification code tag decides whether
    // an invoice was issued; without it the answer is filed as an error.
    linha = 22;
    f.Text3->setPlainText(texto);
    f.txtparametros = resposta;
    f.txterros = erro;
    if (!statusnfseok(statustexto)) return naorecebido(erro);
    linha = 24;
    // Only an answer the XML reader accepts is searched for its tags.
    const QString exame = respostalegivel(resposta.toUtf8()) ? resposta : QString();
    if (exame.contains(QLatin1String("</ns4:CodigoVerificacao>")))
      return emitida(exame, resposta, QStringLiteral("ns4:CodigoVerificacao"), QStringLiteral("ns4:Numero"),
                     QStringLiteral("ns4:DataEmissao"), true);
    // The two searches cannot be confused: the prefixed tag does not contain the plain one,
    // because the prefix stands between the bracket and the name.
    if (exame.contains(QLatin1String("<CodigoVerificacao>")))
      return emitida(exame, resposta, QStringLiteral("CodigoVerificacao"), QStringLiteral("Numero"),
                     QStringLiteral("DataEmissao"), false);
    linha = 26;
    f.CommandXPFree10->setEnabled(false);
    if (exame.contains(QLatin1String("</ns4:Mensagem>"))) f.Text3->setPlainText(resposta);
    const QString caminho = QDir(pastaclientenfse(f.texto(0)))
                                .filePath(QStringLiteral("NotaFiscal-") + f.texto(11) + QStringLiteral("-Err.xml"));
    f.estado.arquivoxml = caminho;
    // Files the answer as received, not the examined text, and opens it for the user.
    grava(resposta, caminho, true);
  }

  void emitida(const QString& exame, const QString& resposta, const QString& tagcodigo, const QString& tagnumero,
               const QString& tagdata, bool ns4) {
    linha = 25;
    // Found before anything is recorded, so a client folder that cannot be named stops the step
    // with the database and the form untouched.
    const QString pasta = pastaclientenfse(f.texto(0));
    const QString codigo = valordatag(exame, tagcodigo);
    const QString numero = valordatag(exame, tagnumero);
    const QString data = datadanfse(valordatag(exame, tagdata));
    // Recorded first, then shown: if this throws, the labels keep their earlier values.
    registraconsultanfse(common::bnc(), identidade(), numero, codigo, data);
    if (ns4)
      f.CommandXPFree18->setEnabled(false);
    else
      f.CommandXPFree10->setEnabled(true);
    f.Label14[35]->setText(numero);
    f.Label14[37]->setText(codigo);
    f.escreve(83, data);
    f.idanfe->setEnabled(true);
    // The number names the file: only a plain name is written.
    if (!nomedearquivoseguro(numero)) return;
    const QString caminho = QDir(pasta).filePath(QStringLiteral("NotaFiscal-") + numero + QStringLiteral("-nfse.xml"));
    f.estado.arquivoxml = caminho;
    // Values are taken from the examined text, but the file keeps the whole answer as received. It
    // is not opened.
    grava(resposta, caminho, false);
  }

  void naorecebido(const QString& erro) {
    linha = 28;
    f.CommandXPFree10->setEnabled(false);
    aviso(QStringLiteral("Erro no Recebimento do Lote Um Arquivo de Log Foi Criado"));
    // The send's log has this same name, so a refused consult replaces the log of a refused send
    // for the same note.
    const QString caminho =
        QDir(pastaclientenfse(f.texto(0))).filePath(QStringLiteral("Lote_") + f.texto(11) + QStringLiteral("-Err.TXT"));
    f.estado.arquivoxml = caminho;
    grava(erro, caminho, true);
  }

  void direta() {
    linha = 21;
    const std::unique_ptr<nfse::Servico> componente = f.novocomponentenfse();
    if (!componente) throw platform::NumberedError(429, QStringLiteral("O componente de NFS-e não pôde ser criado"));
    f.setCursor(Qt::WaitCursor);
    QString texto, statustexto, erro;
    int status = 0;
    const QString resposta = componente->ObterResultadoLote(
        f.cbws->currentText().left(7), f.estado.nomecertificado, estadofiscal().ambiente, QStringLiteral("1"), texto, status,
        statustexto, cnpj, common::empresa().imunicempresa, protocolo, erro, {}, {}, {});
    // Reset before the answer is handled, because that may show a message or open a file.
    f.unsetCursor();
    resultado(texto, resposta, statustexto, erro);
  }

  void transmissor() {
    linha = 31;
    const QString cidade = cidadedaentrada(f.cbws->currentText());
    bool numerico = false;
    // An empty or non-numeric code leaves numerico false and stops with error 13 before the table
    // is queried.
    const qint64 municipio = cidade.toLongLong(&numerico);
    if (!numerico) throw platform::NumberedError(13, QStringLiteral("Código de município inválido: ") + cidade);
    // Two levels of answer: the outer one is empty when there is no table to look in, the inner
    // one when no provider was found for the city.
    const std::optional<std::optional<QString>> provedor = provedordacidade(common::bnc(), municipio);
    if (!provedor) {
      common::exibemensagem(QStringLiteral("A tabela de Webservices esta Vazia!!"));
      f.unsetCursor();
      return;
    }
    linha = 32;
    if (!*provedor) {
      // With no provider found, the consult ends here without a message, leaving 4 as the
      // company's provider.
      common::empresa().provedornfse = 4;
      return;
    }
    if (**provedor == QLatin1String("PAULISTANA")) {
      linha = 34;
      aviso(QStringLiteral("Ainda Não implementado para este web services!!"));
      return;
    }
    linha = **provedor == QLatin1String("DSF") ? 33 : 35;
    // This provider's request is built with codsiafi, so the check for it comes before any file is
    // written.
    if (**provedor == QLatin1String("DSF"))
      if (const std::optional<QString> falta = rps::semsiafi()) {
        aviso(*falta);
        return;
      }
    // DSF uses layout 2 with codsiafi; the other providers use layout 1 with the first seven
    // characters of the city entry.
    const bool escrito = **provedor == QLatin1String("DSF")
                             ? f.gerapedidoconsulta(2, cnpj, common::empresa().codsiafi, protocolo)
                             : f.gerapedidoconsulta(1, cnpj, f.cbws->currentText().left(7), protocolo);
    if (!escrito) return;

    linha = 36;
    // The answer has the request's name without the -ped part: nfse_1_25-ped-loterps.xml is
    // answered by nfse_1_25-loterps.xml.
    const QString nome = QStringLiteral("nfse_") + cnpj + u'_' + f.texto(11) + QStringLiteral("-loterps.xml");
    const QString arquivo = QDir(estadofiscal().pastaretornonfse).filePath(nome);
    std::optional<QByteArray> lido;
    {
      // The inner block ends the disabling as soon as the wait is over. Held to the end of the
      // method, it would turn CommandXPFree18 back on after the last line had disabled it.
      const Desabilitados espera{f.CommandXPFree18, f.CAncelarnf};
      lido = aguardaretorno(arquivo, esperadotransmissor());
    }
    if (!lido) {
      common::exibemensagem(SemRetornoTransmissor + QStringLiteral("\r\n") + TenteNovamente, ui::vbExclamation,
                            common::shared().titulomsg);
      f.unsetCursor();
      return;
    }

    linha = 37;
    // An unreadable answer becomes empty text, so the searches below find no tags in it.
    const QString exame = respostalegivel(*lido) ? QString::fromUtf8(*lido) : QString();
    linha = 38;
    QString numero, codigo, data;
    // The answer's format is chosen in order: provider 1, then one city by its code, then
    // whichever ns4 tags are present.
    if (common::empresa().provedornfse == 1) {
      if (!exame.contains(QLatin1String("<Sucesso>"))) {
        aviso(QStringLiteral("Verifique o arquivo de retorno!!"));
        f.unsetCursor();
        return;
      }
      if (valordatag(exame, QStringLiteral("Sucesso")).toUpper() == QLatin1String("TRUE")) {
        codigo = valordatag(exame, QStringLiteral("CodigoVerificacao"));
        data = datadanfse(valordatag(exame, QStringLiteral("DataEmissaoRPS")), 8);
        numero = valordatag(exame, QStringLiteral("NumeroNFe"));
        // A copy of the answer beside the note's files; a copy that fails is no reason to stop.
        protegido([&] {
          const QString copia = QDir(pastaclientenfse(f.texto(0))).filePath(nome);
          // Needed because QFile::copy fails when the target exists, as it would on a repeated
          // consult.
          if (QFileInfo::exists(copia)) QFile::remove(copia);
          QFile::copy(arquivo, copia);
        });
      } else if (exame.contains(QLatin1String("<Erros>"))) {
        // This warning does not end the consult: the number is still empty, so the step below
        // passes on to resultado.
        aviso(QStringLiteral("O XML retornou com o seguinte Erro: ") + CR + valordatag(exame, QStringLiteral("Erro")) +
              QStringLiteral(" - ") + valordatag(exame, QStringLiteral("Descricao")));
      }
    } else if (cidade == QLatin1String("4314902")) {
      QString codigoerro;
      if (exame.contains(QLatin1String("<Codigo>")))
        codigoerro = valordatag(exame, QStringLiteral("Codigo"));
      else if (exame.contains(QLatin1String("<ns3:Codigo>")))
        codigoerro = valordatag(exame, QStringLiteral("ns3:Codigo"));
      if (!codigoerro.isEmpty()) {
        // Only a code found in the error table ends the consult here. An unlisted one falls
        // through, and the number is still looked for.
        if (const auto conhecido = erronfse(common::bnc(), codigoerro)) {
          common::exibemensagem(conhecido->first + QStringLiteral("\r\n") + conhecido->second);
          f.unsetCursor();
          return;
        }
      }
      numero = numeroabrasf(valordatag(exame, QStringLiteral("Numero")));
      codigo = valordatag(exame, QStringLiteral("CodigoVerificacao"));
      data = datadanfse(valordatag(exame, QStringLiteral("DataEmissao")));
    } else if (exame.contains(QLatin1String("<ns4:Numero>"))) {
      // The number is looked for before the error code, so an answer holding both counts as an
      // issued invoice.
      numero = valordatag(exame, QStringLiteral("ns4:Numero"));
      codigo = valordatag(exame, QStringLiteral("ns4:CodigoVerificacao"));
      data = datadanfse(valordatag(exame, QStringLiteral("ns4:DataEmissao")));
    } else if (exame.contains(QLatin1String("<ns4:Codigo>"))) {
      aviso(QStringLiteral("Erro:") + valordatag(exame, QStringLiteral("ns4:Codigo")) + CR +
            valordatag(exame, QStringLiteral("ns4:Mensagem")) + CR + valordatag(exame, QStringLiteral("ns4:Correcao")));
      f.unsetCursor();
      return;
    } else {
      common::exibemensagem(QStringLiteral("Houve erro na recepção do Lote Verifique o XML de retorno!!"));
      f.unsetCursor();
      return;
    }

    linha = 39;
    // Passing empty texts also clears Text3 and the two texts kept on the form.
    if (numero.isEmpty()) return resultado({}, {}, {}, {});
    f.Label14[35]->setText(numero);
    f.Label14[37]->setText(codigo);
    f.escreve(83, data);
    // On this route the form is filled before the record is written, the reverse of emitida.
    registraconsultanfse(common::bnc(), identidade(), numero, codigo, data);
    f.unsetCursor();
    f.CommandXPFree10->setEnabled(false);
    f.CommandXPFree18->setEnabled(false);
  }
};

}  // namespace

void pedidos::consultaloterps() {
  chama(QStringLiteral("consultaloterps"));
  // The national issuer's NFS-e is asked of it, by its key or its DPS.
  if (common::empresa().destinonfse != common::NfseDestino::Prefeitura) return consultanfsenacional();
  // Shared by reference with Consulta, whose steps raise it, so the message below can name the
  // step that failed.
  int linha = 1;
  const std::optional<Falha> falha = protegido([&] {
    // Cleared before the protocol is tested, so an earlier consult's result does not stay on view
    // when this one stops.
    Text3->clear();
    txtparametros.clear();
    txterros.clear();
    const QString protocolo = texto(82);
    // Only the test is trimmed; the protocol goes on exactly as box 82 holds it.
    if (protocolo.trimmed().isEmpty()) {
      common::exibemensagem(QStringLiteral("Esta nota ainda Não tem protocolo impossivel continuar!"));
      unsetCursor();
      return;
    }
    Consulta c{*this, common::formatacamponumero(common::empresa().cnpjempresa, 0), protocolo, linha};
    // An empty pastauninfe selects the component; otherwise the request and its answer travel as
    // files.
    if (common::configuracoes().pastauninfe.isEmpty())
      c.direta();
    else
      c.transmissor();
  });
  if (!falha) return;
  // The throw may have come while the wait cursor was on, so it is reset before the box appears.
  unsetCursor();
  ui::dialogs().msgBox(QStringLiteral("Erro: ") + QString::number(falha->numero) + QStringLiteral(" - ") + QString::number(linha) +
                           QStringLiteral(" - ") + falha->descricao,
                       ui::vbOKOnly, QString());
}

}  // namespace fiscal
