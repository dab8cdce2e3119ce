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
  const double n = std::round(v * escala);
  // Below 2^50 the rounded number's digits are those the quotient n /
  // escala prints with `casas` decimals (its error stays under half the
  // last decimal): written off the integer, without a conversion.
  if (casas >= 0 && casas <= 15 && std::fabs(n) < 0x1p50) {
    const qint64 inteiro = qint64(n);
    quint64 resto = quint64(inteiro < 0 ? -inteiro : inteiro);
    char16_t digitos[24];
    int i = 24;
    for (int d = 0; d <= casas || resto > 0; ++d) {
      if (d == casas && casas > 0) digitos[--i] = u'.';
      digitos[--i] = char16_t(u'0' + resto % 10);
      resto /= 10;
    }
    if (inteiro < 0) digitos[--i] = u'-';
    return QString(reinterpret_cast<const QChar*>(digitos + i), 24 - i);
  }
  double r = n / escala;
  if (r == 0) r = 0;  // no "-0.00"
  return QString::number(r, 'f', casas);
}

}  // namespace nfe
