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
    // A pair without a user or a register is passed over, and one the list
    // shows already is left as it is. One that another station (or another
    // screen of this one) authorised since the list was read is told.
    const QString usuario = Combo2->currentText(), caixa = Combo3->currentText();
    const bool mostrada = listaautoriza(Data2->recordset(), usuario, caixa);
    if (autoriza(common::bnc(), usuario, caixa) == Autorizacao::JaExistia && !mostrada)
      common::exibemensagem(QStringLiteral("O usuário %1 já tinha sido autorizado no caixa %2 por outra estação ou outra tela "
                                           "desta, enquanto esta autorização era gravada: nada foi gravado de novo.")
                                .arg(usuario, caixa));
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
