#pragma once
// "Separar Dados CNAB400", where the titles of a collection remittance file
// are chosen. It opens, shows the toolbar's state as every form does and
// closes; choosing titles and writing files come with its own screen.

#include "platform/ui/form_base.h"

class QPushButton;

namespace finance {

class cnab : public ui::FormBase {
  Q_OBJECT
 public:
  cnab();

  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QPushButton* Sair = nullptr;
};

}  // namespace finance
