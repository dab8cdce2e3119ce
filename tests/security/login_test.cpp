/*
 * Runs the login form against a test database and checks what it leaves behind: the logged user's
 * data, the menu items, the rows written and the login file. The Login fixture declares the
 * schema, adds one administrator and drives the form by filling its boxes and calling its click
 * handler. Dialogs are scripted through the harness, with the expected message or question queued
 * before the call that raises it. Results are read from global accessors such as
 * security::usuario(), which outlive the form. Tests about menus register FakeMain as the form
 * inicio before they log in.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "common/installation.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "security/auto_login.h"
#include "security/cadsenha.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "security/selecadmin.h"
#include "security/senhas.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

// The main window as far as the login sees it: menus by caption and the toolbar.
class FakeMain : public ui::FormBase {
 public:
  FakeMain() : ui::FormBase(QStringLiteral("inicio")) {
    auto* bar = new QMenuBar(this);
    QMenu* cad = bar->addMenu(QStringLiteral("Principal"));
    QMenu* cadastros = cad->addMenu(QStringLiteral("Cadastros"));
    for (const char* c : {"Clientes", "Fornecedores"}) cadastros->addAction(QString::fromUtf8(c));
    QMenu* pagar = cad->addMenu(QStringLiteral("Contas a Pagar"));
    pagar->addAction(QStringLiteral("Normal"));
    QMenu* receber = cad->addMenu(QStringLiteral("Contas a Receber"));
    receber->addAction(QStringLiteral("Normal"));
    QMenu* confg = bar->addMenu(QStringLiteral("Configur"));
    confg->addAction(QStringLiteral("Ativar Sistema de Ajuda"))->setVisible(false);
    confg->addAction(QStringLiteral("Cadastro e Manutenção de Senhas"));
    auto* tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("Toolbar1"));
    // Gives the indexes 0 to 12; the menu test reads the caption at index 12, so a shorter toolbar
    // would put that access out of range.
    for (int i = 0; i < 13; ++i) tb->addAction(QString::number(i));
  }
  // Finds an action by caption. The counter falls only on a matching caption, because && stops at
  // the first false operand: item("Normal", 1) passes over the first match, lowers nth to 0 and
  // returns the second. An unknown caption gives nullptr.
  QAction* item(const QString& caption, int nth = 0) {
    for (QAction* a : findChildren<QAction*>())
      if (a->text() == caption && nth-- == 0) return a;
    for (QMenu* m : findChildren<QMenu*>())
      if (m->title() == caption) return m->menuAction();
    return nullptr;
  }
};

class Login : public testsupport::DbTest {
 protected:
  FormHarness h;
  QTemporaryDir programa;
  // The schema has to be installed before addUser() inserts into SENHAS, and the program folder
  // has to be set before a login form opens, because the login file lies there.
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    core::startup().pastaprograma = programa.path();
    security::registerForms(ui::forms());
    addUser(QStringLiteral("ANA"), QStringLiteral("abc123"), true, QStringLiteral("ana@empresa.com.br"));
  }
  void addUser(const QString& nome, const QString& senha, bool admin, const QString& email) {
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES (?, ?, ?, ?)"),
                 {nome, security::hashsenha(senha), admin, email});
  }
  // Tests pass the user in lower case while SENHAS holds it in upper case, so the login has to
  // match rights rows without regard to case.
  void grant(const QString& user, const QString& item) {
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO controlsenha (usuario, item, nomefrm, gravar) VALUES (?, ?, 'x', TRUE)"),
                 {user, item});
  }
  security::senhas& openLogin() { return static_cast<security::senhas&>(h.open(QStringLiteral("senhas"))); }
  // Index 1 is the confirming button, index 0 the cancelling one. The name is not upper-cased on
  // this path, since that happens when the focus leaves the box: "ana" ends up as "ana" in
  // usuariologado.
  void login(security::senhas& f, const QString& nome, const QString& senha) {
    f.t[0]->setText(nome);
    f.t[1]->setText(senha);
    f.cmd_Click(1);
  }
};

}  // namespace

// Each call of hashsenha() gives another string for the same password, so stored hashes cannot be
// compared as text. conferesenha() takes the typed text first and the stored hash second, and
// rejects a second argument that is not a hash even when both texts are equal.
TEST(Passwords, AreKeptAsHashesAndCompareWithoutRegardToCase) {
  const QString h = security::hashsenha(QStringLiteral("Abc123"));
  EXPECT_TRUE(h.startsWith(QStringLiteral("$argon2id$")));
  EXPECT_FALSE(h.contains(QStringLiteral("abc123"), Qt::CaseInsensitive));
  EXPECT_NE(h, security::hashsenha(QStringLiteral("Abc123")));  // salted
  EXPECT_TRUE(security::conferesenha(QStringLiteral("ABC123"), h));
  EXPECT_FALSE(security::conferesenha(QStringLiteral("abc124"), h));
  EXPECT_FALSE(security::conferesenha(QStringLiteral("abc123"), QStringLiteral("abc123")));  // a clear text is no hash
}

TEST_F(Login, ChecksTheNameAndPasswordWithoutRegardToCaseOrBlanks) {
  // With its leading blank " ABC123" has seven characters, exactly the box's maximum, so setText()
  // does not cut it. BRUNO is an unknown name and "abc12" only the start of the right password;
  // both get the same message as a wrong password.
  struct Case {
    const char* nome;
    const char* senha;
    bool entra;
  } cases[] = {
      {"ana", "abc123", true},    {" Ana ", " ABC123", true}, {"ANA", "abc124", false},
      {"BRUNO", "abc123", false}, {"ANA", "abc12", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome + std::string("/") + c.senha);
    // The reset clears what the previous case left. The marker ANTES then shows whether a failed
    // login touched the state, which an empty name could not tell.
    security::resetUsuario();
    security::usuario().usuariologado = QStringLiteral("ANTES");
    auto& f = openLogin();
    if (!c.entra) h.dialogs().expectMessage(QStringLiteral("Usuário e Senha Não Cadastrados!"));
    login(f, QString::fromUtf8(c.nome), QString::fromUtf8(c.senha));
    if (c.entra) {
      EXPECT_EQ(security::usuario().usuariologado, QString::fromUtf8(c.nome).trimmed());
      EXPECT_TRUE(security::usuario().administrador);
      EXPECT_EQ(security::usuario().emailadministrador, QStringLiteral("ana@empresa.com.br"));
      EXPECT_EQ(common::shared().titulomsg, QStringLiteral("Atencão : ") + QString::fromUtf8(c.nome).trimmed());
      EXPECT_FALSE(f.isLoaded());
    } else {
      // A failed attempt leaves the state as it was and empties both boxes.
      EXPECT_EQ(security::usuario().usuariologado, QStringLiteral("ANTES"));
      EXPECT_TRUE(f.t[0]->text().isEmpty());
      EXPECT_TRUE(f.t[1]->text().isEmpty());
      // A failed login leaves its form open, so it is unloaded here to give the next case a fresh
      // one; a successful login unloads itself.
      ui::forms().unload(QStringLiteral("senhas"));
    }
  }
}

// An empty box stops the confirmation and takes the focus, the name before the password. The end
// of the program arrives as the exception ui::ProgramEnded, so the form is still there after
// Escape and the cancelling button can be tried on it too.
TEST_F(Login, EmptyBoxesOnlyTakeTheFocusAndCancelOrEscEndTheProgram) {
  auto& f = openLogin();
  EXPECT_EQ(f.t[1]->maxLength(), 7);
  f.cmd_Click(1);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("ana"));
  f.cmd_Click(1);
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("ANA"));  // upper-cased on leaving
  EXPECT_THROW(h.pressKey(Qt::Key_Escape), ui::ProgramEnded);
  EXPECT_THROW(f.cmd_Click(0), ui::ProgramEnded);
}

// The rights rows reach three kinds of target: a menu item (Clientes), a top-level menu (Configur)
// and a flag without an entry in this menu bar (Testes PT).
TEST_F(Login, TheMenuWalkGrantsTheUsersItemsAndTakesTheRestAway) {
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<FakeMain>(); });
  addUser(QStringLiteral("BRUNO"), QStringLiteral("xyz"), false, QString());
  grant(QStringLiteral("bruno"), QStringLiteral("Clientes"));
  grant(QStringLiteral("bruno"), QStringLiteral("Configur"));
  grant(QStringLiteral("bruno"), QStringLiteral("Testes PT"));
  security::usuario().podeinvoice = true;  // left from an earlier login
  auto& f = openLogin();
  login(f, QStringLiteral("bruno"), QStringLiteral("xyz"));
  auto* main = static_cast<FakeMain*>(ui::forms().loaded(QStringLiteral("inicio")));
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(main->item(QStringLiteral("Clientes"))->isEnabled());
  EXPECT_EQ(main->item(QStringLiteral("Clientes"))->property("Tag").toString(), QStringLiteral("1"));
  EXPECT_FALSE(main->item(QStringLiteral("Fornecedores"))->isEnabled());
  EXPECT_FALSE(main->item(QStringLiteral("Cadastro e Manutenção de Senhas"))->isEnabled());
  // Neither Normal entry has a rights row for bruno, yet both stay enabled, unlike Fornecedores,
  // which is disabled for the same lack.
  for (int i : {0, 1}) EXPECT_TRUE(main->item(QStringLiteral("Normal"), i)->isEnabled());
  QAction* confg = main->item(QStringLiteral("Configur"));
  EXPECT_FALSE(confg->isVisible());  // opens from its toolbar button only
  confg->setVisible(true);           // a hidden action reads disabled: look at what it keeps
  EXPECT_TRUE(confg->isEnabled());
  EXPECT_TRUE(main->item(QStringLiteral("Ativar Sistema de Ajuda"))->isVisible());
  EXPECT_TRUE(security::usuario().podetestept);
  EXPECT_FALSE(security::usuario().podeinvoice);
  EXPECT_TRUE(security::usuario().ajudaativa);  // no help row: help on
  EXPECT_EQ(main->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions().at(12)->text(), QStringLiteral("Desat Ajuda"));
  // BRUNO has no address of his own; the audit address comes from the administrator's row and not
  // from the user who logged in.
  EXPECT_EQ(common::configuracoes().emailauditoria, QStringLiteral("ana@empresa.com.br"));
  EXPECT_EQ(common::shared().recarregarinicio, 1);
}

// The items that open the invoice, the liferaft tests, the service
// certificates and the parts and equipment list each grant their flag, the
// items with accented names as the others.
TEST_F(Login, EachFlagItemGrantedGrantsItsFlag) {
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<FakeMain>(); });
  addUser(QStringLiteral("BRUNO"), QStringLiteral("xyz"), false, QString());
  // The table below keeps pointers into this object, taken before the login and read after it, so
  // the login has to change the object in place for the checks to see the new flags.
  security::LoggedUser& u = security::usuario();
  const struct {
    const char* item;
    bool* flag;
  } itens[] = {{"Emitir Invoices", &u.podeinvoice},
               {"Testes EG/PAN/CP", &u.podetesteegpan},
               {"Testes PT", &u.podetestept},
               {"Emitir Certificados de Serviços", &u.podecertificado},
               {"Lista de Peças e Equipamentos", &u.podelistapecas}};
  for (const auto& i : itens) grant(QStringLiteral("bruno"), QString::fromUtf8(i.item));
  login(openLogin(), QStringLiteral("bruno"), QStringLiteral("xyz"));
  for (const auto& i : itens) EXPECT_TRUE(*i.flag) << i.item;
}

// An administrator gets what its rights rows hold, like any user.
TEST_F(Login, AnAdministratorGetsWhatItsRightsRowsSay) {
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<FakeMain>(); });
  grant(QStringLiteral("ana"), QStringLiteral("Clientes"));
  auto& f = openLogin();
  login(f, QStringLiteral("ana"), QStringLiteral("abc123"));
  auto* main = static_cast<FakeMain*>(ui::forms().loaded(QStringLiteral("inicio")));
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(security::usuario().administrador);
  // Shows the action just long enough to read its enabled state, then restores its visibility, so
  // the second login starts from the menu as the first one left it.
  const auto kept = [](QAction* a) {  // a hidden action reads disabled: look at what it keeps
    const bool visivel = a->isVisible();
    a->setVisible(true);
    const bool habilitado = a->isEnabled();
    a->setVisible(visivel);
    return habilitado;
  };
  EXPECT_TRUE(main->item(QStringLiteral("Clientes"))->isEnabled());
  EXPECT_FALSE(main->item(QStringLiteral("Fornecedores"))->isEnabled());
  EXPECT_FALSE(kept(main->item(QStringLiteral("Cadastro e Manutenção de Senhas"))));
  EXPECT_FALSE(kept(main->item(QStringLiteral("Configur"))));

  // New rows count from the next login on. That login walks the same window again: main is fetched
  // once and used after both logins, so the window has to stay loaded.
  grant(QStringLiteral("ana"), QStringLiteral("Configur"));
  grant(QStringLiteral("ana"), QStringLiteral("Cadastro e Manutenção de Senhas"));
  login(openLogin(), QStringLiteral("ana"), QStringLiteral("abc123"));
  EXPECT_TRUE(kept(main->item(QStringLiteral("Cadastro e Manutenção de Senhas"))));
  EXPECT_TRUE(kept(main->item(QStringLiteral("Configur"))));
}

// With SENHAS empty, opening the login asks whether to register a user and, on Yes, opens cadsenha
// as a modal form. The callback given to then() works on that form while it is open, so saving and
// closing have to happen inside it.
TEST_F(Login, TheFirstStartRegistersAnAdministrator) {
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM SENHAS"));
  const QString pergunta = QStringLiteral("Nenhuma Senha Foi Cadastrada!\rDeseja Cadastrar uma Agora?");
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectModal(QStringLiteral("cadsenha")).then([&](ui::FormBase& form) {
    auto& c = static_cast<security::cadsenha&>(form);
    EXPECT_TRUE(c.Check1->isChecked());
    EXPECT_FALSE(c.Check1->isEnabled());
    c.Text1->setText(QStringLiteral("Ana"));
    c.Text2->setText(QStringLiteral("abc"));
    c.Text3->setText(QStringLiteral("abc"));
    c.Text4->setText(QStringLiteral("ana@empresa.com.br"));
    c.lista().linhas().front().gravar = true;
    h.dialogs().expectMessage(QStringLiteral("Pronto, Gravado!"));
    c.CommandXPFree1_Click();
    c.closeForm();  // closing brings the login back
  });
  openLogin();
  h.settle();
  EXPECT_TRUE(key(QStringLiteral("BANCSENHA")).scalar(QStringLiteral("SELECT admin FROM SENHAS WHERE nome = 'ANA'")).toBool());
  ASSERT_NE(ui::forms().loaded(QStringLiteral("senhas")), nullptr);

  // Answering No ends the program.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  // Called directly because the table holds ANA by now; primeirouso() puts its question without
  // first looking whether the table is empty.
  EXPECT_THROW(static_cast<security::senhas*>(ui::forms().loaded(QStringLiteral("senhas")))->primeirouso(), ui::ProgramEnded);
}

// After the update no administrator is left, which is what makes the chooser open. It lists all
// three users, names in lower case in column 1. Ticking CAIO promotes whoever shares his address,
// so ANA and CAIO give the count of 2, while DINA, who made the choice, stays an ordinary user.
TEST_F(Login, TheAdministratorChooserOpensOnlyForAnAuthenticatedUser) {
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE SENHAS SET admin = FALSE"));
  addUser(QStringLiteral("CAIO"), QStringLiteral("c1"), false, QStringLiteral("ana@empresa.com.br"));
  addUser(QStringLiteral("DINA"), QStringLiteral("d1"), false, QString());
  auto& f = openLogin();
  h.dialogs().expectMessage(QStringLiteral("Usuário e Senha Não Cadastrados!"));
  login(f, QStringLiteral("ANA"), QStringLiteral("errada"));  // no chooser for a wrong password

  h.dialogs().expectModal(QStringLiteral("selecadmin")).then([&](ui::FormBase& form) {
    auto& s = static_cast<security::selecadmin&>(form);
    ASSERT_EQ(s.ListView1->topLevelItemCount(), 3);
    h.dialogs().expectMessage(QStringLiteral("Por favor Selecione um Administrador para o sistema!!"));
    s.CommandXPFree1_Click();  // nothing ticked
    EXPECT_TRUE(s.isLoaded());
    for (int i = 0; i < 3; ++i)
      if (s.ListView1->topLevelItem(i)->text(1) == QLatin1String("caio"))
        s.ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    s.CommandXPFree1_Click();
  });
  login(f, QStringLiteral("DINA"), QStringLiteral("d1"));
  EXPECT_EQ(security::usuario().usuariologado, QStringLiteral("DINA"));
  EXPECT_FALSE(security::usuario().administrador);
  // Both users of that address became administrators.
  EXPECT_EQ(key(QStringLiteral("BANCSENHA")).scalar(QStringLiteral("SELECT COUNT(*) FROM SENHAS WHERE admin = TRUE")).toInt(), 2);
}

// The login file holds name;token. The stages build on each other: setting off, a password in
// place of the token, a typed login that writes a real token, a login from that token, and last
// the refusals for open permissions and a trailing line end.
TEST_F(Login, TheAutomaticLoginNeedsTheSettingAndAValidTokenAndIsAudited) {
  const QString dap = programa.filePath(QStringLiteral("login.dap"));
  // The setting off: a file naming a user and its password logs nobody in.
  {
    QFile f(dap);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ANA;abc123");
  }
  // Owner-only from the start, so that the refusals just below come from the setting and the
  // content and not from the permissions.
  QFile::setPermissions(dap, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_FALSE(security::leloginautomatico(programa.path()));
  common::instalacao().loginautomatico = true;
  EXPECT_FALSE(security::leloginautomatico(programa.path()));  // a password is no token

  // A file that logs nobody in is told, and the login waits for typing.
  h.dialogs().expectMessage(QStringLiteral("Usuário e Senha Não Cadastrados!"));
  auto& f = openLogin();
  h.settle();
  EXPECT_TRUE(security::usuario().usuariologado.isEmpty());

  // A typed login writes a fresh token; the database keeps only its hash.
  login(f, QStringLiteral("ana"), QStringLiteral("abc123"));
  QFile arquivo(dap);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QByteArray conteudo = arquivo.readAll();
  arquivo.close();
  EXPECT_TRUE(conteudo.startsWith("ana;"));
  EXPECT_FALSE(conteudo.contains("abc123"));
  EXPECT_EQ(arquivo.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
  // Skips the four bytes of "ana;" to leave the token alone; the table must not hold it in this
  // form.
  const QString token = QString::fromLatin1(conteudo.mid(4));
  EXPECT_EQ(key(QStringLiteral("BANCSENHA"))
                .scalar(QStringLiteral("SELECT COUNT(*) FROM [LOGIN AUTOMATICO] WHERE token = ?"), {token})
                .toInt(),
            0);

  // The next login form logs that user in at once, and says so in the audit.
  security::resetUsuario();
  // openLogin() would return a reference to a form that unloads itself once the user is logged in,
  // so show() is used here. The loop waits for the unloading at most 100 times 20 ms, two seconds,
  // and stops as soon as the form is gone.
  ui::forms().show(QStringLiteral("senhas"));
  for (int i = 0; i < 100 && ui::forms().loaded(QStringLiteral("senhas")); ++i) QTest::qWait(20);
  EXPECT_EQ(security::usuario().usuariologado, QStringLiteral("ana"));
  EXPECT_EQ(key(QStringLiteral("logevento"))
                .scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = ?"),
                        {QStringLiteral("Acessou pelo login automático")})
                .toInt(),
            1);

  // A file others may read, or a line end after the token, is refused.
  QFile::setPermissions(dap, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  EXPECT_FALSE(security::leloginautomatico(programa.path()));
  // Back to owner-only, so that only the added line end can cause the next refusal.
  QFile::setPermissions(dap, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  ASSERT_TRUE(arquivo.open(QIODevice::Append));
  arquivo.write("\r\n");
  arquivo.close();
  EXPECT_FALSE(security::leloginautomatico(programa.path()));
}
