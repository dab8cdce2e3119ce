// The access key of an NF-e: its check digit and the key maker's checks.

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/fiscal/nfe/chave.h"

namespace {

// Checks the 44-character access key from two sides: the check digit computed over its first 43
// characters, and the key maker that joins the parts, asks a replaceable source for the numeric
// code and appends that digit. The fixture scripts that source, so whole keys can be expected
// literally, and its helper gathers the status and the outputs of one call.
TEST(ChaveNfe, TheCheckDigitWeighsEachCharacterByItsCodeLess48) {
  // Weights 2 to 9 repeat from the right: the sum is 655, 655 mod 11 is 6, and 11 - 6 gives 5.
  EXPECT_EQ(nfe::digitochave(QStringLiteral("3315030837077900014955001000110093100241077")), 5);
  // An alphanumeric CNPJ (12.ABC.345/01DE-35): its letters count too.
  EXPECT_EQ(nfe::digitochave(QStringLiteral("35260712ABC34501DE3555001000001234187654321")), 4);
}

class CriaChave : public ::testing::Test {
 protected:
  QStringList codigos;  // what the numeric-code source answers, in turn
  void SetUp() override {
    // An empty queue answers 87654321, so a test scripts codes only when they matter.
    nfe::setcodigonumerico([this] { return codigos.isEmpty() ? QStringLiteral("87654321") : codigos.takeFirst(); });
  }
  // The source captures this fixture, so it must be dropped before the fixture dies.
  void TearDown() override { nfe::setcodigonumerico({}); }
  struct Saida {
    int resultado = 0;
    QString mensagem, codigo, digito, chave;
  };
  Saida cria(const QString& uf, const QString& cnpj, const QString& modelo, const QString& serie, const QString& numero) {
    Saida s;
    // A stale key goes in, so an empty one afterwards proves that a refusal clears it.
    s.chave = QStringLiteral("antiga");
    s.resultado = nfe::CriaChaveNFe2G(uf, QStringLiteral("26"), QStringLiteral("07"), cnpj, modelo, serie, numero,
                                      QStringLiteral("1"), QStringLiteral("PALAVRA"), s.mensagem, s.codigo, s.digito, s.chave);
    return s;
  }
};

TEST_F(CriaChave, AKeyIsMadeOfItsPartsAndItsCheckDigit) {
  const Saida s = cria(QStringLiteral("35"), QStringLiteral("12ABC34501DE35"), QStringLiteral("55"), QStringLiteral("1"),
                       QStringLiteral("1234"));
  ASSERT_EQ(s.resultado, nfe::ChaveGerada) << s.mensagem.toStdString();
  EXPECT_EQ(s.chave, QStringLiteral("35260712ABC34501DE35550010000012341876543214"));
  EXPECT_EQ(s.codigo, QStringLiteral("87654321"));
  EXPECT_EQ(s.digito, QStringLiteral("4"));
}

TEST_F(CriaChave, TheNumericCodeIsNeverTheNotesNumber) {
  // 00001234 is note 1234 padded to eight digits, so it is passed over and the source is asked
  // again.
  codigos = {QStringLiteral("00001234"), QStringLiteral("55554444")};
  const Saida s = cria(QStringLiteral("35"), QStringLiteral("11222333000181"), QStringLiteral("65"), QStringLiteral("0"),
                       QStringLiteral("1234"));
  ASSERT_EQ(s.resultado, nfe::ChaveGerada);
  EXPECT_EQ(s.codigo, QStringLiteral("55554444"));
  // The code starts at 35: 2 + 4 + 14 + 2 + 3 + 9 + 1 characters come before it.
  EXPECT_EQ(s.chave.mid(35, 8), QStringLiteral("55554444"));
  EXPECT_EQ(s.chave.size(), 44);
}

TEST_F(CriaChave, BadPartsAreRefusedWithNoKey) {
  // Each row spoils one part, such as a CNPJ of 13 characters or a series of four digits.
  const struct {
    const char* uf;
    const char* cnpj;
    const char* modelo;
    const char* serie;
    const char* numero;
  } casos[] = {{"99", "11222333000181", "55", "1", "1"},  {"35", "1122233300018", "55", "1", "1"},
               {"35", "11.222.333/0001-81", "55", "1", "1"}, {"35", "11222333000181", "57", "1", "1"},
               {"35", "11222333000181", "55", "1000", "1"},  {"35", "11222333000181", "55", "1", "0"},
               {"35", "11222333000181", "55", "1", "1234567890"}};
  for (const auto& c : casos) {
    const Saida s = cria(QString::fromLatin1(c.uf), QString::fromLatin1(c.cnpj), QString::fromLatin1(c.modelo),
                         QString::fromLatin1(c.serie), QString::fromLatin1(c.numero));
    EXPECT_EQ(s.resultado, nfe::ChaveInvalida) << c.cnpj << " " << c.serie << " " << c.numero;
    EXPECT_TRUE(s.chave.isEmpty());
    EXPECT_FALSE(s.mensagem.isEmpty());
  }
}

}  // namespace
