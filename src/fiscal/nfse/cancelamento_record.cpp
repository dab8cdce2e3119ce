/*
 * Takes a service note's cancellation from request to record. documentocancelamento turns a
 * PedidoCancelamentoNfse into the text of one of three layouts; leretornocancelamento sorts the
 * reply into a tipo and cuts out its texts; datahoradacidade makes a QDateTime of the reply's
 * datahora, the type registracancelamentonfse writes to NOTAS1. These functions do not call one
 * another and share no state, so the order is the caller's to keep, and tipo has to be looked at
 * before a reply counts as a confirmation.
 */
#include "fiscal/nfse/cancelamento_record.h"

#include <QRegularExpression>

#include "common/dates.h"
#include "fiscal/nfse/consulta_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/xml/document.h"
#include "platform/xml/writer.h"

namespace fiscal {

// --- The note ---------------------------------------------------------------------------

bool notadeservicosalva(const db::Connection& bnc, const db::SqlCondition& identidade) {
  // The query selects a constant, which is not null in any row, so a null scalar means that no row
  // matched.
  return !db::isNull(bnc.scalar(QStringLiteral("SELECT 1 FROM NOTAS1 WHERE %1 LIMIT 1").arg(identidade.sql), identidade.params));
}

bool registracancelamentonfse(const db::Connection& bnc, const db::SqlCondition& identidade, const QDateTime& data,
                              const QString& motivo, const std::optional<QString>& protocolo) {
  // The reason stands in the remarks too, where every reader of a
  // cancelled note (REDF among them) finds it, as the note's own
  // cancellation leaves it.
  QString sets = QStringLiteral("cancelada = TRUE, motivo = ?, [OBSERVAÇÕES] = ?, [data cancelamento] = ?");
  // Values are bound by position and must follow the question marks: the reason twice, the date,
  // the protocol when there is one, and last those of the WHERE clause.
  db::Params valores{motivo, motivo, data};
  // Without a protocol the column keeps what it holds; an empty one is still written and replaces
  // it.
  if (protocolo) {
    sets += QStringLiteral(", [protocolo cancelamento] = ?");
    valores << *protocolo;
  }
  valores += identidade.params;
  return bnc.execute(QStringLiteral("UPDATE NOTAS1 SET %1 WHERE %2").arg(sets, identidade.sql), valores) > 0;
}

// Safe to repeat in effect: a note whose remarks were filled by one run is passed over by the
// next.
void motivosnasobservacoes(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, m1, QStringLiteral("NOTAS1"))) return;
  const db::Rows r = d.select(m1, QStringLiteral("SELECT [__chave], motivo, [OBSERVAÇÕES] FROM NOTAS1 WHERE status = TRUE AND "
                                                 "cancelada = TRUE AND motivo IS NOT NULL"));
  for (int i = 0; i < r.rowCount; ++i) {
    // The values lie in one flat array, three to a row: key, reason, remarks. Row 2 starts at
    // index 6, so a change to the SELECT's columns must change the 3 as well.
    const QVariant* v = r.values.data() + size_t(i) * 3;
    // The query leaves out only null reasons; blank ones are dropped here, and remarks of nothing
    // but blanks count as empty.
    if (db::toText(v[1]).trimmed().isEmpty() || !db::toText(v[2]).trimmed().isEmpty()) continue;
    d.execute(m1, QStringLiteral("UPDATE NOTAS1 SET [OBSERVAÇÕES] = motivo WHERE [__chave] = ?"), {v[0]});
  }
}

// --- The city's provider ---------------------------------------------------------------

QString municipiodacaixa(const QString& cbws) {
  // A text without a dash is taken whole.
  const qsizetype traco = cbws.indexOf(u'-');
  return (traco < 0 ? cbws : cbws.left(traco)).trimmed();
}

