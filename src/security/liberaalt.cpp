/*
 * Asks for the release password and compares it with the liberacao column of MULTAS. A match is
 * kept in configuracoes().senhaliberacao1, where code outside the dialog can find it after the
 * dialog hides. The dialog is hidden rather than unloaded, so Form_Activate, not Form_Load,
 * prepares it for each new showing.
 */
#include "security/liberaalt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "security/release_password.h"

namespace security {

liberaalt::liberaalt() : ui::FormBase(QStringLiteral("liberaalt")) {
  setWindowFlags(Qt::Dialog);
  ui::FormBuilder b(*this);
  panx = b.add<ui::FloatingPanel>(QStringLiteral("panx"));
  // Its close box hides the dialog.
  connect(panx, &ui::FloatingPanel::closed, this, [this] { hide(); });
  Label1 = b.add<QLabel>(QStringLiteral("Label1"), panx);
  Label1->setWordWrap(true);
  Label1->setMinimumWidth(360);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), panx);
  Text1->setEchoMode(QLineEdit::Password);
  CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), panx);
  CommandXPFree6->setText(QStringLiteral("Ok"));
  auto* inner = new QVBoxLayout(panx);
  inner->addWidget(Label1);
  inner->addWidget(Text1);
  inner->addWidget(CommandXPFree6);
  (new QVBoxLayout(this))->addWidget(panx);
  b.onClick(CommandXPFree6, &liberaalt::CommandXPFree6_Click);
  b.onKeyPress(Text1, &liberaalt::Text1_KeyPress);
}

void liberaalt::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  Text1->clear();
}

// Clears the box again because a hidden dialog keeps its text, and shows panx again because it may
// have been closed on its own since the last showing.
void liberaalt::Form_Activate() {
  setWindowTitle(QString());
  common::ajudageral(windowTitle());
  common::barraprincipal(false);
  panx->setVisible(true);
  panx->setCaption(QStringLiteral("Digite a Senha por Favor"));
  Text1->clear();
  Text1->setFocus();
}

void liberaalt::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // The window's close box hides the dialog; it stays loaded for the next call.
  if (UnloadMode == ui::vbFormControlMenu) {
    Cancel = 1;
    hide();
  }
}

// Enter is turned into a Tab, which moves the focus on from the box instead of confirming at once.
// Setting KeyAscii to 0 swallows the key in both branches.
void liberaalt::Text1_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    hide();
  }
}

// Reads the stored value afresh on each click. A failed read or an empty table returns early with
// the dialog still open; the other outcomes, a wrong password included, end in hide().
void liberaalt::CommandXPFree6_Click() {
  const QString titulo = common::shared().titulomsg;
  db::RecordSet rs;
  try {
    rs = common::bancsenha().query(QStringLiteral("SELECT liberacao FROM MULTAS"));
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível ler a senha de liberação: %1").arg(platform::errorText(e)), 48,
                          titulo);
    return;
  }
  if (rs.count() == 0) {
    common::exibemensagem(QStringLiteral("Senha ainda nao Cadastrada!!"), 48, titulo);
    return;
  }
  const db::Value guardada = rs["liberacao"];
  if (guardada.isNull()) {
    // A row with a null password also drops whatever release was kept from an earlier
    // confirmation.
    common::configuracoes().senhaliberacao1.clear();
    common::exibemensagem(QStringLiteral("Senha Ainda nao Cadastrada!!"), 48, titulo);
  } else if (confereliberacao(Text1->text(), guardada.text())) {
    // What is kept is the stored text, not what was typed.
    common::configuracoes().senhaliberacao1 = guardada.text();
  } else if (!umadasliberacoes(Text1->text())) {
    // The warning follows the answer liberaalteracao will give.
    common::exibemensagem(QStringLiteral("Senha Invalida!!"), 48, titulo);
  }
  hide();
}

}  // namespace security
