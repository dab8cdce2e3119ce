#include "platform/fiscal/nfe/formato.h"

#include <algorithm>
#include <cmath>

namespace nfe {

QString valor(db::Money v, int casas) {
  const qint64 raw = v.rounded(casas).raw();
  const qint64 escala = 10000;
  const qint64 inteiro = (raw < 0 ? -raw : raw) / escala;
  const qint64 fracao = (raw < 0 ? -raw : raw) % escala;
  QString t = QString::number(inteiro);
  if (raw < 0) t.prepend(QLatin1Char('-'));
  if (casas > 0) {
    // The four places of the fraction, as many of them as asked.
    char16_t digitos[4];
    qint64 f = fracao;
    for (int i = 3; i >= 0; --i, f /= 10) digitos[i] = char16_t(u'0' + f % 10);
    t += QLatin1Char('.');
    t.append(reinterpret_cast<const QChar*>(digitos), std::min(casas, 4));
  }
  return t;
}

QString decimal(double v, int casas) {
  const double escala = std::pow(10.0, casas);
  double r = std::round(v * escala) / escala;
  if (r == 0) r = 0;  // no "-0.00"
  return QString::number(r, 'f', casas);
}

}  // namespace nfe
