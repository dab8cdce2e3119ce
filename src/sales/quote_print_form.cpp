// The quote form's print: the format options, "Imprimir" and its menu item.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/ui/dialogs.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_boxes.h"
#include "sales/quote_coupon.h"
#include "sales/quote_print.h"
#include "security/release_password.h"

namespace sales {

void avulsos::opx_Click(int Index) {
  if (Index != 7 || t[18]->text().trimmed().size() > 4) return;
  ui::dialogs().msgBox(
      QStringLiteral("Se faz necessario ter um vendedor DEVIDAMENTE CADASTRADOR NO SISTEMA para imprimir este Laouyt"),
      ui::vbOKOnly | ui::vbExclamation, common::shared().titulomsg);
  t[18]->setFocus();
}

void avulsos::CommandXPFree3_Click() {
  if (opx[4]->isChecked() && cb1->currentText().isEmpty()) {
    common::exibemensagem(
        QStringLiteral("Esta Opção Requer que o orçamento esteja com aprovação inicial e uma Transportadora selecionada!!"));
    return;
  }
  QString& documento = common::relatorio().nomeexportacao;
  documento = t[0]->text() + List2->currentText() + (lis->currentItem() ? lis->currentItem()->text() : QString());
  const int formato = formatoescolhido();
  if (formato == 7 && !security::liberaalteracao(0)) return;
  // The quote prints the totals the form shows, recounted from its lines
  // as a save recounts them, whether or not it was saved since.
  common::shared().etapa = 2;
  Timer1_Timer();
  if (formato == 6)
    imprimecupom(documento, impressoradeorcamento());
  else
    imprimeorcamento(QString(documento), formato, cb1->currentText().left(5), {},
                     TotaisOrcamento{dinheirocaixa(M[6]), dinheirocaixa(TOTAL)});
}

}  // namespace sales
