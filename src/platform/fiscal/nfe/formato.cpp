#include "platform/fiscal/nfe/formato.h"

#include <cmath>

namespace nfe {

QString valor(db::Money v, int casas) {
  const qint64 raw = v.rounded(casas).raw();
  const qint64 escala = 10000;
  const qint64 inteiro = (raw < 0 ? -raw : raw) / escala;
  const qint64 fracao = (raw < 0 ? -raw : raw) % escala;
  QString t = (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(inteiro);
  if (casas > 0) t += QLatin1Char('.') + QStringLiteral("%1").arg(fracao, 4, 10, QChar(u'0')).left(casas);
  return t;
}

QString decimal(double v, int casas) {
  const double escala = std::pow(10.0, casas);
  double r = std::round(v * escala) / escala;
  if (r == 0) r = 0;  // no "-0.00"
  return QString::number(r, 'f', casas);
}

}  // namespace nfe
