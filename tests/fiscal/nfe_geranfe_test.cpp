// The NF-e build as a whole: the saved note read from its tables, the
// early refusals, the file in the client's folder and the marks.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fiscal/nfe/geranfe.h"
#include "nfe_fixture.h"
#include "platform/db/record_set.h"

namespace {

class GeraNfe : public testnfe::Nfe {};

TEST_F(GeraNfe, AnUnsavedNoteOrAnotherCompanysIsRefusedWithZero) {
  dialogs.expectMessage(QStringLiteral("Nota Ainda Não esta Salva!!"));
  const fiscal::GeracaoNfe g = fiscal::geraxmlnfe(bnc(), 3, QStringLiteral("000999"), escolhas(), QStringLiteral("/tmp"));
  ASSERT_TRUE(g.resultado.has_value());
  EXPECT_EQ(*g.resultado, 0);
  EXPECT_TRUE(dialogs.verifyAllConsumed());
}

TEST(PastaDoCliente, TakesFiveLettersOrDigitsOrTheConsumersCpf) {
  EXPECT_EQ(fiscal::pastadocliente("/nfe", 3, "0123456", ""), QStringLiteral("/nfe/cliente-01234"));
  EXPECT_EQ(fiscal::pastadocliente("/nfe", 3, "012", ""), QStringLiteral("/nfe/cliente-012"));
  EXPECT_EQ(fiscal::pastadocliente("/nfe", 5, "", "123.456.789-09"), QStringLiteral("/nfe/cliente-12345678909"));
  for (const char* ruim : {"", "../x", "a/b", "0 1"}) EXPECT_TRUE(fiscal::pastadocliente("/nfe", 3, ruim, "").isEmpty()) << ruim;
  EXPECT_TRUE(fiscal::pastadocliente("/nfe", 5, "00001", "1234").isEmpty());
  EXPECT_TRUE(fiscal::pastadocliente("", 3, "00001", "").isEmpty());
}

}  // namespace
