#pragma once
// The cheques received from clients and posts (CHEQUES, mestre4, on bnc5):
// a cheque found by its number and party, saved and, when asked, posted at
// once into a cash register's book; a cheque settled later from the list,
// with or without a posting; the lists of the cheques form and of its
// party pick list. The posting is lancacaixa (finance/cash_book_record.h),
// run inside the cheque's own transaction: a cheque is marked paid only
// when its movement is in the book, and a failure leaves neither.

#include <QString>
#include <QStringList>
#include <optional>

#include "finance/cash_book_record.h"
#include "platform/db/row_version.h"
#include "registers/post_record.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace finance {

// --- The party -----------------------------------------------------------------

// A typed party code as the cheques keep it: trimmed, a number with
// leading zeros to five digits ("12" is 00012), other text as typed.
QString codigodaparte(const QString& texto);

// The party's name: the post's (CADASTRO DE POSTOS, on bnc5) when `postos`,
// else the client's (on bnc); nothing when there is no such party, an
// empty text for a party without a name.
std::optional<QString> nomedaparte(const db::Connection& bnc, const db::Connection& bnc5, bool postos, const QString& codigo);

// --- The registers -------------------------------------------------------------

// Every open register (no closing date) of every company, whatever the
// user's authorisations, by code, as "codigo-descricao"; rows without a
// code left out.
QStringList caixasabertas(const db::Connection& bnc);

// --- The cheque list -----------------------------------------------------------
// Each points the list at every column of CHEQUES, by good-for date
// (those without one first), and refreshes it; the cheques of every
// company.

// Every cheque, or the paid ones, or the open ones (pago false: a cheque
// whose mark is empty is listed only among all of them).
void mostracheques(db::DataControl& lista, registers::FiltroCheques filtro);
// The cheques of one party, paid and open.
void mostrachequesdaparte(db::DataControl& lista, const QString& parte);
// The cheque of that number and party (none, as a rule one).
void mostracheque(db::DataControl& lista, const QString& numero, const QString& parte);

// --- The save ------------------------------------------------------------------

// What the form's boxes hold, as typed; the box each comes from beside it.
struct FichaCheque {
  QString parte;              // t(0), the party's code
  QString numero;             // t(13)
  QString valor;              // M(5)
  QString conta;              // t(15)
  QString bompara;            // t(20): day/month/year, empty for none
  QString banco;              // t(10)
  QString caixa;              // Combo1: "codigo-descricao", empty for none
  bool saldoempresa = false;  // Check1, "Saldo da Empresa"
  bool saldobanco = false;    // Check2, "Saldo do Banco"
  bool posto = true;          // POSTO of a new cheque: false when the clients' option is chosen
  QString nome;               // the caption of Label1, the party's name
};

enum class RecusaCheque {
  Nenhuma,
  SemDireito,    // "Você não esta autorizado a salvar!"
  DataInvalida,  // a good-for date that reads as no date: nothing said
  SemValor,      // "Cheque Sem Valor impossivel lançar!" (empty, zero, negative, no amount)
  Depositado,    // "Este cheque já foi depositado: ficou como estava." (a new amount or good-for date on a deposited cheque)
};
// The message of a refusal that says one.
QString mensagemcheque(RecusaCheque r);

// What became of the posting asked for with the save ("Lançar no Caixa
// Agora"), or made at settlement.
enum class LancamentoCheque {
  NaoPedido,  // none was asked for
  SemCaixa,   // no register chosen: "Por Favor Selecione em Qual Caixa Deseja Lançar!"
  SemSaldo,   // neither balance ticked: "Por Favor Selecione em Qual Saldo Deseja Somar!"
  Lancado,    // the movement is in the book (written now, or there already): the cheque is paid
  Recusado,   // the posting declined or failed (its notice in `retorno`): the cheque stays open
};

struct GravacaoCheque {
  RecusaCheque recusa = RecusaCheque::Nenhuma;
  LancamentoCheque lancamento = LancamentoCheque::NaoPedido;
  RetornoCaixa retorno;  // the posting's own result, when one was made
  // The cheque the form loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // saved: the row as the form holds it from then on
};

// The turn of a cheque's key among stations and roads (takeKeyTurn): its
// number, party and account, in the key's order, until the transaction
// ends. Every road writing a new cheque takes it before it looks the
// cheque up.
void vezdocheque(const db::Connection& bnc5, const QString& numero, const QString& parte, const QString& conta);

// Saves the cheque in one transaction: checked in this order, each refusal
// writing nothing: the right to save, the good-for date, an amount above
// zero, and, for a cheque deposited already, an amount and good-for date
// as it has them (its row locked from then on). The row of the number and party is rewritten (its POSTO and pago
// kept), or added open with the ficha's POSTO; the check and the insert
// take the cheque's turn (vezdocheque), so one party never holds one
// cheque twice.
// The register stored is the entry's code (null without one), the balance
// 1 for "Saldo da Empresa" (also with both ticked), else 0. With `lancar`
// the cheque is posted through lancacaixa on the register chosen (under
// the cheque's own row (its deposit's event, identidadedoevento), with its
// code codigodocheque, "E", "Cheque Transferido", the party as destination,
// "Cheque Cliente " and the name as history, now) and marked paid when
// its movement is in the book: a cheque deposited once is in the book
// once, whatever road or cost centre. A cheque the form loaded (`lido`) takes only the columns its user
// changed since; while another writer changed one of those, or deleted the
// cheque, nothing is written and `conflito` tells. A failed statement
// throws the database's error, and nothing of the cheque or its movement
// remains.
GravacaoCheque gravacheque(const db::Connection& bnc5, const db::Connection& bnc, const db::Connection& bnc1,
                           const QString& formulario, const FichaCheque& f, bool lancar, bool podegravar,
                           const std::optional<db::LoadedRow>& lido = std::nullopt);
// Deletes the cheque row with that key (bnc5, CHEQUES), deposited or not
// (under the named undo "exclusão do cheque"); throws
// db::err::RowChanged when another station deleted it first.
void excluicheque(const db::Connection& bnc5, const QVariant& chave);

// --- The settlement ------------------------------------------------------------

// The cheque of the record set's current row (over CHEQUES) can be settled:
// it is open (pago false, not empty).
bool chequeaberto(const db::RecordSet& rs);

// Settles the cheque of the record set's current row in one transaction:
// with a register (the list entry's code) it is posted first through
// lancacaixa (the cheque's balance, the company's when it has none; under
// codigodocheque, "E", "Cheque Transferido", the cost centre as
// destination, "cheque Cliente " and its stored name as history, now) and
// marked paid only when its movement is in the book (posted now, or
// before, also under another cost centre: a cheque marked open again and
// settled again is not posted twice); without one it is marked paid with no
// movement. The mark goes through the record set, so a cheque another
// station changed since the list was read is refused (db::err::RowChanged)
// with nothing written. A failure throws, and leaves neither mark nor
// movement.
GravacaoCheque baixacheque(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                           db::RecordSet& rs, const QString& centro, const std::optional<QString>& caixa);

}  // namespace finance
