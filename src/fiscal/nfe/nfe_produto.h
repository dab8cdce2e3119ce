#pragma once
// The parts of an item's product data that stand on their own: a number
// rounded to cents and the leading whole number of a stored text.

#include <QString>
#include <optional>

#include "platform/db/money.h"

namespace fiscal {

// The number rounded to cents as its shortest decimal text reads, a half
// going to the even neighbour: 3.335 gives 3.34, 3.345 gives 3.34.
db::Money centavospar(double valor);

// The whole number a text begins with, blanks before it skipped and a sign
// allowed: "12abc" gives 12; nothing when it begins with no digit. A
// number beyond 32 bits is an overflow (error 6).
std::optional<int> inteiroinicial(const QString& texto);

}  // namespace fiscal
