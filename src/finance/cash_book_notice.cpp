/*
 * Puts the outcome of a cash-book posting before the user: a warning box for a notice that has
 * text, an information box for a settlement kept out of the book.
 */
#include "finance/cash_book_notice.h"

#include "common/shared.h"
#include "platform/ui/dialogs.h"

namespace finance {

void avisacaixa(const QString& aviso) {
  if (!aviso.isEmpty()) ui::dialogs().msgBox(aviso, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
}

// Builds the text apart from the box, so it can be had without opening a dialog.
QString mensagemsemcaixa(bool receber) {
  return QStringLiteral("Baixa gravada sem lançamento no Movimento do Caixa: a opção \"%1\" das Configurações do Sistema "
                        "está desligada (menu Configurações > Configurações do Sistema, aba \"Notas Fiscais\").")
      .arg(receber ? QStringLiteral("Lançar as Contas a Receber no Caixa") : QStringLiteral("Baixar as Contas a Pagar do Caixa"));
}

void avisasemcaixa(bool receber) { ui::dialogs().msgBox(mensagemsemcaixa(receber), ui::vbInformation | ui::vbOKOnly, common::shared().titulomsg); }

}  // namespace finance
