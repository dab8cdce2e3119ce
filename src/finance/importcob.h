#pragma once
// "Importar Cobrança", where a bank's collection return file is applied to
// the titles. It opens, shows the toolbar's state as every form does and
// closes; reading return files comes with its own screen.

#include "platform/ui/form_base.h"

class QPushButton;

namespace finance {

class Importcob : public ui::FormBase {
  Q_OBJECT
 public:
  Importcob();

  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QPushButton* Sair = nullptr;
};

}  // namespace finance
