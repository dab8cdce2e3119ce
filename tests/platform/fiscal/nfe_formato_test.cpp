// Numbers as the NF-e layout writes them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/db/money.h"
#include "platform/fiscal/nfe/formato.h"

namespace {

// Pins how decimal amounts and floating-point numbers become text, with their different rounding
// of ties and no sign on a zero.
TEST(FormatoNfe, AmountsRoundHalfToEvenAndNumbersHalfAway) {
  // On a tie the last kept digit ends even: 10.125 gives 10.12 and 10.375 gives 10.38. With six
  // decimals asked, -98765.4321 still stops at its four.
  const struct {
    const char* valor;
    int casas;
    const char* texto;
  } casos[] = {{"10.125", 2, "10.12"},  {"10.375", 2, "10.38"},   {"0", 2, "0.00"},     {"-1.5", 0, "-2"},
               {"3.3333", 4, "3.3333"}, {"1234.5", 2, "1234.50"}, {"-0.004", 2, "0.00"},
               {"-12.05", 2, "-12.05"}, {"0.0705", 3, "0.070"},   {"0.0715", 3, "0.072"}, {"7", 1, "7.0"},
               {"-0.0001", 4, "-0.0001"}, {"-0.5", 0, "0"}, {"-7", 2, "-7.00"}, {"5", 0, "5"},
               {"123456789012.3456", 4, "123456789012.3456"}, {"-98765.4321", 6, "-98765.4321"}};
  for (const auto& c : casos)
    EXPECT_EQ(nfe::valor(*db::Money::parse(QString::fromLatin1(c.valor)), c.casas), QLatin1String(c.texto)) << c.valor;
  EXPECT_EQ(nfe::decimal(2.5, 0), QStringLiteral("3"));
  EXPECT_EQ(nfe::decimal(1.0 / 3, 10), QStringLiteral("0.3333333333"));
  EXPECT_EQ(nfe::decimal(-0.0001, 2), QStringLiteral("0.00"));
}

// Each number as its rounded value prints, small and large, on both sides
// of zero, with every count of decimals the layout uses.
TEST(FormatoNfe, NumbersWriteTheDigitsOfTheirRoundedValue) {
  // 1e20 with ten decimals scales to 1e30, far beyond a 64-bit integer.
  std::vector<double> numeros{0, 0.5, -0.5, 1e-11, -7.5, 10, 99.995, 123456789.123456, -98765.4321, 1e14, -3e13, 1e20};
  // These run from -71.3 to 76.33 in steps of 0.37, crossing zero.
  for (int i = 0; i < 400; ++i) numeros.push_back(i * 0.37 - 71.3);
  for (const double v : numeros)
    for (int casas = 0; casas <= 10; ++casas) {
      const double escala = std::pow(10.0, casas);
      double r = std::round(v * escala) / escala;
      // Negative zero equals 0 but would print with its sign, so it is replaced by plain zero.
      if (r == 0) r = 0;
      EXPECT_EQ(nfe::decimal(v, casas), QString::number(r, 'f', casas)) << v << " " << casas;
    }
}

}  // namespace
