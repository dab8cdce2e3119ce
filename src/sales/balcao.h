#pragma once
// "Pedidos de Balcão", the counter-sales form, as far as the forms that
// hand it a sale need it: on activation its tab control goes to its second
// tab and a sale number in codigoselecionado above zero goes into t(0) and
// is loaded (the client's code and name).

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;
class QTabWidget;

namespace sales {

class balcao : public ui::FormBase {
  Q_OBJECT
 public:
  balcao();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QTabWidget* SSTab1 = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(0) the sale, t(12) the client, t(1) the name

  // Leaving the sale box loads the sale of that number.
  void t_LostFocus(int Index);
};

}  // namespace sales
