#include "core/startup_state.h"

#include <QCoreApplication>

namespace core {

StartupState& startup() {
  static StartupState s = [] {
    StartupState fresh;
    fresh.pastaprograma = QCoreApplication::applicationDirPath();
    return fresh;
  }();
  return s;
}

void resetStartup() {
  startup() = StartupState{};
  startup().pastaprograma = QCoreApplication::applicationDirPath();
}

}  // namespace core
