#include <QDateTime>
#include <optional>

#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfe/soap.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/xml/document.h"
#include "platform/xml/writer.h"

// The transmission members: each writes its request document, signs it
// where the authority wants it signed, posts it to the service of the
// authoriser, environment and model in hand, and reads the status and
// values the callers take out of the reply. A reply is read only as the
// answer to what was sent: a protocol of the note's key and digest, a
// situation of the key asked, an event's result of that key and type, and,
// where the authority signs the group, its signature chained to the roots
// kept (Configuracao::raizes); else RespostaDeOutraNota and nothing of it.

namespace nfe {
namespace {

const QString Ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString Versao = QStringLiteral("4.00");
const QString VersaoEvento = QStringLiteral("1.00");
// The conditions of use a correction letter carries, as the layout fixes them.
const QString CondicaoDeUso = QStringLiteral(
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e pode ser "
    "utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja relacionado "
    "com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, "
    "quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que implique mudanca do remetente "
    "ou do destinatario; III - a data de emissao ou de saida.");

// One exchange with a service.
struct Troca {
  int status = 0;
  long http = 0;
  QString mensagem;
  QString pedido;    // the request document sent (the callers' "dados")
  QString resposta;  // the reply document, as text
  std::optional<xml::Document> documento;

  xml::Element raiz() const { return documento ? documento->root() : xml::Element(); }
};

// The text of the element at the path of child names below e.
QString campo(xml::Element e, std::initializer_list<const char*> caminho) {
  for (const char* nome : caminho) e = e.child(nome);
  return e.valid() ? e.text() : QString();
}

// Whether a reply carries a status: its own, or its result group's (the
// invalidation's infInut).
bool temstatus(const xml::Element& raiz) {
  return !campo(raiz, {"cStat"}).isEmpty() || !campo(raiz, {"infInut", "cStat"}).isEmpty();
}

// A batch number: the milliseconds of now, in at most 15 digits.
QString lote() { return QString::number(QDateTime::currentMSecsSinceEpoch() % 1000000000000000LL); }

// The model (55, 65) of an access key, 55 when the key is not one.
int modelodachave(const QString& chave) {
  const int m = chave.mid(20, 2).toInt();
  return m == 65 ? 65 : 55;
}

// What an NF-e document says of itself: its key, environment and model,
// and the digest of its signed content (empty while it is not signed).
struct Identidade {
  QString chave;
  int ambiente = 0;
  int modelo = 55;
  QString digest;
};

std::optional<Identidade> identidade(const QString& documento) {
  try {
    const xml::Document d = xml::Document::read(documento.toUtf8());
    xml::Element nfe = d.root();
    if (nfe.name() == QLatin1String("nfeProc")) nfe = nfe.child("NFe");
    const xml::Element inf = nfe.child("infNFe");
    if (!inf.valid()) return std::nullopt;
    Identidade i;
    i.chave = inf.attribute("Id").mid(3);
    i.ambiente = campo(inf, {"ide", "tpAmb"}).toInt();
    i.modelo = campo(inf, {"ide", "mod"}).toInt() == 65 ? 65 : 55;
    i.digest = campo(nfe, {"Signature", "SignedInfo", "Reference", "DigestValue"}).trimmed();
    return i;
  } catch (const xml::Refused&) {
    return std::nullopt;
  }
}

// An event's date-time as the layout wants it: "yyyy-mm-dd hh:mm:ss" in
// this station's time gets its offset; a stamp that has one stays.
QString dataevento(const QString& datahora) {
  QString d = datahora.trimmed();
  d.replace(u' ', u'T');
  if (d.size() > 19) return d;
  QDateTime t = QDateTime::fromString(d, Qt::ISODate);
  if (!t.isValid()) return d;
  const int segundos = t.offsetFromUtc();
  const QChar sinal = segundos < 0 ? u'-' : u'+';
  const int minutos = std::abs(segundos) / 60;
  return d + sinal +
         QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

// A document to put inside another: without a byte-order mark or an XML
// declaration.
QString semdeclaracao(const QString& documento) {
  QString d = documento.trimmed();
  if (d.startsWith(QChar(0xFEFF))) d.remove(0, 1);
  if (d.startsWith(QLatin1String("<?xml"))) d = d.mid(d.indexOf(QLatin1String("?>")) + 2).trimmed();
  return d;
}

// The situation query of a key.
QString consultasituacao(int ambiente, const QString& chave) {
  return xml::Builder(QStringLiteral("consSitNFe"))
      .attribute(QStringLiteral("xmlns"), Ns)
      .attribute(QStringLiteral("versao"), Versao)
      .field(QStringLiteral("tpAmb"), QString::number(ambiente))
      .field(QStringLiteral("xServ"), QStringLiteral("CONSULTAR"))
      .field(QStringLiteral("chNFe"), chave)
      .text();
}

// The signed note with its protocol.
QString nfeproc(const QString& nota, const QString& protocolo) {
  return xml::Builder(QStringLiteral("nfeProc"))
      .attribute(QStringLiteral("xmlns"), Ns)
      .attribute(QStringLiteral("versao"), Versao)
      .raw(semdeclaracao(nota))
      .raw(protocolo)
      .text();
}

// Posts a request to a service; status 0 and the reply read, or a Falha.
Troca troca(const Configuracao& c, const Certificado& certificado, const QString& autorizador, int ambiente, int modelo,
            const char* servico, const char* operacao, const QString& documento) {
  Troca t;
  t.pedido = documento;
  const QString endereco = c.endereco(autorizador, ambiente, modelo, QLatin1String(servico));
  if (endereco.isEmpty()) {
    t.status = SemEndereco;
    t.mensagem = QStringLiteral("%1 (%2, ambiente %3, %4)")
                     .arg(textodafalha(SemEndereco), autorizador, QString::number(ambiente), QLatin1String(servico));
    return t;
  }
  const RespostaSoap r = chamasoap(endereco, QLatin1String(servico), QLatin1String(operacao), documento.toUtf8(), certificado, c);
  t.http = r.http;
  if (r.status != 0) {
    t.status = r.status;
    t.mensagem = r.mensagem.isEmpty() ? textodafalha(r.status) : r.mensagem;
    t.resposta = QString::fromUtf8(r.envelope);
    return t;
  }
  t.resposta = QString::fromUtf8(r.resultado);
  try {
    t.documento = xml::Document::read(r.resultado);
  } catch (const xml::Refused& e) {
    t.status = SemCStat;
    t.mensagem = e.reason();
    return t;
  }
  if (!temstatus(t.raiz())) {
    t.status = SemCStat;
    t.mensagem = textodafalha(SemCStat);
  }
  return t;
}

// Whether a group of the reply the authority may sign (protNFe, retEvento)
// is signed by it where it carries a signature: the signature over its
// element of that name, chained to the roots. A group without one is
// taken as the authorities send most of theirs.
bool assinadopelaautoridade(const xml::Element& grupo, const char* elemento, const QStringList& raizes) {
  if (!grupo.valid() || !grupo.child("Signature").valid()) return true;
  return verificaassinatura(grupo.markup(), elemento, raizes).isEmpty();
}

// One event of a key, alone in its batch (envEvento 1.00): its
// infEvento written with the detail group given, signed, and posted to the
// event service of the key's model.
struct Evento {
  Troca troca;       // status 0 once the reply was read, else a Falha
  QString assinado;  // the signed <evento>, empty when it could not be signed
  QString chave, tipo;  // the key and type of the event sent
  QStringList raizes;   // the roots the authority's signature chains to

  // The event's result group in the reply, or an invalid element.
  xml::Element resultado() const { return troca.raiz().child("retEvento").child("infEvento"); }

  // The request and reply into the caller's texts, and the status and
  // message: the exchange's failure, else the event's result (the batch's
  // when the event has none). False on a failure of the exchange.
  bool le(QString& dados, QString& retorno, int& status, QString& mensagem) const {
    dados = troca.pedido;
    retorno = troca.resposta;
    if (troca.status != 0) {
      status = troca.status;
      mensagem = troca.mensagem;
      return false;
    }
    const xml::Element inf = resultado();
    const xml::Element origem = inf.valid() ? inf : troca.raiz();
    status = campo(origem, {"cStat"}).toInt();
    mensagem = campo(origem, {"xMotivo"});
    if (inf.valid() && !doevento(inf, status)) {
      status = RespostaDeOutraNota;
      mensagem = textodafalha(RespostaDeOutraNota);
      return false;
    }
    return true;
  }

  // Whether the event's result is of the event sent: the key and the type
  // it names (a registered one must name both), and the authority's
  // signature where the result carries one.
  bool doevento(const xml::Element& inf, int status) const {
    const QString k = campo(inf, {"chNFe"}).trimmed();
    const QString t = campo(inf, {"tpEvento"}).trimmed();
    const bool registrado = status == 135 || status == 136 || status == 155;
    if ((registrado || !k.isEmpty()) && k != chave) return false;
    if ((registrado || !t.isEmpty()) && t != tipo) return false;
    return assinadopelaautoridade(troca.raiz().child("retEvento"), "infEvento", raizes);
  }
};

Evento enviaevento(const Configuracao& c, const Certificado& certificado, const QString& autorizador, int ambiente,
                   const QString& chave, const QString& tipo, int sequencia, const QString& versao, const QString& datahora,
                   const QString& detalhe, const QString& idlote) {
  Evento e;
  e.chave = chave;
  e.tipo = tipo;
  e.raizes = c.raizes;
  const QString infEvento =
      xml::Builder(QStringLiteral("infEvento"))
          .attribute(QStringLiteral("Id"),
                     QStringLiteral("ID") + tipo + chave + QStringLiteral("%1").arg(sequencia, 2, 10, QLatin1Char('0')))
          .field(QStringLiteral("cOrgao"), chave.left(2))
          .field(QStringLiteral("tpAmb"), QString::number(ambiente))
          .field(QStringLiteral("CNPJ"), chave.mid(6, 14))
          .field(QStringLiteral("chNFe"), chave)
          .field(QStringLiteral("dhEvento"), dataevento(datahora))
          .field(QStringLiteral("tpEvento"), tipo)
          .field(QStringLiteral("nSeqEvento"), QString::number(sequencia))
          .field(QStringLiteral("verEvento"), versao)
          .raw(detalhe)
          .text();
  const QString evento = xml::Builder(QStringLiteral("evento"))
                             .attribute(QStringLiteral("xmlns"), Ns)
                             .attribute(QStringLiteral("versao"), versao)
                             .raw(infEvento)
                             .text();
  const Assinado a = assina(evento.toUtf8(), "infEvento", certificado);
  if (a.status != 0) {
    e.troca.status = a.status;
    e.troca.mensagem = a.mensagem;
    return e;
  }
  e.assinado = QString::fromUtf8(a.xml);
  const QString pedido = xml::Builder(QStringLiteral("envEvento"))
                             .attribute(QStringLiteral("xmlns"), Ns)
                             .attribute(QStringLiteral("versao"), versao)
                             .field(QStringLiteral("idLote"), idlote)
                             .raw(e.assinado)
                             .text();
  e.troca = troca(c, certificado, autorizador, ambiente, modelodachave(chave), "NFeRecepcaoEvento4", "nfeRecepcaoEvento",
                  pedido);
  return e;
}

// Whether a situation's reply (retConsSitNFe) is of the key asked: the key
// it names, where it names one.
bool dachave(const xml::Element& raiz, const QString& chave) {
  const QString k = campo(raiz, {"chNFe"}).trimmed();
  return k.isEmpty() || k == chave;
}

// Whether a protocol (protNFe) answers the note: its key, and the digest
// of the content signed where it carries one; an authorisation must.
bool protocolodanota(const xml::Element& prot, const Identidade& nota, const QStringList& raizes) {
  const xml::Element inf = prot.child("infProt");
  if (campo(inf, {"chNFe"}).trimmed() != nota.chave) return false;
  if (!assinadopelaautoridade(prot, "infProt", raizes)) return false;
  const QString digest = campo(inf, {"digVal"}).trimmed();
  if (digest.isEmpty()) return !notaautorizada(campo(inf, {"cStat"}).toInt());
  return digest == nota.digest;
}

// A verdict of the note's protocol into a: its status and reason, nProt,
// dhRecbto and the signed note with it.
void veredito(const xml::Element& prot, const QString& assinado, Autorizacao& a) {
  const xml::Element inf = prot.child("infProt");
  a.status = campo(inf, {"cStat"}).toInt();
  a.mensagem = campo(inf, {"xMotivo"});
  a.protocolo = campo(inf, {"nProt"});
  a.datahora = campo(inf, {"dhRecbto"});
  a.procnfe = nfeproc(assinado, QString::fromUtf8(prot.markup()));
}

// What the note's situation by its key settled.
enum class Situacao {
  Veredito,       // authorised or denied under the note's digest: in a
  OutroConteudo,  // the authority holds another signed content under the key: 204 in a
  NaoConsta,      // 217: the authority does not hold the note
  Indefinida,     // the query failed, or answered neither (a cancellation...)
};

Situacao situacaopelachave(const Configuracao& c, const Certificado& certificado, const QString& autorizador,
                           const Identidade& nota, const QString& assinado, Autorizacao& a) {
  const Troca t = troca(c, certificado, autorizador, nota.ambiente, nota.modelo, "NFeConsultaProtocolo4", "nfeConsultaNF",
                        consultasituacao(nota.ambiente, nota.chave));
  a.pedido = t.pedido;
  a.resposta = t.resposta;
  if (t.status != 0) {
    a.status = t.status;
    a.mensagem = t.mensagem;
    return Situacao::Indefinida;
  }
  a.status = campo(t.raiz(), {"cStat"}).toInt();
  a.mensagem = campo(t.raiz(), {"xMotivo"});
  if (a.status == 217) return Situacao::NaoConsta;
  const xml::Element prot = t.raiz().child("protNFe");
  // The situation's own status decides: a cancelled note still carries
  // the protocol of its authorisation.
  if (!prot.valid() || !(notaautorizada(a.status) || notadenegada(a.status))) return Situacao::Indefinida;
  if (campo(prot, {"infProt", "chNFe"}).trimmed() != nota.chave || !dachave(t.raiz(), nota.chave) ||
      !assinadopelaautoridade(prot, "infProt", c.raizes)) {
    a.status = RespostaDeOutraNota;
    a.mensagem = textodafalha(RespostaDeOutraNota);
    return Situacao::Indefinida;
  }
  if (!protocolodanota(prot, nota, c.raizes)) {
    a.status = 204;
    a.outroconteudo = true;
    return Situacao::OutroConteudo;
  }
  veredito(prot, assinado, a);
  return Situacao::Veredito;
}

}  // namespace

int Util::AssinaNFe2G(const QString& xml, const QString& certificado, QString& assinado, QString& mensagem) {
  int status = 0;
  assinado.clear(), mensagem.clear();
  const std::optional<Certificado> c = certificadoaberto(certificado, status, mensagem);
  if (!c) return status;
  if (!identidade(xml)) {
    mensagem = textodafalha(XmlMalFormado);
    return XmlMalFormado;
  }
  const Assinado a = assina(semdeclaracao(xml).toUtf8(), "infNFe", *c);
  if (a.status != 0) {
    mensagem = a.mensagem;
    return a.status;
  }
  assinado = QString::fromUtf8(a.xml);
  return 0;
}

Autorizacao Util::AutorizaNFe2G(const QString& autorizador, const QString& assinado, const QString& certificado,
                                bool talvezrecebida) {
  Autorizacao a;
  const std::optional<Certificado> c = certificadoaberto(certificado, a.status, a.mensagem);
  if (!c) return a;
  const std::optional<Identidade> nota = identidade(assinado);
  if (!nota || nota->digest.isEmpty()) {
    a.status = XmlMalFormado;
    a.mensagem = textodafalha(XmlMalFormado);
    return a;
  }
  // After a lost answer, a protocol of another note or a duplicate: the
  // situation by the key settles it, or the note stays undecided with the
  // request's status and both reasons.
  const auto pelachave = [&](int status, const QString& motivo) {
    const Situacao s = situacaopelachave(configuracao_, *c, autorizador, *nota, assinado, a);
    if (s == Situacao::Veredito || s == Situacao::OutroConteudo) return a;
    const QString consulta = QString::number(a.status) + u'-' + a.mensagem;
    a.status = status;
    a.mensagem = motivo + QStringLiteral(" (consulta pela chave: %1)").arg(consulta);
    a.talvezrecebida = true;
    return a;
  };
  if (talvezrecebida) {
    const Situacao s = situacaopelachave(configuracao_, *c, autorizador, *nota, assinado, a);
    if (s == Situacao::Veredito || s == Situacao::OutroConteudo) return a;
    if (s != Situacao::NaoConsta) {
      a.talvezrecebida = true;
      return a;
    }
    a = Autorizacao{};
  }
  const QString pedido = xml::Builder(QStringLiteral("enviNFe"))
                             .attribute(QStringLiteral("xmlns"), Ns)
                             .attribute(QStringLiteral("versao"), Versao)
                             .field(QStringLiteral("idLote"), lote())
                             .field(QStringLiteral("indSinc"), QStringLiteral("1"))
                             .raw(semdeclaracao(assinado))
                             .text();
  const Troca t =
      troca(configuracao_, *c, autorizador, nota->ambiente, nota->modelo, "NFeAutorizacao4", "nfeAutorizacaoLote", pedido);
  a.pedido = t.pedido;
  a.resposta = t.resposta;
  a.status = t.status;
  a.mensagem = t.mensagem;
  // Nothing went: no address, or the secure channel was never made.
  if (t.status == SemEndereco || t.status == ServidorNaoConfiavel || t.status == TlsFalhou) return a;
  if (t.status != 0) return pelachave(t.status, t.mensagem);
  const int status = campo(t.raiz(), {"cStat"}).toInt();
  const QString motivo = campo(t.raiz(), {"xMotivo"});
  a.status = status;
  a.mensagem = motivo;
  if (status == 103) {
    a.recibo = campo(t.raiz(), {"infRec", "nRec"});
    return a;
  }
  const xml::Element prot = t.raiz().child("protNFe");
  if (!prot.valid()) return status == 204 ? pelachave(204, motivo) : a;
  if (!protocolodanota(prot, *nota, configuracao_.raizes))
    return pelachave(RespostaDeOutraNota, textodafalha(RespostaDeOutraNota));
  const xml::Element inf = prot.child("infProt");
  a.status = campo(inf, {"cStat"}).toInt();
  a.mensagem = campo(inf, {"xMotivo"});
  if (a.status == 204) return pelachave(204, a.mensagem);
  if (notaautorizada(a.status) || notadenegada(a.status)) veredito(prot, assinado, a);
  return a;
}

QString Util::EnviaLoteNFe2G(const QString& autorizador, QString& xml, const QString& certificado, const QString&, QString& dados,
                             QString& retorno, int& status, QString& mensagem, QString& recibo, QString&, QString&,
                             const QString&, const QString&, const QString&) {
  dados.clear(), retorno.clear(), recibo.clear();
  QString assinado;
  status = AssinaNFe2G(xml, certificado, assinado, mensagem);
  if (status != 0) return {};
  const std::optional<Certificado> c = certificadoaberto(certificado, status, mensagem);
  const std::optional<Identidade> nota = identidade(assinado);
  if (!c || !nota) return {};
  const QString pedido = xml::Builder(QStringLiteral("enviNFe"))
                             .attribute(QStringLiteral("xmlns"), Ns)
                             .attribute(QStringLiteral("versao"), Versao)
                             .field(QStringLiteral("idLote"), lote())
                             .field(QStringLiteral("indSinc"), QStringLiteral("0"))
                             .raw(assinado)
                             .text();
  const Troca t =
      troca(configuracao_, *c, autorizador, nota->ambiente, nota->modelo, "NFeAutorizacao4", "nfeAutorizacaoLote", pedido);
  dados = t.pedido;
  retorno = t.resposta;
  if (t.status != 0) {
    status = t.status;
    mensagem = t.mensagem;
    return assinado;
  }
  status = campo(t.raiz(), {"cStat"}).toInt();
  mensagem = campo(t.raiz(), {"xMotivo"});
  recibo = campo(t.raiz(), {"infRec", "nRec"});
  return assinado;
}

QString Util::BuscaRetornoLote2G(const QString& autorizador, int ambiente, QString& xml, const QString& recibo,
                                 const QString& certificado, const QString&, QString& dados, QString& retorno, int& status,
                                 QString& mensagem, QString& protocolo, QString& datahora, QString&, QString&, const QString&,
                                 const QString&, const QString&) {
  status = 0;
  dados.clear(), retorno.clear(), mensagem.clear(), protocolo.clear(), datahora.clear();
  const std::optional<Certificado> c = certificadoaberto(certificado, status, mensagem);
  if (!c) return {};
  const std::optional<Identidade> nota = identidade(xml);
  if (!nota) {
    status = XmlMalFormado;
    mensagem = textodafalha(status);
    return {};
  }
  const QString pedido = xml::Builder(QStringLiteral("consReciNFe"))
                             .attribute(QStringLiteral("xmlns"), Ns)
                             .attribute(QStringLiteral("versao"), Versao)
                             .field(QStringLiteral("tpAmb"), QString::number(ambiente))
                             .field(QStringLiteral("nRec"), recibo.trimmed())
                             .text();
  const Troca t =
      troca(configuracao_, *c, autorizador, ambiente, nota->modelo, "NFeRetAutorizacao4", "nfeRetAutorizacaoLote", pedido);
  dados = t.pedido;
  retorno = t.resposta;
  if (t.status != 0) {
    status = t.status;
    mensagem = t.mensagem;
    return {};
  }
  const xml::Element prot = t.raiz().child("protNFe");
  const xml::Element inf = prot.child("infProt");
  if (!inf.valid()) {
    // Still in processing, not found, or the batch refused as a whole.
    status = campo(t.raiz(), {"cStat"}).toInt();
    mensagem = campo(t.raiz(), {"xMotivo"});
    return {};
  }
  if (!protocolodanota(prot, *nota, configuracao_.raizes)) {
    status = RespostaDeOutraNota;
    mensagem = textodafalha(status);
    return {};
  }
  status = campo(inf, {"cStat"}).toInt();
  mensagem = campo(inf, {"xMotivo"});
  protocolo = campo(inf, {"nProt"});
  datahora = campo(inf, {"dhRecbto"});
  return nfeproc(xml, QString::fromUtf8(prot.markup()));
}

QString Util::CancelaEventoNFe2G(const QString& autorizador, int ambiente, const QString& certificado,
                                 const QString& versaoevento, QString& dados, QString& retorno, int& status, QString& mensagem,
                                 const QString& chave, const QString& protocolo, const QString& justificativa,
                                 const QString& datahora, QString& protocoloevento, QString&, const QString&, const QString&,
                                 const QString&) {
  status = 0;
  dados.clear(), retorno.clear(), mensagem.clear(), protocoloevento.clear();
  const std::optional<Certificado> c = certificadoaberto(certificado, status, mensagem);
  if (!c) return {};
  const QString versao = versaoevento.isEmpty() ? VersaoEvento : versaoevento;
  const QString detalhe = xml::Builder(QStringLiteral("detEvento"))
                              .attribute(QStringLiteral("versao"), versao)
                              .field(QStringLiteral("descEvento"), QStringLiteral("Cancelamento"))
                              .field(QStringLiteral("nProt"), protocolo.trimmed())
                              .field(QStringLiteral("xJust"), justificativa.trimmed())
                              .text();
  const Evento e = enviaevento(configuracao_, *c, autorizador, ambiente, chave.trimmed(), QStringLiteral("110111"), 1, versao,
                               datahora, detalhe, lote());
  if (e.le(dados, retorno, status, mensagem)) protocoloevento = campo(e.resultado(), {"nProt"});
  return retorno;
}

QString Util::EnviaCCe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versaoevento,
                         QString& dados, QString& retorno, int& status, QString& mensagem, const QString& chave,
                         const QString& correcao, int numerolote, int numero, const QString& datahora, QString& protocolo,
                         QString& dataregistro, const QString&, const QString&, const QString&) {
  status = 0;
  dados.clear(), retorno.clear(), mensagem.clear(), protocolo.clear(), dataregistro.clear();
  const std::optional<Certificado> c = certificadoaberto(certificado, status, mensagem);
  if (!c) return {};
  const QString versao = versaoevento.isEmpty() ? VersaoEvento : versaoevento;
  const QString detalhe = xml::Builder(QStringLiteral("detEvento"))
                              .attribute(QStringLiteral("versao"), versao)
                              .field(QStringLiteral("descEvento"), QStringLiteral("Carta de Correcao"))
                              .field(QStringLiteral("xCorrecao"), correcao.trimmed())
                              .field(QStringLiteral("xCondUso"), CondicaoDeUso)
                              .text();
  const Evento e = enviaevento(configuracao_, *c, autorizador, ambiente, chave.trimmed(), QStringLiteral("110110"), numero,
                               versao, datahora, detalhe, numerolote > 0 ? QString::number(numerolote) : lote());
  if (!e.le(dados, retorno, status, mensagem) || (status != 135 && status != 136)) return retorno;
  const xml::Element inf = e.resultado();
  protocolo = campo(inf, {"nProt"});
  dataregistro = campo(inf, {"dhRegEvento"});
  // The letter as kept: the signed event with the authority's result.
  return xml::Builder(QStringLiteral("procEventoNFe"))
      .attribute(QStringLiteral("xmlns"), Ns)
      .attribute(QStringLiteral("versao"), versao)
      .raw(e.assinado)
      .raw(QString::fromUtf8(e.troca.raiz().child("retEvento").markup()))
      .text();
}

int Util::ConsultaSituacaoNFe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString&,
                                QString& dados, QString& retorno, QString& mensagem, const QString& chave, const QString&,
                                const QString&, const QString&) {
  int status = 0;
  dados.clear(), retorno.clear(), mensagem.clear();
  const std::optional<Certificado> c = certificadoaberto(certificado, status, mensagem);
  if (!c) return status;
  const QString k = chave.trimmed();
  const QString pedido = consultasituacao(ambiente, k);
  const Troca t =
      troca(configuracao_, *c, autorizador, ambiente, modelodachave(k), "NFeConsultaProtocolo4", "nfeConsultaNF", pedido);
  dados = t.pedido;
  retorno = t.resposta;
  if (t.status != 0) {
    mensagem = t.mensagem;
    return t.status;
  }
  // The situation of another key, or a protocol of another key or not the
  // authority's, is no answer about this one.
  const xml::Element prot = t.raiz().child("protNFe");
  if (!dachave(t.raiz(), k) || (prot.valid() && (campo(prot, {"infProt", "chNFe"}).trimmed() != k ||
                                                 !assinadopelaautoridade(prot, "infProt", configuracao_.raizes)))) {
    mensagem = textodafalha(RespostaDeOutraNota);
    return RespostaDeOutraNota;
  }
  mensagem = campo(t.raiz(), {"xMotivo"});
  return campo(t.raiz(), {"cStat"}).toInt();
}

