#include "common/rounding.h"

#include <cmath>
#include <limits>

#include "platform/numbered_error.h"

namespace common {
namespace {

using Inteiro = __int128;

// The numbers are taken as decimals to the hundred-millionth, and the whole
// computation is exact over them: nothing rounds before the multiple.
constexpr double Escala = 1e8;

[[noreturn]] void divisionByZero() { throw platform::NumberedError(11, QStringLiteral("Divisão por zero")); }

Inteiro decimal(double v) {
  const long double n = std::nearbyint(static_cast<long double>(v) * Escala);
  if (!(std::fabs(n) < 0x1p100L)) db::MoneyError::overflow();
  return Inteiro(n);
}

Inteiro vezes(Inteiro a, Inteiro b) {
  Inteiro r = 0;
  if (__builtin_mul_overflow(a, b, &r)) db::MoneyError::overflow();
  return r;
}

Inteiro piso(Inteiro n, Inteiro d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  Inteiro q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

// The whole number of steps below valor less (valor / base) x taxa, all
// at the same scale: valor x (base - taxa) / (base x passo), brought down.
Inteiro passos(Inteiro valor, Inteiro base, Inteiro taxa, Inteiro passo) {
  if (base == 0 || passo == 0) divisionByZero();
  return piso(vezes(valor, base - taxa), vezes(base, passo));
}

}  // namespace

double arredondamultiplo(double base, double passo, double taxa, double valor) {
  if (taxa <= 0) return valor;
  const Inteiro p = decimal(passo);
  const Inteiro q = passos(decimal(valor), decimal(base), decimal(taxa), p);
  return double(static_cast<long double>(vezes(q, p)) / Escala);
}

db::Money arredondamultiplo(double base, double passo, double taxa, db::Money valor) {
  if (taxa <= 0) return valor;
  // The step as the amount keeps it, to the ten-thousandth.
  const qint64 step = db::Money::fromDouble(passo).raw();
  const Inteiro p = Inteiro(step) * (Inteiro(Escala) / db::Money::Scale);
  const Inteiro q = passos(Inteiro(valor.raw()) * (Inteiro(Escala) / db::Money::Scale), decimal(base), decimal(taxa), p);
  const Inteiro raw = vezes(q, step);
  if (raw > std::numeric_limits<qint64>::max() || raw < std::numeric_limits<qint64>::min()) db::MoneyError::overflow();
  return db::Money::fromRaw(qint64(raw));
}

}  // namespace common
