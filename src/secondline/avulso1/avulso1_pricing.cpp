// The order form's movement-type panel: an option chosen and confirmed
// puts the type's word before the line's description and prices the line
// from the post's own price row of the item, or else from the service and
// the post's discount.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/keys.h"
#include "platform/ui/keys.h"
#include "secondline/avulso1/avulso1.h"

namespace secondline {

void avulso1::Ok_Click() {
  M[0]->setText(QStringLiteral("0"));
  M[12]->setText(QStringLiteral("0"));
  int tipo = -1;
  for (int i = 0; i < 8 && tipo < 0; ++i)
    if (opt[i]->isChecked()) tipo = i;
  if (tipo >= 0) {
    t1[2]->setText(palavramovimento(opt[tipo]->text()) + QLatin1Char(' ') + t1[2]->text());
    const PrecosLinha p = precomovimento(common::bnc5(), common::bnc(), t[0]->text(), t1[0]->text(), tipo,
                                         descontoposto(common::bnc5(), t[0]->text()));
    if (p.original) M[14]->setText(numerotexto(*p.original));
    if (p.unitario) M[0]->setText(numerotexto(*p.unitario));
    if (p.desconto) M[12]->setText(numerotexto(*p.desconto));
  }
  // Priced either way, the panel closes and the quantity follows, so a
  // second "ok" never puts the word in twice.
  t1[1]->setFocus();
  panserv->hide();
}

void avulso1::opt_Click(int) {
  if (OK->isVisible()) OK->setFocus();
}

void avulso1::opt_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) OK->setFocus();
}

}  // namespace secondline
