#include "registers/history_actions_record.h"

#include <QSet>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace registers {
namespace {

QString doisdigitos(int ano) { return QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0')); }

// The sequence of an order number after its client and year: its digits
// up to the first other character; -1 when it has none.
int sequencia(const QString& numero) {
  const QString resto = numero.mid(7);
  qsizetype n = 0;
  while (n < resto.size() && resto[n].isDigit()) ++n;
  return n == 0 ? -1 : resto.left(n).toInt();
}

}  // namespace

AnoOrcamento anodoorcamento(const QVariant& ultimoano, const QDate& hoje, bool topico) {
  const QString atual = doisdigitos(hoje.year());
  if (db::isNull(ultimoano)) return {topico ? QStringLiteral("0") : atual, false};
  const QString ultimo = db::toText(ultimoano);
  if (ultimo < atual) return {atual, true};
  return {ultimo, false};
}

NovaOrdem novaordem(const db::Connection& bnc4, const QString& cliente, const QDate& hoje) {
  if (db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [CODIGO CLIENTE] = ?"), {cliente})) == 0)
    return {};
  // The year of the number: this year's, or the year part of the client's
  // newest order by emission when that is not below it (an order dated
  // ahead keeps its year).
  QString ano = doisdigitos(hoje.year());
  const QString maisnova = db::toText(
      bnc4.scalar(QStringLiteral("SELECT [NUMERO RETIRADA] FROM ORDEM WHERE [CODIGO CLIENTE] = ? AND [DATA EMISSAO] IS NOT NULL "
                                 "ORDER BY [DATA EMISSAO] DESC LIMIT 1"),
                  {cliente}));
  const QString anodela = maisnova.mid(5, 2);
  if (anodela.size() == 2 && anodela.at(0).isDigit() && anodela.at(1).isDigit() && anodela > ano) ano = anodela;
  const QString prefixo = cliente + ano;
  // This year's orders of the client, and every order numbered under its code and year.
  const db::RecordSet rs = bnc4.query(
      QStringLiteral("SELECT [NUMERO RETIRADA] FROM ORDEM WHERE [CODIGO CLIENTE] = ? OR [NUMERO RETIRADA] LIKE ? || '%'"),
      {cliente, prefixo});
  QSet<QString> tomados;
  int maior = 0;
  for (int i = 0; i < rs.count(); ++i) {
    const QString numero = db::toText(rs.valueAt(i, 0));
    if (!numero.startsWith(prefixo)) continue;
    tomados.insert(numero);
    maior = std::max(maior, sequencia(numero));
  }
  for (int s = maior + 1; s <= 999; ++s) {
    const QString numero = prefixo + QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0'));
    if (!tomados.contains(numero)) return {NovaOrdem::Situacao::Numerada, numero};
  }
  return {NovaOrdem::Situacao::Esgotada, {}};
}

}  // namespace registers
