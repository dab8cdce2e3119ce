#pragma once
// Staging of the cash flow of a period, which the report catalogue prints,
// and the warning of a staging step that failed.

#include <QString>

namespace common {

// Asks the cash register's number and stages the cash flow of the period
// in datainicial and datafinal. False for register 0 ("Caixa zero não
// Existe!!"), for a cancelled or non-numeric answer and for a failed
// staging, each of which stages nothing.
bool preparafluxocaixa();

// A staging step's failure: "erro numero: N-text", with " na linha L" for a
// line above 0.
void avisaerrodepreparacao(int numero, int linha = 0);

}  // namespace common
