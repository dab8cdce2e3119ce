#pragma once
// Rounding of an amount reduced by a rate down to a multiple of a step, for
// the commission calculations.

#include "platform/db/money.h"

namespace common {

// valor less (valor / base) x taxa, brought down to the largest multiple of
// passo not above it; valor unchanged when taxa is 0 or less. A zero base or
// step throws platform::NumberedError 11 (division by zero). A quotient
// within floating-point noise of a whole number of steps counts as whole.
double arredondamultiplo(double base, double passo, double taxa, double valor);
// The same on an exact amount: the reduction valor x taxa / base is
// rounded once, to the nearest ten-thousandth (half to even), and the
// multiple taken exactly; passo is an amount of reais, used to the
// ten-thousandth. An amount out of range throws db::MoneyError.
db::Money arredondamultiplo(double base, double passo, double taxa, db::Money valor);

}  // namespace common
