// "Transferir Agora": the clients of the due list sent to the hand-held
// product's central client list, each following its tick.

#include <vector>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/server_switch.h"
#include "platform/numbered_error.h"
#include "registers/remote_server.h"
#include "registers/trelvix_client.h"
#include "sales/analise/analise.h"
#include "sales/due_analysis_record.h"

namespace sales {

// Goes from settings to connection to rows to transfer, and each stage that fails shows its own
// message and returns. Up to the connection the messages can say that nothing was transferred; an
// exception in the transfer itself is reported as a stop.
void Analise::Command1_Click() {
  const QString& titulo = common::shared().titulomsg;
  const std::optional<db::ServerSettings> servidor = core::servidorcentral();
  if (!servidor) {
    common::exibemensagem(QStringLiteral("O servidor central não está configurado; nada foi transferido."), 48, titulo);
    return;
  }
  // Declared before abrecentral is called, so its destructor runs on each return below, whether
  // the connection, the transfer or nothing failed.
  registers::FechaBancoRemoto fecha;
  const db::Connection* central = nullptr;
  try {
    central = &registers::abrecentral(*servidor);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O servidor central não respondeu; nada foi transferido: ") + platform::errorText(e),
                          48, titulo);
    return;
  }
  std::vector<LinhaTransferencia> linhas;
  // Unticked rows are collected too, with false, because the transfer needs both states of the
  // tick.
  for (int i = 0; i < ListView1->count(); ++i) {
    QTreeWidgetItem* item = ListView1->item(i);
    linhas.push_back({item->text(0), item->checkState(0) == Qt::Checked});
  }
  FimTransferencia fim;
  try {
    fim = transfereclientes(common::bnc(), *central, common::empresa().cnpjpadrao, linhas);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("A transferência parou: ") + platform::errorText(e), 48, titulo);
    return;
  }
  // Clients that failed singly come back in falhas and do not throw; the operator gets their codes
  // joined by commas, as in "00012, 00040".
  if (!fim.falhas.isEmpty()) {
    common::exibemensagem(QStringLiteral("Pronto!! Não foram transferidos os clientes: ") + fim.falhas.join(QStringLiteral(", ")),
                          48, titulo);
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto!!"), 48, titulo);
}

}  // namespace sales
