/*
 * Turns RPS text records into signed batch XML in one of three layouts, and sends, queries and
 * cancels through a city's web service. Conversions run inside protegido and finish in assinado,
 * with no web-service call. The web calls run inside chamada and go through troca, which finds the
 * address, checks document and certificate, calls, and parses the reply. The usual order is
 * convert, transmit, then query with the protocol that transmitting gave back; nothing is
 * remembered between calls, so the caller must carry batch and protocol along. Judge a call by its
 * status, not by whether text came back, since a refusal also returns the city's reply.
 */
#include "platform/fiscal/nfse/servico.h"

#include <QDateTime>
#include <QDir>
#include <exception>
#include <optional>

#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfse/leiaute.h"
#include "platform/fiscal/nfse/transporte.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/xml/document.h"
#include "platform/xml/writer.h"

namespace nfse {
namespace {

// Joins number and reason into the one status text the web calls show: 7 and "x" give "7 - x".
QString situacao(int n, const QString& texto) { return QString::number(n) + QStringLiteral(" - ") + texto; }

// The first element below e of that local name, e included.
xml::Element procura(const xml::Element& e, const char* nome) {
  if (!e.valid()) return {};
  if (e.name() == QLatin1String(nome)) return e;
  // Depth first in document order, so the earliest match wins even when it sits deeper than a
  // later one. Callers start at the root, so a reply is found whether it is the root itself or
  // wrapped in other elements.
  for (const xml::Element& c : e.children())
    if (xml::Element achado = procura(c, nome); achado.valid()) return achado;
  return {};
}

// The city's messages of a reply, one a line: "code - message - correction".
QString mensagens(const xml::Element& resposta) {
  QStringList linhas;
  const xml::Element lista = procura(resposta, "ListaMensagemRetorno");
  for (const xml::Element& m : lista.children("MensagemRetorno")) {
    QStringList partes;
    for (const char* nome : {"Codigo", "Mensagem", "Correcao"}) {
      const QString t = m.child(nome).text().trimmed();
      // Missing parts are skipped so no stray separator appears: a code and a message without
      // correction give "code - message". An entry with none of the three adds no line, so an
      // empty result means there is nothing to show, which recusado depends on.
      if (!t.isEmpty()) partes << t;
    }
    if (!partes.isEmpty()) linhas << partes.join(QStringLiteral(" - "));
  }
  return linhas.join(u'\n');
}

// A date-time of a reply in "yyyy-MM-ddTHH:mm:ss" (fractions and zone cut
// off); as it came when it is not one.
QString datahoradaresposta(const QString& texto) {
  const QString t = texto.trimmed();
  // Only the first 19 characters are tested and kept: "2024-05-10T14:30:00.123-03:00" becomes
  // "2024-05-10T14:30:00". The zone is dropped, not converted, so the result stays in the city's
  // own local time.
  if (QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss")).isValid()) return t.left(19);
  return t;
}

// The bytes of a UTF-8 document without its XML declaration.
QByteArray semdeclaracao(const QByteArray& xml) {
  QByteArray t = xml.trimmed();
  // The byte order mark has to go before the test for the declaration, because with it in front
  // the text does not start with "<?xml". A declaration that is never closed is left in place, and
  // the well-formedness check in troca then judges the document.
  if (t.startsWith("\xEF\xBB\xBF")) t.remove(0, 3);
  if (t.startsWith("<?xml")) {
    const qsizetype fim = t.indexOf("?>");
    if (fim >= 0) t = t.mid(fim + 2).trimmed();
  }
  return t;
}

// What a call answered: the reply's document read, or the failure.
struct Troca {
  // Zero means the call worked and lido holds the parsed reply. With another value lido is empty,
  // so callers must test status before they dereference it.
  int status = 0;
  QString mensagem;
  QByteArray documento;
  std::optional<xml::Document> lido;
};

// Keeps only its configuration, so one call leaves nothing behind for the next. The unnamed string
// parameters are there to match the interface and have no effect on the result.
class Real final : public Servico {
 public:
  explicit Real(Configuracao c) : c_(std::move(c)) {}

  QString GerarXmlLote(const QString& rps, const QString& nota, const QString& certificado, const QString&, int& status,
                       QString& mensagem, QString& erros) override {
    return protegido(status, mensagem, erros, [&] {
      // The record is checked twice: here against the field table, and again in assinado for
      // problems found while the XML was built. Either way the caller gets ForaDoLeiaute and the
      // problems one a line.
      const Registro r = cortaregistro(rps, camposabrasf());
      if (!r.valido()) return foradoleiaute(QStringLiteral("ABRASF"), r.erros, status, mensagem, erros);
      const Documento d = loteabrasf(r, numerolote(nota, r));
      // The order matters: in ABRASF LoteRps encloses InfRps, so the inner signature must be in
      // place before the outer one is computed. Signing the batch first would leave its digest
      // wrong once the inner signature was added.
      return assinado(d, {"InfRps", "LoteRps"}, QStringLiteral("ABRASF"), certificado, status, mensagem, erros);
    });
  }

  QString GerarXmlLoteDsf(const QString& rps, const QString& nota, const QString& cnpj, const QString& empresa,
                          const QString& certificado, const QString&, int& status, QString& mensagem, QString& erros,
                          const QString&) override {
    return protegido(status, mensagem, erros, [&] {
      QStringList linhas = rps.split(u'\n');
      // Accepts both Windows and Unix line ends. Empty lines are then dropped from the end only;
      // one in the middle is still cut as an item, so line numbers in the messages match the
      // caller's text.
      for (QString& l : linhas)
        if (l.endsWith(u'\r')) l.chop(1);
      while (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
      QStringList problemas;
      // value(0) gives an empty string when no line is left, where at(0) would be out of range;
      // empty input thus goes through the same field checks as a bad header.
      const Registro cabecalho = cortaregistro(linhas.value(0), camposdsf());
      for (const QString& e : cabecalho.erros) problemas << QStringLiteral("Cabeçalho: ") + e;
      QList<Registro> itens;
      for (int i = 1; i < linhas.size(); ++i) {
        const Registro item = cortaregistro(linhas.at(i), camposdsfitem());
        for (const QString& e : item.erros) problemas << QStringLiteral("Linha %1: ").arg(i + 1) + e;
        if (item.valido() && item.bruto("tiporegistro") != QLatin1String("I"))
          problemas
              << QStringLiteral("Linha %1: Campo tiporegistro: \"%2\" não é \"I\"").arg(i + 1).arg(item.bruto("tiporegistro"));
        // Invalid items are added too, but they never reach the XML: the check after the loop
        // returns as soon as there is a single problem.
        itens << item;
      }
      if (!problemas.isEmpty()) return foradoleiaute(QStringLiteral("DSF"), problemas, status, mensagem, erros);
      const Documento d = lotedsf(cabecalho, itens, numerolote(nota, cabecalho), soDigitos(cnpj), empresa.trimmed());
      return assinado(d, {"Lote"}, QStringLiteral("DSF"), certificado, status, mensagem, erros);
    });
  }

  QString GerarXmlLotePaulistana(const QString& rps, const QString& nota, const QString& cnpj, const QString& certificado,
                                 const QString&, int& status, QString& mensagem, QString& erros, const QString&) override {
    return protegido(status, mensagem, erros, [&] {
      // Reads the same field table as the ABRASF conversion; only the document built from it
      // differs, with the provider's CNPJ passed in and one signature, over Lote. A change to that
      // table therefore affects both conversions.
      const Registro r = cortaregistro(rps, camposabrasf());
      if (!r.valido()) return foradoleiaute(QStringLiteral("PAULISTANA"), r.erros, status, mensagem, erros);
      const Documento d = lotepaulistana(r, numerolote(nota, r), soDigitos(cnpj));
      return assinado(d, {"Lote"}, QStringLiteral("PAULISTANA"), certificado, status, mensagem, erros);
    });
  }

  QString TransmitirLote(const QString& cidade, const QString& certificado, int ambiente, const QString&, QString& lote,
                         int& status, QString& statustexto, const QString&, QString& numerolote, QString& datarecebimento,
                         QString& protocolo, QString& mensagemretorno, const QString&, const QString&, const QString&) override {
    // These are cleared outside chamada, which knows only the status, its text and the message.
    // Without this a failed call would leave the protocol of an earlier batch in the caller's
    // variables.
    numerolote.clear();
    datarecebimento.clear();
    protocolo.clear();
    return chamada(status, statustexto, mensagemretorno, [&]() -> QString {
      // What is sent is the text with its declaration cut off; the caller's lote is not changed.
      const QByteArray documento = semdeclaracao(lote.toUtf8());
      Troca t = troca(cidade, ambiente, QStringLiteral("ENVIO"), QStringLiteral("RecepcionarLoteRps"), documento, certificado);
      if (t.status) return falhou(t, status, statustexto, mensagemretorno);
      const xml::Element resposta = procura(t.lido->root(), "EnviarLoteRpsResposta");
      if (!resposta.valid()) return semresposta("EnviarLoteRpsResposta", t, status, statustexto, mensagemretorno);
      const QString lista = mensagens(resposta);
      protocolo = resposta.child("Protocolo").text().trimmed();
      // The protocol alone decides acceptance. Without one the batch counts as refused; with one,
      // messages from the city do not turn it into a failure and are shown in place of the
      // standard text.
      if (protocolo.isEmpty()) return recusado(lista, t, status, statustexto, mensagemretorno);
      numerolote = resposta.child("NumeroLote").text().trimmed();
      datarecebimento = datahoradaresposta(resposta.child("DataRecebimento").text());
      status = Sucesso;
      statustexto = situacao(Sucesso, QStringLiteral("Lote recebido"));
      mensagemretorno = lista.isEmpty() ? QStringLiteral("Lote %1 recebido, protocolo %2").arg(numerolote, protocolo) : lista;
      return QString::fromUtf8(t.documento);
    });
  }

  QString ObterResultadoLote(const QString& cidade, const QString& certificado, int ambiente, const QString&, QString& texto,
                             int& status, QString& statustexto, const QString& cnpj, const QString& inscricao,
                             const QString& protocolo, QString& erro, const QString&, const QString&, const QString&) override {
    texto.clear();
    return chamada(status, statustexto, erro, [&]() -> QString {
      if (protocolo.trimmed().isEmpty())
        return falhou(LoteInvalido, QStringLiteral("Sem o protocolo do lote"), status, statustexto, erro);
      // The request goes out through the caller's texto and is written before the call, so it is
      // still there to look at when the call fails. It is sent unsigned, unlike the cancellation.
      texto = xml::Builder(QStringLiteral("ConsultarLoteRpsEnvio"))
                  .attribute(QStringLiteral("xmlns"), QLatin1String(NsAbrasf))
                  .raw(xml::Builder(QStringLiteral("Prestador"))
                           .field(QStringLiteral("Cnpj"), soDigitos(cnpj))
                           .optional(QStringLiteral("InscricaoMunicipal"), inscricao.trimmed())
                           .text())
                  .field(QStringLiteral("Protocolo"), protocolo.trimmed())
                  .text();
      Troca t =
          troca(cidade, ambiente, QStringLiteral("CONSULTA"), QStringLiteral("ConsultarLoteRps"), texto.toUtf8(), certificado);
      if (t.status) return falhou(t, status, statustexto, erro);
      const xml::Element resposta = procura(t.lido->root(), "ConsultarLoteRpsResposta");
      if (!resposta.valid()) return semresposta("ConsultarLoteRpsResposta", t, status, statustexto, erro);
      // A list of notes means the batch was processed. Without it the city's messages make it
      // Recusado, and with no messages either it becomes RespostaInvalida; in both cases the reply
      // is still returned.
      if (!procura(resposta, "ListaNfse").valid()) {
        recusado(mensagens(resposta), t, status, statustexto, erro);
        return QString::fromUtf8(t.documento);
      }
      status = Sucesso;
      statustexto = situacao(Sucesso, QStringLiteral("Lote processado"));
      return QString::fromUtf8(t.documento);
    });
  }

  QString CancelarNota(const QString& cidade, const QString& certificado, int ambiente, const QString&, QString& texto,
                       int& status, QString& statustexto, const QString& cnpj, const QString& inscricao,
                       const QString& numeronfse, const QString& cidadenfse, const QString& codigo, const QString& motivo,
                       QString& resultado, QString& datacancelamento, QString& erro, const QString&, const QString&,
                       const QString&) override {
    texto.clear();
    resultado.clear();
    datacancelamento.clear();
    return chamada(status, statustexto, erro, [&]() -> QString {
      const QString numero = numeronfse.trimmed();
      if (numero.isEmpty()) return falhou(LoteInvalido, QStringLiteral("Sem o número da NFS-e"), status, statustexto, erro);
      // An XML identifier may not begin with a digit, hence the letters in front: number "1234"
      // gives "cancel1234". The Numero field below keeps the number as typed, only trimmed.
      const QString id = QStringLiteral("cancel") + soDigitos(numero);
      const QString pedido = xml::Builder(QStringLiteral("CancelarNfseEnvio"))
                                 .attribute(QStringLiteral("xmlns"), QLatin1String(NsAbrasf))
                                 .raw(xml::Builder(QStringLiteral("Pedido"))
                                          .raw(xml::Builder(QStringLiteral("InfPedidoCancelamento"))
                                                   .attribute(QStringLiteral("Id"), id)
                                                   .raw(xml::Builder(QStringLiteral("IdentificacaoNfse"))
                                                            .field(QStringLiteral("Numero"), numero)
                                                            .field(QStringLiteral("Cnpj"), soDigitos(cnpj))
                                                            .optional(QStringLiteral("InscricaoMunicipal"), inscricao.trimmed())
                                                            .field(QStringLiteral("CodigoMunicipio"), cidadenfse.trimmed())
                                                            .text())
                                                   .field(QStringLiteral("CodigoCancelamento"), codigo.trimmed())
                                                   .optional(QStringLiteral("MotivoCancelamento"), motivo.trimmed())
                                                   .text())
                                          .text())
                                 .text();
      // Opened here for the signature and once more inside troca for the connection, so the
      // validity dates are checked both times.
      const std::optional<nfe::Certificado> c = aberto(certificado);
      if (!c) return falhou(CertificadoFalhou, semcertificado(certificado), status, statustexto, erro);
      const nfe::Assinado a = nfe::assina(pedido.toUtf8(), "InfPedidoCancelamento", *c);
      if (a.status) return falhou(CertificadoFalhou, a.mensagem, status, statustexto, erro);
      // Set only once the signature succeeded, so a filled texto is the signed request exactly as
      // handed to troca, even if the call then fails.
      texto = QString::fromUtf8(a.xml);
      Troca t = troca(cidade, ambiente, QStringLiteral("CANCELAMENTO"), QStringLiteral("CancelarNfse"), a.xml, certificado);
      if (t.status) return falhou(t, status, statustexto, erro);
      const xml::Element resposta = procura(t.lido->root(), "CancelarNfseResposta");
      if (!resposta.valid()) return semresposta("CancelarNfseResposta", t, status, statustexto, erro);
      const QString data = procura(resposta, "DataHora").text().trimmed();
      const xml::Element sucesso = procura(resposta, "Sucesso");
      // Sucesso may be absent, and then the date alone confirms the cancellation. When present it
      // must read "true" in any letter case: a reply with a DataHora but Sucesso "false" is
      // handled as a refusal.
      const bool negado = sucesso.valid() && sucesso.text().trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) != 0;
      if (data.isEmpty() || negado) {
        recusado(mensagens(resposta), t, status, statustexto, erro);
        return QString::fromUtf8(t.documento);
      }
      status = Sucesso;
      statustexto = situacao(Sucesso, QStringLiteral("NFS-e cancelada"));
      resultado = QString::fromUtf8(t.documento);
      datacancelamento = datahoradaresposta(data);
      return resultado;
    });
  }

 private:
  // Keeps ASCII digits only, so "12.345.678/0001-95" becomes "12345678000195". QChar::isDigit
  // would also let through digits of other scripts.
  static QString soDigitos(const QString& t) {
    QString r;
    for (QChar ch : t)
      if (ch >= u'0' && ch <= u'9') r += ch;
    return r;
  }

  // The batch number: the note's digits, else the RPS number.
  static QString numerolote(const QString& nota, const Registro& r) {
    // Leading zeros go but the last digit stays: "000123" gives "123" and "000" gives "0". That
    // "0" is not empty, so it is used as it is and the RPS number is not consulted.
    QString n = soDigitos(nota);
    while (n.size() > 1 && n.startsWith(u'0')) n.remove(0, 1);
    if (!n.isEmpty()) return n;
    QStringList descarte;
    // Errors from reading the field are dropped on purpose of the fallback: an empty result simply
    // leads to batch number "1".
    n = numero(r, "ide_nNF", descarte);
    return n.isEmpty() ? QStringLiteral("1") : n;
  }

  std::optional<nfe::Certificado> aberto(const QString& nome) const {
    if (nome.trimmed().isEmpty()) return std::nullopt;
    // A relative name is looked up in the configured folder, while an absolute path is used as
    // given, as QDir does.
    std::optional<nfe::Certificado> c =
        nfe::Certificados::daexecucao().aberto(QDir(c_.pastacertificado).absoluteFilePath(nome.trimmed()));
    if (!c || !c->aberto()) return std::nullopt;
    // Validity is tested on each request against the program's clock, both limits included, so a
    // certificate that expires while the program runs stops being accepted. Callers cannot tell
    // the causes of an empty result apart; semcertificado words them together.
    const QDateTime agora = ui::clock().now();
    if (agora < c->validode() || agora > c->validoate()) return std::nullopt;
    return c;
  }

  static QString semcertificado(const QString& nome) {
    return nome.trimmed().isEmpty()
               ? QStringLiteral("Nenhum certificado escolhido")
               : QStringLiteral("O certificado %1 não está aberto ou está fora da validade").arg(nome.trimmed());
  }

  // Conversions: nothing escapes as an exception.
  template <class F>
  static QString protegido(int& status, QString& mensagem, QString& erros, F&& f) {
    // Outputs are reset before f runs, and f reads its inputs by reference. A caller must
    // therefore not pass one variable as both input and output, or the input would be empty by the
    // time it is read.
    status = 0;
    mensagem.clear();
    erros.clear();
    try {
      return f();
    } catch (const std::exception& e) {
      status = ForaDoLeiaute;
      mensagem = QStringLiteral("Falha na conversão do RPS: ") + platform::errorText(e);
    } catch (...) {
      status = ForaDoLeiaute;
      mensagem = QStringLiteral("Falha na conversão do RPS");
    }
    // Reached only after an exception, since a normal result has already been returned from inside
    // the try. It gives callers that show only erros the reason as well.
    erros = mensagem;
    return {};
  }

  static QString foradoleiaute(const QString& leiaute, const QStringList& problemas, int& status, QString& mensagem,
                               QString& erros) {
    status = ForaDoLeiaute;
    mensagem = QStringLiteral("O RPS não está no leiaute %1").arg(leiaute);
    erros = problemas.join(u'\n');
    return {};
  }

  QString assinado(const Documento& d, std::initializer_list<const char*> elementos, const QString& leiaute,
                   const QString& certificado, int& status, QString& mensagem, QString& erros) const {
    // Layout problems are reported before the certificate is looked at, so a bad record gives the
    // same answer whether or not a certificate is available.
    if (!d.erros.isEmpty()) return foradoleiaute(leiaute, d.erros, status, mensagem, erros);
    const std::optional<nfe::Certificado> c = aberto(certificado);
    if (!c) {
      status = CertificadoConversao;
      mensagem = semcertificado(certificado);
      erros = mensagem;
      return {};
    }
    QByteArray xml = d.xml.toUtf8();
    for (const char* elemento : elementos) {
      const nfe::Assinado a = nfe::assina(xml, elemento, *c);
      if (a.status) {
        status = CertificadoConversao;
        mensagem = QStringLiteral("O lote não pôde ser assinado: ") + a.mensagem;
        erros = mensagem;
        return {};
      }
      // Each pass signs the output of the one before, so earlier signatures are part of what later
      // ones cover. If any pass fails the method returns empty text, never a partly signed batch.
      xml = a.xml;
    }
    status = Convertido;
    mensagem = QStringLiteral("Lote convertido");
    return QString::fromUtf8(xml);
  }

  // Web-service calls: the outputs cleared first, nothing escapes as an
  // exception.
  template <class F>
  static QString chamada(int& status, QString& statustexto, QString& mensagem, F&& f) {
    status = 0;
    statustexto.clear();
    mensagem.clear();
    try {
      return f();
    } catch (const std::exception& e) {
      // The returned text is ignored here because falhou is called for its outputs; the empty
      // string comes from the end of the function. Any exception in a web call ends as
      // RespostaInvalida, even one raised before the request was sent.
      falhou(RespostaInvalida, platform::errorText(e), status, statustexto, mensagem);
    } catch (...) {
      falhou(RespostaInvalida, QStringLiteral("Falha inesperada"), status, statustexto, mensagem);
    }
    return {};
  }

  // Returns an empty string so a caller can fill the outputs and leave in a single return
  // statement.
  static QString falhou(int n, const QString& porque, int& status, QString& statustexto, QString& mensagem) {
    status = n;
    statustexto = situacao(n, porque);
    mensagem = statustexto;
    return {};
  }
  static QString falhou(const Troca& t, int& status, QString& statustexto, QString& mensagem) {
    return falhou(t.status, t.mensagem, status, statustexto, mensagem);
  }
  static QString semresposta(const char* esperada, const Troca& t, int& status, QString& statustexto, QString& mensagem) {
    falhou(RespostaInvalida, QStringLiteral("A resposta da prefeitura não traz %1").arg(QLatin1String(esperada)), status,
           statustexto, mensagem);
    // Unlike falhou, this hands back the reply, because a well-formed document did arrive and its
    // text may explain what the city meant.
    return QString::fromUtf8(t.documento);
  }
  static QString recusado(const QString& lista, const Troca& t, int& status, QString& statustexto, QString& mensagem) {
    // A refusal needs at least one message to show. Without any, the reply is reported as
    // RespostaInvalida, so Recusado guarantees a message that is not empty.
    if (lista.isEmpty()) return semresposta("ListaMensagemRetorno", t, status, statustexto, mensagem);
    status = Recusado;
    statustexto = situacao(Recusado, QStringLiteral("Recusado pela prefeitura"));
    mensagem = lista;
    return QString::fromUtf8(t.documento);
  }

  // One request to the city's service: its endpoint, the document well
  // formed, the certificate, the call and the reply read.
  Troca troca(const QString& cidade, int ambiente, const QString& servico, const QString& operacao, const QByteArray& documento,
              const QString& certificado) const {
    Troca t;
    // City, environment and service form the key of the address table: city 3550308, environment 2
    // and "ENVIO" look up "3550308/2/ENVIO". The configuration must use exactly this form, or the
    // call ends in SemEndereco.
    const QString chave = QStringLiteral("%1/%2/%3").arg(cidade.trimmed()).arg(ambiente).arg(servico);
    const QString endereco = c_.enderecos.value(chave).trimmed();
    if (endereco.isEmpty()) {
      t.status = SemEndereco;
      t.mensagem =
          QStringLiteral("Sem endereço do serviço %1 da cidade %2 no ambiente %3").arg(servico, cidade.trimmed()).arg(ambiente);
      return t;
    }
    // The document is parsed only to prove it well formed, and the result is thrown away. Empty
    // input is raised as the same exception so both cases share one answer, and nothing is sent in
    // either.
    try {
      if (documento.isEmpty()) throw xml::Refused(QStringLiteral("vazio"));
      (void)xml::Document::read(documento);
    } catch (const xml::Refused& e) {
      t.status = LoteInvalido;
      t.mensagem = QStringLiteral("O lote não é um XML bem formado: ") + e.reason();
      return t;
    }
    const std::optional<nfe::Certificado> c = aberto(certificado);
    if (!c) {
      t.status = CertificadoFalhou;
      t.mensagem = semcertificado(certificado);
      return t;
    }
    // The first step that contacts the city. Failures above mean nothing was sent; from here on a
    // failure does not by itself show that the city did not act.
    const Resposta r = chama(endereco, operacao, documento, *c, c_);
    if (r.status) {
      t.status = r.status;
      t.mensagem = r.mensagem;
      return t;
    }
    t.documento = r.documento;
    try {
      t.lido.emplace(xml::Document::read(r.documento));
    } catch (const xml::Refused& e) {
      // The request had already been answered, so this is a fault of the reply and not
      // LoteInvalido, although the same exception type signals both.
      t.status = RespostaInvalida;
      t.mensagem = QStringLiteral("Resposta ilegível da prefeitura: ") + e.reason();
    }
    return t;
  }

  // Set once at construction and only read afterwards: the address table, the certificate folder
  // and the settings passed on to chama.
  Configuracao c_;
};

}  // namespace

// The caller owns the service and sees only the interface. The configuration is taken by value, so
// changing the original later has no effect on a service already made.
std::unique_ptr<Servico> criaservico(Configuracao c) { return std::make_unique<Real>(std::move(c)); }

}  // namespace nfse
