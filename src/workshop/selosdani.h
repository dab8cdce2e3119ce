#pragma once
// "Selos Inutilizados": marks a registered seal damaged with its reason and
// day (taking a used seal off its unit of equipment first, when the user
// agrees), lists the damaged seals, deletes one from the register, and
// prints the damaged seals and the seals that left on equipment in a
// period. Opened modally from the main window's menu.

#include <functional>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace common {
struct ReportRequest;
}
namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
}

namespace workshop {

class selosdani : public ui::FormBase {
  Q_OBJECT
 public:
  selosdani();

  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // t(0) the seal, t(2) who is responsible (stored nowhere), t(3) the day.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* t1 = nullptr;  // "t(1)", the reason
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;  // the seals in stock
  QGroupBox* GroupXPFree1 = nullptr;
  ui::DataGrid* dbgrid1 = nullptr;
  db::DataControl* data1 = nullptr;                                    // the damaged seals
  ui::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};  // (0) "O&k"
  ui::ControlArray<QPushButton> cm{QStringLiteral("cm")};              // (1) "&Fechar"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};        // (0) "?"
  QAction* salva = nullptr;
  QAction* iprm = nullptr;
  QAction* poper = nullptr;
  QAction* sai = nullptr;

  // Leaving a field: Index 1 is the reason box.
  void t_LostFocus(int Index);
  void Command1_Click(int Index);
  void dbgrid1_DblClick();
  void iprm_Click();
  void poper_Click();

 private:
  void mostraestoque();
  void listadanificados();
  // Asks the period and prints the template, with the request's period
  // formulas filled by `periodo` from the start and end dates.
  void imprime(const QString& nome, const QString& titulo,
               const std::function<void(common::ReportRequest&, const QString&, const QString&)>& periodo);
};

}  // namespace workshop
