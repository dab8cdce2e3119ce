#include "common/host_services.h"

#include <QToolBar>

#include "common/shared.h"
#include "platform/ui/form_registry.h"

namespace common {

HostServices& servicos() {
  static HostServices s;
  return s;
}

void resetHostServices() { servicos() = HostServices{}; }

void barraprincipal(bool visivel) {
  ui::FormBase* inicio = ui::forms().loaded(QStringLiteral("inicio"));
  if (!inicio) return;
  if (auto* bar = inicio->findChild<QToolBar*>(QStringLiteral("Toolbar1"))) bar->setVisible(visivel);
}

void ajudageral(const QString& legenda) {
  if (shared().ajudaexibida) return;
  if (servicos().ajudageral) servicos().ajudageral(legenda);
  shared().ajudaexibida = true;
}

}  // namespace common
