#pragma once
// The About box "Sobre": what the system is for, its maker and its author.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLabel;
class QMenuBar;
class QPushButton;

namespace company {

class tarvendo : public ui::FormBase {
  Q_OBJECT
 public:
  tarvendo();

  QLabel* Label1 = nullptr;
  QLabel* Label4 = nullptr;                                   // the maker's line
  ui::ControlArray<QLabel> Label3{QStringLiteral("Label3")};  // the credit line
  QPushButton* cmd = nullptr;                                 // "&Ok"
  QMenuBar* menu = nullptr;
};

}  // namespace company
