#pragma once
// A notice that closes itself as soon as it becomes active, offering the
// screen's general help on the way.

#include "platform/ui/form_base.h"

class QLabel;
class QListWidget;

namespace common {

class adj : public ui::FormBase {
  Q_OBJECT
 public:
  adj();

  void Form_Activate() override;

  QLabel* Label1 = nullptr;  // "Aguarde Carregando......"
  QListWidget* File1 = nullptr;
};

}  // namespace common
