#pragma once
// "Apagar Emails Recebidos": the purge of the clients' received mail year
// by year. One box per year that holds such mail (the six oldest); "Ok
// Apagar" deletes the ticked years after two confirmations, each year
// with its audit row. Opened modally by the client register only.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace mail {

class apagemail : public ui::FormBase {
  Q_OBJECT
 public:
  apagemail();

  void Form_Activate() override;

  QGroupBox* GroupXPFree1 = nullptr;  // "Selecione"
  ui::ControlArray<QCheckBox> c{QStringLiteral("c")};
  QPushButton* CommandXPFree1 = nullptr;  // "Ok Apagar"

  // The years offered again, each box's tag its year.
  void preenche();
  void CommandXPFree1_Click();
};

}  // namespace mail
