/*
 * Spells an amount in Portuguese words and pads the result with filler. The public overloads
 * reduce their argument to one text form, with "," before the decimals, and hand it to inWords.
 * That function parses the text, has the whole reais spelled in groups of millions, thousands and
 * hundreds, then adds the centavos and the filler. The word tables carry a trailing space in each
 * entry, so pieces are joined by plain concatenation.
 */
#include "common/amount_in_words.h"

#include <QRegularExpression>
#include <cmath>

#include "common/msgxp.h"
#include "common/shared.h"

namespace common {
namespace {

const char* const unidades[] = {"", "Um ", "Dois ", "Trez ", "Quatro ", "Cinco ", "Seis ", "Sete ", "Oito ", "Nove "};
const char* const dez[] = {"Dez ",    "Onze ",      "Doze ",      "Treze ",   "Quatorze ",
                           "Quinze ", "Dezesseis ", "Dezessete ", "Dezoito ", "Dezenove "};
// Indexed by the tens digit; tensAndUnits handles 0 to 19 before it looks here, so lookups start
// at index 2.
const char* const dezenas[] = {"",           "",          "Vinte ",   "Trinta ",  "Quarenta ",
                               "Cincöenta ", "Sessenta ", "Setenta ", "Oitenta ", "Noventa "};
const char* const centenas[] = {
    "",           "Cem ", "Duzentos ", "Trezentos ", "Quatrocentos ", "Quinhentos ", "Seiscentos ", "Setecentos ", "Oitocentos ",
    "Novecentos "};

QString word(const char* w) { return QString::fromUtf8(w); }

// 0 to 99: a unit, a number from ten to nineteen, or tens "e" units.
QString tensAndUnits(int r) {
  if (r == 0) return QString();
  if (r < 10) return word(unidades[r]);
  if (r < 20) return word(dez[r - 10]);
  QString out = word(dezenas[r / 10]);
  if (r % 10 != 0) out += QStringLiteral("e ") + word(unidades[r % 10]);
  return out;
}

// A group of three digits; a full group under 100 starts with "e ".
QString group(int g, bool full) {
  // With full set, 34 gives "e Trinta e Quatro "; without it, "Trinta e Quatro ". An exact 100 is
  // "Cem ", while 134 starts with "Cento e ".
  const int h = g / 100;
  const int r = g % 100;
  QString out;
  if (full || h != 0) {
    if (h == 0)
      out = QStringLiteral("e ");
    else if (h == 1)
      out = r == 0 ? QStringLiteral("Cem ") : QStringLiteral("Cento e ");
    else
      out = word(centenas[h]) + (r != 0 ? QStringLiteral("e ") : QString());
  }
  return out + tensAndUnits(r);
}

void continueWithComma(QString& words) {
  // The preceding word ends in a space, which must go first or the comma would stand apart from
  // it.
  if (words.endsWith(QLatin1Char(' '))) words.chop(1);
  words += QStringLiteral(", ");
}

// n must stay below 10,000,000, because the millions digit indexes unidades directly. 1234 splits
// into k = 1 and h = 234 and gives "Um Mil, Duzentos e Trinta e Quatro Reais "; 0 gives the empty
// text.
QString integerWords(int n) {
  const int m = n / 1000000;
  const int k = (n / 1000) % 1000;
  const int h = n % 1000;
  QString words;
  if (m > 0) {
    words += word(unidades[m]) + (m == 1 ? QStringLiteral("Milhão ") : QStringLiteral("Milhões "));
    if (k == 0 && h == 0)
      words += QStringLiteral("de Reais ");
    else
      continueWithComma(words);
  }
  if (k > 0) {
    words += group(k, m > 0) + QStringLiteral("Mil ");
    if (h == 0)
      words += QStringLiteral("Reais ");
    else
      continueWithComma(words);
  }
  if (h > 0) words += group(h, n >= 1000) + (n == 1 ? QStringLiteral("Real ") : QStringLiteral("Reais "));
  return words;
}

QString withFiller(const QString& words) {
  QString out = words;
  Shared& s = shared();
  // Words of 250 characters or more start the count at 251 and get no filler; the cap also keeps
  // the size within the 16-bit counter.
  for (s.indiceaux = qint16(qMin<qsizetype>(words.size() + 1, 251)); s.indiceaux <= 250; s.indiceaux += 2)
    out += QStringLiteral("X.");
  return out;
}

// The words of an amount text in the Brazilian form.
QString inWords(const QString& valor) {
  static const QRegularExpression amount(QStringLiteral(R"(^ *([+-]?)([0-9.]*)(?:,([0-9]*))? *$)"));
  const auto m = amount.match(valor);
  QString whole = m.captured(2);
  whole.remove(QLatin1Char('.'));
  const QString decimals = m.captured(3);
  if (!m.hasMatch() || (whole.isEmpty() && decimals.isEmpty())) return QString();

  while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  const bool hasDecimals = valor.contains(QLatin1Char(','));
  // An amount such as "0,05" has no whole part left once its zeros are stripped, so a nonzero
  // decimal is enough to make it positive.
  const bool positive =
      m.captured(1) != QLatin1String("-") && (!whole.isEmpty() || decimals.count(QLatin1Char('0')) != decimals.size());
  if (!positive) return withFiller(QString());

  // Measured after the leading zeros are gone, so "0001234567" still passes. The limit also keeps
  // toInt from overflowing and the millions digit within its table.
  if (whole.size() > 7) {
    exibemensagem(QStringLiteral("Não Posso Calcular Acima de 9 Milhões"), 48, shared().titulomsg);
    return QString();
  }
  const int n = whole.toInt();
  QString words = integerWords(n);
  if (hasDecimals) {
    // A missing decimal counts as 0, so ",5" is 50 centavos; further decimals are cut off, not
    // rounded.
    const int c = (decimals.size() > 0 ? decimals.at(0).unicode() - '0' : 0) * 10 +
                  (decimals.size() > 1 ? decimals.at(1).unicode() - '0' : 0);
    if (c > 0 && n > 0) words += QStringLiteral("e ");
    words += tensAndUnits(c);
    if (c > 1)
      words += QStringLiteral("Centavos ");
    else if (c == 1)
      words += QStringLiteral("Centavo ");
  }
  return withFiller(words);
}

}  // namespace

QString escreveextenso(const QString& valor) { return inWords(valor); }

QString escreveextenso(double valor) {
  if (!std::isfinite(valor)) return QString();
  // Fifteen significant digits, never in exponent form.
  const double magnitude = std::fabs(valor);
  // 1234.56 has four whole digits and so gets eleven decimals. Rounding to fifteen digits matters
  // because inWords cuts after two decimals: 0.29, stored slightly below its value, would
  // otherwise risk being read as 28 centavos.
  const int intDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
  QString text = QString::number(valor, 'f', qBound(0, 15 - intDigits, 15));
  // Zeros are trimmed only behind a decimal point; without this test 100 would shrink to 1.
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  // inWords drops "." as a thousands separator, so a point left here would turn 12.5 into 125.
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  return inWords(text);
}

QString escreveextenso(db::Money valor) {
  QString text = valor.toString();
  text.replace(QLatin1Char('.'), QLatin1Char(','));
  return inWords(text);
}

}  // namespace common
