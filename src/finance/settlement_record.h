#pragma once
// The settlement of accounts: the open receivables or payables listed by
// period, party and filter label, and the ticked ones settled in full, in
// cash, into an open cash register, posted to the cash book when the
// settings say, and, for a receivable, its online slip title marked paid.
//
// Every check comes before any write; each account is then written in one
// transaction of its own (label cleared, row paid, cash posting), so the
// accounts settled before a refusal stay settled and none is half-written.
// The online title is marked after the commit and never undoes it.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "finance/cash_book_record.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

// --- The two modes ---------------------------------------------------------------------

// Receivables (opcaoform "1", CONTAS A RECEBER, kind 1) or payables
// (anything else, CONTAS PAGAR, kind 2).
enum class ModoBaixa { Receber, Pagar };
ModoBaixa modobaixa(const QString& opcaoform);
// The kind of the mode in historico contas and filtros: 1 or 2.
int tipodomodo(ModoBaixa modo);

// --- The account lists -----------------------------------------------------------------

// Every list gives twelve columns by position: PAGO, CODIGO, titulo, the
// party's name, discount, interest, fine, total, due date, bank number
// (receivables) or cheque number / cost centre (payables), the party's
// code, and the row's own key (the receivable's id, the payable's row key:
// a row made anew under the code has another); titulos holds the
// headings of columns 2 to 10, which differ a little from list to list.
struct ListaContas {
  db::RecordSet rs;
  QStringList titulos;
};

// The activation's list: the mode's columns, no row.
ListaContas listavazia(const db::Connection& bnc, ModoBaixa modo);
// All unpaid accounts, oldest due date first, those of a day by code ("Ver
// Todas Não Pagas"); by pages when `linhas` is above 0: that many from
// the `desde`-th on.
ListaContas listanaopagas(const db::Connection& bnc, ModoBaixa modo, int linhas = 0, int desde = 0);
// The unpaid accounts due on the day ("Ver as Vencendo Hoje").
ListaContas listavencendo(const db::Connection& bnc, ModoBaixa modo, const QDate& hoje);
// The accounts carrying the label, paid or not, newest due date first.
ListaContas listafiltro(const db::Connection& bnc, ModoBaixa modo, const QString& filtro);
// The party's unpaid accounts, oldest due date first: by its code when
// one is given (as typed), else by a part of its name (an empty part
// matches nothing); within the period when one is given. A due date is in
// a period when it is neither before its first day nor after its last,
// both at midnight.
struct Periodo {
  QDate inicial, final_;
};
ListaContas listaparte(const db::Connection& bnc, ModoBaixa modo, const QString& codigo, const QString& nome,
                         const std::optional<Periodo>& periodo);
// The unpaid accounts due in the period, of the party code when one is
// given, oldest due date first.
ListaContas listaperiodo(const db::Connection& bnc, ModoBaixa modo, const QString& codigo, const Periodo& periodo);

// The labels that unpaid accounts of the mode carry, each once, none empty.
QStringList filtrosemuso(const db::Connection& bnc, ModoBaixa modo);

// --- Settling ----------------------------------------------------------------------------

enum class RecusaBaixa {
  Nenhuma,
  DataInvalida,     // "Data Inválida!"
  SemDireito,       // "Você não esta autorizado a gravar!"
  CaixaInvalido,    // "Caixa não Cadastrado!!"
  SemCodigo,        // "Impossivel Baixar uma Conta sem Código"
  NaoLocalizada,    // "Conta Não Localizada!"
};
QString mensagembaixa(RecusaBaixa r);

// The open register of the list entry ("3-LOJA") within the company
// filter, and the destination of its movements: its cost centre, or "Sem
// Destino"; nothing for an entry that names no such register.
struct CaixaDaBaixa {
  qint64 codigo = 0;
  QString destino;
};
std::optional<CaixaDaBaixa> caixadabaixa(const db::Connection& bnc, const QString& entrada, const db::SqlCondition& filtro);

// A ticked account as the list row names it.
struct ContaMarcada {
  QString codigo;
  QString vencimento;  // day/month/year, as the list shows it
  // The row the list showed: its own key and its total (none: not known,
  // and the row found is settled as it stands).
  QVariant linha = {};
  std::optional<db::Money> total = std::nullopt;
};

