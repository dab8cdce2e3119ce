#pragma once
// "Contatos Telemarketing": the office's telephone follow-up desk. A client
// code brings the client's name, phone, open instalments and earlier
// contact notes; a new note of the call is stored with its call-back day.
// The lower grids list the quotes sent by period, their follow-up columns
// changed in place, and a double click opens the quote (aprovados_grids).
// The menu prints the follow-up reports through the criteria panel.
//
// Opened from the menu "Manutenção Follow-Up", and by the due analysis'
// client card, which writes a code into Text1(0) and shows the form.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace sales {

class aprovados : public ui::FormBase {
  Q_OBJECT
 public:
  aprovados();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  // 0 "Cliente", 1 "Data Contato", 2 "Contatado por", 3 "Retornar Dia",
  // 4 "Pessoa de Contato", 5 "Observações:"
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  ui::ControlArray<QLabel> Label2{QStringLiteral("Label2")};  // 0 the client's name
  ui::ControlArray<QLabel> Label3{QStringLiteral("Label3")};  // 0 phone, 1 area code
  QPushButton* CommandXPFree3 = nullptr;                      // "Salvar"
  QPushButton* CommandXPFree4 = nullptr;                      // "..."
  ui::DataGrid* table2 = nullptr;                             // open instalments
  ui::DataGrid* table3 = nullptr;                             // contact notes
  db::DataControl* data2 = nullptr;
  db::DataControl* data4 = nullptr;
  QGroupBox* grt = nullptr;  // detail of one note
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QAction* salva = nullptr;
  QAction* sair = nullptr;

  // The sent-quote grids.
  QComboBox* CO = nullptr;
  QCheckBox* ch = nullptr;
  ui::DataGrid* table1 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* dat = nullptr;
  db::DataControl* Adodc1 = nullptr;

  void Text1_GotFocus(int Index);
  void Text1_KeyPress(int Index, int& KeyAscii);
  void Text1_LostFocus(int Index);
  void CommandXPFree4_Click();
  void salva_Click();
  void table3_DblClick();

  // Rebuilds both sent-quote grids, when etapa is 1.
  void MONTAGRD();
  void CO_Click();
  void ch_Click();
  void table1_DblClick();
  void DataGrid1_DblClick();

  // The criteria panel of the follow-up reports (aprovados_reports); its
  // caption is its mode.
  ui::FloatingPanel* pane = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // 0 start, 1 end, 2 salesman, 3 remark
  QComboBox* Combo2 = nullptr;                         // "Finalidade:"
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};  // 0 "Emissão", 1 "Aprovação"
  QGroupBox* Frame1 = nullptr;                                         // "Aprovação Final"
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};  // 0 "Sim", 1 "Não", 2 "Todos"
  ui::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};  // 0 "ok", 1 "Cancelar"
  QPushButton* CommandXPFree1 = nullptr;  // ok of the two exits modes
  QPushButton* CommandXPFree2 = nullptr;  // ok of the schedule modes
  QLabel* Label20 = nullptr;
  QAction* prn = nullptr;
  QAction* saidasdia = nullptr;
  QAction* res = nullptr;
  QAction* aged = nullptr;
  QAction* agendaa = nullptr;

  void prn_Click();
  void saidasdia_Click();
  void res_Click();
  void CommandXPFree1_Click();
  void aged_Click();
  void agendaa_Click();
  void CommandXPFree2_Click();
  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void Command1_Click(int Index);

 private:
  void montapainel(ui::FormBuilder& b);
  void abrepainel(const QString& modo);
  void abreagenda(const QString& modo);
  void abresaidas(const QString& modo);
  void montagrades();
  void abreorcamento(ui::DataGrid* grade, const QString& formulario);
  bool podealterar() const;
};

}  // namespace sales
