#include "workshop/valve_batch_record.h"

#include "platform/db/connection.h"
#include "platform/db/values.h"

namespace workshop {

bool lotevalvulasalvo(const db::Connection& bnc5, const QString& lote) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO VALV] WHERE LOTE = ?"), {lote})) > 0;
}

}  // namespace workshop
