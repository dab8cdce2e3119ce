// The documents that follow a topic quote: the notes of series U and A on
// the note form, and the withdrawal order its approval made. Each target
// gets the quote code in its code box; the topic quote form stays open.

#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "registers/step_error.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_handover.h"
#include "sales/topic_quote_delete.h"

namespace sales {

void avulsos2::emitenota(qint16 tipo) {
  if (entreganota(tipo, codigolinhas(), *this)) fechaformulario(QStringLiteral("avulsos"));
}

void avulsos2::nfi_Click() { emitenota(1); }

void avulsos2::natser_Click() { emitenota(2); }

void avulsos2::orderdere_Click() {
  if (!podeemitirordens()) {
    common::exibemensagem(QStringLiteral("Sem autorização para Emitir Ordems de Retirada!\rContate o Administrador do Sistema."),
                          0, QString());
    return;
  }
  const QString orcamento = codigolinhas();
  // The approval writes the order under the quote's own code.
  bool aprovado = false;
  try {
    aprovado = ordemdotopico(orcamento);
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
    return;
  }
  if (!aprovado) {
    common::exibemensagem(QStringLiteral("Este Orçamento Ainda Não Foi Aprovado. Aprove-o Primeiro!"), 48,
                          common::shared().titulomsg);
    return;
  }
  fechaformulario(QStringLiteral("cadastro"));
  if (ui::FormBase* ordem = ui::forms().get(QStringLiteral("ordemretira"))) {
    auto* caixa = ordem->findChild<QLineEdit*>(QStringLiteral("t(0)"));
    if (caixa) caixa->setText(orcamento);
    ui::forms().show(QStringLiteral("ordemretira"));
    // Leaving the order-number box loads the order.
    if (caixa) {
      ordem->activateWindow();
      caixa->setFocus();
    }
    common::enviatecla(ui::vbKeyTab, true);
  }
  fechaformulario(QStringLiteral("avulsos"));
}

}  // namespace sales
