#include "platform/fiscal/nfe/formato.h"

#include <algorithm>
#include <cmath>

namespace nfe {

QString valor(db::Money v, int casas) {
  const qint64 raw = v.rounded(casas).raw();
  const quint64 absoluto = raw < 0 ? 0 - quint64(raw) : quint64(raw);
  const quint64 escala = 10000;
  // Written into one buffer: the whole part backwards up to its sign, then
  // the point and the four places of the fraction, as many as asked.
  char16_t texto[32];
  constexpr int Ponto = 26;
  int inicio = Ponto;
  quint64 inteiro = absoluto / escala;
  do {
    texto[--inicio] = char16_t(u'0' + inteiro % 10);
    inteiro /= 10;
  } while (inteiro > 0);
  if (raw < 0) texto[--inicio] = u'-';
  int fim = Ponto;
  if (casas > 0) {
    texto[fim++] = u'.';
    quint64 f = absoluto % escala;
    for (int i = 4; i >= 1; --i, f /= 10) texto[Ponto + i] = char16_t(u'0' + f % 10);
    fim += std::min(casas, 4);
  }
  return QString(reinterpret_cast<const QChar*>(texto + inicio), fim - inicio);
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
