#include "secondline/cylinder_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"

namespace secondline {

db::RecordSet cilindrosdaordem(const db::Connection& bnc4, const QString& ordem) {
  return bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY INDICE"), {ordem});
}

}  // namespace secondline
