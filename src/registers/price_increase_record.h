#pragma once
// Price increases by percentages: the six kind prices of the services (in
// mestre1 and in the copy of mestre3), the three prices of the extra
// services and the unit price of the products, each table over a range of
// codes or, without a complete range, over all its rows.

#include <QString>
#include <array>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace registers {

// A range of codes, both ends included, compared as text; incomplete (an
// end empty): every row.
struct FaixaCodigos {
  QString inicial{};
  QString final{};
  bool completa() const { return !inicial.isEmpty() && !final.isEmpty(); }
};

struct Aumento {
  FaixaCodigos servicos{}, extras{}, produtos{};
  // The percentage of each row that applies (ticked), nothing for a row
  // that does not. Row k raises VALOR k+1 of the services, the (k+1)th
  // price of the extra services (rows 0 to 2) and, row 0 alone, the
  // products' unit price.
  std::array<std::optional<double>, 6> percentuais{};
};

// A percentage as typed: digits, a "," for the decimals and "." between
// thousands ("1.250,5"); empty or unreadable is 0.
double percentualdigitado(const QString& texto);

// v raised by p per cent, in double precision, as an amount of money:
// rounded to two decimals halves away from zero when `arredonda`, else to
// the ten-thousandth money keeps.
db::Money precoaumentado(const db::Money& v, double p, bool arredonda);

// Raises services, extra services and products, in this order, in one
// transaction: a failure anywhere changes nothing and is thrown (DbError).
// Null prices stay null; products without LUCRO % are left alone.
void aumentaprecos(const db::Connection& bnc, const Aumento& aumento);

}  // namespace registers
