#pragma once
// "Relatório de Não Conformidades": the non-conforming products of a ship's service order.
// Opened modally from the liferaft checklist with no arguments: it works
// on the liferaft road's ship, liferaft and checklist in hand.

#include "platform/ui/form_base.h"

class QGroupBox;
class QLabel;

namespace marine {

class Nconf : public ui::FormBase {
  Q_OBJECT
 public:
  Nconf();

  void Form_Load() override;

  QGroupBox* gr = nullptr;
  QLabel* Label1 = nullptr;  // the ship, liferaft and checklist in hand
};

}  // namespace marine
