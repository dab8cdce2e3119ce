#pragma once
// Numbers typed into and shown in the boxes of the company forms, in the
// station's number format (Brazilian: decimal comma, "." between
// thousands).

#include <QString>
#include <optional>

namespace company {

// The typed text as a number; nullopt when it is empty or not a number.
// A number in parentheses is negative, as the commission boxes show it.
std::optional<double> numerolocal(const QString& texto);

// A stored number as a box shows it: decimal comma, no thousands
// separator, no trailing zeros ("100,1", "5000", "0").
QString textolocal(double valor);

// With two decimals and thousands separators, negatives in parentheses:
// the display format "#,##0.00;(#,##0.00)".
QString textomoeda(double valor);

// The number a text begins with, "." as the decimal point, 0 when it
// begins with none.
double numeroinicial(const QString& texto);

}  // namespace company
