#pragma once
// Values written into formula text (record selection formulas, formula
// slots, the company letterhead): a text becomes one quoted literal of the
// formula language, whatever it holds, so it can neither close its quote
// early nor add to the formula around it.

#include <QString>

namespace report {

// The text between single quotes with each quote doubled: D'ÁVILA gives
// 'D''ÁVILA'; an empty text gives ''.
QString textLiteral(const QString& text);

}  // namespace report
