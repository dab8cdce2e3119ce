#pragma once
// "Contas Fixas": one template turned into a series of fixed payables or
// receivables, every 7 to 90 days, each entry coded by its origin, its
// position, a year and a letter; an entry already there is reported and
// left as it is. The series is written by the payables record code
// (finance/payable_record.h: lancaserie).

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace finance {

struct SerieFixa;

class contasext : public ui::FormBase {
  Q_OBJECT
 public:
  contasext();

  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void T_GotFocus(int Index);
  void T_LostFocus(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  // "OK": the checks, then the series.
  void sair_Click(int Index);
  SerieFixa serie() const;
  // The origin list: suppliers for "A Pagar", otherwise clients.
  void tipo_Click(int Index);
  void Option1_Click(int Index);
  void DBGrid1_DblClick();

  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QRadioButton> tipo{QStringLiteral("tipo")};  // "A Pagar", "A Receber"
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};      // the intervals
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};         // "Manter o Dia", "Somente Para Este ano"
  QRadioButton *ch1 = nullptr, *ch2 = nullptr, *ch3 = nullptr, *ch4 = nullptr;  // the year of the codes
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};            // the end letter
  ui::ControlArray<QPushButton> sair{QStringLiteral("sair")};                   // "OK", "Sair"
  // The origin list, on its panel with the order options.
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  db::DataControl* data1 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};  // "Ordem Numerica", "Ordem Alfabetica"

 private:
  void monta(ui::FormBuilder& b);
  // The origin list of the type chosen, by code or by name; a failed read
  // is told.
  void listaorigens(bool alfabetica);
};

}  // namespace finance
