#pragma once
// The orders and clients the units of a benchmark's fixture name, each
// written the first time a unit names it: an order's number begins with
// its client's code.

#include <QSet>
#include <QString>

#include "platform/db/database.h"

namespace benchsupport {

class OrdensDasUnidades {
 public:
  // Orders and clients already written are given, so they are not written again.
  OrdensDasUnidades(db::Database& d, QSet<QString> ordens, QSet<QString> clientes)
      : d_(d), ordens_(std::move(ordens)), clientes_(std::move(clientes)) {}
  // Writes the order and its client unless written already.
  void antes(const QString& ordem) {
    const QString cliente = ordem.left(5);
    if (!clientes_.contains(cliente)) {
      clientes_.insert(cliente);
      d_.execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES (?, ?)"),
                 {cliente, QStringLiteral("CLIENTE ") + cliente});
    }
    if (!ordens_.contains(ordem)) {
      ordens_.insert(ordem);
      d_.execute(QStringLiteral("mestre3"), QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {ordem});
    }
  }

 private:
  db::Database& d_;
  QSet<QString> ordens_, clientes_;
};

}  // namespace benchsupport
