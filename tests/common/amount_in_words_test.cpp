/*
 * Checks the Portuguese wording that escreveextenso builds for amounts given as text, as a double
 * or as db::Money. A result is the words followed by "X." filler, so wordsOf first verifies the
 * filler and then hands the bare words to the comparisons. The fixture resets the program state
 * before each test and holds the dialog script, through which the tests tell a silent result from
 * a refusal with a message.
 */
#include "common/amount_in_words.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/shared.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

// The words of a result: the filler cut off, then the last word's space.
// The filler must be "X." pairs from just after the words up to 250.
QString wordsOf(const QString& result) {
  // The first group is lazy and must end in a space, so the words stop at the first space after
  // which only "X." pairs follow.
  static const QRegularExpression shape(QStringLiteral(R"(^(.*? )?((?:X\.)*)$)"));
  const auto m = shape.match(result);
  // A wrong shape comes back as marker text instead of an assertion, so the caller's comparison
  // fails and prints what was found.
  if (!m.hasMatch()) return QStringLiteral("<no filler: %1>").arg(result);
  QString words = m.captured(1);
  // The count of pairs is rounded up, and the size includes the space after the words. For "Um
  // Real " it is (250 - 8 + 1) / 2 = 121 pairs, or 242 characters.
  const int expectedFiller = words.size() >= 250 ? 0 : int(250 - words.size() + 1) / 2;
  // An empty result also matches the pattern, but it lacks the 125 pairs and ends here as "<filler
  // of 0>". Empty words therefore mean a full filler, not an empty result.
  if (m.captured(2).size() != 2 * expectedFiller) return QStringLiteral("<filler of %1>").arg(m.captured(2).size());
  if (!words.isEmpty()) words.chop(1);
  return words;
}

class AmountInWords : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::resetProgramState(); }
  FormHarness h;  // strict dialogs
};

}  // namespace

