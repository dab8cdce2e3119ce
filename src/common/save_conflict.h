#pragma once
// What the user decides when a save finds its row changed or deleted by
// another station since it was loaded (platform/db/row_version.h).

#include "platform/db/row_version.h"

namespace common {

enum class DecisaoConflito {
  Sobrescrever,  // save again over the other station's change, or create the deleted row again
  Recarregar,    // show the row as it is stored now
  Cancelar,      // back to the screen as it stands, nothing saved
};

// Tells who changed the row and when, and asks: Yes writes over the
// change, No reloads, Cancel (the default) goes back to the screen. A
// deleted row: Yes creates it again, No (the default) goes back.
DecisaoConflito decideconflito(const db::RowClaim& claim);

}  // namespace common
