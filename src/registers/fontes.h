#pragma once
// The register "Cadastro de Fontes E motivos de Troca": the lead sources
// offered by the client registers (table Fontes) and the reasons of part
// replacements (table MOTIVOS), each added by its box and "OK" and picked
// or deleted with a double click on its list.

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QLineEdit;
class QPushButton;

namespace registers {

enum class Descricoes;

class fontes : public ui::FormBase {
  Q_OBJECT
 public:
  fontes();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QLineEdit* t = nullptr;  // the source to add
  QPushButton* CommandXPFree1 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;  // sources
  db::DataControl* data1 = nullptr;
  QLineEdit* Text1 = nullptr;  // the reason to add
  QPushButton* CommandXPFree2 = nullptr;
  ui::DataGrid* DataGrid2 = nullptr;  // reasons
  db::DataControl* data2 = nullptr;

  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void DataGrid1_DblClick();
  void DataGrid2_DblClick();

 private:
  void adiciona(QLineEdit& caixa, db::DataControl& dados, Descricoes tabela);
  // Copies the picked text into the box and offers to delete its row.
  void escolhe(QLineEdit& caixa, ui::DataGrid& grade, db::DataControl& dados);
};

}  // namespace registers
