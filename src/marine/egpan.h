#pragma once
// "Teste de EG/PAN/CP/Teste Turco": the workshop tests of one checklist's liferaft.
// Opened modally from the liferaft checklist with no arguments: it works
// on the liferaft road's ship, liferaft and checklist in hand.

#include "platform/ui/form_base.h"

class QGroupBox;
class QLabel;

namespace marine {

class egpan : public ui::FormBase {
  Q_OBJECT
 public:
  egpan();

  void Form_Load() override;

  QGroupBox* gr = nullptr;
  QLabel* Label1 = nullptr;  // the ship, liferaft and checklist in hand
};

}  // namespace marine
