#pragma once
// "Separar Dados CNAB400", where the titles of a collection remittance file
// are chosen; until that work is built it opens and closes.

#include "finance/least_form.h"

namespace finance {

class cnab : public FormaMinima {
  Q_OBJECT
 public:
  cnab() : FormaMinima(QStringLiteral("cnab"), QStringLiteral("Separar Dados CNAB400")) {}
};

}  // namespace finance
