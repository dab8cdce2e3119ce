#pragma once
// "Lista de Preço do Cliente": the price list of one post, its services
// picked from the services list with a double click, its six prices typed
// in place, a line deleted with a double click. The post is the one handed
// over in codigoselecionado; the posts register asks an open list for
// another post through carregaposto.

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QAction;
class QGroupBox;
class QLineEdit;

namespace registers {

class lista1 : public ui::FormBase {
  Q_OBJECT
 public:
  lista1();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  QLineEdit* Text2 = nullptr;         // where the services list starts
  ui::DataGrid* DataGrid1 = nullptr;  // the services
  db::DataControl* data1 = nullptr;
  ui::DataGrid* DataGrid2 = nullptr;  // the post's lines
  db::DataControl* dados2 = nullptr;
  QAction *sair = nullptr, *conteudo = nullptr, *sobre = nullptr;

  void Text2_Change();
  void DataGrid1_DblClick();
  void DataGrid2_DblClick();
  void sair_Click();

  const QString& posto() const { return posto_; }
  void carregaposto(const QString& codigo);

 private:
  QString posto_;
};

}  // namespace registers
