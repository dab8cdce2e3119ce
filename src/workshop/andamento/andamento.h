#pragma once
// The workshop progress form: one withdrawal order followed through its 26
// workshop stages, who released each and when, with the order's planned
// exit, entry, withdrawal, delivery and finalisation dates; below, the list
// of progress rows and the list of orders, each by status and period. The
// order comes in typed in t(0), picked in a grid or handed over by the
// withdrawal order form in codigoselecionado. "Salvar" checks the order's
// seals against the finalisation date before the save; a finalised order
// opens again only behind the release password.

#include <QString>
#include <optional>

#include "platform/db/data_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "workshop/andamento_record.h"
#include "workshop/andamento/andamento_save.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace workshop {

class andamento : public ui::FormBase {
  Q_OBJECT
 public:
  andamento();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QFrame* gr = nullptr;         // holds every control, centred on the form
  QGroupBox* etapas = nullptr;  // the stage panel
  QGroupBox* Frame1 = nullptr;  // "Andamentos em Aberto (...)"
  QGroupBox* Frame2 = nullptr;  // "Ordens de Retirada"
  QGroupBox* ver = nullptr;     // the progress list's status group "Ver"
  QGroupBox* ver1 = nullptr;    // the orders list's status group "Ver"
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QComboBox* CO = nullptr;                // the progress list's period
  QComboBox* CO1 = nullptr;               // the orders list's period
  QPushButton* CommandXPFree1 = nullptr;  // "Salvar"
  QPushButton* CommandXPFree2 = nullptr;  // "Transferir p Orbelia"
  QPushButton* CommandXPFree3 = nullptr;  // "Abrir O.S Finalizada."
  QPushButton* CommandXPFree4 = nullptr;  // "Romaneio"
  ui::DataGrid* table1 = nullptr;         // shows dat
  ui::DataGrid* DataGrid1 = nullptr;      // shows data1

  db::DataControl* dat = nullptr;    // ANDAMENTO: the progress list, or the order's rows
  db::DataControl* data1 = nullptr;  // ORDEM: the orders list, or the order in hand

  QAction* salv = nullptr;
  QAction* excl = nullptr;
  QAction* period = nullptr;
  QAction* prn = nullptr;
  QAction* sai = nullptr;

  // The form, its lists and the order grid.
  void preencheandamento();
  void filtraperiodo();
  void Option1_Click(int Index);
  void CO_LostFocus();
  void CO1_LostFocus();
  void DataGrid1_DblClick();
  // The boxes as the user types in them, the order load when t(0) is left,
  // and the progress grid.
  void t_Change(int Index);
  void t_GotFocus(int Index);
  void t_KeyDown(int Index, int& KeyCode, int Shift);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void table1_DblClick();
  // The save, the finalisation checks, reopening, deletion, the portal
  // transfer, the delivery list and the reports.
  void salv_Click();
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void excl_Click();
  void period_Click();
  void prn_Click();

  // The boxes' texts as the save takes them.
  CaixasAndamento caixas() const;

 private:
  void montatela();
  void montacoluna(QWidget* coluna);
  void montalistas();
  // The progress list (its options from 0) or the orders list (from 3) by
  // the status given and the period of its combo.
  void listagrupo(int primeira, SituacaoAndamento escolhida);
  // Clears the form, keeping the number in t(0).
  void limpa();
  // The order's dates from the current row of data1; the triage date too
  // when asked.
  void datasdaordem(bool triagem);
  // Enables the stage boxes t(1) to t(55), t(30) apart, or disables them all.
  void habilitaetapas(bool habilitar);
  // Red when the box's date falls on a day after the planned exit in t(30).
  void colore(int Index);
  // The order the boxes show, as loaded or last saved: what its save
  // writes only over (the number of t(0) alone).
  std::optional<AndamentoLido> lidoparagravar() const;
  AndamentoLido lido_;
};

}  // namespace workshop
