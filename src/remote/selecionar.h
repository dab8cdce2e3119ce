#pragma once
// The picker of the web flags, "Separar Dados para Trelvix": the rows of
// one register (opcaoform "1" to "5") with their flags as ticks, listed
// again at every activation; "Ok" writes every listed row's tick back as
// its flag and closes. The transfer form opens it modally, with the
// salesman or the levels it chose in `filtro`.

#include <QString>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "remote/web_flags_record.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {
class ListView;
}

namespace remote {

class Selecionar : public ui::FormBase {
  Q_OBJECT
 public:
  Selecionar();

  void Form_Load() override;
  void Form_Activate() override;
  void Option2_Click(int Index);
  void Combo1_GotFocus();
  void Combo1_LostFocus();
  void CommandXPFree1_Click();  // "Listar"
  void seletranf_Click();       // "Marcar Tudo"
  void CommandXPFree2_Click();  // "Ok"

  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};
  QLabel* Label15 = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  ui::ListView* ListView1 = nullptr;
  QCheckBox* seletranf = nullptr;
  QPushButton* CommandXPFree2 = nullptr;

  RegistroWeb registro = RegistroWeb::Nenhum;
  // Set by the opener before the form is shown; the seller chooser
  // replaces the salesman when the user leaves it.
  FiltroWeb filtro;
};

}  // namespace remote
