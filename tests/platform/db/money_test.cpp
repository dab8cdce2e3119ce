/*
 * Checks the money type as a whole number of ten-thousandths held in a qint64, so 1234.5678 is raw
 * 12345678. Text, doubles and arithmetic lead into that raw value, and the tests compare it, or
 * the text made from it, with figures worked out by hand. Two rounding rules run through them:
 * ties go to even when a value is stored or rounded, and away from zero when it is formatted for
 * show. A result outside the range must end in an error or an empty optional. The last tests cover
 * percentages and the splitting of a total into shares.
 */
#include "platform/db/money.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>

using db::Money;

// Canonical text takes only a point as decimal separator, so "1,2" is refused there, while local
// text takes a decimal comma and points between thousands. A tie at the fifth decimal goes to
// even: 0.00005 is half of raw 1 and gives 0, 0.00015 is 1.5 and gives 2.
TEST(Money, ParsesCanonicalAndTypedTexts) {
  struct Case {
    const char* text;
    bool local;
    // Empty where the text must be refused; a refusal is not the same as zero.
    std::optional<qint64> raw;
  } cases[] = {
      {"1234.5678", false, 12345678},
      {"-0.0001", false, -1},
      {"12", false, 120000},
      {"0.00005", false, 0},
      {"0.00015", false, 2},
      {"0.000050001", false, 1},
      {"1.234,56", true, 12345600},
      {"-12,3", true, -123000},
      {"1234", true, 12340000},
      {"abc", false, std::nullopt},
      {"", true, std::nullopt},
      {"1,2", false, std::nullopt},
      {"1.2.3", false, std::nullopt},
      {"12,5a", true, std::nullopt},
      // Nine decimals and more: the fifth decides, the ones after it only break a tie.
      {"0.123549999", false, 1235},
      {"0.123550000", false, 1236},
      {"0.123450000", false, 1234},
      {"0.1234500000001", false, 1235},
      {"-0.123549999", false, -1235},
      {"0,123450001", true, 1235},
  };
  for (const auto& c : cases) {
    const auto m = c.local ? Money::parseLocal(QString::fromUtf8(c.text)) : Money::parse(QString::fromUtf8(c.text));
    // An ASSERT, since it leaves the test on a mismatch: the expected raw value below is then read
    // only when there is one.
    ASSERT_EQ(m.has_value(), c.raw.has_value()) << c.text;
    if (m) {
      EXPECT_EQ(m->raw(), *c.raw) << c.text;
    }
  }
}

// At two decimals the tie is a remainder of 50 raw units. Raw 12250 is 1.2250: rounded gives 1.22,
// the even cent, while format shows 1,23. Raw 12251 is past the tie, so both give 1.23.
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
    // Rounding keeps the four-place scale, so 1.22 comes back as raw 12200, not 122.
    EXPECT_EQ(Money::fromRaw(c.raw).rounded(2).raw(), c.rounded2) << c.raw;
    EXPECT_EQ(Money::fromRaw(c.raw).format(), QString::fromUtf8(c.shown)) << c.raw;
  }
}

// Two decimals are shown when the last two of the four are zero (raw 1255000 is 125,50), otherwise
// all four (raw 1235 is 0,1235), so the text loses nothing.
TEST(Money, KeptFormatShowsTwoDecimalsOrEveryDecimalAndReadsBack) {
  const struct {
    qint64 raw;
    const char* shown;
  } cases[] = {
      {1255000, "125,50"},           {0, "0,00"},          {-5000, "-0,50"},
      {12345670000, "1.234.567,00"}, {1235, "0,1235"},     {-1235, "-0,1235"},
      {-12345, "-1,2345"},           {12345678901, "1.234.567,8901"},
  };
  for (const auto& c : cases) {
    const Money m = Money::fromRaw(c.raw);
    EXPECT_EQ(m.formatKept(), QString::fromUtf8(c.shown)) << c.raw;
    // An empty optional never equals an amount, so text that fails to parse fails here as well.
    EXPECT_EQ(Money::parseLocal(m.formatKept()), m) << c.raw;
  }
}

TEST(Money, CanonicalTextRoundTripsAndArithmeticIsExact) {
  for (qint64 raw : {0LL, 1LL, -1LL, 50000LL, 123456789012345LL, -99999LL}) {
    const Money m = Money::fromRaw(raw);
    EXPECT_EQ(Money::parse(m.toString()), m) << raw;
  }
  Money sum;
  // Ten times raw 1000 is exactly 10000; the same sum in doubles falls just short of 1.
  for (int i = 0; i < 10; ++i) sum += Money::parse(u"0.1").value();
  EXPECT_EQ(sum, Money::fromUnits(1));
  // The double sum is slightly above 0.3, and rounding to four places must absorb that.
  EXPECT_EQ(Money::fromDouble(0.1 + 0.2), Money::parse(u"0.3").value());
  EXPECT_EQ((Money::fromCents(1000) * 0.3333).raw(), 33330);
  // One third is 3333.33 raw units; the fraction is dropped by rounding to the nearest.
  EXPECT_EQ((Money::fromCents(100) / 3.0).raw(), 3333);
}

