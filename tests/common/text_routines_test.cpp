#include "common/text_routines.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// What a numeric field keeps of the keys typed one by one.
QString typedIntoNumericField(const QString& keys) {
  QString field;
  for (QChar k : keys)
    if (const int kept = common::filtranumero(k.unicode())) field += QChar(kept);
  return field;
}

}  // namespace

TEST(Filtranumero, KeepsDigitsCommaEnterAndBackspace) {
  EXPECT_EQ(typedIntoNumericField(QStringLiteral("1.234,56")), QStringLiteral("1234,56"));
  EXPECT_EQ(typedIntoNumericField(QStringLiteral("12,3,4")), QStringLiteral("12,3,4"));
  EXPECT_EQ(typedIntoNumericField(QStringLiteral("-7 a/B")), QStringLiteral("7"));
  for (int kept : {13, 8, 44, 48, 57}) EXPECT_EQ(common::filtranumero(kept), kept);
  for (int dropped : {27, 46, 45, 32, 3, 22, 24, 47, 58, 65, 0x00E7}) EXPECT_EQ(common::filtranumero(dropped), 0) << dropped;
}

TEST(Padronizatexto, UpperCaseWithoutQuotesTrailingSpacesOnlyInTheResult) {
  QString texto = QStringLiteral("  d'água ");
  EXPECT_EQ(common::padronizatexto(texto), QStringLiteral("  DÁGUA"));
  EXPECT_EQ(texto, QStringLiteral("  DÁGUA "));

  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"manutenção \"12\" polegadas´", "MANUTENÇÃO 12 POLEGADAS"},
      {"ãõçéü ÿ œ š", "ÃÕÇÉÜ Ÿ Œ Š"},
      {"µ ß", "µ ß"},  // no capital of theirs in the code page
      {"", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) {
    QString t = QString::fromUtf8(c.in);
    EXPECT_EQ(common::padronizatexto(t), QString::fromUtf8(c.out)) << c.in;
  }
}

TEST(Capitalizapalavras, FirstCharacterAsTypedRestLowerCase) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"MANUTENÇÃO de EXTINTORES", "Manutenção de Extintores"},
      {"aBC", "abc"},
      {"", ""},
      {"DOIS  ESPAÇOS", "Dois  Espaços"},
      {" INÍCIO E FIM ", " Início E Fim "},
      {"ÁGUA-GÁS", "Água-gás"},
  };
  for (const Case& c : cases) {
    QString t = QString::fromUtf8(c.in);
    const QString r = common::capitalizapalavras(t);
    EXPECT_EQ(r, QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(t, r) << c.in;
  }
}
