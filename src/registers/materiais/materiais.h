#pragma once
// The product register "Cadastro de Produtos": a code typed in t(0) loads
// its product (with the stock of its open batches), starts a new one or,
// as a group code, opens the search panel; the boxes follow their entry
// rules and "Salvar" checks and writes the product whole. The NCM panel
// keeps the NCM codes with their CEST and rate; the menus give the stock
// movements of the product, the stock position of a year, the deletion of
// the product and the reset of the stock tables.

#include <QHash>
#include <QString>
#include <optional>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registers {

struct FichaNcm;
struct FichaProduto;

class materiais : public ui::FormBase {
  Q_OBJECT
 public:
  materiais();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // The product's boxes, in the frame gr.
  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  ui::ControlArray<QComboBox> C{QStringLiteral("C")};  // C(0): the unit
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};
  QCheckBox* Check1 = nullptr;            // "IcmsST"
  QCheckBox* Check2 = nullptr;            // "Disp na Internet"
  QPushButton* CommandXPFree2 = nullptr;  // "...": the NCM panel
  ui::DataGrid* DBGrid1 = nullptr;        // the batches, "Lotes de Compra"
  QPushButton* CommandXPFree1 = nullptr;  // the movement query
  ui::DataGrid* DBGrid2 = nullptr;        // the movements, "Movimento de Estoque"

  db::DataControl* data4 = nullptr;  // the search panel's products
  db::DataControl* lotes = nullptr;  // the product's open batches
  db::DataControl* dados = nullptr;  // the product's stock movements

  // The product search panel.
  ui::FloatingPanel* painelx = nullptr;
  QLineEdit* Text1 = nullptr;
  QRadioButton* Option3 = nullptr;  // "Ordem Código"
  QRadioButton* Option4 = nullptr;  // "Ordem Alfabetica"
  ui::DataGrid* tab3 = nullptr;

  // The NCM panel.
  ui::FloatingPanel* vbA1 = nullptr;
  ui::ControlArray<QLineEdit> Text2{QStringLiteral("Text2")};  // code, description, CEST
  ui::MaskedEdit* Mask1 = nullptr;                             // the rate
  QPushButton* Command2 = nullptr;                             // "Cadastrar"
  QPushButton* CommandXPFree3 = nullptr;                       // "Pesquisar"
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* data1 = nullptr;  // the NCM rows

  // The year panel and the reset panel.
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  QLineEdit* Text3 = nullptr;             // the year
  QPushButton* CommandXPFree4 = nullptr;  // "OK"
  ui::FloatingPanel* vbActiveContainer2 = nullptr;
  ui::ControlArray<QCheckBox> Check3{QStringLiteral("Check3")};
  QPushButton* Command1 = nullptr;  // "Confirmar"

  QAction* novo = nullptr;
  QAction* salva = nullptr;
  QAction* consult = nullptr;
  QAction* exclui = nullptr;
  QAction* limpext = nullptr;
  QAction* sai = nullptr;
  QAction* listoq = nullptr;
  QAction* postoq = nullptr;

  // The record.
  void preencprod();
  void salva_Click();
  void C_KeyPress(int Index, int& KeyAscii);
  void ch_Click(int Index);

  // The screen and its boxes.
  void novo_Click();
  void consult_Click();
  void L_Click(int Index);
  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  // The masked boxes of numbers, each taking what its column holds.
  void declaranumeros();
  void m_LostFocus(int Index);
  void Text1_Change();
  void Text1_KeyPress(int& KeyAscii);
  void Option3_Click();
  void Option4_Click();
  void tab3_DblClick();
  void tab3_KeyPress(int& KeyAscii);

  // The NCM panel.
  void CommandXPFree2_Click();
  void Text2_LostFocus(int Index);
  void Text2_KeyPress(int Index, int& KeyAscii);
  void Command2_Click();
  void CommandXPFree3_Click();
  void DataGrid1_DblClick();

  // Stock.
  void CommandXPFree1_Click();
  void postoq_Click();
  void CommandXPFree4_Click();
  void exclui_Click();
  void limpext_Click();
  void Command1_Click();

 private:
  db::ScreenRow tela_;  // the product the form shows
  db::ScreenRow ncm_;   // the NCM code the NCM panel shows
  void mostrancm(const FichaNcm& ncm);
  FichaProduto ficha() const;
  // The captions over the boxes of the product's columns (common::Rotulos).
  QHash<QString, QString> rotulos() const;
  void mostra(const FichaProduto& ficha);
  // Selects the unit among the list's entries, without regard to case; a
  // unit the list lacks is added to it, so it is shown and saved as it is.
  void escolheunidade(const QString& unidade);
  // The search panel over the products, by code or by description.
  void listaprodutos(const std::optional<QString>& nivel, bool porcodigo);
  void abrepainel();

  int unidadeextra_ = -1;  // the list entry a product's own unit added
};

}  // namespace registers
