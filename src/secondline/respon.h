#pragma once
// "Responsáveis por Ordem de Serviço", as far as the main window needs it:
// the order (or valve batch) in hand, taken from codigoselecionado as the
// form loads and never editable, and the first responsible-person box.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;

namespace secondline {

class respon : public ui::FormBase {
  Q_OBJECT
 public:
  respon();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // T(0) the order, T(1) "Rast. Lotes".
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
};

}  // namespace secondline
