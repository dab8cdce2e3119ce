// The party typed or picked, its pick list, the duplicate check of the
// number and the filters of the cheque list.

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/text_routines.h"
#include "finance/cheq/cheq.h"
#include "finance/cheque_record.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/rights.h"

namespace finance {

// With neither option ticked, as after Form_Load, this is false and the clients are searched.
bool cheq::postos() const { return opc[0]->isChecked(); }

void cheq::mostrafiltro() {
  using F = registers::FiltroCheques;
  // Index 1 is "Pagos" and 2 is "Abertos"; anything else lists all the cheques.
  mostracheques(*cheque, opt[1]->isChecked() ? F::Pagos : opt[2]->isChecked() ? F::Pendentes : F::Todos);
}

void cheq::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  try {
    if (Index == 13) {
      // The check goes by number and party together, so the same number from another party passes.
      // It runs on the list's own control, which leaves the cheque found on show beside the
      // message.
      mostracheque(*cheque, t[13]->text(), t[0]->text());
      if (cheque->recordset().count() > 0) {
        common::exibemensagem(QStringLiteral("Cheque Já lançado!"));
        t[13]->clear();
        t[13]->setFocus();
      }
    } else if (Index == 0) {
      const QString codigo = codigodaparte(t[0]->text());
      t[0]->setText(codigo);
      registers::mostrapartes(*data7, postos(), codigo);
      // The save stores the text of Label1 as the client's name on the cheque, so this look-up
      // also decides what is written there.
      if (const std::optional<QString> nome = nomedaparte(common::bnc(), common::bnc5(), postos(), codigo))
        Label1->setText(*nome);
      mostrachequesdaparte(*cheque, codigo);
    }
  } catch (const db::DbError& e) {
    falhou(e);
  }
}

void cheq::opc_Click(int Index) {
  if (!security::direitos().podeconsultar) return;
  try {
    // Uses the index clicked, not postos(). The filter shown next replaces a list that was
    // narrowed to one party.
    registers::mostrapartes(*data7, Index == 0);
    mostrafiltro();
  } catch (const db::DbError& e) {
    falhou(e);
  }
}

void cheq::opt_Click(int) {
  if (!security::direitos().podeconsultar) return;
  try {
    mostrafiltro();
  } catch (const db::DbError& e) {
    falhou(e);
  }
}

// Both orders list the register by code.
void cheq::Option1_Click(int) {
  try {
    registers::mostrapartes(*data7, postos());
  } catch (const db::DbError& e) {
    falhou(e);
  }
}

void cheq::DBGrid2_DblClick() {
  // Moves the record set to the row selected in the grid; without it the code below could be read
  // from another row. It stops here when there is no such row.
  if (!DBGrid2->moveToCurrentRow()) return;
  t[0]->setText(data7->recordset()[0].text());
  pan->hide();
  // Focus returns to the party box so that leaving it runs t_LostFocus, which looks up the name
  // and lists the party's cheques.
  t[0]->setFocus();
}

void cheq::DBGrid2_KeyDown(int& KeyCode, int) {
  if (KeyCode == ui::vbKeyReturn) DBGrid2_DblClick();
}

}  // namespace finance
