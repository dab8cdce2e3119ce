/*
 * Sends DPS documents and event requests to the national NFS-e issuer as JSON over HTTPS, and
 * checks what comes back against what was asked. The XML travels gzipped and in base64 inside the
 * JSON. Each public call goes through pede, which does the transfer and has le take the answer
 * apart. The call then compares key, identifiers, XML and signature as far as that answer has
 * them. An answer that fails is emptied by recusa and carries the reason, so callers must look at
 * that reason as well as at the HTTP status.
 */
#include "platform/fiscal/nfse/nacional.h"

#include <zlib.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfe/https.h"
#include "platform/xml/document.h"

namespace nfse {

QByteArray gzipbase64(const QByteArray& dados) {
  z_stream z{};
  // 15 + 16: a gzip header and trailer around the deflate stream.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the largest size the compressed stream can reach, so a single deflate call
  // with Z_FINISH has room to end it. Any result but Z_STREAM_END means that it did not, and the
  // function answers with an empty array.
  QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
  // zlib declares next_in without const, but deflate only reads from it, so the cast does not put
  // dados at risk of being changed.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = uInt(saida.size());
  const int r = deflate(&z, Z_FINISH);
  saida.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  if (r != Z_STREAM_END) return {};
  return saida.toBase64();
}

// Gives nullopt when nothing could be decoded, when the data is neither gzip nor zlib, and when
// the stream is damaged or cut short. A present value always comes from a stream read to its end.
std::optional<QByteArray> degzipbase64(const QByteArray& texto) {
  const QByteArray::FromBase64Result b = QByteArray::fromBase64Encoding(texto.trimmed());
  if (!b || b.decoded.isEmpty()) return std::nullopt;
  z_stream z{};
  // 15 + 32: gzip or zlib, told by the header.
  if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(b.decoded.constData()));
  z.avail_in = uInt(b.decoded.size());
  QByteArray saida;
  char bloco[16384];
  int r = Z_OK;
  while (r == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(bloco);
    z.avail_out = sizeof bloco;
    r = inflate(&z, Z_NO_FLUSH);
    if (r != Z_OK && r != Z_STREAM_END) break;
    // Only the part of the block that inflate filled is kept; the rest still holds bytes of an
    // earlier pass or none at all.
    saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
    // A small input can inflate to a huge output, so the size is checked after each block and
    // passes the limit by one block at most. If the stream had more to give, r is still Z_OK and
    // the result is nullopt.
    if (saida.size() > xml::Document::DefaultLimit) break;
    // Having no input left is not enough to stop: a full block (avail_out 0) may mean that zlib
    // still holds output for the next pass. Only with room left over is there nothing more to
    // come.
    if (r == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // truncated
  }
  inflateEnd(&z);
  if (r != Z_STREAM_END) return std::nullopt;
  return saida;
}

namespace {

// The check digit of an access key's first 49 characters: modulus 11,
// weights 2 to 9 from the right, a letter of an alphanumeric CNPJ worth its
// code less that of "0"; 10 and 11 give 0.
QChar digitodachave(const QString& corpo) {
  int soma = 0;
  int peso = 2;
  for (int i = int(corpo.size()) - 1; i >= 0; --i) {
    // "0" to "9" give 0 to 9 and "A" gives 65 - 48 = 17. Nothing is checked here, so the caller
    // must have refused other characters already.
    soma += (corpo[i].unicode() - u'0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  // For the body "10" the sum is 0 * 2 + 1 * 3 = 3, and the digit is 11 - 3 = 8. Remainders 0 and
  // 1 would give 11 and 10, which do not fit in one digit.
  return QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

// Filters and does not test: "A-12" gives "12". Callers test for digits only by comparing the
// result with the input, which an empty text also passes, so they rule that out separately.
QString sodigitos(const QString& s) {
  QString d;
  for (const QChar c : s)
    if (c.unicode() < 128 && c.isDigit()) d += c;
  return d;
}

// The parts of a DPS's identifier: "DPS", the issuing municipality (7), the
// kind of registration (1 CPF, 2 CNPJ), the registration (14), the series
// (5) and the number (15).
struct IdDps {
  QString municipio, tipo, registro, serie, numero;
};
std::optional<IdDps> partesdoid(const QString& id) {
  // 3 + 7 + 1 + 14 + 5 + 15 = 45. Only the length and the prefix are checked, not that the parts
  // are digits; the parts are compared with the answer later.
  if (id.size() != 45 || !id.startsWith(QLatin1String("DPS"))) return std::nullopt;
  return IdDps{id.mid(3, 7), id.mid(10, 1), id.mid(11, 14), id.mid(25, 5), id.mid(30, 15)};
}

// Why the access key is not one of an NFS-e of the DPS of that identifier
// (50 positions: the issuing municipality, the generating environment, the
// kind of registration and the registration, the NFS-e's number, the year
// and month, a code and the check digit); empty when it may be.
QString conferechave(const QString& chave, const IdDps& dps) {
  const QString fora =
      QStringLiteral("O emissor nacional respondeu com uma chave de acesso fora do leiaute (%1): nada foi gravado.").arg(chave);
  // Counted from 0, the key holds the municipality at 0, the environment at 7, the kind of
  // registration at 8, the registration at 9, the number at 23, the year and month at 36, the code
  // at 40 and the check digit at 49.
  if (chave.size() != 50) return fora;
  for (int i = 0; i < 50; ++i) {
    const QChar c = chave[i];
    // Capital letters are accepted only within the 14 characters of the registration, for an
    // alphanumeric CNPJ. The limit of 128 keeps out letters and digits of other scripts.
    const bool letra = i >= 9 && i < 23 && c.unicode() < 128 && c.isUpper();
    if (!(c.isDigit() && c.unicode() < 128) && !letra) return fora;
  }
  // This has to follow the loop above, since digitodachave takes each character for a digit or a
  // capital letter.
  if (chave.right(1) != QString(digitodachave(chave.left(49))))
    return QStringLiteral(
               "O emissor nacional respondeu com uma chave de acesso cujo dígito verificador não confere (%1): "
               "nada foi gravado.")
        .arg(chave);
  const int mes = chave.mid(38, 2).toInt();
  // The NFS-e's number is not compared here, because a DPS identifier does not hold it;
  // conferenfse checks it against the XML.
  if (chave.left(7) != dps.municipio || (chave[7] != u'1' && chave[7] != u'2') || chave.mid(8, 1) != dps.tipo ||
      chave.mid(9, 14) != dps.registro || mes < 1 || mes > 12)
    return QStringLiteral(
               "O emissor nacional respondeu com uma chave de acesso que não é de uma NFS-e desta empresa (%1): "
               "nada foi gravado.")
        .arg(chave);
  return {};
}

}  // namespace

// An empty answer means accepted; any text is the reason for the refusal, ready to show. The
// checks go from the identifier and the key to the XML's contents and end with the signature, so a
// document that belongs to another DPS is reported as such before its signature is looked at.
QString conferenfse(const QString& chave, const QByteArray& xml, const QString& iddps, const QStringList& raizes) {
  const std::optional<IdDps> dps = partesdoid(iddps);
  if (!dps) return QStringLiteral("A DPS %1 não tem um identificador do leiaute: nada foi gravado.").arg(iddps);
  if (QString recusa = conferechave(chave, *dps); !recusa.isEmpty()) return recusa;

  const QString outra = QStringLiteral("O emissor nacional respondeu com uma NFS-e de outra DPS: nada foi gravado.");
  QString numero;
  QDateTime momento;
  try {
    const xml::Document doc = xml::Document::read(xml);
    const xml::Element raiz = doc.root();
    const xml::Element inf = raiz.child("infNFSe");
    if (raiz.name() != QLatin1String("NFSe") || !inf.valid())
      return QStringLiteral("O emissor nacional respondeu sem a NFS-e: nada foi gravado.");
    if (inf.attribute("Id") != QStringLiteral("NFS") + chave)
      return QStringLiteral("O emissor nacional respondeu com uma NFS-e de outra chave de acesso: nada foi gravado.");
    const xml::Element infdps = inf.child("DPS").child("infDPS");
    if (infdps.attribute("Id") != iddps) return outra;
    // The identifier pads the number to 15 digits and the XML does not, so "000000000000123" has
    // to match the text "123" exactly.
    if (infdps.child("nDPS").text().trimmed() != QString::number(dps->numero.toLongLong())) return outra;
    const QString serie = sodigitos(infdps.child("serie").text());
    // The series is compared as a number, which lets "1" in the XML match "00001" in the
    // identifier. A series without digits is refused first, or it would count as 0.
    if (serie.isEmpty() || serie.toLongLong() != dps->serie.toLongLong()) return outra;
    numero = inf.child("nNFSe").text().trimmed();
    momento = QDateTime::fromString(inf.child("dhProc").text().trimmed(), Qt::ISODate);
  } catch (const xml::Refused&) {
    return QStringLiteral("O emissor nacional respondeu com uma NFS-e que não pôde ser lida: nada foi gravado.");
  }
  // The number is padded to its 13 places in the key: "45" must be found there as "0000000000045".
  // The size is tested as well, because rightJustified does not shorten a longer text.
  if (numero.isEmpty() || numero.size() > 13 || sodigitos(numero) != numero ||
      chave.mid(23, 13) != numero.rightJustified(13, u'0'))
    return QStringLiteral(
               "O emissor nacional respondeu com um número de NFS-e que não é o da chave de acesso (%1): "
               "nada foi gravado.")
        .arg(chave);
  // The comparisons above only show that the values agree with each other; the signature ties them
  // to a signer under raizes. It is checked on the bytes as received, with the processing time
  // taken from the document itself.
  const QString assinatura = nfe::verificaassinatura(xml, "infNFSe", raizes, momento);
  if (!assinatura.isEmpty())
    return QStringLiteral("O emissor nacional respondeu com uma NFS-e cuja assinatura não confere (%1): nada foi gravado.")
        .arg(assinatura);
  return {};
}

// As in conferenfse, an empty text means accepted. Wrong root, Id, key or event group all give the
// same message, as does XML that cannot be read.
QString confereevento(const QByteArray& xml, const QString& chave, const QString& tipo, const QStringList& raizes) {
  const QString outro = QStringLiteral(
                            "O emissor nacional respondeu ao cancelamento com um evento que não é o "
                            "cancelamento da NFS-e %1: a nota não foi cancelada.")
                            .arg(chave);
  QDateTime momento;
  try {
    const xml::Document doc = xml::Document::read(xml);
    const xml::Element inf = doc.root().child("infEvento");
    const xml::Element pedido = inf.child("pedRegEvento").child("infPedReg");
    // The Id may go on after the key and the type, so only its beginning is compared. The event's
    // group must be named "e" followed by tipo, which ties the answer to the kind of event
    // requested.
    if (doc.root().name() != QLatin1String("evento") || !inf.valid() ||
        !inf.attribute("Id").startsWith(QStringLiteral("EVT") + chave + tipo) ||
        pedido.child("chNFSe").text().trimmed() != chave || !pedido.child(("e" + tipo).toLatin1().constData()).valid())
      return outro;
    momento = QDateTime::fromString(inf.child("dhProc").text().trimmed(), Qt::ISODate);
  } catch (const xml::Refused&) {
    return outro;
  }
  const QString assinatura = nfe::verificaassinatura(xml, "infEvento", raizes, momento);
  if (!assinatura.isEmpty())
    return QStringLiteral(
               "O emissor nacional respondeu ao cancelamento com um evento cuja assinatura não confere (%1): "
               "a nota não foi cancelada.")
        .arg(assinatura);
  return {};
}

namespace {

QString campo(const QJsonObject& o, const char* nome) {
  // The issuer writes some names with a capital (Codigo, Descricao).
  const QString n = QString::fromLatin1(nome);
  // A value that is not a string is turned into text, so a code sent as the number 42 reads "42".
  // A name that is not there gives an empty text, the same as an empty value.
  for (auto i = o.begin(); i != o.end(); ++i)
    if (i.key().compare(n, Qt::CaseInsensitive) == 0) return i.value().isString() ? i.value().toString() : i.value().toVariant().toString();
  return {};
}

MensagemNacional mensagem(const QJsonObject& o) {
  return {campo(o, "codigo"), campo(o, "descricao").isEmpty() ? campo(o, "mensagem") : campo(o, "descricao"),
          campo(o, "complemento")};
}

void le(RespostaNacional& r) {
  QJsonParseError e{};
  const QJsonDocument d = QJsonDocument::fromJson(r.corpo, &e);
  // A body that is not a JSON object leaves r as pede filled it: legivel is not set, and the
  // status and the raw body are still there to report.
  if (e.error != QJsonParseError::NoError || !d.isObject()) return;
  r.legivel = true;
  const QJsonObject o = d.object();
  r.chave = campo(o, "chaveAcesso");
  r.iddps = campo(o, "idDps");
  r.processamento = campo(o, "dataHoraProcessamento");
  for (const char* nome : {"nfseXmlGZipB64", "eventoXmlGZipB64"}) {
    const QString z = campo(o, nome);
    if (z.isEmpty()) continue;
    // A field that cannot be unpacked leaves r.xml untouched and raises no error here.
    if (std::optional<QByteArray> x = degzipbase64(z.toLatin1())) r.xml = *x;
  }
  // The list of messages comes as "erros" or "erro", each an object or a
  // list of objects, as each answer of the issuer writes it.
  for (auto i = o.begin(); i != o.end(); ++i) {
    if (i.key().compare(QLatin1String("erros"), Qt::CaseInsensitive) != 0 &&
        i.key().compare(QLatin1String("erro"), Qt::CaseInsensitive) != 0)
      continue;
    if (i.value().isObject()) r.erros.append(mensagem(i.value().toObject()));
    if (i.value().isArray())
      for (const QJsonValue& v : i.value().toArray())
        if (v.isObject()) r.erros.append(mensagem(v.toObject()));
  }
}

}  // namespace

namespace {

// An answer refused by the check: its reason, and nothing of it read but
// the body as it came.
void recusa(RespostaNacional& r, const QString& motivo) {
  // The HTTP status, the raw body and the issuer's messages stay, so a refused answer can still
  // show a 200 or 201.
  r.recusa = motivo;
  r.chave.clear();
  r.iddps.clear();
  r.xml.clear();
  r.processamento.clear();
}

bool feito(const RespostaNacional& r) { return r.respondeu() && (r.http == 200 || r.http == 201); }

// The identifier of the DPS in a signed DPS; empty when it cannot be read.
QString iddodps(const QByteArray& dps) {
  // An empty result is enough for the caller: conferenfse finds no valid identifier in it and
  // refuses the answer.
  try {
    return xml::Document::read(dps).root().child("infDPS").attribute("Id");
  } catch (const xml::Refused&) {
    return {};
  }
}

// The type of the event a request asks for: its e<type> group's name.
QString tipodoevento(const QByteArray& pedido) {
  try {
    const xml::Document d = xml::Document::read(pedido);
    for (const xml::Element& e : d.root().child("infPedReg").children()) {
      const QString nome = e.name();
      // The size of 7 stands for the "e" and six digits, which passes over the request's other
      // children. The first match is taken.
      if (nome.size() == 7 && nome.startsWith(u'e') && sodigitos(nome.mid(1)) == nome.mid(1)) return nome.mid(1);
    }
  } catch (const xml::Refused&) {
  }
  return {};
}

}  // namespace

Nacional::Nacional(ConfiguracaoNacional c, const nfe::Certificado& certificado)
    : c_(std::move(c)), certificado_(certificado) {}

RespostaNacional Nacional::pede(const QString& caminho, const std::optional<QByteArray>& json) const {
  // The paths passed in begin with a slash, so those at the end of the configured address are
  // removed to avoid a double one.
  QString base = c_.endereco.trimmed();
  while (base.endsWith(u'/')) base.chop(1);
  const QString url = base + caminho;
  const QList<QByteArray> cabecalhos{QByteArrayLiteral("Accept: application/json"),
                                     QByteArrayLiteral("Content-Type: application/json; charset=utf-8")};
  // The presence of json chooses the method: with a body the request is a POST, without one a GET.
  const nfe::Postagem p = json ? nfe::postahttps(url, *json, cabecalhos, certificado_, c_.arquivoca, c_.segundosconexao,
                                                 c_.segundosresposta)
                               : nfe::obtemhttps(url, cabecalhos, certificado_, c_.arquivoca, c_.segundosconexao,
                                                 c_.segundosresposta);
  RespostaNacional r;
  r.falha = p.falha;
  r.erro = p.erro;
  r.http = p.http;
  r.corpo = p.corpo;
  // A transfer without an error but also without a status is turned into a failure, so that it
  // cannot pass for an answer.
  if (p.falha == 0 && p.http == 0) {
    r.falha = 1;
    r.erro = QStringLiteral("Sem resposta");
  }
  if (p.grandedemais) {
    // Whatever the issuer did, an answer cut short cannot be read.
    r.falha = 1;
    r.erro = QStringLiteral("a resposta passou de %1 MB e foi cortada").arg(xml::Document::DefaultLimit / (1024 * 1024));
    return r;
  }
  // The body is read whatever the status, because the issuer's messages about a rejected request
  // are in it too.
  le(r);
  return r;
}

namespace {
// A path segment: the key and the identifier are digits and letters, but
// whatever they hold goes escaped.
QString segmento(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s.trimmed())); }
}  // namespace

RespostaNacional Nacional::emite(const QByteArray& dps) const {
  const QJsonObject o{{QStringLiteral("dpsXmlGZipB64"), QString::fromLatin1(gzipbase64(dps))}};
  RespostaNacional r = pede(QStringLiteral("/nfse"), QJsonDocument(o).toJson(QJsonDocument::Compact));
  // An answer that says it made an NFS-e is read only once it is this DPS's.
  if (feito(r) && !r.chave.isEmpty()) {
    // The identifier is taken from the DPS that was sent and not from the answer's own idDps, so
    // the comparison rests on what was asked.
    if (QString motivo = conferenfse(r.chave.trimmed(), r.xml, iddodps(dps), c_.raizes); !motivo.isEmpty()) recusa(r, motivo);
  }
  return r;
}

RespostaNacional Nacional::consulta(const QString& chave, const QString& iddps) const {
  RespostaNacional r = pede(QStringLiteral("/nfse/") + segmento(chave), std::nullopt);
  if (feito(r) && !r.xml.isEmpty()) {
    // The key may be missing from the answer, but if present it must be the one asked for. The XML
    // is checked against the requested key in either case, and r.chave is then filled with it, so
    // a caller finds it there even when the issuer left it out.
    if (!r.chave.isEmpty() && r.chave.trimmed() != chave.trimmed())
      recusa(r, QStringLiteral("O emissor nacional respondeu com uma NFS-e de outra chave de acesso: nada foi gravado."));
    else if (QString motivo = conferenfse(chave.trimmed(), r.xml, iddps, c_.raizes); !motivo.isEmpty())
      recusa(r, motivo);
    else
      r.chave = chave.trimmed();
  }
  return r;
}

RespostaNacional Nacional::consultadps(const QString& id) const {
  RespostaNacional r = pede(QStringLiteral("/dps/") + segmento(id), std::nullopt);
  if (feito(r) && !r.chave.isEmpty()) {
    // No XML is checked in this call, so the key is all there is to hold against the identifier:
    // municipality, registration, form and check digit. The idDps of the answer is compared only
    // when it is given.
    const std::optional<IdDps> dps = partesdoid(id);
    QString motivo = dps ? conferechave(r.chave.trimmed(), *dps)
                         : QStringLiteral("A DPS %1 não tem um identificador do leiaute: nada foi gravado.").arg(id);
    if (motivo.isEmpty() && !r.iddps.isEmpty() && r.iddps.trimmed() != id)
      motivo =
          QStringLiteral("O emissor nacional respondeu à consulta da DPS %1 com a DPS %2: nada foi gravado.").arg(id, r.iddps);
    if (!motivo.isEmpty()) recusa(r, motivo);
  }
  return r;
}

RespostaNacional Nacional::registraevento(const QString& chave, const QByteArray& pedido) const {
  const QJsonObject o{{QStringLiteral("pedidoRegistroEventoXmlGZipB64"), QString::fromLatin1(gzipbase64(pedido))}};
  RespostaNacional r = pede(QStringLiteral("/nfse/") + segmento(chave) + QStringLiteral("/eventos"),
                            QJsonDocument(o).toJson(QJsonDocument::Compact));
  // Unlike in emite, the check runs on each 200 or 201 answer, whether or not it brought a key: a
  // cancellation counts only with an event that confereevento accepts. The type to expect is read
  // from the request itself.
  if (feito(r)) {
    const QString tipo = tipodoevento(pedido);
    QString motivo = tipo.isEmpty() ? QStringLiteral("O pedido de evento não diz o evento: nada foi gravado.")
                                    : confereevento(r.xml, chave.trimmed(), tipo, c_.raizes);
    if (!motivo.isEmpty()) recusa(r, motivo);
  }
  return r;
}

}  // namespace nfse
