#include "secondline/p1_teste_record.h"

#include <QLocale>
#include <QRegularExpression>

namespace secondline {

std::optional<double> numerobr(const QString& texto) {
  static const QRegularExpression forma(QStringLiteral("^\\s*-?(\\d{1,3}(\\.\\d{3})+|\\d*)(,\\d*)?\\s*$"));
  const QString t = texto.trimmed();
  if (t.isEmpty() || t == QStringLiteral(",") || !forma.match(t).hasMatch()) return std::nullopt;
  QString limpo = t;
  limpo.remove(QLatin1Char('.'));
  limpo.replace(QLatin1Char(','), QLatin1Char('.'));
  if (limpo.endsWith(QLatin1Char('.'))) limpo.chop(1);
  if (limpo.startsWith(QLatin1Char('.'))) limpo.prepend(QLatin1Char('0'));
  bool ok = false;
  const double v = limpo.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

QString textobr(double valor) {
  QString t = QString::number(valor, 'g', 15);
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

std::optional<double> percentualdeformacao(double total, double permanente) {
  if (!(total > 0) || !(permanente < total)) return std::nullopt;
  return permanente * 100 / total;
}

QString marcadeformacao(const QString& observacao, bool reprovado) {
  const int onde = observacao.indexOf(kReprovadoDeformacao);
  if (reprovado) return onde >= 0 ? observacao : observacao + kReprovadoDeformacao;
  if (onde < 0) return observacao;
  return observacao.left(onde) + observacao.mid(onde + kReprovadoDeformacao.size());
}

}  // namespace secondline
