#pragma once
// The NF-e component: one object per build, send or query. Each group
// member takes the values of one group of the NF-e 4.00 layout, in the
// order its caller hands them, and returns that group's XML text, written
// by the one XML writer (xml::Builder); a member that receives a group
// text puts it into its own element unchanged. Numbers are written as the
// layout wants them (formato.h). Nothing here reads the database or
// shows anything.

#include <QString>

#include "platform/db/money.h"

namespace nfe {

class Util {
 public:
  Util() = default;
  Util(const Util&) = delete;
  Util& operator=(const Util&) = delete;

  // --- Issuer, references, key, identification and recipient ---------------------

  // --- Item product data, import declaration and export ---------------------------

  // --- Item taxes and the item ------------------------------------------------------

  // --- Totals, transport, additional information, billing and payment ---------------

  // --- The document ---------------------------------------------------------------------
};

}  // namespace nfe
