// Cancelling the quote in hand (F3): what it moved taken back, then its
// header, lines and follow-up row.

#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

// Cancels the loaded quote after checking rights, asking for confirmation and reading the result
// of the delete. excl_Click adds the stored header and release password checks for users not free
// of them, then hands over to cmd_Click with index 3, which does the work. The form's own state,
// temcabecalho and orcamentocarregado among it, is cleared only once the delete reports success,
// so a refusal or an error leaves the quote in hand.
void avulsos::excl_Click() {
  if (!security::usuario().bloqueioaplicativos) {
    if (!temcabecalho) return;
    if (!security::liberaalteracao(0)) return;
  }
  cmd_Click(3);
}

void avulsos::cmd_Click(int Index) {
  if (Index == 7) imprimecapa();
  if (Index != 3) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Vc Não pode Excluir!"), 48);
    return;
  }
  // The quote loaded: a user free of the release password may reach here
  // without one, and then nothing is deleted.
  const QString orcamento = orcamentocarregado;
  if (orcamento.isEmpty()) return;
  try {
    // This question is put only when a withdrawal order exists, and a Yes does not replace the two
    // below: such a quote needs three in all.
    if (temordemdaoficina(common::bnc4(), orcamento) &&
        !common::confirma(QStringLiteral("Existe uma ordem de retirada para este orçamento excluir mesmo assim?")))
      return;
    if (!common::confirma(QStringLiteral("Deseja realmente excluir todos os dados deste orçamento?"))) {
      security::ponteiropadrao();
      return;
    }
    if (!common::confirma(QStringLiteral("Confirme?"))) return;
    const common::IssuingCompany& e = common::empresa();
    // With a single company the condition is empty; from two on, the CNPJ filter of the issuing
    // one goes along.
    const CancelamentoOrcamento c =
        cancelaorcamento(common::bnc7(), common::bnc(), orcamento, e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{});
    if (c != CancelamentoOrcamento::Cancelado) {
      common::exibemensagem(mensagemcancelamento(c), 48);
      security::ponteiropadrao();
      return;
    }
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(
        QStringLiteral("Erro ") + QString::fromUtf8(e.what()) + QStringLiteral(" na linha: 6 Nada foi excluído."),
        ui::vbExclamation, QStringLiteral("CMDCLICK"));
    return;
  }
  // Logged from the local copy of the number, since the member is emptied below.
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Excluiu Todos os Produtos do Orçamento : ") + orcamento, windowTitle(),
                        QStringLiteral("false"));
  temcabecalho = false;
  // With the number empty, another cmd_Click(3) returns before asking anything.
  orcamentocarregado.clear();
  usuariodocabecalho.clear();
  cabecalholido = {};
  common::limpatela(*this);
  selecionaano(common::shared().anoorcamento);
  ui::resumeNext([&] { apontaobservacoes(); });
  t[0]->setFocus();
  security::ponteiropadrao();
}

}  // namespace sales
