#pragma once
// The staging of a second-line batch for its order reports.

#include <QString>

namespace db {
class Connection;
}

namespace secondline {

// Copies the batch's ORDEM rows into mestre2.ORDEM: their number, final
// and first seals, valve lot and powder report, in one statement. A batch
// without an ORDEM row copies nothing. Throws DbError.
void estagialote(const db::Connection& bnc4, const QString& lote);

}  // namespace secondline
