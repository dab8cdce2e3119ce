#pragma once
// What an order's exit from the workshop writes: its exit checklist
// (CHECKLIST, one row per order) and its ready-for-quote notice in the
// billing worklist (FATURAR ESTES, kind 1), and what the sheet's portal
// button needs of the order's client.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace workshop {

// The thirteen things inspected, in the order of their columns.
using ItensConferidos = std::array<bool, 13>;

// The order's checklist as stored; nullopt when the order has none. `lido`,
// when given, takes the row as read (none stored when the order has none).
std::optional<ItensConferidos> lechecklistsaida(const db::Connection& bnc4, const QString& ordem, db::LoadedRow* lido = nullptr);

struct GravacaoChecklistSaida {
  // The checklist the panel loaded changed where its user changed it, was
  // deleted, or was added by another station in place of a new one, since:
  // nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito;
  db::LoadedRow linha;  // written: the row as the panel holds it from then on
};
// Stores the order's checklist in one transaction under the stations' turn
// on the order: the first row of the order is rewritten, or one is added.
// A checklist the panel loaded (`lido`) takes only the marks its user
// changed since.
GravacaoChecklistSaida gravachecklistsaida(const db::Connection& bnc4, const QString& ordem, const ItensConferidos& itens,
                                      const std::optional<db::LoadedRow>& lido = std::nullopt);

// The order has a ready-for-quote notice.
bool temavisoorcamento(const db::Connection& bnc7, const QString& ordem);
// Posts the order's ready-for-quote notice on the day given, in one
// transaction under the stations' turn on the order: the order's kind-1
// entry is rewritten, or one is added, unbilled, with the user and the
// client code part of the number.
void gravaavisoorcamento(const db::Connection& bnc7, const QString& ordem, const QString& usuario, const QDate& hoje);

}  // namespace workshop
