// The users' rules without any form: the save and the delete under the
// administrators' right, one password per name, the user logged in and the
// last administrator kept, and the login check.
#include "security/user_record.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <functional>

#include "platform/db/record_set.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/held_lock.h"
#include "support/key_turns.h"
#include "support/test_database.h"

namespace {

class UserRecord : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    security::resetUsuario();
  }
  void TearDown() override {
    security::setVerificacaoSenha({});
    DbTest::TearDown();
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
        senhas(), {QString::fromLatin1(nome), QString::fromLatin1(senha), QStringLiteral("x@x"), administrador, true}, l, por);
  }
  const db::Connection& senhas() { return key(QStringLiteral("BANCSENHA")); }
  int conta(const QString& sql) { return senhas().scalar(sql).toInt(); }
};

}  // namespace

TEST_F(UserRecord, SaveAndDeleteFollowTheAdministratorsRules) {
  using R = security::RecusaUsuario;
  // The very first user needs no right; the next ones need an administrator.
  EXPECT_EQ(grava(" ana ", "abc", true, quem("", false)), R::Nenhuma);
  EXPECT_EQ(grava("BRUNO", "xyz", false, quem("CAIO", false)), R::SemDireito);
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
      // The flag a login read counts for nothing: BRUNO's row is no administrator's.
      {"ANA", quem("BRUNO", true), R::SemDireito},
      {"BRUNO", quem("ANA", true), R::Nenhuma},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(security::excluiusuario(senhas(), QString::fromLatin1(c.nome), c.por), c.recusa);
  }
  // The deleted user takes its rights and its permission on quotes along.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM controlsenha WHERE UPPER(usuario) = 'BRUNO'")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ADICIONAIS SENHAS] WHERE UPPER(USUARIO) = 'BRUNO'")), 0);
  EXPECT_EQ(security::alteraorcamentos(QStringLiteral("ana")), std::optional<bool>(true));
}

// Administrators ANA, CAIO and DORA: ANA deletes CAIO and demotes DORA;
// their sessions, still open with the flag their logins read, change no
// user any more.
TEST_F(UserRecord, ADeletedOrDemotedAdministratorsOpenSessionChangesNoUser) {
  using R = security::RecusaUsuario;
  ASSERT_EQ(grava("ANA", "a", true, quem("", false)), R::Nenhuma);
  ASSERT_EQ(grava("CAIO", "c", true, quem("ANA", true)), R::Nenhuma);
  ASSERT_EQ(grava("DORA", "d", true, quem("ANA", true)), R::Nenhuma);
  const security::LoggedUser caio = quem("CAIO", true), dora = quem("DORA", true);
  ASSERT_EQ(security::excluiusuario(senhas(), QStringLiteral("CAIO"), quem("ANA", true)), R::Nenhuma);
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE SENHAS SET admin = FALSE WHERE nome = 'DORA'"));

  EXPECT_EQ(security::excluiusuario(senhas(), QStringLiteral("DORA"), caio), R::SemDireito);
  EXPECT_EQ(security::excluiusuario(senhas(), QStringLiteral("ANA"), dora), R::SemDireito);
  EXPECT_EQ(grava("EVA", "e", true, caio), R::SemDireito);
  EXPECT_EQ(grava("EVA", "e", true, dora), R::SemDireito);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 2);
  EXPECT_EQ(grava("EVA", "e", false, quem("ana", true)), R::Nenhuma);
}

// A login checks the typed password against a hash whether or not the name
// exists: an unknown name against a hash of no one, made as a user's is.
TEST_F(UserRecord, AnUnknownNameIsCheckedAgainstAHashAsAKnownOneIs) {
  ASSERT_EQ(grava("ANA", "abc", true, quem("", false)), security::RecusaUsuario::Nenhuma);
  QStringList conferidos;
  security::setVerificacaoSenha([&conferidos](const QString&, const QString& hash) {
    conferidos << hash;
    return false;
  });
  EXPECT_FALSE(security::autentica(QStringLiteral("ANA"), QStringLiteral("errada")));
  EXPECT_FALSE(security::autentica(QStringLiteral("NINGUEM"), QStringLiteral("errada")));
  ASSERT_EQ(conferidos.size(), 2);
  EXPECT_EQ(conferidos[1], security::hashficticio());
  // The same kind of hash with the same cost as the user's.
  EXPECT_EQ(conferidos[1].section(u'$', 0, 3), conferidos[0].section(u'$', 0, 3));
  EXPECT_TRUE(conferidos[1].startsWith(QLatin1String("$argon2id$")));
  // Whole, as libsodium makes a user's now: checked, it costs what a user's
  // does.
  EXPECT_EQ(crypto_pwhash_str_needs_rehash(security::hashficticio().toLatin1().constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                           crypto_pwhash_MEMLIMIT_INTERACTIVE),
            0);
}

