#include "common/rounding.h"

#include <gtest/gtest.h>

#include "platform/numbered_error.h"

TEST(Arredondamultiplo, ReducesByTheRateAndGoesDownToTheStep) {
  struct Case {
    double base, passo, taxa, valor, result;
  } cases[] = {
      {100, 1, 5, 1000, 950},         {100, 10, 3, 1000, 970},  {100, 50, 3, 1000, 950}, {100, 1, 0, 1234.56, 1234.56},
      {100, 1, -2, 1234.56, 1234.56}, {100, 10, 200, 15, -20},  // a negative value goes to the multiple below it
      {100, 1, 5, 1234.56, 1172},     {1000, 5, 25, 1000, 975}, {30, 0.5, 15, 5, 2.5},  // 5 x 15 / 30 is 2,50 exactly: no step
                                                                                        // lost to rounding 5 / 30
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(common::arredondamultiplo(c.base, c.passo, c.taxa, c.valor), c.result)
        << c.base << " " << c.passo << " " << c.taxa << " " << c.valor;
    EXPECT_EQ(common::arredondamultiplo(c.base, c.passo, c.taxa, db::Money::fromDouble(c.valor)),
              db::Money::fromDouble(c.result));
  }
}

TEST(Arredondamultiplo, MoneyIsExactAtTheStep) {
  // 1,30 less 10% is 1,17 exactly; in floating point 1,17 / 0,01 lands
  // just below 117, which must not lose a step.
  EXPECT_EQ(common::arredondamultiplo(100, 0.01, 10, db::Money::fromCents(130)), db::Money::fromCents(117));
  EXPECT_NEAR(common::arredondamultiplo(100, 0.01, 10, 1.30), 1.17, 1e-9);
  EXPECT_NEAR(common::arredondamultiplo(100, 0.01, 5, 0.60), 0.57, 1e-9);
  EXPECT_NEAR(common::arredondamultiplo(100, 0.01, 7, 1.00), 0.93, 1e-9);
  EXPECT_EQ(common::arredondamultiplo(100, 0.5, 10, db::Money::fromCents(-70)), db::Money::fromCents(-100));
}

TEST(Arredondamultiplo, NothingRoundsBeforeTheMultipleWithFineSteps) {
  // 92,62 less 80,62 % is 17,949756: the multiple of 0,0001 below it is
  // 17,9497, though the reduction rounded to the ten-thousandth (74,6702)
  // would leave 17,9498.
  EXPECT_EQ(common::arredondamultiplo(100, 0.0001, 80.62, db::Money::parse(u"92.62").value()),
            db::Money::parse(u"17.9497").value());
  EXPECT_DOUBLE_EQ(common::arredondamultiplo(100, 0.0001, 80.62, 92.62), 17.9497);
  // Over a spread of values and rates, both agree with the exact result in
  // hundred-millionths.
  for (int valor = 1; valor <= 3000; ++valor) {
    const qint64 v = valor * 977 % 100000;  // cents
    const qint64 t = valor * 7919 % 10000;  // rate in hundredths of a percent
    // Exactly v/100 x (100 - t/100) / 100 reais, in whole steps of 0,0001.
    const db::Money esperado = db::Money::fromRaw(v * (10000 - t) / 100);
    const double taxa = double(t) / 100;
    EXPECT_EQ(common::arredondamultiplo(100, 0.0001, taxa, db::Money::fromCents(v)), esperado) << v << " " << t;
    EXPECT_DOUBLE_EQ(common::arredondamultiplo(100, 0.0001, taxa, double(v) / 100), esperado.toDouble()) << v << " " << t;
  }
}

TEST(Arredondamultiplo, ZeroBaseOrStepIsADivisionByZero) {
  for (auto [base, passo] : {std::pair{0.0, 1.0}, std::pair{100.0, 0.0}}) {
    try {
      common::arredondamultiplo(base, passo, 5, 1000.0);
      ADD_FAILURE() << "no error";
    } catch (const platform::NumberedError& e) {
      EXPECT_EQ(e.number(), 11);
    }
    EXPECT_THROW(common::arredondamultiplo(base, passo, 5, db::Money::fromUnits(1000)), platform::NumberedError);
  }
  // A rate of 0 returns the value before anything is divided.
  EXPECT_DOUBLE_EQ(common::arredondamultiplo(0, 0, 0, 12.5), 12.5);
}
