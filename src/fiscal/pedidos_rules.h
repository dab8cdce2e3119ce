#pragma once
// What the concern files of the note form share: the reading of the
// typed dates and numbers its rules need, and the end of the exit rule.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/ui/step_runner.h"

namespace fiscal {

// An item code of a service, an extra service or a free item: no material.
inline bool naomaterial(const QString& codigo) {
  return codigo.startsWith(u'1') || codigo.startsWith(u'6') || codigo.startsWith(u'L');
}

// The step number past the last of the exit rule: a jump there ends it.
inline constexpr int FimDaSaida = 100000;

// The failure report of the text boxes' exit rule ("t_lostfocus"), which
// goes on with the next step; the item code's branches run under it too.
ui::StepRunner::Decision falhasaida(int passo, const platform::NumberedError& e);

// A typed day/month/year; nothing when the text is no date.
std::optional<QDate> datadotexto(const QString& texto);
// The same where a date is needed: error 13 (type mismatch) for no date.
QDate datarequerida(const QString& texto);
// A typed number in the station's format ("1.234,56", "10,") where one is
// needed: error 13 for an empty text or no number.
double numerorequerido(const QString& texto);

// The amounts of the item line, read and written as the boxes hold them.
// A box read as money: the number to four decimals, a tie to even.
double moedarequerida(const QString& texto);
// Two decimals, a tie to even.
double arredonda2(double valor);
// A number as plain text: up to 15 significant digits, decimal comma, no
// thousands separator, no trailing zeros ("13,2", "120", "0").
QString textosimples(double valor);
// The number in one of the note's formats: "###,##0.00", "###,###.####",
// "###.###" or any other of "#", "0", "," and "." after a text prefix
// ("R$ "). A "#" decimal shows only when it is not a trailing zero, the
// decimal comma always shows: 0 in "###.###" is ",".
QString formatanota(double valor, const QString& formato);
// The text of a box in the format: a text that is no number stays as it is.
QString formatatexto(const QString& texto, const QString& formato);

}  // namespace fiscal
