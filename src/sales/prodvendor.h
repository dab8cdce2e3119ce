#pragma once
// "Comissão Por Produtos": a salesman's own commission rates per item. The
// register opens it modally for the salesman whose code it wrote into
// codigoselecionado; an item code typed shows its description, "Ok" adds
// or overwrites the item's row, and a double click on the grid deletes one.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace sales {

class prodvendor : public ui::FormBase {
  Q_OBJECT
 public:
  prodvendor();

  void Form_Load() override;
  void Form_Activate() override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};       // t(3) the item, t(15) its description
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // m(5), m(6), m(0), m(1): the rates
  QPushButton* Command1 = nullptr;                          // "Ok"
  ui::DataGrid* table1 = nullptr;
  db::DataControl* dados = nullptr;

  void t_LostFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void m_KeyPress(int Index, int& KeyAscii);
  void Command1_Click();
  void table1_DblClick();

  // The salesman the form works on.
  const QString& vendedor() const { return vendedor_; }

 private:
  void atualiza();
  QString vendedor_;
};

}  // namespace sales