// A double can seldom hold such a decimal exactly: 0.00015 is only near the tie, yet must give raw
// 2 just as its text does.
TEST(Money, DoublesAndTextsRoundATieAlikeToEven) {
  for (const char* text : {"0.00005", "0.00015", "0.00025", "-0.00015", "1.00005", "2.67505", "1234.56785", "0.1",
                           "0.30000000000000004", "99999.99995", "-7.00045", "123456789.00015"}) {
    const Money typed = Money::parse(QString::fromLatin1(text)).value();
    EXPECT_EQ(Money::fromDouble(QString::fromLatin1(text).toDouble()), typed) << text;
  }
  EXPECT_EQ(Money::fromDouble(0.00005).raw(), 0);
  EXPECT_EQ(Money::fromDouble(0.00015).raw(), 2);
  EXPECT_EQ(Money::fromDouble(-0.00025).raw(), -2);
}

// Errors carry number 11 for a zero divisor, negative zero included, and 6 for a result that is
// out of range or not a number. Rounding can overflow too: max is 922337203685477.5807, and its
// nearest whole unit lies above the range.
TEST(Money, OverflowAndDivisionByZeroAreErrorsNeverWrappedValues) {
  const Money max = Money::fromRaw(std::numeric_limits<qint64>::max());
  const Money min = Money::fromRaw(std::numeric_limits<qint64>::min());
  struct Case {
    const char* what;
    // Held as a function so that the computation runs, and throws, inside the try of the loop.
    std::function<Money()> compute;
    int number;
  } cases[] = {
      {"x / 0", [] { return Money::fromUnits(5) / 0.0; }, 11},
      {"x / -0", [] { return Money::fromUnits(-5) / -0.0; }, 11},
      {"max + 1", [&] { return max + Money::fromRaw(1); }, 6},
      {"min - 1", [&] { return min - Money::fromRaw(1); }, 6},
      {"-min", [&] { return -min; }, 6},
      {"max * 2", [&] { return max * qint64(2); }, 6},
      {"max * 1.5", [&] { return max * 1.5; }, 6},
      {"x * 1e300", [] { return Money::fromUnits(1) * 1e300; }, 6},
      {"x * nan", [] { return Money::fromUnits(1) * std::nan(""); }, 6},
      {"x / 1e-300", [] { return Money::fromUnits(1) / 1e-300; }, 6},
      {"x += max",
       [&] {
         Money m = Money::fromUnits(1);
         m += max;
         return m;
       },
       6},
      {"x -= max",
       [&] {
         // Raw -1 minus max is exactly min and would still fit; two units, raw -20000, go past it.
         Money m = Money::fromUnits(-2);
         m -= max;
         return m;
       },
       6},
      {"fromUnits", [] { return Money::fromUnits(1000000000000000LL); }, 6},
      {"fromCents", [] { return Money::fromCents(-100000000000000000LL); }, 6},
      {"fromDouble 1e15", [] { return Money::fromDouble(1e15); }, 6},
      {"fromDouble -inf", [] { return Money::fromDouble(-INFINITY); }, 6},
      {"fromDouble nan", [] { return Money::fromDouble(std::nan("")); }, 6},
      {"rounded", [&] { return max.rounded(0); }, 6},
      {"roundedAway", [&] { return min.roundedAway(0); }, 6},
      {"percent 200 of max", [&] { return max.percent(200); }, 6},
      {"percent nan", [] { return Money::fromUnits(1).percent(std::nan("")); }, 6},
  };
  for (const Case& c : cases) {
    try {
      const Money m = c.compute();
      ADD_FAILURE() << c.what << " gave " << m.raw();
    } catch (const db::MoneyError& e) {
      EXPECT_EQ(e.number(), c.number) << c.what;
    }
  }
  // The largest amounts still compute and show.
  EXPECT_EQ((max - Money::fromRaw(1)) + Money::fromRaw(1), max);
  // The magnitude of min does not fit in a qint64, so its text cannot come from simply negating
  // the raw value.
  EXPECT_EQ(min.toString(), QStringLiteral("-922337203685477.5808"));
  // The whole range reads back; one unit past either end is refused, never wrapped.
  EXPECT_EQ(Money::parse(max.toString()), max);
  EXPECT_EQ(Money::parse(min.toString()), min);
  EXPECT_EQ(Money::parse(u"922337203685476"), Money::fromUnits(922337203685476));
  EXPECT_EQ(Money::parseLocal(u"922.337.203.685.477,5807"), max);
  // The third text is out of range only through rounding: its tie at .58075 goes to the even
  // .5808, one past max.
  for (const char* fora : {"922337203685477.5808", "-922337203685477.5809", "922337203685477.58075", "922337203685478",
                           "99999999999999999999"})
    EXPECT_EQ(Money::parse(QString::fromLatin1(fora)), std::nullopt) << fora;
  EXPECT_EQ(Money::fromDouble(9e14).raw(), 9000000000000000000LL);
}

