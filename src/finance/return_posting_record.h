#pragma once
// The cash posting of the bank return import: the money of a settled
// title, or the bank's tariff, posted into the cash book of the
// receivable's register through lancacaixa (finance/cash_book_record.h),
// which keeps the register's running total and its company or bank
// balance in step. It runs inside the caller's transaction, so the line
// of the return that made it commits or fails with it.

#include <QString>

#include "finance/cash_book_record.h"
#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace finance {

// What a posting did: `lancado` when the movement was written; otherwise
// `aviso` says why for the user ("Erro ao lançar" and the reason), or
// names the document of a movement the book holds already.
struct PostagemRetorno {
  bool lancado = false;
  QString aviso;
};

// Posts one movement of register `caxa`: saldocax 1 moves its company
// balance, 0 its bank balance (the movement then counts on the bank).
// The movement is dated today, without the time of day; a zero amount is
// written like any other and moves no balance. The same event in the
// book (eventodolivro: a title's receipt by any road, a tariff of the
// same occurrence), and a register that is closed or missing, write
// nothing and say so. `evento`: the event it records (see lancacaixa).
PostagemRetorno baixaconta(const db::Connection& bnc, const db::Connection& bnc1, qint16 caxa, qint16 saldocax,
                           const QString& obsx, bool parcialx, const QString& novax, const QString& CODIGOmov,
                           const QString& destinomov, const QString& nomedestinomov, db::Money ValorCAIX,
                           const QString& tipomov, const QString& obsmov, const Evento& evento);

// The same posting as a movement, for a batch (lancacaixas, with the form
// named by FormularioRetorno) or for baixaconta, and what its outcome
// tells the user.
extern const QString FormularioRetorno;
PostagemCaixa movimentoderetorno(qint16 caxa, const QString& obsx, bool parcialx, const QString& novax, const QString& CODIGOmov,
                                 const QString& destinomov, const QString& nomedestinomov, db::Money ValorCAIX,
                                 const QString& tipomov, const QString& obsmov, const Evento& evento);
PostagemRetorno baixaconta(const db::Connection& bnc, const db::Connection& bnc1, qint16 saldocax, const PostagemCaixa& m);
PostagemRetorno resultadoderetorno(const RetornoCaixa& r);

}  // namespace finance
