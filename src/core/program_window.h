#pragma once
// The window a program shows while its own screens are still to come: it
// opens the connection set from the settings file and says what the
// program does and where it is connected; and Qt's own texts in Portuguese
// for every program.

#include <QString>

class QTranslator;

namespace core {

// Loads Qt's Brazilian Portuguese texts (standard buttons, file and print
// dialogs) from Qt's translations folder, whatever the system's language;
// every program calls it right after making its QApplication. The
// translator belongs to the application; nullptr when the translations are
// not installed (Qt's English texts stay).
QTranslator* installQtTranslations();

// Runs the program's event loop; returns its exit code.
int runProgramWindow(const QString& program, const QString& purpose);

}  // namespace core
