/*
 * These tests drive the user registration screen through its own click handlers and then compare
 * the database tables with what the screen shows. A user is spread over three tables: SENHAS holds
 * the name, password hash, administrator flag and mail, controlsenha one row of rights per item,
 * and [ADICIONAIS SENHAS] an extra permission. The fixture starts with an administrator who is
 * logged in and a plain user, and single tests change the session or empty the tables to reach
 * other states. Expected dialogs must be queued before the click that raises them, because the
 * handler runs to its end inside the call.
 */
#include "security/cadsenha.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/user_record.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

class UserRegister : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Points at the screen opened in SetUp. A test that unloads the screen must assign it again
  // before using it.
  security::cadsenha* f = nullptr;
  // The counts in the tests rest on these rows: two users, one row in controlsenha and one in
  // [ADICIONAIS SENHAS], the last two both for BRUNO. The session is filled in before the screen
  // opens, so the screen starts with ANA as a logged administrator.
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    security::registerForms(ui::forms());
    addUser(QStringLiteral("ANA"), QStringLiteral("abc"), true);
    addUser(QStringLiteral("BRUNO"), QStringLiteral("xyz"), false);
    sql(QStringLiteral("INSERT INTO [ADICIONAIS SENHAS] (USUARIO, [bloc APLICATIVOS]) VALUES ('BRUNO', TRUE)"));
    sql(QStringLiteral(
        "INSERT INTO controlsenha (usuario, item, nomefrm, consultar) VALUES ('BRUNO', 'Clientes', 'cadastro', TRUE)"));
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().administrador = true;
    f = static_cast<security::cadsenha*>(&h.open(QStringLiteral("cadsenha")));
  }
  void addUser(const QString& nome, const QString& senha, bool admin) {
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES (?, ?, ?, ?)"),
                 {nome, security::hashsenha(senha), admin, nome.toLower() + QStringLiteral("@x.com")});
  }
  void sql(const QString& s, const db::Params& p = {}) { key(QStringLiteral("BANCSENHA")).execute(s, p); }
  int count(const QString& s, const db::Params& p = {}) { return key(QStringLiteral("BANCSENHA")).scalar(s, p).toInt(); }
  // Sets the boxes directly, without typing or moving the focus. Tests that depend on what happens
  // when a box is left use the harness's type and leave instead.
  void fill(const QString& nome, const QString& senha, const QString& confirma, const QString& email) {
    f->Text1->setText(nome);
    f->Text2->setText(senha);
    f->Text3->setText(confirma);
    f->Text4->setText(email);
  }
  // Looks the row up by item name, so tests do not depend on the list's order. Call it again after
  // a save, since a save can drop rows and shift the indexes. It returns -1 for an item not
  // listed, which must not be used as an index.
  int rowOf(const QString& item) {
    const auto& l = f->lista().linhas();
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i].item == item) return int(i);
    return -1;
  }
};

}  // namespace

TEST_F(UserRegister, OkRefusesIncompleteUsersAndWritesNothing) {
  // Each case is meant to fail one check, and the message tells which one stopped the save. A name
  // or mail made only of spaces counts as empty, and "bruno" collides with the stored BRUNO
  // despite the case.
  struct Case {
    const char* nome;
    const char* senha;
    const char* confirma;
    const char* email;
    bool algumdireito;
    const char* mensagem;
  } cases[] = {
      {"   ", "a", "a", "e@x", true, "Entre o nome do Usuário!"},
      {"CAIO", "a", "b", "e@x", true, "Confirme a Senha por Favor!"},
      {"CAIO", "a", "a", "  ", true, "Entre o Email Por Favor!"},
      {"CAIO", "a", "a", "e@x", false, "Selecione Pelo menos Um Item Por Favor"},
      {"bruno", "nova", "nova", "e@x", true, "Já Existe um Usuário cadastrado Com Outra Senha Impossivel Continuar!!"},
      {"CAIO", "", "", "e@x", true, "Digite a Senha por Favor!"},  // last: the focus stays in the empty password box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    // Starting a new user clears the rights clicked in the previous round. Otherwise the case
    // without any right would inherit one and get past its check.
    f->CommandXPFree2_Click();
    if (c.algumdireito) f->DataGrid10_CellClick(rowOf(QStringLiteral("Clientes")), 2);
    fill(QString::fromUtf8(c.nome), QString::fromUtf8(c.senha), QString::fromUtf8(c.confirma), QString::fromUtf8(c.email));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree1_Click();
  }
  // Both totals are those of SetUp, so no refused case left a user or a right behind, not even
  // half of one.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 2);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM controlsenha")), 1);
}

