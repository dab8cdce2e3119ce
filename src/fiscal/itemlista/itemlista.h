#pragma once
// "Cadastrar Itens de Serviço": the register of the service-list items the
// note form offers on its service invoices. "OK" adds an item or changes a
// stored code's description, the two marking buttons set or clear every
// item's mark "Não Mostrar", the grid's cell button flips the current
// item's mark, and a double click fills the boxes with the item and offers
// to delete it. The note form opens it modally and reloads its combo after.
// Changes need the note form's rights, asked of the users area; the
// register loads none of its own.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QLineEdit;
class QPushButton;

namespace db {
class DataControl;
}

namespace ui {
class DataGrid;
}

namespace fiscal {

enum class RecusaItemLista;

class itemlista : public ui::FormBase {
  Q_OBJECT
 public:
  itemlista();

  void Form_Load() override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};                  // t(0) "Código:", t(1) "Descrição:"
  QPushButton* CommandXPFree1 = nullptr;                               // "OK"
  ui::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};  // (0) "Marc Tudo", (1) "DesMarc Tudo"
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* item1 = nullptr;  // every item, by code

  void t_KeyPress(int Index, int& KeyAscii);
  void CommandXPFree1_Click();
  void Command1_Click(int Index);
  // The cell button of the grid; the column is not looked at.
  void DataGrid1_ButtonClick(int ColIndex);
  void DataGrid1_DblClick();

 private:
  // Reads the items again into the grid.
  void lista();
  // Tells the user why a change was refused: false when it was.
  bool aceita(RecusaItemLista recusa);
  // The item of this code into the boxes, as stored now.
  void mostraitem(const QString& codigo);
  db::ScreenRow tela_;  // the item the boxes show, by its code
};

}  // namespace fiscal
