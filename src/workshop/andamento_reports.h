#pragma once
// The workshop progress form's two reports by period, both titled
// "Andamento de O.S": each asks the period, stages its rows and hands the
// report to the print dialog.

namespace workshop {

// "Imprimir Entradas por periodo" (F8): template andamen2.
void imprimeentradasandamento();
// "&Imprimir Saidas" (F9): the orders finalised in the period, template andamen1.
void imprimesaidasandamento();

}  // namespace workshop
