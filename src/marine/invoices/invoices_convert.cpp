// "Converter em Orç": the invoice in hand becomes a quote of the quote
// form, optionally with a billing notice, and may be opened there.

#include <QLabel>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "marine/estrada.h"
#include "marine/invoice_quote_record.h"
#include "marine/invoices/invoices.h"
#include "platform/db/error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

// The second button is the default, so pressing Enter answers No; only an explicit Yes returns
// true.
bool pergunta(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

}  // namespace

// Runs in stages that each can end the click: client check, audit row, conversion, refusals, then
// the optional billing notice and the optional move to the quote form.
void invoices::convorc_Click() {
  const EstradaBalsa& e = estrada();
  const QString cliente = e.clientebalsa;
  // Tested ahead of the audit call, so a ship with no client leaves no audit row.
  if (cliente.isEmpty()) {
    common::exibemensagem(
        QStringLiteral("Este Navio não Esta Vinculado a um Cliente do Cadastro de Clientes\r"
                       "Por Favor Volte ao Cadastro de Navios e Vincule a um Cliente!!"));
    return;
  }
  const int invoice = numero();
  const QString usuario = security::usuario().usuariologado;
  // Written before the conversion is tried, so a conversion that then fails or is refused has its
  // audit row too.
  security::gravaevento(usuario, QStringLiteral("Converteu invoice: %1 em orçamento").arg(invoice), windowTitle(),
                        QStringLiteral("false"));
  ConversaoInvoice c;
  try {
    c = converteinvoice(common::bnc(), common::bnc5(), common::bnc7(), invoice, cliente, ui::clock().today());
  } catch (const db::DbError& x) {
    ui::dialogs().msgBox(QStringLiteral("Erro %1 %2 na linha 0").arg(x.number()).arg(platform::errorText(x)), ui::vbExclamation,
                         common::shared().titulomsg);
    return;
  }
  // Both refusals return before the label and boxes are touched, leaving the form as it stood.
  if (c.recusa == ConversaoInvoice::ClienteNaoCadastrado) {
    common::exibemensagem(QStringLiteral("Cliente não Cadastrado!!"));
    return;
  }
  if (c.recusa == ConversaoInvoice::NumeroInvalido) {
    common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"));
    return;
  }
  if (c.cabecalho) Label4->setText(c.orcamento);
  preenche(false);
  if (pergunta(QStringLiteral("Deseja Informa Faturamento??"))) {
    // The second question comes up only when the quote already has a notice. With none, or on No,
    // substituir is false and avisafaturamento is still called.
    const bool substituir =
        temavisofaturamento(common::bnc7(), c.orcamento) &&
        pergunta(QStringLiteral("Já existe um Aviso de Faturamento Deseja Cancelar o Anterior e Fazer Este?"));
    avisafaturamento(common::bnc7(), c.orcamento, cliente, usuario, substituir);
    common::exibemensagem(QStringLiteral("Pronto!"));
  }
  // On No this form stays open, with the conversion already done.
  if (!pergunta(QStringLiteral("Deseja Ver o Orçamento??"))) return;
  common::shared().codigoselecionado = Label4->text();
  ui::FormBase* avulsos = ui::forms().get(QStringLiteral("avulsos"));
  // A null form or a missing t(0) box just skips the fill; the quote form is shown either way.
  if (auto* caixa = avulsos ? avulsos->findChild<QLineEdit*>(QStringLiteral("t(0)")) : nullptr) caixa->setText(Label4->text());
  ui::forms().show(QStringLiteral("avulsos"));
  ui::forms().unload(QStringLiteral("listaequip"));
  // Unloaded last because this is the form running the handler: no member is used after it.
  ui::forms().unload(QStringLiteral("invoices"));
}

}  // namespace marine