TEST_F(UserRegister, SavesANewUserWithAHashedPasswordAndItsRightsByName) {
  f->CommandXPFree2_Click();
  f->Check1->setChecked(true);  // an administrator exists: the box is not honoured
  f->Check6->setChecked(true);
  f->DataGrid10_CellClick(rowOf(QStringLiteral("Clientes")), 2);  // Gravar
  // Ten clicks in all: the first round turns columns 2 to 6 to True, the second turns them to
  // False. The row ends with explicit False values, which differ from rights never set, and it
  // must not be stored.
  for (int clique = 0; clique < 2; ++clique)                      // every right on, then every right off
    for (int coluna = 2; coluna <= 6; ++coluna) f->DataGrid10_CellClick(rowOf(QStringLiteral("Fornecedores")), coluna);
  // The spaces around the name and the mail must be trimmed, and the name must end up in capitals:
  // " caio " is stored as "CAIO".
  fill(QStringLiteral(" caio "), QStringLiteral("s3nha"), QStringLiteral("s3nha"), QStringLiteral(" caio@x.com "));
  h.dialogs().expectMessage(QStringLiteral("Pronto, Gravado!"));
  f->CommandXPFree1_Click();
  // The tick set above was dropped by the save itself, so the screen agrees with the stored flag.
  EXPECT_FALSE(f->Check1->isChecked());

  db::RecordSet u = key(QStringLiteral("BANCSENHA")).query(QStringLiteral("SELECT * FROM SENHAS WHERE nome = 'CAIO'"));
  ASSERT_EQ(u.count(), 1);
  EXPECT_EQ(u["nome"].text(), QStringLiteral("CAIO"));
  EXPECT_FALSE(u["admin"].toBool());
  EXPECT_EQ(u["email"].text(), QStringLiteral("caio@x.com"));
  EXPECT_NE(u["senha"].text(), QStringLiteral("s3nha"));
  // The hash was made from "s3nha" and is checked with "S3NHA", so passwords are compared without
  // regard to case.
  EXPECT_TRUE(security::conferesenha(QStringLiteral("S3NHA"), u["senha"].text()));
  // Only rows with a right are stored, keyed by the trimmed name; a False right stays False.
  db::RecordSet r = key(QStringLiteral("BANCSENHA")).query(QStringLiteral("SELECT * FROM controlsenha WHERE usuario = 'caio'"));
  // One row is right although two items were clicked: Clientes has a right, while Fornecedores
  // ended with none.
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r["item"].text(), QStringLiteral("Clientes"));
  EXPECT_EQ(r["nomefrm"].text(), QStringLiteral("cadastro"));
  EXPECT_TRUE(r["gravar"].toBool());
  // Only Gravar was clicked for this item, so consultar stays null in the table instead of turning
  // into False.
  EXPECT_TRUE(r["consultar"].isNull());
  EXPECT_EQ(
      count(QStringLiteral("SELECT COUNT(*) FROM [ADICIONAIS SENHAS] WHERE USUARIO = 'caio' AND [bloc APLICATIVOS] = TRUE")), 1);
  // The row set to "Não" throughout left the list at the save; rows never set stay.
  EXPECT_EQ(rowOf(QStringLiteral("Fornecedores")), -1);
  EXPECT_GE(rowOf(QStringLiteral("Bancos")), 0);
}

