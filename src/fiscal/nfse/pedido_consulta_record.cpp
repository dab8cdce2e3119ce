/*
 * Builds the consult request as one string in the layout chosen by city and layout number. The
 * inner block is built first and nested in the root as XML, then the declaration goes in front.
 * The layout 2 text also passes through soascii, whose numeric references agree with its Latin-1
 * declaration.
 */
#include "fiscal/nfse/pedido_consulta_record.h"

#include <QList>

#include "platform/xml/writer.h"

namespace fiscal {

namespace {

QString declaracao(const char* codificacao) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\" ?>").arg(QLatin1String(codificacao));
}

// Characters beyond ASCII as references, for a document declared Latin-1.
QString soascii(const QString& texto) {
  // Going by code points gives a character beyond 16 bits one reference instead of two halves; é
  // becomes a reference to 233.
  QString saida;
  for (const uint c : texto.toUcs4()) {
    if (c < 128)
      saida += QChar(char16_t(c));
    else
      saida += QStringLiteral("&#%1;").arg(quint32(c));
  }
  return saida;
}

}  // namespace

std::optional<QString> pedidoconsultanfse(int layout, const QString& cidade, const QString& cnpj, const QString& codcidade,
                                          const QString& protocolo, const QString& inscricao, const EnderecosPedidoNfse& e) {
  if (layout != 1 && layout != 2) return std::nullopt;
  // The city is tested before the layout, so this one gets the ABRASF form under layout 2 as well.
  if (cidade == QLatin1String("4314902")) {
    xml::Builder prestador(QStringLiteral("Prestador"));
    prestador.field(QStringLiteral("Cnpj"), cnpj).field(QStringLiteral("InscricaoMunicipal"), inscricao);
    xml::Builder raiz(QStringLiteral("ConsultarLoteRpsEnvio"));
    raiz.attribute(QStringLiteral("xmlns"), e.abrasf).raw(prestador.text()).field(QStringLiteral("Protocolo"), protocolo);
    return declaracao("utf-8") + raiz.text();
  }
  if (cidade == QLatin1String("3301900") || layout == 1) {
    xml::Builder prestador(QStringLiteral("Prestador"));
    prestador.field(QStringLiteral("tipos:Cnpj"), cnpj).field(QStringLiteral("tipos:InscricaoMunicipal"), inscricao);
    xml::Builder raiz(QStringLiteral("ConsultarLoteRpsEnvio"));
    raiz.attribute(QStringLiteral("xmlns"), e.ginfes)
        .attribute(QStringLiteral("xmlns:tipos"), e.ginfestipos)
        .raw(prestador.text())
        .field(QStringLiteral("Protocolo"), protocolo);
    return declaracao("utf-8") + raiz.text();
  }
  // Only layout 2 gets here, for cities other than the two above. The protocol goes in as
  // NumeroLote, and inscricao is not used.
  xml::Builder cabecalho(QStringLiteral("Cabecalho"));
  cabecalho.field(QStringLiteral("CodCidade"), codcidade)
      .field(QStringLiteral("CPFCNPJRemetente"), cnpj)
      .field(QStringLiteral("Versao"), QStringLiteral("1"))
      .field(QStringLiteral("NumeroLote"), protocolo);
  xml::Builder raiz(QStringLiteral("ns1:ReqConsultaLote"));
  // xsi:schemaLocation holds a pair, the namespace and its schema's address, with a space between
  // them.
  raiz.attribute(QStringLiteral("xmlns:ns1"), e.dsflote)
      .attribute(QStringLiteral("xmlns:tipos"), e.dsftipos)
      .attribute(QStringLiteral("xmlns:xsi"), e.xsi)
      .attribute(QStringLiteral("xsi:schemaLocation"), e.dsflote + u' ' + e.dsfesquema)
      .raw(cabecalho.text());
  return declaracao("ISO-8859-1") + soascii(raiz.text());
}

}  // namespace fiscal
