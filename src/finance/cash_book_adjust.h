#pragma once
// A document posted to the cash book more than once as its value changes
// (an order posted when saved open, then closed at another value): the
// book keeps one movement of it, brought to the document's latest value,
// and the balances that movement moved follow the difference.

#include <QString>
#include <QVariant>

#include "finance/cash_book_record.h"
#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace finance {

// Posts the document's value as lancacaixa does (the same parameters),
// unless the book (bnc1) holds the movement of that event (`evento`, the
// document's identity) already: then that movement takes the value, or leaves the book when the value is 0 or less (the
// document holds no money any more), the register's running total of its
// company (saldos) and the side of the register it was posted to (caixas,
// bnc) move by the difference under the register's turn, and the audit
// row "Acertou no caixa: " with the code and the value is written, in one
// transaction (a savepoint inside the caller's). A value of 0 or less with
// no movement writes nothing (Lancado). Two stations bringing one document
// to a value at once take turns: the second finds the first one's
// movement and brings it to its own value. A movement whose register was
// closed since is left as it stands: Falhou, with its notice. The same
// value writes nothing (Lancado).
RetornoCaixa acertacaixa(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario, const Evento& evento,
                         qint16 idcaixa,
                         qint16 saldoempresa, const QString& codigo, const QString& destino, const QString& historico,
                         db::Money valor, const QString& tipo, const QString& origem);

// The book's movement of that key (CAIXA's own key, on bnc1) brought to
// `valor`, or out of the book at 0 or less, as acertacaixa brings a
// document's: the side of the register it moved and the register's
// running total follow the difference under the register's turn, with the
// audit row, in one transaction. A movement deleted meanwhile, or whose
// register is closed, is left as it stands and said so; one whose register
// is not on file moves no balance.
enum class AcertoMovimento { Feito, Excluido, Encerrado };
AcertoMovimento acertamovimento(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                                const QVariant& chave, db::Money valor);

}  // namespace finance
