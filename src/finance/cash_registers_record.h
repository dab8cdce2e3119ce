#pragma once
// The cash registers (caixas, mestre1, on bnc) and the users authorised on
// each (autorizados): a register read by its code, the save of the
// register form with its refusals, the lists the form shows, the users'
// authorisations, and the open registers a user may post to.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace finance {

// --- A register ---------------------------------------------------------------

// One row of caixas. A register is open while it has no closing date; its
// bank side (saldo*) and its company side (saldo*titular) are independent.
struct Caixa {
  qint64 codigo = 0;
  QString descricao;
  QDate dataabertura;  // null: none
  QString banco;       // CODIGO BANCO of the bank account
  QString conta;       // the account number chosen, "" for none
  bool padrao = false;
  db::Money saldoinicial;
  db::Money saldoatual;
  QString titular;
  QString centrocusto;
  QString obs;
  db::Money saldoinicialtitular;
  db::Money saldoatualtitular;
  QString observacoesenc;
  QDate dataencerramento;  // null: the register is open
  bool encerrado = false;
  QString cnpj;
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
  bool aberto() const { return dataencerramento.isNull(); }
};

// The register of that code within the company filter (empty for every
// company); nothing when there is none. Null texts read empty, null
// amounts 0, a null closed mark false.
std::optional<Caixa> lecaixa(const db::Connection& bnc, qint64 codigo, const db::SqlCondition& filtro = {});

// Makes the writers of that register's balances (the postings, the
// register's save) take turns among stations until the transaction in
// hand ends.
void travacaixa(const db::Connection& bnc, qint64 codigo);

// The register code of an entry of a register list ("3-Loja" is 3): the
// number before its first "-"; nothing for an entry without "-" or without
// a number there.
std::optional<qint64> codigocaixa(const QString& entrada);

// The number a code box starts with, to the nearest whole number (a half
// to even); 0 for an empty box or one that starts with no number.
qint64 numerocaixa(const QString& texto);

// --- The register form's save -------------------------------------------------

// What the register form's boxes hold, as typed; the box each comes from
// beside it.
struct FichaCaixa {
  QString codigo;               // t(0)
  QString descricao;            // t(1)
  QString dataabertura;         // t(2)
  QString banco;                // Combo1(0)
  QString conta;                // the caption of the account option chosen, "" for none
  bool padrao = false;          // cgf
  QString saldoinicial;         // m(2)
  QString saldoatual;           // m(3)
  QString titular;              // t(6)
  QString centrocusto;          // t(7)
  QString obs;                  // t(3)
  QString saldoinicialtitular;  // m(0)
  QString saldoatualtitular;    // m(1)
  QString observacoesenc;       // t(4)
  QString dataencerramento;     // t(5)
  bool encerrado = false;       // Check2, ticked
};

// The register as its boxes show it: dates as day/month/year ("" for
// none), amounts as typed numbers ("1234,5"; 0 as "0"), the closed mark
// ticked when it is stored true. The code box shows the register's code.
FichaCaixa fichadocaixa(const Caixa& c);

// The two current balances of the register in hand as the form loaded
// them. A save writes a current balance only when its box no longer reads
// as the loaded one, so postings made by others since the loading stay.
struct SaldosCarregados {
  db::Money saldoatual;
  db::Money saldoatualtitular;
};

enum class RecusaCaixa {
  Nenhuma,
  SemDireito,    // "Você não esta autorizado a gravar!"
  SemDescricao,  // "Digite a Descrição do Caixa!"
  SemBanco,      // "Selecione o Banco por Favor!"
  Encerrado,     // "Caixa Encerrado não pode ser Alterado!"
  SaldoAlterado,  // a current balance retyped while postings moved it since the loading
};
struct ResultadoCaixa {
  RecusaCaixa recusa = RecusaCaixa::Nenhuma;
  qint64 codigo = 0;  // the register saved
  bool novo = false;  // it was created by this save
  // The register loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
};

// Saves the register: a new row, its code the database's, when the code
// box reads 0 or when the register in hand (`codigocaixa`, of any company)
// is not stored; else that register's row. Checks in this order, each
// refusing with nothing written: the save right, a description that is
// not blank, a bank chosen, and a stored register closed while the form's
// closed box is ticked, and a current balance retyped over one that
// postings have moved since the loading (SaldoAlterado). Every column is
// written from the ficha (the current balances as SaldosCarregados says
// when the row is the register loaded): dates that read as day/month/year or null, amounts typed in the
// Brazilian way, the closed mark true exactly when the closing date reads
// as a date, cnpj the company in hand's. The register the form loaded
// (`lido`) takes only the other columns its user changed since, and only
// while nobody changed those meanwhile (else `conflito`); one deleted
// meanwhile is created again only when `lido` is no stored row. Throws
// platform::NumberedError 13 for an amount that is no number and the
// database's error for a failed write; nothing is written then.
ResultadoCaixa gravacaixa(const db::Connection& bnc, const FichaCaixa& f, qint64 codigocaixa, const QString& cnpj,
                          bool podegravar, const std::optional<SaldosCarregados>& carregados,
                          const std::optional<db::LoadedRow>& lido = std::nullopt);

// --- Lists --------------------------------------------------------------------

// Points the list at every column of the registers within the company
// filter, by code, and refreshes it.
void mostracaixas(db::DataControl& lista, const db::SqlCondition& filtro);
// Every register of every company, closed ones too, by code, as
// "codigo-descricao"; those without a code or a description left out.
QStringList caixasparaautorizar(const db::Connection& bnc);

// --- Authorised users ---------------------------------------------------------

enum class Autorizacao {
  Gravada,    // the user is now authorised on the register
  JaExistia,  // the pair is stored already: nothing written
  Incompleta  // no user, or an entry without a register code: nothing written
};
// Authorises the user on the register of the list entry ("7-LOJA"): one
// row of autorizados per pair of user and register, the register as its
// decimal code. Under the pair's turn (the table's key): a station
// authorising the same pair meanwhile is waited for, and its row found.
Autorizacao autoriza(const db::Connection& bnc, const QString& usuario, const QString& entrada);
// Whether the authorisations a list shows (every column of autorizados,
// as mostraautorizados reads them) hold the pair of the user and the
// register of the list entry.
bool listaautoriza(const db::RecordSet& lista, const QString& usuario, const QString& entrada);
// Removes the authorisation of that id.
void desautoriza(const db::Connection& bnc, qint64 id);
// Points the list at every column of autorizados, by id or by user name,
// and refreshes it.
void mostraautorizados(db::DataControl& lista, bool pornome);

// --- The registers a user may post to -----------------------------------------

// The query of the open cash registers (no closing date) of the company
// filter, restricted to those `autorizados` (mestre1, on bnc) lists for the
// logged user when it lists any, by codigo; its rows give codigo and descricao. Every value
// is bound. filtrocnpj is the company filter it used: empty, or the
// company in hand's CNPJ when the installation keeps several companies.
struct ConsultaCaixas {
  QString sql;
  QVariantList params;
  db::SqlCondition filtrocnpj;
};
ConsultaCaixas montasqlcaixas(const db::Connection& bnc);

// Those registers as the register lists of the forms show them,
// "codigo-descricao".
QStringList listacaixas(const db::Connection& bnc);

}  // namespace finance
