#pragma once
// "Ensaio de Recebimento": the receiving inspection of purchased batches,
// one entry per product, invoice and batch, listed newest first, printed
// whole or for a period.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace workshop {

class recebim : public ui::FormBase {
  Q_OBJECT
 public:
  recebim();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  QGroupBox* Frame1 = nullptr;  // "Identificação do Produto"
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  // opt(0) "Aprovado", opt(1) "Reprovado".
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};
  QPushButton* Command3D1 = nullptr;  // "&Salvar - F2"
  QGroupBox* Frame2 = nullptr;        // "Produtos Lançados"
  ui::DataGrid* table1 = nullptr;
  db::DataControl* data1 = nullptr;
  // The product picker, opened by leaving the product code empty.
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  db::DataControl* data2 = nullptr;
  QAction* salvar = nullptr;
  QAction* excluir = nullptr;
  QAction* comple = nullptr;
  QAction* periodo = nullptr;
  QAction* fecha = nullptr;

  void t_LostFocus(int Index);
  void Command3D1_Click();
  void table1_DblClick();
  void preencheproduto(int KeyAscii);
  void comple_Click();
  void periodo_Click();

 private:
  void listarecebidos();
  // The entry of the record set's current row into the boxes, the row as
  // loaded.
  void mostra(const db::RecordSet& rs);
  // The entry the boxes stand for: its product, invoice and batch.
  QString chave() const;
  db::ScreenRow tela_;  // the entry the boxes show, by chave()
};

}  // namespace workshop
