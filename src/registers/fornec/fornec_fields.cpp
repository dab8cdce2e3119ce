// The supplier register: what the fields do while the user types and when
// they are left, the code-box lookup and the split of several addresses
// among them.

#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/numbered_error.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_contacts_record.h"
#include "registers/fornec/fornec.h"
#include "security/rights.h"

namespace registers {

// Entering a box puts away the materials picker that SSTab1_Click shows on the products tab.
void fornec::t_GotFocus(int) { PAN->hide(); }

void fornec::t_KeyDown(int Index, int& KeyCode, int Shift) {
  if (Index == Fornecedor::Obs && KeyCode == ui::vbKeyReturn && (Shift & ui::vbCtrlMask)) {
    // Ctrl+Enter leaves the remarks, where Enter makes a new line.
    KeyCode = 0;
    common::enviatecla(ui::vbKeyTab, true);
    return;
  }
  common::navegaseta(KeyCode);
}

void fornec::t_KeyPress(int Index, int& KeyAscii) {
  // The remarks skip what follows, so Enter stays in the text and Escape does not close the form
  // from there.
  if (Index == Fornecedor::Obs) return;
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

void fornec::t_DblClick() { t[0]->setEnabled(true); }

// The box is rewritten first by campodefornecedor, so the test for ";" sees the corrected text and
// not what was typed.
void fornec::t_LostFocus(int Index) {
  escreve(Index, campodefornecedor(Index, texto(Index)));
  if (Index == Fornecedor::Email && t[Index]->text().contains(u';')) separaemails();
  if (Index == Fornecedor::Codigo) buscacodigo();
}

void fornec::separaemails() {
  // The addresses are stored under the supplier's code. With a blank code nothing is saved and the
  // box keeps its whole list.
  const QString codigo = t[0]->text();
  if (codigo.trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Fornecedor Sem Código Impossivel Salvar o Email!!"), 48, QString());
    return;
  }
  const QString texto = t[Fornecedor::Email]->text();
  try {
    // A false result is reported as the missing right to save, other failures arrive as
    // exceptions. Both return before the box is cut, so no typed address is lost.
    if (!gravaemailsdaparte(common::bancmail(), codigo, TipoFornecedor, texto, security::direitos())) {
      avisarecusa(RecusaParte::SemDireitoGravar);
      return;
    }
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  // Only the first address stays in the box, once all of them are stored: "a;b;c" leaves "a", and
  // ";b" leaves it empty.
  t[Fornecedor::Email]->setText(texto.section(u';', 0, 0));
  ui::resumeNext([&] { listaemails(*Adodc1, codigo, TipoFornecedor); });
}

}  // namespace registers
