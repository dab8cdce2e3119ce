#pragma once
// The summaries the replacement form's prints stage by their own statements
// into mestre3's QUANTIDADE DE PRODUCAO: the seal summary and the production
// summary. A period runs from its first day to the end of its last one.

#include <QDate>

namespace db {
class Connection;
}

namespace workshop {

// One row per order finalised in the period and equipment type, of the
// units not marked as production: the smallest client number, the counts
// of each service and of units; in order of the order number.
void resumoselos(const db::Connection& bnc4, const QDate& inicio, const QDate& fim);

// One row per type, capacity and raw-material batch (LOTE MP, then LOTE MP1)
// of the approved units that left in the period, not marked as production;
// then the period's stock-outs of raw material give the first row of their
// type, capacity and batch the purchase note, certificate and quantity;
// all in one transaction.
void resumoproducao(const db::Connection& bnc, const db::Connection& bnc4, const QDate& inicio, const QDate& fim);

}  // namespace workshop
