#pragma once
// "Substituição de Peças": the parts put into one item of an order, each
// taken from a stock batch and written off at once or left pending, the
// order's entered parts below the entry, the write-off of all pending parts
// and the return of a part to stock. Cylinder mode works on the units of
// NOVA HIDRO, hose mode (opcaoform "M" at load) on TESTE DE MANGUEIRA.

#include <optional>
#include <vector>

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
class MaskedEdit;
}  // namespace ui

namespace workshop {

class trocapecas : public ui::FormBase {
  Q_OBJECT
 public:
  trocapecas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // T(0) product, T(1) order, T(2) warranty, T(3) client, T(4) date,
  // T(5) item, T(6) batch, T(7) capacity, T(8) service, T(9) type,
  // T(10) cost centre, T(11) the item's asset number (hidden).
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  // m(0) quantity, m(1) value, m(2) cost.
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  QGroupBox* GR = nullptr;
  QLabel* CLIENTE = nullptr;
  QLabel* lb = nullptr;
  QComboBox* MOTIVO = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  ui::DataGrid* table1 = nullptr;
  // Help buttons, shown or hidden by the user's help switch; no action here.
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  // "Ordem de Retirada": the orders to choose from.
  ui::FloatingPanel* panel = nullptr;
  ui::DataGrid* table3 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  // "Equipamento": the items of the order, cylinders (table2) or hoses
  // (DBGrid1) in front.
  ui::FloatingPanel* pan1 = nullptr;
  ui::DataGrid* table2 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QAction* cmd0 = nullptr;
  QAction* baxiar = nullptr;
  QAction* cmd1 = nullptr;
  QMenu* Imprimir = nullptr;
  QAction* devolv = nullptr;
  QAction* localizar = nullptr;
  // The report items (trocapecas_reports.cpp): pecast in Imprimir, the
  // others in "&Opções".
  QAction* apor = nullptr;
  QAction* relpecsub = nullptr;
  QAction* relcostu = nullptr;
  QAction* pecast = nullptr;
  QAction* relselprevs = nullptr;
  QAction* resper = nullptr;
  QAction* cilin = nullptr;

  QString modotroca = QStringLiteral("C");
  double saldodisponivel = 0;
  bool marcador = false;
  // The items of the order the form works on (dat): none, the order's, or
  // the one item looked up.
  db::RecordSet dat;

  void T_GotFocus(int Index);
  void T_LostFocus(int Index);
  void m_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void Option1_Click(int Index);
  void table3_DblClick();
  void table2_DblClick();
  void DBGrid1_DblClick();
  void CommandXPFree1_Click();
  void baxiar_Click();
  void cmd1_Click();
  void table1_DblClick();
  void devolv_Click();
  void apor_Click();
  void relpecsub_Click();
  void relcostu_Click();
  void pecast_Click();
  void relselprevs_Click();
  void resper_Click();
  void cilin_Click();
  // The list of entered parts restricted to the written-off or the pending
  // rows of the order.
  void filtrabaixados(bool baixados);

 private:
  bool mangueiras() const { return modotroca == QLatin1String("M"); }
  // The order's parts in table1: of one mode, or of both; all, written off or pending.
  void listapecas(const QString& ordem, std::optional<bool> mangueira, std::optional<bool> baixados = std::nullopt);
  void procuraordem();
  void procuraitem();
  void procuraproduto();
  void carregaproduto();
  void procuralote();
  void conferequantidade();
  void mostraitens(const db::RecordSet& itens);
  void mostraordens(const db::RecordSet& ordens);
  // The item of the list's current row into "Equipamento".
  void escolheitem(ui::DataGrid* lista, const QString& campo);
  void montarelatorios(ui::FormBuilder& b, QMenu* opc);
  // The parts replaced on the order, or their cost.
  void imprimepecasos(bool custo);
  std::vector<qint64> chaves_;  // the hidden keys of the rows shown in table1
};

}  // namespace workshop
