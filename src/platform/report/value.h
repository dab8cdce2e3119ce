#pragma once
// Values of the report engine: what fields hold and formulas compute.
// Nulls compare false, a date against a date-time compares on the day and
// texts compare without regard to case (accents count).

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/db/money.h"

namespace report {

struct Value {
  enum class Kind { Null, Bool, Number, Money, Text, Date, DateTime };
  Kind kind = Kind::Null;
  bool b = false;
  double n = 0;
  db::Money m;
  QString s;
  QDateTime dt;  // Date: the day at midnight

  static Value null() { return {}; }
  static Value boolean(bool v) {
    Value r;
    r.kind = Kind::Bool;
    r.b = v;
    return r;
  }
  static Value number(double v) {
    Value r;
    r.kind = Kind::Number;
    r.n = v;
    return r;
  }
  static Value money(db::Money v) {
    Value r;
    r.kind = Kind::Money;
    r.m = v;
    return r;
  }
  static Value text(QString v) {
    Value r;
    r.kind = Kind::Text;
    r.s = std::move(v);
    return r;
  }
  static Value date(const QDate& d);
  static Value dateTime(const QDateTime& d);
  // A value read from the database layer (Money, bool, QDateTime, numbers, texts).
  static Value fromVariant(const QVariant& v);

  bool isNull() const { return kind == Kind::Null; }
  bool isNumeric() const { return kind == Kind::Number || kind == Kind::Money; }
  bool isTemporal() const { return kind == Kind::Date || kind == Kind::DateTime; }
  double toDouble() const;
  // Truth in a condition: a flag, a non-zero number; null and others are false.
  bool truth() const;
  // The text a field shows without a format of its own.
  QString display() const;
};

// -1, 0, 1, or nullopt when the two cannot be compared (a null, unrelated kinds).
std::optional<int> compare(const Value& a, const Value& b);
// A total order for sorting: nulls first, then by kind, then by value.
int sortCompare(const Value& a, const Value& b);

// Formats "###,##0.00", "0", "#,##0", "dd/MM/yyyy", "dd/MM/yyyy HH:mm"...
// Numbers as written in Brazil (dot for thousands, comma for decimals),
// rounded half away from zero.
QString formatValue(const Value& v, const QString& format);
QString formatNumber(double value, const QString& format);
QString formatMoney(db::Money value, const QString& format);

}  // namespace report
