/*
 * Converts values between the typed forms callers use (Money, bool, QDateTime) and the forms the
 * two backends store. On the way in, toBackend rewrites a bound value for its backend, and
 * appendArrayElement builds on it to write one element of a PostgreSQL array. On the way out,
 * fromBackend picks a typed reader by the column's kind, so that a flag or a date comes out the
 * same type whichever backend held it. Dates meet in one text form, written by dateTimeText and
 * read by parseStoredDateTime, and the two must change together. The typed readers give an empty
 * value for what they can't read; only day/month/year text typed by a user throws.
 */
#include "platform/db/values.h"

#include <QLocale>
#include <QRegularExpression>

#include "platform/db/error.h"

namespace db {

namespace {

// The text as stored of a date and a time of day, without a moment of a
// time zone.
QString dateTimeText(QDate date, QTime time) {
  // Written by hand, as every date bound comes this way: the years of four
  // digits; others as the general formatter writes them.
  const int y = date.year();
  if (!date.isValid() || !time.isValid() || y < 1 || y > 9999)
    return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // Exactly 19 characters with no terminator, so the length is passed to QString at the end.
  char16_t t[19];
  // Writes v from the right in n digits, padding with zeros: put(5, 3, 2) sets t[6] to '3' and
  // t[5] to '0'.
  const auto put = [&t](int at, int v, int n) {
    for (int i = at + n - 1; i >= at; --i, v /= 10) t[i] = char16_t(u'0' + v % 10);
  };
  put(0, y, 4);
  t[4] = u'-';
  put(5, date.month(), 2);
  t[7] = u'-';
  put(8, date.day(), 2);
  t[10] = u' ';
  put(11, time.hour(), 2);
  t[13] = u':';
  put(14, time.minute(), 2);
  t[16] = u':';
  put(17, time.second(), 2);
  return QString(reinterpret_cast<const QChar*>(t), 19);
}

}  // namespace

// Takes the date and time as the value shows them, with no conversion between time zones;
// milliseconds are dropped. An invalid value gives a null text.
QString storedDateTimeText(const QDateTime& value) {
  if (!value.isValid()) return {};
  return dateTimeText(value.date(), value.time());
}

namespace {

// The number written by the digits at [from, from + n); -1 unless all are digits.
int digits(const QString& text, int from, int n) {
  int v = 0;
  for (int i = from; i < from + n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

}  // namespace

QDateTime parseStoredDateTime(const QString& text) {
  // "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS", "YYYY-MM-DDTHH:MM:SS[.zzz]"; read
  // by hand, as every date of every row read comes this way.
  if (text.size() < 10 || text[4] != u'-' || text[7] != u'-') return {};
  const QDate d(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
  // The year needs its own test: "20x4-05-06" makes digits give -1, and QDate takes -1 as a valid
  // year. A month or day of -1 already makes the date invalid.
  if (!d.isValid() || digits(text, 0, 4) < 0) return {};
  QTime t(0, 0, 0);
  // The separator at position 10 isn't looked at, so a space and a 'T' both pass, and whatever
  // follows the seconds is ignored. A text of fewer than 19 characters reads as midnight.
  if (text.size() >= 19) {
    if (text[13] != u':' || text[16] != u':') return {};
    const int h = digits(text, 11, 2), mi = digits(text, 14, 2), se = digits(text, 17, 2);
    if (h < 0 || mi < 0 || se < 0) return {};
    t = QTime(h, mi, se);
    if (!t.isValid()) return {};
  }
  return QDateTime(d, t);
}

// In Qt 6 a variant holding a null QString is not itself null, so such a text passes this test as
// a value.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString toText(const QVariant& v) {
  if (isNull(v)) return {};
  if (v.metaType() == QMetaType::fromType<QString>()) return *static_cast<const QString*>(v.constData());
  if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toString();
  if (v.metaType() == QMetaType::fromType<QDateTime>()) return storedDateTimeText(v.toDateTime());
  if (v.metaType() == QMetaType::fromType<bool>()) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  return v.toString();
}

qint64 toInteger(const QVariant& v) {
  if (isNull(v)) return 0;
  // Rounded to whole units first, so that the division by the scale doesn't simply cut the
  // fraction off.
  if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().rounded(0).raw() / Money::Scale;
  // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (v.metaType() == QMetaType::fromType<double>()) return qint64(std::llround(v.toDouble()));
  if (v.metaType() == QMetaType::fromType<QString>()) {
    bool ok = false;
    // A whole number is read directly, over the full range of 64 bits; only other texts go through
    // Money and its rounding.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    if (ok) return n;
    if (auto m = Money::parse(v.toString())) return m->rounded(0).raw() / Money::Scale;
    return 0;
  }
  return v.toLongLong();
}

double toDouble(const QVariant& v) {
  if (isNull(v)) return 0;
  if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().toDouble();
  return v.toDouble();
}

Money toMoney(const QVariant& v) {
  if (isNull(v)) return {};
  const QMetaType t = v.metaType();
  if (t == QMetaType::fromType<Money>()) return v.value<Money>();
  // Floating values need their own branch, as the integer read at the end would lose the fraction.
  if (t == QMetaType::fromType<double>() || t == QMetaType::fromType<float>()) return Money::fromDouble(v.toDouble());
  if (t == QMetaType::fromType<QString>() || t == QMetaType::fromType<QByteArray>())
    return Money::parse(v.toString()).value_or(Money());
  if (t == QMetaType::fromType<bool>()) return Money::fromUnits(v.toBool() ? 1 : 0);
  return Money::fromUnits(v.toLongLong());
}

bool toFlag(const QVariant& v) {
  if (isNull(v)) return false;
  // QVariant's own toBool would take nearly any non-empty text as true. Here only "true" in any
  // case or a number other than zero is: " 1 " and "-1" give true, "0" and "abc" give false.
  if (v.metaType() == QMetaType::fromType<QString>()) {
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    return s.toLongLong() != 0;
  }
  if (v.metaType() == QMetaType::fromType<Money>()) return v.value<Money>().raw() != 0;
  return v.toBool();
}

QDateTime toDateTime(const QVariant& v) {
  if (isNull(v)) return {};
  if (v.metaType() == QMetaType::fromType<QDateTime>()) return v.toDateTime();
  if (v.metaType() == QMetaType::fromType<QDate>()) return QDateTime(v.toDate(), QTime(0, 0));
  if (v.metaType() == QMetaType::fromType<QString>()) return parseStoredDateTime(v.toString());
  return {};
}

QDate toDate(const QVariant& v) { return toDateTime(v).date(); }

namespace {
const QRegularExpression& dmyPattern() {
  // Compiled once, at the first call. The groups are day, month, year, hour, minute and second;
  // the time may be absent, and so may its seconds.
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
  return re;
}
}  // namespace

QDateTime dateTimeFromText(const QString& text) {
  if (text.trimmed().isEmpty()) return QDateTime(QDate(1900, 1, 1), QTime(0, 0));
  const auto m = dmyPattern().match(text);
  if (m.hasMatch()) {
    // "5/3/2024 7:05" gives 2024-03-05 07:05:00: the absent seconds are an empty capture, which
    // toInt reads as 0.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime t =
        m.captured(4).isEmpty() ? QTime(0, 0) : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern checks only the digits, so "31/02/2024" matches it, fails here and goes on to
    // the throw.
    if (d.isValid() && t.isValid()) return QDateTime(d, t);
  }
  throw DbError(err::ConversionFailed, QStringLiteral("data inválida: \"%1\"").arg(text));
}

QDate dateFromText(const QString& text) { return dateTimeFromText(text).date(); }

QVariant toBackend(Backend backend, const QVariant& v) {
  if (isNull(v)) {
    // The database driver knows nothing of Money, so its null goes as a null text, as does a
    // variant with no type. Other nulls keep their type.
    if (v.metaType() == QMetaType::fromType<Money>()) return QVariant(QMetaType::fromType<QString>());
    return v.isValid() ? v : QVariant(QMetaType::fromType<QString>());
  }
  const QMetaType t = v.metaType();
  if (t == QMetaType::fromType<Money>()) {
    const Money m = v.value<Money>();
    // SQLite gets money as a floating number; PostgreSQL gets the decimal text, which doesn't pass
    // through binary floating point.
    return backend == Backend::Sqlite ? QVariant(m.toDouble()) : QVariant(m.toString());
  }
  if (t == QMetaType::fromType<QDate>()) return dateTimeText(v.toDate(), QTime(0, 0));
  if (t == QMetaType::fromType<QDateTime>()) return storedDateTimeText(v.toDateTime());
  if (t == QMetaType::fromType<bool>() && backend == Backend::Sqlite) return QVariant(v.toBool() ? 1 : 0);
  return v;
}

namespace {

// A text appended to a PostgreSQL array's text as one element, quoted.
void appendQuoted(QString& a, const QString& texto) {
  a += u'"';
  for (const QChar c : texto) {
    // A quote or backslash would otherwise end or alter the element. Quoting also keeps commas,
    // braces, an empty text and the word NULL as plain text.
    if (c == u'"' || c == u'\\') a += u'\\';
    a += c;
  }
  a += u'"';
}

}  // namespace

bool appendArrayElement(QString& a, const QVariant& bruto) {
  // A null text is bound as a null, as the driver binds it.
  const auto texto = [&a](const QString& t) {
    if (t.isNull())
      a += QLatin1String("NULL");
    else
      appendQuoted(a, t);
  };
  // Text needs no conversion, so it skips toBackend. The braces and commas of the array are left
  // to the caller.
  if (bruto.metaType().id() == QMetaType::QString) {
    texto(*static_cast<const QString*>(bruto.constData()));
    return true;
  }
  const QVariant v = toBackend(Backend::Postgres, bruto);
  if (isNull(v)) {
    a += QLatin1String("NULL");
    return true;
  }
  // Money and dates are already text by now, as toBackend turned them into it.
  switch (v.metaType().id()) {
    case QMetaType::QString:
      texto(*static_cast<const QString*>(v.constData()));
      return true;
    case QMetaType::Double:
      // The shortest digits that read back as the same double: 0.1 is written as 0.1.
      a += QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
      return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
      a += QString::number(v.toLongLong());
      return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      a += QString::number(v.toULongLong());
      return true;
    case QMetaType::Bool:
      a += v.toBool() ? u't' : u'f';
      return true;
    default:
      return false;
  }
}

QString placeholders(qsizetype n) {
  // Without this, n = 0 would still give one mark.
  if (n <= 0) return {};
  return QStringLiteral("?, ").repeated(n - 1) + u'?';
}

QVariant fromBackend(ValueKind kind, const QVariant& raw) {
  if (isNull(raw)) return {};
  switch (kind) {
    case ValueKind::Money:
      return QVariant::fromValue(toMoney(raw));
    case ValueKind::Bool:
      return QVariant(toFlag(raw));
    case ValueKind::DateTime: {
      // Rebuilt from its date and time alone, so that the clock reading stays and the driver's
      // time zone goes.
      const QDateTime dt = raw.metaType() == QMetaType::fromType<QDateTime>()
                               ? QDateTime(raw.toDateTime().date(), raw.toDateTime().time())
                               : toDateTime(raw);
      // A value that can't be read as a date is passed on raw instead of being turned into a null.
      return dt.isValid() ? QVariant(dt) : raw;
    }
    case ValueKind::Other:
      break;
  }
  return raw;
}

}  // namespace db
