#pragma once
// Date texts as users type them: day/month/year, often bare digits.

#include <QDateTime>
#include <QString>
#include <optional>

namespace common {

// Normalises a typed date to day/month/year with separators. An empty text
// comes back empty (texto and datavalida untouched); a text that already
// reads as a date comes back as typed. Bare digits get their separators and
// a century: ddmmyy is 19yy for yy 40 to 99 and 20yy otherwise, ddmmyyyy as
// it stands. A text of five characters or fewer that is no date is emptied
// without a message; any other text that is no date shows "Data Inválida!"
// and is emptied. The result is written back into texto and datavalida
// tells whether it is a date. Works in textoaux, acumulado1 and indiceaux.
QString formatadata(QString& texto);

// Normalises a typed month and year to MM/YYYY (two-digit years 70 to 99 are
// 19yy, others 20yy); a text with "/" stays as typed. Written back into
// texto and returned; never refuses.
QString formatamesano(QString& texto);

// A text that reads as a date: day/month/year with "/" or "-" (a year of two
// digits is 19yy for 40 to 99, 20yy otherwise), optionally followed by a
// time of day, or a time of day alone (on 30/12/1899). Spaces around it are
// allowed. Day/month/year order whatever the machine's locale.
std::optional<QDateTime> readDayMonthYear(const QString& text);

}  // namespace common
