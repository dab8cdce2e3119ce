#include "platform/db/money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/db/error.h"

namespace db {

void MoneyError::overflow() { throw MoneyError(err::Overflow, DbError::genericText(err::Overflow)); }

void MoneyError::divisionByZero() { throw MoneyError(err::DivisionByZero, DbError::genericText(err::DivisionByZero)); }

namespace {

// Divides n by d (d > 0), rounding half to even.
qint64 divideHalfEven(qint64 n, qint64 d) {
  qint64 q = n / d;
  qint64 r = n % d;
  const qint64 twice = 2 * (r < 0 ? -r : r);
  if (twice > d || (twice == d && (q % 2 != 0))) q += (n < 0) ? -1 : 1;
  return q;
}

qint64 divideHalfAway(qint64 n, qint64 d) {
  qint64 q = n / d;
  qint64 r = n % d;
  if (2 * (r < 0 ? -r : r) >= d) q += (n < 0) ? -1 : 1;
  return q;
}

qint64 pow10(int n) {
  qint64 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The nearest whole number, a tie to even; MoneyError when it is no
// finite number or does not fit.
qint64 roundHalfEven(long double v) {
  if (!std::isfinite(v)) MoneyError::overflow();
  const long double f = std::floor(v);
  const long double diff = v - f;
  long double r = f;
  if (diff > 0.5L || (diff == 0.5L && std::fmod(f, 2.0L) != 0)) r = f + 1;
  // Every whole number of this range is exact in a long double.
  if (r < -0x1p63L || r >= 0x1p63L) MoneyError::overflow();
  return qint64(r);
}

// Parses digits with an optional decimal part; `decimal` is the separator,
// `group` a character to skip (or 0).
std::optional<Money> parseWith(QStringView text, QChar decimal, QChar group) {
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  bool negative = false;
  if (text.front() == u'-' || text.front() == u'+') {
    negative = text.front() == u'-';
    text = text.mid(1);
  }
  qint64 whole = 0;
  qint64 fraction = 0;  // the first four decimals
  int fractionDigits = 0;
  int fifth = 0;        // the fifth decimal, which decides the rounding...
  bool beyond = false;  // ... with any non-zero decimal after it
  bool inFraction = false;
  bool anyDigit = false;
  for (QChar c : text) {
    if (c.isDigit() && c.unicode() < 128) {
      anyDigit = true;
      const int d = c.unicode() - '0';
      if (inFraction) {
        if (fractionDigits < 4)
          fraction = fraction * 10 + d;
        else if (fractionDigits == 4)
          fifth = d;
        else if (d != 0)
          beyond = true;
        ++fractionDigits;
      } else {
        if (whole > std::numeric_limits<qint64>::max() / Money::Scale) return std::nullopt;
        whole = whole * 10 + d;
      }
    } else if (c == decimal && !inFraction) {
      inFraction = true;
    } else if (group != QChar() && c == group && !inFraction) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  for (int i = fractionDigits; i < 4; ++i) fraction *= 10;
  // The magnitude, unsigned: the range reaches one unit further below zero.
  if (whole > qint64(std::numeric_limits<quint64>::max() / Money::Scale)) return std::nullopt;
  quint64 raw = quint64(whole) * Money::Scale + quint64(fraction);
  if (fifth > 5 || (fifth == 5 && (beyond || raw % 2 != 0))) ++raw;
  const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
  if (raw > limit) return std::nullopt;
  return Money::fromRaw(negative ? qint64(0 - raw) : qint64(raw));
}

}  // namespace

Money Money::fromDouble(double value) {
  const double scaled = value * double(Scale);
  if (!(std::fabs(scaled) < 0x1p63)) MoneyError::overflow();
  // Far from a tie the product decides alone: the shortest decimal text of
  // the value is within about one unit in the last place of it.
  if (std::fabs(scaled) < 0x1p52) {
    const double frac = std::fabs(scaled - std::trunc(scaled));
    const double ulp = std::nextafter(std::fabs(scaled), INFINITY) - std::fabs(scaled);
    if (std::fabs(frac - 0.5) > 4 * ulp) return fromRaw(qint64(std::nearbyint(scaled)));
  }
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (written.ec != std::errc()) MoneyError::overflow();
  const auto m = parse(QString::fromLatin1(text, written.ptr - text));
  if (!m) MoneyError::overflow();
  return *m;
}

std::optional<Money> Money::parse(QStringView text) { return parseWith(text, u'.', QChar()); }

std::optional<Money> Money::parseLocal(QStringView text) { return parseWith(text, u',', u'.'); }

Money Money::rounded(int decimals) const {
  const qint64 unit = pow10(4 - std::clamp(decimals, 0, 4));
  return fromRaw(checkedMul(divideHalfEven(raw_, unit), unit));
}

Money Money::roundedAway(int decimals) const {
  const qint64 unit = pow10(4 - std::clamp(decimals, 0, 4));
  return fromRaw(checkedMul(divideHalfAway(raw_, unit), unit));
}

QString Money::toString() const {
  const quint64 a = raw_ < 0 ? 0 - quint64(raw_) : quint64(raw_);
  return QStringLiteral("%1%2.%3")
      .arg(raw_ < 0 ? QStringLiteral("-") : QString())
      .arg(a / quint64(Scale))
      .arg(a % quint64(Scale), 4, 10, QLatin1Char('0'));
}

QString Money::format() const {
  const qint64 cents = divideHalfAway(raw_, 100);
  const qint64 a = cents < 0 ? -cents : cents;
  QString whole = QString::number(a / 100);
  for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char('.'));
  return QStringLiteral("%1%2,%3")
      .arg(cents < 0 ? QStringLiteral("-") : QString())
      .arg(whole)
      .arg(a % 100, 2, 10, QLatin1Char('0'));
}

Money operator*(Money a, double f) { return Money::fromRaw(roundHalfEven((long double)a.raw_ * f)); }

Money operator/(Money a, double d) {
  if (d == 0) MoneyError::divisionByZero();
  return Money::fromRaw(roundHalfEven((long double)a.raw_ / d));
}

}  // namespace db
