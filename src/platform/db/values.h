#pragma once
// Conversions of values read from or bound to the database. Every reader of
// a value goes through these, so that both backends read alike: Money for
// money columns, bool for flags, QDateTime for dates and date-times.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/money.h"
#include "platform/db/types.h"

namespace db {

// Text as stored: "YYYY-MM-DD HH:MM:SS".
QString storedDateTimeText(const QDateTime& value);
QDateTime parseStoredDateTime(const QString& text);

// Typed reads of a value of any origin. Null gives the empty value
// ("" / 0 / false / null date); a value that cannot be read as the type
// gives the same.
QString toText(const QVariant& v);
qint64 toInteger(const QVariant& v);
double toDouble(const QVariant& v);
Money toMoney(const QVariant& v);
bool toFlag(const QVariant& v);
QDateTime toDateTime(const QVariant& v);
QDate toDate(const QVariant& v);
bool isNull(const QVariant& v);

// A typed day/month/year text as a date: empty gives 1900-01-01 (the date
// an empty text stands for); an invalid text throws DbError.
QDate dateFromText(const QString& dayMonthYear);
QDateTime dateTimeFromText(const QString& dayMonthYearTime);

// "?, ?, ?": the marks of n bound values, as in an IN list.
QString placeholders(qsizetype n);

// The value as the backend stores it (bound parameters).
QVariant toBackend(Backend backend, const QVariant& v);
// A bound value appended to the text of a PostgreSQL array as one element,
// as the server reads it back into the column's type (a text quoted, a
// null text as a null); false, and nothing appended, for a type it does
// not take so.
bool appendArrayElement(QString& array, const QVariant& value);
// A raw value read from the backend, normalised by its column's kind.
QVariant fromBackend(ValueKind kind, const QVariant& raw);

}  // namespace db
