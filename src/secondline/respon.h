#pragma once
// "Responsáveis por Ordem de Serviço", as far as its callers need it: the
// order (or valve batch) in hand, taken from codigoselecionado as the form
// loads and never editable, the first responsible-person box, and the
// frame "Responsável Válvulas" with its three boxes and its button, which
// the second-line identification closes.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;
class QPushButton;

namespace secondline {

class respon : public ui::FormBase {
  Q_OBJECT
 public:
  respon();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // T(0) the order, T(1) "Rast. Lotes"; T(14) "Formação de Lotes", T(15)
  // "Manutenção de Valv.", T(16) "Teste de Válvulas".
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  QPushButton* salva = nullptr;  // "&Salvar" of "Responsável Válvulas"
};

}  // namespace secondline
