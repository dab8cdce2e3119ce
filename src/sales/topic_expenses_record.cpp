/*
 * Stores and deletes the expense lines of a topic quote and marks the quote's final approval.
 * Storing takes the quote's turn first, then looks again for a line of the same description, and
 * only then creates whatever header and topic row are missing before writing the line. The marker
 * NOVO = 'X' ties the lookup, the write and the deletion together: it is what tells an expense
 * from the quote's other lines.
 */
#include "sales/topic_expenses_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "sales/topic_quote_record.h"

namespace sales {

std::optional<qint64> despesatopicoexistente(const db::Connection& bnc7, const QString& codigo, const QString& descricao) {
  // MIN gives a null row when nothing matches, which becomes "none" here; with duplicates the
  // oldest id wins.
  const QVariant id =
      bnc7.scalar(QStringLiteral("SELECT MIN(id) FROM [produtos topicos] WHERE ORCAMENTO = ? AND NOVO = 'X' AND DESCRICAO = ?"),
                  {codigo, descricao});
  if (db::isNull(id)) return std::nullopt;
  return db::toInteger(id);
}

std::optional<qint64> gravadespesatopico(const db::Connection& bnc7, const DespesaTopico& d, std::optional<qint64> sobre,
                                         const QDateTime& agora) {
  db::Transaction tx(bnc7.database());
  // Two stations adding the first expense of a quote take turns, so one
  // makes the topic and the header and the other finds them, and one
  // writing the line another wrote meanwhile is told.
  travatopico(bnc7, d.codigo);
  // Taken after the quote's turn and before the lookup below, so the answer of that lookup still
  // holds when the line is written.
  db::takeKeyTurn(bnc7, QStringLiteral("produtos topicos"), {d.codigo, double(kTopicoDespesas), d.servico, d.descricao});
  // Without `sobre` any line found counts as another one. With `sobre` 7, finding 7 goes on to the
  // update, while finding 5 returns 5. This comes before the first insert, so an early return
  // leaves nothing behind.
  if (const std::optional<qint64> atual = despesatopicoexistente(bnc7, d.codigo, d.descricao); atual && atual != sobre)
    return atual;
  // The header first: the topic and the line name it.
  if (db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = ?"), {d.codigo})) ==
      0)
    bnc7.execute(QStringLiteral("INSERT INTO [orcamentos topicos] ([NUMERO DO CLIENTE], DESCONTO, [DATADE EMISSAO], RECARGAS, "
                                "MANGUEIRAS, DIVERSOS, ORCAMENTO) VALUES (?, 0, ?, 0, 0, 0, ?)"),
                 {d.cliente, agora.date(), d.codigo});
  // The topic row is made once per quote and shared by all its expenses, hence the count before
  // the insert.
  db::takeKeyTurn(bnc7, QStringLiteral("EQUIPAMENTOS POR ORCAMENTO"), {d.codigo, double(kTopicoDespesas)});
  if (db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ? "
                                               "AND [NUMERO ITEM] = ?"),
                                {d.codigo, kTopicoDespesas})) == 0)
    bnc7.execute(QStringLiteral("INSERT INTO [EQUIPAMENTOS POR ORCAMENTO] ([NUMERO ORCAMENTO], [DESCRICAO DO TOPICO], "
                                "QUANTIDADE, CLIENTE, [VALOR LOCACAO], [NUMERO ITEM], REQUISICAO) VALUES (?, ?, 0, ?, ?, ?, '')"),
                 {d.codigo, QStringLiteral("Despesas Com Execução do Orçamento"), d.cliente, QVariant::fromValue(db::Money()),
                  kTopicoDespesas});

  // The sign is turned here, so callers pass a positive amount: 12.50 with quantity 2 stores a
  // unit price and ORIGINAL of -12.50 and a subtotal of -25.00.
  const db::Money unitario = -d.valor;
  const db::Params valores{d.servico,
                           d.cliente,
                           d.descricao,
                           QVariant::fromValue(unitario),
                           QVariant::fromValue(unitario * d.quantidade),
                           QVariant::fromValue(unitario),
                           d.quantidade,
                           d.codigo,
                           kTopicoDespesas};
  // The value order fits both statements, with the id added last for the update. Zero rows changed
  // means the line is gone, and the insert below then stores it as new.
  const bool escrita =
      sobre && bnc7.execute(QStringLiteral("UPDATE [produtos topicos] SET SERVICO = ?, [CODIGO DO CLIENTE] = ?, DESCRICAO = ?, "
                                           "UNITARIO = ?, SUBTOTAL = ?, DESCONTO = 0, ORIGINAL = ?, QUANTIDADE = ?, "
                                           "ORCAMENTO = ?, REQUISICAO = '', [NUMERO ITEM] = ?, NOVO = 'X' WHERE id = ?"),
                            valores + db::Params{*sobre}) > 0;
  if (!escrita)
    bnc7.execute(QStringLiteral("INSERT INTO [produtos topicos] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, SUBTOTAL, "
                                "DESCONTO, ORIGINAL, QUANTIDADE, ORCAMENTO, REQUISICAO, [NUMERO ITEM], NOVO) "
                                "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, '', ?, 'X')"),
                 valores);
  tx.commit();
  // An empty result means the line was stored; an id means it was not.
  return std::nullopt;
}

// The quote code and the 'X' marker guard the id: an id of another quote or of an ordinary line
// deletes nothing and gives false.
bool excluidespesatopico(const db::Connection& bnc7, const QString& codigo, qint64 id) {
  return bnc7.execute(QStringLiteral("DELETE FROM [produtos topicos] WHERE id = ? AND ORCAMENTO = ? AND NOVO = 'X'"),
                      {id, codigo}) > 0;
}

// Entries without the initial approval are not touched, so 0 tells the caller that there was none
// to confirm. Calling again renews the date.
int aprovafinaltopico(const db::Connection& bnc7, const QString& codigo) {
  return int(bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET [data aprovacao final] = NOW(), "
                                         "[APROVAÇÃO FINAL] = TRUE WHERE CODIGO = ? AND aprovado = 'S' AND TIPO = 2"),
                          {codigo}));
}

}  // namespace sales
