#pragma once
// The receivable form's save: the title in hand written into CONTAS A
// RECEBER, or, with a payment date, settled: a payment below the amount
// due leaves a new title for the difference (its code the title's and
// "/A"), the money is posted into the cash book (lancacaixa), the title's
// commission row is closed and the title is marked paid on the online
// slip service of the central server.
//
// Every check and question comes first (verificagravacao, then the form's
// questions); then the title, the difference title, the posting and the
// commission row are written by gravatitulo in one transaction, so a
// failure leaves none of them. The remote mark (marcaremoto) runs after
// the commit and never undoes it.

#include <QDate>
#include <QString>
#include <optional>

#include "finance/cash_book_record.h"
#include "finance/receivable_record.h"
#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

// --- What the form hands over ------------------------------------------------------

// The boxes of the receivable form, and the options and captions the save
// reads beside them.
struct PedidoGravacao {
  FichaTitulo ficha;
  bool pago = false;         // op(0) "Sim" of "Pago"
  bool vencido = false;      // op(2) "Sim" of "Vencido"
  bool saldoempresa = true;  // Check1 "Saldo da Empresa", otherwise Check2
  QString caixa;             // Combo1's text: "codigo-descricao"
  QString finalidade;
  QString nomecliente;   // l(4)
  QString nomevendedor;  // Label14
  // The form holds a new title (none was loaded), so a stored title of
  // this code was written by someone else since it was proposed.
  bool novo = false;
  // The title as the form loaded it: a stored title takes only the
  // columns its user changed since, and nothing while another writer
  // changed one of those or deleted it (Conflito). None: no check.
  std::optional<db::LoadedRow> lido;
};

// The payment date when t(9) holds a valid date: the save is a settlement.
std::optional<QDateTime> datadabaixa(const PedidoGravacao& p);
// A money box as the save reads it: the locale's number ("R$ 1.262,10",
// "1262,103"), an empty box 0; nothing for a text that is no amount.
std::optional<db::Money> valordacaixa(const QString& texto);

// --- The checks --------------------------------------------------------------------------

enum class RecusaGravacao {
  Nenhuma,
  SemCodigo,     // t(0) empty: nothing said
  SemDireito,    // "Você não esta autorizado a gravar!"
  JaBaixada,     // "Conta ja foi baixada e Não pode Ser Alterada!"
  CodigoUsado,   // "Este Código já foi usado, Gere Novamente!"
  SemCaixa,      // "Selecione um Caixa por Favor!"
  CaixaInvalido, // "Caixa e Conta não Cadastrados!" CR "Impossivel Lançar!"
  Conflito,      // a column its user changed was changed meanwhile, or the title deleted: the form asks (common::resolveconflito)
  ContaPaga,     // the payment date changed, or the money received lowered or rewritten, on a title paid in part
  NovaExiste,    // "Já existe a conta " + code + "/A!": the difference title has a payment of its own
};
// The message of a refusal of the title `codigo`; "" for none.
QString mensagemrecusa(RecusaGravacao r, const QString& codigo = {});

// What the save learns before asking anything.
struct Verificacao {
  RecusaGravacao recusa = RecusaGravacao::Nenhuma;
  // A step that failed (a money box that holds no amount is error 13):
  // its number and the error's; 0 when none did.
  int passo = 0, erro = 0;
  QString texto;  // what failed, as the user is told it
  // The amount paid (cash plus cheque) is below the amount due, rounded
  // half-even to cents, on a stored unpaid title being settled: the form
  // asks what to do with the difference.
  bool pagamenor = false;
  db::Money pagos, apagar;  // M(7) + M(9), and M(8) as typed
  // The settlement closes a commission row and the client has no salesman
  // of its own: the form asks for one.
  bool perguntavendedor = false;
};
// The checks of the save, in order: code, right, the stored title paid,
// the proposed code taken, the register chosen and open with the account
// of t(17) within the company filter; then the amounts and, for a
// settlement, the commission row's salesman. Reads only.
Verificacao verificagravacao(const db::Connection& bnc, const PedidoGravacao& p, const db::SqlCondition& filtro,
                             bool podegravar);

