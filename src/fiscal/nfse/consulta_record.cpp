/*
 * Cuts values out of a city's answer, looks up providers and error codes, and writes an issued
 * invoice's data on its note. valordatag searches plain text and does not call respostalegivel, so
 * checking the answer first is up to the caller. The lookups return nullopt for a missing row.
 */
#include "fiscal/nfse/consulta_record.h"

#include <QRegularExpression>
#include <QVariant>

#include "fiscal/nfse/envio_record.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/xml/document.h"

namespace fiscal {

bool respostalegivel(const QByteArray& resposta) {
  // An empty answer passes without the reader; valordatag finds no tag in it and gives empty text.
  if (resposta.isEmpty()) return true;
  try {
    xml::Document::read(resposta);
    return true;
  } catch (const xml::Refused&) {
    return false;
  }
}

QString valordatag(const QString& resposta, const QString& tag) {
  const QString abre = u'<' + tag + u'>';
  const QString fecha = QStringLiteral("</") + tag + u'>';
  const qsizetype inicio = resposta.indexOf(abre);
  if (inicio < 0) return {};
  const qsizetype valor = inicio + abre.size();
  const qsizetype fim = resposta.indexOf(fecha, valor);
  if (fim < 0) throw platform::NumberedError(5, QStringLiteral("Falta ") + fecha + QStringLiteral(" no XML de retorno"));
  return resposta.mid(valor, fim - valor);
}

QString numeroabrasf(const QString& numero) {
  if (numero.isEmpty()) return {};
  // A rest that is missing or all zeros ends as "0": both "2015" and "2015000" give "2015/0".
  QString resto = numero.mid(4);
  while (resto.startsWith(u'0')) resto.remove(0, 1);
  return numero.left(4) + u'/' + (resto.isEmpty() ? QStringLiteral("0") : resto);
}

bool nomedearquivoseguro(const QString& nome) {
  static const QRegularExpression seguro(QStringLiteral("^[A-Za-z0-9._-]+$"));
  // The pattern admits dots, so the two directory names need their own test.
  return seguro.match(nome).hasMatch() && nome != QLatin1String(".") && nome != QLatin1String("..");
}

std::optional<std::optional<QString>> provedordacidade(const db::Connection& bnc, qint64 municipio) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT webservices FROM [webservices] WHERE municipio = ?"), {municipio});
  if (rs.count() == 0) return std::nullopt;
  // Returning nullopt here would say that the city has no row; this fills the outer optional and
  // leaves the inner one empty.
  if (rs[0].isNull()) return std::optional<QString>();
  return std::optional<QString>(rs[0].variant().toString());
}

std::optional<std::pair<QString, QString>> erronfse(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [erros nfse] WHERE CODIGO = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  // Taken by position from SELECT *, so the result depends on the table's column order.
  return std::make_pair(rs.value(1).toString(), rs.value(2).toString());
}

bool registraconsultanfse(const db::Connection& bnc, const db::SqlCondition& identidade, const QString& numero,
                          const QString& codigo, const QString& data) {
  // An unreadable date does not stop the update: number and code are still written.
  const std::optional<QDateTime> emissao = ledatadanfse(data);
  return gravanocabecalho(bnc, 4, identidade,
                          {{QStringLiteral("numeronfse"), numero},
                           {QStringLiteral("codigoverificacao"), codigo},
                           {QStringLiteral("data autorizacao"), emissao ? QVariant(*emissao) : QVariant()}});
}

}  // namespace fiscal
