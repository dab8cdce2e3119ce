// The print of the ship service order in hand: its lines listed again,
// the order staged by the database and the template osnavios.

#include <QLineEdit>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "marine/osnave.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"

namespace marine {

void osnave::imprimir_Click() {
  if (t[11]->text().isEmpty()) return;
  listalinhas();
  if (data1->recordset().count() == 0) {
    common::exibemensagem(QStringLiteral("Ordem Não Existe!"), 48, common::shared().titulomsg);
    return;
  }
  // From the staging to the end of rendering no other station may touch
  // the staged orders.
  std::optional<db::StagingLock> trava;
  if (db::Database* d = db::connections().database()) trava.emplace(*d);
  common::executaprocedure(QStringLiteral("bnc5"), QStringLiteral("exclui_osnavios"));
  common::executaprocedure(QStringLiteral("bnc5"), QStringLiteral("exporta_osnavios1"), {QVariant(numero())});
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("osnavios");
  r.titulorelatorio = QStringLiteral("O.S navios");
  core::imprimerelatorio();
}

}  // namespace marine
