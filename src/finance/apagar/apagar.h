#pragma once
// "Contas a Pagar": one payable at a time, with its creditor (a supplier),
// cost centre, dates, amounts and charges, the data of its payment, and
// the supplier's other unpaid payables. The rows are read, checked and
// written by the payables record code (finance/payable_record.h); a paid
// payable changes only under the release password.

#include <QString>
#include <optional>

#include "finance/payable_record.h"
#include "finance/payables_report_record.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
class StagingLock;
}  // namespace db
namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace finance {

class apagar : public ui::FormBase {
  Q_OBJECT
 public:
  apagar();

  // Opening, activation, closing and loading (apagar.cpp).
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void sai_Click();
  void novo_Click();
  // Fills the form from the payable loaded last; a code with no payable
  // only puts the register list on its first entry.
  void preenconta();
  // The payable of the code box: loaded when it is stored, and the
  // supplier's other unpaid payables listed.
  void carregacodigo();
  void DBGrid1_DblClick();

  // Field entry (apagar_fields.cpp).
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void t_Change(int Index);
  void m_GotFocus(int Index);
  void m_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void Combo1_LostFocus();
  void op_Click(int Index);
  void Text2_Change();
  void Option1_Click(int Index);
  void DBGrid2_DblClick();
  void Testar_Click();

  // Saving, the release password and deleting (apagar_save.cpp).
  void salva_Click();
  bool salvarconta();
  void CommandXPFree6_Click();
  void exclui_Click();
  void consult_Click();
  PedidoConta pedidoconta() const;

  // The reports of "Im&primir" (apagar_reports.cpp), each after a period.
  void ctopads_Click();
  void ctnpv_Click();
  void ctnpnv_Click();
  void ctpv_Click();
  void cppp_Click();
  void flx_Click();
  void fronper_Click();
  void pche_Click();
  // The staged reports' preparation: the cost-centre question, then, under
  // the staging lock it takes into `trava`, the payables brought up to
  // date and the work tables emptied. The chosen cost centre, or "" for
  // none; nothing (and nothing staged) for a picker closed without one.
  // Throws db::DbError when another station keeps the lock.
  std::optional<QString> limpaconta(std::optional<db::StagingLock>& trava);
  // The staged totals, then the print of "cc0003" under the period heading.
  void finalrel();

  // Controls, named as the screen names them.
  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};  // "Pago?" op(0)/op(1), "Vencido?" op(2)/op(3)
  QComboBox* Combo1 = nullptr;     // the open registers the user may use
  QRadioButton* Check1 = nullptr;  // "Saldo da Empresa"
  QRadioButton* Check2 = nullptr;  // "Saldo do Banco"
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* lab = nullptr;  // the cost centre's description
  QPushButton* Testar = nullptr;  // "Copiar"
  ui::DataGrid* DBGrid1 = nullptr;  // the supplier's unpaid payables
  db::DataControl* data7 = nullptr;
  // The supplier list.
  ui::FloatingPanel* pan = nullptr;
  QLineEdit* Text2 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  ui::DataGrid* DBGrid2 = nullptr;
  QLabel* semfornecedores = nullptr;  // shown in the panel while no supplier is registered
  db::DataControl* data1 = nullptr;
  // The release password.
  ui::FloatingPanel* panx = nullptr;
  QLabel* Label10 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* CommandXPFree6 = nullptr;  // "Ok"
  QMenu* ipr = nullptr;
  QAction *ctopads = nullptr, *ctnpv = nullptr, *ctnpnv = nullptr, *ctpv = nullptr, *cppp = nullptr, *flx = nullptr,
          *fronper = nullptr, *pche = nullptr;
  QAction *salva = nullptr, *exclui = nullptr, *novo = nullptr, *consult = nullptr, *sai = nullptr;

  // The payable loaded last; nothing after a code with no payable.
  std::optional<ContaPagar> rscontaspagar;
  // The payable on screen as loaded (or opened as a new one), or as its
  // last save left it: a save writes only over it.
  db::ScreenRow tela;
  bool contapaga = false;
  bool contaparcial = false;
  // The last save's flags.
  bool naolancacaixa = true, geranova = false;
  // The code the release password was given for: its next save only.
  std::optional<QString> liberada;

  // The company filter of every read: the company in hand's when there
  // are several companies.
  static db::SqlCondition filtro();

 private:
  void monta(ui::FormBuilder& b);
  void montaimpressao(ui::FormBuilder& b, QMenu* opcoes);
  void imprimecontas(RelatorioPagar relatorio);
  // The payables brought up to date and the work tables emptied.
  void limpatabelas();
  // The staged payables totalled per supplier where "cc0003" reads them.
  void totaliza();
  void ligacampos(ui::FormBuilder& b);
  void listaoutras();
  void listafornecedores(const QString& ordem, const QString& apartir = {});
  // The payment date: the days late, "Pago?" and the charges.
  void datadopagamento();
  void somatotal();
  FichaConta ficha() const;
};

}  // namespace finance
