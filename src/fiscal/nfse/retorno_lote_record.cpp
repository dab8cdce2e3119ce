/*
 * Works out a transmitter's reply by looking for opening tags in its text, then stores an accepted
 * batch. The tests run in a fixed order and the first that settles the reply returns: the error
 * table, provider 1's form, one municipality's form, the generic layouts. The reading gives the
 * date as text, while gravaretornolote takes it as an optional QDateTime, so the caller converts
 * between the two.
 */
#include "fiscal/nfse/retorno_lote_record.h"

#include "fiscal/nfe/retornos.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace fiscal {

RetornoLote leretornolote(const db::Connection& bnc, const QString& xml, int provedornfse, const QString& municipio) {
  RetornoLote r;
  // Matches the bare opening tag only; an element written with attributes counts as absent.
  const auto tem = [&xml](const char* tag) { return xml.contains(u'<' + QLatin1String(tag) + u'>'); };
  const auto texto = [&xml](const char* tag) { return textodatag(xml, QLatin1String(tag)).value_or(QString()); };
  const QString codigo = tem("Codigo") ? texto("Codigo") : tem("ns3:Codigo") ? texto("ns3:Codigo") : QString();
  if (!codigo.isEmpty()) {
    const db::RecordSet erro = bnc.query(QStringLiteral("SELECT * FROM [erros nfse] WHERE CODIGO = ? LIMIT 1"), {codigo});
    // A code the table does not list is no verdict: the reading goes on to the layouts below.
    if (erro.count() > 0) {
      r.tipo = RetornoLote::ErroListado;
      r.mensagem = erro[1].text() + QStringLiteral("\r\n") + erro[2].text();
      return r;
    }
  }
  if (provedornfse == 1) {
    if (!tem("Sucesso")) return r;
    if (texto("Sucesso").toUpper() != QLatin1String("TRUE")) {
      r.tipo = RetornoLote::Verifique;
      return r;
    }
    r.tipo = RetornoLote::Aceito;
    r.data = reescrevecarimbo(texto("DataEnvioLote"), Carimbo::SemFuso);
    r.protocolo = texto("NumeroLote");
    return r;
  }
  if (municipio == QLatin1String("4314902")) {
    // The batch number only proves acceptance here; the protocol stored comes from another
    // element.
    if (!tem("NumeroLote")) return r;
    r.tipo = RetornoLote::Aceito;
    r.data = reescrevecarimbo(texto("DataRecebimento"), Carimbo::DoDecimoSegundo);
    r.protocolo = texto("Protocolo");
    return r;
  }
  if (tem("ns3:NumeroLote")) {
    r.tipo = RetornoLote::Aceito;
    r.data = reescrevecarimbo(texto("ns3:DataRecebimento"), Carimbo::DoDecimoSegundo);
    r.protocolo = texto("ns3:Protocolo");
    return r;
  }
  if (tem("ns2:Codigo")) {
    r.tipo = RetornoLote::ErroCidade;
    r.mensagem = QStringLiteral("Erro:") + texto("ns2:Codigo") + u'\r' + texto("ns2:Mensagem") + u'\r' + texto("ns2:Correcao");
  } else {
    r.tipo = RetornoLote::ErroRecepcao;
  }
  return r;
}

void gravaretornolote(const db::Connection& bnc, const db::Connection& bnc7, const QString& numero,
                      const db::SqlCondition& filtro, const QString& protocolo, const std::optional<QDateTime>& data,
                      const QString& orcamento) {
  // The filter's SQL ends the statement, so its parameters must be appended last. A missing date
  // is written as null.
  bnc.execute(QStringLiteral("UPDATE NOTAS1 SET protocolo = ?, [Data envio] = ? WHERE [NUMERO DA NOTA] = ? AND status = ?%1")
                  .arg(filtro.sql),
              db::Params{protocolo, data ? QVariant(*data) : QVariant(), numero, true} + filtro.params);
  bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [nota servicos] = ? WHERE CODIGO = ?"), {numero, orcamento});
}

}  // namespace fiscal