// Forms opened from other forms rather than from the menu load their rights
// under their own names: each is an item of the user register, and what an
// administrator ticks there is what the form loads for the user.
TEST_F(UserRecord, AFormOpenedFromAnotherFormIsAnItemAnAdministratorGrants) {
  using R = security::RecusaUsuario;
  EXPECT_EQ(grava("ANA", "abc", true, quem("", false)), R::Nenhuma);
  const QStringList formularios{QStringLiteral("cadfun"), QStringLiteral("cadajud"),     QStringLiteral("LISTA"),
                                QStringLiteral("lista1"), QStringLiteral("observacoes"), QStringLiteral("listaequip")};
  security::ListaDireitos l;
  l.listaitens();
  for (const QString& nome : formularios) {
    SCOPED_TRACE(nome.toStdString());
    const auto linha = std::find_if(l.linhas().begin(), l.linhas().end(), [&](const security::ItemDireitos& i) {
      return i.nomefrm.compare(nome, Qt::CaseInsensitive) == 0;
    });
    ASSERT_NE(linha, l.linhas().end());
    linha->excluir = true;
  }
  EXPECT_EQ(
      security::gravausuario(senhas(), {QStringLiteral("BRUNO"), QStringLiteral("xyz"), QStringLiteral("b@x"), false, false}, l,
                             quem("ANA", true)),
      R::Nenhuma);
  security::usuario().usuariologado = QStringLiteral("BRUNO");
  for (const QString& nome : formularios) EXPECT_TRUE(security::direitosDe(nome).podeexcluir) << nome.toStdString();
}

// An installation made before an item was delivered gets it at the next
// installation, once; the items it holds stay as they are, edited or not.
TEST_F(UserRecord, AnInstallationMadeBeforeAnItemWasDeliveredGetsItOnce) {
  const db::Connection& senhas = key(QStringLiteral("BANCSENHA"));
  const int entregues = conta(QStringLiteral("SELECT COUNT(*) FROM [ITENS DE SENHA]"));
  senhas.execute(QStringLiteral("DELETE FROM [ITENS DE SENHA] WHERE nomefrm = 'cadfun'"));
  senhas.execute(QStringLiteral("UPDATE [ITENS DE SENHA] SET Vendas = TRUE WHERE item = 'Ficha de Consenso'"));
  senhas.execute(QStringLiteral("UPDATE [ITENS DE SENHA] SET nomefrm = NULL WHERE item = 'Configur'"));
  install(security::declareSchema);
  install(security::declareSchema);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ITENS DE SENHA]")), entregues);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ITENS DE SENHA] WHERE nomefrm = 'cadfun' AND Oficina = TRUE")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ITENS DE SENHA] WHERE item = 'Ficha de Consenso' AND Vendas = TRUE")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ITENS DE SENHA] WHERE item = 'Configur' AND nomefrm IS NULL")), 1);
}

