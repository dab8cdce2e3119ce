#include "mail/mail_state.h"

namespace mail {

EstadoEmail& estadoemail() {
  static EstadoEmail e;
  return e;
}

void resetEstadoemail() { estadoemail() = EstadoEmail{}; }

}  // namespace mail
