// "Identificação de Extintor": the boxes as they are typed and left, the
// cylinder look-up on its number, the maintenance levels and the timer
// that derives the due dates.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/clock.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "secondline/ident/ident.h"
#include "secondline/ident1/ident1_failures.h"
#include "security/form_frame.h"

namespace secondline {

namespace {

void poe(QLineEdit* caixa, const QString& texto) {
  if (caixa->text() != texto) caixa->setText(texto);
}

}  // namespace

void ident::T_GotFocus(int Index) { ui::selectOnFocus(T[Index], ui::FocusSelection::UpToMaxLength); }

void ident::T_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void ident::T_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void ident::T_Change(int Index) {
  if (Index != 6) return;
  prazos.etapa = PrazosCilindro::Tipo;
  // Only a CO2 cylinder carries its own test pressure.
  M[5]->setEnabled(T[6]->text().contains(QLatin1String("CO2")));
}

void ident::T_LostFocus(int Index) {
  {
    QString texto = T[Index]->text();
    poe(T[Index], common::padronizatexto(texto));
  }
  switch (Index) {
    case 2: {
      // An empty entry date gets no verdict and stays empty.
      if (T[2]->text().isEmpty()) return;
      QString texto = T[2]->text();
      poe(T[2], common::formatadata(texto));
      if (!common::shared().datavalida) T[2]->setFocus();
      return;
    }
    case 5:
      T[13]->setFocus();
      return;
    case 3:
    case 4: {
      QString texto = T[Index]->text();
      poe(T[Index], common::formatamesano(texto));
      if (Index == 4) ultimoteste();
      return;
    }
    case 1:
      procuracilindro();
      return;
    default:
      return;
  }
}

// "Ult Teste" left: it must be given and read as a month and year or a
// year; then the timer derives the dates, and "Prox Tst" shows the next
// test from the order's exit date until it does.
void ident::ultimoteste() {
  if (!confereultimoteste(T[4])) return;
  prazos.etapa = PrazosCilindro::Datas;
  const auto provisorio = PrazosCilindro::testeprovisorio(T[4]->text(), ch[10]->isChecked(), T[12]->text(), ordemcarregada(),
                                                          saidadaordem(), ui::clock().today(), PrazosCilindro::Regra::Lote);
  if (provisorio) poe(T[12], *provisorio);
}

// The cylinder of T(1) in the batch (of the service, when one is chosen),
// of either line: a row found fills the boxes; none leaves them as they
// are for a new cylinder. The list shows the whole batch again after.
void ident::procuracilindro() {
  if (T[1]->text().isEmpty()) return;
  try {
    aponta(dt[1], consultacilindro(T[0]->text(), T[1]->text(), C[3]->currentText()));
    db::RecordSet& r = dt[1]->recordset();
    if (r.count() > 0) {
      r.moveFirst();
      mostracilindro(lecilindro(r));
    } else {
      common::shared().codigoselecionado = T[0]->text();
    }
  } catch (const db::DbError& e) {
    avisafalha(e);
  }
  try {
    aponta(dt[1], consultacilindrosp1(T[0]->text()));
  } catch (const db::DbError& e) {
    avisafalha(e);
  }
}

void ident::mostracilindro(const CilindroP1& c) {
  // In this order, each box's own rule running as it changes: the type asks
  // the timer, a change of level 3 unticks level 1.
  poe(T[1], c.numero);
  poe(T[3], c.fabricacao);
  poe(T[4], c.ultimoteste);
  poe(T[5], c.fabricante);
  poe(T[6], c.tipo);
  poe(T[7], c.capacidade);
  M[0]->setText(c.pressaotrabalho);
  M[5]->setText(c.pressaoteste);
  poe(T[9], c.proximainsp);
  poe(T[12], c.proximoteste);
  poe(T[13], c.selo);
  poe(T[8], c.ultimavistoriadora);
  for (int n = 8; n <= 10; ++n) ch[n]->setChecked(c.servicos[size_t(n)]);
}

void ident::C_KeyPress(int, int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  common::enviatecla(ui::vbKeyTab, true);
}

void ident::C_LostFocus(int) {
  const QString servico = C[3]->currentText();
  if (servico == QLatin1String("10006") || servico == QLatin1String("10007")) {
    poe(T[6], QStringLiteral("PQS"));
    poe(T[7], servico == QLatin1String("10006") ? QStringLiteral("1") : QStringLiteral("2"));
  }
}

void ident::ch_Click(int Index) {
  // Level 3 (the test) and level 1 (the inspection) exclude each other; a
  // change of level 3 derives the dates again.
  if (Index != 10) return;
  ch[8]->setChecked(false);
  prazos.etapa = PrazosCilindro::Datas;
}

void ident::ch_GotFocus(int Index) {
  if (Index == 8) ch[10]->setChecked(false);
}

void ident::tm_Timer() {
  if (prazos.etapa != PrazosCilindro::Tipo && prazos.etapa != PrazosCilindro::Datas) return;
  CamposPrazo c;
  c.t4 = T[4]->text();
  c.t6 = T[6]->text();
  c.t9 = T[9]->text();
  c.t12 = T[12]->text();
  // This form has no thread inspection box: a change of type always counts.
  c.roscas = true;
  c.nivel3 = ch[10]->isChecked();
  const auto leordem = [this] { return leordemprazo(*dt[0], T[0]->text()); };
  prazos.passo(c, {T[9], T[12], M[0], M[5], ch[10]}, leordem, ui::clock().today());
}

}  // namespace secondline
