#pragma once
// The equipment identification form, as far as the forms that open it
// need it: it opens with nothing handed over.

#include "platform/ui/form_base.h"

namespace workshop {

class identifica : public ui::FormBase {
  Q_OBJECT
 public:
  identifica();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;
};

}  // namespace workshop
