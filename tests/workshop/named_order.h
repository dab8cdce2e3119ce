#pragma once
// The withdrawal order a fixture's raw units name: the database refuses a
// unit (NOVA HIDRO) under an order number no order (ORDEM) holds. The
// order is written once, bare, beside whatever the fixture writes of it.

#include <QString>

#include "platform/db/connection.h"

namespace testworkshop {

inline void ordemnomeada(const db::Connection& bnc4, const QString& numero) {
  if (numero.isEmpty()) return;
  if (bnc4.scalar(QStringLiteral("SELECT 1 FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero}).isValid()) return;
  bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {numero});
}

}  // namespace testworkshop