// Typing and leaving the boxes is what triggers the loading here, so name, password and
// confirmation go through the harness one after the other. The password is typed as "XYZ" and
// still matches the one stored from "xyz".
TEST_F(UserRegister, AKnownUserLoadsWithItsPasswordAndKeepsItsMailAndFlag) {
  h.type(QStringLiteral("Text1"), QStringLiteral("bruno"));
  h.type(QStringLiteral("Text2"), QStringLiteral("XYZ"));
  h.leave();
  EXPECT_EQ(f->Text2->text(), QStringLiteral("xyz"));  // lower-cased on leaving
  h.type(QStringLiteral("Text3"), QStringLiteral("xyz"));
  h.leave();
  EXPECT_TRUE(f->Check6->isChecked());
  EXPECT_EQ(f->Text4->text(), QStringLiteral("bruno@x.com"));
  EXPECT_EQ(f->lista().linhas()[size_t(rowOf(QStringLiteral("Clientes")))].consultar, std::optional<bool>(true));
  f->Text4->setText(QStringLiteral("outro@x.com"));
  // A click on a column's heading sets the whole column, and the answer Yes means True for each
  // item. Column 6 is imprimir, so after the save BRUNO has as many rows with that right as there
  // are items.
  h.dialogs().expectQuestion(QStringLiteral("Colocar Sim ou Não?")).answer(ui::vbYes);
  f->DataGrid10_HeadClick(6);
  h.dialogs().expectMessage(QStringLiteral("Pronto, Gravado!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENHAS WHERE email = 'bruno@x.com'")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM controlsenha WHERE usuario = 'bruno' AND imprimir = TRUE")),
            count(QStringLiteral("SELECT COUNT(*) FROM [ITENS DE SENHA]")));
  // The heading click must touch only its own column: consultar is still True just for Clientes,
  // the row from SetUp.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM controlsenha WHERE usuario = 'bruno' AND consultar = TRUE")), 1);

  // Novo starts a user of his own: the address shown goes, the boxes' ticks stay.
  f->CommandXPFree2_Click();
  EXPECT_TRUE(f->Text4->text().isEmpty());
  EXPECT_TRUE(f->Check6->isChecked());
  // The known name with another password is refused as soon as the box is left.
  h.type(QStringLiteral("Text1"), QStringLiteral("BRUNO"));
  h.type(QStringLiteral("Text2"), QStringLiteral("outra"));
  // The refusal comes on leaving the password box, before any save is asked for. It empties both
  // boxes and puts the focus back on the name.
  h.dialogs().expectQuestion(QStringLiteral("Já Existe um Usuário cadastrado Com Outra Senha Impossivel Continuar!!"));
  h.leave();
  EXPECT_TRUE(f->Text1->text().isEmpty());
  EXPECT_TRUE(f->Text2->text().isEmpty());
  EXPECT_EQ(h.focusedName(), QStringLiteral("Text1"));
}

TEST_F(UserRegister, OnlyAnAdministratorSavesOrDeletesAndTheLastAdministratorAndTheLoggedUserStay) {
  // A user who is no administrator changes nothing.
  security::usuario().usuariologado = QStringLiteral("BRUNO");
  // The screen was opened while an administrator was logged in. Changing the session under it
  // shows that the right to save is checked at the click, not remembered from the opening.
  security::usuario().administrador = false;
  // Together with the filled boxes this gives the new user a right, so the refusal can only be due
  // to the session.
  f->DataGrid10_CellClick(0, 2);
  fill(QStringLiteral("CAIO"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("c@x"));
  h.dialogs().expectMessage(QStringLiteral("Somente um Administrador Pode Gravar ou Excluir Usuários!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 2);

  security::usuario().usuariologado = QStringLiteral("ANA");
  security::usuario().administrador = true;
  // The confirmation question comes first in both cases. A wrong password then ends the deletion
  // without a word, while "ana" is recognised as the logged ANA although the case differs.
  struct Case {
    const char* nome;
    const char* senha;
    const char* mensagem;  // nullptr: nothing said, nothing deleted
  } cases[] = {
      {"BRUNO", "errada", nullptr},
      {"ana", "abc", "Impossivel Excluir o Usuário que Está Usando o Sistema!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    fill(QString::fromUtf8(c.nome), QString::fromUtf8(c.senha), QString(), QString());
    h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree3_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 2);
  }
  // Nor can a session whose login read the administrator's flag while its
  // stored row holds none: the last administrator stays.
  security::usuario().usuariologado = QStringLiteral("BRUNO");
  // The session still says administrador = true from above, but the logged name is now BRUNO,
  // whose stored flag is false. The refusal therefore has to come from the stored row.
  fill(QStringLiteral("ANA"), QStringLiteral("abc"), QString(), QString());
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Somente um Administrador Pode Gravar ou Excluir Usuários!"));
  f->CommandXPFree3_Click();

  // Deleting a user takes its rights and its permission row with it.
  security::usuario().usuariologado = QStringLiteral("ANA");
  // ANA is logged in again, so the session and the stored row agree and the deletion goes through.
  // No message is queued, as a successful deletion says nothing after the question.
  fill(QStringLiteral("bruno"), QStringLiteral("xyz"), QString(), QString());
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->CommandXPFree3_Click();
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM controlsenha")), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [ADICIONAIS SENHAS]")), 0);
  // The list on the screen is emptied too, so the deleted user's rights are not left standing for
  // the next save.
  EXPECT_TRUE(f->lista().linhas().empty());

  // With one user left, Excluir refuses.
  fill(QStringLiteral("ANA"), QStringLiteral("abc"), QString(), QString());
  // ANA is now both the only user and the logged one. The message about the single user must win,
  // so on this button that check comes before the one for the logged user.
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Impossivel Excluir no momento Só existe um usuário Cadastrado!"));
  f->CommandXPFree3_Click();
}

