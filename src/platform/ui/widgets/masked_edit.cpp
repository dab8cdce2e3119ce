#include "platform/ui/widgets/masked_edit.h"

namespace ui {
namespace {

// The mask characters of the forms and what each is in Qt's input masks.
QChar qtPlaceholder(QChar c) {
  switch (c.unicode()) {
    case '#':
      return u'9';  // a digit
    case '9':
      return u'0';  // a digit that may be left out
    case 'A':
      return u'N';  // a letter or digit
    case 'a':
      return u'n';
    case '&':
      return u'X';  // any character
    case 'C':
      return u'x';
    case '?':
      return u'A';  // a letter
    default:
      return {};
  }
}

// Characters Qt reads as mask characters: as literals they are escaped.
bool qtSpecial(QChar c) { return QStringLiteral("AaNnXx90DdHhBb#><!;[]{}\\").contains(c); }

}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) { setMaxLength(plainMaxLength_); }

void MaskedEdit::setMask(const QString& mask) {
  if (mask_.isEmpty()) plainMaxLength_ = maxLength();
  mask_ = mask;
  apply();
}

void MaskedEdit::setPromptChar(QChar prompt) {
  prompt_ = prompt;
  if (!mask_.isEmpty()) apply();
}

void MaskedEdit::apply() {
  typed_.clear();
  if (mask_.isEmpty()) {
    setInputMask(QString());
    setMaxLength(plainMaxLength_);
    return;
  }
  QString qt;
  for (qsizetype i = 0; i < mask_.size(); ++i) {
    QChar c = mask_[i];
    if (c == u'>' || c == u'<') {
      qt += c;
      continue;
    }
    if (const QChar p = qtPlaceholder(c); !p.isNull()) {
      qt += p;
      typed_.push_back(true);
      continue;
    }
    if (c == u'\\' && i + 1 < mask_.size()) c = mask_[++i];
    if (qtSpecial(c)) qt += u'\\';
    qt += c;
    typed_.push_back(false);
  }
  setInputMask(qt + u';' + prompt_);
}

QString MaskedEdit::text() const { return mask_.isEmpty() ? QLineEdit::text() : displayText(); }

QString MaskedEdit::clipText() const {
  if (mask_.isEmpty()) return QLineEdit::text();
  const QString shown = displayText();
  QString clip;
  for (qsizetype i = 0; i < shown.size() && size_t(i) < typed_.size(); ++i)
    if (typed_[size_t(i)] && shown[i] != prompt_) clip += shown[i];
  return clip;
}

bool MaskedEdit::accepts(const QString& value) const {
  if (mask_.isEmpty()) return true;
  QLineEdit probe;
  probe.setInputMask(inputMask());
  probe.setText(value);
  return probe.hasAcceptableInput();
}

}  // namespace ui