ProvedorCancelamento provedorcancelamento(const db::Connection& bnc, const QString& municipio) {
  bool numero = false;
  const qlonglong codigo = municipio.toLongLong(&numero);
  // Empty text is not a number either, so it ends here without a query.
  if (!numero) return ProvedorCancelamento::SemLinha;
  const std::optional<std::optional<QString>> provedor = provedordacidade(bnc, codigo);
  // The outer optional tells whether the city has a row, the inner one whether its column has a
  // value; they must be tested in this order before the text is read.
  if (!provedor) return ProvedorCancelamento::SemLinha;
  if (!*provedor) return ProvedorCancelamento::SemProvedor;
  // The comparison is exact, so another spelling or case of these names falls to Outro.
  if (**provedor == QLatin1String("DSF")) return ProvedorCancelamento::Dsf;
  if (**provedor == QLatin1String("PAULISTANA")) return ProvedorCancelamento::Paulistana;
  return ProvedorCancelamento::Outro;
}

// --- The request -----------------------------------------------------------------------

std::optional<QString> numeronfsequinzedigitos(const QString& numero) {
  // The fifth character is dropped whatever it is, so up to 16 characters pass. "2015" alone
  // leaves an empty rest and gives "2015" and eleven zeros.
  const QString resto = numero.mid(5);
  if (resto.size() > 11) return std::nullopt;
  return numero.left(4) + resto.rightJustified(11, u'0');
}

namespace {

// Builds from the inside out: each inner element is finished as text and then placed in its parent
// with raw, while plain values go through field.
QString abrasf(const PedidoCancelamentoNfse& p, const EspacosCancelamento& ns) {
  const QString identificacao = xml::Builder(QStringLiteral("IdentificacaoNfse"))
                                    .field(QStringLiteral("Numero"), p.numeronfse)
                                    .field(QStringLiteral("Cnpj"), p.cnpj)
                                    .field(QStringLiteral("InscricaoMunicipal"), p.inscricao)
                                    .field(QStringLiteral("CodigoMunicipio"), p.cidade)
                                    .text();
  // The Id joins CNPJ, registration and note number with no separator after the prefix: "1", "2"
  // and "3" would give "pedidoCancelamento_123".
  const QString info =
      xml::Builder(QStringLiteral("InfPedidoCancelamento"))
          .attribute(QStringLiteral("Id"), QStringLiteral("pedidoCancelamento_") + p.cnpj + p.inscricao + p.numeronfse)
          .raw(identificacao)
          .field(QStringLiteral("CodigoCancelamento"), p.cancelamento)
          .text();
  const QString pedido = xml::Builder(QStringLiteral("Pedido")).attribute(QStringLiteral("xmlns"), ns.abrasf).raw(info).text();
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") +
         xml::Builder(QStringLiteral("CancelarNfseEnvio")).attribute(QStringLiteral("xmlns"), ns.abrasf).raw(pedido).text();
}

QString ginfes(const PedidoCancelamentoNfse& p, const EspacosCancelamento& ns) {
  // This fragment uses the tipos prefix without declaring it; the declaration is on the root
  // below, so the text is not usable outside it.
  const QString prestador = xml::Builder(QStringLiteral("Prestador"))
                                .field(QStringLiteral("tipos:Cnpj"), p.cnpj)
                                .field(QStringLiteral("tipos:InscricaoMunicipal"), p.inscricao)
                                .text();
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>") +
         xml::Builder(QStringLiteral("CancelarNfseEnvio"))
             .attribute(QStringLiteral("xmlns"), ns.ginfesenvio)
             .attribute(QStringLiteral("xmlns:tipos"), ns.ginfestipos)
             .raw(prestador)
             .field(QStringLiteral("NumeroNfse"), p.numeronfse)
             .text();
}

QString dsf(const PedidoCancelamentoNfse& p, const EspacosCancelamento& ns) {
  // The root declares only prefixed namespaces, so these unprefixed elements belong to none; a
  // default xmlns on the root would change that.
  const QString cabecalho = xml::Builder(QStringLiteral("Cabecalho"))
                                .field(QStringLiteral("CodCidade"), p.cidade)
                                .field(QStringLiteral("CPFCNPJRemetente"), p.cnpj)
                                .field(QStringLiteral("transacao"), QStringLiteral("true"))
                                .field(QStringLiteral("Versao"), QStringLiteral("1"))
                                .text();
  const QString nota = xml::Builder(QStringLiteral("Nota"))
                           .attribute(QStringLiteral("Id"), QStringLiteral("nota:") + p.numeronfse)
                           .field(QStringLiteral("InscricaoMunicipalPrestador"), p.inscricao)
                           .field(QStringLiteral("NumeroNota"), p.numeronfse)
                           .field(QStringLiteral("CodigoVerificacao"), p.verificacao)
                           .field(QStringLiteral("MotivoCancelamento"), p.cancelamento)
                           .text();
  const QString lote =
      xml::Builder(QStringLiteral("Lote")).attribute(QStringLiteral("Id"), QStringLiteral("lote:") + p.lote).raw(nota).text();
  // xsi:schemaLocation takes a namespace and its schema's address separated by a blank, and needs
  // the xsi prefix declared beside it.
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>") +
         xml::Builder(QStringLiteral("ns1:ReqCancelamentoNFSe"))
             .attribute(QStringLiteral("xmlns:ns1"), ns.dsflote)
             .attribute(QStringLiteral("xmlns:tipos"), ns.dsftipos)
             .attribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"))
             .attribute(QStringLiteral("xsi:schemaLocation"), ns.dsflote + u' ' + ns.dsfesquema)
             .raw(cabecalho)
             .raw(lote)
             .text();
}

}  // namespace

