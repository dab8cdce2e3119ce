/*
 * Classifies the authority's status codes, words the layer's own failures and finds service
 * addresses, all without changing any state.
 */
#include "platform/fiscal/nfe/transmissao.h"

namespace nfe {

// The layer's own failures, 1 to 16, match neither this set nor the denied one; a rejection such
// as 204 is in neither as well.
bool notaautorizada(int status) { return status == 100 || status == 150; }
bool notadenegada(int status) { return status == 110 || status == 205 || status == 301 || status == 302 || status == 303; }

// A status outside Falha, 0 and the authority's codes included, gives a null string.
QString textodafalha(int status) {
  switch (status) {
    case CertificadoAusente:
      return QStringLiteral("Certificado não encontrado ou não aberto nesta sessão");
    case SenhaCertificado:
      return QStringLiteral("A senha não abre o certificado");
    case CertificadoVencido:
      return QStringLiteral("Certificado fora da validade");
    case XmlMalFormado:
      return QStringLiteral("O XML da nota não está bem formado");
    case AssinaturaFalhou:
      return QStringLiteral("Não foi possível assinar o XML");
    case SemEndereco:
      return QStringLiteral("Não há endereço configurado para este serviço");
    case ConexaoFalhou:
      return QStringLiteral("Não foi possível conectar ao servidor");
    case TlsFalhou:
      return QStringLiteral("Falha na conexão segura com o servidor");
    case ServidorNaoConfiavel:
      return QStringLiteral("O certificado do servidor não é confiável");
    case TempoEsgotado:
      return QStringLiteral("O servidor não respondeu no tempo configurado");
    case HttpFalhou:
      return QStringLiteral("O servidor recusou o pedido");
    case SoapFault:
      return QStringLiteral("O serviço respondeu com uma falha");
    case SemCStat:
      return QStringLiteral("A resposta do serviço não traz o status");
    case ChooserCancelado:
      return QStringLiteral("Nenhum certificado foi escolhido");
    case ServicoDesativado:
      return QStringLiteral("O serviço não existe mais neste endereço (HTTP 404)");
    case RespostaDeOutraNota:
      return QStringLiteral("A resposta da SEFAZ não é desta nota (outra chave ou outro conteúdo assinado)");
    default:
      return {};
  }
}

// The address for the model wins over the general one. For " svrs ", 2, 55 and "NFeAutorizacao4"
// it tries "SVRS/2/55/NFEAUTORIZACAO4", then "SVRS/2/NFEAUTORIZACAO4". An entry with an empty
// value counts as absent and falls through to the general key; with neither, the result is empty,
// which chamasoap reports as SemEndereco. Only autorizador is trimmed, so spaces in servico would
// miss the key.
QString Configuracao::endereco(const QString& autorizador, int ambiente, int modelo, const QString& servico) const {
  const QString base = autorizador.trimmed().toUpper() + u'/' + QString::number(ambiente) + u'/';
  const QString comModelo = enderecos.value(base + QString::number(modelo) + u'/' + servico.toUpper());
  return comModelo.isEmpty() ? enderecos.value(base + servico.toUpper()) : comModelo;
}

}  // namespace nfe
