// The users authorised on the registers: "Autorizar" adds a pair of user
// and register, a double-click on the list removes one.

#include <QComboBox>

#include "common/keys.h"
#include "common/msgxp.h"
#include "finance/replan/replan.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/rights.h"

namespace finance {

void replan::Command1_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a gravar!"));
    return;
  }
  try {
    // A pair without a user or a register is passed over.
    autoriza(common::bnc(), Combo2->currentText(), Combo3->currentText());
    mostraautorizados(*Data2, true);
  } catch (const platform::NumberedError& e) {
    falhou(e);
  }
}

void replan::DataGrid1_DblClick() {
  const int linha = DataGrid1->row();
  if (linha < 0) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir?"))) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a Excluir!"));
    return;
  }
  try {
    desautoriza(common::bnc(), db::toInteger(Data2->recordset().valueAt(linha, 0)));
    DataGrid1->forget(linha);
  } catch (const platform::NumberedError& e) {
    falhou(e);
  }
}

}  // namespace finance