std::optional<QString> documentocancelamento(const PedidoCancelamentoNfse& p, const EspacosCancelamento& ns) {
  // The city is tested before the kind, so "4314902" with tipo 2 still gets ABRASF. It is
  // municipio that decides here, while cidade is only written into the request.
  if (p.municipio == CidadeAbrasf) return abrasf(p, ns);
  if (p.tipo == 1) return ginfes(p, ns);
  if (p.tipo == 2) return dsf(p, ns);
  return std::nullopt;
}

QString nomeseguro(const QString& nome) { return nomedearquivoseguro(nome) ? nome : QString(); }

QString nomecancelamento(const QString& cnpj, const QString& nota, const QString& sufixo) {
  // The assembled name is checked as a whole, so one bad part empties all of it: a note number
  // written "2015/45" gives no name because of its slash.
  return nomeseguro(QStringLiteral("nfse_") + cnpj + u'_' + nota + sufixo);
}

// --- The reply ---------------------------------------------------------------------------

namespace {

// The text's character references resolved; the reader has already refused
// any other entity.
QString resolvereferencias(const QString& texto) {
  static const QRegularExpression referencia(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
  QString saida;
  qsizetype desde = 0;
  // One pass over the original text, whose output is not scanned again: "&amp;lt;" becomes "&lt;"
  // and not "<".
  for (QRegularExpressionMatchIterator it = referencia.globalMatch(texto); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    saida += texto.mid(desde, m.capturedStart() - desde);
    const QString nome = m.captured(1);
    if (nome == QLatin1String("amp"))
      saida += u'&';
    else if (nome == QLatin1String("lt"))
      saida += u'<';
    else if (nome == QLatin1String("gt"))
      saida += u'>';
    else if (nome == QLatin1String("quot"))
      saida += u'"';
    else if (nome == QLatin1String("apos"))
      saida += u'\'';
    else {
      bool ok = false;
      const uint codigo = nome.startsWith(QLatin1String("#x")) ? nome.mid(2).toUInt(&ok, 16) : nome.mid(1).toUInt(&ok, 10);
      // A number too large for uint or above the last Unicode code point adds nothing to the
      // output, and the reference itself is still skipped.
      if (ok && codigo <= 0x10FFFF) {
        const char32_t c = codigo;
        // Characters above 0xFFFF need two QChars, which fromUcs4 produces.
        saida += QString::fromUcs4(&c, 1);
      }
    }
    desde = m.capturedEnd();
  }
  return saida + texto.mid(desde);
}

// The text after the first opening tag up to the next closing tag; empty
// when either is missing.
QString corte(const QString& texto, const QString& tag) {
  const QString abre = u'<' + tag + u'>';
  const qsizetype inicio = texto.indexOf(abre);
  if (inicio < 0) return {};
  const qsizetype de = inicio + abre.size();
  const qsizetype fim = texto.indexOf(QStringLiteral("</") + tag + u'>', de);
  if (fim < 0) return {};
  // References are resolved after the cut, so an escaped "&lt;/Mensagem&gt;" inside a message
  // cannot end it early.
  return resolvereferencias(texto.mid(de, fim - de));
}

}  // namespace

RespostaCancelamento leretornocancelamento(const QByteArray& resposta) {
  RespostaCancelamento r;
  try {
    // Only the exception matters: the parsed document is dropped and the tags are searched in the
    // text.
    xml::Document::read(resposta);
  } catch (const xml::Refused&) {
    // Nothing has been set yet, so this returns the default Ilegivel.
    return r;
  }
  const QString texto = QString::fromUtf8(resposta);
  // The bracket is left open so that a root with attributes, such as xmlns, also matches.
  if (texto.contains(QLatin1String("<CancelarNfseResposta"))) {
    if (texto.contains(QLatin1String("<DataHora>"))) {
      r.tipo = RespostaCancelamento::ComData;
      r.datahora = corte(texto, QStringLiteral("DataHora"));
      return r;
    }
    r.tipo = RespostaCancelamento::SemData;
    // Without a message temerro stays false and the error texts stay empty, though the reply is
    // still SemData.
    if (texto.contains(QLatin1String("<Mensagem>"))) {
      r.temerro = true;
      r.codigo = corte(texto, QStringLiteral("Codigo"));
      r.mensagem = corte(texto, QStringLiteral("Mensagem"));
    }
    return r;
  }
  // Searched without "<", so the closing tag matches too, even when the opening one carries
  // attributes.
  if (texto.contains(QLatin1String("ns5:Sucesso>"))) {
    r.tipo = RespostaCancelamento::ComData;
    r.datahora = corte(texto, QStringLiteral("ns5:DataHora"));
    return r;
  }
  if (texto.contains(QLatin1String("<ns5:Codigo>"))) {
    // The error list under the prefix it was found by, else under ns4.
    const auto valor = [&](const char* nome) {
      const QString n = QLatin1String(nome);
      // An ns5 tag that is present but empty also falls back to ns4, separately for each of the
      // three values.
      const QString ns5 = corte(texto, QStringLiteral("ns5:") + n);
      return ns5.isEmpty() ? corte(texto, QStringLiteral("ns4:") + n) : ns5;
    };
    r.tipo = RespostaCancelamento::ErroNs5;
    r.temerro = true;
    r.codigo = valor("Codigo");
    r.correcao = valor("Correcao");
    r.mensagem = valor("Mensagem");
    return r;
  }
  return r;
}

std::optional<QDateTime> datahoradacidade(const QString& xml) {
  // Position 10, the "T", is skipped: "2024-03-05T10:20:30-03:00" becomes "05/03/2024
  // 10:20:30-03:00".
  const QString recortada = xml.mid(8, 2) + u'/' + xml.mid(5, 2) + u'/' + xml.left(4) + u' ' + xml.mid(11);
  // The whole text is tried first; its first 19 characters are the date, a blank and hh:mm:ss,
  // which leaves out an offset or fractions.
  for (const QString& t : {recortada, recortada.left(19)}) {
    const std::optional<QDateTime> d = common::readDayMonthYear(t);
    // A date read with a year of 1899 or earlier counts as not read.
    if (d && d->isValid() && d->date().year() > 1899) return d;
  }
  return std::nullopt;
}

}  // namespace fiscal
