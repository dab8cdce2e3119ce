// Marking receivables as separated: the range of codes, else the chosen
// bank's receivables of the period or of any date. No control starts it.

#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "finance/cnab/cnab.h"
#include "finance/cnab/separation_record.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "security/rights.h"

namespace finance {

// The right to alter is tested first, the dates next and the confirmation last, so nothing is
// asked of a user who may not go on.
void cnab::marcaseparados() {
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
    return;
  }
  PedidoSeparacao p{t[4]->text(), t[3]->text(), {}, {}, {}, opt[1]->isChecked()};
  const QString inicio = t[1]->text(), fim = t[0]->text();
  // A range of codes wins over the period, and the dates are then not even read. With only one of
  // the two dates filled the period stays unset, and the bank's receivables of any date are
  // marked.
  if (!separaporfaixa(p) && !inicio.isEmpty() && !fim.isEmpty()) {
    const std::optional<QDateTime> de = common::readDayMonthYear(inicio);
    const std::optional<QDateTime> ate = common::readDayMonthYear(fim);
    if (!de || !ate) {
      common::exibemensagem(QStringLiteral("Data Inválida!"));
      return;
    }
    p.de = de->date();
    p.ate = ate->date();
  }
  // The second button, No, is the default, so pressing Enter at once changes nothing.
  if (ui::dialogs().msgBox(QStringLiteral("Confirme!! Estes Registros Não poderão mais ser Separados"),
                           ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, common::shared().titulomsg) != ui::vbYes)
    return;
  const db::RecordSet& bancos = data1->recordset();
  // With no current bank row `p.banco` stays empty, and separacontas then marks nothing unless a
  // range is given.
  if (bancos.isOpen() && bancos.count() > 0 && !bancos.eof() && !bancos.bof()) p.banco = bancoatual();
  try {
    separacontas(common::bnc(), p, filtro());
    if (!separaporfaixa(p)) data2->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Os registros não foram marcados: ") + platform::errorText(e));
  }
}

}  // namespace finance
