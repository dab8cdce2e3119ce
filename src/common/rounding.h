#pragma once
// Rounding of an amount reduced by a rate down to a multiple of a step, for
// the commission calculations.

#include "platform/db/money.h"

namespace common {

// valor less (valor / base) x taxa, brought down to the largest multiple of
// passo not above it; valor unchanged when taxa is 0 or less. The numbers
// count as decimals to the hundred-millionth, and the reduction is exact
// over them: nothing rounds before the multiple is taken (1,17 is 117 steps
// of 0,01; 92,62 less 80,62 % is 17,949756, which gives 17,9497 in steps of
// 0,0001). A zero base or step throws platform::NumberedError 11 (division
// by zero); a result out of range db::MoneyError.
double arredondamultiplo(double base, double passo, double taxa, double valor);
// The same on an exact amount; passo is an amount of reais, used to the
// ten-thousandth.
db::Money arredondamultiplo(double base, double passo, double taxa, db::Money valor);

}  // namespace common