// The account row found by code and due date (within the company filter),
// with the row the list showed.
struct ContaDaBaixa {
  QString codigo;
  QDateTime vencimento;
  QString titulo;   // the bank's our-number, "" for none
  bool pago = false;
  QVariant linha;                   // the row's own key
  std::optional<db::Money> total;  // its total as stored (none: null)
  QVariant linhalistada;                   // ContaMarcada::linha
  std::optional<db::Money> totallistado;  // ContaMarcada::total
};
std::optional<ContaDaBaixa> localizaconta(const db::Connection& bnc, ModoBaixa modo, const ContaMarcada& marcada,
                                          const db::SqlCondition& filtro);

// The payment date minus the due date in whole days, rounded down: 5 when
// paid five days late, 0 on the day, negative when paid early.
int atrasoemdias(const QDateTime& vencimento, const QDate& pagamento);

struct LiquidacaoConta {
  ModoBaixa modo = ModoBaixa::Receber;
  CaixaDaBaixa caixa;
  QDate pagamento;
  bool saldoempresa = true;  // "Saldo da Empresa", else "Saldo do Banco"
  bool lancarnocaixa = false;  // setting 32 (receivables) or 33 (payables)
  db::SqlCondition filtro;     // the company filter
  QString formulario;          // the form the audit row names
};
// An account as it now stands, where it is not the row the list showed.
struct ContaAgora {
  QVariant linha;
  QDateTime vencimento;
  std::optional<db::Money> total;
};
struct ResultadoLiquidacao {
  bool gravada = false;
  // Since the list was read, nothing was written or posted because the
  // account is not the row it showed: the row was made anew under its
  // code (another approval of its quote, its form), `substituida` being
  // the row as it now stands; or its total changed (`totalagora` what it
  // is now). The user decides on the row as it now stands.
  std::optional<ContaAgora> substituida;
  std::optional<db::Money> totalagora;
  std::optional<db::Money> totallistado;  // the total the list showed, with either
  // Since the account was read, nothing was written or posted because
  // another writer settled it (jabaixada), moved its due date (to
  // `vencimento`, the one stored now) or deleted it (excluida).
  bool jabaixada = false;
  std::optional<QDateTime> vencimento;
  bool excluida = false;
  // Nothing was written or posted because the account is paid in part
  // (PagamentoParcial): its payment stays as it was.
  bool emparte = false;
  // jabaixada: who settled it and when, as the row's version tells
  // (byThisStation: this station, through another road).
  db::RowClaim baixadapor;
  // Nothing was written because the posting was refused or failed
  // (`caixa` tells why): the account stays open.
  bool naolancada = false;
  // The step that failed and its error's number (0 for none): with
  // `gravada`, the account was settled but its movement was not posted.
  int passo = 0, erro = 0;
  QString descricao;        // the error's text
  std::optional<RetornoCaixa> caixa;  // the posting, when one was tried
};
// Settles the account in one transaction, when it is still the row the
// list showed (conta.linhalistada, conta.totallistado, where known; else
// nothing is written: substituida, totalagora): its label cleared, the row paid
// on the day into the register with its days late and its total as cash
// (the total and the party's name, the movement's history, as stored when
// it is settled, whatever the reading found),
// and, when the setting is on, its movement posted, unless the book holds
// the title's settlement already (from its form, from here or from a
// bank return, under any destination): then nothing is posted and the
// notice names it. A posting refused or failed (naolancada) and any other
// failure leave the account as it was. An account without a party name or a total (null)
// has no movement to post: it is settled all the same and the posting's
// step fails as a use of Null (error 94).
ResultadoLiquidacao liquidaconta(const db::Connection& bnc, const db::Connection& bnc1, const LiquidacaoConta& l,
                                 const ContaDaBaixa& conta);
// What the user is told of an account left open because its posting was
// refused: nothing was settled.
QString mensagemnaolancada(const QString& codigo);
// What the user is told of an account the settlement left as another
// writer left it (jabaixada, naming who settled it, made anew, its total
// changed, a due date moved, deleted), as it was because its posting was
// not made, or as it was paid in part; empty otherwise.
QString mensagemnaobaixada(const ResultadoLiquidacao& r, const QString& codigo);
// The question of an account made anew or of a changed total: whether to
// settle it as it now stands; empty for any other result.
QString perguntabaixaragora(const ResultadoLiquidacao& r, const QString& codigo);
// The account as it now stands, to be settled as the user accepted it.
ContaDaBaixa comoestaagora(const ContaDaBaixa& conta, const ResultadoLiquidacao& r);

// Marks paid on the day the online slip titles of the company whose
// our-number is `titulo` (titulosempresas on the central server); an
// empty number marks nothing. Throws db::DbError.
void marcatitulopago(const db::Connection& central, const QString& cnpj, const QString& titulo, const QDate& pagamento);

}  // namespace finance
