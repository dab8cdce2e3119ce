#include "setup/lumendo/lumendo_fields.h"

#include <QLineEdit>

#include "common/text_routines.h"
#include "platform/ui/dialogs.h"

namespace setup {

namespace {

// The value of a character in the check-digit sums: digits count their own
// value; capital letters count their code minus 48, as the alphanumeric CNPJ
// of the federal revenue does; anything else counts 0.
int valueOf(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - '0';
  if (c >= u'A' && c <= u'Z') return c.unicode() - 48;
  return 0;
}

int checkDigit(const QString& text, const char* weights) {
  int sum = 0;
  for (int i = 0; weights[i] && i < text.size(); ++i) sum += valueOf(text[i]) * (weights[i] - '0');
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

// The number spelled by the digits at the start, blanks between them
// ignored, is above zero; an alphanumeric CNPJ may begin with a letter.
bool leadingNumberPositive(const QString& text) {
  if (!text.isEmpty() && text[0] >= u'A' && text[0] <= u'Z') return true;
  bool any = false;
  for (QChar c : text) {
    if (c == u' ') continue;
    if (c < u'0' || c > u'9') break;
    if (c != u'0') any = true;
  }
  return any;
}

}  // namespace

QString conferecnpj(QLineEdit& campo) {
  if (campo.text().isEmpty()) return {};
  QString stripped = campo.text();
  stripped.remove(u'/').remove(u'.').remove(u'-');
  campo.setText(stripped);
  bool ok = leadingNumberPositive(stripped) && stripped.size() >= 14;
  if (ok) {
    const QString digits =
        QString::number(checkDigit(stripped, "543298765432")) + QString::number(checkDigit(stripped, "6543298765432"));
    ok = stripped.right(2) == digits;
  }
  if (!ok) {
    ui::dialogs().msgBox(QStringLiteral("C.G.C Inválido??"), ui::vbExclamation, QStringLiteral("Atenção"));
    campo.setFocus();
    return {};
  }
  return common::aplicamascara(stripped, QStringLiteral("@@.@@@.@@@/@@@@-@@"));
}

QString mascaratelefone(const QString& texto) {
  QString digitos;
  bool sodigitos = true;
  for (const QChar c : texto) {
    if (c >= u'0' && c <= u'9')
      digitos += c;
    else if (c != u' ' && c != u'(' && c != u')')
      sodigitos = false;
  }
  if (sodigitos && (digitos.size() == 10 || digitos.size() == 11))
    return u'(' + digitos.left(2) + QStringLiteral(") ") + digitos.mid(2, digitos.size() - 6) + u'-' + digitos.right(4);
  return common::aplicamascara(texto, QStringLiteral("@@@@-@@@@"));
}

}  // namespace setup
