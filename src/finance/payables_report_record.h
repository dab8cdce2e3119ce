#pragma once
// The payables reports' staging: the payables a report covers copied from
// the live table (mestre1) into the report catalogue's work table
// (mestre2) by one statement the server runs from catalog to catalog, so
// no payable passes through the program on its way to the print.

#include <QDate>
#include <QString>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

// The seven staged reports of the payables form, in its menu's order.
enum class RelatorioPagar {
  Todas,             // every payable due in the period
  NaoPagasVencidas,  // unpaid, overdue, due in the period
  NaoPagas,          // unpaid, due in the period
  // "Contas Pagas Vencidas": unpaid, due on or before the first day; with
  // a cost centre, that centre's unpaid due on or after the first day. The
  // last day is not used.
  PagasVencidas,
  PagasNoPeriodo,    // paid, overdue, due in the period
  PorFornecedor,     // unpaid, due in the period (the supplier is chosen at print)
  PorCheque,         // paid in the period
};

// Copies into mestre2.[CONTAS PAGAR] the payables of `bnc`'s catalog that
// the report covers: the period's bounds are whole days, both included; a
// non-empty cost centre keeps to that centre (the reports that ask for
// one); `filtro` is the company condition, empty with one company. Throws
// db::DbError when the server refuses the copy.
void copiacontaspagar(const db::Connection& bnc, RelatorioPagar relatorio, const QDate& de, const QDate& ate,
                      const QString& centro, const db::SqlCondition& filtro);

}  // namespace finance
