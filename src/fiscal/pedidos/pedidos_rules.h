#pragma once
// What the concern files of the note form share: the reading of the
// typed dates and numbers its rules need, and the end of the exit rule.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/money.h"
#include "platform/ui/step_runner.h"

class QLineEdit;

namespace db {
class Value;
}

namespace fiscal {

// An item code of a service, an extra service or a free item: no material.
inline bool naomaterial(const QString& codigo) {
  return codigo.startsWith(u'1') || codigo.startsWith(u'6') || codigo.startsWith(u'L');
}

// The purpose of a note (Combo7) its amounts follow: a complementary
// NF-e, whose amounts are typed.
inline const QString NotaComplementar = QStringLiteral("2-NF-e complementar;");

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

// A box that may hold money text ("R$ 60,00", as a service's split leaves
// its price) read as numerorequerido reads the number after the symbol.
inline double numerodacaixa(const QString& texto) {
  const QString t = texto.trimmed();
  return numerorequerido(t.startsWith(QLatin1String("R$")) ? t.mid(2) : t);
}

// The amounts of the item line, read and written as the boxes hold them.
// A box read as money: the number to four decimals, a tie to even; error
// 13 as numerorequerido.
db::Money moedarequerida(const QString& texto);
// A number as plain text: up to 15 significant digits, decimal comma, no
// thousands separator, no trailing zeros ("13,2", "120", "0"); an amount
// in full, to its ten-thousandth.
QString textosimples(double valor);
QString textosimples(db::Money valor);
// An instalment's amount as its box shows it: as amounts are shown
// ("125,50", "1.234,00"), with the four decimals of one that has more.
inline QString textoparcela(db::Money valor) { return valor.formatKept(); }
// A stored value as its box shows it and the note's save reads it back:
// numbers as textosimples writes them, dates as day/month/year (with the
// time of day when it has one), the rest as stored; `senulo` for null.
QString textoguardado(const db::Value& v, const QString& senulo = {});
// Whether the note form's box m(i) holds an amount of money; the others
// hold a quantity, a rate, a discount percent or a line number.
bool caixadequantia(int i);
// Declares the box m(i) as the layer's number box: an amount, or a number
// taking what its column holds.
void declaracaixa(QLineEdit& caixa, int i);
// Box m(i) cleared: "0,00" for an amount (as textoparcela shows a zero),
// "0" for any other number.
QString zerodacaixa(int i);
// A stored value in box m(caixa): an amount as textoparcela shows it, any
// other value as textoguardado; null as zerodacaixa.
QString textodacaixa(const db::Value& v, int caixa);
// The note's total as its labels show it: "R$ 1.234,50".
inline QString emreais(db::Money valor) { return QStringLiteral("R$ ") + valor.format(); }
// The number in one of the note's formats: "###,##0.00", "###,###.####",
// "###.###" or any other of "#", "0", "," and "." after a text prefix
// ("R$ "). A "#" decimal shows only when it is not a trailing zero, the
// decimal comma always shows: 0 in "###.###" is ",". Rounded half away
// from zero.
QString formatanota(double valor, const QString& formato);
QString formatanota(db::Money valor, const QString& formato);
// The decimals a format shows at most: 2 for "###,##0.00", 4 for "###,###.####".
int casasdoformato(const QString& formato);
// The text of a box in the format: a text that is no number stays as it is.
QString formatatexto(const QString& texto, const QString& formato);

}  // namespace fiscal
