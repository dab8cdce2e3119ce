// The modulus-11 check digits of the title numbers.

#include "finance/cnab/cnab.h"

namespace finance {
namespace {

// Anything but 0 to 9 counts as zero in the sums.
int digito(QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : 0; }

bool sodigitos(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

// The result is always seven digits plus the check digit. Weights 2 to 8 run from the rightmost
// digit: "12345" becomes 0012345, sums 5*2 + 4*3 + 3*4 + 2*5 + 1*6 = 50, remainder 6, and gives
// 00123455.
QString cnab::modulo11(const QString& codigo) {
  // The number the text begins with, blanks ignored, without its leading zeros.
  QString numero;
  for (QChar c : codigo) {
    if (c == u' ') continue;
    if (c < u'0' || c > u'9') break;
    if (numero.isEmpty() && c == u'0') continue;
    numero += c;
  }
  if (numero.size() < 7) numero = numero.rightJustified(7, u'0');
  if (numero.size() > 7) numero.truncate(7);
  int soma = 0;
  for (int i = 0; i < 7; ++i) soma += digito(numero[6 - i]) * (2 + i);
  // d runs from 1 to 11; both 10 and 11 are written as 0, so the digit takes one place.
  const int d = 11 - soma % 11;
  return numero + QString::number(d >= 10 ? 0 : d);
}

// The caller's string is changed too. Its first two characters enter the sum but not the result:
// 1900000000001 sums 1*2 + 9*7 + 1*2 = 67, remainder 1, and returns 00000000001P.
QString cnab::modulo11bra(QString& codigo) {
  if (codigo.size() < 13 && sodigitos(codigo)) codigo = codigo.rightJustified(13, u'0');
  if (codigo.size() > 13) codigo.truncate(13);
  static constexpr int Pesos[] = {2, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
  int soma = 0;
  for (int i = 0; i < codigo.size(); ++i) soma += digito(codigo[i]) * Pesos[i];
  const int r = soma % 11;
  const QString verificador = r == 1 ? QStringLiteral("P") : QString::number(r == 0 ? 0 : 11 - r);
  return codigo.mid(2) + verificador;
}

}  // namespace finance