TEST_F(UserRegister, TheUsersListNeedsTheReleasePasswordAndNeverShowsAPassword) {
  common::configuracoes().senhaliberacao1 = QStringLiteral("lib");
  // The callback acts on the release dialog while it is open, standing for what the user types.
  // The cast holds because the expectation names the form liberaalt. An empty box must leave the
  // list hidden.
  h.dialogs().expectModal(QStringLiteral("liberaalt")).then([](ui::FormBase& d) {
    static_cast<security::liberaalt&>(d).Text1->clear();
  });
  f->CommandXPFree4_Click();
  EXPECT_FALSE(f->vbActiveContainer2->isVisible());
  // The stored password is "lib" and the one entered "LIB", so this comparison ignores case as
  // well.
  h.dialogs().expectModal(QStringLiteral("liberaalt")).then([](ui::FormBase& d) {
    static_cast<security::liberaalt&>(d).Text1->setText(QStringLiteral("LIB"));
  });
  f->CommandXPFree4_Click();
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  // The model is kept in m and read again after the deletion below, so the grid must refresh this
  // same model instead of putting another in its place.
  QAbstractItemModel* m = f->DataGrid1->model();
  ASSERT_EQ(m->rowCount(), 2);
  ASSERT_EQ(m->columnCount(), 4);
  // Looks through all the cells shown, not just the password column, which must hold a fixed mask
  // of asterisks.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < m->columnCount(); ++c) EXPECT_FALSE(m->index(r, c).data().toString().startsWith(u'$'));
  EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("*******"));

  // A double click deletes the user under the same rules.
  f->DataGrid1->setRow(1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Usuario??")).answer(ui::vbYes);
  // Row 1 is BRUNO: his row in [ADICIONAIS SENHAS] goes with him, and ANA is left as row 0.
  f->DataGrid1_DblClick();
  EXPECT_EQ(m->rowCount(), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM [ADICIONAIS SENHAS]")), 0);
  f->DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Usuario??")).answer(ui::vbYes);
  // ANA is again the only user, yet on this path the message is the one for the logged user,
  // unlike the Excluir button. The two ways of deleting report this state differently.
  h.dialogs().expectMessage(QStringLiteral("Impossivel Excluir o Usuário que Está Usando o Sistema!"));
  f->DataGrid1_DblClick();
}

// Opened from the main window by the user logged in, the screen needs a
// user before it closes, and closes back to the main window: the user stays
// logged in, the login is not shown again.
TEST_F(UserRegister, ClosingFromTheMainWindowNeedsAUserAndKeepsTheUserLoggedIn) {
  common::shared().etapa = 1;
  sql(QStringLiteral("DELETE FROM SENHAS"));
  h.dialogs().expectMessage(QStringLiteral("Por Favor!! Cadastre pelo Menos Uma senha"));
  // With SENHAS empty the close is refused and the form stays loaded, so f can still be used
  // below.
  EXPECT_FALSE(f->closeForm());
  addUser(QStringLiteral("ANA"), QStringLiteral("abc"), true);
  EXPECT_TRUE(f->closeForm());
  // The form senhas is the login. It must not have been loaded by the close.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("senhas")), nullptr);
  EXPECT_EQ(security::usuario().usuariologado, QStringLiteral("ANA"));
}

// The first start registers its first user before anyone logged in: once
// it is saved, "Novo" shows no administrator for a next user and says
// where the others are registered, a next save says the same, and closing
// brings the login.
TEST_F(UserRegister, OnTheFirstStartTheScreenSavesTheFirstUserAndSaysWhereTheOthersGo) {
  // SetUp opened the screen with users present and an administrator logged in. It has to be opened
  // again once the tables and the session are empty, and until then f must not be used.
  ui::forms().unload(QStringLiteral("cadsenha"));
  sql(QStringLiteral("DELETE FROM SENHAS"));
  sql(QStringLiteral("DELETE FROM controlsenha"));
  security::usuario().usuariologado.clear();
  security::usuario().administrador = false;
  f = static_cast<security::cadsenha*>(&h.open(QStringLiteral("cadsenha")));
  f->Check1->setChecked(true);  // as the login shows it for the first user
  f->Check1->setEnabled(false);
  fill(QStringLiteral("ADMIN"), QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("admin@x.com"));
  h.dialogs().expectMessage(QStringLiteral("Pronto, Gravado!"));
  f->CommandXPFree1_Click();
  // The same sentence is expected twice, alone after "Novo" and joined to the refusal by a
  // carriage return after the next save.
  const QString onde =
      QStringLiteral("Para cadastrar outros usuários, feche esta tela e entre no sistema com o administrador já gravado.");
  h.dialogs().expectMessage(onde);
  f->CommandXPFree2_Click();
  // The first user was registered with this box ticked and locked. For the next one the tick must
  // go while the lock stays.
  EXPECT_FALSE(f->Check1->isChecked());
  EXPECT_FALSE(f->Check1->isEnabled());
  f->DataGrid10_CellClick(rowOf(QStringLiteral("Clientes")), 2);
  fill(QStringLiteral("CAIO"), QStringLiteral("c1"), QStringLiteral("c1"), QStringLiteral("caio@x.com"));
  h.dialogs().expectMessage(QStringLiteral("Somente um Administrador Pode Gravar ou Excluir Usuários!\r") + onde);
  f->CommandXPFree1_Click();
  // Makes sure that each queued message really appeared before the form is closed.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM SENHAS")), 1);
  EXPECT_TRUE(key(QStringLiteral("BANCSENHA")).scalar(QStringLiteral("SELECT admin FROM SENHAS WHERE nome = 'ADMIN'")).toBool());
  EXPECT_TRUE(f->closeForm());
  // Nobody has logged in yet, so this close must load the login, the opposite of closing back to
  // the main window.
  EXPECT_NE(ui::forms().loaded(QStringLiteral("senhas")), nullptr);
}

TEST_F(UserRegister, TheFirstUserOfAnInstallationStartsWithEveryRight) {
  // True only if each item has all five rights, with an unset right counting as none. The check
  // for an empty list is needed because all_of is true for an empty range.
  const auto todos = [&] {
    const auto& l = f->lista().linhas();
    return !l.empty() && std::all_of(l.begin(), l.end(), [](const security::ItemDireitos& d) {
      return d.gravar.value_or(false) && d.consultar.value_or(false) && d.alterar.value_or(false) && d.excluir.value_or(false) &&
             d.imprimir.value_or(false);
    });
  };
  f->CommandXPFree2_Click();
  EXPECT_FALSE(todos()) << "users exist: a new one starts with none";
  sql(QStringLiteral("DELETE FROM SENHAS"));
  sql(QStringLiteral("DELETE FROM controlsenha"));
  // "Novo" leaves the ticks of the boxes alone, so the box is cleared first. Only then does the
  // tick found afterwards prove that "Novo" set it for the first user.
  f->Check6->setChecked(false);
  f->CommandXPFree2_Click();
  ASSERT_TRUE(todos());
  EXPECT_TRUE(f->Check6->isChecked()) << "the change of quotes without the release password too";
  fill(QStringLiteral("ANA"), QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("ana@x.com"));
  f->Check1->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Pronto, Gravado!"));
  f->CommandXPFree1_Click();
  // The number of fully granted rows must equal the number of items on the screen, so no item was
  // skipped in the save.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM controlsenha WHERE usuario = 'ANA' AND gravar = TRUE AND consultar = TRUE "
                                 "AND alterar = TRUE AND excluir = TRUE AND imprimir = TRUE")),
            int(f->lista().linhas().size()));
  // Reads the ticked Check6 back through the function that looks the permission up by user, not
  // through the table.
  EXPECT_EQ(security::alteraorcamentos(QStringLiteral("ANA")), std::optional<bool>(true));
}
