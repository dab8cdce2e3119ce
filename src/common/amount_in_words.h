#pragma once
// Amounts of reais and centavos written out in Portuguese words, as
// cheques, receipts and invoices print them.

#include <QString>

#include "platform/db/money.h"

namespace common {

// The amount in words, each word followed by one space, then "X." pairs up
// to 250 characters (251 when the words have an odd length). valor is the
// text of a money field ("1.234,56": "." between thousands, "," before the
// decimals); only the first two decimals count. Zero or a negative amount
// gives the filler alone. Ten million reais or more shows "Não Posso
// Calcular Acima de 9 Milhões" and gives the empty text, as does a text that
// is no amount (without a message). Counts its filler in indiceaux.
QString escreveextenso(const QString& valor);
// A number, written with "," before its decimals (fifteen significant digits).
QString escreveextenso(double valor);
QString escreveextenso(db::Money valor);

}  // namespace common
