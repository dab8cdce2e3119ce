#pragma once
// "Movimento do Caixa": the cash book. A movement typed in the entry area
// is posted into the register chosen through lancacaixa, the register's
// two balances are shown (the bank's after the release password), and the
// grid browses the movements by period, by destination or all of them,
// edits them in place and deletes them under the release password; where
// the installation issues receipts, a movement's receipt is kept and
// printed. The rows are read and written by the cash book's record code
// (finance/cash_movements_record.h).

#include <QVariant>
#include <optional>

#include "finance/cash_book_adjust.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace finance {

class caixa : public ui::FormBase {
  Q_OBJECT
 public:
  caixa();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // The entry area's boxes (caixa.cpp).
  void T_GotFocus(int Index);
  void T_KeyPress(int Index, int& KeyAscii);
  void T_LostFocus(int Index);
  void M_GotFocus(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void op_Click(int Index);
  void check1_Click();
  void check2_Click();

  // Posting, the register and its balances (caixa_save.cpp).
  void CMD1_Click();
  void Combo1_Click();
  void Command1_Click();

  // The list of movements (caixa_list.cpp).
  void CO_Click();
  void tt_Click();
  void Table1_DblClick();
  // A cell typed into: written only with the right to change.
  std::optional<QVariant> Table1_Edit(const QString& campo, const QString& texto);
  bool Table1_Write(int linha, const QString& campo, const QString& texto);

  // The reports (caixa_reports.cpp): the movements of a period, by cost
  // centre or not, from the report panel; those of the entry area's
  // register; the expenses by cost centre beside the month's budget.
  void porcentro_Click();
  void impri_Click();
  void selcaixas_Click();
  void goger_Click();
  void CommandXPFree1_Click();

  // The receipt (caixa_receipt.cpp).
  void Command2_Click();
  void Command12_Click();

  void Sai_Click();

  // Controls, named as the screen names them.
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};
  QPlainTextEdit* T4 = nullptr;  // the movement's remark, T(4)
  QComboBox* Combo1 = nullptr;
  QRadioButton* check1 = nullptr;  // "Saldo da Empresa"
  QRadioButton* check2 = nullptr;  // "Saldo do Banco"
  QPushButton* Command1 = nullptr;  // "Click p/ Ver", over the bank balance
  QPushButton* CMD1 = nullptr;
  QComboBox* CO = nullptr;
  QCheckBox* tt = nullptr;
  ui::DataGrid* Table1 = nullptr;
  db::DataControl* dados = nullptr;
  QAction *salv = nullptr, *porcentro = nullptr, *impri = nullptr, *goger = nullptr, *selcaixas = nullptr, *Sai = nullptr;
  // The report panel: cost centre (in its mode only), period and register.
  ui::FloatingPanel* vbcx = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr;
  QComboBox* Combo2 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  // The receipt: its button, shown where the installation issues receipts,
  // and its panel.
  QPushButton* Command2 = nullptr;
  ui::FloatingPanel* vbActiveContainer4 = nullptr;
  QLineEdit *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
  QPlainTextEdit *referente = nullptr, *obs = nullptr;
  QPushButton* Command12 = nullptr;

  // The guard of the period list: 2 until the first activation, 1 while a
  // period is applied, 0 idle.
  int etapa = 0;

 private:
  void monta(ui::FormBuilder& b);
  void montarecibo(ui::FormBuilder& b);
  void montapainel(ui::FormBuilder& b);
  void mostrapainel(bool porcentro);
  static db::SqlCondition filtro();
  // Shows the balances of the register chosen; false when it is not open.
  bool mostrasaldos();
  void filtraperiodo();
  void limpaentrada();
  static QString avisoacerto(AcertoMovimento a);
};

}  // namespace finance
