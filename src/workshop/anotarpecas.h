#pragma once
// "Lançar Peças": the extra services and parts used on each cylinder of an
// order, posted to SERVICOS ATRIBUIDOS without moving stock; posting the
// same item again for the same cylinder overwrites it.

#include <QVariant>

#include "platform/db/money.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {
class DataGrid;
class FloatingPanel;
class MaskedEdit;
}  // namespace ui

namespace workshop {

class anotarpecas : public ui::FormBase {
  Q_OBJECT
 public:
  anotarpecas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // t(0) code, t(1) order, t(2) description, t(3) client, t(4) cylinder,
  // t(5) the cylinder's service code.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  QGroupBox* gr = nullptr;
  QLabel* CLIENTE = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  ui::DataGrid* table1 = nullptr;
  ui::FloatingPanel* pan1 = nullptr;  // "Cilindros", grid table2
  ui::FloatingPanel* pan2 = nullptr;  // "Ordens em Aberto", grid DBGrid3
  ui::FloatingPanel* pn = nullptr;    // "Escolha o Serviço", grid tab3
  ui::DataGrid* table2 = nullptr;
  ui::DataGrid* DBGrid3 = nullptr;
  ui::DataGrid* tab3 = nullptr;
  QAction* cmd0 = nullptr;
  QAction* cmd1 = nullptr;

  // The unit value and commission flag of the item in hand.
  db::Money valortemp;
  QVariant pagacomissao;

  void t_LostFocus(int Index);
  void CommandXPFree1_Click();
  void table1_DblClick();
  void escolhe(ui::DataGrid* grade);
  void cmd1_Click();

  // The order's parts reports (anotarpecas_reports.cpp): "&Imprimir Tudo"
  // and, for chosen services, the items of "&Imprimir Por tipo de Serviço".
  void relat_Click();
  void imprimepecas(bool recarga, bool teste, bool pintura, bool inspecao);
  QAction* relat = nullptr;
  QMenu* pec = nullptr;

 private:
  void montarelatorios(QMenu* opc);
  void procuracodigo();
  void procuraordem();
  void listas();
  void mostra(ui::FloatingPanel* painel, ui::DataGrid* grade);
  std::vector<qint64> chaves_;
};

}  // namespace workshop