// The question of an underpayment, both amounts as plain numbers.
QString perguntapagamenor(db::Money pagos, db::Money apagar);

// Whether a salesman has that code (VENDEDOR, on bnc). Throws db::DbError.
bool vendedorcadastrado(const db::Connection& bnc, const QString& codigo);

// --- The writes ---------------------------------------------------------------------------

// What the user answered to the questions.
struct Respostas {
  // A new title for the difference, due on that day.
  bool gerarnova = false;
  QDate vencimentonova;
  // The salesman typed at the prompt; nothing when it was cancelled or
  // not asked.
  std::optional<QString> vendedor;
};

// How a save ended.
enum class FimGravacao {
  Salvo,                  // a plain save, or a settlement with its commission row closed
  Recusado,               // a check failed inside the transaction (another station): nothing written
  Falhou,                 // a step failed: nothing written
  NaoLancada,             // the posting was refused (`caixa` tells why): nothing written, the title as it was
  SemComissao,            // settled; the title has no commission row
  VendedorCancelado,      // settled; "Operação Foi Cancelada", the commission row untouched
  ClienteNaoCadastrado,   // settled; "Cliente Não Cadastrado!", the commission row untouched
  VendedorNaoCadastrado,  // settled; "Vendedor Não Cadastrado!", the commission row untouched
};

struct ResultadoGravacao {
  FimGravacao fim = FimGravacao::Salvo;
  RecusaGravacao recusa = RecusaGravacao::Nenhuma;  // Recusado
  int passo = 0, erro = 0;                          // Falhou: the step and the error's number
  QString texto;                                    // Falhou: what failed, as the user is told it
  RetornoCaixa caixa;  // what the posting had to say (shown once the save is kept)
  // This save made a difference title: the form's partial-payment flag.
  bool pagamentoparcial = false;
  // The last row stored: the difference title when one was made; the title
  // itself holds as `lido` what the form loaded with what it wrote.
  std::optional<Titulo> ultimo;
  db::RowClaim conflito;  // Conflito: what became of the title
};

// Writes the title (and settles it when the payment date is valid), in one
// transaction under a turn on the title's code, so two stations settling
// one title post it once: the second finds it paid. A title the form
// loaded (p.lido) takes only what its user changed, the rest as it stands;
// a settlement writes nothing (Conflito) while the amounts or the due date
// it settles were changed meanwhile, even where its user left them, so a
// title is never closed on figures nobody saw; the filter and PARCIAL are
// written only by a settlement or a new title.
// Checks again what verificagravacao checked about the stored title; posts only when
// `lancarnocaixa` (setting 32), as the title's receipt, and settles the
// title only when its money is in the book then (or there was none to
// post): a posting refused leaves everything as it was (NaoLancada). A
// title paid in part keeps its payment date and money received
// (ContaPaga), but that more money received is a further payment: written
// under its named undo and posted for what it adds, as an event of its
// own. The rest of a part payment goes on one title per code: an open
// difference title stored already is given the rest and its due date; one
// with a payment of its own leaves everything as it was (NovaExiste).
// Failures never escape: they are the result.
ResultadoGravacao gravatitulo(const db::Connection& bnc, const db::Connection& bnc1, const PedidoGravacao& p,
                              const Respostas& r, const db::SqlCondition& filtro, const QString& cnpj, bool lancarnocaixa,
                              const QDate& hoje, const QString& formulario);

// Marks the title paid on the online slip service (titulosempresas of the
// central catalog, through `central`) on the payment day. Throws
// db::DbError.
void marcaremoto(const db::Connection& central, const QString& cnpj, const QString& codigo, const QDate& pagamento);

}  // namespace finance
