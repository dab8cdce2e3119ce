#pragma once
// The splash shown while the program loads.

#include "platform/ui/form_base.h"

namespace core {

class spash : public ui::FormBase {
  Q_OBJECT
 public:
  spash();
};

}  // namespace core
