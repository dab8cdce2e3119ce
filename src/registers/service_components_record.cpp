/*
 * Reads and writes the rows of COMPONENTE DE SERVICO, keyed by service and product: one function
 * fills the list shown on a form, and the others add, change or delete one component through the
 * caller's connection.
 */
#include "registers/service_components_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "registers/row_write.h"

namespace registers {

void listacomponentes(db::DataControl& lista, const QString& servico) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [COMPONENTE DE SERVICO] WHERE SERVICO = ? ORDER BY PRODUTO"), {servico});
  lista.refresh();
}

bool adicionacomponente(const db::Connection& bnc, const QString& servico, const QString& produto, const QString& descricao,
                        bool recarga) {
  // The count and the insert share one transaction; the early return leaves it uncommitted, so a
  // component already there keeps its quantity, description and RECARGA.
  db::Transaction tx(bnc.database());
  vezdaslinhas(bnc, QStringLiteral("COMPONENTE DE SERVICO"), {servico}, {produto});
  if (db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [COMPONENTE DE SERVICO] WHERE SERVICO = ? AND PRODUTO = ?"),
                               {servico, produto})) > 0)
    return false;
  bnc.execute(QStringLiteral("INSERT INTO [COMPONENTE DE SERVICO] (SERVICO, QUANTIDADE, PRODUTO, DESCRICAO, RECARGA) "
                             "VALUES (?, 1, ?, ?, ?)"),
              {servico, produto, descricao, recarga});
  tx.commit();
  return true;
}

// A pair with no row changes nothing and raises no error, and the quantity is written as given, so
// range checks belong to the caller.
void alteraquantidade(const db::Connection& bnc, const QString& servico, const QString& produto, double quantidade) {
  bnc.execute(QStringLiteral("UPDATE [COMPONENTE DE SERVICO] SET QUANTIDADE = ? WHERE SERVICO = ? AND PRODUTO = ?"),
              {quantidade, servico, produto});
}

void excluicomponente(const db::Connection& bnc, const QString& servico, const QString& produto) {
  bnc.execute(QStringLiteral("DELETE FROM [COMPONENTE DE SERVICO] WHERE SERVICO = ? AND PRODUTO = ?"), {servico, produto});
}

}  // namespace registers
