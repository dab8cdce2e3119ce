#pragma once
// What the concern files of the note form share: the reading of the
// typed dates and numbers its rules need, and the end of the exit rule.

#include <QDate>
#include <QString>
#include <optional>

namespace fiscal {

// The step number past the last of the exit rule: a jump there ends it.
inline constexpr int FimDaSaida = 100000;

// A typed day/month/year; nothing when the text is no date.
std::optional<QDate> datadotexto(const QString& texto);
// The same where a date is needed: error 13 (type mismatch) for no date.
QDate datarequerida(const QString& texto);
// A typed number in the station's format ("1.234,56", "10,") where one is
// needed: error 13 for an empty text or no number.
double numerorequerido(const QString& texto);

}  // namespace fiscal
