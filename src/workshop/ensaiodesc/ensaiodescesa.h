#pragma once
// "Ensaio de Descarga Espuma": the discharge-test sheet of mechanical-foam
// extinguishers (kinds ESA and ESAM), kept in FUNCIONAMENTO ESA with the
// cartridge of each.

#include "workshop/ensaiodesc/ensaiobase.h"

namespace workshop {

class ensaiodescesa : public ensaiobase {
  Q_OBJECT
 public:
  ensaiodescesa();
};

// The foam sheet's traits row.
const TracosEnsaio& tracosesa();

}  // namespace workshop
