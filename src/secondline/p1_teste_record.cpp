#include "secondline/p1_teste_record.h"

namespace secondline {

std::optional<double> percentualdeformacao(double total, double permanente) {
  if (!(total > 0) || !(permanente < total)) return std::nullopt;
  return permanente * 100 / total;
}

}  // namespace secondline