QString Util::ConsultaNFeAssinada2G(const QString& autorizador, QString& xml, QString&, QString& cancelamento, int& status,
                                    const QString& certificado, QString& motivo, const QString&, const QString&, const QString&) {
  status = 0;
  cancelamento.clear(), motivo.clear();
  const std::optional<Certificado> c = certificadoaberto(certificado, status, motivo);
  if (!c) return {};
  const std::optional<Identidade> nota = identidade(xml);
  if (!nota) {
    status = XmlMalFormado;
    motivo = textodafalha(status);
    return {};
  }
  const QString pedido = consultasituacao(nota->ambiente, nota->chave);
  const Troca t =
      troca(configuracao_, *c, autorizador, nota->ambiente, nota->modelo, "NFeConsultaProtocolo4", "nfeConsultaNF", pedido);
  if (t.status != 0) {
    status = t.status;
    motivo = t.mensagem;
    return {};
  }
  status = campo(t.raiz(), {"cStat"}).toInt();
  motivo = campo(t.raiz(), {"xMotivo"});
  if (!dachave(t.raiz(), nota->chave)) {
    status = RespostaDeOutraNota;
    motivo = textodafalha(status);
    return {};
  }
  // A cancellation registered for the note: its event's reply.
  for (const xml::Element& p : t.raiz().children("procEventoNFe")) {
    const xml::Element inf = p.child("retEvento").child("infEvento");
    if (campo(inf, {"tpEvento"}) == QLatin1String("110111") && dachave(inf, nota->chave) &&
        (campo(inf, {"cStat"}) == QLatin1String("135") || campo(inf, {"cStat"}) == QLatin1String("155")))
      cancelamento = QString::fromUtf8(p.child("retEvento").markup());
  }
  if (cancelamento.isEmpty() && status == 101) cancelamento = t.resposta;
  const xml::Element prot = t.raiz().child("protNFe");
  if (!prot.valid()) return t.resposta;
  if (!protocolodanota(prot, *nota, configuracao_.raizes)) {
    status = RespostaDeOutraNota;
    motivo = textodafalha(status);
    cancelamento.clear();
    return {};
  }
  return nfeproc(xml, QString::fromUtf8(prot.markup()));
}

