#pragma once
// "Boleto": receivables staged into BOLETOS (a range of codes, or every
// receivable not yet printed), reviewed one slip at a time with the fine
// and interest line, corrected, given up to five invoices, and printed as
// bank slips or, with their amounts in words, as trade bills. BOLETOS
// carries no station key: from the first staging to the closing the form
// holds the staging lock, and a second station is told to wait.

#include <QString>
#include <optional>

#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/masked_edit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ClockTimer;
class FloatingPanel;
}

namespace finance {

class contfaixa : public ui::FormBase {
  Q_OBJECT
 public:
  contfaixa();

  // Opening, activation and closing (contfaixa.cpp).
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void cmd_Click(int Index);
  void t_LostFocus(int Index);
  void M_LostFocus(int Index);

  // Staging, the slips one by one, the invoice panel and the prints
  // (contfaixa_slips.cpp).
  void gerar();
  void separarpendentes();
  void BT_Click(int Index);
  void Command3D2_Click();
  void CommandXPFree1_Click();
  void imprime(const QString& modelo);
  void Command3D1_Click();
  void Timer1_Timer();

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  ui::ControlArray<QLineEdit> Text2{QStringLiteral("Text2")};
  ui::ControlArray<ui::MaskedEdit> MaskedEdit1{QStringLiteral("MaskedEdit1")};
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
  ui::ControlArray<QPushButton> BT{QStringLiteral("BT")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  ui::ControlArray<QGroupBox> fr{QStringLiteral("fr")};
  QGroupBox* GR = nullptr;
  QGroupBox* Frame3D1 = nullptr;
  QGroupBox* Frame3D3 = nullptr;
  QGroupBox* Frame3D4 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* BotaoImprimir = nullptr;
  QPushButton* Command3D1 = nullptr;
  QPushButton* Command3D2 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  ui::FloatingPanel* p = nullptr;
  ui::ClockTimer* Timer1 = nullptr;

  // The data control of the staged slips (BOLETOS of mestre2).
  db::RecordSet boletos;

 private:
  // The staging lock taken for this form; false, the user told, when
  // another station holds it.
  bool trava();
  // The current slip into the bound boxes, and their edits back into it.
  void mostraboleto();
  void gravaboleto();
  // Reads BOLETOS again, the first slip current.
  void relboletos();
  // After a move: the boxes show the new slip, the fine line follows.
  void moveu();
  // A slip is current (the data control is not before the first or after the last row).
  bool temboleto() const;
  // The end of a staging run: the count of slips, or the notice of none.
  void prontos();

  std::optional<db::StagingLock> trava_;
  bool mostrando_ = false;  // the boxes being filled from the slip
  bool editado_ = false;    // a bound box was typed in since the slip was shown
  bool activado_ = false;   // activated since it was loaded
};

}  // namespace finance
