#pragma once
// The parts of an item's product data that stand on their own: the shares
// of the note's freight, insurance and other costs, and the leading whole
// number of a stored text.

#include <QString>
#include <optional>

#include "platform/db/money.h"

namespace fiscal {

// The number rounded to cents as its shortest decimal text reads, a half
// going to the even neighbour: 3.335 gives 3.34, 3.345 gives 3.34.
db::Money centavospar(double valor);

// A line's share of a note's amount spread by quantity: amount / total x
// quantidade for a positive quantity (rounded to cents when `centavos`,
// else to four places), the whole amount for a zero or negative one. A
// positive quantity over a total of 0 is a division by zero (MoneyError).
db::Money partedalinha(db::Money valor, double total, double quantidade, bool centavos);

// The whole number a text begins with, blanks before it skipped and a sign
// allowed: "12abc" gives 12; nothing when it begins with no digit. A
// number beyond 32 bits is an overflow (error 6).
std::optional<int> inteiroinicial(const QString& texto);

}  // namespace fiscal
