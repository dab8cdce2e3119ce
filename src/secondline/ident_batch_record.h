#pragma once
// The batches of the second-line cylinder entry: an ORDEM row with
// `producao p1` true whose number is twelve digits, and its NOVA HIDRO rows
// with PRODUCAO true, each under its entry number NUMERO.

#include <QString>

#include "secondline/cylinder_record.h"

namespace db {
class Connection;
}  // namespace db

namespace secondline {

// The next batch number, twelve digits: the highest numeric value among the
// second-line order numbers made of digits alone, plus one ("000000000001"
// when there is none). Numbers are compared by value, so "9" does not beat
// "000000000041". Inside a transaction the second-line numbering lock is
// taken first and held to its end, so two stations saving a new batch never
// share a number; outside one the number is only shown, nothing reserved.
QString proximolotep1(const db::Connection& bnc4);

// The next entry number of a batch: the highest NUMERO of its second-line
// cylinders plus one, 1 when it has none. Outside a transaction it is only
// shown, nothing reserved.
int proximaentrada(const db::Connection& bnc4, const QString& lote);
// An entry number as the form shows it, six digits ("000002").
QString textoentrada(int numero);

// The batch's second-line cylinders that carry a service code.
int contacilindrosp1(const db::Connection& bnc4, const QString& lote);

// Every second-line order, the highest number first.
Consulta consultaordensp1();

}  // namespace secondline
