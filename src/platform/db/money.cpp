#include "platform/db/money.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace db {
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

qint64 roundHalfEven(long double v) {
  long double f = std::floor(v);
  long double diff = v - f;
  if (diff > 0.5L) return qint64(f) + 1;
  if (diff < 0.5L) return qint64(f);
  qint64 fi = qint64(f);
  return (fi % 2 == 0) ? fi : fi + 1;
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
  qint64 fraction = 0;  // in 1/10^8, enough to round to 1/10^4
  int fractionDigits = 0;
  bool inFraction = false;
  bool anyDigit = false;
  bool sticky = false;
  for (QChar c : text) {
    if (c.isDigit() && c.unicode() < 128) {
      anyDigit = true;
      const int d = c.unicode() - '0';
      if (inFraction) {
        if (fractionDigits < 8) {
          fraction = fraction * 10 + d;
          ++fractionDigits;
        } else if (d != 0) {
          sticky = true;  // only decides a tie at the fourth decimal
        }
      } else {
        if (whole > (std::numeric_limits<qint64>::max() / Money::Scale - 9) / 10) return std::nullopt;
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
  fraction *= pow10(8 - fractionDigits);
  if (sticky) fraction += 1;
  qint64 raw = whole * Money::Scale + divideHalfEven(fraction, 10000);
  return Money::fromRaw(negative ? -raw : raw);
}

}  // namespace

Money Money::fromDouble(double value) { return fromRaw(std::llround(value * double(Scale))); }

std::optional<Money> Money::parse(QStringView text) { return parseWith(text, u'.', QChar()); }

std::optional<Money> Money::parseLocal(QStringView text) { return parseWith(text, u',', u'.'); }

Money Money::rounded(int decimals) const {
  const qint64 unit = pow10(4 - std::clamp(decimals, 0, 4));
  return fromRaw(divideHalfEven(raw_, unit) * unit);
}

Money Money::roundedAway(int decimals) const {
  const qint64 unit = pow10(4 - std::clamp(decimals, 0, 4));
  return fromRaw(divideHalfAway(raw_, unit) * unit);
}

QString Money::toString() const {
  const qint64 a = raw_ < 0 ? -raw_ : raw_;
  return QStringLiteral("%1%2.%3")
      .arg(raw_ < 0 ? QStringLiteral("-") : QString())
      .arg(a / Scale)
      .arg(a % Scale, 4, 10, QLatin1Char('0'));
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

Money operator/(Money a, double d) { return Money::fromRaw(roundHalfEven((long double)a.raw_ / d)); }

}  // namespace db
