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
// columns: PAGO. Such a title is final: the database keeps it
// (TableBuilder::finalWhen).
extern const QString TituloPago;
// When a title not paid holds a part payment: its payment date (an empty
// one is stored as none). The database keeps its code, payment date and
// money received (TableBuilder::finalInPartWhen).
extern const QString PagamentoParcial;
// The same for a statement's condition: a title neither paid nor dated
// (an empty PAGO is not paid), which any road may still rewrite or delete.
extern const QString TituloAberto;
// A title as the database keeps it, in a statement's select list: 2 paid
// (TituloPago), 1 paid in part (PagamentoParcial), 0 open; and that value
// read back.
enum class EstadoTitulo { Aberto, Parcial, Pago };
QString estadodotitulo();
EstadoTitulo estadodotitulo(const QVariant& valor);
// When a cheque is deposited (paid).
extern const QString ChequePago;

// Whether writing `escritas` over a final row of the table (as stored: the
// value of each column by `guardado`) would change a column the table's
// final rule keeps, compared as the column's type compares (text without
// regard to case): the write the database refuses, told first.
bool alterafinal(const QString& catalogo, const QString& tabela, const db::ColumnValues& escritas,
                 const std::function<QVariant(const QString&)>& guardado);
// The same for a row paid in part: whether the writes change what the
// table's part rule keeps (its code, payment date, money received).
bool alteraparcial(const QString& catalogo, const QString& tabela, const db::ColumnValues& escritas,
                   const std::function<QVariant(const QString&)>& guardado);

}  // namespace finance
