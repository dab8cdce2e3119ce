#pragma once
// The price list of one client, "Lista de Preços de Cliente": the client's
// lines of LISTA, made from a picked source item (services, extra services
// or products) or from a typed code and its prices, whose prices "ok"
// changes; a double click on a line deletes it after two confirmations,
// and its description changes in place. The client is the one handed over
// in codigoselecionado; the register asks an open list for another client
// through carregacliente.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace registers {

class LISTA : public ui::FormBase {
  Q_OBJECT
 public:
  LISTA();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;  // "Itens"
  QLabel* Label3 = nullptr;
  QLineEdit* Text2 = nullptr;  // the source list's filter
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};
  QFrame* painel3d1 = nullptr;
  ui::DataGrid* table2 = nullptr;     // the source items
  QGroupBox* GroupXPFree2 = nullptr;  // "Editar /Alterar preços"
  ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  QLineEdit* Text1 = nullptr;  // the item code
  QLabel* Label2 = nullptr;    // its description
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  QPushButton* CommandXPFree1 = nullptr;  // "ok"
  QGroupBox* GroupXPFree1 = nullptr;
  ui::DataGrid* table1 = nullptr;  // the client's list
  db::DataControl* dados2 = nullptr;
  db::DataControl* data4 = nullptr;
  QAction *impr = nullptr, *sair = nullptr, *conteudo = nullptr, *sobre = nullptr;

  void op_Click(int Index);
  void Text2_Change();
  void Text1_LostFocus();
  void CommandXPFree1_Click();
  void table2_DblClick();
  // Puts the line's code in the code box and deletes the line after
  // "Deseja Excluir?" and "Confirme?".
  void table1_DblClick();
  void M_KeyPress(int Index, int& KeyAscii);
  void impr_Click();
  void sair_Click();

  // The client whose list the form shows, and the list of another client.
  const QString& cliente() const { return cliente_; }
  void carregacliente(const QString& codigo);

 private:
  // The service kinds' names on the price labels, when the kinds register has them.
  void nomeiatipos();
  // Six labelled prices for a service, one "Valor" for any other item.
  void layoutservico(bool servico);
  // The stored prices of the client's line of the code into the price boxes.
  void mostralinha(const QString& codigo);

  QString cliente_;
  db::ScreenRow linha_;  // the client's line of the code entered, by client and code
};

}  // namespace registers
