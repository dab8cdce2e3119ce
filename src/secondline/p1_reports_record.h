#pragma once
// The staging of the second-line order reports in mestre2: the order row
// of the complete order report, and the seals of a period.

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace secondline {

// The 31 columns of ORDEM the complete order report reads, in their order.
extern const char* const kColunasOrdemRelatorio[31];

// Copies the order's ORDEM row into mestre2.ORDEM, replacing any earlier
// copy of it, so a reprint leaves one staged row.
void estagiaordemp1(const db::Connection& bnc4, const QString& ordem);

// TOTALIZA_SELOS: the second-line orders that entered from `inicio` to the
// end of `fim`, staged in mestre2.ORDEM with their seal ranges.
void totalizaselos(const db::Connection& conn, const QDate& inicio, const QDate& fim);
// TOTAL_SELOS: the sealed cylinders of the staged orders, staged in
// mestre2.[NOVA HIDRO] (what was staged there before goes).
void totalselos(const db::Connection& conn);
// LIMPA_ORDEM of mestre3: the staging copy mestre2.ORDEM emptied; the live
// ORDEM is never touched.
void limpaordemestagio(const db::Connection& conn);

}  // namespace secondline
