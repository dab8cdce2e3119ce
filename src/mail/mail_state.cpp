#include "mail/mail_state.h"

namespace mail {

EstadoEmail& estadoemail() {
  static EstadoEmail e;
  return e;
}

void resetEstadoEmail() { estadoemail() = EstadoEmail{}; }

}  // namespace mail
