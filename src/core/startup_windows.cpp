#include "core/startup_windows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/frmsck.h"
#include "core/modelo.h"
#include "core/spash.h"
#include "platform/ui/form_registry.h"

namespace core {

void centre(QWidget& w) {
  if (QScreen* s = QGuiApplication::primaryScreen()) w.move(s->availableGeometry().center() - w.rect().center());
}

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("spash"), [] { return std::make_unique<spash>(); });
  registry.registerForm(QStringLiteral("modelo"), [] { return std::make_unique<modelo>(); });
  registry.registerForm(QStringLiteral("frmSck"), [] { return std::make_unique<frmSck>(); });
}

}  // namespace core