// A rate of an amount rounds once: products that lie just off a half cent
// come out on their own side of it, where rounding the product to four
// places and then to two would carry them across.
TEST(Money, APercentOfAnAmountRoundsOnce) {
  // The first case in numbers: 0.5% of 2.99 is 0.01495. Rounded once to cents it is 0.01; rounded
  // first to 0.0150 it would become a tie and end as 0.02.
  struct Case {
    const char* amount;
    double rate;
    int decimals;
    // Changes the result only on an exact tie, such as 0.5% of 1.00.
    bool halfAway;
    const char* expected;
  } cases[] = {
      {"2.99", 0.5, 2, false, "0.01"},           // 0,01495
      {"6.99", 0.5, 2, false, "0.03"},           // 0,03495
      {"1234.56", 2, 2, false, "24.69"},         // 24,6912
      {"0.99", 0.5, 2, false, "0.00"},           // 0,00495
      {"100.00", 1.15, 2, false, "1.15"},        // 1.15 counts as 115/100
      {"3.30", 1.5, 2, false, "0.05"},           // 0,0495
      {"0.70", 0.5, 2, false, "0.00"},           // 0,0035 -> a tie at three places only
      {"1.00", 0.5, 2, false, "0.00"},           // 0,005: a tie, to even
      {"1.00", 0.5, 2, true, "0.01"},            // 0,005: a tie, away from zero
      {"3.00", 0.5, 2, false, "0.02"},           // 0,015: a tie, to even
      {"-2.99", 0.5, 2, false, "-0.01"},
      {"-1.00", 0.5, 2, true, "-0.01"},
      {"1000.00", 0.033333, 4, false, "0.3333"},
      {"59.90", 18, 2, false, "10.78"},          // 10,782
      {"10.00", 0, 2, false, "0.00"},
      {"123.45", 100, 2, false, "123.45"},
      {"1234.56", 2, 0, false, "25.00"},         // whole units: 24,6912
      {"0.0001", 1e-20, 2, false, "0.00"},
  };
  for (const Case& c : cases) {
    const Money amount = Money::parse(QString::fromLatin1(c.amount)).value();
    // The expected text is parsed and written again so that both sides have the same number of
    // decimals.
    EXPECT_EQ(amount.percent(c.rate, c.decimals, c.halfAway).toString(), Money::parse(QString::fromLatin1(c.expected))->toString())
        << c.amount << " at " << c.rate << "%";
  }
}

// Shares come back in the order of the weights. For 1.00 over 10, 20 and 30 the exact shares are
// 0.1667, 0.3333 and 0.50; cut to cents they make 0.99, and the missing cent goes to the first,
// which lost 0.67 of a cent.
TEST(Money, SharesAddUpExactlyToTheTotal) {
  const auto money = [](std::initializer_list<const char*> texts) {
    std::vector<Money> v;
    for (const char* t : texts) v.push_back(Money::parse(QString::fromLatin1(t)).value());
    return v;
  };
  // Joined into one string, so a single comparison checks the count, order and value of the
  // shares.
  const auto texts = [](const std::vector<Money>& v) {
    QStringList l;
    for (Money m : v) l << m.toString();
    return l.join(u' ');
  };
  // 10,00 over three equal lines: one cent left over, to the first of the tie.
  EXPECT_EQ(texts(db::apportion(Money::fromUnits(10), money({"1", "1", "1"}))), QStringLiteral("3.3400 3.3300 3.3300"));
  // In proportion to the lines; the cent goes where the rounding cut most.
  EXPECT_EQ(texts(db::apportion(Money::fromUnits(1), money({"10", "20", "30", "0"}))),
            QStringLiteral("0.1700 0.3300 0.5000 0.0000"));
  // A negative total shares its sign; all weights zero: the last takes it.
  EXPECT_EQ(texts(db::apportion(Money::parse(u"-0.05").value(), money({"1", "1"}))), QStringLiteral("-0.0300 -0.0200"));
  // With no weight to go by there is no proportion, yet the total must not vanish.
  EXPECT_EQ(texts(db::apportion(Money::fromUnits(7), money({"0", "0"}))), QStringLiteral("0.0000 7.0000"));
  // No lines give no shares, the one case where the sum cannot match the total.
  EXPECT_TRUE(db::apportion(Money::fromUnits(7), {}).empty());
  // Whatever the lines, the shares add up to the total to the cent.
  for (int n : {1, 3, 7, 50}) {
    // The total of 0.01 has fewer cents than there are lines in all but the single-line case.
    for (const char* total : {"7.77", "1.00", "0.01", "12345.67"}) {
      std::vector<Money> w;
      for (int i = 0; i < n; ++i) w.push_back(Money::fromCents(100 + 37 * i));
      const Money t = Money::parse(QString::fromLatin1(total)).value();
      Money sum;
      for (Money s : db::apportion(t, w)) {
        // Each share must be in whole cents; the sum alone would also accept shares such as
        // 0.3333.
        EXPECT_EQ(s, s.rounded(2));
        sum += s;
      }
      EXPECT_EQ(sum, t) << n << " lines, " << total;
    }
  }
}
