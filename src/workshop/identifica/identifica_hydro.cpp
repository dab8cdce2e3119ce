// The identification sheet's frame "Teste": the hydrostatic boxes m(0) to
// m(12), their key filter and the checks that run on leaving them.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/text_routines.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "workshop/hydro_checks.h"
#include "workshop/identifica/identifica.h"

namespace workshop {

// Handles the keys and the leaving of the indexed boxes m. Leaving a box copies all thirteen texts
// into one array, lets the check for that index change the array, and writes the differences back.
// Boxes 0, 1, 2 and 8 have a check; the others just refresh the caption. Box 8 can also approve or
// reprove the unit, which ends by moving the focus.
void identifica::m_GotFocus(int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); }

void identifica::m_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void identifica::m_KeyPress(int Index, int& KeyAscii) {
  const QString texto = m[Index]->text();
  // One decimal separator per number: with "12,5" in the box, a second comma or a dot is dropped.
  // A first dot skips filtranumero.
  if ((KeyAscii == '.' || KeyAscii == ',') && texto.contains(QChar(KeyAscii)))
    KeyAscii = 0;
  else if (KeyAscii == '.' && texto.contains(u','))
    KeyAscii = 0;
  else if (KeyAscii != '.')
    KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) common::enviatecla(ui::vbKeyTab, true);
}

void identifica::m_LostFocus(int Index) {
  Label1[14]->setText(t[6]->text() == QLatin1String("N2") ? QStringLiteral("Cap Max (V*PT)/1000")
                                                          : QStringLiteral("Cap. Max. 0.68xV(KG)"));
  CaixasTeste caixas;
  for (int i = 0; i < 13; ++i) caixas[size_t(i)] = m[i]->text();
  // The checks work on caixas alone, so nothing they compute shows until this runs.
  const auto escreve = [&] {
    for (int i = 0; i < 13; ++i)
      if (m[i]->text() != caixas[size_t(i)]) m[i]->setText(caixas[size_t(i)]);
  };
  switch (Index) {
    case 0:
      saipressaotrabalho(caixas, ch[10]->isChecked(), t[6]->text());
      escreve();
      break;
    case 1:
      saipesocheio(caixas, t[6]->text());
      escreve();
      break;
    case 2: {
      const bool iguais = saipesovazio(caixas);
      escreve();
      if (iguais) common::exibemensagem(QStringLiteral("A TARA Não deve ser Igual ao Peso Vázio!!"));
      break;
    }
    case 8: {
      // The boxes are written before the verdict, because both verdict methods press sheet buttons
      // and may move the focus. Any other result leaves the unit's status alone.
      const Deformacao d = saiexpansao(caixas);
      escreve();
      if (d == Deformacao::Reprova)
        reprovadeformacao();
      else if (d == Deformacao::Aprova)
        aprovadeformacao();
      break;
    }
    default:
      break;
  }
}

// The unit reproved or approved through the sheet's own buttons.
void identifica::reprovadeformacao() {
  reprov_Click();
  common::exibemensagem(QStringLiteral("Extintor foi Reprovado \rPorque O % de Diferença nas Expansões Ultrapassou a 10%"));
  const QString obs = marcadeformacao(t[11]->text(), true);
  if (obs != t[11]->text()) t[11]->setText(obs);
  if (OK->isVisible()) OK->setFocus();
}

void identifica::aprovadeformacao() {
  // Here the note in t[11] is updated before the button runs; reproving does it afterwards.
  const QString obs = marcadeformacao(t[11]->text(), false);
  if (obs != t[11]->text()) t[11]->setText(obs);
  aprov_Click();
  m[10]->setFocus();
}

}  // namespace workshop
