#pragma once
// The batch-consult request handed to the outside transmitter, in the
// layout of the city's provider: ABRASF (Porto Alegre), GINFES v03 (Rio
// Branco's family and every other layout-1 city) and DSF. One line: the
// XML declaration and the root element, every value escaped by the
// platform's XML writer.

#include <QString>
#include <optional>

namespace fiscal {

// The namespace and schema addresses the requests carry, as each layout
// publishes them; the installation may put others.
struct EnderecosPedidoNfse {
  QString abrasf = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
  QString ginfes = QStringLiteral("http://www.ginfes.com.br/servico_consultar_lote_rps_envio_v03.xsd");
  QString ginfestipos = QStringLiteral("http://www.ginfes.com.br/tipos_v03.xsd");
  QString dsflote = QStringLiteral("http://localhost:8080/WsNFe2/lote");
  QString dsftipos = QStringLiteral("http://localhost:8080/WsNFe2/tp");
  QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
  QString dsfesquema = QStringLiteral("http://localhost:8080/WsNFe2/xsd/ReqConsultaLote.xsd");
};

// The request of layout (1 ABRASF / GINFES v03 family, 2 DSF) for the IBGE
// city code cidade: "4314902" ABRASF, "3301900" or layout 1 GINFES v03,
// layout 2 DSF with codcidade as its city. Nothing for another layout.
// The DSF request declares ISO-8859-1, so any character beyond ASCII is
// written as a character reference: its bytes read the same as UTF-8.
std::optional<QString> pedidoconsultanfse(int layout, const QString& cidade, const QString& cnpj, const QString& codcidade,
                                          const QString& protocolo, const QString& inscricao,
                                          const EnderecosPedidoNfse& enderecos = {});

}  // namespace fiscal
