// The supplier register's tabs: what each loads when chosen, the picker
// of materials and the products the supplier supplies, and a linked
// document opened in the documents editor.

#include <QLineEdit>
#include <QTabWidget>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "registers/fornec/fornec.h"
#include "registers/list_row_record.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {

// Lists are loaded only when their tab is chosen, always for the code now in the box. Without a
// code the form goes back to the first tab, since there is no supplier to list for.
void fornec::SSTab1_Click() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) {
    SSTab1->setCurrentIndex(0);
    return;
  }
  switch (SSTab1->currentIndex()) {
    case 1:
      ui::resumeNext([&] { listapedidosdofornecedor(*data2, codigo); });
      break;
    case 2:
      ui::resumeNext([&] { listaprodutosdofornecedor(*prodfor, codigo); });
      // data2 holds the orders on tab 1 and the materials here. Each of the two tabs therefore has
      // to reload it when chosen, or it would show the other's rows.
      ui::resumeNext([&] { listamateriais(*data2); });
      PAN->show();
      Text1->setFocus();
      ui::resumeNext([&] { listafornecidos(*data3, codigo, Fornecidos::DaAba); });
      break;
    case 3:
      ui::resumeNext([&] { listanotasdofornecedor(*data1, codigo); });
      break;
    case 5:
      contatos->recebidos();  // the mail received from the supplier, newest first
      break;
    default:
      break;
  }
}

// Adds the material on the grid's current row to the supplier. The record set must first be moved
// to that row, because the two values are taken from its current record.
void fornec::DBGrid1_DblClick() {
  db::RecordSet& materiais = data2->recordset();
  if (materiais.count() == 0 || !DBGrid1->moveToCurrentRow()) return;
  const QString codigo = t[0]->text();
  try {
    // The fields are taken by position, so listamateriais must keep its first two columns in the
    // order acrescentaproduto expects.
    switch (acrescentaproduto(common::bnc(), codigo, materiais[0].text(), materiais[1].text(), security::direitos())) {
      case ProdutoAcrescentado::Acrescentado:
        break;
      case ProdutoAcrescentado::JaCadastrado:
        common::exibemensagem(QStringLiteral("Produto Já Cadastrado!"));
        break;
      case ProdutoAcrescentado::SemDireitoGravar:
        avisarecusa(RecusaParte::SemDireitoGravar);
        break;
    }
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O produto não foi acrescentado ao fornecedor: ") + platform::errorText(e));
  }
  // Runs after every outcome, a duplicate, a refusal or an exception included, so the grid is read
  // again from the tables.
  ui::resumeNext([&] { listaprodutosdofornecedor(*prodfor, codigo); });
}

void fornec::DBGrid1_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  // With no material to pick, Enter only reloads the supplier's products. Otherwise it acts as a
  // double click.
  if (data2->recordset().count() == 0)
    ui::resumeNext([&] { listaprodutosdofornecedor(*prodfor, t[0]->text()); });
  else
    DBGrid1_DblClick();
}

void fornec::DBGrid4_DblClick() {
  db::RecordSet& rs = prodfor->recordset();
  // Without the right to delete, or with an empty list, the double click does nothing and shows no
  // message.
  if (!security::direitos().podeexcluir || rs.count() == 0) return;
  // The second button, No, is the default, so a stray Enter declines either question.
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir?"), estilo, titulo) != ui::vbYes) return;
  // The record set is moved to the grid's row before the second question. If the move fails, that
  // question is not asked and nothing is deleted.
  if (!DBGrid4->moveToCurrentRow() || ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, titulo) != ui::vbYes) return;
  try {
    // The description is read from the current record while the row still exists, since arguments
    // are evaluated before the deletion runs.
    excluilinhadalista(common::bnc(), rs,
                       excluiu(security::usuario().usuariologado, rs[QStringLiteral("DESCRICAO")].text(), windowTitle()));
    // Reached only when the deletion did not throw. After a failure the grid keeps its rows and
    // the message explains why.
    prodfor->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O produto não foi excluído da lista do fornecedor: ") + platform::errorText(e));
  }
}

void fornec::Text1_Change() {
  const QString filtro = Text1->text();
  // An emptied box runs no query, so the rows of the last filter stay. Choosing the tab again
  // lists the materials without a filter.
  if (!filtro.isEmpty()) ui::resumeNext([&] { listamateriais(*data2, filtro); });
}

void fornec::Text1_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  common::enviatecla(ui::vbKeyTab, true);
}

void fornec::listdocs_DblClick() { contatos->editadocumento(); }

}  // namespace registers
