#pragma once
// The issuing-company chooser "Selecione o Cnpj": Ok makes the first ticked
// company the company in hand and reloads its fields, letterhead formulas,
// service-invoice provider and SIAFI code; Cancelar empties cnpjempresa.

#include "platform/ui/form_base.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace company {

class pegecnpj : public ui::FormBase {
  Q_OBJECT
 public:
  pegecnpj();

  void Form_Load() override;

  QTreeWidget* ListView1 = nullptr;  // one ticked row per company: CNPJ, name
  QLabel* Label2 = nullptr;          // "Cnpj:", then the CNPJ of the last ticked row
  QLabel* Label1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Ok"
  QPushButton* CommandXPFree2 = nullptr;  // "Cancelar"

  void ListView1_Click();
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
};

}  // namespace company
