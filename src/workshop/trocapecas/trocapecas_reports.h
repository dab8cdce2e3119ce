#pragma once
// The replacement form's reports: what its prints stage by their own
// statements (the seal summary and the production summary, both into
// mestre3's QUANTIDADE DE PRODUCAO) and the formulas they hand the report
// request. A period runs from its first day to the end of its last one.

#include <QDate>
#include <QString>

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
// type, capacity and batch the purchase note, certificate and quantity.
void resumoproducao(const db::Connection& bnc, const db::Connection& bnc4, const QDate& inicio, const QDate& fim);

// "{ORDEM.DATA FINALIZACAO} >= Date(..) and {ORDEM.DATA FINALIZACAO} <= Date(..)".
QString formulaselos(const QDate& inicio, const QDate& fim);
// The production summary's period line: peri = 'de .: <start> até ..: <end>'.
QString formulaperiodo(const QString& inicio, const QString& fim);
// The parts of one valve batch.
QString formulalotevalvula(const QString& lote);

}  // namespace workshop
