// "Excluir" on the finishing tab: the stored note of the number in t(11)
// deleted with its items and receivables, or in the test environment of
// an NF-e or series U note the purge of the unsigned NF-e. The form's
// boxes stay as they are.

#include <QLineEdit>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/note_deletion_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/numbered_error.h"
#include "security/rights.h"

namespace fiscal {

void pedidos::CommandXPFree4_Click() {
  if (!security::direitosDe(QStringLiteral("pedidos")).podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  const int modo = common::shared().tiponota;
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  try {
    if ((modo == 1 || modo == 3) && estadofiscal().ambiente == 2) {
      if (common::confirma(QStringLiteral("Deseja Excluir Todas as notas em modo de Homologação??")))
        excluinotashomologacao(common::bnc(), filtro, common::empresa().cnpjempresa);
      return;
    }
    QStringList pagas;
    const Exclusao e = excluinota(
        common::bnc(), modo, texto(11), texto(2), filtro,
        [this] {
          numeroitem = parcelasemuso();
          apagaconta(numeroitem);
        },
        common::empresa().cnpjempresa, &pagas);
    common::exibemensagem(mensagemexclusao(e, modo, pagas));
  } catch (const platform::NumberedError& e) {
    // Nothing of the deletion stayed; the note is as it was.
    common::exibemensagem(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()));
  }
}

}  // namespace fiscal
