#include "sales/item_price_record.h"

#include <cmath>

namespace sales {

PrecoDoItem precodoitem(db::Money preco, double desconto, double quantidade) {
  PrecoDoItem p;
  // The price less its discount: the rest of the rate, rounded once.
  p.unitario = preco.percent(100.0 - desconto, 2, true);
  p.subtotal = (p.unitario * quantidade).roundedAway(2);
  return p;
}

double descontodopreco(db::Money preco, db::Money unitario) {
  if (preco.raw() == 0 || !(unitario < preco)) return 0;
  const double d = 100.0 - double(unitario.raw()) * 100.0 / double(preco.raw());
  return std::round(d * 10000.0) / 10000.0;
}

}  // namespace sales
