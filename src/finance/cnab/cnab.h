#pragma once
// "Separar Dados CNAB400": where the receivables of a collection remittance
// file are chosen. A double-click on a bank account sets its layout,
// accounts and wallets and lists its open receivables of the period, all
// ticked; "Ok" lists the period by cash register; the range lists by code;
// ticking and unticking store the mark. "Criar Arquivo..." hands the screen
// to the writer of the chosen layout. The files of the remittance folder
// are listed, deleted or shown.

#include <QStringList>

#include "finance/remittance_record.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FormBuilder;
class ListView;
}  // namespace ui

namespace finance {

struct ContaCobranca;

class cnab : public ui::FormBase {
  Q_OBJECT
 public:
  cnab();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void t_LostFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void Option1_Click(int Index);
  void CommandXPFree2_Click();  // "Criar Arquivo..."
  void File1_DblClick();
  void chelp_Click(int Index);
  // The bank grid's double-click: the bank's layout, accounts and wallets,
  // and its open receivables of the period.
  void table2_DblClick();
  void ListView1_ItemCheck(QTreeWidgetItem* item);
  void Check1_Click(int Index);
  void CommandXPFree3_Click();  // "Ok": the period listing
  void cmd_Click(int Index);    // the range of codes

  // The remittance writers: each checks the screen, hands its account and
  // receivables to the writer of its layout and emits the file.
  void geraremessa237();  // Bradesco
  void geraremessa033();  // Santander
  void geraremessa341();  // Itaú
  void geraremessa104();  // Caixa Econômica Federal
  // The second Bradesco-layout writer; no control starts it.
  void geraremessa237b();
  // The second Itaú-layout writer, over every listed receivable, into the
  // data folder itself; no control starts it.
  void geraremessa341b();
  // Marks as separated the range of codes, else the chosen bank's
  // receivables of the period or of any date, once confirmed; no control
  // starts it.
  void marcaseparados();

  // Controls, named as the screen names them.
  QGroupBox* gr = nullptr;
  ui::DataGrid* table2 = nullptr;  // the company's bank accounts
  ui::DataGrid* table3 = nullptr;  // the chosen bank's wallets
  QLabel* Label4 = nullptr;
  ui::ControlArray<QRadioButton> Option3D1{QStringLiteral("Option3D1")};  // the bank's two accounts
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};      // the layout
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};              // issue or due date
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};  // the message lines
  ui::ControlArray<QComboBox> Combo2{QStringLiteral("Combo2")};  // the bank instructions
  ui::ControlArray<QCheckBox> Check1{QStringLiteral("Check1")};  // the cash registers of the period
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QGroupBox* Frame3D1 = nullptr;  // "Mensagens"
  QCheckBox* ch = nullptr;
  QCheckBox* pro = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  QPushButton* CommandXPFree3 = nullptr;
  ui::ListView* ListView1 = nullptr;
  QListWidget* File1 = nullptr;
  QPlainTextEdit* visor = nullptr;  // a remittance file shown for reading

  db::DataControl* data1 = nullptr;  // BANCOS: the current row is the chosen account
  db::DataControl* data2 = nullptr;  // CONTAS A RECEBER
  db::DataControl* data3 = nullptr;  // SEQUENCIA CNAB
  db::DataControl* data4 = nullptr;  // CARTEIRAS: the current row is the chosen wallet

  // Shared with the writers.
  bool contaslistadas = false;
  QString pastaremessa;
  QString sequenciainicial;
  QString padraoarquivos = QStringLiteral("*.*");
  // The file list again, with the pattern in force.
  void relearquivos();

 private:
  void monta(ui::FormBuilder& b);
  // The company filter: the company in hand's when there are several.
  static db::SqlCondition filtro();
  // The account options from the bank in hand; `seleciona` selects the
  // first when it has a check digit.
  void legendascontas();
  // The list emptied, its eight headings set, the receivables added ticked.
  void mostracontas(const QList<ContaCobranca>& contas);
  QString bancoatual();
  // What every writer checks first, each refusal told: a listing made
  // (`semlista` told when none was), an account option on, a wallet chosen.
  bool remessapermitida(const QString& semlista);
  // What the writers take from the screen: the choices and settings, the
  // ticked receivables (or every listed one) with their clients, and the
  // bank row in hand with its wallet and the chosen account's caption.
  OpcoesRemessa opcoesremessa() const;
  std::vector<ItemRemessa> itensremessa(bool todos) const;
  ContaRemessa contaemmaos() const;
  // A writer's file: its refusal or its messages told, the file numbered
  // and written into the folder, and the user told its name and folder.
  void emite(const Remessa& r, const QString& pasta);
  // The error box of a writer's unexpected failure at that step: `formato`
  // takes the error's number and the step.
  static void falharemessa(const std::exception& e, int passo, const QString& titulo, const QString& formato);
  bool preenchendo_ = false;  // the program, not the user, is ticking
};

}  // namespace finance
