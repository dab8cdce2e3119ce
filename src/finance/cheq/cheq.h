#pragma once
// "Cheques": the cheques received from clients and posts. The list shows
// them by good-for date (all, paid, open, one party's, one cheque); a
// cheque is typed, looked up by number and party and saved, and posted
// at once into the cash register chosen with "Lançar no Caixa Agora"; a
// double click on its paid column settles it later into a register, on
// any other column loads it into the boxes and offers its deletion. The
// rows are read and written by finance/cheque_record.h.

#include "platform/db/money.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
class DbError;
}  // namespace db
namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace finance {

class cheq : public ui::FormBase {
  Q_OBJECT
 public:
  cheq();

  // Loading, activation, closing and the keys of the boxes (cheq.cpp).
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void t_KeyPress(int Index, int& KeyAscii);
  void M_KeyPress(int Index, int& KeyAscii);
  void sair_Click();

  // The party, its pick list and the lists of cheques (cheq_lists.cpp).
  void t_LostFocus(int Index);
  void opc_Click(int Index);
  void opt_Click(int Index);
  void Option1_Click(int Index);
  void DBGrid2_DblClick();
  void DBGrid2_KeyDown(int& KeyCode, int Shift);

  // The save, the settlement, loading and deleting a cheque (cheq_save.cpp).
  void CommandXPFree1_Click();
  void DBGrid1_DblClick();

  // Controls, named as the screen names them.
  QGroupBox* gr = nullptr;
  ui::ControlArray<QRadioButton> opc{QStringLiteral("opc")};  // the posts, the clients
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};  // "Todos", "Pagos", "Abertos"
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::DataGrid* DBGrid1 = nullptr;
  ui::FloatingPanel* pan = nullptr;
  ui::DataGrid* DBGrid2 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  QGroupBox* GroupXPFree1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QCheckBox* Check1 = nullptr;  // "Saldo da Empresa"
  QCheckBox* Check2 = nullptr;  // "Saldo do Banco"
  QCheckBox* Check3 = nullptr;  // "Lançar no Caixa Agora"
  db::DataControl* cheque = nullptr;
  db::DataControl* data7 = nullptr;
  QAction* sair = nullptr;

 private:
  void monta(ui::FormBuilder& b);
  // The key filter of the boxes: one decimal mark, digits, Enter, Esc.
  void filtra(const QString& texto, int& KeyAscii);
  // The cheque list under the filter option chosen.
  void mostrafiltro();
  // The party register of the pick list and the look-up: the posts when
  // their option is chosen, else the clients.
  bool postos() const;
  // The value box shows an amount as "R$#,##0.00;(R$#,##0.00)".
  void mostravalor(db::Money valor);
  static void falhou(const db::DbError& e);
  void auditoria(const QString& acao);
  // The boxes take the cheque of the record set's current row.
  void pegacheque(const db::RecordSet& rs);
  db::ScreenRow lido_;  // the cheque the boxes show, by number and party
};

}  // namespace finance
