/*
 * Interprets the status and date texts of a batch answer by character position and writes the
 * protocol and receipt moment of a received batch to the note.
 */
#include "fiscal/nfse/envio_record.h"

#include "common/dates.h"
#include "fiscal/transmissao_record.h"

namespace fiscal {

namespace {
// NOTAS1 is the service note's table (type 4).
constexpr int TipoServico = 4;
}  // namespace

bool statusnfseok(const QString& statustexto) { return statustexto.startsWith(QLatin1String("5000")); }

std::optional<int> codigodostatus(const QString& statustexto) {
  const QString inicio = statustexto.left(4).trimmed();
  qsizetype fim = 0;
  while (fim < inicio.size() && inicio[fim].isDigit() && inicio[fim].unicode() < 128) ++fim;
  if (fim == 0) return std::nullopt;
  // At most four digits get here, so toInt cannot overflow.
  return inicio.left(fim).toInt();
}

QString datadanfse(const QString& valor, int caractereshora) {
  if (valor.isEmpty()) return {};
  // Position 11 skips the date and the "T". A bare date has nothing there, so 2015-03-17 gives
  // "17/03/2015 " with the space at its end; five characters of time give 10:20.
  const QString hora = caractereshora < 0 ? valor.mid(11) : valor.mid(11, caractereshora);
  return valor.mid(8, 2) + u'/' + valor.mid(5, 2) + u'/' + valor.left(4) + u' ' + hora;
}

std::optional<QDateTime> ledatadanfse(const QString& texto) {
  // The whole text is tried first. The second try keeps 10 characters of date, a space and 8 of
  // time, so "17/03/2015 10:20:30.123" is read without its fraction.
  if (std::optional<QDateTime> d = common::readDayMonthYear(texto)) return d;
  // dd/mm/yyyy hh:mm:ss and whatever follows the seconds.
  if (texto.size() > 19) return common::readDayMonthYear(texto.left(19));
  return std::nullopt;
}

QString logdeenvionfse(const QString& statustexto, const QString& mensagem) {
  return QStringLiteral("Resultado ") + statustexto + QStringLiteral(" ListaMensagemRetorno: ") + mensagem +
         QStringLiteral(" txterros ") + mensagem;
}

bool registraenvionfse(const db::Connection& bnc, const db::SqlCondition& identidade, const QString& protocolo,
                       const QDateTime& recebimento) {
  return gravanocabecalho(bnc, TipoServico, identidade,
                          {{QStringLiteral("protocolo"), protocolo}, {QStringLiteral("Data envio"), recebimento}});
}

}  // namespace fiscal
