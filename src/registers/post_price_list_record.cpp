/*
 * Points a list control at a post's price lines or at the services to pick from, and adds one
 * service to a post's list. The list functions work alike: connection key, record source with
 * bound values, then refresh. The insertion bypasses the control and works on two connections,
 * reading the service from one and writing LISTA in a transaction on the other, so a shown list
 * needs a refresh of its own to pick up the new line.
 */
#include "registers/post_price_list_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/row_write.h"
#include "security/rights.h"

namespace registers {
const QStringList& precosdoposto() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // names are LISTA's column names and match the six columns the insert below sets to 0.
  static const QStringList precos{QStringLiteral("TROCA"),     QStringLiteral("VENDA"),      QStringLiteral("CONSIGNACAO"),
                                  QStringLiteral("SEG NIVEL"), QStringLiteral("TERC NIVEL"), QStringLiteral("CORTESIA")};
  return precos;
}

void listaposto(db::DataControl& lista, const QString& posto) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(QStringLiteral("SELECT * FROM LISTA WHERE [CODIGO CLIENTE] = ? ORDER BY ITEM"), {posto});
  lista.refresh();
}

void listaposto(db::DataControl& lista, const QString& posto, const QString& item) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(QStringLiteral("SELECT * FROM LISTA WHERE [CODIGO CLIENTE] = ? AND ITEM = ?"), {posto, item});
  lista.refresh();
}

// With `inicio` a null DISCRIMINACAO drops out, since a comparison with null is not true; without
// it those rows are listed too.
void listaservicosposto(db::DataControl& lista, const std::optional<QString>& inicio) {
  lista.setConnectionKey(common::chave::BNC);
  if (!inicio)
    lista.setRecordSource(QStringLiteral("SELECT CODIGO, DISCRIMINACAO FROM SERVICOS ORDER BY DISCRIMINACAO"));
  else
    lista.setRecordSource(
        QStringLiteral("SELECT CODIGO, DISCRIMINACAO FROM SERVICOS WHERE DISCRIMINACAO >= ? ORDER BY DISCRIMINACAO"), {*inicio});
  lista.refresh();
}

ResultadoPosto acrescentaservicoposto(const db::Connection& bnc, const db::Connection& postos, const QString& posto,
                                      const QString& servico, const security::Direitos& direitos) {
  // Refused before the transaction starts, so a user without the right takes no turn.
  if (!direitos.podegravar) return ResultadoPosto::SemDireito;
  db::Transaction tx(postos.database());
  // The turn comes before the count because the count decides whether the insert happens: taken
  // later, two stations could both count 0 and both add the line.
  vezdaslinhas(postos, QStringLiteral("LISTA"), {posto}, {servico});
  if (db::toInteger(postos.scalar(QStringLiteral("SELECT COUNT(*) FROM LISTA WHERE ITEM = ? AND [CODIGO CLIENTE] = ?"),
                                  {servico, posto})) > 0)
    return ResultadoPosto::JaCadastrado;
  // Read from the other connection, outside the transaction on `postos`. Leaving here or at the
  // check above skips the commit, and nothing has been written by then.
  const std::optional<Servico> s = leservico(bnc, servico);
  if (!s) return ResultadoPosto::SemServico;
  // The description is copied into the line, so this line does not follow a later change of the
  // text in SERVICOS.
  postos.execute(QStringLiteral("INSERT INTO LISTA (ITEM, DESCRICAO, [CODIGO CLIENTE], TROCA, VENDA, CONSIGNACAO, [SEG NIVEL], "
                                "[TERC NIVEL], CORTESIA) VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0)"),
                 {servico, s->discriminacao, posto});
  tx.commit();
  return ResultadoPosto::Acrescentado;
}

}  // namespace registers
