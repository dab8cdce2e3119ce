#pragma once
// Saving and closing a route order apart from its form: the checks that
// come before anything is written, the day's cash amount, the due date of
// a billed order, and the one transaction that writes the cash posting, the
// work header, the move into the saved tables, the post's follow-up, last
// order and debit balance, the receivable and the commission. Also the
// cancellation of a closed order and a post's cheque.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
class Database;
}
namespace security {
struct Direitos;
}

namespace secondline {

// What the save of an order refuses before it writes anything, each with
// its message (mensagemrecusa).
enum class Recusa {
  Nenhuma,
  JaSalvo,       // the order is among the saved ones already
  SemDireito,    // no right to save
  SemData,       // no launch date
  DataInvalida,  // the launch date is no date
  SemVendedor,   // no salesman
  SemItens,      // no line
  DuasOpcoes,    // both "Caixa" and "Faturado"
  SemSaldo,      // a cash posting with no balance chosen
  SemCaixa,      // a cash posting, or a billed order, with no register chosen
};
QString mensagemrecusa(Recusa r);

// The cash amount of the day: P paid today, A arrears received, D discount,
// T order value. A zero payment of an order that is not billed asks whether
// it was paid (pagozero: the answer); answered No the order stays open.
struct Dinheiro {
  db::Money emdinheiro;  // the header's EM DINHEIRO
  db::Money pago;        // "Valor Pago do Dia" as the save leaves it
  bool fechar = true;    // the order is closed
};
Dinheiro valoremdinheiro(db::Money pago, db::Money atrasados, db::Money desconto, db::Money total, bool faturado, bool pagozero);
// A payment question is asked: nothing paid today and not billed.
bool perguntapagamento(db::Money pago, bool faturado);

// A typed due date: a date as typed or as digits ("120324" is 12/03/2024);
// nullopt when it cannot be one.
std::optional<QDate> levencimento(const QString& texto);

// The register number at the start of a register list text, up to the
// first "-" ("12-CAIXA P1" is 12); 0 when there is none.
int numerocaixa(const QString& texto);

// The order in hand as the form holds it when it is saved: the amounts,
// the commission and the order's discount in percent, the P 1 and P 2
// pieces.
struct PedidoSalvo {
  QString codigo, posto, nomeposto, vendedor, numero, ano, observacoes;
  QDate emissao;
  db::Money total, pago, atrasados, desconto, emdinheiro;
  double comissao = 0, p1 = 0, p2 = 0, descontoprincipal = 0;
  bool fechar = false, caixa = false, faturado = false;
  int registro = 0;                 // the register chosen (0: none)
  int saldoempresa = 0;             // 1: the company balance, 0: the bank balance
  bool lancacaixa = false;          // post the order value to the register
  std::optional<QDate> vencimento;  // a billed order's receivable, when a due date was given
};

// The checks of the save before its confirmation, in order: closed
// already (among the saved orders, or listed as sent when closing), right,
// date text, salesman, lines.
Recusa checapedido(const db::Connection& bnc5, const QString& codigo, bool fechar, const QString& datatexto,
                   const QString& vendedor, const security::Direitos& direitos);
// The checks after it: the payment kind; a cash posting (emitecaixa: the
// setting asks for it, and the value is above 0) needs a balance and a
// register; a billed order needs a register for its receivable.
struct Pagamento {
  bool caixa = false, faturado = false, saldoempresa = false, saldobanco = false;
  int registro = 0;
  db::Money total;
  bool emitecaixa = false;
};
Recusa checapagamento(const Pagamento& p);
// The cash posting applies.
bool postacaixa(const Pagamento& p);

// The order is among the saved ones, or (enviados) listed as sent.
bool pedidosalvo(const db::Connection& bnc5, const QString& codigo, bool enviados);
// The order has lines in the work table.
bool temlinhas(const db::Connection& bnc5, const QString& codigo);

// The cash posting of an order's value: register, balance, document code,
// destination (the post), history (its name), value, kind "E" and origin
// "Transferido do P1". The poster brings the book to the order's value:
// an order posted before (saved open) has that movement take the value
// (finance::acertacaixa), so the book holds what the order is closed
// with; it is called with 0 for an order that is billed, at 0 or paid
// neither way, whose movement then leaves the book. It returns false when
// it failed, which undoes the whole save; it shows nothing, its notice
// told once the save is over.
struct LancamentoCaixa {
  int registro = 0, saldoempresa = 0;
  QString codigo, destino, historico, tipo, origem;
  db::Money valor;
};
using PostaCaixa = std::function<bool(const LancamentoCaixa&)>;

// What the save of an order did.
struct PedidoGravado {
  // The header the form loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // saved open: the work header as the form holds it from then on
  // JaSalvo: another station closed the order since the checks (the
  // order's turn decides between stations saving it at once): nothing
  // was written.
  Recusa recusa = Recusa::Nenhuma;
};
// Writes the order in one transaction: the cash posting first (when asked,
// and the value is above 0; the earlier one taken back when the order no
// longer brings money to the cash), the work header, and for a closed
// order its move to the saved tables, the follow-up row (type 4, on BNC7), the post's
// last order and debit balance, the receivable and commission of a billed
// order (on BNC). A header the form loaded (`lido`) takes only the columns
// its user changed since; while another writer changed one of those, or
// deleted the header, nothing at all is written. The save runs in the
// order's turn (travapedido) and looks again whether the order is closed:
// then it is refused as checapedido refuses it. A failing step throws and
// leaves nothing written.
PedidoGravado gravapedido(const db::Connection& bnc5, const db::Connection& bnc, const db::Connection& bnc7, const PedidoSalvo& p,
                          const PostaCaixa& caixa, const QDateTime& agora,
                          const std::optional<db::LoadedRow>& lido = std::nullopt);

// A new order started under a code whose work lines are dropped
// (iniciapedido): what an earlier save of it posted leaves the book with
// them (the poster called with 0 for the code and the post), in one
// transaction. False, with nothing dropped, when the poster failed.
bool recomecapedido(const db::Connection& bnc5, const QString& codigo, const QString& posto, const PostaCaixa& caixa);

// What paid P the closing of a saved order counted on the post's debit
// balance, worked out from what its header holds (EM DINHEIRO is A + P - D
// of a paid amount typed, P itself for a billed order paid nothing or a
// cash order taken as paid whole, valoremdinheiro). Nothing where the
// header cannot tell: a cash order whose cash is A + T - D, with arrears
// and discount apart, was paid T as typed or taken as paid A + T - D.
std::optional<db::Money> pagodopedido(db::Money emdinheiro, db::Money atrasados, db::Money desconto, db::Money total,
                                      bool faturado);

// The cancellation of a closed order.
enum class Cancelamento {
  Cancelado,     // what it moved taken back and its rows gone (nothing stored under the code: nothing to do)
  SemDireito,    // no right to delete
  ContaPaga,     // its receivable is paid: nothing changed
  ComissaoPaga,  // its commission is paid: nothing changed
  CaixaRecusou,  // its cash movement could not leave the book (the poster's notice says why): nothing changed
};
struct PedidoCancelado {
  Cancelamento resultado = Cancelamento::Cancelado;
  // The money the closing counted on the post's debit balance is not
  // stored: the paid amount cannot be told (pagodopedido), or arrears were
  // received, which the closing took off only when the post had a balance
  // row then. That balance was left as it stands.
  bool saldonaoacertado = false;
};
// The refusal's message, or the notice of a cancellation that left the
// post's money balance; empty for none.
QString mensagemcancelamento(const PedidoCancelado& c);
// Cancels a closed order, in the order's turn and in one transaction:
// takes back what its closing and its lines moved, then deletes its saved
// lines, header and sent rows. Taken back: the cash movement the order put
// in the book (the poster called with 0 for the code and the post), its
// receivable and commission (bnc, by the order code; with several
// companies, the company's receivable or one an earlier version wrote
// without company), the post's debit balance (the P 1 and P 2
// pieces the closing added, and its money where that is known) and
// the stock its saved lines moved. A receivable or a commission already
// paid cannot be taken back: then, as with no right or a cash movement
// that cannot leave the book, nothing changes. A second cancellation finds
// nothing left to take back.
PedidoCancelado cancelapedido(const db::Connection& bnc5, const db::Connection& bnc, const QString& codigo,
                              const security::Direitos& direitos, const PostaCaixa& caixa);

// The schema update's step for the receivables of billed orders an earlier
// version wrote without company: each under a saved order's code takes the
// company of the register it names (its `caixa`), or the installation's
// only company, unless another receivable without company has its code or
// that company holds one of its code already. One left stays without
// company, and with several companies the order's roads count it as the
// order's own all the same (its code is the order's). Throws db::DbError.
void empresadascontasdospedidos(db::Database& d);

// A cheque a post hands over, found by post, number and current account.
struct Cheque {
  QString posto, numero, conta, bompara, banco;
  db::Money valor;
  bool pago = false;  // ticked: the cheque is paid; unticked leaves it as it was
};
// Depositado: a deposited cheque saved with another amount or good-for
// date, left as it is.
enum class ResultadoCheque { SemDireito, SemNumero, SemPosto, DataInvalida, Depositado, Gravado };
QString mensagemcheque(ResultadoCheque r);
// Writes the cheque over the post's cheque of that number and account, or
// as a new one, in one transaction taking the turn of the post's cheques
// of that number: two stations writing one cheque leave one row.
ResultadoCheque gravacheque(const db::Connection& bnc5, const Cheque& c, const security::Direitos& direitos);

}  // namespace secondline
