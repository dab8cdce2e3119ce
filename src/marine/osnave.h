#pragma once
// "Ordem Serviço de Navios": a ship service order, the inspection of the
// gas cylinders of one ship of a client: its header (client, ship, gas,
// capacity, date), its inspection lines ("Laudo"), one per cylinder.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace marine {

class osnave : public ui::FormBase {
  Q_OBJECT
 public:
  osnave();

  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QLabel* lb = nullptr;  // the client's name
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;  // saves a line
  QGroupBox* pan = nullptr;         // the client's ships to pick from
  ui::DataGrid* table1 = nullptr;
  ui::DataGrid* table2 = nullptr;  // the lines
  db::DataControl* dados = nullptr;
  db::DataControl* data1 = nullptr;
  QAction* novo = nullptr;
  QAction* salvar = nullptr;
  QAction* imprimir = nullptr;
  QAction* pesquisar = nullptr;
  QAction* excluir = nullptr;
  QAction* fechar = nullptr;

  void t_LostFocus(int Index);
  void Command1_Click();
  void Command3_Click();
  void Command4_Click();
  void excluir_Click();
  void pesquisar_Click();
  void table1_DblClick();
  void table2_DblClick();
  void imprimir_Click();

 private:
  int numero() const;
  QString chaveordem() const;
  void listalinhas(const QString& serie = {});
  void limpa();
  void mostralinha(const db::RecordSet& rs);
  void carregalinha(const QString& serie);

  db::ScreenRow cabecalho_;  // the order the header shows, by number
  db::ScreenRow linha_;      // the line the line boxes show, by order and serial number
};

}  // namespace marine
