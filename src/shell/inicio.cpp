/*
 * Builds a main window whose two menus hang from toolbar buttons and whose middle is an MDI area
 * for other forms. The constructor makes the widgets and the timer; Form_Load hides the menu
 * titles in the bar, installs the function that places forms and starts the timer. From then on a
 * tick may copy the settings file to the data folder, and unloading the window ends the program.
 */
#include "shell/inicio.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/shared.h"
#include "core/connection_set.h"
#include "core/settings_file.h"
#include "core/startup_state.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "platform/ui/status_bar.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace shell {

inicio::inicio() : ui::FormBase(QStringLiteral("inicio")) {
  setWindowTitle(QStringLiteral("Tarvendo"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menu = new QMenuBar(this);
  Principal = menu->addMenu(QStringLiteral("Principal"));
  Principal->setObjectName(QStringLiteral("Principal"));
  confg = menu->addMenu(QStringLiteral("Configur"));
  confg->setObjectName(QStringLiteral("confg"));
  QAction* senh = confg->addAction(QStringLiteral("Cadastro e Manutenção de Senhas"));
  senh->setObjectName(QStringLiteral("senh"));
  connect(senh, &QAction::triggered, this, [this] {
    Toolbar1->setVisible(false);
    common::shared().etapa = 1;
    ui::forms().show(QStringLiteral("cadsenha"), ui::ShowMode::Modal);
  });
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  // The two menus open from the toolbar, not from the menu bar.
  for (QMenu* m : {Principal, confg}) {
    auto* botao = new QToolButton(Toolbar1);
    botao->setText(m == Principal ? QStringLiteral("Arquivos") : QStringLiteral("Configurações"));
    botao->setMenu(m);
    botao->setPopupMode(QToolButton::InstantPopup);
    Toolbar1->addWidget(botao);
  }
  mdi = new QMdiArea(this);
  mdi->setObjectName(QStringLiteral("mdi"));
  StatusBar1 = new ui::StatusBarPanels(this, 2);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  layout->setMenuBar(menu);
  layout->addWidget(Toolbar1);
  layout->addWidget(mdi, 1);
  layout->addWidget(StatusBar1);
  resize(1024, 720);

  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(30000);
  connect(Timer1, &ui::ClockTimer::timeout, this, &inicio::Timer1_Timer);
}

void inicio::Form_Load() {
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou o Programa "), windowTitle(),
                        QStringLiteral("false"));
  // Hides only the titles in the menu bar; the toolbar buttons hold the same QMenu objects and
  // still open them.
  Principal->menuAction()->setVisible(false);
  confg->menuAction()->setVisible(false);
  // Forms of the program open inside the main window; windows of another
  // kind (dialogs such as the login, the wait window) keep their own.
  QPointer<QMdiArea> area = mdi;
  // The registry keeps this function, which may outlive the window: the QPointer then reads null
  // and the form shows as a window of its own.
  ui::forms().setFreeFormHost([area](ui::FormBase& form) {
    if (!area || form.windowType() != Qt::Widget) {
      form.show();
      form.raise();
      form.activateWindow();
      return;
    }
    // A form already in the area keeps its child window, so showing it again brings that one
    // forward instead of wrapping it twice.
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* w : area->subWindowList())
      if (w->widget() == &form) sub = w;
    if (!sub) sub = area->addSubWindow(&form);
    sub->show();
    area->setActiveSubWindow(sub);
  });
  Timer1->start();
}

void inicio::Form_QueryUnload(int&, int) {
  core::fechaconexoes();
  ui::shell().endProgram(0);
}

void inicio::Timer1_Timer() {
  // The shared data folder keeps a copy of this station's settings file.
  const core::StartupState& st = core::startup();
  const QString name = QString::fromLatin1(core::SettingsFileName);
  const QString mine = QDir(st.pastaprograma).filePath(name);
  const QString shared = QDir(st.pastadados).filePath(name);
  // The copy is made once: a file already in the data folder is not overwritten, even if this
  // station's settings change later. An empty pastadados must stop here, because the path built
  // from it would point into the current directory.
  if (st.pastadados.isEmpty() || QFile::exists(shared) || !QFile::exists(mine)) return;
  // QFile::copy carries over the source's permissions, so a read-only original would leave a
  // read-only copy without the second call. After a failed copy the next tick, 30 seconds later,
  // tries again.
  if (QFile::copy(mine, shared)) QFile::setPermissions(shared, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("inicio"), [] { return std::make_unique<inicio>(); });
}

}  // namespace shell
