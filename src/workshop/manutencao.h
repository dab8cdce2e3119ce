#pragma once
// "Rastrear Equipamentos": finds where a unit of equipment, a seal, a
// batch or a product went, shows the rows found, the client they belong
// to and the parts replaced on the unit found, and opens a found unit's
// order in the identification sheet or the withdrawal-order form.

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "registers/register_values.h"
#include "workshop/traceability_record.h"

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
}
namespace ui {
class DataGrid;
}

namespace workshop {

class manutencao : public ui::FormBase {
  Q_OBJECT
 public:
  manutencao();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label15 = nullptr;
  QComboBox* c = nullptr;
  QLineEdit* T = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  QGroupBox* frmss = nullptr;
  QRadioButton* Option1 = nullptr;  // "Cilindro"
  QRadioButton* Option2 = nullptr;  // "Numero O.S"
  QRadioButton* Option3 = nullptr;  // "Selo"
  QGroupBox* GroupXPFree2 = nullptr;
  QLabel* Label7 = nullptr;   // CLIENTE
  QLabel* Label9 = nullptr;   // ENDEREÇO
  QLabel* Label11 = nullptr;  // CGC
  QLabel* Label13 = nullptr;  // INCESTAT
  QLabel* Label18 = nullptr;  // CODIGO DO CLIENTE
  QGroupBox* GroupXPFree1 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QGroupBox* FR = nullptr;
  ui::DataGrid* tb = nullptr;
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  QLabel* label17 = nullptr;
  QGroupBox* GroupXPFree3 = nullptr;
  QPushButton* SAIR = nullptr;
  QAction* cilindroatu = nullptr;
  QAction* sairr = nullptr;
  // "Imprimir" > "Inspeções" and "Selos", filled by the report families.
  QMenu *Imprimir = nullptr, *inspecoes = nullptr, *selos = nullptr;

  db::DataControl* dados7 = nullptr;           // the rows found
  db::DataControl* dados8 = nullptr;           // "dados(8)", the parts replaced
  std::optional<registers::Cliente> cliente_;  // the client of the rows found

  void c_LostFocus();
  void CommandXPFree1_Click();
  void tb_DblClick();
  // A cell of the results typed into: written to its own table's row for a
  // user with the right to change, when nobody changed that field of the
  // row since the grid read it (else the user chooses); true when written.
  bool tb_Write(int linha, const QString& campo, const QString& texto);
  void cilindroatu_Click();

 private:
  // The client panel from the client source's first row (empty without one).
  void mostracliente();
  void lecliente(const QString& codigo);
  // The key whose statement the results source holds: its rows' table.
  ChaveRastreio achados_ = ChaveRastreio::Cilindro;
  // The row of the results this form last wrote or reloaded, by its key,
  // as it then stood: the grid reads it again only as it shows it.
  db::ScreenRow lida_;
  void fonteachados(ChaveRastreio chave, const Consulta& q);
};

}  // namespace workshop
