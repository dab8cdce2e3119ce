#pragma once
// "Orçamentos avulsos", the quote form, as far as the forms that hand it a
// quote or a client need it: the code box t(0) takes codigorelacionado (a
// client code or a quote code) when the form loads, the year list List2
// holds the two-digit years from 1990 to this year with anoorcamento
// chosen, and for a client the quote-number list lis stands on
// numeroorcamento ("0": none).

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace sales {

class avulsos : public ui::FormBase {
  Q_OBJECT
 public:
  avulsos();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QComboBox* List2 = nullptr;  // the quote years
  QListWidget* lis = nullptr;  // the client's quote numbers
  // The option the opener left ("0" a new quote, "1" view one, "X" a
  // hand-held order), read with a client code.
  QString opcao;
};

// The two last digits of the year.
QString anocurto(int ano);

}  // namespace sales
