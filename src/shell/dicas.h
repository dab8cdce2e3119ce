#pragma once
// The tips window "Muito Complicado": the lessons of the maker's lesson page
// (a double click opens one), a short explanation, the way to the start
// page's questions, and the box with which a user says the window should
// not come back (a row of table DICAS with the user's name).

#include "platform/ui/form_base.h"
#include "platform/ui/widgets/floating_panel.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace shell {

class dicas : public ui::FormBase {
  Q_OBJECT
 public:
  dicas();
  void Form_Load() override;
  void Form_Activate() override;

  QGroupBox* fr = nullptr;
  QListWidget* List1 = nullptr;  // the lesson titles
  QListWidget* List2 = nullptr;  // hidden: the film of each title, in the same order
  QCheckBox* ch = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "<= Reduzir"
  QPushButton* CommandXPFree2 = nullptr;  // "=>"
  QPushButton* CommandXPFree3 = nullptr;  // "Não entendi nada"
  QPushButton* CommandXPFree4 = nullptr;  // "muito complicado"
  QPushButton* CommandXPFree5 = nullptr;  // "X"
  QLabel* Picture1 = nullptr;
  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // the explanation

  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void CommandXPFree5_Click();
  void List1_DblClick();
  void ch_Click();
};

}  // namespace shell
