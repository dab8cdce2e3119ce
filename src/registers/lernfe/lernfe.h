#pragma once
// "Identifique o Produto": the item matcher the supplier-invoice import
// opens modally for an invoice item it cannot place. The user names the own
// material the supplier's product code stands for (typed, or chosen in the
// product picker), gives a unit factor where the units differ and stores
// the association; deletes the supplier's associations; or registers the
// item as a new material. The dialog loads no rights of its own: storing
// and deleting take the rights of the form that opened it, registering a
// material those of the materials register.

#include "platform/db/data_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/item_match_record.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace registers {

// Asks the user to place the invoice item and answers how the matcher
// closed, as it leaves codigoselecionado: "Ok" after "Associar" (whatever
// it stored), "S" after "Fechar", "s" after Esc in the code box, and ""
// when it was closed any other way. codigoselecionado is emptied first.
// Only "Ok" may have stored an association, so only then does the caller
// look it up again; "S", "s" and "" leave the item unplaced and the caller
// goes on with the next one.
QString identificaproduto(const ItemNfe& item);

class lernfe : public ui::FormBase {
  Q_OBJECT
 public:
  lernfe();

  // What the import sets before it shows the dialog: the item, the
  // supplier's code and description and the invoice unit in the labels,
  // the conversion frame disabled.
  void pergunta(const ItemNfe& item);

  void Form_Load() override;
  void Form_Activate() override;

  QLineEdit* Text1 = nullptr;  // the own material's code
  QLabel* Label2 = nullptr;    // the own material's description
  QLabel* Label3 = nullptr;    // the supplier's product code
  QLabel* Label5 = nullptr;    // the supplier's description
  // 0 and 2 the invoice unit, 1 and 3 the own material's unit.
  ui::ControlArray<QLabel> Label7{QStringLiteral("Label7")};
  QGroupBox* Frame1 = nullptr;                              // "Converte Unidade"
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // m(0) unit weight, m(1) the factor
  ui::DataGrid* DataGrid1 = nullptr;                        // the supplier's associations
  QPushButton* CommandXPFree1 = nullptr;                    // "Associar"
  QPushButton* Command1 = nullptr;                          // "Fechar"
  QPushButton* Command2 = nullptr;                          // "Cadastrar o Produto"
  ui::FloatingPanel* vbActiveContainer1 = nullptr;          // the registration panel
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};       // code, description, tax situation, NCM, date
  ui::ControlArray<QComboBox> C{QStringLiteral("C")};       // C(0) the unit
  QPushButton* Command3 = nullptr;                          // "Confirmar"
  db::DataControl* data1 = nullptr;

  void Text1_GotFocus();
  void Text1_KeyPress(int& KeyAscii);
  void Text1_LostFocus();
  void CommandXPFree1_Click();
  void Command1_Click();
  void DataGrid1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  // The supplier's associations, or those of one material.
  void lista(const QString& prodassoc = {});
  // Closes with the answer in codigoselecionado.
  void responde(const QString& resposta);

  ItemNfe item_;
};

}  // namespace registers
