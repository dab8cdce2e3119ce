/*
 * Checks the user's rights and passes a quote on to the note form. entreganota refuses first, then
 * stores the mode in the shared state, fetches the form, fills its code box and shows it, and
 * closes the client register last. The mode has to be stored before the form is fetched.
 */
#include "sales/quote_handover.h"

#include <QLineEdit>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "security/rights.h"

namespace sales {

bool podeemitirnotas() {
  return security::concedido(QStringLiteral("Notas Fiscais de Vendas Serie U"), QStringLiteral("pedidos"));
}

bool podeemitirordens() { return security::concedido(QStringLiteral("Ordens de Retirada"), QStringLiteral("ordemretira")); }

void fechaformulario(const QString& nome) {
  if (ui::forms().loaded(nome)) ui::forms().unload(nome);
}

bool entreganota(qint16 tipo, const QString& orcamento, QWidget& chamador) {
  if (!podeemitirnotas()) {
    common::exibemensagem(QStringLiteral("Sem autorização para Emitir Notas Fiscais!\rContate o Administrador do Sistema."), 0,
                          QString());
    return false;
  }
  chamador.setCursor(Qt::WaitCursor);
  // The note form works in this mode from its loading on.
  common::shared().tiponota = tipo;
  if (ui::FormBase* nota = ui::forms().get(QStringLiteral("pedidos"))) {
    // The box is looked up by its object name; a form without it is still shown, just not filled.
    auto* caixa = nota->findChild<QLineEdit*>(QStringLiteral("t(0)"));
    if (caixa) caixa->setText(orcamento);
    ui::forms().show(QStringLiteral("pedidos"));
    if (caixa) caixa->setFocus();
  }
  fechaformulario(QStringLiteral("cadastro"));
  chamador.unsetCursor();
  return true;
}

}  // namespace sales
