/*
 * Keeps one Shared, built on first use; resetting assigns over it, so held references stay valid.
 */
#include "common/shared.h"

namespace common {

Shared& shared() {
  static Shared s;
  return s;
}

void resetShared() { shared() = Shared{}; }

}  // namespace common
