/*
 * Writes one user's rights on one form through the BANCSENHA connection, deleting before it
 * inserts, so that a second call for the same pair leaves one row with the latest rights.
 */
#include "support/rights_rows.h"

#include "platform/db/connection.h"

namespace testsupport {

void concede(const QString& formulario, const Concessao& d, const QString& usuario) {
  const db::Connection& senhas = db::connections().get(QStringLiteral("BANCSENHA"));
  senhas.execute(QStringLiteral("DELETE FROM controlsenha WHERE usuario = ? AND nomefrm = ?"), {usuario, formulario});
  // An item left empty is stored as NULL, not as empty text.
  senhas.execute(
      QStringLiteral("INSERT INTO controlsenha (usuario, item, nomefrm, gravar, alterar, excluir, consultar, imprimir) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
      {usuario, d.doitem.isEmpty() ? QVariant() : QVariant(d.doitem), formulario, d.podegravar, d.podealterar, d.podeexcluir,
       d.podeconsultar, d.podeimprimir});
}

}  // namespace testsupport
