#pragma once
// "Importar Cobrança", where a bank's collection return file is applied to
// the titles; until that work is built it opens and closes.

#include "finance/least_form.h"

namespace finance {

class Importcob : public FormaMinima {
  Q_OBJECT
 public:
  Importcob() : FormaMinima(QStringLiteral("Importcob"), QStringLiteral("Importar Cobrança")) {}
};

}  // namespace finance
