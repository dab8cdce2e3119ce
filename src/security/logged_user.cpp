#include "security/logged_user.h"

namespace security {

LoggedUser& usuario() {
  static LoggedUser u;
  return u;
}

void resetUsuario() { usuario() = LoggedUser{}; }

}  // namespace security
