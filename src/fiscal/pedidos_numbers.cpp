// The numbers of the note form's boxes: read in the station's format,
// rounded as money, written plain or in the note's formats.
#include <QString>
#include <cmath>

#include "company/numeros.h"
#include "fiscal/pedidos_rules.h"
#include "platform/db/money.h"
#include "platform/numbered_error.h"

namespace fiscal {

double numerorequerido(const QString& texto) {
  // "10," is ten: the discount format writes it so.
  QString t = texto.trimmed();
  // The comma goes only after a digit, so "10," becomes "10" while a lone "," stays and is refused
  // as no number.
  if (t.size() > 1 && t.endsWith(u',') && t[t.size() - 2].isDigit()) t.chop(1);
  const std::optional<double> n = company::numerolocal(t);
  if (!n) throw platform::NumberedError(13, QStringLiteral("Type mismatch"));
  return *n;
}

double moedarequerida(const QString& texto) { return db::Money::fromDouble(numerorequerido(texto)).toDouble(); }

// The value passes through a four-decimal amount first, so 2.345 is an exact tie and gives 2.34,
// while 2.355 gives 2.36.
double arredonda2(double valor) { return db::Money::fromDouble(valor).rounded(2).toDouble(); }

QString textosimples(double valor) {
  // Fifteen digits hide binary remainders: 0.1 + 0.2 gives "0.3". Very large or very small values
  // come out with an exponent, and those are left to textolocal.
  QString s = QString::number(valor, 'g', 15);
  if (s.contains(u'e')) return company::textolocal(valor);
  if (s == QLatin1String("-0")) s = QStringLiteral("0");
  return s.replace(u'.', u',');
}

QString formatanota(double valor, const QString& formato) {
  const QString simbolos = QStringLiteral("#0,.");
  int inicio = 0;
  while (inicio < formato.size() && !simbolos.contains(formato[inicio])) ++inicio;
  int fim = inicio;
  while (fim < formato.size() && simbolos.contains(formato[fim])) ++fim;
  const QString prefixo = formato.left(inicio), sufixo = formato.mid(fim);
  const QString corpo = formato.mid(inicio, fim - inicio);
  const qsizetype ponto = corpo.indexOf(u'.');
  const QString inteiro = ponto < 0 ? corpo : corpo.left(ponto);
  const QString decimal = ponto < 0 ? QString() : corpo.mid(ponto + 1);
  const int casas = int(decimal.size());
  const int obrigatorias = int(decimal.count(u'0'));
  const int minimointeiro = int(inteiro.count(u'0'));
  const bool agrupa = inteiro.contains(u',');

  // Half away from zero, with a nudge for the binary remainder (2.675).
  const double escala = std::pow(10.0, casas);
  // Ties go up here, unlike in arredonda2: 2.345 with two decimals gives 235, so "2,35".
  const double inteiros = std::floor(std::fabs(valor) * escala + 0.5 + 1e-7);
  QString digitos = QString::number(inteiros, 'f', 0);
  while (digitos.size() <= casas) digitos.prepend(u'0');
  // The padding above ensures at least one digit before the decimals: 0.05 gives "5", padded to
  // "005", cut into "0" and "05".
  QString parteinteira = digitos.left(digitos.size() - casas);
  QString partedecimal = digitos.right(casas);
  while (partedecimal.size() > obrigatorias && partedecimal.endsWith(u'0')) partedecimal.chop(1);
  while (parteinteira.size() > 1 && parteinteira.startsWith(u'0')) parteinteira.remove(0, 1);
  // Without a "0" in the integer pattern a zero integer part vanishes: 0.5 in "###.###" is ",5".
  if (parteinteira == QLatin1String("0") && minimointeiro == 0) parteinteira.clear();
  while (parteinteira.size() < minimointeiro) parteinteira.prepend(u'0');
  if (agrupa) {
    QString agrupada;
    for (qsizetype i = 0; i < parteinteira.size(); ++i) {
      // A dot goes in where the digits left are a multiple of three; i > 0 prevents a leading one,
      // as in "123456".
      if (i > 0 && (parteinteira.size() - i) % 3 == 0) agrupada += u'.';
      agrupada += parteinteira[i];
    }
    parteinteira = agrupada;
  }
  QString r = parteinteira;
  if (ponto >= 0) r += u',' + partedecimal;
  // Judged after rounding, so -0.001 with two decimals shows no minus sign.
  const bool zero = inteiros == 0;
  return (valor < 0 && !zero ? QStringLiteral("-") : QString()) + prefixo + r + sufixo;
}

QString formatatexto(const QString& texto, const QString& formato) {
  QString t = texto.trimmed();
  if (t.size() > 1 && t.endsWith(u',') && t[t.size() - 2].isDigit()) t.chop(1);
  const std::optional<double> n = company::numerolocal(t);
  // Text that is no number comes back as typed, not trimmed.
  return n ? formatanota(*n, formato) : texto;
}

}  // namespace fiscal
