#pragma once
// Exact amounts of money: a whole number of ten-thousandths.

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

namespace db {

class Money {
 public:
  static constexpr qint64 Scale = 10000;

  constexpr Money() = default;
  static constexpr Money fromRaw(qint64 units) {
    Money m;
    m.raw_ = units;
    return m;
  }
  static constexpr Money fromUnits(qint64 whole) { return fromRaw(whole * Scale); }
  static constexpr Money fromCents(qint64 cents) { return fromRaw(cents * 100); }
  // Nearest ten-thousandth.
  static Money fromDouble(double value);
  // Canonical text as the database gives it: "-1234.5", "12", "0.1234"
  // (more than four decimals round half to even). Refuses anything else.
  static std::optional<Money> parse(QStringView text);
  // Text typed in the Brazilian way: "1.234,56", "-12,3", "1234" ("." groups
  // thousands and is ignored, "," separates the decimals).
  static std::optional<Money> parseLocal(QStringView text);

  constexpr qint64 raw() const { return raw_; }
  double toDouble() const { return double(raw_) / Scale; }

  // Rounded to the given number of decimals (0..4), half to even, as the
  // original's Round did.
  Money rounded(int decimals = 2) const;
  // Rounded half away from zero, as its display formats did.
  Money roundedAway(int decimals = 2) const;

  // "-1234.5600": the canonical text, exact.
  QString toString() const;
  // "###,##0.00" in Brazilian form: "1.234,57", "-0,50", "0,00".
  QString format() const;

  friend constexpr Money operator+(Money a, Money b) { return fromRaw(a.raw_ + b.raw_); }
  friend constexpr Money operator-(Money a, Money b) { return fromRaw(a.raw_ - b.raw_); }
  friend constexpr Money operator-(Money a) { return fromRaw(-a.raw_); }
  friend constexpr Money operator*(Money a, qint64 n) { return fromRaw(a.raw_ * n); }
  friend constexpr Money operator*(qint64 n, Money a) { return fromRaw(a.raw_ * n); }
  // Products and quotients with a factor round to the nearest ten-thousandth, half to even.
  friend Money operator*(Money a, double f);
  friend Money operator*(double f, Money a) { return a * f; }
  friend Money operator/(Money a, double d);
  Money& operator+=(Money b) {
    raw_ += b.raw_;
    return *this;
  }
  Money& operator-=(Money b) {
    raw_ -= b.raw_;
    return *this;
  }
  friend constexpr auto operator<=>(Money, Money) = default;
  friend constexpr bool operator==(Money, Money) = default;

 private:
  qint64 raw_ = 0;
};

}  // namespace db

Q_DECLARE_METATYPE(db::Money)
