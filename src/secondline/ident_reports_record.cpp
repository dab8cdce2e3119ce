#include "secondline/ident_reports_record.h"

#include "platform/db/connection.h"

namespace secondline {

void estagialote(const db::Connection& bnc4, const QString& lote) {
  bnc4.execute(QStringLiteral("INSERT INTO mestre2.ORDEM ([NUMERO RETIRADA], [SELO FINAL], [SELO INICIAL], LOTE, [RI DO PO]) "
                              "SELECT [NUMERO RETIRADA], [SELO FINAL], [SELO INICIAL], LOTE, [RI DO PO] FROM ORDEM "
                              "WHERE [NUMERO RETIRADA] = ?"),
               {lote});
}

}  // namespace secondline
