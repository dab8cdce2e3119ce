#pragma once
#include <optional>
// The company register "Cadastro da Empresa...": the issuing companies of
// table EMPRESA, one at a time in the fields and all in the grid below,
// and the general conditions of quotes (table CONDICOES GERAIS).

#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace company {

class Lumendo : public ui::FormBase {
  Q_OBJECT
 public:
  Lumendo();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Fills the fields from the grid's current row and the conditions from
  // the first row of CONDICOES GERAIS.
  void PREENCHE();
  // A regime clicked: the service notes' road follows it where none was chosen.
  void Rad_Click(int Index);

  QWidget* GR = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // m(0): the ISS rate
  ui::ControlArray<QLineEdit> tx{QStringLiteral("tx")};
  ui::ControlArray<QRadioButton> Rad{QStringLiteral("Rad")};
  ui::ControlArray<QRadioButton> rd{QStringLiteral("rd")};
  ui::ControlArray<QPushButton> CommandXPFree1{QStringLiteral("CommandXPFree1")};  // "<<", ">>"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QComboBox* Combo1 = nullptr;
  QComboBox* cbnfse = nullptr;  // where the service notes go
  QLineEdit* txnbs = nullptr;   // the national DPS's NBS code
  QLineEdit* txindop = nullptr; // and IBS/CBS operation indicator
  QComboBox* cbregimeibscbs = nullptr;  // the company's option on its IBS and CBS (OpcoesIbsCbs)
  // The road the row loaded stored (none: the default shown for it).
  std::optional<int> nfsegravado_;
  int nfsemostrado_ = 0;
  QCheckBox* CheckboxXPFree1 = nullptr;   // "E.P.P"
  QCheckBox* Check2 = nullptr;            // "Principal"
  QPushButton* CommandXPFree2 = nullptr;  // "+1"
  QPushButton* CommandXPFree3 = nullptr;  // "Salvar"
  QPushButton* CommandXPFree4 = nullptr;  // "Excluir"
  QPushButton* CommandXPFree7 = nullptr;  // "..." beside the city
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* dt = nullptr;  // every company, the default first
  QAction* sai = nullptr;

  void CommandXPFree1_Click(int Index);
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void CommandXPFree7_Click();
  void DataGrid1_DblClick();
  void sai_Click();

  void t_LostFocus(int Index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void excluir();
  void contaempresas();
  // Once the installation keeps a second company: what "Ajustar Cnpjs"
  // does to the rows stored without a company, offered at once.
  void ofereceajuste();
  void mostraempresa(const QString& cgc);
  void mostracondicoes();
  db::ScreenRow tela_;  // the company the boxes show, by its CGC
  // The general conditions the boxes show, as read (none before a read).
  std::optional<db::LoadedRow> condicoes_;
  void gradeSegueRegistro();
};

}  // namespace company
