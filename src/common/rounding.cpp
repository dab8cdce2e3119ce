#include "common/rounding.h"

#include <cmath>

#include "platform/numbered_error.h"

namespace common {
namespace {

[[noreturn]] void divisionByZero() { throw platform::NumberedError(11, QStringLiteral("Divisão por zero")); }

}  // namespace

double arredondamultiplo(double base, double passo, double taxa, double valor) {
  if (taxa <= 0) return valor;
  if (base == 0 || passo == 0) divisionByZero();
  const double v = valor - (valor / base) * taxa;
  // A quotient a hair below a whole number is that number: 1,17 / 0,01 is
  // 116,99999999999999 in floating point and must give 117 steps, not 116.
  double q = v / passo;
  const double nearest = std::round(q);
  if (std::fabs(q - nearest) <= 1e-9 * std::fmax(1.0, std::fabs(q))) q = nearest;
  return std::floor(q) * passo;
}

db::Money arredondamultiplo(double base, double passo, double taxa, db::Money valor) {
  if (taxa <= 0) return valor;
  const qint64 step = db::Money::fromDouble(passo).raw();
  if (base == 0 || step == 0) divisionByZero();
  // The product first, so that only the quotient rounds: 5,00 x 15 / 30
  // is 2,50 exactly, where 5,00 / 30 x 15 would be 2,5005.
  const qint64 v = (valor - (valor * taxa) / base).raw();
  qint64 q = v / step;
  if ((v % step != 0) && ((v < 0) != (step < 0))) --q;
  return db::Money::fromRaw(q * step);
}

}  // namespace common
