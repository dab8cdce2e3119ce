// The composition panel of the services register: the products and extra
// services a service consumes, picked from a list and kept with their
// quantities.
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "registers/amount_boxes.h"
#include "registers/cadserv/cadserv.h"
#include "registers/item_picker_record.h"
#include "registers/service_components_record.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {

using Lista = ConsultaItens::Lista;

// The namespace qualifier is needed: inside the class the bare name finds this one-argument member
// and hides the free function that takes the data control.
void cadserv::listacomponentes(const QString& codigo) { registers::listacomponentes(*dat0, codigo); }

// Leaves "3" (extras) or "2" (products) in the shared opcaoform, which Text1_Change reads later to
// know which list a typed text filters. It is set before the list is read, so it holds even when
// the read throws.
void cadserv::fonte(bool extras) {
  common::shared().opcaoform = extras ? QStringLiteral("3") : QStringLiteral("2");
  listaitens(*data4, {.lista = extras ? Lista::Extras : Lista::Produtos, .porcodigo = true});
}

// Loads the components of the service in t(0) and starts the picker on products. A failed load is
// reported and the panel still opens, since placing and showing it come after the catch.
void cadserv::servic_Click() {
  try {
    listacomponentes(t[0]->text());
    {
      // Checking the button would emit its signals; blocked, the product list is loaded once, by
      // the call to fonte below.
      const QSignalBlocker quieto(op[1]);
      op[1]->setChecked(true);
    }
    fonte(false);
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
  // Centres the panel, but never at a negative position: a panel 800 wide in a form 600 wide gives
  // -100, which becomes 0 and keeps its left edge visible.
  pan->move(qMax(0, (width() - pan->width()) / 2), qMax(0, (height() - pan->height()) / 2));
  pan->show();
  pan->raise();
}

// Button 0 lists the extras, the other index the products.
void cadserv::op_Click(int Index) {
  try {
    fonte(Index == 0);
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
}

// Filters the picker by the typed text. An empty text or one with an apostrophe returns early and
// leaves the list as it stands, so clearing the box does not bring the full list back.
void cadserv::Text1_Change() {
  const QString texto = Text1->text();
  if (texto.isEmpty() || texto.contains(u'\'')) return;
  // Shared with other handlers: salva_Click sets "6" and LI_DblClick clears it, and both values
  // end in the plain refresh below.
  const QString& opcao = common::shared().opcaoform;
  try {
    if (opcao == QLatin1String("1"))
      listaitens(*data4, {.lista = Lista::Servicos, .porcodigo = true, .contem = texto});
    else if (opcao == QLatin1String("2"))
      listaitens(*data4, {.lista = Lista::Produtos, .quantidade = true, .contem = texto});
    else if (opcao == QLatin1String("3"))
      listaitens(*data4, {.lista = Lista::Extras, .porcodigo = true, .contem = texto});
    else
      data4->refresh();
  } catch (const std::exception& e) {
    avisaerro(3, e);
  }
}

// Adds the picker's current row to the service. moveToCurrentRow has to succeed before the record
// set is read, as it puts the record on the row the user sees; a row with an empty code is
// ignored.
void cadserv::table3_DblClick() {
  if (!security::direitos().podegravar || !table3->moveToCurrentRow()) return;
  const db::RecordSet& rs = data4->recordset();
  const QString produto = rs[0].text();
  if (produto.isEmpty()) return;
  try {
    // A component the service has already is not added again.
    adicionacomponente(common::bnc(), t[0]->text(), produto, rs[1].text(), opv[0]->isChecked());
    // The composition is read again so that the new component shows in its grid.
    listacomponentes(t[0]->text());
  } catch (const std::exception& e) {
    avisaerro(4, e);
  }
}

// Escape closes the whole form. Any key but Enter, pressed on a QUANTIDADE cell by a user with the
// right to save, opens the quantity question instead of editing in the grid.
void cadserv::table2_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  // Enter, and keys of a user without the right, leave here with KeyAscii unchanged.
  if (KeyAscii == ui::vbKeyReturn || !security::direitos().podegravar) return;
  const QModelIndex atual = table2->currentIndex();
  // The move is tested last, so the record changes row only when the cell is a quantity.
  if (!atual.isValid() || table2->fieldOf(atual.column()).compare(QLatin1String("QUANTIDADE"), Qt::CaseInsensitive) != 0 ||
      !table2->moveToCurrentRow())
    return;
  KeyAscii = 0;
  const db::RecordSet& rs = dat0->recordset();
  // The two codes identify the row to update and are taken before the input box opens, so the
  // update does not depend on where the record stands after the answer.
  const QString servico = rs["SERVICO"].text();
  const QString produto = rs["PRODUTO"].text();
  const QString resposta = ui::dialogs().inputBox(QStringLiteral("Alterar a Quantidade?"), common::shared().titulomsg,
                                                  textonumero(rs["QUANTIDADE"].variant(), QString()));
  // An empty answer, 0 or no number keeps the quantity.
  const std::optional<double> quantidade = numerocaixa(resposta);
  if (!quantidade || *quantidade == 0) return;
  try {
    alteraquantidade(common::bnc(), servico, produto, *quantidade);
    dat0->refresh();
  } catch (const std::exception& e) {
    avisaerro(3, e);
  }
}

// Deletes a component after two questions, for users with the right to delete. The codes are read
// before the questions, and the grid is refreshed only after the deletion succeeds.
void cadserv::table2_DblClick() {
  if (!security::direitos().podeexcluir || !table2->moveToCurrentRow()) return;
  const db::RecordSet& rs = dat0->recordset();
  const QString servico = rs["SERVICO"].text();
  const QString produto = rs["PRODUTO"].text();
  const QString titulo = common::shared().titulomsg;
  // The second button, No, is the default, so pressing Enter through the questions deletes
  // nothing.
  const int pergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  if (ui::dialogs().msgBox(QStringLiteral("Registro Será Excluído?"), pergunta, titulo) != ui::vbYes) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), pergunta, titulo) != ui::vbYes) return;
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + servico + QStringLiteral(", "),
                        windowTitle(), QStringLiteral("false"));
  try {
    excluicomponente(common::bnc(), servico, produto);
    dat0->refresh();
  } catch (const std::exception& e) {
    avisaerro(5, e);
  }
}

}  // namespace registers