// Two stations at once on one user, the first one's save held open while
// the second one runs (administrators ANA and CAIO, one at each): a new
// user saved at both is stored once, rights replaced at both are one set
// (the later one's), and a user deleted while its rights were being saved
// keeps no rights and no permission on quotes.
TEST_F(UserRecord, TwoStationsOnOneUserAtOnceLeaveOneUserAndOneSetOfRights) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  using R = security::RecusaUsuario;
  ASSERT_EQ(grava("ANA", "a", true, quem("", false)), R::Nenhuma);
  ASSERT_EQ(grava("CAIO", "c", true, quem("ANA", true)), R::Nenhuma);
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BANCSENHA")});
  const db::Connection& dela = outra->get(QStringLiteral("BANCSENHA"));
  const security::ListaDireitos umdireito = lista(true);
  std::vector<security::ItemDireitos> doisdireitos = umdireito.linhas();
  doisdireitos[1].imprimir = true;
  const auto bruno = [&](const db::Connection& c, const char* por) {
    security::ListaDireitos l = umdireito;
    EXPECT_EQ(security::gravausuario(c, {QStringLiteral("BRUNO"), QStringLiteral("b"), QStringLiteral("b@x"), false, true}, l,
                                     quem(por, true)),
              R::Nenhuma);
  };
  struct Caso {
    const char* nome;
    bool guardado;  // BRUNO stored before
    std::function<void(const db::Connection&)> primeira, segunda;
    int senhas, direitos, permissoes;
  } casos[] = {
      {"a new user saved at both", false, [&](const db::Connection& c) { bruno(c, "ANA"); },
       [&](const db::Connection& c) { bruno(c, "CAIO"); }, 1, 1, 1},
      {"rights replaced at both", true,
       [&](const db::Connection& c) { security::gravadireitos(c, QStringLiteral("BRUNO"), umdireito.linhas()); },
       [&](const db::Connection& c) { security::gravadireitos(c, QStringLiteral("BRUNO"), doisdireitos); }, 1, 2, 1},
      {"deleted while its rights are saved", true, [&](const db::Connection& c) { bruno(c, "ANA"); },
       [&](const db::Connection& c) {
         EXPECT_EQ(security::excluiusuario(c, QStringLiteral("BRUNO"), quem("CAIO", true)), R::Nenhuma);
       },
       0, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* t : {"SENHAS WHERE nome", "controlsenha WHERE usuario", "[ADICIONAIS SENHAS] WHERE USUARIO"})
      senhas().execute(QStringLiteral("DELETE FROM %1 = 'BRUNO'").arg(QLatin1String(t)));
    if (c.guardado) bruno(senhas(), "ANA");
    database().begin();
    c.primeira(senhas());
    {
      testsupport::SegundaEstacao junto([&] { c.segunda(dela); });
      junto.esperabloqueio(database());
      database().commit();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SENHAS WHERE nome = 'BRUNO'")), c.senhas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM controlsenha WHERE usuario = 'BRUNO'")), c.direitos);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ADICIONAIS SENHAS] WHERE USUARIO = 'BRUNO'")), c.permissoes);
  }
}

// A new user saved while another road adds the user's row, or the user's
// switch, through the layer and holds it open: the save waits for that
// key's turn, then finds the row (a user of another password is refused,
// the switch is rewritten), never a second row.
TEST_F(UserRecord, ANewUsersSaveWaitsForTheLayersTurnOfItsKeys) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  ASSERT_EQ(grava("ANA", "a", true, quem("", false)), security::RecusaUsuario::Nenhuma);
  const auto bruno = [](db::ConnectionSet& s) {
    security::ListaDireitos l = lista(true);
    security::gravausuario(s.get(QStringLiteral("BANCSENHA")),
                           {QStringLiteral("BRUNO"), QStringLiteral("b"), QStringLiteral("b@x"), false, true}, l, quem("ANA", true));
  };
  const testsupport::VezDaChave casos[] = {
      {"the user's row", bruno, "BANCSENHA", "SENHAS", {QStringLiteral("nome")}, {QStringLiteral("BRUNO")}},
      {"the user's switch", bruno, "BANCSENHA", "ADICIONAIS SENHAS", {QStringLiteral("USUARIO")}, {QStringLiteral("BRUNO")}},
  };
  for (const testsupport::VezDaChave& c : casos) {
    for (const char* t : {"SENHAS WHERE nome", "controlsenha WHERE usuario", "[ADICIONAIS SENHAS] WHERE USUARIO"})
      senhas().execute(QStringLiteral("DELETE FROM %1 = 'BRUNO'").arg(QLatin1String(t)));
    testsupport::esperaavezdachave(testDatabase(), {&c, 1}, {QStringLiteral("BANCSENHA")});
  }
}
