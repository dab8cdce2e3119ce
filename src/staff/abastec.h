#pragma once
// The fuel-supply and delivery-manifest form, as far as the withdrawal
// order form needs it: it opens modally with nothing handed over.

#include "platform/ui/form_base.h"

namespace staff {

class abastec : public ui::FormBase {
  Q_OBJECT
 public:
  abastec();
};

}  // namespace staff
