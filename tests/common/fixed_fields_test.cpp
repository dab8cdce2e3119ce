#include "common/fixed_fields.h"

#include <gtest/gtest.h>

#include "platform/numbered_error.h"
#include "platform/win/windows1252.h"
#include "support/qt_print.h"

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TEST(Formatacampoalfa, MapsAccentsAndSignsThenFits) {
  struct Case {
    const char* text;
    int width;
    const char* result;
  } cases[] = {
      {"Conceição & Cia", 20, "ConceiCAo   Cia     "},
      {"AVENIDA SÃO JOÃO, 1º ANDAR", 0, "AVENIDA SAO JOAO, 1O ANDAR"},
      {"", 5, "     "},
      {"", 0, ""},
      {"ABCDEFG", 3, "ABC"},
      {"ABC", 3, "ABC"},
      {"D'ÁGUA", 0, "DAGUA"},
      {"ÀÁÂÃÄÅÆàáâãäåæ", 0, "AAAAAAAAAAAAAA"},
      {"ÇçÈÉÊËèéêëÌÍÎÏìíîïÐðÑñ", 0, "CCEEEEEEEEIIIIIIIIDDNN"},
      {"ÒÓÔÕÖØòóôõöøÙÚÛÜùúûüÝÞßýþÿ", 0, "OOOOOOOOOOOOUUUUUUUUYYYYYY"},
      {"º°ª©¹²³", 0, "OOac123"},
      {"½x¼x¾", 7, "1/2x1/4"},  // a replacement of several characters counts whole
      {"'!£", 0, ""},
      {"@#\"´`%¨&*()_+=~^{}", 0, "                  "},
      {".,-/:;$?[]\\|<>×÷", 0, ".,-/:;$?[]\\|<>×÷"},
      {"€Š‰Ÿ", 0, "€Š‰Ÿ"},  // codes 128 to 159 pass unchanged
      {"abc", 5, "abc  "},
  };
  for (const Case& c : cases) EXPECT_EQ(common::formatacampoalfa(u(c.text), c.width), u(c.result)) << c.text << " / " << c.width;
}

TEST(Formatacampoalfa, BytesOfTheFileField) {
  // What a bank file receives, in its code page.
  EXPECT_EQ(win::toWindows1252(common::formatacampoalfa(u("JOSÉ Nº 5 ª"), 12)), QByteArray("JOSE NO 5 a "));
  EXPECT_EQ(win::toWindows1252(common::formatacampoalfa(u("€ 1½"), 6)), QByteArray("\x80 11/2", 6));
  EXPECT_EQ(win::toWindows1252(common::formatacampoalfa(u("São Paulo"), 0)), QByteArray("SAo Paulo"));
}

TEST(Formatacamponumero, DigitsDecimalsAndWidth) {
  struct Case {
    const char* text;
    int width;
    const char* result;
  } cases[] = {
      {"1.234,56", 13, "0000000123456"},
      {"1234,5", 13, "0000000123450"},
      {"1234", 13, "0000000123400"},
      {"12.345.678/0001-90", 14, "12345678000190"},
      {"12.345.678/0001-90", 0, "12345678000190"},
      {"(11) 4321-8765", 0, "1143218765"},
      {"-12,50", 6, "001250"},  // the sign is lost
      {"12,", 6, "000012"},     // a comma with nothing after it adds no decimals
      {"", 13, ""},
      {"   ", 13, ""},
      {"-", 13, ""},
      {"123456789", 5, "12345"},
      {"5102", 4, "5102"},    // a code of the field's width
      {"1,2 3", 5, "00123"},  // the characters after the comma count as they stand
      {"¨ _%&+!@#$*{}´`[]^~-,./()?:;><7", 0, "7"},
      {"AB=\"|\\7", 0, "AB=\"|\\7"},  // letters and other characters stay
  };
  for (const Case& c : cases)
    EXPECT_EQ(common::formatacamponumero(u(c.text), c.width), u(c.result)) << c.text << " / " << c.width;
}

