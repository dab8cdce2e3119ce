#pragma once
// "Arquivos Anexo P": the regulator's annex of a period. Seven agent tabs
// hold the material and service codes that the mapping row keeps; "Ok"
// computes the period's figures (anexop_figures.cpp), "Exportar para Excel"
// writes them into the annex workbook (anexop_export.cpp), and the panel of
// earlier annex files opens one on a double click. Opened modally from the
// withdrawal order form.

#include <optional>

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FloatingPanel;
class MaskedEdit;
}  // namespace ui

namespace workshop {

class AnexoP : public ui::FormBase {
  Q_OBJECT
 public:
  AnexoP();

  void Form_Load() override;
  void Form_Activate() override;

  QGroupBox* gr = nullptr;
  // t(0), t(1) the period; t(11), t(12) the first and last seal used; the
  // material boxes t(15), t(32), t(41), t(68), t(77); the service boxes
  // t(78) to t(87).
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  QLabel* Label1 = nullptr;
  ui::ControlArray<QLabel> Label3{QStringLiteral("Label3")};
  ui::ControlArray<QLabel> Label4{QStringLiteral("Label4")};
  // The equipment type of each service box, slots 0 to 9.
  ui::ControlArray<QLabel> Label5{QStringLiteral("Label5")};
  QTabWidget* SSTab1 = nullptr;
  ui::ControlArray<QGroupBox> GroupXPFree1{QStringLiteral("GroupXPFree1")};
  QGroupBox* GroupXPFree2 = nullptr;                                               // the seals
  QGroupBox* GroupXPFree3 = nullptr;                                               // the orders finalised
  QPushButton* CommandXPFree2 = nullptr;                                           // "Exportar para Excel"
  QPushButton* CommandXPFree3 = nullptr;                                           // "Ok"
  QPushButton* CommandXPFree4 = nullptr;                                           // "Consultar Arquivos Anteriores"
  ui::ControlArray<QPushButton> CommandXPFree1{QStringLiteral("CommandXPFree1")};  // (1) "Fechar"
  QRadioButton* Option1 = nullptr;                                                 // B17 lists the service orders
  QRadioButton* Option2 = nullptr;                                                 // B17 lists the production orders

  // The production grids of the tabs and their data controls (mestre4).
  ui::ControlArray<ui::DataGrid> DataGrid1{QStringLiteral("DataGrid1")};
  db::DataControl *pqs1 = nullptr, *pqsabc1 = nullptr, *co21 = nullptr, *ampolas = nullptr, *agua = nullptr, *espuma1 = nullptr,
                  *nitro2 = nullptr;
  // The agent purchases (mestre1).
  ui::ControlArray<ui::DataGrid> DataGrid3{QStringLiteral("DataGrid3")};
  db::DataControl *pqs = nullptr, *pqsabc = nullptr, *co2 = nullptr, *espuma = nullptr, *nitro = nullptr;
  ui::DataGrid* DataGrid2 = nullptr;  // orders finalised, over data1 (mestre3)
  ui::DataGrid* DataGrid4 = nullptr;  // seal lots, over Adodc1 (mestre5)
  ui::DataGrid* DataGrid5 = nullptr;  // damaged seals, over selos (mestre5)
  db::DataControl *data1 = nullptr, *Adodc1 = nullptr, *selos = nullptr;

  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // "Arquivos Anexo P"
  QListWidget* File1 = nullptr;

  QAction* exporta = nullptr;
  QAction* fechar = nullptr;

  void t_GotFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void CommandXPFree1_Click(int Index);
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void File1_DblClick();

  // The annex folder: the data folder's documentos/anexop, without a final
  // separator.
  static QString pastaanexos();
  // The template: the data folder's own copy, else the one installed with
  // the program; empty when neither exists.
  static QString modeloanexo();

 private:
  // The service boxes in slot order, each beside its type caption.
  static const int kServicos[10];
  static const int kMateriais[5];
  // The boxes of the mapping's code columns, in their order.
  static const int kMapeamento[15];
  void listaarquivos(const QString& selecionar = {});
  // Every figure of a run emptied: its boxes, lists and grids.
  void limpafiguras();
  // The mapping row into its boxes, kept as loaded.
  void mostramapeamento();
  std::optional<db::LoadedRow> mapeamento_;
};

}  // namespace workshop
