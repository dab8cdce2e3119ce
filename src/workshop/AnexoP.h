#pragma once
// The Anexo P form, as far as the withdrawal order form needs it: it opens
// modally with nothing handed over.

#include "platform/ui/form_base.h"

namespace workshop {

class AnexoP : public ui::FormBase {
  Q_OBJECT
 public:
  AnexoP();
};

}  // namespace workshop
