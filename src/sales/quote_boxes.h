#pragma once
// The number boxes of the quote form's lines: what a box holds as a number
// and how a number is written back into one, in the station's format
// (decimal comma).

#include <QString>
#include <optional>

#include "platform/db/money.h"

class QLineEdit;

namespace sales {

// The number in the text or box; 0 when it is empty or holds no number.
double valortexto(const QString& texto);
double valorcaixa(const QLineEdit* caixa);
// The amount in the box, to the ten-thousandth; 0 when it holds none.
db::Money dinheirocaixa(const QLineEdit* caixa);
// A number as a box holds it, unformatted ("12,5"); nothing gives "0".
QString textonumero(double valor);
QString textonumero(const std::optional<double>& valor);
QString textonumero(db::Money valor);
QString textonumero(const std::optional<db::Money>& valor);
// An amount as the quote's boxes show it: as amounts are shown
// (db::Money::format, "125,50", "1.234,57"), or with its four decimals
// where it has more than two ("0,1235"), so that the box reads back as it
// was; nothing gives "0,00".
QString textomoeda(db::Money valor);
QString textomoeda(const std::optional<db::Money>& valor);
// A number with thousands dots and `casas` decimals ("1.234,50").
QString formata(double valor, int casas);

}  // namespace sales
