#pragma once
// Values written into formula text (record selection formulas, formula
// slots, the company letterhead): a text becomes one quoted literal of the
// formula language, whatever it holds, so it can neither close its quote
// early nor add to the formula around it.

#include <QDate>
#include <QString>

namespace report {

// The text between single quotes with each quote doubled: D'ÁVILA gives
// 'D''ÁVILA'; an empty text gives ''.
QString textLiteral(const QString& text);

// The day as the arguments of the formula language's date function, a
// four-digit year and two-digit month and day: 5 March 2024 gives 2024,03,05;
// an invalid day gives an empty text.
QString dateArguments(const QDate& day);

// The day as the formula language's date function: Date(2024,03,05).
QString dateLiteral(const QDate& day);

}  // namespace report
