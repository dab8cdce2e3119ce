/*
 * Holds the report's dynamically typed values: making them from database variants, comparing them
 * and writing them out as text. Each Value carries a kind, and the functions here branch on it to
 * pick the member that counts. Comparison comes in two forms, one that may have no answer and one
 * for sorting that always gives one. Number and money formatting share a pattern parser and a
 * final assembly step, and differ only in how they round and split the digits.
 */
#include "platform/report/value.h"

#include <cmath>
#include <optional>

namespace report {

// An invalid date becomes Null, so a Date value always holds a real day. The time is set to
// midnight because both temporal kinds share the dt member.
Value Value::date(const QDate& d) {
  if (!d.isValid()) return {};
  Value r;
  r.kind = Kind::Date;
  r.dt = QDateTime(d, QTime(0, 0));
  return r;
}

Value Value::dateTime(const QDateTime& d) {
  if (!d.isValid()) return {};
  Value r;
  r.kind = Kind::DateTime;
  r.dt = d;
  return r;
}

Value Value::fromVariant(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  const QMetaType t = v.metaType();
  // Money is a registered type without a constant id, so it cannot be a case label and is tested
  // before the switch.
  if (t == QMetaType::fromType<db::Money>()) return money(v.value<db::Money>());
  switch (t.id()) {
    case QMetaType::Bool:
      return boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
      return number(v.toDouble());
    case QMetaType::QDate:
      return date(v.toDate());
    case QMetaType::QDateTime:
      return dateTime(v.toDateTime());
    default:
      break;
  }
  // Types not listed above end up as their text form.
  return text(v.toString());
}

double Value::toDouble() const {
  switch (kind) {
    case Kind::Number:
      return n;
    case Kind::Money:
      return m.toDouble();
    case Kind::Bool:
      return b ? 1 : 0;
    case Kind::Text:
      return s.trimmed().replace(u',', u'.').toDouble();
    default:
      return 0;
  }
}

// Text, dates and Null count as false, whatever they contain.
bool Value::truth() const {
  switch (kind) {
    case Kind::Bool:
      return b;
    case Kind::Number:
      return n != 0;
    case Kind::Money:
      return m.raw() != 0;
    default:
      return false;
  }
}

QString Value::display() const {
  switch (kind) {
    case Kind::Null:
      return {};
    case Kind::Bool:
      return b ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Number: {
      // Whole numbers print plainly and others with two decimals: 1234 gives "1234", 1234.5 gives
      // "1.234,50". The upper limit also keeps the cast to qint64 in range.
      if (std::floor(n) == n && std::fabs(n) < 1e15) return QString::number(qint64(n));
      return formatNumber(n, QStringLiteral("###,##0.00"));
    }
    case Kind::Money:
      return m.format();
    case Kind::Text:
      return s;
    case Kind::Date:
      return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    case Kind::DateTime:
      return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  }
  return {};
}

namespace {

template <class T>
int cmp(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A text read as a number, for comparing a number column with a text.
std::optional<double> numberOf(const QString& s) {
  bool ok = false;
  const double d = s.trimmed().toDouble(&ok);
  if (ok) return d;
  return std::nullopt;
}

}  // namespace

// Gives -1, 0 or 1, or nullopt when a side is Null or the kinds have no common order. Callers must
// treat nullopt apart from 0, which means equal.
std::optional<int> compare(const Value& a, const Value& b) {
  using K = Value::Kind;
  if (a.isNull() || b.isNull()) return std::nullopt;
  // Two amounts are compared on their raw integers, ahead of the general numeric case, so no
  // rounding to double comes in.
  if (a.kind == K::Money && b.kind == K::Money) return cmp(a.m.raw(), b.m.raw());
  if (a.isNumeric() && b.isNumeric()) return cmp(a.toDouble(), b.toDouble());
  if (a.kind == K::Text && b.kind == K::Text) {
    const int c = a.s.compare(b.s, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (a.isTemporal() && b.isTemporal()) {
    // When either side is a plain date the time of day is ignored, so a day equals any moment
    // within it.
    if (a.kind == K::Date || b.kind == K::Date) return cmp(a.dt.date(), b.dt.date());
    return cmp(a.dt, b.dt);
  }
  if (a.kind == K::Bool && b.kind == K::Bool) return cmp(int(a.b), int(b.b));
  // Against a Bool a number counts only as zero or not zero, so 5 equals True.
  if (a.kind == K::Bool && b.isNumeric()) return cmp(a.b ? 1.0 : 0.0, b.toDouble() != 0 ? 1.0 : 0.0);
  if (a.isNumeric() && b.kind == K::Bool) return cmp(a.toDouble() != 0 ? 1.0 : 0.0, b.b ? 1.0 : 0.0);
  if (a.isNumeric() && b.kind == K::Text) {
    if (const auto d = numberOf(b.s)) return cmp(a.toDouble(), *d);
    return std::nullopt;
  }
  if (a.kind == K::Text && b.isNumeric()) {
    if (const auto d = numberOf(a.s)) return cmp(*d, b.toDouble());
    return std::nullopt;
  }
  return std::nullopt;
}

// Nulls sort first and equal each other. Where compare() has no answer, the order of the kinds
// decides, so a sort always gets a result.
int sortCompare(const Value& a, const Value& b) {
  if (a.isNull() || b.isNull()) return cmp(int(!a.isNull()), int(!b.isNull()));
  if (const auto c = compare(a, b)) return *c;
  return cmp(int(a.kind), int(b.kind));
}

namespace {

struct NumberPattern {
  int decimals = 0;
  int minInteger = 1;
  bool grouping = false;
  QString prefix, suffix;
};

// Splits a format into prefix, number body and suffix. "###,##0.00" gives grouping, at least one
// integer digit and two decimals. After the dot "#" and "0" count alike, so "0.##" also prints
// two. The pattern is written with comma for thousands and dot for decimals; the output swaps
// them.
NumberPattern parsePattern(const QString& format) {
  NumberPattern p;
  int start = 0;
  while (start < format.size() && !QStringLiteral("#0,.").contains(format[start])) p.prefix += format[start++];
  int end = start;
  while (end < format.size() && QStringLiteral("#0,.").contains(format[end])) ++end;
  p.suffix = format.mid(end);
  const QString body = format.mid(start, end - start);
  const int dot = body.indexOf(u'.');
  const QString integer = dot < 0 ? body : body.left(dot);
  if (dot >= 0) p.decimals = int(body.size() - dot - 1);
  p.grouping = integer.contains(u',');
  p.minInteger = int(integer.count(u'0'));
  return p;
}

// Digits of a non-negative whole number with thousands grouped by dots.
QString integerText(const QString& digits, const NumberPattern& p) {
  QString d = digits;
  while (d.size() < p.minInteger) d.prepend(u'0');
  if (d.isEmpty()) d = QStringLiteral("0");
  // Without a "0" in the integer part leading zeros are dropped, but one digit always stays.
  if (d.size() > 1 && p.minInteger == 0) {
    while (d.size() > 1 && d[0] == u'0') d.remove(0, 1);
  }
  if (!p.grouping) return d;
  QString out;
  for (int i = 0; i < d.size(); ++i) {
    // A dot goes in wherever the digits still to come are a multiple of three: 1234567 becomes
    // 1.234.567.
    if (i > 0 && (d.size() - i) % 3 == 0) out += u'.';
    out += d[i];
  }
  return out;
}

QString assemble(bool negative, const QString& intDigits, const QString& decDigits, const NumberPattern& p) {
  QString r = integerText(intDigits, p);
  if (p.decimals > 0) r += u',' + decDigits;
  // The sign depends on the rounded digits, so -0.004 with two decimals prints "0,00" and not
  // "-0,00". It stands before the prefix.
  bool zero = true;
  for (const QString* part : {&intDigits, &decDigits})
    for (QChar c : *part)
      if (c != u'0') zero = false;
  return (negative && !zero ? QStringLiteral("-") : QString()) + p.prefix + r + p.suffix;
}

}  // namespace

QString formatMoney(db::Money value, const QString& format) {
  const NumberPattern p = parsePattern(format.isEmpty() ? QStringLiteral("###,##0.00") : format);
  // Amounts have four decimals; a pattern asking for more is padded with zeros below.
  const int decimals = std::min(p.decimals, 4);
  // Half away from zero on the magnitude, which has room for the largest
  // amounts rounded up.
  const qint64 raw = value.raw();
  const bool negative = raw < 0;
  const quint64 unit = quint64(std::pow(10, 4 - decimals));
  // Subtracting in unsigned arithmetic also gives the right magnitude for the lowest qint64, whose
  // negation would overflow.
  quint64 abs = negative ? 0 - quint64(raw) : quint64(raw);
  // With two decimals the unit is 100: raw 12350 is 123 units with 50 left over, and 2 * 50 >= 100
  // lifts it to 12400.
  abs = (abs / unit + (2 * (abs % unit) >= unit ? 1 : 0)) * unit;
  const quint64 whole = abs / quint64(db::Money::Scale);
  const quint64 frac = abs % quint64(db::Money::Scale);
  // Padded to four digits before cutting, so a fraction of 500 reads "0500" and gives "05".
  QString dec = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0')).left(decimals);
  while (dec.size() < p.decimals) dec += u'0';
  return assemble(negative, QString::number(whole), dec, p);
}

QString formatNumber(double value, const QString& format) {
  const NumberPattern p = parsePattern(format);
  const bool negative = value < 0;
  const double scale = std::pow(10.0, p.decimals);
  // Half away from zero, with a nudge for binary representation (2.675 -> 2.68).
  const double scaled = std::floor(std::fabs(value) * scale + 0.5 + 1e-9);
  const QString all = QString::number(scaled, 'f', 0);
  // The rounded value is one run of digits, split from the right. With two decimals 1234.5 is
  // "123450", giving "1234" and "50"; 0.05 is "5", giving no integer digits and "5", padded to
  // "05".
  QString intDigits = all.size() > p.decimals ? all.left(all.size() - p.decimals) : QString();
  QString dec = all.right(std::min<qsizetype>(p.decimals, all.size()));
  while (dec.size() < p.decimals) dec.prepend(u'0');
  return assemble(negative, intDigits, dec, p);
}

QString formatValue(const Value& v, const QString& format) {
  if (format.isEmpty()) return v.display();
  switch (v.kind) {
    case Value::Kind::Money:
      return formatMoney(v.m, format);
    case Value::Kind::Number:
      return formatNumber(v.n, format);
    case Value::Kind::Text:
      return v.s;
    case Value::Kind::Date:
    case Value::Kind::DateTime:
      // For dates the format is a Qt date pattern, not a number pattern.
      return v.dt.toString(format);
    default:
      return v.display();
  }
}

}  // namespace report
