#pragma once
// "Baixas de Estoque": a direct stock movement of one product batch, a
// write-off ("Saída") charged to a cost centre or the return ("Devolução")
// of something written off before. The entry checks product, batch, cost
// centre, date and quantity as they are typed (baixas.cpp); Ok posts the
// entry and a double click on a listed write-off prepares its return
// (baixas_post.cpp); the list below holds today's entries, F3 the last
// days, and Ctrl+P prints today's (baixas_list.cpp).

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

class baixas : public ui::FormBase {
  Q_OBJECT
 public:
  baixas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  // t(4) product, t(7) batch, t(3) cost centre, t(6) date, t(1) document,
  // t(2) remark.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  // m(0) quantity, m(1) unit cost.
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  // L(6) the cost centre's description, L(7) the product's.
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  // op(0) "Saída", op(1) "Devolução".
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QPushButton* CommandXPFree1 = nullptr;  // "Ok"
  QGroupBox* Panel3D1 = nullptr;
  ui::DataGrid* Table1 = nullptr;
  db::DataControl* dat = nullptr;  // the journal rows listed
  QAction* salvar = nullptr;
  QAction* mostra = nullptr;  // "Mostrar Lançamentos do Dia", a check item
  QAction* imprimir = nullptr;
  QAction* sair = nullptr;

  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void m_LostFocus(int Index);
  void CommandXPFree1_Click();
  void Table1_DblClick();
  void mostra_Click();
  void imprimir_Click();
  void chelp_Click(int Index);

  // The last days' entries in the list (baixas_list.cpp).
  void mostralancamentos();

 private:
  void procuraproduto();
  void procuralote();
  void procuracusto();
  void conferequantidade();
  // The list at its opening: today's entries.
  void lancamentosdehoje();
};

}  // namespace purchasing
