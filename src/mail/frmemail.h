#pragma once
// frmEmail, the junk-mail cleaner of the mailboxes: so far only its
// window, shown modally by the registers that open it.

#include "platform/ui/form_base.h"

namespace mail {

class frmEmail : public ui::FormBase {
  Q_OBJECT
 public:
  frmEmail();
};

}  // namespace mail
