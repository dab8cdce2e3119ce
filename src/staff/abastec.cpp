#include "staff/abastec.h"

namespace staff {

abastec::abastec() : ui::FormBase(QStringLiteral("abastec")) {
  setWindowTitle(QStringLiteral("Abastecimento/Romaneio"));
  resize(420, 200);
}

}  // namespace staff
