#pragma once
// "Editar Invoices": the invoice of liferaft services in hand, one per
// liferaft or one for all the liferafts of the ship. Opened modeless by
// the checklist with no arguments: it reads the liferaft road's values.
// On loading it opens the header in hand, or makes it, and ties the
// period's checklists and services to it.

#include "platform/ui/form_base.h"

class QGroupBox;
class QLabel;

namespace marine {

class invoices : public ui::FormBase {
  Q_OBJECT
 public:
  invoices();

  void Form_Load() override;

  QGroupBox* gr = nullptr;
  QLabel* Label4 = nullptr;  // the invoice's number
};

}  // namespace marine
