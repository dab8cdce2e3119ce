#include <QRegularExpression>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "fiscal/nfe/montagem.h"
#include "platform/ui/dialogs.h"

namespace fiscal {

namespace {

// The NFC-e's QR code and key look-up group; false after its message when
// the company's CSC or the state's addresses are missing. The CSC is never
// put in a message.
bool suplementonfce(MontagemNfe& m, QString& grupo) {
  static const QRegularExpression identificador(QStringLiteral("^[0-9]{1,6}$"));
  const common::IssuingCompany& e = common::empresa();
  const QString id = e.idtokennfce.trimmed();
  if (e.cscnfce.trimmed().isEmpty() || !identificador.match(id).hasMatch()) {
    avisanfe(m, QStringLiteral("Falta o CSC da NFC-e ou o seu identificador"));
    return false;
  }
  const int ambiente = m.escolhas.ambiente == 1 ? 1 : 2;
  ::nfe::Util::EnderecosNfce enderecos{m.escolhas.urlqrcodenfce.trimmed(), m.escolhas.urlchavenfce.trimmed()};
  if (enderecos.qrcode.isEmpty() || enderecos.chave.isEmpty()) enderecos = ::nfe::Util::enderecosnfce(e.ufempresa, ambiente);
  if (enderecos.qrcode.isEmpty() || enderecos.chave.isEmpty()) {
    avisanfe(m, QStringLiteral("Falta o endereço de consulta da NFC-e da UF ") + e.ufempresa);
    return false;
  }
  grupo = m.componente.infNFeSupl(m.chave, ambiente, id, e.cscnfce, enderecos.qrcode, enderecos.chave);
  return true;
}

}  // namespace

bool documentonfe(MontagemNfe& m) {
  m.passo = 401;
  QString itens;
  qsizetype tamanho = 0;
  for (const QString& detalhe : m.detalhes) tamanho += detalhe.size();
  itens.reserve(tamanho);
  for (const QString& detalhe : m.detalhes) itens += detalhe;

  m.passo = 402;
  QString suplemento;
  if (m.nota.tiponota == 5 && !suplementonfce(m, suplemento)) return false;

  m.passo = 403;
  m.documento = m.componente.NFe310(QStringLiteral("4.00"), m.chave, m.identificacao, m.emitente, QString(), m.destinatario,
                                    QString(), QString(), itens, m.total, m.transporte, m.cobranca, m.pagamento, m.adicionais,
                                    m.exporta, QString(), QString(), suplemento);
  return true;
}

}  // namespace fiscal
