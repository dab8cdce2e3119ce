#pragma once
// "Ensaio de Descarga PQS / ABC / BC": the discharge-test sheet of
// dry-powder extinguishers, kept in FUNCIONAMENTO PQS with the propellant
// cartridge of each one, printed with the title of its powder class.

#include "workshop/ensaiodesc/ensaiobase.h"

namespace workshop {

class ensaiodescpqs : public ensaiobase {
  Q_OBJECT
 public:
  ensaiodescpqs();

  QAction* abc = nullptr;  // "Imprimir com Titulo ABC"
  QAction* bc = nullptr;   // "Imprimir com titulo BC"

  void abc_Click();
  void bc_Click();
};

// The dry-powder sheet's traits row.
const TracosEnsaio& tracospqs();

}  // namespace workshop
