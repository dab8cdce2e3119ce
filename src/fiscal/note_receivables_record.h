#pragma once
// A saved note's receivables (CONTAS A RECEBER, mestre1, on bnc) below the
// note form: the code of an instalment's receivable, their removal with
// their commission entries and their titles on the online slip service,
// and their making from the note's instalment schedule, each with its cash
// register's bank and cost centre and an our-number drawn from the
// instalment's wallet (CARTEIRAS, mestre, on bnc1).
//
// Each routine is one transaction, a savepoint of the caller's when it
// has one, so the items save can remove, compute the commissions and make
// the receivables again as one. A step that fails is handed to the
// caller's report with its number; the report says whether the routine
// goes on. Values reach SQL as parameters; nothing here shows or asks
// anything.

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "finance/online_slips_record.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/sql_condition.h"
#include "platform/numbered_error.h"
#include "sales/commission_record.h"

namespace db {
class Connection;
}

namespace fiscal {

// --- The receivable code ----------------------------------------------------------------

// The receivable of an instalment of the note (sales, where the
// commission entries take the same code).
using sales::codigoconta;

// A failed step of a routine: its number and the error. True ends the
// routine there; false goes on with the next step.
using FalhaConta = std::function<bool(int passo, const platform::NumberedError& erro)>;

// --- The removal ------------------------------------------------------------------------

// The steps a removal reports.
inline constexpr int PassoComissoes = 30;  // a code's commission entries
inline constexpr int PassoConta = 40;      // a code's unpaid receivable
inline constexpr int PassoServico = 60;    // the titles on the slip service

// Removes the note's unpaid receivables of all ten instalment codes, so a
// note whose schedule shrank loses the receivables it no longer has: for
// each code, its commission entries within the company filter (a row that
// names no company may be another company's and stays), then its
// receivable when it is neither
// paid (an explicit false) nor carries a payment date. The note's one
// commission row (sales::lancamentonota) goes too. Paid receivables stay,
// and so does every commission entry paid to its salesman. One
// transaction; a failed statement is reported (PassoComissoes,
// PassoConta) and the next one runs, the report's answer aside. Returns
// the titles of the receivables removed, keyed by the company's CNPJ, for
// removetitulos. A note that no longer sells (`anulada`: cancelled or
// denied) loses the unpaid difference titles of its instalments paid in
// part too (the code, "/A", and so on for a difference paid in part
// again), which otherwise stay owed; `pagas`, when given, receives the
// codes that stay for their payment, the differences' included, in code
// order.
std::vector<finance::TituloRemoto> apagacontas(const db::Connection& bnc, const QString& numero, int tiponota,
                                               const QString& cnpjempresa, const db::SqlCondition& filtro,
                                               const FalhaConta& falha, bool anulada = false, QStringList* pagas = nullptr);

// Takes the titles off the online slip service of the central server (the
// one shared remote connection, opened on `catalogo` and closed after), in
// one transaction of that server. Nothing remote happens without a central
// server or without titles. A server that cannot be reached, or a failed
// deletion, is reported once, at PassoServico.
void removetitulos(const std::optional<db::ServerSettings>& central, const QString& catalogo,
                   const std::vector<finance::TituloRemoto>& titulos, const FalhaConta& falha);

// --- The making -------------------------------------------------------------------------

// The steps a making reports, per instalment, in this order.
enum PassoGeracao {
  PassoValor = 1,       // the instalment's amount
  PassoCodigo = 2,      // its code
  PassoExistente = 4,   // an existing receivable of the code
  PassoCancelada = 5,   // the note is cancelled
  PassoNovo = 6,        // the new row
  PassoDatas = 7,       // the emission and due dates
  PassoCliente = 8,     // client, note total, amounts, company
  PassoCaixa = 9,       // register, bank, wallet, our-number, cost centre
  PassoTitulo = 10,     // our-number, flags, wallet, commission
  PassoInstrucoes = 11, // the bank's slip instructions
  PassoGravacao = 12,   // the remaining columns, and the row saved
};

// One line of the note's "Parcelamento" frame, as the form reads it.
struct ParcelaReceber {
  std::optional<db::Money> valor;   // the amount box; nothing: it holds no amount
  std::optional<QDate> vencimento;  // the due-date box; nothing: it holds no date
  QString caixa;                    // the cash-register box ("3-LOJA")
  QString carteira;                 // the wallet list's chosen entry ("09-SIMPLES"); "" for none
};

// The saved note whose receivables are made, as the form shows it.
struct NotaReceber {
  int tiponota = 1;
  QString numero;                  // t(11), whole
  std::optional<QDate> emissao;    // t(1); nothing: it holds no date
  QString cliente;                 // t(2)
  QString nomecliente;             // l(5)
  QString vendedor;                // t(4)
  QString nomevendedor;            // l(4)
  QString pedido;                  // t(0)
  std::optional<db::Money> total;  // m(29); nothing: it holds no amount
  bool cancelada = false;          // op(4)
  std::array<ParcelaReceber, 10> parcelas{};
  // The commission of each instalment the note's commission calculation
  // left (sales::TrabalhoComissao::comissoes): each new receivable's
  // COMISSAO.
  std::array<db::Money, 10> comissoes{};
  QString cnpjempresa;  // written into every row, with one company too
};

struct ContasGeradas {
  int gravadas = 0;      // receivables written
  bool parou = false;    // the report ended the making
  // The instalments (index 0 to 9) whose due-date box held no date and
  // now shows the emission date's text.
  std::array<bool, 10> vencimentoemissao{};
};

// Makes one receivable per instalment 1 to `nparcelas` (at most 10) that
// has none yet within the company filter; a cancelled note gets none.
// Each row carries the instalment's amount and due date (the emission date
// when its box holds none; no date at all when the emission box holds
// none), the note's number, total, client, salesman and quote, the company,
// the commission, the purpose of the electronic kinds, and the cash
// register's bank and cost centre when the register is open and of the
// company (an empty register box names none). When its bank is of the
// company, the wallet chosen (the entry's code before its "-"; none for no
// entry) and the bank's instructions are written, and a
// wallet that generates numbers issues its next free our-number: the
// counter plus one (an empty, 0 or 1 counter issues 2), past every number
// a receivable of the company holds, the counter left at the number
// issued, under the lock every writer of the bank's wallet counters takes.
// An instalment that drew nothing is written with "00000000" and, without
// its bank, no wallet: no instalment borrows another's wallet, number or
// instructions.
//
// One transaction; each instalment a savepoint of it. A failed step is
// reported (PassoGeracao); going on completes the row without what failed,
// ending keeps the instalments saved before. An instalment whose row could
// not be saved, or in hand when the making ends, leaves nothing behind,
// its wallet counter included.
ContasGeradas geracontas(const db::Connection& bnc, const db::Connection& bnc1, const NotaReceber& nota, int nparcelas,
                         const db::SqlCondition& filtro, const FalhaConta& falha);

}  // namespace fiscal
