#pragma once
// Numbers as the NF-e layout writes them: a point before the decimals,
// no grouping, a fixed count of decimals.

#include <QString>

#include "platform/db/money.h"

namespace nfe {

// An amount with `casas` decimals (0 to 4), a half going to the even
// neighbour: 12.345 gives "12.34" with two.
QString valor(db::Money v, int casas = 2);
// A number computed in floating point with `casas` decimals (0 to 10),
// rounded half away from zero; -0 is written "0" with its decimals.
QString decimal(double v, int casas);

}  // namespace nfe
