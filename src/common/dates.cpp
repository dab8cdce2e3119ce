/*
 * Normalises typed dates and month/year texts and decides what counts as a date. readDayMonthYear
 * is the one test: formatadata applies it to the text as typed, then again after stripping
 * separators and laying the characters into a pattern. formatamesano does not use it and works
 * purely by text length. formatadata keeps its working text and its verdict in the shared state,
 * while the other public functions leave that state alone.
 */
#include "common/dates.h"

#include <QRegularExpression>
#include <climits>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/day_zero.h"

namespace common {
namespace {

// A character pattern: each "@" takes one character of the text, filled
// from the right; a place without a character shows a space, other pattern
// characters are copied. Characters beyond the places go in front.
QString characterPattern(const QString& text, const QString& pattern) {
  const qsizetype places = pattern.count(QLatin1Char('@'));
  const qsizetype overflow = qMax<qsizetype>(0, text.size() - places);
  QString out;
  qsizetype next = text.size() - 1;
  for (qsizetype i = pattern.size() - 1; i >= 0; --i) {
    const QChar p = pattern.at(i);
    if (p != QLatin1Char('@')) {
      out.prepend(p);
    } else if (next >= overflow) {
      // Stops at the overflow index; the characters before it are put in front on return. "abc" in
      // "@@" takes "c" and "b", then gets "a" in front.
      out.prepend(text.at(next--));
    } else {
      out.prepend(QLatin1Char(' '));
    }
  }
  return text.left(overflow) + out;
}

// A number pattern: the text read as a whole number, its digits filling the
// pattern's "0" places from the right with leading zeros; digits beyond the
// places go before the first of them. A text that is no number is returned
// unchanged.
QString numberPattern(const QString& text, const QString& pattern) {
  static const QRegularExpression number(QStringLiteral(R"(^ *([+-]?)([0-9]+) *$)"));
  const auto m = number.match(text);
  if (!m.hasMatch()) return text;
  QString digits = m.captured(2);
  while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
  const bool negative = m.captured(1) == QLatin1String("-") && digits != QLatin1String("0");
  // Zeros that belong to the century count as places too: "2000" has three, so 24 is padded to 024
  // and gives 2024, while "1900" has two and 99 gives 1999.
  const qsizetype places = pattern.count(QLatin1Char('0'));
  if (digits.size() < places) digits = QString(places - digits.size(), QLatin1Char('0')) + digits;
  const qsizetype extra = digits.size() - places;
  QString out = pattern;
  qsizetype next = digits.size() - 1;
  for (qsizetype i = out.size() - 1; i >= 0; --i)
    if (out.at(i) == QLatin1Char('0')) out[i] = digits.at(next--);
  // The position is looked up in the pattern because the places in out are already overwritten.
  out.insert(qMax<qsizetype>(0, pattern.indexOf(QLatin1Char('0'))), digits.left(extra));
  return (negative ? QStringLiteral("-") : QString()) + out;
}

// The number the leading digits of a text form; 0 when it starts with none.
int leadingNumber(const QString& text) {
  int n = 0;
  for (QChar c : text) {
    if (!c.isDigit() || c.unicode() > 127) break;
    n = n * 10 + (c.unicode() - '0');
    // Stops long digit runs before the int can overflow; callers only compare the result with
    // two-digit limits.
    if (n > 100000) break;
  }
  return n;
}

bool readsAsDate(const QString& text) { return readDayMonthYear(text).has_value(); }

int fullYear(const QString& year) {
  const int y = year.toInt();
  if (year.size() != 2) return y;
  // The split lies at 40 here but at 70 in yearOfTwo: typed as 010250 a date falls in 1950, while
  // 0250 as a month and year gives 02/2050.
  return y >= 40 ? 1900 + y : 2000 + y;
}

// Two-digit years of formatamesano: 70 to 99 are 19yy.
QString yearOfTwo(const QString& texto) {
  const int n = leadingNumber(texto);
  return numberPattern(texto, n >= 70 && n <= 99 ? QStringLiteral("1900") : QStringLiteral("2000"));
}

}  // namespace

std::optional<QDateTime> readDayMonthYear(const QString& text) {
  static const QRegularExpression dateTime(
      QStringLiteral(R"(^ *(?:([0-9]{1,2})[/-]([0-9]{1,2})[/-]([0-9]{4}|[0-9]{2})(?: +([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)?)"
                     R"(|([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?) *$)"));
  const auto m = dateTime.match(text);
  if (!m.hasMatch()) return std::nullopt;
  // An empty day group means the second alternative matched, a time alone, whose parts are groups
  // 7 to 9. Missing seconds are captured as empty text and convert to 0.
  if (m.capturedLength(1) == 0) {
    const QTime t(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt());
    if (!t.isValid()) return std::nullopt;
    return QDateTime(platform::DayZero, t);
  }
  const QDate d(fullYear(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
  const QTime t =
      m.capturedLength(4) == 0 ? QTime(0, 0) : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
  // The pattern checks only the shape; days such as 31/02 and hours such as 25 are caught here.
  if (!d.isValid() || !t.isValid()) return std::nullopt;
  return QDateTime(d, t);
}

QString formatadata(QString& texto) {
  Shared& s = shared();
  if (texto.isEmpty()) return QString();
  // Nothing is rewritten in this case, so "1/2/24" keeps its short form.
  if (readsAsDate(texto)) {
    s.datavalida = true;
    return texto;
  }

  s.textoaux.clear();
  for (QChar c : texto) {
    if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('\\')) continue;
    s.textoaux += c;
  }
  s.indiceaux = qint16(qMin<qsizetype>(texto.size() + 1, 32767));
  s.acumulado1 = int(qMin<qsizetype>(s.textoaux.size(), INT_MAX));

  // Common exit for refused texts, so that texto and datavalida are always reset together.
  const auto refuse = [&](bool message) {
    if (message) exibemensagem(QStringLiteral("Data Inválida!"), 48, s.titulomsg);
    texto.clear();
    s.datavalida = false;
    return QString();
  };

  // Measures the text as typed, separators included, not the stripped one.
  if (texto.size() <= 5) return refuse(false);
  texto = s.textoaux;

  if (texto.size() == 6) {
    bool ok = false;
    const int yy = texto.right(2).trimmed().toInt(&ok);
    if (!ok) return refuse(true);
    texto = characterPattern(texto, yy >= 40 && yy <= 99 ? QStringLiteral("@@/@@/19@@") : QStringLiteral("@@/@@/20@@"));
  } else if (texto.size() == 8) {
    texto = characterPattern(texto, QStringLiteral("@@/@@/@@@@"));
  }

  if (!readsAsDate(texto)) {
    // Second attempt for other lengths. "1021999" becomes " 1/02/1999", whose leading space the
    // date test accepts, and "0102199910:30:00" becomes "01/02/1999 10:30:00".
    texto = characterPattern(texto, texto.size() <= 8 ? QStringLiteral("@@/@@/@@@@") : QStringLiteral("@@/@@/@@@@ @@@@@@@@"));
  }
  if (readsAsDate(texto)) {
    s.datavalida = true;
    return texto;
  }
  return refuse(true);
}

QString formatamesano(QString& texto) {
  if (texto.contains(QLatin1Char('/'))) return texto;

  if (texto.size() == 1) texto.clear();
  // The order of these steps matters: two and three characters grow to four and are then handled
  // by the four-character step. "299" becomes "0299" and ends as "02/1999".
  if (texto.size() == 2) texto = yearOfTwo(texto);
  if (texto.size() == 3) texto = numberPattern(texto, QStringLiteral("0000"));

  bool fourth = false;
  bool fifth = false;
  if (texto.size() == 4) {
    fourth = true;
    // A first pair above 12 cannot be a month, so the text is kept as a year: "24" has become
    // "2024" by now and stays so.
    if (leadingNumber(texto.left(2)) > 12) {
      texto = numberPattern(texto, QStringLiteral("0000"));
    } else {
      const int yy = leadingNumber(texto.right(2));
      if (yy >= 70 && yy <= 99)
        texto = numberPattern(texto, QStringLiteral("00/1900"));
      else
        texto = texto.left(2) + QStringLiteral("/20") + texto.right(2);
    }
  }
  if (!fourth && (texto.size() == 5 || texto.size() == 6)) {
    fifth = true;
    // Five digits get a leading zero for the month: "21999" gives "02/1999".
    texto = numberPattern(texto, QStringLiteral("00/0000"));
  }
  if (!fourth && !fifth && texto.size() == 2) texto = yearOfTwo(texto);
  return texto;
}

}  // namespace common