TEST(Formatacamponumero, RefusingAValueWiderThanItsField) {
  using common::Overflow;
  // Fits: the same as cutting would give.
  EXPECT_EQ(common::formatacamponumero(u("1.234,56"), 13, Overflow::Refuse), u("0000000123456"));
  // Leading zeros make room: 000000123456 is 1.234,56 in six digits, where
  // cutting gives 000000.
  EXPECT_EQ(common::formatacamponumero(u("0000001234,56"), 6), u("000000"));
  EXPECT_EQ(common::formatacamponumero(u("0000001234,56"), 6, Overflow::Refuse), u("123456"));
  // Too wide: cut by default, refused on request.
  EXPECT_EQ(common::formatacamponumero(u("12.345.678,90"), 8), u("12345678"));
  try {
    common::formatacamponumero(u("12.345.678,90"), 8, Overflow::Refuse);
    ADD_FAILURE() << "not refused";
  } catch (const common::FieldOverflow& e) {
    EXPECT_EQ(e.digits(), u("1234567890"));
    EXPECT_EQ(e.width(), 8);
  }
  // An integer amount whose decimals do not fit is refused too.
  EXPECT_THROW(common::formatacamponumero(u("5102"), 4, Overflow::Refuse), common::FieldOverflow);
  EXPECT_EQ(common::formatacamponumero(u("5102"), 0, Overflow::Refuse), u("5102"));
}

TEST(Formatacamponumero, MoneyAmounts) {
  EXPECT_EQ(common::formatacamponumero(db::Money::fromCents(123456), 13), u("0000000123456"));
  EXPECT_EQ(common::formatacamponumero(db::Money::fromCents(-1250), 6), u("001250"));
  EXPECT_EQ(common::formatacamponumero(db::Money::fromRaw(12350), 6), u("000124"));  // 1,235: half away from zero
  EXPECT_EQ(common::formatacamponumero(db::Money(), 5), u("00000"));
  EXPECT_THROW(common::formatacamponumero(db::Money::fromUnits(10000000), 8, common::Overflow::Refuse), common::FieldOverflow);
}

TEST(Formatacampotexto, WithoutSeparatorsTrimmedAndFitted) {
  struct Case {
    const char* text;
    int width;
    const char* result;
  } cases[] = {
      {"123.456.789-00", 14, "12345678900   "}, {"", 14, ""}, {"./-", 5, "     "}, {"  A-B/C.D  ", 3, "ABC"}, {"ABC", 0, ""},
      {"ÁGUA, SÃO", 10, "ÁGUA, SÃO "},
  };
  for (const Case& c : cases) EXPECT_EQ(common::formatacampotexto(u(c.text), c.width), u(c.result)) << c.text << " / " << c.width;
}

TEST(Formatadataarquivo, YearMonthDay) {
  EXPECT_EQ(common::formatadataarquivo(u("05/03/2021")), u("20210305"));
  EXPECT_EQ(common::formatadataarquivo(u("05/03/2021 14:30")), u("20210305"));
  EXPECT_EQ(common::formatadataarquivo(u("31-12-1999")), u("19991231"));
  for (const char* shortText : {"5/3/2021", "", "05/03/21"}) EXPECT_EQ(common::formatadataarquivo(u(shortText)), u("Data Inv"));
  for (const char* noDate : {"  /  /    ", "31/02/2021", "05/03/2021 99"}) {
    try {
      common::formatadataarquivo(u(noDate));
      ADD_FAILURE() << noDate;
    } catch (const platform::NumberedError& e) {
      EXPECT_EQ(e.number(), 13);
    }
  }
}

TEST(Trocasimbolos, ReplacesSymbolsKeepsAccents) {
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {
      {"D'ÁGUA", "D ÁGUA"},
      {"MANGUEIRA 1 1/2\" Nº 3", "MANGUEIRA 1 1/2  NO 3"},
      {"25°C ²³¹ ½¼¾ ©", "25OC 231 1/21/43/4 c"},
      {"OLÁ! £5", "OLÁ 5"},
      {"", ""},
      {"Ação & Cia (ltda)", "Ação & Cia (ltda)"},
  };
  for (const Case& c : cases) EXPECT_EQ(common::trocasimbolos(u(c.text), 0), u(c.result)) << c.text;
}
