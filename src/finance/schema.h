#pragma once
// Tables of the money area: cost centres, the cash-flow work tables,
// receivables, payables, the monthly cost budget and the cash book.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class Schema;
}  // namespace db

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

// The turn of a title's key among stations and roads (takeKeyTurn,
// platform/db/row_version.h): the receivable's, or the payable's, of that
// company and code, given in the order of the table's declared key.
// Every road that writes a new title takes it inside its transaction
// before it looks the code up, so two roads writing one code wait for
// each other and the later one finds the first one's row. The title's
// company is taken with it (common::tomaempresa), so a deletion of the
// company waits for the road and then finds its title.
void vezdoreceber(const db::Connection& bnc, const QString& cnpj, const QString& codigo);
void vezdopagar(const db::Connection& bnc, const QString& cnpj, const QString& codigo);
// The turns of several codes of one company, taken in one order (the
// codes as the database sorts them), so two roads taking some of the same
// never wait on each other in a circle.
void vezdoreceber(const db::Connection& bnc, const QString& cnpj, QStringList codigos);
void vezdopagar(const db::Connection& bnc, const QString& cnpj, QStringList codigos);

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
