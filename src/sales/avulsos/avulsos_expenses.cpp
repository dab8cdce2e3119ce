// The expense lines of a quote on the panel "Lançar Despesa ": lines of
// kind "X", never in the grid or the totals.

#include <QCheckBox>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/register_values.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

// Reloads the expense grid with the 'X' lines of the quote in hand, in item order. The column
// order is part of the contract with DataGrid2_DblClick, which takes field 0 as the description
// and field 1 as the quantity; a column put in front of them would make it delete by the wrong
// values.
void avulsos::apontadespesas() {
  despesas->setRecordSource(QStringLiteral("SELECT descricao, quantidade, custo FROM [XPRODUTOS ORC AVULSO] "
                                           "WHERE ORCAMENTO = ? AND NOVO = 'X' ORDER BY [NUMERO ITEM]"),
                            {codigo()});
  despesas->refresh();
}

void avulsos::CommandXPFree11_Click() {
  // This load sits inside resumeNext, unlike the reloads after a save or a delete, whose
  // exceptions end in a message box.
  ui::resumeNext([&] { apontadespesas(); });
  Group2->raise();
  Group2->move(Group2->x(), ui::twips(960));
  Group2->show();
  Text1->setFocus();
  mm[1]->setText(QStringLiteral("1"));
}

// Saves the typed expense. Rights and boxes are checked first, then the client, the creator of the
// quote and its closed state; the database write comes last. The boxes are cleared for the next
// line only when everything has succeeded, so a refusal keeps the typed description and amount.
void avulsos::CommandXPF10_Click() {
  if (!security::direitos().podegravar) {
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  if (Text1->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre a Descrição do Lançamento!"), 48);
    return;
  }
  // Blank boxes get their defaults before the amount is tested: an empty amount becomes "0" and is
  // stopped just below, while an empty quantity goes on as 1.
  if (mm[0]->text().isEmpty()) mm[0]->setText(QStringLiteral("0"));
  if (mm[1]->text().isEmpty()) mm[1]->setText(QStringLiteral("1"));
  if (valorcaixa(mm[0]) == 0) {
    ui::dialogs().msgBox(QStringLiteral("Entre o Valor do Lançamento!!"), ui::vbExclamation, common::shared().titulomsg);
    return;
  }
  // Kept from before the write, because gravadespesa can store the line under another number and
  // the two are compared afterwards.
  const QString orcamento = codigo();
  try {
    if (!registers::clienteexiste(common::bnc(), t[0]->text().left(5))) {
      common::exibemensagem(QStringLiteral("Cliente Não Cadatrado!! Impossivel Salvar!"), 48);
      return;
    }
    // A number with no stored quote gives no record, and the creator check is then passed over.
    if (const std::optional<OrcamentoLido> o = leorcamento(common::bnc7(), orcamento); o && somentequemfez(o->usuario)) {
      common::exibemensagem(mensagemcriador(o->usuario), 48);
      return;
    }
    EstadoOrcamentos& e = estado();
    // A closed quote needs the user's yes and the release from liberaalteracao; an open one needs
    // mudancaliberada. A refusal on either road ends here, before the write.
    if (e.orcamentofechado) {
      if (!common::confirma(QStringLiteral("Orçamento Fechado Deseja Abrir?"))) return;
      if (!security::liberaalteracao(0)) return;
      e.orcamentofechado = false;
      Check1->setChecked(false);
    } else if (!mudancaliberada()) {
      return;
    }
    Despesa d{t1[0]->text(), t[0]->text(), Text1->text(), orcamento, dinheirocaixa(mm[0]), valorcaixa(mm[1])};
    // True only until this form has a stored header: the first expense saved sets temcabecalho, so
    // the second one goes with false.
    d.novo = !temcabecalho;
    d.ordemvista = ordemvista(orcamento);
    // Shared by both duplicate cases. A no puts the quantity at 0 and returns to the description,
    // the value by which a duplicate is looked up.
    const auto substitui = [this] {
      if (common::confirma(QStringLiteral("Já existe este Lançamento! Deseja Substitui-lo?"))) return true;
      mm[1]->setText(QStringLiteral("0"));
      Text1->setFocus();
      return false;
    };
    const std::optional<qint64> existente = despesaexistente(common::bnc7(), orcamento, d.descricao);
    if (existente && !substitui()) return;
    DespesaGravada gravada = gravadespesa(common::bnc7(), d, existente, ui::clock().now());
    // The same line written meanwhile, by another station: asked about as
    // one found before.
    if (gravada.existente) {
      if (!substitui()) return;
      // The second call carries the id that the first one reported, so the line is written over
      // the one just found.
      gravada = gravadespesa(common::bnc7(), d, gravada.existente, ui::clock().now());
    }
    // An empty number means that the quote got none. The return comes before temcabecalho and
    // orcamentocarregado change, so the form does not take the quote for a stored one.
    if (gravada.orcamento.isEmpty()) {
      common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"), 48);
      return;
    }
    // A number changed during the write is handled before the form's state follows it. The reload
    // at the end asks codigo() again and does not use the local orcamento.
    if (gravada.orcamento != orcamento) numerotomado(orcamento, gravada.orcamento, gravada.tomadopor);
    temcabecalho = true;
    orcamentocarregado = gravada.orcamento;
    seguecabecalho();
    apontadespesas();
  } catch (const std::exception& ex) {
    ui::dialogs().msgBox(platform::errorText(ex), ui::vbExclamation, windowTitle());
    return;
  }
  Text1->clear();
  mm[0]->setText(QStringLiteral("0"));
  mm[1]->setText(QStringLiteral("1"));
  Text1->setFocus();
}

// Deletes the expense line under the double click. The grid must first move its recordset to that
// row, because the values for the deletion are read from the current record.
void avulsos::DataGrid2_DblClick() {
  if (!DataGrid2->moveToCurrentRow()) return;
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"), 48);
    return;
  }
  if (estado().orcamentofechado) {
    common::exibemensagem(QStringLiteral("Orçamento Já foi Encerrado!"), 48);
    return;
  }
  const db::RecordSet& rs = despesas->recordset();
  try {
    // Without a stored header there is no creator to compare, so the lookup is skipped and o stays
    // empty.
    if (const std::optional<OrcamentoLido> o = temcabecalho ? leorcamento(common::bnc7(), codigo()) : std::nullopt;
        o && somentequemfez(o->usuario)) {
      common::exibemensagem(mensagemcriador(o->usuario), 48);
      return;
    }
    if (!common::confirma(QStringLiteral("Confirme??"))) return;
    if (!mudancaliberada()) return;
    // The line is identified by quote, description and quantity, as the grid's query does not
    // select the item number.
    excluidespesas(common::bnc7(), codigo(), rs[0].text(), rs[1].toDouble());
    apontadespesas();
  } catch (const std::exception& ex) {
    ui::dialogs().msgBox(platform::errorText(ex), ui::vbExclamation, windowTitle());
  }
}

}  // namespace sales
