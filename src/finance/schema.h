#pragma once
// Tables of the money area: cost centres, the cash-flow work tables,
// receivables, payables, the monthly cost budget and the cash book.

#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/row_version.h"

namespace db {
class Schema;
}

namespace finance {

void declareSchema(db::Schema& schema);

// When a receivable or a payable is paid, in the dialect over its own
// columns: PAGO, or a payment date (an empty one is stored as none). Such
// a title is final: the database keeps it (TableBuilder::finalWhen).
extern const QString TituloPago;
// The same for a statement's condition: a title neither paid nor dated
// (an empty PAGO is not paid).
extern const QString TituloAberto;
// When a cheque is deposited (paid).
extern const QString ChequePago;

// Whether writing `escritas` over a final row of the table (as stored: the
// value of each column by `guardado`) would change a column the table's
// final rule keeps, compared as the column's type compares (text without
// regard to case): the write the database refuses, told first.
bool alterafinal(const QString& catalogo, const QString& tabela, const db::ColumnValues& escritas,
                 const std::function<QVariant(const QString&)>& guardado);

}  // namespace finance
