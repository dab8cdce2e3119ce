#pragma once
// "Criar Caixa": creates, changes and closes the cash registers of the
// company in hand and authorises users on them. A register is loaded by
// its code or from the list, saved by cmd (or "Salvar"), closed by a save
// with a closing date; the users' authorisations are added by "Autorizar"
// and removed by a double-click on their list. The rows are read and
// written by the register's record code (finance/cash_registers_record.h).
// The form writes no audit row.

#include <optional>

#include "finance/cash_registers_record.h"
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
namespace platform {
class NumberedError;
}
namespace ui {
class DataGrid;
class FormBuilder;
}  // namespace ui

namespace finance {

class replan : public ui::FormBase {
  Q_OBJECT
 public:
  replan();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // The boxes' keys and focus (replan.cpp).
  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void m_GotFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void Combo1_KeyPress(int Index, int& KeyAscii);
  void Combo1_LostFocus(int Index);
  void chelp_Click(int Index);

  // The register: loading, the bank, saving and the menu (replan_register.cpp).
  void cmd_Click();
  void DBGrid1_DblClick();
  void salvar_Click();
  void novo_Click();
  void excluir_Click();
  void fechar_Click();

  // The users' authorisations (replan_users.cpp).
  void Command1_Click();
  void DataGrid1_DblClick();

  // Controls, named as the screen names them.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(3) and t(4) take several lines: t3, t4
  QPlainTextEdit* t3 = nullptr;                        // "Obs"
  QPlainTextEdit* t4 = nullptr;                        // remark on closing
  QCheckBox* cgf = nullptr;                            // "Padrão"
  ui::ControlArray<QComboBox> Combo1{QStringLiteral("Combo1")};
  ui::ControlArray<QLabel> Label7{QStringLiteral("Label7")};
  QLabel* avisocodigo = nullptr;  // "Não Cadastrado!" for a code that names no register
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  QCheckBox* Check2 = nullptr;  // "Encerrado"
  QPushButton* cmd = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QComboBox* Combo2 = nullptr;  // users
  QComboBox* Combo3 = nullptr;  // registers to authorise on
  QPushButton* Command1 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  db::DataControl* Data1 = nullptr;  // the company's registers
  db::DataControl* Data2 = nullptr;  // the authorisations
  QAction *salvar = nullptr, *novo = nullptr, *excluir = nullptr, *fechar = nullptr;

  // The register in hand, 0 for none.
  qint64 codigocaixa = 0;

 private:
  void monta(ui::FormBuilder& b);
  // The company filter of the lists and lookups: the company in hand's
  // when there are several companies.
  static db::SqlCondition filtro();
  void relelista();
  // Combo3: an empty entry, then every register of every company.
  void listaparaautorizar();
  void carregacodigo();
  void preenche(const Caixa& c);
  void buscabanco();
  void limpabanco();
  // The register the boxes describe.
  FichaCaixa ficha() const;
  // A failure of the database or of a typed value, told as the save tells
  // its own: "Erro na Linha: 0 Erro: " and its number.
  static void falhou(const platform::NumberedError& e);
  // The current balances of the register in hand as it was loaded.
  std::optional<SaldosCarregados> carregados_;
  db::ScreenRow tela_;  // the register the boxes show, by its code
};

}  // namespace finance
