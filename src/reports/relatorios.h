#pragma once
// The report catalogue "Relatórios do Sistema": a data set, one of its
// registered reports and up to four conditions become a report request;
// "&Imprimir" stages the report's data and prints it. A floating panel
// keeps the register of reports.

#include <QStringList>
#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "reports/catalogue_record.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "reports/condicoes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}
namespace ui {
class ClockTimer;
class FormRegistry;
}  // namespace ui

namespace reports {

class relatorios : public ui::FormBase {
  Q_OBJECT
 public:
  relatorios();
  ~relatorios() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // A choice in a box of the array C, and leaving one.
  void C_Click(int Index);
  void C_LostFocus(int Index);
  void Combo1_Click(int Index);
  void Combo1_LostFocus(int Index);
  void T_GotFocus(int Index);
  void T_Change(int Index);
  void T_LostFocus(int Index);
  void tx_LostFocus(int Index);
  void ops_Click(int Index);
  void cmd2_Click(int Index);
  // "&Limpar Condições", and the other ways of clearing the conditions.
  void limparcondicoes();
  // "Cadastrar Novo Relatorio", the panel's "Salvar" and a double click on
  // its grid.
  void Command1_Click();
  void Command2_Click();
  void DataGrid1_DblClick();
  // "&Imprimir".
  void cmd4_Click();
  void Timer1_Timer();

  // The table box C(4), the report box C(0), the order box C(1), the field
  // boxes C(2), C(3), C(5), C(6) and the panel's table box C(7).
  ui::ControlArray<QComboBox> C{QStringLiteral("C")};
  ui::ControlArray<QComboBox> Combo1{QStringLiteral("Combo1")};
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<QLineEdit> tx{QStringLiteral("tx")};
  ui::ControlArray<QRadioButton> ops{QStringLiteral("ops")};
  ui::ControlArray<QPushButton> cmd2{QStringLiteral("cmd2")};
  ui::ControlArray<QPushButton> cmd4{QStringLiteral("cmd4")};
  ui::ControlArray<QLabel> l{QStringLiteral("l")};
  ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  ui::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  ui::ControlArray<QLabel> Label23{QStringLiteral("Label23")};
  ui::ControlArray<QGroupBox> fr{QStringLiteral("fr")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QGroupBox* gr = nullptr;
  QGroupBox* Frame3D1 = nullptr;
  QGroupBox* GroupXPFree2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* CM = nullptr;
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  QPushButton* Command2 = nullptr;
  QMenuBar* menu = nullptr;
  ui::ClockTimer* Timer1 = nullptr;

  QString tabelaescolhida;
  QString relatorioescolhido;
  CondicoesImpressao condicoesimpressao;

  // The columns of the chosen table, in table order.
  std::vector<ColunaConjunto> colunas;
  // The connection key of the chosen table's catalog.
  QString conexaotabela;

  // The formula of the conditions as it stands now (what l(0) shows).
  QString formulacondicoes();

  // Condition k's field box (C(2), C(3), C(5) or C(6)).
  QComboBox* campo(int k) const;

 private:
  void escolha(int Index);
  void escolhetabela();
  void escolherelatorio();
  void escolhecampo(int k);
  void salvarelatorio();
  void excluirelatorio();
  void abrecolunas(const QString& tabela);
  const ColunaConjunto* coluna(const QString& nome) const;
  void mostraopcoes(int k, bool sim);
  bool opcoesvisiveis(int k) const;

  db::DataControl* dados_ = nullptr;  // the panel's grid
  bool escrevendo_ = false;           // a value box rewritten by its own handler
};

}  // namespace reports
