#pragma once
// The price of an item line after its discount: one rule for every form
// that sells (the quotes, the counter sale, the note), in Money.

#include "platform/db/money.h"

namespace sales {

// The unit price that a discount in percent leaves of a price, to the cent
// as the price boxes show it (a half away from zero), and the subtotal of
// the quantity at that unit price, to the cent: a line's subtotal is always
// its quantity times the unit price it shows.
struct PrecoDoItem {
  db::Money unitario;
  db::Money subtotal;
};
PrecoDoItem precodoitem(db::Money preco, double desconto, double quantidade);

// The discount in percent that a unit price below a price means (100 -
// unit price x 100 / price), to four decimals; 0 for a price of 0 or a
// unit price that is not below it.
double descontodopreco(db::Money preco, db::Money unitario);

}  // namespace sales
