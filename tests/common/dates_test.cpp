/*
 * Checks the routines that complete typed dates and month/year texts, and the parser that reads
 * day-first dates. formatadata rewrites its argument, returns the same text and reports validity
 * through datavalida in common::shared(), with a message for some refusals. formatamesano also
 * rewrites its argument but is expected to stay silent. The fixture resets the shared state, and
 * its strict dialogs turn a stray message into a failure.
 */
#include "common/dates.h"

#include <gtest/gtest.h>

#include "common/shared.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

class Dates : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::resetProgramState(); }
  FormHarness h;  // strict dialogs: an unexpected message fails the test
};

}  // namespace

// Bare digits get separators and a four-digit year, and two-digit years turn at 40: 40 gives 1940,
// 39 gives 2039. A text that already reads as a date or a time keeps its own form, even with
// dashes or a short year.
TEST_F(Dates, FormatadataCompletesBareDigits) {
  struct Case {
    const char* typed;
    const char* result;
  } cases[] = {
      {"010203", "01/02/2003"},
      {"010240", "01/02/1940"},
      {"010239", "01/02/2039"},
      {"010299", "01/02/1999"},
      {"01022003", "01/02/2003"},
      {"01.02.2003", "01/02/2003"},
      {"29022000", "29/02/2000"},
      {"1022003", " 1/02/2003"},  // seven digits take the four-digit-year pattern from the right
      // already dates: returned as typed
      {"01-02-2003", "01-02-2003"},
      {"1/2/03", "1/2/03"},
      {"01/02/2003 12:30", "01/02/2003 12:30"},
      {"12:30", "12:30"},
  };
  for (const Case& c : cases) {
    // The flag starts opposite to the expected value, so a call that fails to set it is caught.
    common::shared().datavalida = false;
    QString texto = QString::fromUtf8(c.typed);
    const QString r = common::formatadata(texto);
    EXPECT_EQ(r, QString::fromUtf8(c.result)) << c.typed;
    EXPECT_EQ(texto, r) << c.typed;
    EXPECT_TRUE(common::shared().datavalida) << c.typed;
  }
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

// Refusals come in two kinds. Up to five characters the text is emptied silently, even with
// separators as in 1-2-3; longer texts are emptied with a message. The flag is cleared either way.
TEST_F(Dates, FormatadataRefusesWhatIsNoDate) {
  struct Case {
    const char* typed;
    bool message;
  } cases[] = {
      {"310299", true},      // 31/02/1999
      {"123456789", true},   // tried as date and time
      {"29022001", true},    // no 29 February
      {"0102ab", true},      // the year is no number
      {"31/02/2003", true},  // typed with separators, still no date
      {"12345", false},      // five characters or fewer: emptied without a message
      {"3102", false},      {"1-2-3", false},
  };
  for (const Case& c : cases) {
    if (c.message) h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
    common::shared().datavalida = true;
    QString texto = QString::fromUtf8(c.typed);
    EXPECT_EQ(common::formatadata(texto), QString()) << c.typed;
    EXPECT_EQ(texto, QString()) << c.typed;
    EXPECT_FALSE(common::shared().datavalida) << c.typed;
  }
  // A text far longer than any date.
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  QString longo = QStringLiteral("1").repeated(40000);
  EXPECT_EQ(common::formatadata(longo), QString());

  const auto& shown = h.dialogs().shown();
  // Five table rows and the long text make six, so this also shows that the short texts raised
  // nothing.
  ASSERT_EQ(shown.size(), 6);
  EXPECT_EQ(shown[0].style, 48);
  EXPECT_EQ(shown[0].title, QStringLiteral("Atenção"));
}

TEST_F(Dates, FormatadataScratchAndFlag) {
  // An empty text leaves the flag and the scratch text as they were.
  common::shared().textoaux = QStringLiteral("kept");
  // Both values are tried, because with one alone a call that always wrote that value would pass.
  for (bool flag : {true, false}) {
    common::shared().datavalida = flag;
    QString vazio;
    EXPECT_EQ(common::formatadata(vazio), QString());
    EXPECT_EQ(common::shared().datavalida, flag);
  }
  EXPECT_EQ(common::shared().textoaux, QStringLiteral("kept"));

  // The scratch text keeps the digits without their points, 010203, and not the finished date.
  QString t = QStringLiteral("01.02.03");
  EXPECT_EQ(common::formatadata(t), QStringLiteral("01/02/2003"));
  EXPECT_EQ(common::shared().textoaux, QStringLiteral("010203"));

  // A date typed with separators sets the flag after a refusal.
  QString curto = QStringLiteral("123");
  common::formatadata(curto);
  EXPECT_FALSE(common::shared().datavalida);
  QString data = QStringLiteral("5/3/2021");
  EXPECT_EQ(common::formatadata(data), QStringLiteral("5/3/2021"));
  EXPECT_TRUE(common::shared().datavalida);
}

// The length decides the reading: two digits are a year alone, three are a one-digit month and a
// year, and four are month and year. Short years turn at 70, not at 40 as in formatadata. The
// month is barely checked: 1305 stays as typed, yet 0005 gives 00/2005 and 132005 gives 13/2005.
TEST_F(Dates, FormatamesanoTable) {
  struct Case {
    const char* typed;
    const char* result;
  } cases[] = {
      {"5", ""},
      {"85", "1985"},
      {"05", "2005"},
      {"69", "2069"},
      {"70", "1970"},
      {"385", "03/1985"},
      {"305", "03/2005"},
      {"1205", "12/2005"},
      {"1305", "1305"},
      {"0005", "00/2005"},
      {"0385", "03/1985"},
      {"32005", "03/2005"},
      {"122005", "12/2005"},
      {"132005", "13/2005"},
      {"03/2005", "03/2005"},
      {"1234567", "1234567"},
      {"abcd", "ab/20cd"},
      {"ab", "ab"},
      {"", ""},
  };
  for (const Case& c : cases) {
    QString texto = QString::fromUtf8(c.typed);
    const QString r = common::formatamesano(texto);
    EXPECT_EQ(r, QString::fromUtf8(c.result)) << c.typed;
    EXPECT_EQ(texto, r) << c.typed;
  }
}

TEST(ReadDayMonthYear, DayMonthYearWhateverTheLocale) {
  // Under this locale the month comes first, so a parser that followed it would read 05/03/2021 as
  // 3 May. The default is process-wide.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(common::readDayMonthYear(QStringLiteral("05/03/2021"))->date(), QDate(2021, 3, 5));
  EXPECT_EQ(common::readDayMonthYear(QStringLiteral("5-3-21 10:15:30")), QDateTime(QDate(2021, 3, 5), QTime(10, 15, 30)));
  // Short years turn at 40, as in formatadata.
  EXPECT_EQ(common::readDayMonthYear(QStringLiteral("1/2/40"))->date(), QDate(1940, 2, 1));
  EXPECT_EQ(common::readDayMonthYear(QStringLiteral("1/2/39"))->date(), QDate(2039, 2, 1));
  // Refused are a month 13, a blank date mask, a missing or three-digit year, a time without a
  // valid hour, the hour 24 and a plain word.
  for (const char* no : {"13/13/2021", "  /  /    ", "1/2", "1/2/345", "25:00", "05/03/2021 24:00", "hoje"})
    EXPECT_FALSE(common::readDayMonthYear(QString::fromUtf8(no))) << no;
  // Later tests in the same process would otherwise run under the United States locale.
  QLocale::setDefault(QLocale::c());
}
