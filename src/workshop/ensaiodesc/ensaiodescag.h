#pragma once
// "Ensaio de Descarga Agua": the discharge-test sheet of water
// extinguishers (kinds AG and AP), kept in FUNCIONAMENTO AGUA.

#include "workshop/ensaiodesc/ensaiobase.h"

namespace workshop {

class ensaiodescag : public ensaiobase {
  Q_OBJECT
 public:
  ensaiodescag();
};

}  // namespace workshop
