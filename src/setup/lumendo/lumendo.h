#pragma once
// The company-registration program's one form: the first issuing company.

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace setup {

class Lumendo : public ui::FormBase {
  Q_OBJECT
 public:
  // Works on the company cursor opened by the program's start; a first
  // company takes `cnpj`, the one typed in the server's first run.
  explicit Lumendo(db::RecordSet& empresa, const QString& cnpj = {});
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  QCheckBox* Check1 = nullptr;
  QPushButton* command1 = nullptr;

  void command1_Click();

 private:
  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);

  db::RecordSet& empresa_;
  QString cnpjproposto_;
  bool filled_ = false;
};

// The lock that keeps a second copy from starting, in the program folder.
inline constexpr const char* LockFileName = "lumendo.lock";

// The program: settings file, connection, form. Returns its exit code.
int runLumendo();

}  // namespace setup
