#pragma once
// The progress row of a service order (ANDAMENTO) and the order's
// finalisation: the columns the boxes t(0) to t(57) of the progress form
// show, and the save that writes the row, the order, its seals and its
// units in one transaction; and what the form reads and deletes: the lists
// of progress rows and of withdrawal orders by status and period, an order
// with its progress rows and its client, the order's last seal use, and the
// deletion of one progress row.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "platform/db/row_version.h"
#include "workshop/andamento/andamento_stages.h"

namespace db {
class Connection;
class DataControl;
class Database;
}  // namespace db

namespace workshop {

// The texts of the progress form's boxes t(0) to t(57), by index.
using CaixasAndamento = std::array<QString, kCaixasDoAndamento>;

// One column of the progress row and the box that shows it: a released-by
// name (text, stored as typed) or a date (stored with its time of day, or
// null when the box holds no date).
struct ColunaAndamento {
  int caixa;
  const char* coluna;
  bool data;
};

// The 26 stages as name and date pairs (t(1) to t(28), then t(33) to t(56)),
// then the delivery date t(57) and the finalisation date t(29): every column
// the save writes from a box, in the order it writes them.
const std::array<ColunaAndamento, 2 * std::size(kEtapasAndamento) + 2>& colunasandamento();

// Boxes of the progress form with a meaning of their own.
inline constexpr int CaixaOrdem = 0;
inline constexpr int CaixaTriagem = kEtapasAndamento[0].caixadata;
inline constexpr int CaixaFinalizacao = kFinalizacaoAndamento.caixa;
inline constexpr int CaixaEntrega = kEntregaAndamento.caixa;

// The box's date with its time of day, when its text reads as a date.
std::optional<QDateTime> datadacaixa(const QString& texto);

// Whether the order has a progress row.
bool temandamento(const db::Connection& bnc4, const QString& numero);
// Whether the order stands in ORDEM, of either production line.
bool ordemcadastrada(const db::Connection& bnc4, const QString& numero);

// What the progress form loaded of the order in hand (platform/db/row_version.h):
// its progress row and the ORDEM row its dates came from, as read, and the
// boxes as they showed them. A save writes the boxes its user changed since.
struct AndamentoLido {
  QString numero;           // the order the boxes show
  db::LoadedRow andamento;  // the progress row with the lowest id (not stored: the order had none)
  db::LoadedRow ordem;      // the order's row whose dates the boxes show
  QVariant chaveordem;      // that row's key (db::HiddenKeyColumn)
  CaixasAndamento caixas;   // the boxes as loaded, or as last saved

  // Whether box i shows something else than it did when loaded.
  bool mudou(const CaixasAndamento& t, int i) const { return t[i] != caixas[i]; }
};

struct AndamentoGravado {
  // The client's portal company decides the portal transfer button of a
  // main-line order whose client is found; unset otherwise.
  std::optional<bool> transferir;
  // The progress row (or, with `naordem`, the ORDEM row) the form loaded
  // changed where its user changed it, or was deleted, since: nothing was
  // written (common::resolveconflito).
  std::optional<db::RowClaim> conflito;
  bool naordem = false;
  AndamentoLido lido;  // written: what the form holds from then on
};

// Stores the order's progress row from the boxes (the one with the lowest
// id, or a new one), with the client's region for a main-line order. With
// a finalisation date in t(29) the date reaches the order rows and the
// order's seals, and, when `saidaunidades`, the exit date of the order's
// units; a main-line order without one gets its finalisation date cleared.
// The triage and delivery dates reach the order rows when they are dates.
// All in one transaction: a failed step throws ErroNaLinha with its line
// and nothing written.
// With what the form loaded of the order (`lido`), only the boxes its user
// changed since are written, each to the progress row and to the order's
// dates as above, and only while nobody changed those columns meanwhile;
// the finalisation reaches the order, its seals and its units only when
// t(29) is the user's change.
AndamentoGravado gravaregistroandamento(const db::Connection& bnc4, const db::Connection& bnc6, const db::Connection& bnc,
                                        const CaixasAndamento& t, bool saidaunidades, const AndamentoLido* lido = nullptr);

// The status options of both lists: every row, the open ones (no
// finalisation date), the closed ones.
enum class SituacaoAndamento { Todas = 0, Abertas = 1, Fechadas = 2 };

// The entries of the period combos, "Todos" first.
const QStringList& periodosandamento();
// The days back of an entry; none for "Todos" or a text that is no entry.
std::optional<int> diasdoperiodo(const QString& entrada);

// The progress list: ANDAMENTO by status, open rows first, then by
// finalisation date. A period of N days keeps the closed rows finalised on
// or after `hoje` minus N; the open rows have no such date, so "Abertas"
// lists them all whatever the period, and "Todas" lists them beside the
// closed rows of the period.
void listaandamentos(db::DataControl& dat, SituacaoAndamento situacao, std::optional<int> dias, const QDate& hoje);
// The orders list: ORDEM of both production lines by status, the latest
// entry first. A period keeps the orders that entered on or after `hoje`
// minus N days, except that "Todas" keeps every open order.
void listaordensandamento(db::DataControl& data1, SituacaoAndamento situacao, std::optional<int> dias, const QDate& hoje);

// The order's progress rows, by id (the lowest first).
void apontaandamentos(db::DataControl& dat, const QString& numero);
// Every progress row that carries an order number, by id.
void apontatodosandamentos(db::DataControl& dat);
// The order's rows of ORDEM of either production line, the latest entry first.
void apontaordemandamento(db::DataControl& data1, const QString& numero);
// The order's row of ORDEM of the main production line only.
void apontaordemprincipal(db::DataControl& data1, const QString& numero);

// The order's most recent seal use in selos: whether the order has seals,
// and the latest "data uso" (null when no seal of the order has one).
struct UsoDosSelos {
  bool temselos = false;
  QDateTime ultimouso;
};
UsoDosSelos ultimousodosselos(const db::Connection& bnc6, const QString& numero);

// Deletes the one progress row with this id.
void excluiandamento(const db::Connection& bnc4, qint64 id);

// The schema update's rule for an order's progress rows an earlier version
// stored twice: the first (the one every road reads and writes) takes,
// of each column it holds nothing in (null or an empty text), what the
// first of the others holds; the others then go. Throws db::DbError.
void juntaandamentosrepetidos(db::Database& d);

}  // namespace workshop
