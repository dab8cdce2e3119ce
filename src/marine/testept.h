#pragma once
// "Teste de Pressão": the pressure test of one checklist's liferaft.
// Opened modally from the liferaft checklist with no arguments: it works
// on the liferaft road's ship, liferaft and checklist in hand.

#include "platform/ui/form_base.h"

class QGroupBox;
class QLabel;

namespace marine {

class testept : public ui::FormBase {
  Q_OBJECT
 public:
  testept();

  void Form_Load() override;

  QGroupBox* gr = nullptr;
  QLabel* Label1 = nullptr;  // the ship, liferaft and checklist in hand
};

}  // namespace marine
