// The order form's extra-service price panel: one of the extra service's
// three prices, or zero, goes into the line's unit and list price boxes.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "secondline/avulso1/avulso1.h"

namespace secondline {

void avulso1::c_Click(QCheckBox* caixa) {
  if (!caixa->isChecked()) return;
  for (QCheckBox* c : {c1, C2, c3, Check3D1})
    if (c != caixa) c->setChecked(false);
  const QString preco = numerotexto(lenumero(caixa->text()));
  M[0]->setText(preco);
  M[14]->setText(preco);
  if (command1[1]->isVisible()) command1[1]->setFocus();
}

void avulso1::Check3D1_Click() {
  if (!Check3D1->isChecked()) return;
  M[0]->setText(QStringLiteral("0"));
  M[14]->setText(QStringLiteral("0"));
  for (QCheckBox* c : {c1, C2, c3}) c->setChecked(false);
  if (command1[1]->isVisible()) command1[1]->setFocus();
}

void avulso1::command1_Click(int Index) {
  if (Index == 0) {
    salvartudo();
    // Whatever the save did, the boxes are ready for the next order.
    limpacabecalho();
    ck[0]->setChecked(true);
    ck[1]->setChecked(false);
    FEC_Click();
  }
  t[0]->setFocus();
}

}  // namespace secondline
