#pragma once
// The fixed monthly quotes: the client list (CLIENTES DE ORCAMENTO FX), the
// staged lines of each client's quote (mestre2 ORCAMENTOS), the one row of
// conditions all of them share (DADOS DO ORCAMENTO), the recalculation, and
// the approval of a client's quote of the month into a service order.
// Each function takes the connections of the catalogs it reads and writes:
// bnc (mestre1), bnc1 (mestre), bnc3 (mestre2), bnc4 (mestre3) and bnc7
// (ORCAMENTOS).

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"

namespace db {
class Connection;
class ConnectionSet;
class ProcedureRegistry;
}  // namespace db

namespace sales {

// The conditions row, by band (0 up to the first limit, 1 up to the
// second, 2 above it).
struct CondicoesFixas {
  QString validade;
  QString prazo;
  std::array<double, 3> descontos{};
  std::array<QString, 3> condicoes;
  std::array<QString, 3> observacoes;
  std::array<double, 3> acrescimos{};
  qint64 id = 0;         // the row read
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};

// Brings DADOS DO ORCAMENTO to exactly one row (the first the server
// returns is kept; an empty table gets one with an empty validity) and
// returns it, nulls as empty texts and zeros. One transaction.
CondicoesFixas mantemcondicoes(const db::Connection& bnc7);
// What the save of the conditions did.
struct GravacaoCondicoes {
  // The row loaded changed where its user changed it, or was deleted,
  // since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
  qint64 id = 0;          // written: the row's id
};
// Writes the one row, in one transaction. The row the form loaded (`lido`,
// the row of c.id) takes only the columns its user changed since; while
// another writer changed one of those, or deleted the row, nothing is
// written.
GravacaoCondicoes gravacondicoes(const db::Connection& bnc7, const CondicoesFixas& c,
                                 const std::optional<db::LoadedRow>& lido = std::nullopt);

// The band captions "Até R$ 50", "De R$ 50,1 Até R$ 100", "Acima de R$ 100,1"
// from the two limits (a null limit leaves its number out).
std::array<QString, 3> legendasfaixas(const QVariant& limite1, const QVariant& limite2);

// The client code a search looks for: "" when the answer ends the search
// (empty, or a number worth 0); a number in five digits; other text as typed.
QString codigopesquisa(const QString& resposta);
// A month box's text as two digits, or nullopt when it is no month 01-12.
std::optional<QString> mesvalido(const QString& texto);

// The fixed-quote order number of a client for the month of `dia`:
// client code, YYMM, "FX01".
QString numeroordemfixa(const QString& codigo, const QDate& dia);

// One staged line as "Salvar este" writes it back, by its id.
struct LinhaFixa {
  qint64 id = 0;
  QString servico, discriminacao;
  QVariant valor2, quantidade, subtotal1, totalgeral, desconto;
  QString validade, prazo, condicoes;
  std::array<QString, 3> observacoes;
};
void salvalinha(const db::Connection& bnc3, const LinhaFixa& l);

// Deletes a client from the list (its staged lines stay).
void excluiclientefixo(const db::Connection& bnc1, const QString& codigo);

// Puts into the list the register's clients that `onde` picks (a condition
// over the register's own columns, with its values), in order of code,
// each as the register's reader reads it: its name, contacts and its
// address whole (street, number, district, city, state and CEP), which the
// labels print.
void listaclientesfixos(const db::Connection& c, const QString& onde, const db::Params& valores);
// Deletes every staged line, of all clients, whose SERVICO is exactly `tipo`.
void removetipo(const db::Connection& bnc3, const QString& tipo);

// The approval typed in the panel.
struct AprovacaoFixa {
  QString codigo;
  QString cliente;
  QString vendedor;
  QString telefone;
  db::Money total;
  QString dataaprovacao;  // day/month/year as typed, checked by the caller
  QString aprovador;
  QString pedido;
  QString transportadora;  // the carrier's code, or empty
};
// Records the approval and writes the month's order with one item per
// staged line whose service exists, in one transaction: the log entry and
// follow-up note, the quote header, the order (updated when it exists), its
// items rebuilt, the audit row. Returns the order number. A failure writes
// nothing and throws.
QString aprovaorcamentofixo(db::ConnectionSet& conexoes, const AprovacaoFixa& a, const QDate& hoje, const QString& legenda);

// Whether the log of quotes sent holds the number (the quote is approved).
bool orcamentofixoaprovado(const db::Connection& bnc7, const QString& numero);
// The order under the number (either production line): none, or whether
// its equipment was collected.
struct OrdemFixa {
  bool existe = false;
  bool retirada = false;
};
OrdemFixa ordemfixa(const db::Connection& bnc4, const QString& numero);
// Deletes the order and its items with the audit row, in one transaction,
// unless its withdrawal was confirmed (its withdrawal date set) by the
// time the order is taken: false, nothing deleted.
bool apagaordemfixa(const db::Connection& bnc4, const QString& numero, const QString& legenda);
// What the user is told of an order kept by its confirmed withdrawal.
QString mensagemordemfixaretirada();

// The bodies of the separation's and the recalculation's procedures.
void registraprocedimentosfixos(db::ProcedureRegistry& r);

}  // namespace sales
