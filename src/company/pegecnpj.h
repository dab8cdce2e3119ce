#pragma once
// The issuing-company chooser "Selecione o Cnpj": Ok makes the first ticked
// company the company in hand as a whole (its fields, mail and NFC-e
// settings, letterhead formulas, service-invoice provider and SIAFI code,
// none where the SIAFI table lacks its city) and closes with modal result 1;
// a company that cannot be read changes nothing. Cancelar empties
// cnpjempresa.

#include "platform/ui/form_base.h"
#include "platform/ui/widgets/list_view.h"

class QLabel;
class QPushButton;

namespace company {

class pegecnpj : public ui::FormBase {
  Q_OBJECT
 public:
  pegecnpj();

  void Form_Load() override;

  ui::ListView* ListView1 = nullptr;  // one ticked row per company: CNPJ, name
  QLabel* Label2 = nullptr;           // "Cnpj:", then the CNPJ of the last ticked row
  QLabel* Label1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Ok"
  QPushButton* CommandXPFree2 = nullptr;  // "Cancelar"

  void ListView1_Click();
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
};

}  // namespace company
