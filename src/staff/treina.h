#pragma once
// Training and evaluations "Cadastro de Funcionarios": an employee's
// training sheet and trainings, the employee's periodic evaluations, and
// the two printed sheets of a period.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}

namespace ui {
class FloatingPanel;
}

namespace db {
class RecordSet;
}

namespace staff {

class treina : public ui::FormBase {
  Q_OBJECT
 public:
  treina();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  // 0 the code; 1 to 4 the employee's data; 6 to 11 the evaluation; 12,
  // 15 and 16 the training.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  // The boxes of several lines: t(5) the employee's "Atividades", t(13)
  // the training's "Assunto".
  QPlainTextEdit* t5 = nullptr;
  QPlainTextEdit* t13 = nullptr;
  // "?" (0) on the employee, (1) on the evaluation, (2) on the training.
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  ui::DataGrid* DBGrid1 = nullptr;  // the employees
  ui::DataGrid* DBGrid2 = nullptr;  // "Avaliações Realizadas"
  ui::DataGrid* DBGrid3 = nullptr;  // "Treinamentos Cadastrados"
  db::DataControl* data1 = nullptr;
  db::DataControl* avalia = nullptr;
  db::DataControl* dadostreina = nullptr;
  ui::FloatingPanel* Panel3D1 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};  // (0) "Ordem Numerica", (1) "Ordem Alfabética"
  QPushButton* CommandXPFree1 = nullptr;  // "..."
  QPushButton* Command3D1 = nullptr;      // "Salvar"
  QAction *salva = nullptr, *exclui = nullptr, *imprimi = nullptr, *avali = nullptr, *fecha = nullptr;

  void t_LostFocus(int Index);
  void t13_LostFocus();
  void DBGrid1_DblClick();
  void Option1_Click(int Index);
  void salva_Click();
  void Command3D1_Click();
  void DBGrid2_DblClick();
  void DBGrid3_Click();
  void exclui_Click();
  void imprimi_Click();
  void avali_Click();
  void CommandXPFree1_Click();

 private:
  qint64 codigo() const;
  void procura();
  void imprime(bool avaliacoes);
  // The training or the evaluation of a row of its list (or read again)
  // into the fields, kept as loaded.
  void mostratreino(const db::RecordSet& rs);
  void mostraavaliacao(const db::RecordSet& rs);
  // The training and the evaluation the fields show, by employee and day.
  db::ScreenRow treino_, avaliacao_;
};

}  // namespace staff
