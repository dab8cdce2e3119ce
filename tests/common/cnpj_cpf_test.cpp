#include "common/cnpj_cpf.h"

#include <gtest/gtest.h>

#include "common/shared.h"
#include "support/qt_print.h"

TEST(Validacpf, CheckDigitsOfElevenCharacters) {
  struct Case {
    const char* texto;
    bool valid;
  } cases[] = {
      {"52998224725", true},     {"12345678909", true},   {"52998224715", false},
      {"52998224726", false},                            // either check digit wrong
      {"00000000000", true},     {"11111111111", true},  // equal digits are not refused
      {"529.982.247-25", false},                         // with punctuation it has 14 characters
      {"5299822472", false},     {"529982247250", false}, {"", false},
      {"A0000000000", true},  // a letter counts as 0
  };
  for (const Case& c : cases) EXPECT_EQ(common::validacpf(QString::fromUtf8(c.texto)), c.valid) << c.texto;
}

TEST(Validacnpjcpf, CpfOrCnpjWithOrWithoutPunctuation) {
  struct Case {
    const char* texto;
    bool valid;
  } cases[] = {
      {"529.982.247-25", true},
      {"52998224725", true},
      {"11.222.333/0001-81", true},
      {"11222333000181", true},
      {"11.222.333/0001-82", false},
      {"11.222.333/0001-91", false},
      {"00.000.000/0000-00", false},  // fourteen zeros
      {"ISENTO", false},
      {"", false},
      {"123", false},
      {"1122233300018181", true},  // longer: first 12 and 13 characters, the last two compared
      {"1122233300018199", false},
      // Alphanumeric CNPJ: letters count as their code minus 48.
      {"12.ABC.345/01DE-35", true},
      {"12ABC34501DE35", true},
      {"12ABC34501DE36", false},
      // Letters typed in lower case are the same CNPJ, and the same junk.
      {"12abc34501de35", true},
      {"12.abc.345/01de-35", true},
      {"12aBc34501De35", true},
      {"12abc34501de06", false},
      {"12ABC34501DE06", false},
      {"kgxx4mu1q9s855", true},
      {"abcdefghijkl80", true},
      {"isento", false},
      {"ABCDEFGHIJKL80", true},
      {"12ABC34501DEAB", false},  // the check digits stay numeric
  };
  for (const Case& c : cases) EXPECT_EQ(common::validacnpjcpf(QString::fromUtf8(c.texto)), c.valid) << c.texto;

  common::validacnpjcpf(QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(common::shared().textoaux, QStringLiteral("11222333000181"));
  EXPECT_EQ(common::shared().digito1, 8);
  EXPECT_EQ(common::shared().digito2, 1);
}

TEST(Formatacnpj, WritesThePatternOrEmpty) {
  struct Case {
    const char* texto;
    const char* written;  // texto afterwards
    const char* result;
  } cases[] = {
      {"11222333000181", "11222333000181", "11.222.333/0001-81"},
      {"11.222.333/0001-81", "11222333000181", "11.222.333/0001-81"},
      {"12ABC34501DE35", "12ABC34501DE35", "12.ABC.345/01DE-35"},
      {"kgxx4mu1q9s855", "KGXX4MU1Q9S855", "KG.XX4.MU1/Q9S8-55"},
      {"kg.xx4.mu1/q9s8-55", "KGXX4MU1Q9S855", "KG.XX4.MU1/Q9S8-55"},
      {"kgxx4mu1q9s856", "KGXX4MU1Q9S856", ""},
      {"isento", "ISENTO", ""},
      {"11.222.333/0001-80", "11222333000180", ""},
      {"00000000000000", "00000000000000", ""},
      {"ISENTO", "ISENTO", ""},
      {"529.982.247-25", "52998224725", ""},  // a CPF is never formatted here
      {"", "", ""},
      // More than fourteen characters is no CNPJ, whatever its digits.
      {"1122233300018181", "1122233300018181", ""},
      {"160294983052666", "160294983052666", ""},
      {"160.294.983/0526-66", "1602949830526" "66", ""},
  };
  for (const Case& c : cases) {
    QString texto = QString::fromUtf8(c.texto);
    EXPECT_EQ(common::formatacnpj(texto), QString::fromUtf8(c.result)) << c.texto;
    EXPECT_EQ(texto, QString::fromUtf8(c.written)) << c.texto;
  }
}
