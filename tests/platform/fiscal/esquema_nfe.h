#pragma once
// Validating a request or document against one of the authority's schemas
// in tests/fiscal/schemas/ (PL_010b_V1.30/ unless another folder is named;
// parsed once per file and run,
// with network access refused). True when valid; otherwise false with the
// schema's messages, one a line, in *erros (when given). A schema that
// cannot be read also fails the test: no test passes for the wrong reason.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace testnfe {

namespace esquema_detalhe {

#if LIBXML_VERSION >= 21200
using ErroXml = const xmlError*;
#else
using ErroXml = xmlErrorPtr;
#endif

inline void coleta(void* lista, ErroXml e) {
  if (!e) return;
  const QString texto = QString::fromUtf8(e->message ? e->message : "(sem mensagem)").trimmed();
  static_cast<QStringList*>(lista)->append(e->line > 0 ? QStringLiteral("linha %1: %2").arg(e->line).arg(texto) : texto);
}

struct SemRede {
  xmlExternalEntityLoader anterior = xmlGetExternalEntityLoader();
  SemRede() { xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader); }
  ~SemRede() { xmlSetExternalEntityLoader(anterior); }
};

}  // namespace esquema_detalhe

inline bool validacontra(const QByteArray& xml, const QString& xsd, QString* erros,
                         const QString& pasta = QStringLiteral("PL_010b_V1.30")) {
  using namespace esquema_detalhe;
  QString descarte;
  if (!erros) erros = &descarte;
  static QHash<QString, xmlSchemaPtr> lidos;
  SemRede semrede;
  QStringList mensagens;
  const QString chave = pasta + u'/' + xsd;
  xmlSchemaPtr esquema = lidos.value(chave);
  if (!esquema) {
    const QString arquivo = QStringLiteral(TARVENDO_SOURCE_DIR "/tests/fiscal/schemas/") + chave;
    xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewParserCtxt(QFile::encodeName(arquivo).constData());
    if (ctxt) {
      xmlSchemaSetParserStructuredErrors(ctxt, coleta, &mensagens);
      esquema = xmlSchemaParse(ctxt);
      xmlSchemaFreeParserCtxt(ctxt);
    }
    if (!esquema) {
      *erros = QStringLiteral("the schema %1 could not be read:\n%2").arg(arquivo, mensagens.join(u'\n'));
      ADD_FAILURE() << qPrintable(*erros);
      return false;
    }
    lidos.insert(chave, esquema);
  }
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(xml.constData(), int(xml.size()), "pedido.xml", nullptr, XML_PARSE_NONET), &xmlFreeDoc);
  if (!doc) {
    *erros = QStringLiteral("not well-formed");
    return false;
  }
  std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> v(xmlSchemaNewValidCtxt(esquema),
                                                                           &xmlSchemaFreeValidCtxt);
  xmlSchemaSetValidStructuredErrors(v.get(), coleta, &mensagens);
  const bool valido = xmlSchemaValidateDoc(v.get(), doc.get()) == 0;
  *erros = mensagens.join(u'\n');
  return valido;
}

}  // namespace testnfe
