#include "security/logged_user.h"

namespace security {

LoggedUser& usuario() {
  static LoggedUser u;
  return u;
}

void resetLoggedUser() { usuario() = LoggedUser{}; }

}  // namespace security
