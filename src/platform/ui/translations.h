#pragma once
// Qt's own texts (standard buttons, dialogs) in Portuguese, whatever the
// system's locale.

class QTranslator;

namespace ui {

// Loads qtbase_pt_BR from Qt's translations folder into the running
// application; nullptr when the translations are not installed.
QTranslator* installQtTranslations();

}  // namespace ui
