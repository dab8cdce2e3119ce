#pragma once
// The portal-transfer form, as far as the withdrawal order form needs it:
// loaded with an order in codigoselecionado it works on that one order;
// its frames gr and gr1 ("Enviar") are shown or hidden by the caller.

#include "platform/ui/form_base.h"

class QGroupBox;

namespace remote {

class transfer : public ui::FormBase {
  Q_OBJECT
 public:
  transfer();

  void Form_Load() override;

  QGroupBox* gr = nullptr;
  QGroupBox* gr1 = nullptr;
  QString ordem;  // the single service order worked on, or ""
};

}  // namespace remote
