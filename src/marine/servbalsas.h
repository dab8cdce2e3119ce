#pragma once
// "Serviços em Balsas": the services of one checklist's liferaft (its back
// page). Opened modally by the checklist's "&Verso" with no arguments: it
// works on the liferaft road's ship, liferaft and checklist in hand. Each
// line is one extra service with its quantity and prices; one remarks text
// per checklist forms the page's footer.

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace marine {

struct FolhaVerso;

class servbalsas : public ui::FormBase {
  Q_OBJECT
 public:
  servbalsas();

  void Form_Load() override;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};       // code, description, total
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};  // quantity, unit price
  QPlainTextEdit* Text1 = nullptr;                          // the remarks
  ui::DataGrid* Table1 = nullptr;
  db::DataControl* Data1 = nullptr;  // the lines of the sheet
  QGroupBox* panserv = nullptr;      // the extra-services picker
  ui::DataGrid* Table2 = nullptr;
  db::DataControl* Data2 = nullptr;       // the extra services
  QPushButton* CommandXPFree1 = nullptr;  // "ok"
  QPushButton* CommandXPFree2 = nullptr;  // "Salvar"
  QPushButton* Command1 = nullptr;        // "Excluir"
  QPushButton* Command3 = nullptr;        // "Fechar"
  QPushButton* Command4 = nullptr;        // "Imprimir"
  QPushButton* Command5 = nullptr;        // "Imprimir Inglês"

  void T_LostFocus(int Index);
  void m_LostFocus(int Index);
  void Table2_DblClick();
  void Table1_DblClick();
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void Command1_Click();
  void Command4_Click();
  void Command5_Click();

  // The English description of the line being edited.
  const QString& ingles() const { return ingles_; }

 private:
  void listalinhas();
  void carregalinha(const QString& codigo);
  void carregaobs();
  void imprime(const QString& modelo);

  QString ingles_;
  db::ScreenRow tela_;    // the line the boxes show, by service code
  db::ScreenRow rodape_;  // the remarks the text shows
};

}  // namespace marine
