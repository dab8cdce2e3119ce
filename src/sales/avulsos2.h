#pragma once
// "Orçamentos Com Tópicos/Analítico", the topic quote editor, as far as the
// forms that hand it a quote or a client need it: an empty anoorcamento
// becomes this year when it loads; on activation a client code in
// codigorelacionado loads that client into t(0) and t(1), any other code
// (a topic quote's, with its "T") goes into t(0) and is taken.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;

namespace sales {

class avulsos2 : public ui::FormBase {
  Q_OBJECT
 public:
  avulsos2();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(0) the code, t(1) the client's name

  // The client of rsclientes into the form.
  void CARREGARCLIENTEAVULSO();
};

}  // namespace sales
