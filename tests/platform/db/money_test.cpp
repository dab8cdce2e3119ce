#include "platform/db/money.h"

#include <gtest/gtest.h>

using db::Money;

TEST(Money, ParsesCanonicalAndTypedTexts) {
  struct Case {
    const char* text;
    bool local;
    std::optional<qint64> raw;
  } cases[] = {
      {"1234.5678", false, 12345678}, {"-0.0001", false, -1},        {"12", false, 120000},        {"0.00005", false, 0},
      {"0.00015", false, 2},          {"0.000050001", false, 1},     {"1.234,56", true, 12345600}, {"-12,3", true, -123000},
      {"1234", true, 12340000},       {"abc", false, std::nullopt},  {"", true, std::nullopt},     {"1,2", false, std::nullopt},
      {"1.2.3", false, std::nullopt}, {"12,5a", true, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto m = c.local ? Money::parseLocal(QString::fromUtf8(c.text)) : Money::parse(QString::fromUtf8(c.text));
    ASSERT_EQ(m.has_value(), c.raw.has_value()) << c.text;
    if (m) {
      EXPECT_EQ(m->raw(), *c.raw) << c.text;
    }
  }
}

TEST(Money, RoundsHalfToEvenAndFormatsHalfAwayFromZero) {
  struct Case {
    qint64 raw;
    qint64 rounded2;    // half to even
    const char* shown;  // "###,##0.00", half away from zero
  } cases[] = {
      {12250, 12200, "1,23"},
      {12350, 12400, "1,24"},
      {-12250, -12200, "-1,23"},
      {12251, 12300, "1,23"},
      {10050, 10000, "1,01"},
      {0, 0, "0,00"},
      {-50, 0, "-0,01"},
      {12345678950, 12345679000, "1.234.567,90"},
      {12345678850, 12345678800, "1.234.567,89"},
      {9999950, 10000000, "1.000,00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Money::fromRaw(c.raw).rounded(2).raw(), c.rounded2) << c.raw;
    EXPECT_EQ(Money::fromRaw(c.raw).format(), QString::fromUtf8(c.shown)) << c.raw;
  }
}

TEST(Money, CanonicalTextRoundTripsAndArithmeticIsExact) {
  for (qint64 raw : {0LL, 1LL, -1LL, 50000LL, 123456789012345LL, -99999LL}) {
    const Money m = Money::fromRaw(raw);
    EXPECT_EQ(Money::parse(m.toString()), m) << raw;
  }
  Money sum;
  for (int i = 0; i < 10; ++i) sum += Money::parse(u"0.1").value();
  EXPECT_EQ(sum, Money::fromUnits(1));
  EXPECT_EQ(Money::fromDouble(0.1 + 0.2), Money::parse(u"0.3").value());
  EXPECT_EQ((Money::fromCents(1000) * 0.3333).raw(), 33330);
  EXPECT_EQ((Money::fromCents(100) / 3.0).raw(), 3333);
}