// The table fixes the joining rules: a last group below one hundred takes ", e" (1001, 1050), a
// larger one only a comma (1500), and "de Reais" follows an exact million. Decimals beyond the
// centavos are cut, not rounded: 1.234,569 ends in fifty-six. Spellings are compared literally.
TEST_F(AmountInWords, AcrossMagnitudes) {
  struct Case {
    const char* valor;
    const char* words;
  } cases[] = {
      {"1", "Um Real"},
      {"1,01", "Um Real e Um Centavo"},
      {"0,50", "Cincöenta Centavos"},
      {"0,5", "Cincöenta Centavos"},
      {"0,05", "Cinco Centavos"},
      {"0,01", "Um Centavo"},
      {"0,19", "Dezenove Centavos"},
      {"3", "Trez Reais"},
      {"14", "Quatorze Reais"},
      {"99", "Noventa e Nove Reais"},
      {"100", "Cem Reais"},
      {"101", "Cento e Um Reais"},
      {"120", "Cento e Vinte Reais"},
      {"125", "Cento e Vinte e Cinco Reais"},
      {"999", "Novecentos e Noventa e Nove Reais"},
      {"1000", "Um Mil Reais"},
      {"1001", "Um Mil, e Um Reais"},
      {"1050", "Um Mil, e Cincöenta Reais"},
      {"1500", "Um Mil, Quinhentos Reais"},
      {"100.000", "Cem Mil Reais"},
      {"120000", "Cento e Vinte Mil Reais"},
      {"200000", "Duzentos Mil Reais"},
      {"1.000.000", "Um Milhão de Reais"},
      {"1050000", "Um Milhão, e Cincöenta Mil Reais"},
      {"1000500", "Um Milhão, Quinhentos Reais"},
      {"1000001", "Um Milhão, e Um Reais"},
      {"2500000", "Dois Milhões, Quinhentos Mil Reais"},
      {"1.234,56", "Um Mil, Duzentos e Trinta e Quatro Reais e Cincöenta e Seis Centavos"},
      {"1.234,00", "Um Mil, Duzentos e Trinta e Quatro Reais"},
      {"1.234,569", "Um Mil, Duzentos e Trinta e Quatro Reais e Cincöenta e Seis Centavos"},
      {"9.999.999,99",
       "Nove Milhões, Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais e Noventa e Nove Centavos"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wordsOf(common::escreveextenso(QString::fromUtf8(c.valor))), QString::fromUtf8(c.words)) << c.valor;
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(AmountInWords, NumbersAndMoney) {
  EXPECT_EQ(wordsOf(common::escreveextenso(1234.5)),
            QStringLiteral("Um Mil, Duzentos e Trinta e Quatro Reais e Cincöenta Centavos"));
  // In binary this sum lies slightly above 0.3, and the excess must not show in the words.
  EXPECT_EQ(wordsOf(common::escreveextenso(0.1 + 0.2)), QStringLiteral("Trinta Centavos"));
  // QString::number with its default format would write this value as 1e+06, which is no plain run
  // of digits.
  EXPECT_EQ(wordsOf(common::escreveextenso(1000000.0)), QStringLiteral("Um Milhão de Reais"));
  EXPECT_EQ(wordsOf(common::escreveextenso(db::Money::fromCents(123456))),
            QStringLiteral("Um Mil, Duzentos e Trinta e Quatro Reais e Cincöenta e Seis Centavos"));
  EXPECT_EQ(wordsOf(common::escreveextenso(db::Money::fromUnits(1001))), QStringLiteral("Um Mil, e Um Reais"));
  EXPECT_EQ(wordsOf(common::escreveextenso(db::Money::fromRaw(99))), QString());  // below a centavo
}

TEST_F(AmountInWords, FillerLengthAndNothingToWrite) {
  // 121 pairs after 8 characters give exactly 250.
  EXPECT_EQ(common::escreveextenso(QStringLiteral("1")).size(), 250);    // "Um Real " is 8
  EXPECT_EQ(common::escreveextenso(QStringLiteral("100")).size(), 250);  // "Cem Reais " is 10
  // 17 characters need 117 pairs, 234 characters, and the total is 251: a pair is not split to
  // fit.
  EXPECT_EQ(common::escreveextenso(QStringLiteral("101")).size(), 251);  // "Cento e Um Reais " is 17
  const QString filler = QStringLiteral("X.").repeated(125);
  // Zero and negative amounts give the whole filler, while text that is no amount gives an empty
  // string. Callers can tell the two apart.
  for (const char* v : {"0", "0,00", "-5", "-1.234,56"}) EXPECT_EQ(common::escreveextenso(QString::fromUtf8(v)), filler) << v;
  EXPECT_EQ(common::escreveextenso(0.0), filler);
  EXPECT_EQ(common::escreveextenso(-3.5), filler);
  EXPECT_EQ(common::escreveextenso(db::Money()), filler);
  // Not an amount: nothing, and no message.
  for (const char* v : {"", "abc", "12a", ",", "1,2,3"}) EXPECT_EQ(common::escreveextenso(QString::fromUtf8(v)), QString()) << v;
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(AmountInWords, TenMillionOrMoreIsRefused) {
  // One message is announced for each refused call below, before the first of them runs.
  for (int i = 0; i < 4; ++i) h.dialogs().expectMessage(QStringLiteral("Não Posso Calcular Acima de 9 Milhões"));
  EXPECT_EQ(common::escreveextenso(QStringLiteral("10.000.000")), QString());
  // Thirty digits do not fit a 64-bit integer, so this has to be refused as too large and not wrap
  // round to a small amount.
  EXPECT_EQ(common::escreveextenso(QStringLiteral("123456789012345678901234567890")), QString());
  EXPECT_EQ(common::escreveextenso(1e7), QString());
  EXPECT_EQ(common::escreveextenso(db::Money::fromUnits(10000000)), QString());
  // Stops the test on a wrong count, because the next lines index the list.
  ASSERT_EQ(h.dialogs().shown().size(), 4);
  EXPECT_EQ(h.dialogs().shown()[0].style, 48);
  EXPECT_EQ(h.dialogs().shown()[0].title, QStringLiteral("Atenção"));
}
