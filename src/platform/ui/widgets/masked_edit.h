#pragma once
// MaskedEdit: the masked edit box of the forms, for dates, CNPJ and CPF,
// phones, postcodes and amounts.
//
// A mask is written as the forms give it: "#" a digit, "9" a digit that may
// be left out, "A" a letter or digit, "a" one that may be left out, "&" any
// character, "C" any that may be left out, "?" a letter, ">" and "<" upper
// and lower case from there on, "\" the next character as it stands; every
// other character ("/", ".", "-", ":", "(", ...) is a literal. Positions not
// typed yet show the prompt character. A box without a mask takes any text
// up to its maximum length, 64 characters unless the form sets another.
//
//   auto* data = b.add<ui::MaskedEdit>("M(0)");
//   data->setMask("##/##/####");
//   data->setText("01022024");   // text() "01/02/2024"
//   data->setText("12");         // text() "12/__/____", clipText() "12"

#include <QLineEdit>
#include <vector>

namespace ui {

class MaskedEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit MaskedEdit(QWidget* parent = nullptr);

  // "" removes the mask; the box keeps the limit it had without one.
  void setMask(const QString& mask);
  const QString& mask() const { return mask_; }
  void setPromptChar(QChar prompt);
  QChar promptChar() const { return prompt_; }

  // The literals and what was typed, with the prompt in each position not
  // typed yet ("12/__/____"); without a mask, the text as typed. Hides
  // QLineEdit::text(), which leaves the prompts out: read a masked box
  // through its own type.
  QString text() const;
  // Only what was typed, without literals and prompts ("12").
  QString clipText() const;
  // Whether the box would take this text as its value: every position the
  // mask requires is filled. A box without a mask takes any text.
  bool accepts(const QString& value) const;

 private:
  void apply();

  QString mask_;
  QChar prompt_ = u'_';
  std::vector<bool> typed_;  // per position of text(): typed (true) or literal
  int plainMaxLength_ = 64;  // the limit without a mask
};

}  // namespace ui
