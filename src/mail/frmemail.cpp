#include "mail/frmemail.h"

namespace mail {

frmEmail::frmEmail() : ui::FormBase(QStringLiteral("frmEmail")) {
  setWindowTitle(QStringLiteral("Eliminar Emails indesejados"));
  resize(720, 480);
}

}  // namespace mail
