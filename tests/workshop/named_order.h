#pragma once
// The withdrawal order a fixture's raw units name: the database refuses a
// unit (NOVA HIDRO) under an order number no order (ORDEM) holds. The
// order is written once, bare, beside whatever the fixture writes of it.

#include <QString>

#include "platform/db/connection.h"
#include "support/business_rows.h"

namespace testworkshop {

inline void ordemnomeada(const db::Connection& bnc4, const QString& numero) {
  if (numero.isEmpty()) return;
  if (bnc4.scalar(QStringLiteral("SELECT 1 FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero}).isValid()) return;
  bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {numero});
}

// The clients the identification sheet's test orders lead with (12345 of
// 1234524001...), registered: the order the sheet starts names the client
// of its number's first five characters. 00001 the fixtures register by
// name.
inline void clientesdasordens() {
  for (const char* c : {"00002", "00003", "00004", "00007", "12345", "99999"})
    testsupport::clientenomeado(QString::fromLatin1(c));
}

}  // namespace testworkshop
