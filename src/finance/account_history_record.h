#pragma once
// What the settlement form keeps about an account beside its row: the
// dated notes of historico contas, the filter label (the row's filtro and
// the labels registered in filtros), the four amounts typed over the
// row's, the party's phone, and the formulas of the history reports.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "finance/settlement_record.h"
#include "platform/db/money.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace finance {

// --- The history -------------------------------------------------------------------------

// Points the grid's data at the notes (data, historico) of the account of
// that kind within the company filter and refreshes it; kind 0, which no
// row has, before an account is chosen.
void mostrahistoricoconta(db::DataControl& dados, const QString& codigo, int tipo, const db::SqlCondition& filtro);

// The labels registered for the mode's kind.
QStringList filtrosregistrados(const db::Connection& bnc, ModoBaixa modo);

// The party's phone line: "Tel: 11-3333-4444", "Tel: 3333-4444", or
// "Não tem telefone". A receivable's client's first phone row of TELEFONES
// CLIENTES; a payable's supplier's telefone.
QString telefonedaparte(const db::Connection& bnc, ModoBaixa modo, const QString& codigoparte);

// An amount as the panel's boxes hold it: with a comma, the comma is the
// decimal separator and periods group thousands ("1.234,56"); without, a
// period is the decimal point ("10.5"); blanks read 0. Nothing for a text
// that is no amount.
std::optional<db::Money> valordopainel(const QString& texto);

// --- Saving the panel ------------------------------------------------------------------

struct PainelConta {
  QString codigo;  // the account that opened the panel, of the company in hand
  QString nota;    // Text2, as typed
  QString filtro;  // Combo3, as typed
  // The boxes "Desconto:", "Total da Mora:", "Multa:", "Valor Total:".
  QString desconto, mora, multa, total;
  QString cnpj;  // the company in hand, which the note names
};

// A step of the save that failed: 1 the note, 2 the label, 3 the amounts;
// with `mensagem`, a step that wrote nothing for a reason told in words.
struct FalhaPainel {
  int passo = 0;
  int erro = 0;
  QString mensagem;  // told as it stands, where given
  QString texto;     // what failed, beside the error's number
};

// Saves the panel, each step on its own so one failing leaves the others:
// a note of more than blanks is added (dated `agora`); a label of more than
// blanks is set on every row of the code within the company filter and
// registered once for the kind; the four amounts (blank boxes 0) are
// written over those rows, none of them when one is no amount (error 13),
// and none while the account is paid (TituloPago: paid on another road
// since the list was read), which is told (step 3 with its message). An
// account paid in part takes them: what it still owes is corrected as on
// any open account.
std::vector<FalhaPainel> gravapainel(const db::Connection& bnc, ModoBaixa modo, const PainelConta& p, const QDateTime& agora,
                                     const db::SqlCondition& filtro);

// --- The history reports -----------------------------------------------------------------

// The selection of "Imprimir contas com Historico": the notes of the
// mode's kind within the days, the last ending at 23:59:00.
QString formulahistorico(ModoBaixa modo, const QDate& inicial, const QDate& final_);
// Its formula slot: peri = 'De ..: 01/03/2024 Até: 31/03/2024', one quoted
// literal.
QString formulaperiodo(const QDate& inicial, const QDate& final_);
// The selection of "imprimir por período": the notes of both kinds.
QString formulahistoricoambos(const QDate& inicial, const QDate& final_);

}  // namespace finance
