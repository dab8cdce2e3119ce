#pragma once
// What the progress form reads and deletes: the lists of progress rows and
// of withdrawal orders by status and period, an order with its progress
// rows and its client, the order's last seal use, and the deletion of one
// progress row.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace workshop {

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
// The client of CADASTRO DE CLIENTES by its code.
void apontaclienteandamento(db::DataControl& anda1, const QString& codigo);

// The order's most recent seal use in selos: whether the order has seals,
// and the latest "data uso" (null when no seal of the order has one).
struct UsoDosSelos {
  bool temselos = false;
  QDateTime ultimouso;
};
UsoDosSelos ultimousodosselos(const db::Connection& bnc6, const QString& numero);

// Deletes the one progress row with this id.
void excluiandamento(const db::Connection& bnc4, qint64 id);

}  // namespace workshop
