#pragma once
// The daily vehicle log "Lançar abastecimento": a day's entry per vehicle
// with its route, driver, assistant, odometer, fuel, station and who noted
// it, opened in the morning and closed in the evening, listed per day and
// printed as the fuel sheet; and the delivery manifest panel of the entry
// in hand.

#include <QStringList>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}

namespace ui {
class FloatingPanel;
class FormBuilder;
class MaskedEdit;
}  // namespace ui

namespace staff {

class abastec : public ui::FormBase {
  Q_OBJECT
 public:
  abastec();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // c(0) "Veiculo", c(1) "Motorista", c(2) "Ajudante", c(3) "Rota".
  ui::ControlArray<QComboBox> c{QStringLiteral("c")};
  // t(0) "Data", t(1) "Posto", t(2) "Telefone", t(3) "Lançado Por".
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  // m(0) "Abertura", m(1) "Fechamento", m(2) "Km Rodados", m(3) "Litros", m(4) "Valor".
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QRadioButton> Option3D1{QStringLiteral("Option3D1")};  // (0) "Ver Todos do Dia", (1) "Ver Todos"
  // "?" (0) to (3) by the lists, (4) to (12) by the odometer's boxes, (13)
  // on the route description, (14) on the entries.
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QCheckBox* Check1 = nullptr;            // "Finalizado"
  QPushButton* Command1 = nullptr;        // "Ok"
  QPushButton* Command2 = nullptr;        // "Imprimir"
  QPushButton* Command3 = nullptr;        // "Novo Lanç."
  QPushButton* CommandXPFree1 = nullptr;  // "romaneio"
  QLabel* Labele = nullptr;               // the route's description
  ui::DataGrid* Table1 = nullptr;         // "Ja Lançado"
  db::DataControl* data2 = nullptr;       // the entries shown
  db::DataControl* data5 = nullptr;       // the manifest of the entry in hand
  QAction* prnroma = nullptr;             // "Imprimir Romaneio"

  // The manifest panel.
  ui::FloatingPanel* ors = nullptr;
  ui::ControlArray<QLineEdit> tx{QStringLiteral("tx")};  // (0) "Data Inicial", (1) "Data final"
  QLineEdit* Text1 = nullptr;                            // "Data Entrega"
  QPushButton* CommandXPFree2 = nullptr;                 // "Filtrar"
  QPushButton* CommandXPFree3 = nullptr;                 // "Terminou Clique aqui"
  QPushButton* CommandXPFree4 = nullptr;                 // "Incluir Todas "
  QPushButton* CommandXPFree5 = nullptr;                 // "Fechar"
  ui::DataGrid* DBGrid1 = nullptr;                       // the orders found
  ui::DataGrid* DBGrid2 = nullptr;                       // the manifest's rows
  db::DataControl* data4 = nullptr;                      // the orders found

  // The entry in hand (0: none) and the region codes of its route.
  qint32 numerolancamento = 0;
  QStringList regioesrota;

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Option3D1_Click(int Index);
  void Table1_DblClick();
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void m_LostFocus(int Index);

  // The manifest panel's handlers.
  void CommandXPFree1_Click();
  void prnroma_Click();
  void CommandXPFree2_Click();
  void DBGrid1_DblClick();
  void CommandXPFree4_Click();
  void DBGrid2_DblClick();
  void CommandXPFree3_Click();
  void tx_LostFocus(int Index);
  void Text1_LostFocus();

 private:
  void preenchelistas();
  void mostradodia();
  void montaromaneio(ui::FormBuilder& b);
  // Whether the entry in hand takes picks; tells the user why not.
  bool lancamentoaberto();
  // One order put on the manifest in hand; false when the walk must stop.
  bool separa(const QString& os, int modo);
};

}  // namespace staff
