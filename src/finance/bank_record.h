#pragma once
// The bank accounts of the companies (BANCOS, mestre, on bnc1): one account
// read by its code, the list of bank codes the cash registers choose among,
// and the bank register's save, delete and list.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace finance {

// --- A bank account -----------------------------------------------------------

// A bank account, in the column order of BANCOS (the column beside each
// member). Every column is text: a null column reads as an empty text and
// an empty member is written as an empty text, never null.
struct Banco {
  QString codigo;         // CODIGO BANCO, three digits ("237", "033")
  QString nome;           // NOME DO BANCO
  QString abreviatura;    // ABREVIATURA
  QString numeroconta;    // NUMERO DA CONTA
  QString agencia;        // agencia
  QString endereco;       // ENDERECO
  QString bairro;         // BAIRRO
  QString cidade;         // CIDADE
  QString gerente;        // GERENTE
  QString instrucoes1;    // INTRUCOES 1: the bank slips' instruction lines
  QString instrucoes2;    // INTRUCOES 2
  QString instrucoes3;    // INTRUCOES 3
  QString codigoempresa;  // CODIGO DA EMPRESA: the company's code at the bank
  QString digitoconta;    // digitoconta
  QString numeroconta2;   // NUMERO DA CONTA2
  QString digitoconta2;   // DIGITO DA CONTA2
  QString convenio;       // convenio
  QString email;          // email
  QString telefone;       // telefone
  QString fax;            // fax
  QString cnpj;           // cnpj: the owning company, "" with one company
  db::LoadedRow lido{};   // the row as read (platform/db/row_version.h)
};

// The codes of the bank accounts, those of the company filter only (empty
// for every company), in the order the database gives them; a null code is
// left out.
QStringList codigosbancos(const db::Connection& bnc1, const db::SqlCondition& filtro);

// The first bank account of that code within the company filter; nothing
// when there is none.
std::optional<Banco> lebanco(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro);

// The other account number a register may take, beside the one it stores:
// the bank's first account when that differs from `conta`, else its second
// one; empty when the bank has no first account.
QString outraconta(const Banco& banco, const QString& conta);

// --- The bank register ----------------------------------------------------------

enum class RecusaBanco {
  Nenhuma,
  SemDireito,  // "Você Não tem autorização para Salvar!"
  SemNumero,   // an empty number: refused without a word
  SemCnpj,     // "Entre o cnpj da empresa a utilizar"
  Conflito,    // the account loaded changed where its user changed it, or was deleted: nothing written, the form asks
};

// Saves the account as it stands: the first row of its code within the
// company filter is changed, or a row is added when there is none. Checks
// in this order, each refusing with nothing written: the save right, a
// number that is not empty, and with several companies a CNPJ that is not
// empty. Every column of Banco is written, cnpj included, the number with
// three digits (7 is stored 007, the number the lookup finds). An account
// the register loaded (`lido`) takes only the columns its user changed
// since; while another writer changed one of those, or deleted the
// account, nothing is written and `conflito` (when given) tells. Throws the
// database's error for a failed write; nothing is written then.
RecusaBanco gravabanco(const db::Connection& bnc1, Banco b, const db::SqlCondition& filtro, bool variasempresas,
                       bool podegravar, const std::optional<db::LoadedRow>& lido = std::nullopt,
                       db::RowClaim* conflito = nullptr);

// Deletes the first account of that code within the company filter and
// every collection wallet (CARTEIRAS) of the code within the filter, in one
// transaction; false, with nothing deleted, when there is no such account.
// Throws the database's error for a failed delete; nothing is deleted then.
bool excluibanco(const db::Connection& bnc1, const QString& codigo, const db::SqlCondition& filtro);

// Points the list at the accounts of the company filter, by code, and
// refreshes it.
void mostrabancos(db::DataControl& lista, const db::SqlCondition& filtro);
// Points the list at the accounts of that code within the filter alone.
void mostrabanco(db::DataControl& lista, const QString& codigo, const db::SqlCondition& filtro);

// --- Collection wallets (CARTEIRAS, mestre, on bnc1) ---------------------------

// A wallet of a bank account: one per bank, code and, with several
// companies, company; a save of a stored key overwrites its row.
struct Carteira {
  QString banco;   // BANCO: the account's CODIGO BANCO
  QString codigo;  // CARTEIRAS: the code as the bank knows it, as typed
  QString nome;    // NOME CARTEIRA
  bool gerar = false;                 // gerar: slips and collection files are issued for it
  std::optional<qint64> nossonumero;  // nosso numero: the last our-number issued; none is null
  QString cnpj;                       // cnpj: the owning company
  db::LoadedRow lido{};               // the row as read (platform/db/row_version.h)
};

// The first wallet of that bank and code within the company filter.
std::optional<Carteira> lecarteira(const db::Connection& bnc1, const QString& banco, const QString& codigo,
                                   const db::SqlCondition& filtro);

enum class RecusaCarteira {
  Nenhuma,
  SemDescricao,    // an empty description: refused without a word
  SemDireito,      // "Você Não tem autorização para Salvar!"
  CodigoCurto,     // "Impossível Salvar o Código da Carteira com Menos de 2 Dígitos!"
  NumeroInvalido,  // the last our-number is not a whole number
  BancoNaoSalvo,   // "Banco Ainda Não Esta Salvo!"
  Conflito,        // the wallet loaded changed where its user changed it, or was deleted: nothing written, the form asks
};

// The last our-number as typed: empty is none, blanks around a whole
// number of digits are dropped; anything else is refused.
std::optional<std::optional<qint64>> nossonumerodigitado(const QString& texto);

// Saves the wallet: checks, in this order, each refusing with nothing
// written, a description, the save right, a code of at least 2 characters
// once trimmed, a whole last our-number (`nossonumero` as typed) and a
// stored account of the bank within the company filter; then the first
// wallet of the bank and code within the filter is changed, or one is
// added. A wallet the form loaded (`lido`) takes only the columns its user
// changed since, so the our-number the slips and notes advance meanwhile
// is never put back; while another writer changed one of those, or deleted
// the wallet, nothing is written and `conflito` (when given) tells. Throws
// the database's error for a failed write.
RecusaCarteira gravacarteira(const db::Connection& bnc1, Carteira c, const QString& nossonumero,
                             const db::SqlCondition& filtro, bool podegravar,
                             const std::optional<db::LoadedRow>& lido = std::nullopt, db::RowClaim* conflito = nullptr);

// Deletes the wallets of that bank and code within the company filter
// (receivables naming the wallet are left as they are).
void excluicarteira(const db::Connection& bnc1, const QString& banco, const QString& codigo, const db::SqlCondition& filtro);
// Deletes the one wallet row of the list with that key; throws
// db::err::RowChanged when another station deleted it first.
void excluilinhadecarteira(const db::Connection& bnc1, const QVariant& chave);

// Points the list at the wallets of the bank within the company filter, or
// at the wallet of that code alone when `codigo` is given, and refreshes it.
void mostracarteiras(db::DataControl& lista, const QString& banco, const db::SqlCondition& filtro,
                     const QString& codigo = {});

}  // namespace finance
