#pragma once
// What the monthly inspection reports read and write outside the staging
// procedures: the clients' equipment descriptions, the recharge months, the
// city and salesman lists of the panel and the client's sheet row.

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace workshop {

// Every client's equipment whose service is registered takes the service's
// description, type and capacity (on `bnc`, mestre1 beside ORCAMENTOS).
void atualizadescricoes(const db::Connection& bnc);
// One-digit recharge months of the clients' equipment get their leading
// zero ("5" becomes "05"); `bnc7` is on ORCAMENTOS.
void completamesesrecarga(const db::Connection& bnc7);

// The named salesmen in code order, as "code-name", blank codes left out.
QStringList listavendedores(const db::Connection& bnc);

// The staged sheet of the client in hand (mestre2 on `bnc3`): the first
// main-workshop order row takes the client's code in its first column.
// False when there is no such row.
bool marcaclientedafolha(const db::Connection& bnc3, const QString& cliente);
// Whether mestre2 holds staged units of the client.
bool haunidadesestagiadas(const db::Connection& bnc3, const QString& cliente);

}  // namespace workshop
