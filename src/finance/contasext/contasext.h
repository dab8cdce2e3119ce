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

namespace ui {
class FormBuilder;
}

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

  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QRadioButton> tipo{QStringLiteral("tipo")};  // "A Pagar", "A Receber"
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};      // the intervals
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};         // "Manter o Dia", "Somente Para Este ano"
  QRadioButton *ch1 = nullptr, *ch2 = nullptr, *ch3 = nullptr, *ch4 = nullptr;  // the year of the codes
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};            // the end letter
  ui::ControlArray<QPushButton> sair{QStringLiteral("sair")};                   // "OK", "Sair"

 private:
  void monta(ui::FormBuilder& b);
};

}  // namespace finance
