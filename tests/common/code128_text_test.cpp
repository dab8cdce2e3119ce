#include "common/code128_text.h"

#include <gtest/gtest.h>

#include "platform/win/windows1252.h"
#include "support/qt_print.h"

namespace {

QList<int> codes(const QString& s) {
  QList<int> out;
  for (QChar c : s) out << c.unicode();
  return out;
}

}  // namespace

TEST(Geracodigo128, SetsBAndCWithStartCheckAndStop) {
  struct Case {
    const char* text;
    QList<int> codes;
  } cases[] = {
      {"12345678", {210, 44, 66, 88, 110, 79, 211}},
      {"ABC", {209, 65, 66, 67, 33, 211}},
      {"A1234", {209, 65, 204, 44, 66, 200, 211}},
      {"12345", {210, 44, 66, 205, 53, 86, 211}},
      {"AB123456CD", {209, 65, 66, 204, 44, 66, 88, 205, 67, 68, 126, 211}},
      {"X", {209, 88, 89, 211}},
      {"1234", {210, 44, 66, 114, 211}},
      {"9999", {210, 204, 204, 125, 211}},  // pair 99 comes from 200 up
  };
  for (const Case& c : cases) EXPECT_EQ(codes(common::geracodigo128(QString::fromUtf8(c.text))), c.codes) << c.text;
}

TEST(Geracodigo128, RunsTooShortStayInSetB) {
  for (const char* text : {"AB12", "A12B", "AB12C345", "123"}) {
    const QString r = common::geracodigo128(QString::fromUtf8(text));
    EXPECT_EQ(r.front().unicode(), 209) << text;
    for (QChar c : r.mid(1, r.size() - 3)) EXPECT_LT(c.unicode(), 127) << text;  // no switch to set C
  }
  // A run of six digits in the middle, four at the very end (after an odd one).
  EXPECT_EQ(codes(common::geracodigo128(QStringLiteral("AB1234"))).mid(0, 4), QList<int>({209, 65, 66, 204}));
  EXPECT_EQ(codes(common::geracodigo128(QStringLiteral("AB123456"))).mid(0, 4), QList<int>({209, 65, 66, 204}));
  EXPECT_EQ(codes(common::geracodigo128(QStringLiteral("AB12345"))).mid(0, 6), QList<int>({209, 65, 66, 49, 204, 55}));
}

TEST(Geracodigo128, AccessKeyAndRefusedTexts) {
  const QString key = QStringLiteral("35240612345678000190550010000012341123456789");
  const QString r = common::geracodigo128(key);
  ASSERT_EQ(r.size(), 25);
  EXPECT_EQ(r.front().unicode(), 210);
  EXPECT_EQ(r.back().unicode(), 211);
  // The text goes into the print rows in the code page of the font.
  EXPECT_EQ(win::fromWindows1252(win::toWindows1252(r)), r);

  // Ë (value 98 of set B) passes as data.
  EXPECT_EQ(codes(common::geracodigo128(QString::fromUtf8("AË"))), QList<int>({209, 65, 203, 56, 211}));
  for (const char* bad : {"", "AÇÃO", "A\tB", "ç", "A~\x7f"})
    EXPECT_EQ(common::geracodigo128(QString::fromUtf8(bad)), QString()) << bad;
}
