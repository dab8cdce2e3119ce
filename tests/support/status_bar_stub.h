#pragma once
// The main window as the program's notices reach it: a form "inicio" with
// its status bar "StatusBar1", registered in the form registry and loaded,
// so what exibemensagem and informa write there can be read back.

#include <memory>

#include "platform/ui/form_base.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/status_bar.h"

namespace testsupport {

// Registers and loads the stand-in main window; its status bar.
inline ui::StatusBarPanels& barradestatus() {
  struct Principal : ui::FormBase {
    Principal() : ui::FormBase(QStringLiteral("inicio")) {
      auto* barra = new ui::StatusBarPanels(this, 2);
      barra->setObjectName(QStringLiteral("StatusBar1"));
    }
  };
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Principal>(); });
  return *ui::forms().get(QStringLiteral("inicio"))->findChild<ui::StatusBarPanels*>(QStringLiteral("StatusBar1"));
}

}  // namespace testsupport
