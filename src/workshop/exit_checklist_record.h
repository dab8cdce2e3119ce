#pragma once
// What an order's exit from the workshop writes: its exit checklist
// (CHECKLIST, one row per order) and its ready-for-quote notice in the
// billing worklist (FATURAR ESTES, kind 1), and what the sheet's portal
// button needs of the order's client.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace workshop {

// The thirteen things inspected, in the order of their columns.
using ItensConferidos = std::array<bool, 13>;

// The order's checklist as stored; nullopt when the order has none.
std::optional<ItensConferidos> lechecklistsaida(const db::Connection& bnc4, const QString& ordem);
// Stores the order's checklist in one transaction under the stations' turn
// on the order: the first row of the order is rewritten, or one is added.
void gravachecklistsaida(const db::Connection& bnc4, const QString& ordem, const ItensConferidos& itens);

// The order has a ready-for-quote notice.
bool temavisoorcamento(const db::Connection& bnc7, const QString& ordem);
// Posts the order's ready-for-quote notice on the day given, in one
// transaction under the stations' turn on the order: the order's kind-1
// entry is rewritten, or one is added, unbilled, with the user and the
// client code part of the number.
void gravaavisoorcamento(const db::Connection& bnc7, const QString& ordem, const QString& usuario, const QDate& hoje);

}  // namespace workshop
