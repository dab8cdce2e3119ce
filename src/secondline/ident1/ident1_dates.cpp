// "Lançar P1": the date and month/year boxes, and the timer that derives
// the cylinder's next inspection and next test.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/masked_edit.h"
#include "secondline/ident1/ident1.h"

namespace secondline {

// "Data Entrada" and "Data Finalização": a typed date normalised; one that
// is no date gives today. An empty box stays empty.
void ident1::datacompleta(int Index) {
  QLineEdit* caixa = T[Index];
  if (caixa->text().isEmpty()) return;
  QString texto = caixa->text();
  const QString data = common::formatadata(texto);
  caixa->setText(data.isEmpty() ? ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")) : data);
}

// "M/A Fabric" and "Ult Teste": short entries expanded; the last test is
// checked and asks the timer for the next dates. False ends the handler.
bool ident1::mesano(int Index) {
  QLineEdit* caixa = T[Index];
  const QString expandido = expandemesano(caixa->text());
  if (expandido != caixa->text()) caixa->setText(expandido);
  if (Index != 4) return true;
  if (!confereultimoteste(caixa)) return false;
  const QString t4 = caixa->text();
  prazos.etapa = PrazosCilindro::Datas;
  const auto provisorio = PrazosCilindro::testeprovisorio(t4, ch[10]->isChecked(), T[12]->text(), ordemcarregada(),
                                                          saidadaordem(), ui::clock().today());
  if (provisorio) T[12]->setText(*provisorio);
  return true;
}

void ident1::tm_Timer() {
  if (prazos.etapa != PrazosCilindro::Tipo && prazos.etapa != PrazosCilindro::Datas) return;
  CamposPrazo c;
  c.t4 = T[4]->text();
  c.t6 = T[6]->text();
  c.t9 = T[9]->text();
  c.t12 = T[12]->text();
  c.reprovado = OP[1]->isChecked();
  c.roscas = ch[2]->isChecked();
  c.nivel3 = ch[10]->isChecked();
  const auto leordem = [this] { return leordemprazo(*dt[0], T[0]->text()); };
  prazos.passo(c, {T[9], T[12], M[0], M[5], ch[10]}, leordem, ui::clock().today());
}

}  // namespace secondline
