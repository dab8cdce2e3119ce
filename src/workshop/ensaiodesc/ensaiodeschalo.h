#pragma once
// "Ensaio de Descarga Halon": the discharge-test sheet of halon
// extinguishers, kept in FUNCIONAMENTO HALON with the cartridge of each.

#include "workshop/ensaiodesc/ensaiobase.h"

namespace workshop {

class ensaiodeschalo : public ensaiobase {
  Q_OBJECT
 public:
  ensaiodeschalo();
};

// The halon sheet's traits row.
const TracosEnsaio& tracoshalon();

}  // namespace workshop
