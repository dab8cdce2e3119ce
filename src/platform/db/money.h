#pragma once
// Exact amounts of money: a whole number of ten-thousandths.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/numbered_error.h"

namespace db {

// An amount out of the range of Money (error 6, err::Overflow) or a
// division by zero (error 11, err::DivisionByZero). Every operation that
// cannot give the exact or rounded result throws it; none wraps around.
class MoneyError : public platform::NumberedError {
 public:
  using platform::NumberedError::NumberedError;
  [[noreturn]] static void overflow();
  [[noreturn]] static void divisionByZero();
};

class Money {
 public:
  static constexpr qint64 Scale = 10000;

  constexpr Money() = default;
  static constexpr Money fromRaw(qint64 units) {
    Money m;
    m.raw_ = units;
    return m;
  }
  static constexpr Money fromUnits(qint64 whole) { return fromRaw(checkedMul(whole, Scale)); }
  static constexpr Money fromCents(qint64 cents) { return fromRaw(checkedMul(cents, 100)); }
  // The nearest ten-thousandth of the number as its shortest decimal text
  // reads, a tie to even, as parse() rounds: 0.00005 gives 0, 0.00015
  // gives 0.0002. Not a finite number or out of range: MoneyError.
  static Money fromDouble(double value);
  // Canonical text as the database gives it: "-1234.5", "12", "0.1234"
  // (more than four decimals round half to even). Refuses anything else,
  // and an amount out of range.
  static std::optional<Money> parse(QStringView text);
  // Text typed in the Brazilian way: "1.234,56", "-12,3", "1234" ("." groups
  // thousands and is ignored, "," separates the decimals).
  static std::optional<Money> parseLocal(QStringView text);

  constexpr qint64 raw() const { return raw_; }
  double toDouble() const { return double(raw_) / Scale; }

  // Rounded to the given number of decimals (0..4), half to even.
  Money rounded(int decimals = 2) const;
  // Rounded half away from zero, as the display formats round.
  Money roundedAway(int decimals = 2) const;

  // `rate` percent of this amount, rounded once to `decimals` places (0..4),
  // half to even, or half away from zero when `halfAway`. The rate counts
  // as its shortest decimal text reads (0.5 is one half, 1.15 is 115/100)
  // and the product is exact up to the one rounding: 0,5 % of 2,99 is
  // 0,01495, so 0,01. Out of range: MoneyError.
  Money percent(double rate, int decimals = 2, bool halfAway = false) const;

  // "-1234.5600": the canonical text, exact.
  QString toString() const;
  // "###,##0.00" in Brazilian form: "1.234,57", "-0,50", "0,00": how an
  // amount is shown in grids, lists and boxes.
  QString format() const;
  // As format() for an amount of whole cents; one with more decimals shows
  // them all ("0,1235", "1.234,5670"), so that a box or list entry read
  // back gives the same amount.
  QString formatKept() const;

  // Sums, differences and products out of range throw MoneyError.
  friend constexpr Money operator+(Money a, Money b) { return fromRaw(checkedAdd(a.raw_, b.raw_)); }
  friend constexpr Money operator-(Money a, Money b) { return fromRaw(checkedSub(a.raw_, b.raw_)); }
  friend constexpr Money operator-(Money a) { return fromRaw(checkedSub(0, a.raw_)); }
  friend constexpr Money operator*(Money a, qint64 n) { return fromRaw(checkedMul(a.raw_, n)); }
  friend constexpr Money operator*(qint64 n, Money a) { return fromRaw(checkedMul(a.raw_, n)); }
  // Products and quotients with a factor round to the nearest ten-thousandth,
  // half to even; a divisor of 0 throws MoneyError (division by zero).
  friend Money operator*(Money a, double f);
  friend Money operator*(double f, Money a) { return a * f; }
  friend Money operator/(Money a, double d);
  Money& operator+=(Money b) { return *this = *this + b; }
  Money& operator-=(Money b) { return *this = *this - b; }
  friend constexpr auto operator<=>(Money, Money) = default;
  friend constexpr bool operator==(Money, Money) = default;

 private:
  static constexpr qint64 checkedAdd(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r)) MoneyError::overflow();
    return r;
  }
  static constexpr qint64 checkedSub(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r)) MoneyError::overflow();
    return r;
  }
  static constexpr qint64 checkedMul(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r)) MoneyError::overflow();
    return r;
  }

  qint64 raw_ = 0;
};

// Shares of `total` in proportion to `weights`, each a whole number of
// units of `decimals` places, adding up exactly to `total` rounded to those
// places: each share rounds down, and the cents left over go one by one to
// the shares that lost the most to the rounding (the earlier on a tie).
// Weights of zero (or below) share nothing; when every weight is zero the
// last share takes the total. No weights, no shares.
std::vector<Money> apportion(Money total, const std::vector<Money>& weights, int decimals = 2);

}  // namespace db

Q_DECLARE_METATYPE(db::Money)
