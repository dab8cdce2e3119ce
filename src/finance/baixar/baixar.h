#pragma once
// "Baixar Contas": the open receivables (opcaoform "1") or payables of
// every company listed by period, party and filter label; the ticked ones
// settled into an open cash register ("Baixar Agora"); a double click
// opens the account's history panel (notes, label, amounts, phone, its
// online slip), and two buttons print the history of a period. The form
// writes no audit row.

#include <QDate>

#include "finance/settlement_record.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QComboBox;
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
class FloatingPanel;
class FormBuilder;
class ListView;
}  // namespace ui

namespace finance {

class baixar : public ui::FormBase {
  Q_OBJECT
 public:
  baixar();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // The account list refilled from the last list read, and the two label
  // lists for the mode.
  void montagrad();
  void montacombo();

  void Option1_Click();
  void Option2_Click();
  void Combo2_Click();
  void CommandXPFree4_Click();  // the party's accounts
  void CommandXPFree5_Click();  // the period's accounts
  void CommandXPFree9_Click();  // the mode switch
  void CommandXPFree7_Click();  // the return-file import
  void imparq_Click();
  void CommandXPFree1_Click();  // "Baixar Agora"
  void CommandXPFree6_Click();  // "Imprimir contas com Historico"
  void CommandXPFree8_Click();  // "imprimir por período"
  void ListView1_DblClick();    // the history panel
  void CommandXPFree3_Click();  // "Gravar" of the panel
  void CommandXPFree10_Click(); // "Imprimir Boleto"
  void vbac_XBoxClick();
  void data_LostFocus(QLineEdit* caixa);
  void m_KeyPress(int Index, int& KeyAscii);

  ModoBaixa modo() const { return modo_; }

  QGroupBox* gr = nullptr;
  ui::ListView* ListView1 = nullptr;
  QRadioButton* Option1 = nullptr;  // "Ver Todas Não Pagas"
  QRadioButton* Option2 = nullptr;  // "Ver as Vencendo Hoje"
  QComboBox* Combo2 = nullptr;      // labels in use
  QGroupBox* GroupXPFree2 = nullptr;
  ui::ControlArray<QLineEdit> Text3{QStringLiteral("Text3")};  // (0) party code, (1) part of its name
  QPushButton* CommandXPFree4 = nullptr;
  QLineEdit* Text4 = nullptr;  // first due date
  QLineEdit* Text5 = nullptr;  // last due date
  QPushButton* CommandXPFree5 = nullptr;
  QLineEdit* Text1 = nullptr;  // payment date
  QComboBox* Combo1 = nullptr;  // cash registers
  QRadioButton* Check1 = nullptr;  // "Saldo da Empresa"
  QRadioButton* Check2 = nullptr;  // "Saldo do Banco"
  QPushButton* CommandXPFree1 = nullptr;
  QPushButton* CommandXPFree6 = nullptr;
  QPushButton* CommandXPFree8 = nullptr;
  QPushButton* CommandXPFree7 = nullptr;
  QPushButton* CommandXPFree9 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;
  QLabel* Label2 = nullptr;

  // The history panel.
  ui::FloatingPanel* vbac = nullptr;
  db::DataControl* data4 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  QLabel* Label5 = nullptr;  // the party's phone
  QLineEdit* Text2 = nullptr;  // the note
  QComboBox* Combo3 = nullptr;  // registered labels
  ui::ControlArray<QLineEdit> m{QStringLiteral("m")};  // (0) total, (1) discount, (2) interest, (3) fine
  QPushButton* CommandXPFree3 = nullptr;
  QPushButton* CommandXPFree10 = nullptr;

 private:
  void montapainel(ui::FormBuilder& b);
  // Runs the list and fills it.
  void mostra(const ListaContas& lista);
  // "Ver Todas Não Pagas": its first page; the next comes when the list is
  // scrolled to its end (maispaginas).
  void todasnaopagas();
  void maispaginas();
  // Adds the rows of a list to the grid.
  void acrescenta(const db::RecordSet& rs);
  // Opens the online slip service's connection when the installation
  // names a central server; a failure leaves it closed.
  void abreremoto();
  // A date box's text as a date; an empty box 1 January 1900.
  static std::optional<QDate> datadacaixa(const QString& texto);

  ModoBaixa modo_ = ModoBaixa::Receber;
  ListaContas lista_;
  // The unpaid accounts listed so far, while more pages may follow.
  int naopagaslidas_ = 0;
  bool maisnaopagas_ = false;
  QString contadopainel_;  // the account the panel was opened for
  QString partedopainel_;  // its party's code
};

}  // namespace finance
