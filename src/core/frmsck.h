#pragma once
// The first run's window: the station becomes the installation's server
// (embedded or PostgreSQL) or a terminal of one, and the choice is left in
// the start-up settings for configuraconexao. A terminal finds its server
// through the maker's central server where the installation has one;
// otherwise the user types the server's connection in the frame
// "Conexão com o Servidor", checked before the window closes.

#include <QString>
#include <optional>

#include "core/settings_file.h"

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {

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
  // The embedded database in place of a server name; without it, the
  // server's certificate authority in Text1(1).
  QCheckBox* Check1 = nullptr;
  QPushButton* CommandXPFree4 = nullptr;
  // The terminal's own road: server Text1(4), port Text1(5), login
  // Text1(6), password Text1(7), shared data folder Text1(8) and the
  // server's certificate authority Text1(9) (empty: the data folder's).
  QGroupBox* GroupXPFree3 = nullptr;

  // The terminal's settings once its server answered on "OK".
  std::optional<SettingsFile> terminal;

 private:
  void Option1_Click();
  void Option2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void Text1_KeyPress(int Index, int& KeyAscii);
  void Text1_LostFocus(int Index);
  void Check1_Click();
  // The frames the choices call for, and the window sized to them.
  void mostraquadros();
  void centraliza();

  QLabel* rotuloca_ = nullptr;
  bool viacentral_ = false;  // the installation has a central server
};

}  // namespace core
