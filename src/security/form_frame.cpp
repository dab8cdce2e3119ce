#include "security/form_frame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace security {

void frameLoad(ui::FormBase& form) {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(form);
  gravaevento(usuario().usuariologado, QStringLiteral("Acessou "), form.windowTitle(), QStringLiteral("false"));
}

void frameActivate(ui::FormBase& form, QWidget* gr) {
  common::barraprincipal(false);
  carregapermissoes(form.objectName());
  ponteiropadrao();
  // A panel its form's layout keeps in the middle is already placed.
  const QLayout* arranjo = gr && gr->parentWidget() ? gr->parentWidget()->layout() : nullptr;
  if (gr && !(arranjo && arranjo->indexOf(gr) >= 0))
    gr->move(form.width() / 2 - gr->width() / 2, form.height() / 2 - gr->height() / 2);
  common::ajudageral(form.windowTitle());
}

void frameQueryUnload() { common::barraprincipal(true); }

void frameUnload(ui::FormBase& form, const QString& acao) {
  gravaevento(usuario().usuariologado, acao, form.windowTitle(), QStringLiteral("false"));
}

bool frameKeyPress(ui::FormBase& form, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    KeyAscii = 0;
    return true;
  }
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    form.closeForm();
    return true;
  }
  return false;
}

void frameKeys(ui::FormBuilder& b, ui::FormBase& form, QLineEdit* field) {
  ui::FormBase* f = &form;
  b.onKeyPress(field, [f](int& KeyAscii) { frameKeyPress(*f, KeyAscii); });
  b.onKeyDown(field, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  frameSelectOnFocus(b, field);
}

void frameSelectOnFocus(ui::FormBuilder& b, QLineEdit* field, ui::FocusSelection how) {
  b.onGotFocus(field, [field, how] { ui::selectOnFocus(field, how); });
}

QMenu* frameHelpMenu(ui::FormBase& form, QMenuBar* bar) {
  QMenu* ajuda = bar->addMenu(QStringLiteral("&?"));
  QAction* conteudo = ajuda->addAction(QStringLiteral("Conteúdo"));
  conteudo->setObjectName(QStringLiteral("Conteudo"));
  conteudo->setShortcut(QKeySequence(Qt::Key_F1));
  QObject::connect(conteudo, &QAction::triggered, &form, [] { common::abrepaginavideoaulas(); });
  QAction* tarvo = ajuda->addAction(
      QStringLiteral("Sobre o %1 %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
  tarvo->setObjectName(QStringLiteral("tarvo"));
  tarvo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  QObject::connect(tarvo, &QAction::triggered, &form, [] {
    if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
  });
  return ajuda;
}

void ponteiropadrao() {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace security
