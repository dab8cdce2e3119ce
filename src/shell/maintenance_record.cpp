/*
 * Fills null posto fields in one UPDATE, so a second run finds nothing left to change.
 */
#include "shell/maintenance_record.h"

#include "platform/db/connection.h"

namespace shell {

void corrigepostos(const db::Connection& bnc) {
  bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET posto = FALSE WHERE posto IS NULL"));
}

}  // namespace shell
