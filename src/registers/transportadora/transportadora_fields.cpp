// The carrier register: what its boxes do while the user types and when
// they are left, the code proposed for a new carrier and the lookup of a
// code with its contacts and linked documents.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/numbered_error.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "registers/carrier_record.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "registers/fornec/fornec.h"
#include "registers/history_record.h"
#include "registers/transportadora/transportadora.h"
#include "security/rights.h"

namespace registers {

// Entering the code box proposes a code only when it is empty; a code already there is just passed
// through zeros again. If the proposal fails, the box stays empty and keeps no half-made value.
void transportadora::t_GotFocus(int Index) {
  if (Index != 0) return;
  if (t[0]->text().isEmpty()) {
    try {
      // Held apart from the box, so the form still knows its own proposal after the user types
      // over it.
      proposto_ = codigoproposto(common::bnc());
    } catch (const std::exception& e) {
      common::exibemensagem(platform::errorText(e));
      return;
    }
    t[0]->setText(proposto_);
  }
  t[0]->setText(zeros(t[0]->text(), 5));
}

void transportadora::t_KeyDown(int Index, int& KeyCode, int Shift) {
  if (Index == 18 && KeyCode == ui::vbKeyReturn && (Shift & ui::vbCtrlMask)) {
    // Ctrl+Enter leaves the remarks, where Enter makes a new line.
    KeyCode = 0;
    common::enviatecla(ui::vbKeyTab, true);
    return;
  }
  common::navegaseta(KeyCode);
}

void transportadora::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  // Ctrl+Enter arrives as character 10 and plain Enter as 13, so in the remarks a plain Enter goes
  // through as a new line, while in the other boxes it moves on.
  if (KeyAscii == (Index == 18 ? 10 : ui::vbKeyReturn)) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

void transportadora::t_LostFocus(int Index) {
  // The normalised text must be back in the box before the lookup, since buscacodigo reads t(0)
  // itself.
  QString texto = campodetransportador(Index, this->texto(Index));
  if (Index == 11 || Index == 14) common::formatadata(texto);
  escreve(Index, texto);
  if (Index == 0 && !texto.isEmpty()) buscacodigo();
}

void transportadora::buscacodigo() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  const QString codigo = t[0]->text();
  std::optional<Transportador> lido;
  db::LoadedRow versao;
  try {
    // The version is read before the row: a change landing between the two reads then pairs an
    // older version with newer data, never a newer version with older data, which would hide the
    // change.
    versao = versaodotransportador(common::bnc(), codigo);
    lido = letransportador(common::bnc(), codigo);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  // A code not on file is no error: the form is emptied and the typed code put back, ready for a
  // new carrier.
  if (!lido) {
    limpa();
    t[0]->setText(codigo);
    tela_.opened(codigo);
    return;
  }
  preenchtrans(lido);
  tela_.loaded(codigo, versao);
  ui::resumeNext([&] { listaemails(*Adodc1, codigo, TipoTransportador); });
  if (!common::itemprincipalativo(QStringLiteral("conse"))) {
    SSTab1->setTabVisible(2, false);
    return;
  }
  SSTab1->setTabEnabled(2, true);
  ui::resumeNext([&] {
    int consultados = 0;
    const std::vector<DocumentoHistorico> documentos = documentosdaparte(common::bnc6(), codigo, TipoTransportador, &consultados);
    listdocs->clear();
    // The count decides, not the list: at zero the list is left empty and the tab's visibility
    // stays as it was.
    if (consultados == 0) return;
    SSTab1->setTabVisible(2, true);
    mostradocumentos(*listdocs, documentos);
  });
}

}  // namespace registers
