#pragma once
// "Reclamações de Cliente", the complaints form, as far as the forms that
// hand it a complaint need it: it takes the date in textoaux into t(7) and
// the client in codigoselecionado into t(0) with its name in t(1) when it
// loads, and on activation shows the client's complaint of that date.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;

namespace workshop {

class reclama : public ui::FormBase {
  Q_OBJECT
 public:
  reclama();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // t(0) client, t(1) name, t(7) date, t(2) attended, t(3) solved,
  // t(4) by whom, t(8) the complaint, t(9) the corrective actions.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
};

}  // namespace workshop
