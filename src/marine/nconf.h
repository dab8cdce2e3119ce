#pragma once
// "Relatório de Não Conformidades": the non-conforming equipment found on a
// ship's liferaft under one checklist. Opened modally from the liferaft
// checklist with no arguments: it works on the liferaft road's ship,
// liferaft and checklist number in hand, creating the report's header on
// the first opening.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace marine {

class Nconf : public ui::FormBase {
  Q_OBJECT
 public:
  Nconf();

  void Form_Load() override;

  QGroupBox* Frame1 = nullptr;                         // "Dados do Cliente"
  QGroupBox* Frame2 = nullptr;                         // "Não Conformes"
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // the item (0 to 6) and the header (7 to 12)
  QPushButton* Command1 = nullptr;                     // "Ok"
  ui::DataGrid* Table1 = nullptr;
  db::DataControl* Data1 = nullptr;  // the ship, then the report's header
  db::DataControl* Data2 = nullptr;  // the items of the report
  QAction* exclui = nullptr;         // "Exclui Relatorio"
  QAction* periodo = nullptr;        // "Imprimir Relatório por periodo"
  QAction* branco = nullptr;         // "Imprimir Relatório em Branco"
  QAction* imprime = nullptr;        // "Imprimir"
  QAction* fechar = nullptr;         // "Fechar"

  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void Command1_Click();
  void Table1_DblClick();
  void exclui_Click();
  void periodo_Click();
  void branco_Click();
  void imprime_Click();

 private:
  void listaitens(int ordem);
  void mostra(const db::RecordSet& rs);
  void recarrega(const QVariant& id);
  db::ScreenRow tela_;  // the item the boxes show, by type and serial number
};

}  // namespace marine
