// The days the authorities' services change, as the settings hold them: a
// day stored that is no date is refused by the database or, where it is
// taken as text, never read as one already come.

#include <gtest/gtest.h>

#include "fiscal/servicos_sefaz_record.h"
#include "platform/db/connection.h"
#include "support/test_database.h"

namespace {

class ServicosSefaz : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(fiscal::declareServicosSefazSchema);
  }
  const db::Connection& bancsenha() { return key(QStringLiteral("BANCSENHA")); }
  // The day written as a text; false when the database refused it.
  bool grava(const QString& tabela, const QString& onde, const QString& dia) {
    try {
      bancsenha().execute(QStringLiteral("UPDATE [%1] SET DESDE = ? WHERE %2").arg(tabela, onde), {dia});
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
};

TEST_F(ServicosSefaz, ADayStoredThatIsNoDateIsNeverInForce) {
  const QDate depois(2030, 1, 1);
  EXPECT_TRUE(fiscal::autorizacaosincrona(bancsenha(), 1, 55, depois));
  EXPECT_FALSE(fiscal::autorizacaosincrona(bancsenha(), 1, 55, QDate(2027, 4, 4)));
  ASSERT_TRUE(fiscal::inutilizacaoextinta(bancsenha(), QStringLiteral("sp"), depois));
  for (const char* dia : {"31/02/2027", "01/01/2020x", "amanha"}) {
    SCOPED_TRACE(dia);
    if (grava(QStringLiteral("AUTORIZACAO SINCRONA"), QStringLiteral("AMBIENTE = 1 AND MODELO = 55"), QString::fromLatin1(dia)))
      EXPECT_FALSE(fiscal::autorizacaosincrona(bancsenha(), 1, 55, depois));
    else
      EXPECT_TRUE(fiscal::autorizacaosincrona(bancsenha(), 1, 55, depois));  // refused: the day stays
    if (grava(QStringLiteral("INUTILIZACAO EXTINTA"), QStringLiteral("UF = 'SP'"), QString::fromLatin1(dia)))
      EXPECT_FALSE(fiscal::inutilizacaoextinta(bancsenha(), QStringLiteral("SP"), depois));
    else
      EXPECT_TRUE(fiscal::inutilizacaoextinta(bancsenha(), QStringLiteral("SP"), depois));
  }
}

}  // namespace
