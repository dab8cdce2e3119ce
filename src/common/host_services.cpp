#include "common/host_services.h"

#include <QToolBar>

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

}  // namespace common
