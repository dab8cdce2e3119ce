#include "registers/amount_boxes.h"

#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "platform/db/money.h"
#include "platform/db/values.h"
#include "platform/ui/form_base.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"

namespace registers {

int filtravalor(const QString& texto, int KeyAscii) {
  if ((KeyAscii == '.' || KeyAscii == ',') && texto.contains(QChar(KeyAscii))) return 0;
  if (KeyAscii == '.') return texto.contains(u',') ? 0 : KeyAscii;
  return common::filtranumero(KeyAscii);
}

void teclavalor(ui::FormBase& form, const QLineEdit& caixa, int& KeyAscii, bool escfecha) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    if (escfecha) form.closeForm();
    return;
  }
  if (KeyAscii == '-') {
    ui::tellNoNegative(caixa);
    KeyAscii = 0;
    return;
  }
  KeyAscii = filtravalor(caixa.text(), KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

std::optional<double> numerocaixa(const QString& texto) { return company::numerolocal(texto); }

QVariant valorcaixa(const QString& texto, bool dinheiro) {
  const std::optional<double> n = numerocaixa(texto);
  if (!n) return {};
  if (!dinheiro) return *n;
  // Beyond what an amount column holds (its box refuses it as it is left): no amount.
  try {
    return QVariant::fromValue(db::Money::fromDouble(*n));
  } catch (const db::MoneyError&) {
    return {};
  }
}

QString textonumero(const QVariant& valor, const QString& nulo) {
  return db::isNull(valor) ? nulo : company::textolocal(db::toDouble(valor));
}

}  // namespace registers
