#pragma once
// The window a program shows while its own screens are still to come: it
// opens the connection set from the settings file and says what the
// program does and where it is connected.

#include <QString>

namespace core {

// Runs the program's event loop; returns its exit code.
int runProgramWindow(const QString& program, const QString& purpose);

}  // namespace core
