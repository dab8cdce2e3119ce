#pragma once
// What the shared dialogs need of the areas above this one: the logged
// user's name, the documents folder and the main window's general help.
// Those areas install them at start-up; each one left unset is skipped.

#include <QString>
#include <functional>

namespace common {

struct HostServices {
  // The logged user's name (the users area).
  std::function<QString()> usuariologado;
  // The data folder followed by its documents subfolder (start-up).
  std::function<QString()> pastadocumentos;
  // Offers the general help of the screen with this caption when it has not
  // been offered since the last form was loaded (the main window's help).
  std::function<void(const QString& legenda)> ajudageral;
};

HostServices& servicos();
void resetHostServices();

// Shows or hides the main window's toolbar, when the main window is loaded.
void barraprincipal(bool visivel);

}  // namespace common
