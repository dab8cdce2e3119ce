// The users' rules without any form: the save and the delete under the
// administrators' right, one password per name, the user logged in and the
// last administrator kept, and the login check.
#include "security/user_record.h"

#include <gtest/gtest.h>

#include "platform/db/record_set.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/test_database.h"

namespace {

class UserRecord : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    security::resetUsuario();
  }
  static security::LoggedUser quem(const char* nome, bool administrador) {
    security::LoggedUser u;
    u.usuariologado = QString::fromLatin1(nome);
    u.administrador = administrador;
    return u;
  }
  // A working list with one right ticked, or none.
  static security::ListaDireitos lista(bool algumdireito) {
    security::ListaDireitos l;
    l.listaitens();
    if (algumdireito) l.linhas().front().consultar = true;
    return l;
  }
  security::RecusaUsuario grava(const char* nome, const char* senha, bool administrador, const security::LoggedUser& por,
                                bool algumdireito = true) {
    security::ListaDireitos l = lista(algumdireito);
    return security::gravausuario(
        {QString::fromLatin1(nome), QString::fromLatin1(senha), QStringLiteral("x@x"), administrador, true}, l, por);
  }
  int conta(const QString& sql) { return key(QStringLiteral("BANCSENHA")).scalar(sql).toInt(); }
};

}  // namespace

TEST_F(UserRecord, SaveAndDeleteFollowTheAdministratorsRules) {
  using R = security::RecusaUsuario;
  // The very first user needs no right; the next ones need an administrator.
  EXPECT_EQ(grava(" ana ", "abc", true, quem("", false)), R::Nenhuma);
  EXPECT_EQ(grava("BRUNO", "xyz", false, quem("ANA", false)), R::SemDireito);
  EXPECT_EQ(grava("BRUNO", "xyz", false, quem("ANA", true), false), R::SemItens);
  EXPECT_EQ(grava("ana", "outra", false, quem("ANA", true)), R::OutraSenha);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM controlsenha")), 1);  // the first user's
  EXPECT_EQ(grava("BRUNO", "xyz", false, quem("ANA", true)), R::Nenhuma);

  const std::optional<security::Usuario> ana = security::autentica(QStringLiteral(" Ana "), QStringLiteral("ABC "));
  ASSERT_TRUE(ana);
  EXPECT_EQ(ana->nome, QStringLiteral("ANA"));
  EXPECT_TRUE(ana->administrador);
  EXPECT_FALSE(security::autentica(QStringLiteral("ANA"), QStringLiteral("xyz")));

  struct Caso {
    const char* nome;
    security::LoggedUser por;
    R recusa;
  } casos[] = {
      {"BRUNO", quem("BRUNO", false), R::SemDireito},
      {"ana", quem("ANA", true), R::UsuarioLogado},
      {"ANA", quem("BRUNO", true), R::UnicoAdministrador},
      {"BRUNO", quem("ANA", true), R::Nenhuma},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(security::excluiusuario(QString::fromLatin1(c.nome), c.por), c.recusa);
  }
  // The deleted user takes its rights and its permission on quotes along.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM controlsenha WHERE UPPER(usuario) = 'BRUNO'")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ADICIONAIS SENHAS] WHERE UPPER(USUARIO) = 'BRUNO'")), 0);
  EXPECT_EQ(security::alteraorcamentos(QStringLiteral("ana")), std::optional<bool>(true));
}
