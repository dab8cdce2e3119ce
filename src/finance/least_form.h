#pragma once
// A screen opened by name before its own work is built: its caption and a
// "Sair" button, the main toolbar hidden while it is active and shown
// again as it closes.

#include "platform/ui/form_base.h"

class QPushButton;

namespace finance {

class FormaMinima : public ui::FormBase {
  Q_OBJECT
 public:
  FormaMinima(const QString& nome, const QString& legenda);

  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QPushButton* Sair = nullptr;
};

}  // namespace finance
