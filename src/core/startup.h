#pragma once
// The start routine of the main program: settings, first run, main
// connection, default company and its fiscal settings, and the database
// start-up that leads to the login.

#include "platform/numbered_error.h"
#include "platform/ui/step_runner.h"

namespace core {

// Runs the start of the program; returns when the database start-up has
// shown the wait window, or when the start ended (some failures end the
// program through ui::shell()).
void main();

// The report engine's data source, remade from the current settings;
// true when the engine can reach the catalogs.
bool criadsn();

// The settings file is put aside as server.dap.bak (so the next start asks
// for the databases again, and nothing is lost).
void guardaconfiguracao();

}  // namespace core
