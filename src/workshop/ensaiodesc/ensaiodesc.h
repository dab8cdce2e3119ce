#pragma once
// "Ensaio de Descarga CO2": the discharge-test sheet of carbon-dioxide
// extinguishers, kept in FUNCIONAMENTO CO2.

#include "workshop/ensaiodesc/ensaiobase.h"

namespace workshop {

class ensaiodesc : public ensaiobase {
  Q_OBJECT
 public:
  ensaiodesc();
};

// The carbon-dioxide sheet's traits row.
const TracosEnsaio& tracosco2();

}  // namespace workshop
