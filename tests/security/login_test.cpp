#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "common/shared.h"
#include "platform/db/record_set.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "security/senhas.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

class Login : public testsupport::DbTest {
 protected:
  FormHarness h;
  int mainShown = 0;
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    security::resetLoggedUser();
    common::resetShared();
    key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES (?, ?, TRUE, ?)"),
                                              {QStringLiteral("ANA"), security::hashsenha(QStringLiteral("abc123")),
                                               QStringLiteral("ana@empresa.com.br")});
  }
};

}  // namespace

TEST(Passwords, AreKeptAsHashesAndCompareWithoutRegardToCase) {
  const QString h = security::hashsenha(QStringLiteral("Abc123"));
  EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$")));
  EXPECT_FALSE(h.contains(QStringLiteral("abc123"), Qt::CaseInsensitive));
  EXPECT_TRUE(security::conferesenha(QStringLiteral("ABC123"), h));
  EXPECT_FALSE(security::conferesenha(QStringLiteral("abc124"), h));
  EXPECT_FALSE(security::conferesenha(QStringLiteral("abc123"), QStringLiteral("abc123")));  // a clear text is no hash
}

TEST_F(Login, ChecksTheUserAndFillsTheLoggedUser) {
  auto& f = static_cast<security::senhas&>(h.open(new security::senhas));
  // Empty boxes: only the focus.
  f.cmd_Click(1);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  h.type(QStringLiteral("t(0)"), QStringLiteral("ana"));
  h.type(QStringLiteral("t(1)"), QStringLiteral("errada"));
  h.dialogs().expectMessage(QStringLiteral("Usuário e Senha Não Cadastrados!"));
  f.cmd_Click(1);
  EXPECT_TRUE(f.t[0]->text().isEmpty());
  EXPECT_TRUE(security::usuario().usuariologado.isEmpty());

  h.type(QStringLiteral("t(0)"), QStringLiteral(" ana "));
  h.type(QStringLiteral("t(1)"), QStringLiteral("ABC123 "));
  f.cmd_Click(1);
  EXPECT_EQ(security::usuario().usuariologado, QStringLiteral("ANA"));
  EXPECT_TRUE(security::usuario().administrador);
  EXPECT_EQ(security::usuario().emailadministrador, QStringLiteral("ana@empresa.com.br"));
  EXPECT_EQ(common::shared().titulomsg, QStringLiteral("Atencão : ANA"));
}

TEST_F(Login, CancelAndEscEndTheProgram) {
  auto& f = static_cast<security::senhas&>(h.open(new security::senhas));
  EXPECT_THROW(f.cmd_Click(0), ui::ProgramEnded);
}
