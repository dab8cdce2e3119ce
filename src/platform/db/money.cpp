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

namespace {

using Wide = __int128;

Wide pow10Wide(int n) {
  Wide p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// n / d rounded to a whole number (d > 0), half to even or half away.
Wide divideRounded(Wide n, Wide d, bool halfAway) {
  Wide q = n / d;
  const Wide r = n % d;
  const Wide twice = 2 * (r < 0 ? -r : r);
  if (twice > d || (twice == d && (halfAway || q % 2 != 0))) q += n < 0 ? -1 : 1;
  return q;
}

qint64 narrow(Wide v) {
  if (v > Wide(std::numeric_limits<qint64>::max()) || v < Wide(std::numeric_limits<qint64>::min())) MoneyError::overflow();
  return qint64(v);
}

}  // namespace

Money Money::percent(double rate, int decimals, bool halfAway) const {
  if (!std::isfinite(rate)) MoneyError::overflow();
  // The rate's shortest decimal text, as digits and a power of ten.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, rate, std::chars_format::scientific);
  if (written.ec != std::errc()) MoneyError::overflow();
  Wide digits = 0;
  int exponent = 0;
  bool negative = false;
  for (const char* p = text; p < written.ptr; ++p) {
    if (*p == '-') {
      negative = true;
    } else if (*p >= '0' && *p <= '9') {
      digits = digits * 10 + (*p - '0');
    } else if (*p == '.') {
      // the digits after the point lower the exponent
      for (const char* q = p + 1; q < written.ptr && *q >= '0' && *q <= '9'; ++q) --exponent;
    } else if (*p == 'e') {
      int e = 0;
      std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, written.ptr, e);
      exponent += e;
      break;
    }
  }
  if (negative) digits = -digits;
  decimals = std::clamp(decimals, 0, 4);
  // raw/10^4 * digits*10^exponent / 100, counted in units of 10^-decimals.
  Wide n = Wide(raw_) * digits;
  int down = 2 + 4 - decimals - exponent;  // the power of ten n is divided by
  const Wide limit = pow10Wide(37);
  for (; down < 0; ++down) {
    if (n > limit || n < -limit) MoneyError::overflow();
    n *= 10;
  }
  // |n| < 10^38, so a divisor beyond that leaves less than a half unit.
  const Wide units = down > 38 ? 0 : divideRounded(n, pow10Wide(down), halfAway);
  return fromRaw(checkedMul(narrow(units), pow10(4 - decimals)));
}

std::vector<Money> apportion(Money total, const std::vector<Money>& weights, int decimals) {
  std::vector<Money> shares(weights.size());
  if (weights.empty()) return shares;
  decimals = std::clamp(decimals, 0, 4);
  const qint64 unit = pow10(4 - decimals);
  const qint64 whole = total.rounded(decimals).raw() / unit;  // in units of the places
  Wide sum = 0;
  for (Money w : weights) sum += std::max<qint64>(w.raw(), 0);
  if (sum == 0) {
    shares.back() = Money::fromRaw(whole * unit);
    return shares;
  }
  const Wide magnitude = whole < 0 ? -Wide(whole) : Wide(whole);
  std::vector<Wide> part(weights.size()), left(weights.size());
  Wide given = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    const Wide exact = magnitude * std::max<qint64>(weights[i].raw(), 0);
    part[i] = exact / sum;
    left[i] = exact % sum;
    given += part[i];
  }
  // The units the rounding down left over, to the largest remainders.
  std::vector<size_t> order(weights.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return left[a] > left[b]; });
  for (size_t k = 0; given < magnitude; ++k, ++given) ++part[order[k % order.size()]];
  for (size_t i = 0; i < weights.size(); ++i)
    shares[i] = Money::fromRaw(narrow((whole < 0 ? -part[i] : part[i]) * unit));
  return shares;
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

QString Money::formatKept() const {
  if (raw_ % 100 == 0) return format();
  const qint64 a = raw_ < 0 ? -raw_ : raw_;
  const QString whole = fromRaw(raw_ < 0 ? -(a / Scale * Scale) : a / Scale * Scale).format();
  return (raw_ < 0 && a < Scale ? QStringLiteral("-") : QString()) + whole.left(whole.size() - 2) +
         QStringLiteral("%1").arg(a % Scale, 4, 10, QLatin1Char('0'));
}

Money operator*(Money a, double f) { return Money::fromRaw(roundHalfEven((long double)a.raw_ * f)); }

Money operator/(Money a, double d) {
  if (d == 0) MoneyError::divisionByZero();
  return Money::fromRaw(roundHalfEven((long double)a.raw_ / d));
}

}  // namespace db
