#pragma once
// Staging of the two reports several forms share: one service order for
// the service-order templates, and the cash flow of a period.

#include <QString>

namespace common {

// Stages the service order (client code, two-digit year, sequence) for the
// service-order reports: clears the report request, gives the order a
// progress row, empties and refills the staging tables of mestre2 with the
// order, its material batches, progress and items, and sets formulaselecao
// to the order. False when no client has the order's first five digits
// (the request is cleared, the progress row added and the staging emptied
// all the same) or when a step fails, which leaves nothing staged.
// Leaves rsgeral on the order's progress row and rsclientes on its client.
bool preparaordemservico(const QString& ordem);

// Asks the cash register's number and stages the cash flow of the period
// in datainicial and datafinal. False for register 0 ("Caixa zero não
// Existe!!"), for a cancelled or non-numeric answer and for a failed
// staging, each of which stages nothing.
bool preparafluxocaixa();

}  // namespace common
