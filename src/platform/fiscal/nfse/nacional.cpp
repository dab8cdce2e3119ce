#include "platform/fiscal/nfse/nacional.h"

#include <zlib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "platform/fiscal/nfe/https.h"
#include "platform/xml/document.h"

namespace nfse {

QByteArray gzipbase64(const QByteArray& dados) {
  z_stream z{};
  // 15 + 16: a gzip header and trailer around the deflate stream.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  QByteArray saida(qsizetype(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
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
    saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
    if (saida.size() > xml::Document::DefaultLimit) break;
    if (r == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // truncated
  }
  inflateEnd(&z);
  if (r != Z_STREAM_END) return std::nullopt;
  return saida;
}

namespace {

QString campo(const QJsonObject& o, const char* nome) {
  // The issuer writes some names with a capital (Codigo, Descricao).
  const QString n = QString::fromLatin1(nome);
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
  if (e.error != QJsonParseError::NoError || !d.isObject()) return;
  r.legivel = true;
  const QJsonObject o = d.object();
  r.chave = campo(o, "chaveAcesso");
  r.iddps = campo(o, "idDps");
  r.processamento = campo(o, "dataHoraProcessamento");
  for (const char* nome : {"nfseXmlGZipB64", "eventoXmlGZipB64"}) {
    const QString z = campo(o, nome);
    if (z.isEmpty()) continue;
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

Nacional::Nacional(ConfiguracaoNacional c, const nfe::Certificado& certificado)
    : c_(std::move(c)), certificado_(certificado) {}

RespostaNacional Nacional::pede(const QString& caminho, const std::optional<QByteArray>& json) const {
  QString base = c_.endereco.trimmed();
  while (base.endsWith(u'/')) base.chop(1);
  const QString url = base + caminho;
  const QList<QByteArray> cabecalhos{QByteArrayLiteral("Accept: application/json"),
                                     QByteArrayLiteral("Content-Type: application/json; charset=utf-8")};
  const nfe::Postagem p = json ? nfe::postahttps(url, *json, cabecalhos, certificado_, c_.arquivoca, c_.segundosconexao,
                                                 c_.segundosresposta)
                               : nfe::obtemhttps(url, cabecalhos, certificado_, c_.arquivoca, c_.segundosconexao,
                                                 c_.segundosresposta);
  RespostaNacional r;
  r.falha = p.falha;
  r.erro = p.erro;
  r.http = p.http;
  r.corpo = p.corpo;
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
  return pede(QStringLiteral("/nfse"), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

RespostaNacional Nacional::consulta(const QString& chave) const {
  return pede(QStringLiteral("/nfse/") + segmento(chave), std::nullopt);
}

RespostaNacional Nacional::consultadps(const QString& id) const {
  return pede(QStringLiteral("/dps/") + segmento(id), std::nullopt);
}

RespostaNacional Nacional::registraevento(const QString& chave, const QByteArray& pedido) const {
  const QJsonObject o{{QStringLiteral("pedidoRegistroEventoXmlGZipB64"), QString::fromLatin1(gzipbase64(pedido))}};
  return pede(QStringLiteral("/nfse/") + segmento(chave) + QStringLiteral("/eventos"),
              QJsonDocument(o).toJson(QJsonDocument::Compact));
}

}  // namespace nfse
