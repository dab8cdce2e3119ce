#pragma once
// The payment of a salesman's commissions: one payment drawn per
// write-off, the unpaid entries of the period (and the instalments behind
// them) marked paid by it, and for the separation by notes its sum paid out
// of a cash box, all in one transaction.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace sales {

// The cash book's origin of a write-off's movement, and what a payment
// recorded paid.
extern const QString OrigemDaBaixa;           // "Baixa de Comissão no Caixa"
extern const QString OrigemComissoesDeVenda;  // the entries of the separation by notes
extern const QString OrigemPedidos;           // the route orders' lines
// What a write-off or settlement that found nothing to pay tells its user.
extern const QString NadaAPagar;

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
  QString legenda;          // the caption of the form writing off, for the audit row
};

// One payment of commissions: its number (PAGAMENTOS DE COMISSOES), the
// rows it paid and their sum. A payment that found nothing to pay is
// numbered 0 and recorded nowhere.
struct PagamentoComissao {
  qint64 numero = 0;
  qint64 linhas = 0;
  db::Money valor;
  bool vazio() const { return linhas == 0; }
};

// The number of a new payment (next_number over every company's), held
// until the transaction in hand ends.
qint64 sacapagamento(const db::Connection& bnc);
// The payment of that number recorded for the company in hand, once the
// rows it paid name it: the salesman, the day, what it paid and the code
// of its cash movement (empty without one). The number is the payment's
// identity: one not drawn (0) is refused (db::DbError).
void registrapagamento(const db::Connection& bnc, const PagamentoComissao& p, const QString& vendedor, const QDateTime& agora,
                       const QString& origem, const QString& movimento);

// The movement's code as the cash book shows it: the salesman's code and
// the day and hour, "ddmmyyyyhh" ("00007" at 15/03/2024 09:40 gives
// "000071503202409").
QString codigomovimento(const QString& vendedor, const QDateTime& agora);
// The code a payment's movement is posted under, from the code the
// movement is shown by (`codigo`): the event the book holds once, so that
// every payment is a movement of its own, whatever day or hour it was made
// in.
QString codigodopagamento(const QString& codigo, qint64 numero);

// Pays the salesman's unpaid entries of the period of the company in hand
// with a payment drawn for them, on the write-off's day, and marks their
// instalments commission-paid. Per instalment: the entries and the
// instalments not yet marked whose client payment fell in the period; per
// note: those of the notes and the instalments issued in the period. Each
// day of the period counts whole. The instalments, then the entries, are
// locked in the order of their keys before they are marked, so that
// write-offs, bank returns and settlements never wait on each other
// crosswise, and an entry another station paid meanwhile is left as it
// was paid. The entries are marked by the statement that names the
// payment, and the payment is recorded with their sum; a write-off that
// finds nothing unpaid pays nothing (vazio) and records nothing.
PagamentoComissao marcapagas(const db::Connection& bnc, const BaixaComissao& b);

enum class ResultadoBaixa {
  Pronto,  // paid, and the sum posted
  Nada,    // nothing unpaid in the period: nothing paid, nothing posted
  Falhou,  // the book did not take the sum: nothing paid
};

// The write-off of the separation by notes: the payment (marcapagas) and
// the posting of its sum out of the cash box (the book through bnc1,
// under the payment's own code), in one transaction, the marks written
// first (they take the instalments before the posting takes the
// register). Falhou when the book did not write the movement (no open
// register of that code, a zero or negative sum, a failure): nothing is
// paid. aviso: the posting's notice for the form to show
// (finance::avisacaixa), empty when it has none. A failing statement
// throws and leaves nothing written.
ResultadoBaixa baixapornotas(const db::Connection& bnc, const db::Connection& bnc1, const BaixaComissao& b, QString& aviso);

// The write-off of the separation by quote: every quote line not yet
// marked that was sold on a note (same item, quantity and quote) is
// marked commission-paid.
void baixaorcamentos(const db::Connection& bnc7);

}  // namespace sales
