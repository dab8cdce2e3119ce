#pragma once
// "Avaliação de Fornecedores": the grade a supplier's delivery of a
// product earned on a day, entered, loaded, overwritten, deleted and
// printed in full or for a period.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace workshop {

class avalifor : public ui::FormBase {
  Q_OBJECT
 public:
  avalifor();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  // t(0) product code, t(1) its description, t(5) supplier code, t(2) its
  // name, t(3) the day.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* t4 = nullptr;  // t(4), the remarks
  QComboBox* c = nullptr;        // the grade
  QPushButton* cmd = nullptr;    // "Salvar"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  ui::DataGrid* table1 = nullptr;  // every grade, newest first
  db::DataControl* data1 = nullptr;
  ui::FloatingPanel* panel1 = nullptr;  // "Fornecedores"
  ui::DataGrid* table3 = nullptr;
  db::DataControl* data3 = nullptr;
  // "Ordem Código", "Ordem Alfabetica".
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  QAction* salvar = nullptr;
  QAction* excluir = nullptr;
  QAction* completo = nullptr;
  QAction* periodo = nullptr;
  QAction* fechar = nullptr;

  void t_LostFocus(int Index);
  void cmd_Click();
  void excluir_Click();
  void table1_DblClick();
  void table3_DblClick();
  void Option1_Click(int Index);
  void completo_Click();
  void periodo_Click();

 private:
  // The deletion's two questions and the deletion of the current row.
  enum class Exclusao { Recusada, Desistiu, Feita };  // No first; Yes, then No; Yes twice
  Exclusao exclui();
  void carrega();
  void listatudo();
  db::ScreenRow tela_;  // the grade the boxes show, by product and day
};

}  // namespace workshop