QString Util::InutilizaNumeroNFe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString&,
                                   QString& dados, QString& mensagem2, int& status, QString& mensagem, const QString& cUF,
                                   const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie,
                                   const QString& inicio, const QString& fim, const QString& justificativa, QString& protocolo,
                                   QString& datahora, const QString&, const QString&, const QString&) {
  status = 0;
  dados.clear(), mensagem2.clear(), mensagem.clear(), protocolo.clear(), datahora.clear();
  const std::optional<Certificado> c = certificadoaberto(certificado, status, mensagem);
  if (!c) return {};
  // The numbers as the layout writes them (no leading zeros) and as the
  // Id pads them.
  const auto numero = [](const QString& n) { return QString::number(n.trimmed().toLongLong()); };
  const QString id = QStringLiteral("ID") + cUF.trimmed() + ano.trimmed() + cnpj.trimmed() + modelo.trimmed() +
                     numero(serie).rightJustified(3, u'0') + numero(inicio).rightJustified(9, u'0') +
                     numero(fim).rightJustified(9, u'0');
  const QString infInut = xml::Builder(QStringLiteral("infInut"))
                              .attribute(QStringLiteral("Id"), id)
                              .field(QStringLiteral("tpAmb"), QString::number(ambiente))
                              .field(QStringLiteral("xServ"), QStringLiteral("INUTILIZAR"))
                              .field(QStringLiteral("cUF"), cUF.trimmed())
                              .field(QStringLiteral("ano"), ano.trimmed())
                              .field(QStringLiteral("CNPJ"), cnpj.trimmed())
                              .field(QStringLiteral("mod"), modelo.trimmed())
                              .field(QStringLiteral("serie"), numero(serie))
                              .field(QStringLiteral("nNFIni"), numero(inicio))
                              .field(QStringLiteral("nNFFin"), numero(fim))
                              .field(QStringLiteral("xJust"), justificativa.trimmed())
                              .text();
  const QString inut = xml::Builder(QStringLiteral("inutNFe"))
                           .attribute(QStringLiteral("xmlns"), Ns)
                           .attribute(QStringLiteral("versao"), Versao)
                           .raw(infInut)
                           .text();
  const Assinado a = assina(inut.toUtf8(), "infInut", *c);
  if (a.status != 0) {
    status = a.status;
    mensagem = a.mensagem;
    return {};
  }
  const QString assinado = QString::fromUtf8(a.xml);
  const Troca t = troca(configuracao_, *c, autorizador, ambiente, modelo.trimmed().toInt(), "NFeInutilizacao4",
                        "nfeInutilizacaoNF", assinado);
  dados = t.pedido;
  if (t.status != 0) {
    status = t.status == HttpFalhou && t.http == 404 ? ServicoDesativado : t.status;
    mensagem = t.mensagem;
    mensagem2 = textodafalha(status);
    return t.resposta;
  }
  const xml::Element inf = t.raiz().child("infInut");
  const xml::Element origem = inf.valid() ? inf : t.raiz();
  status = campo(origem, {"cStat"}).toInt();
  mensagem = campo(origem, {"xMotivo"});
  protocolo = campo(inf, {"nProt"});
  datahora = campo(inf, {"dhRecbto"});
  if (status != 102) return t.resposta;
  return xml::Builder(QStringLiteral("ProcInutNFe"))
      .attribute(QStringLiteral("xmlns"), Ns)
      .attribute(QStringLiteral("versao"), Versao)
      .raw(assinado)
      .raw(t.resposta)
      .text();
}

}  // namespace nfe
