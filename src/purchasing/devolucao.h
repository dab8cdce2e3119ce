#pragma once
// "Devolução de Mercadoria": goods a client sends back against one item of
// a sales note go back into stock. The entry checks the note, the product
// on it, the batch and the cost centre as they are left (devolucao.cpp);
// "&Ok" checks the return and writes it through the returns record, and
// "Imprimir Devoluções" prints the returns of a period (devolucao_save.cpp).

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}

namespace ui {
class DataGrid;
class MaskedEdit;
}  // namespace ui

namespace purchasing {

enum class TipoNota;
enum class ItensDaNota;

class devolucao : public ui::FormBase {
  Q_OBJECT
 public:
  devolucao();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // Option1(0) "Notas Serie A/U", (1) "Notas Serie B/U" on the form, (2)
  // "Nfe" inside the frame gr: the form keeps one of the three chosen.
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  QGroupBox* gr = nullptr;
  // t(0) note number, t(1) product, t(2) batch, t(3) date, t(4) cost centre.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::MaskedEdit* M = nullptr;                                         // the quantity returned
  QLabel* l = nullptr;                                                 // the product's description
  ui::DataGrid* table2 = nullptr;                                      // the note's items (data1)
  ui::DataGrid* table1 = nullptr;                                      // the returns (data2)
  ui::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};  // (0) "&Ok"
  ui::ControlArray<QPushButton> cm{QStringLiteral("cm")};              // (1) "&Sair"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};        // no action
  db::DataControl* data1 = nullptr;
  db::DataControl* data2 = nullptr;
  QAction* salvar = nullptr;  // bound to nothing
  QAction* imprimir = nullptr;
  QAction* sair = nullptr;

  void Option1_Click(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void M_KeyPress(int& KeyAscii);
  void Command1_Click(int Index);
  void table1_DblClick();
  void imprimir_Click();

  // The kind chosen.
  TipoNota tipo() const;

 private:
  void conferenota();
  void conferecusto();
  void confereproduto();
  void conferelote();
  void mostraitens(ItensDaNota quais);
};

}  // namespace purchasing
