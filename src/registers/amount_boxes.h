#pragma once
// The number boxes of the registers' forms: the keys they take and the
// numbers they hold, in the station's number format (decimal comma).

#include <QString>
#include <QVariant>
#include <optional>

class QLineEdit;

namespace ui {
class FormBase;
}

namespace registers {

// The key an amount box keeps: a full stop or a comma the text holds
// already is dropped, a full stop after a comma too; every other key goes
// through filtranumero. 0 drops the key.
int filtravalor(const QString& texto, int KeyAscii);
// KeyPress of an amount box: the key through filtravalor, Enter moving on;
// Esc closes the form where escfecha says so, else it is dropped.
void teclavalor(ui::FormBase& form, const QLineEdit& caixa, int& KeyAscii, bool escfecha = true);

// The number typed in a box; nothing when it is empty or no number.
std::optional<double> numerocaixa(const QString& texto);
// The same as a bound value: the number, or null.
QVariant valorcaixa(const QString& texto, bool dinheiro);

// A stored number as a box shows it ("12,5"); null gives `nulo`.
QString textonumero(const QVariant& valor, const QString& nulo = QStringLiteral("0"));

}  // namespace registers
