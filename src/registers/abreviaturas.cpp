#include "registers/abreviaturas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/form_menus.h"
#include "registers/service_kinds_record.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace registers {

abreviaturas::abreviaturas() : ui::FormBase(QStringLiteral("abreviaturas")) {
  setWindowTitle(QStringLiteral("Abreviaturas"));
  // The help window it opens and closes brings the stored values back.
  setReactivatesAfterModal(true);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  sair = itemmenu(opcoes, "sair", "Sa&ir", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* grade = new QGridLayout(gr);
  grade->addWidget(b.add<QLabel>(QStringLiteral("Label1"), gr), 0, 0);
  grade->addWidget(b.add<QLabel>(QStringLiteral("Label2"), gr), 0, 1);
  control<QLabel>(QStringLiteral("Label1"))->setText(QStringLiteral("Serviço"));
  control<QLabel>(QStringLiteral("Label2"))->setText(QStringLiteral("Abreviatura"));
  for (int i = 0; i < 12; ++i) {
    QLineEdit* e = b.add(t, i, gr);
    e->setMaxLength(12);
    grade->addWidget(e, 1 + i / 2, i % 2);
    if (i % 2 == 1) {
      QPushButton* ajuda = b.add(chelp, i / 2, gr);
      ajuda->setText(QStringLiteral("?"));
      grade->addWidget(ajuda, 1 + i / 2, 2);
    }
  }
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Ok"));
  grade->addWidget(CommandXPFree1, 7, 0, 1, 3, Qt::AlignRight);

  // Enter and the arrows move on; Esc does nothing here.
  b.onKeyPress(t, [](int, int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) {
      KeyAscii = 0;
      common::enviatecla(ui::vbKeyTab, true);
    } else if (KeyAscii == ui::vbKeyEscape) {
      KeyAscii = 0;
    }
  });
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(t, [this](int Index) { ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength); });
  b.onLostFocus(t, &abreviaturas::t_LostFocus);
  b.onClick(CommandXPFree1, &abreviaturas::CommandXPFree1_Click);
  b.onClick(sair, [this] { closeForm(); });
  b.onClick(chelp, [this](int Index) { common::mostraajuda(Index, windowTitle()); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

void abreviaturas::Form_Load() {
  security::frameLoad(*this);
  try {
    garantetipos(common::bnc());
  } catch (const std::exception& e) {
    avisaerro(1, e);
  }
}

void abreviaturas::Form_Activate() {
  security::frameActivate(*this);
  mostra();
}

void abreviaturas::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void abreviaturas::mostra() {
  QStringList valores;
  // A table that cannot be read shows empty boxes.
  ui::resumeNext([&] { valores = letipos(common::bnc(), &lido_); });
  for (int i = 0; i < 12; ++i) t[i]->setText(valores.value(i));
}

void abreviaturas::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
}

void abreviaturas::CommandXPFree1_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a gravar!"), 48, common::shared().titulomsg);
    mostra();  // the refused typing goes
    return;
  }
  QStringList valores;
  for (QLineEdit* e : t) valores << e->text();
  try {
    if (!common::gravaperguntando(
            lido_,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              db::RowClaim conflito;
              if (gravatipos(common::bnc(), valores, lido, &conflito)) return std::nullopt;
              return conflito;
            },
            [&] { mostra(); }))
      return;
  } catch (const std::exception& e) {
    // Nothing changed anywhere; the form stays open with the typing.
    avisaerro(4, e);
    return;
  }
  closeForm();
}

}  // namespace registers
