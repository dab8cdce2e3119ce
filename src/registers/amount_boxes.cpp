#include "registers/amount_boxes.h"

#include "common/text_routines.h"
#include "company/numeros.h"
#include "platform/db/money.h"
#include "platform/db/values.h"

namespace registers {

int filtravalor(const QString& texto, int KeyAscii) {
  if ((KeyAscii == '.' || KeyAscii == ',') && texto.contains(QChar(KeyAscii))) return 0;
  if (KeyAscii == '.') return texto.contains(u',') ? 0 : KeyAscii;
  return common::filtranumero(KeyAscii);
}

std::optional<double> numerocaixa(const QString& texto) { return company::numerolocal(texto); }

QVariant valorcaixa(const QString& texto, bool dinheiro) {
  const std::optional<double> n = numerocaixa(texto);
  if (!n) return {};
  return dinheiro ? QVariant::fromValue(db::Money::fromDouble(*n)) : QVariant(*n);
}

QString textonumero(const QVariant& valor, const QString& nulo) {
  return db::isNull(valor) ? nulo : company::textolocal(db::toDouble(valor));
}

}  // namespace registers
