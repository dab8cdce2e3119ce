#pragma once
// Staging of one service order for the service-order templates, which the
// client register and the workshop's order reports share.

#include <QString>

namespace registers {

// Stages the service order (client code, two-digit year, sequence) for the
// service-order reports: clears the report request, gives the order a
// progress row, empties and refills the staging tables of mestre2 with the
// order, its material batches, progress and items, and sets formulaselecao
// to the order. False when no client has the order's first five digits
// (the request is cleared, the progress row added and the staging emptied
// all the same) or when a step fails, which is told and leaves nothing
// staged. Leaves rsgeral on the order's progress row and rsclientes on its
// client.
bool preparaordemservico(const QString& ordem);

}  // namespace registers
