// "Lançar P1": the date and month/year boxes, and the timer that derives
// the cylinder's next inspection and next test.

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/masked_edit.h"
#include "secondline/ident1.h"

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
  const QString t4 = caixa->text();
  const common::Shared& s = common::shared();
  if (t4.isEmpty()) {
    caixa->setFocus();
    return false;
  }
  if (t4.size() > 4 && !common::readDayMonthYear(QStringLiteral("01/") + t4)) {
    common::exibemensagem(QStringLiteral("Data Inválida!"), 48, s.titulomsg);
    caixa->clear();
    caixa->setFocus();
    return false;
  }
  if (t4.size() == 4 && !common::readDayMonthYear(QStringLiteral("01/01/") + t4)) {
    common::exibemensagem(QStringLiteral("Data Inválida!"), 48, s.titulomsg);
    return false;
  }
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
  // The order of T(0), read into dt(0), which stays on it.
  const auto leordem = [this]() {
    OrdemPrazo o;
    try {
      const Consulta q = consultaordemp1(T[0]->text());
      dt[0]->setRecordSource(q.sql, q.params);
      dt[0]->refresh();
    } catch (const db::DbError&) {
      // Read as an order that is not there; the tick has no message.
      return o;
    }
    o.achou = ordemcarregada();
    o.saida = saidadaordem();
    return o;
  };
  const EfeitoPrazo e = prazos.passo(c, leordem, ui::clock().today());
  if (e.t9 && *e.t9 != T[9]->text()) T[9]->setText(*e.t9);
  if (e.t12 && *e.t12 != T[12]->text()) T[12]->setText(*e.t12);
  if (e.limpam0m5) {
    M[0]->clear();
    M[5]->clear();
  }
  if (e.marcanivel3) ch[10]->setChecked(true);
  if (e.limpadepois) prazos.etapa = PrazosCilindro::Parado;
}

}  // namespace secondline
