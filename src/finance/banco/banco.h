#pragma once
// "Cadastro de Bancos": the bank accounts of the company in hand. Leaving
// the number box looks the account up and fills the boxes (a number
// without an account clears them around it); "Salvar" (F2) stores the
// boxes as they stand, "Novo" (F3) clears them, "Excluir" (F4) deletes the
// account with its collection wallets after two questions. The rows are
// read and written by the bank record code (finance/bank_record.h). The
// form writes an audit row when it opens and when it deletes, none when it
// closes.

#include "finance/bank_record.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FormBuilder;
class ListView;
class MaskedEdit;
}  // namespace ui
namespace registers {
class ContatosParte;
}

namespace finance {

class banco : public ui::FormBase {
  Q_OBJECT
 public:
  banco();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void t_LostFocus(int Index);
  void salv_Click();
  void novo_Click();
  void Excli_Click();
  void chelp_Click(int Index);
  void Table2_DblClick();
  void Command1_Click();
  void DataGrid1_DblClick();
  void adj_Click();
  void SSTab1_Click();
  void listdocs_DblClick();

  // Controls, named as the screen names them.
  QGroupBox* Grp = nullptr;
  QTabWidget* SSTab1 = nullptr;
  QGroupBox* gr1 = nullptr;
  QGroupBox* Frame3D2 = nullptr;
  QGroupBox* FR = nullptr;  // the wallets of the bank in hand
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QLabel> l{QStringLiteral("l")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  ui::DataGrid* Table2 = nullptr;
  db::DataControl* data1 = nullptr;  // the bank list
  // The wallet entry: code t(9), description t(10), the last our-number and
  // "Gera Boleto"; the wallets of the bank in hand below it.
  ui::MaskedEdit* m = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* dados = nullptr;
  // The bank's addresses (the address t(21) with the contact's name t(28)
  // and position t(29)), its mail (tab 1) and its linked documents (tab 2),
  // kept as the other party registers keep theirs.
  QPushButton* CommandXPFree9 = nullptr;  // the address "ok"
  ui::DataGrid* DataGrid2 = nullptr;
  db::DataControl* Adodc1 = nullptr;
  db::DataControl* dt = nullptr;  // the mail lists
  ui::ListView* listdocs = nullptr;
  registers::ContatosParte* contatos = nullptr;
  QAction *salv = nullptr, *novo = nullptr, *Excli = nullptr, *envmail = nullptr, *adj = nullptr, *SAI = nullptr;

 private:
  void monta(ui::FormBuilder& b);
  // The company filter of the lookup, the save, the delete and the list:
  // the company in hand's when there are several companies.
  static db::SqlCondition filtro();
  // The bank number box left: the account of the number fills the boxes.
  void buscabanco();
  // limpatela, the CNPJ box keeping the company in hand's CNPJ when there
  // are several companies, so the next save has it.
  void limpa();
  void relelista();
  // The documents tab of the bank in hand (hidden without the consent
  // sheet's menu item).
  void listadocumentos();
  // The wallets of the bank in hand, or the one of the typed code.
  void relecarteiras(const QString& codigo = {});
  db::ScreenRow conta_;     // the account the boxes show, by its number
  db::ScreenRow carteira_;  // the wallet the boxes show, by bank and code
  // The wallet code box left: the wallet of the code fills the entry.
  void buscacarteira();
  // The account the boxes describe, as they stand.
  Banco ficha() const;
};

}  // namespace finance
