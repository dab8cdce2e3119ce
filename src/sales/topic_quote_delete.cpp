/*
 * Answers whether a topic quote already has a withdrawal order, and deletes the quote. The
 * deletion itself does not ask about the order, so a caller that cares must ask first.
 */
#include "sales/topic_quote_delete.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"

namespace sales {

// COALESCE makes a null producao p1 count as false.
bool ordemdotopico(const QString& numero) {
  return db::toInteger(common::bnc4().scalar(
             QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE COALESCE([producao p1], FALSE) = FALSE AND [NUMERO RETIRADA] = ?"),
             {numero})) > 0;
}

void excluiorcamentotopico(const QString& codigo, const QString& cliente) {
  const db::Connection& bnc7 = common::bnc7();
  db::Transaction tx(bnc7.database());
  bnc7.execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ?"), {codigo});
  bnc7.execute(QStringLiteral("DELETE FROM [orcamentos topicos] WHERE ORCAMENTO = ?"), {codigo});
  bnc7.execute(QStringLiteral("DELETE FROM [produtos topicos] WHERE ORCAMENTO = ?"), {codigo});
  // The client must match too, so an entry logged under another client stays.
  bnc7.execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = ? AND [CODIGO CLIENTE] = ? AND TIPO = ?"),
               {codigo, cliente, 2});
  tx.commit();
}

}  // namespace sales
