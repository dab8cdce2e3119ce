/*
 * Keeps one set of callbacks that other areas fill in, and reaches the main window by its
 * registered name, doing without either when it is absent.
 */
#include "common/host_services.h"

#include <QAction>
#include <QToolBar>

#include "common/shared.h"
#include "platform/ui/form_registry.h"

namespace common {

HostServices& servicos() {
  static HostServices s;
  return s;
}

// Assigning a fresh value empties the callbacks in place, so references obtained from servicos()
// stay valid.
void resetServicos() { servicos() = HostServices{}; }

void barraprincipal(bool visivel) {
  ui::FormBase* inicio = ui::forms().loaded(QStringLiteral("inicio"));
  if (!inicio) return;
  if (auto* bar = inicio->findChild<QToolBar*>(QStringLiteral("Toolbar1"))) bar->setVisible(visivel);
}

QAction* itemprincipal(const QString& nome) {
  ui::FormBase* inicio = ui::forms().loaded(QStringLiteral("inicio"));
  return inicio ? inicio->findChild<QAction*>(nome) : nullptr;
}

bool itemprincipalativo(const QString& nome) {
  const QAction* item = itemprincipal(nome);
  return !item || item->isEnabled();
}

void ajudageral(const QString& legenda) {
  if (shared().ajudaexibida) return;
  if (servicos().ajudageral) servicos().ajudageral(legenda);
  // Set even when no help is installed, so help installed later is not offered until the flag is
  // cleared.
  shared().ajudaexibida = true;
}

void mostraajuda(int botao, const QString& tela) {
  if (servicos().mostraajuda) servicos().mostraajuda(botao, tela);
}

}  // namespace common
