#pragma once
// The price list of one client, "Lista de Preços de Cliente": the rows of
// LISTA of the client handed over in codigoselecionado, their description
// changed in place and a row deleted by a double click after two
// confirmations.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"

class QAction;
class QGroupBox;

namespace registers {

class LISTA : public ui::FormBase {
  Q_OBJECT
 public:
  LISTA();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;            // "Itens"
  QGroupBox* GroupXPFree1 = nullptr;  // holds the client's list
  ui::DataGrid* table1 = nullptr;     // the client's list
  db::DataControl* dados2 = nullptr;
  QAction* sair = nullptr;

  // Deletes the current line after "Deseja Excluir?" and "Confirme?".
  void table1_DblClick();
  void sair_Click();

  // The client whose list the form shows.
  const QString& cliente() const { return cliente_; }

 private:
  QString cliente_;
};

}  // namespace registers
