/*
 * Checks the text helpers that pick values out of an NF-e reply and rewrite its time stamps,
 * calling them directly on literals with no database behind them. The first test sets the lookup
 * that needs a closing tag against the one that takes a number of characters after the opening
 * tag; the second runs a table of stamps through the forms of Carimbo.
 */
#include "fiscal/nfe/retornos.h"

#include <gtest/gtest.h>

namespace {

using fiscal::Carimbo;

TEST(RetornosNfe, TagsDaResposta) {
  // The text breaks off inside nProt, so that tag opens and never closes, and cStat occurs twice
  // with different values.
  const QString r = QStringLiteral("<ret><cStat>104</cStat><protNFe><cStat>100</cStat><nProt>135160000012345");
  EXPECT_EQ(fiscal::textodatag(r, QStringLiteral("cStat")), QStringLiteral("104"));  // the first one
  EXPECT_FALSE(fiscal::textodatag(r, QStringLiteral("nProt")).has_value());          // no closing tag
  EXPECT_FALSE(fiscal::textodatag(r, QStringLiteral("dhRecbto")).has_value());
  EXPECT_EQ(fiscal::depoisdatag(r, QStringLiteral("nProt"), 15), QStringLiteral("135160000012345"));
  // Asking for 40 characters when 15 are left gives those 15, with no padding.
  EXPECT_EQ(fiscal::depoisdatag(r, QStringLiteral("nProt"), 40), QStringLiteral("135160000012345"));
  EXPECT_EQ(fiscal::depoisdatag(r, QStringLiteral("xMotivo"), 15), QString());
}

TEST(RetornosNfe, CarimbosReescritos) {
  struct Caso {
    const char* carimbo;
    // ComFuso keeps an offset if there is one, and SemFuso cuts it: the same 14:05:33-03:00 ends
    // as 14:05:33.
    Carimbo forma;
    const char* esperado;
  } casos[] = {
      {"2015-12-21T10:20:30-02:00", Carimbo::ComFuso, "21/12/2015 10:20:30-02:00"},
      {"2016-03-15T14:05:33", Carimbo::ComFuso, "15/03/2016 14:05:33"},
      // Without a "T" the whole stamp follows the date.
      {"2015-12-21 10:20:30-02:00", Carimbo::ComFuso, "21/12/2015 2015-12-21 10:20:30-02:00"},
      {"2016-03-15T14:05:33-03:00", Carimbo::SemFuso, "15/03/2016 14:05:33"},
      {"2015-12-21T10:20:30", Carimbo::SemFuso, "21/12/2015 10:20:30"},
      {"2016-03-15T14:05:33-03:00", Carimbo::DoDecimoSegundo, "15/03/2016 14:05:33-03:00"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(fiscal::reescrevecarimbo(QString::fromUtf8(c.carimbo), c.forma), QString::fromUtf8(c.esperado)) << c.carimbo;
}

}  // namespace
