#pragma once
// The period dialog: a start and an end date typed or accepted by the user,
// handed back in datainicial and datafinal.

#include <QString>
#include <optional>

#include "platform/ui/form_base.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace common {

// Shows the period dialog modally, with the presets in its boxes when given
// (a preset start date keeps both defaults out). True when, afterwards,
// datainicial and datafinal both hold dates; the prompt and the mode are
// accepted and change nothing. Leaving other than by "OK" empties both.
bool pegaperiodo(const QString& prompt = {}, int modo = 0, const std::optional<QString>& inicial = std::nullopt,
                 const std::optional<QString>& final = std::nullopt);

// Normalises one typed date: separators "/", "-", "." and "\" removed, six
// characters laid out as dd/mm/yy with the century 19 for 70 to 99 and 20
// otherwise, eight as dd/mm/yyyy. The stripped and laid-out text is written
// back into texto. Returns the date text; "" after the message
// "Data Inválida!" when it is no date; nullopt for an empty text.
std::optional<QString> ajustadata(QString& texto);

class DATAINC : public ui::FormBase {
  Q_OBJECT
 public:
  DATAINC();

  void Form_Activate() override;

  QLineEdit* Text1 = nullptr;             // start date
  QLineEdit* Text2 = nullptr;             // end date
  QPushButton* CommandXPFree1 = nullptr;  // "OK"
  QPushButton* CommandXPFree2 = nullptr;  // "Cancelar"

  // The modal result of a dialog left by "OK".
  static constexpr int Confirmado = 1;

 private:
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void Text_GotFocus(QLineEdit* box);
  void Text_KeyPress(int& KeyAscii);
  void Text_LostFocus(QLineEdit* box);
};

}  // namespace common
