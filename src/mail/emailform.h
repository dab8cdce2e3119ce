#pragma once
// The party address picker: the mail addresses kept for the party whose
// code stands in Text1 (of the kind in opcaoform), each with a tick box;
// "Ok" leaves the ticked ones in enderecosemail, joined by ";".

#include "platform/ui/form_base.h"
#include "platform/ui/widgets/list_view.h"

class QLineEdit;
class QPushButton;

namespace mail {

class EmailForm : public ui::FormBase {
  Q_OBJECT
 public:
  EmailForm();

  void Form_Activate() override;

  QLineEdit* Text1 = nullptr;             // the party code
  ui::ListView* ListView1 = nullptr;      // "Email", "Nome", "Cargo"
  QPushButton* CommandXPFree1 = nullptr;  // "Ok"

  void CommandXPFree1_Click();
};

}  // namespace mail
