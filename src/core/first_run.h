#pragma once
// The first run of a station without a settings file: it becomes the
// installation's server (embedded or PostgreSQL) or a terminal of one.

#include <QString>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {

// Shows frmSck and sets the station up. True when a terminal was set up (the
// settings file is written and the start-up settings filled); false when the
// window was closed without a choice or the terminal's server could not be
// found. The server route installs the server and ends the program.
bool configuraconexao();

// Installs a new server as frmSck left the settings: the catalogs and their
// tables (and, on PostgreSQL, the program's role and database), then the
// settings file, then starts Harbora and ends the program. Any failure is
// reported and ends the program with no settings file written.
void instalaservidor();

class frmSck : public ui::FormBase {
  Q_OBJECT
 public:
  frmSck();
  void Form_Load() override;
  void Form_Activate() override;

  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  QGroupBox* GroupXPFree1 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;
  QGroupBox* GroupXPFree2 = nullptr;
  // The embedded database in place of a server name.
  QCheckBox* Check1 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;

 private:
  void Option1_Click();
  void Option2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void Text1_KeyPress(int Index, int& KeyAscii);
  void Text1_LostFocus(int Index);
  void centraliza();
};

// The administrator's login for creating a new server's role and database:
// asked, used, never kept.
class logadmin : public ui::FormBase {
  Q_OBJECT
 public:
  logadmin();
  QLineEdit* usuario = nullptr;
  QLineEdit* senha = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancelar = nullptr;
};

}  // namespace core
