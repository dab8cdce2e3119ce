#pragma once
// What the main window offers the rest of the program through the shared
// hooks of common/host_services.h: the menu items free for everybody and
// the help routines.

namespace shell {

// Installs the hooks; the program calls it once at start-up.
void registerServices();

// Disables every item of the main window's menus (submenus and separators
// included) that no login has granted (its Tag is empty) and that table
// EVITARMENU does not list by caption; an item whose lookup fails is
// disabled too. Nothing is ever enabled here. Loads the main window when
// it is not loaded yet.
void aplicaevitarmenu();

}  // namespace shell
