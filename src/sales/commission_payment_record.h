#pragma once
// The write-off of a salesman's separated commissions of a period: the
// entries marked paid, the instalments behind them marked commission-paid,
// and for the separation by notes the amount paid out of a cash box, all in
// one transaction.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace sales {

struct BaixaComissao {
  QString vendedor;  // T(0)
  QDate inicio;      // T(1)
  QDate fim;         // T(2)
  // "Separar Comissão Por Parcela": the entries belong to the period of the
  // client's payment (else to the note's).
  bool porparcela = false;
  QDateTime agora;  // the write-off's day and the movement's hour

  // The cash movement.
  qint16 caixa = 0;
  qint16 saldoempresa = 0;  // 1 the company's balance, 0 the bank's
  QString usuario;          // who writes off
  QString centro;           // the cost centre (destination)
  QString historico;        // the salesman's name
  db::Money valor;
  QString legenda;  // the caption of the form writing off, for the audit row
};

// The movement's code: the salesman's code and the day and hour,
// "ddmmyyyyhh" ("00007" at 15/03/2024 09:40 gives "000071503202409").
QString codigomovimento(const QString& vendedor, const QDateTime& agora);

// Marks the salesman's entries of the period paid on the write-off's day
// and their instalments commission-paid. Per instalment: the unpaid entries
// and the instalments not yet marked whose client payment fell in the
// period; per note: the entries of the notes and the instalments issued in
// the period, whatever they held. Each day of the period counts whole.
void marcapagas(const db::Connection& bnc, const BaixaComissao& b);

enum class ResultadoBaixa { Pronto, Falhou };

// The write-off of the separation by notes: the cash movement (the book
// through bnc1; refused for a zero amount and skipped when the same code
// and destination were posted already, the marks going on either way) and
// the marks, in one transaction, the marks written first (they take the
// instalments before the posting takes the register). Falhou when the
// book did not take the movement otherwise (no open register of that code,
// a negative amount, a failure): nothing was written. aviso: the posting's notice for the
// form to show (finance::avisacaixa), empty when it has none. A failing
// statement throws and leaves nothing written.
ResultadoBaixa baixapornotas(const db::Connection& bnc, const db::Connection& bnc1, const BaixaComissao& b, QString& aviso);

// The write-off of the separation by quote: every quote line not yet
// marked that was sold on a note (same item, quantity and quote) is
// marked commission-paid.
void baixaorcamentos(const db::Connection& bnc7);

}  // namespace sales
