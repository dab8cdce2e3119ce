#pragma once
// The expenses of a topic quote and its final approval. An expense is a
// line of [produtos topicos] of kind "X" under the reserved topic 999 with
// a negative unit price, so the quote's topics, lines and totals leave it
// out; its topic row "Despesas Com Execução do Orçamento" stays when the
// lines go. Values reach SQL as parameters.

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace sales {

struct DespesaTopico {
  QString codigo;   // the quote code
  QString servico;  // the item code box's text
  QString cliente;  // the code box's text
  QString descricao;
  db::Money valor;        // the amount spent, 0 or more; stored negative
  double quantidade = 1;  // 0 or more
};

// The first expense line (by id) of the quote with that description.
std::optional<qint64> despesatopicoexistente(const db::Connection& bnc7, const QString& codigo, const QString& descricao);

// In one transaction, in the quote's turn: the expense topic and the
// quote's header when the quote has none, then the line, written over the
// line `sobre` when given (the quote's expense line of that description as
// the form found it; a new line when another station removed it
// meanwhile). An expense line of that description other than `sobre`,
// written since the form looked, is returned, nothing written.
std::optional<qint64> gravadespesatopico(const db::Connection& bnc7, const DespesaTopico& d, std::optional<qint64> sobre,
                                         const QDateTime& agora);

// Deletes the quote's expense line; its expense topic stays. False when
// the line was gone already.
bool excluidespesatopico(const db::Connection& bnc7, const QString& codigo, qint64 id);

// Marks the final approval (the server's now) on the quote's initially
// approved log entries of topic quotes; the number of entries marked.
int aprovafinaltopico(const db::Connection& bnc7, const QString& codigo);

}  // namespace sales
