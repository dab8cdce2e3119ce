// The keys and focus of the note form's text and masked boxes.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>

#include "common/form_behaviour.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"

namespace fiscal {

// These handlers steer typing in the form's two arrays of boxes, t and m, each box known by its
// index. Gaining focus may fill, copy or clear a box before its text is selected. Enter is turned
// into a Tab once any check or padding is done, and Escape in a t box closes the form. Key codes
// arrive by reference, so a handler drops a key by setting it to 0.
void pedidos::t_Change(int Index) {
  if (Index == 2 && texto(2).size() == 5) t_LostFocus(2);
}

void pedidos::t_GotFocus(int Index) {
  common::Shared& s = common::shared();
  if (Index == 82)
    CommandXPFree22->setText(texto(82).isEmpty() ? QStringLiteral("Gravar Protocolo") : QStringLiteral("Apagar Protocolo"));
  if ((Index == 1 || Index == 3) && texto(Index).isEmpty())
    escreve(Index, ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  if (Index == 47) escreve(47, texto(13));
  if (Index == 17) escreve(17, texto(0));
  // Entering box 11 resets this flag, while numerodigitado is set later, by the first key typed
  // there other than Enter or Escape.
  if (Index == 11) estado.gradeligada = false;
  if (Index == 13) escreve(29, QString());
  if (Index != 29 && Index != 13 && s.tiponota != 4 && PANNATURA->isVisible()) PANNATURA->hide();
  if (Index == 10) s.opcaoform.clear();
  cce->setEnabled(Index != 0);
  if (t.exists(Index)) ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
}

void pedidos::t_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void pedidos::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    closeForm();
    return;
  }
  // Leaves before the Tab is sent, so Enter in box 49 does not move the focus on.
  if (Index == 49 && KeyAscii == ui::vbKeyReturn) return;
  if (KeyAscii == ui::vbKeyReturn) {
    if (Index == 11) {
      const int digitos = int(db::toDouble(common::configuracoes().configuracao.at(size_t(estado.indicedigitos))));
      const double valor = company::numerolocal(texto(11)).value_or(0);
      // With a width of 6, 42 becomes 000042, and text that gives no number becomes 000000. A
      // number longer than the width keeps all its digits.
      escreve(11, QString::number(std::llround(valor)).rightJustified(digitos, u'0'));
    }
    common::enviatecla(ui::vbKeyTab, true);
    return;
  }
  if (Index == 11) estado.numerodigitado = true;
}

void pedidos::m_GotFocus(int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); }

void pedidos::m_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void pedidos::m_KeyPress(int Index, int& KeyAscii) {
  const QString texto1 = m[Index]->text();
  if (KeyAscii == '.' || KeyAscii == ',') {
    // A separator already in the text is not accepted twice: with 1,5 in the box, a second comma
    // or a point is dropped.
    if (texto1.contains(QChar(KeyAscii)))
      KeyAscii = 0;
    else if (KeyAscii == '.')
      KeyAscii = texto1.contains(u',') ? 0 : common::filtranumero(KeyAscii);
  }
  if (KeyAscii != ui::vbKeyReturn) return;
  if (Index == 31) {
    t[47]->setFocus();
    return;
  }
  // An empty or zero box 6 keeps the focus, unless Combo7 shows a complementary note. No Tab is
  // sent in that case, even when the box is disabled.
  if (Index == 6 && Combo7->currentText() != NotaComplementar &&
      (texto1 == QLatin1String("0") || texto1.isEmpty())) {
    if (m[6]->isEnabled()) m[6]->setFocus();
    return;
  }
  common::enviatecla(ui::vbKeyTab, true);
}

}  // namespace fiscal
