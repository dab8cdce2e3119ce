#include "core/first_run.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QUuid>
#include <map>

#include "core/frmsck.h"
#include "core/logadmin.h"
#include "plain_server.h"
#include "platform/db/installer.h"
#include "startup_fixture.h"

namespace {

class FirstRun : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    QFile::remove(QDir(program).filePath(QStringLiteral("server.dap")));
  }
  std::optional<core::SettingsFile> settings() { return core::readSettingsFile(program); }
  // The user's part on frmSck: the server route, embedded or on `host`
  // with its certificate authority `ca`.
  static std::function<void(ui::FormBase&)> server(bool embedded, const QString& host = {}, const QString& ca = {}) {
    return [embedded, host, ca](ui::FormBase& f) {
      auto& w = static_cast<core::frmSck&>(f);
      w.Form_Activate();
      w.Option1->click();
      w.CommandXPFree3->click();
      w.Check1->setChecked(embedded);
      if (!host.isEmpty()) w.Text1[0]->setText(host);
      w.Text1[1]->setText(ca);
      w.CommandXPFree4->click();
    };
  }
  // The terminal's own road: the boxes of "Conexão com o Servidor", by index.
  static std::function<void(ui::FormBase&)> typed(const std::map<int, QString>& boxes) {
    return [boxes](ui::FormBase& f) {
      auto& w = static_cast<core::frmSck&>(f);
      w.Form_Activate();
      w.Option2->click();
      for (const auto& [i, text] : boxes) w.Text1[i]->setText(text);
      w.CommandXPFree3->click();
    };
  }
  static std::function<void(ui::FormBase&)> terminal(const QString& cnpj) {
    return [cnpj](ui::FormBase& f) {
      auto& w = static_cast<core::frmSck&>(f);
      w.Form_Activate();
      w.Option2->click();
      w.Text1[3]->setText(cnpj);
      w.CommandXPFree3->click();
    };
  }
};

}  // namespace

TEST_F(FirstRun, ClosingTheWindowOrATerminalWithoutItsServerGivesUp) {
  h.dialogs().expectModal(QStringLiteral("frmSck"));
  EXPECT_FALSE(core::configuraconexao());
  // No central server and no server typed: the window says so and stays.
  h.dialogs().expectModal(QStringLiteral("frmSck")).then(terminal(QStringLiteral("11.111.111/1111-80")));
  h.dialogs().expectMessage(QStringLiteral("Entre o nome ou o endereço do servidor de banco de dados"));
  EXPECT_FALSE(core::configuraconexao());
  // A PostgreSQL server without its certificate authority: the same.
  h.dialogs().expectModal(QStringLiteral("frmSck")).then(server(false, QStringLiteral("db.empresa.local")));
  h.dialogs().expectMessage(QStringLiteral("Entre o arquivo do certificado da autoridade (CA) do servidor PostgreSQL"));
  EXPECT_FALSE(core::configuraconexao());
  EXPECT_FALSE(settings().has_value());
}

TEST_F(FirstRun, AnEmbeddedServerGetsItsCatalogsTablesAndSettingsFile) {
  h.dialogs().expectModal(QStringLiteral("frmSck")).then(server(true));
  EXPECT_THROW(core::configuraconexao(), ui::ProgramEnded);
  const auto s = settings();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->servidorsql, QStringLiteral("(embutido)"));
  EXPECT_EQ(s->tipoinstalacao, 2);
  EXPECT_EQ(QDir::cleanPath(s->pastadados), QDir::cleanPath(program + QStringLiteral("/banco de dados")));
  auto d = db::Database::open(core::serverSettings(*s));
  for (const QString& c : catalogs()) EXPECT_TRUE(d->catalogExists(c)) << c.toStdString();
  d->openCatalog(QStringLiteral("mestre1"));
  EXPECT_TRUE(db::tableExists(*d, QStringLiteral("mestre1"), QStringLiteral("EMPRESA")));
  EXPECT_TRUE(h.shell().programs().isEmpty());  // no Harbora beside the program
}

// The company's CNPJ typed at the top of the window waits in the new data
// folder for the first company's register; only a valid CNPJ is kept.
TEST_F(FirstRun, TheServerKeepsTheCnpjTypedForTheFirstCompany) {
  h.dialogs().expectModal(QStringLiteral("frmSck")).then([](ui::FormBase& f) {
    auto& w = static_cast<core::frmSck&>(f);
    w.Form_Activate();
    w.Text1[3]->setText(QStringLiteral("11111111111180"));
    w.Option1->click();
    w.CommandXPFree3->click();
    w.Check1->setChecked(true);
    w.CommandXPFree4->click();
  });
  EXPECT_THROW(core::configuraconexao(), ui::ProgramEnded);
  const auto s = settings();
  ASSERT_TRUE(s);
  EXPECT_EQ(core::cnpjprimeiraempresa(s->pastadados), QStringLiteral("11.111.111/1111-80"));

  QTemporaryDir pasta;
  EXPECT_TRUE(core::cnpjprimeiraempresa(pasta.path()).isEmpty());  // none typed
  for (const char* guardado : {"11111111111181", "RUA DAS FLORES", ""}) {
    core::guardacnpjprimeiraempresa(pasta.path(), QString::fromLatin1(guardado));
    EXPECT_TRUE(core::cnpjprimeiraempresa(pasta.path()).isEmpty()) << guardado;
  }
}

TEST_F(FirstRun, AnInstallationThatFailsHalfWayWritesNoSettingsFile) {
  QDir().mkpath(program + QStringLiteral("/banco de dados/mestre2.db"));  // a folder where a catalog must go
  h.dialogs().expectModal(QStringLiteral("frmSck")).then(server(true));
  h.dialogs().expectQuestion(QStringLiteral("erro "), ui::ScriptedDialogs::Contains);
  EXPECT_THROW(core::configuraconexao(), ui::ProgramEnded);
  EXPECT_FALSE(settings().has_value());
}

TEST_F(FirstRun, APostgresServerGetsARoleOfItsOwnItsDatabaseAndSchemas) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "needs the PostgreSQL test cluster";
  const QString login = QStringLiteral("tv_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
  common::instalacao().logintarvendo = login;
  const db::ServerSettings& test = tdb->settings();
  const QString host = QStringLiteral("%1:%2").arg(test.host).arg(test.port);
  const QString ca = qEnvironmentVariable("TARVENDO_PG_CA");
  h.dialogs().expectModal(QStringLiteral("frmSck")).then(server(false, host + QStringLiteral("?sslmode=disable"), ca));
  h.dialogs().expectModal(QStringLiteral("logadmin")).then([&](ui::FormBase& f) {
    auto& w = static_cast<core::logadmin&>(f);
    w.usuario->setText(QStringLiteral("postgres"));
    w.senha->setText(test.password);
    w.ok->click();
  });
  h.dialogs().expectMessage(QStringLiteral("compartilhe"), ui::ScriptedDialogs::Contains);
  EXPECT_THROW(core::configuraconexao(), ui::ProgramEnded);
  const auto s = settings();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->servidorsql, host + u'/' + login + QStringLiteral("?sslmode=verify-full"));  // whatever was typed
  EXPECT_EQ(s->usuariosql, login);
  // The server's certificate authority, where the terminals find it.
  QFile copia(core::arquivocadoservidor(s->pastadados)), original(ca);
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), original.readAll());
  EXPECT_GE(s->senhasql.size(), 20);  // a password of its own when the installation sets none
  {
    auto d = db::Database::open(core::serverSettings(*s));  // as the new role
    for (const QString& c : catalogs()) EXPECT_TRUE(d->catalogExists(c)) << c.toStdString();
    const db::Rows r = d->selectNative(QStringLiteral("SELECT rolsuper, rolcreaterole FROM pg_roles WHERE rolname = ?"), {login});
    EXPECT_FALSE(db::toFlag(r.values.at(0)));
    EXPECT_FALSE(db::toFlag(r.values.at(1)));
  }
  db::ServerSettings admin = test;
  admin.user = QStringLiteral("postgres");
  admin.database = QStringLiteral("postgres");
  auto a = db::Database::open(admin);
  a->executeNative(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(login));
  a->executeNative(QStringLiteral("DROP ROLE %1").arg(login));
}

TEST_F(FirstRun, ATerminalFindsItsServerThroughTheCentralServer) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "the central server is PostgreSQL";
  testsupport::TestDatabase central;
  {
    auto d = central.connect();
    d->createCatalog(QStringLiteral("quilmar_quilmar1"));
    d->executeNative(QStringLiteral(
        R"(CREATE TABLE "quilmar_quilmar1"."logins" (cnpj text, "servidor" text, usuario text, senhasql text, compartilhamento text))"));
    d->executeNative(QStringLiteral(
        R"(INSERT INTO "quilmar_quilmar1"."logins" VALUES ('11.111.111/1111-80', NULL, 'tarvendo', 's', '/srv/dados/'))"));
  }
  const db::ServerSettings& c = central.settings();
  // Over TLS, checked against the test cluster's own certificate.
  common::instalacao().servidorremoto = QStringLiteral("%1:%2/%3").arg(c.host).arg(c.port).arg(c.database);
  common::instalacao().arquivoca = qEnvironmentVariable("TARVENDO_PG_CA");
  common::instalacao().usuarioremoto = c.user;
  common::instalacao().senharemota = c.password;

  // Unknown CNPJ: the message and the window again; closed, nothing is written.
  h.dialogs().expectModal(QStringLiteral("frmSck")).then(terminal(QStringLiteral("99.999.999/9999-99")));
  h.dialogs().expectQuestion(QStringLiteral("Esta Instalação Não Pode Ser de Terminal Pois um Servidor Não Foi Definido!!"));
  h.dialogs().expectModal(QStringLiteral("frmSck"));
  EXPECT_FALSE(core::configuraconexao());
  EXPECT_FALSE(settings().has_value());
  EXPECT_EQ(
      db::toInteger(
          central.connect()->selectNative(QStringLiteral(R"(SELECT COUNT(*) FROM "quilmar_quilmar1"."logins")")).values.at(0)),
      1);

  h.dialogs().expectModal(QStringLiteral("frmSck")).then(terminal(QStringLiteral("11.111.111/1111-80")));
  EXPECT_TRUE(core::configuraconexao());
  QFile f(QDir(program).filePath(QStringLiteral("server.dap")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray(";1;tarvendo;s;/srv/dados/\r\n"));  // a Null server gives an empty one
  EXPECT_EQ(core::startup().pastadados, QStringLiteral("/srv/dados/"));
}

// Without a central server the user types the server's connection; it is
// written only once the server answered over TLS checked against its
// certificate authority, which the data folder then keeps.
TEST_F(FirstRun, ATerminalJoinsItsServerByHandOnlyOverVerifiedTls) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "needs the PostgreSQL test cluster";
  const db::ServerSettings& t = tdb->settings();
  const QString ca = qEnvironmentVariable("TARVENDO_PG_CA");
  QTemporaryDir pasta;  // the shared data folder as this terminal reaches it, still without the certificate
  const ServidorSemTls semtls;
  const QString naoeca = QDir(program).filePath(QStringLiteral("nao-e-ca.pem"));
  {
    QFile f(naoeca);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto\n");
  }
  const std::map<int, QString> certos{{4, t.host + u'/' + t.database}, {5, QString::number(t.port)}, {6, t.user},
                                      {7, t.password},                {8, pasta.path()},             {9, ca}};
  struct Case {
    const char* why;
    std::map<int, QString> boxes;  // over the right ones
    const char* refusal;
  } cases[] = {
      {"port", {{5, QStringLiteral("cinco")}}, "A porta deve ser um número de 1 a 65535"},
      {"folder", {{8, QStringLiteral("/nao/existe")}}, "A pasta de dados /nao/existe não foi encontrada"},
      {"no certificate", {{9, QString()}}, "O certificado da autoridade (CA) do servidor não foi encontrado em"},
      {"not a certificate", {{9, naoeca}}, "não foi encontrado ou não pôde ser lido"},
      {"password", {{7, QStringLiteral("errada")}}, "recusou o usuário"},
      {"plain server", {{5, QString::number(semtls.porta)}}, "não aceita conexões criptografadas (TLS)"},
      {"another name", {{4, QStringLiteral("localhost/") + t.database}}, "não vale para o nome localhost"},
      {"no catalogs", {{4, t.host + QStringLiteral("/postgres")}}, "não tem o banco de dados do Tarvendo postgres"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::map<int, QString> boxes = c.boxes;
    boxes.insert(certos.begin(), certos.end());  // keeps the case's own
    h.dialogs().expectModal(QStringLiteral("frmSck")).then(typed(boxes));
    h.dialogs().expectMessage(QString::fromUtf8(c.refusal), ui::ScriptedDialogs::Contains);
    EXPECT_FALSE(core::configuraconexao());
    EXPECT_FALSE(h.dialogs().messages().last().contains(t.password));
    EXPECT_FALSE(settings().has_value());
    EXPECT_FALSE(QFile::exists(core::arquivocadoservidor(pasta.path())));
  }

  // An empty password box takes the installation's; the certificate moves
  // into the data folder for the next starts and the other terminals.
  common::instalacao().senhalogintarvendo = t.password;
  std::map<int, QString> boxes = certos;
  boxes[7].clear();
  h.dialogs().expectModal(QStringLiteral("frmSck")).then(typed(boxes));
  EXPECT_TRUE(core::configuraconexao());
  const auto s = settings();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->servidorsql, core::campodoservidor(t.host, t.port, t.database));
  EXPECT_TRUE(s->servidorsql.endsWith(QStringLiteral("?sslmode=verify-full")));
  EXPECT_EQ(s->tipoinstalacao, 3);
  EXPECT_EQ(s->usuariosql, t.user);
  EXPECT_EQ(s->senhasql, t.password);
  EXPECT_EQ(s->pastadados, pasta.path() + u'/');
  EXPECT_EQ(core::startup().pastadados, pasta.path() + u'/');
  EXPECT_TRUE(QFile::exists(core::arquivocadoservidor(pasta.path())));
  auto d = db::Database::open(core::serverSettings(*s));  // as the next start connects
  EXPECT_EQ(d->settings().sslMode, QStringLiteral("verify-full"));
  EXPECT_TRUE(d->catalogExists(QStringLiteral("mestre1")));
}

TEST_F(FirstRun, TheCnpjIsFormattedWhenItsBoxIsLeft) {
  auto& w = static_cast<core::frmSck&>(h.open(new core::frmSck));
  h.type(QStringLiteral("Text1(3)"), QStringLiteral("11111111111180"));
  h.pressEnter();
  EXPECT_EQ(w.Text1[3]->text(), QStringLiteral("11.111.111/1111-80"));
  EXPECT_NE(h.focusedName(), QStringLiteral("Text1(3)"));
}

namespace {

// The window fits a 1366x768 screen and is wide enough for its title as a
// title bar shows it (followed by the program's name, in bold) beside the
// bar's icon and three buttons (two lines' height each); every control it
// shows lies inside it, and every caption fits its control.
void mostratudo(const QWidget& w, const char* estado) {
  SCOPED_TRACE(estado);
  const QFontMetrics fm = w.fontMetrics();
  EXPECT_LE(w.width(), 1366);
  EXPECT_LE(w.height(), 768);
  QFont negrito = w.font();
  negrito.setBold(true);
  const QString barra = w.windowTitle() + QStringLiteral(" — Tarvendo");
  EXPECT_GE(w.width(), QFontMetrics(negrito).horizontalAdvance(barra) + 8 * QFontMetrics(negrito).height());
  for (const QWidget* c : w.findChildren<QWidget*>()) {
    if (!c->isVisibleTo(&w)) continue;
    const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
    EXPECT_TRUE(w.rect().contains(r)) << c->metaObject()->className() << " " << c->objectName().toStdString();
    QString legenda;
    if (auto* b = qobject_cast<const QAbstractButton*>(c)) legenda = b->text();
    if (auto* l = qobject_cast<const QLabel*>(c)) legenda = l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(c)) legenda = g->title();
    if (legenda.isEmpty()) continue;
    EXPECT_LE(c->fontMetrics().horizontalAdvance(QString(legenda).remove(u'&')), c->contentsRect().width())
        << legenda.toStdString();
    EXPECT_LE(c->minimumSizeHint().width(), c->width()) << legenda.toStdString();
    EXPECT_LE(c->minimumSizeHint().height(), c->height()) << legenda.toStdString();
  }
}

}  // namespace

TEST_F(FirstRun, TheServerRouteStartsOnTheEmbeddedDatabaseAndTheWindowShowsEverything) {
  const QString programa = QGuiApplication::applicationDisplayName();
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Tarvendo"));
  auto& w = static_cast<core::frmSck&>(h.open(new core::frmSck));
  h.settle();
  EXPECT_TRUE(w.GroupXPFree3->isVisible());  // no central server: the terminal types its server
  EXPECT_FALSE(w.GroupXPFree2->isVisible());
  mostratudo(w, "terminal");
  // The server's frame, whole as soon as "Servidor" is chosen, before "OK":
  // the window grows where it stands, the choice under the pointer.
  const QPoint canto = w.pos(), escolha = w.Option1->mapToGlobal(QPoint(0, 0));
  w.Option1->click();
  h.settle();
  EXPECT_EQ(w.pos(), canto);
  EXPECT_EQ(w.Option1->mapToGlobal(QPoint(0, 0)), escolha);
  EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()));
  EXPECT_TRUE(w.GroupXPFree2->isVisible());
  EXPECT_FALSE(w.GroupXPFree3->isVisible());
  EXPECT_TRUE(w.Check1->isChecked());  // a single machine's default
  EXPECT_FALSE(w.Text1[1]->isVisible());
  mostratudo(w, "servidor");
  w.CommandXPFree3->click();
  h.settle();
  EXPECT_FALSE(w.CommandXPFree3->isEnabled());
  mostratudo(w, "servidor após OK");
  w.Check1->setChecked(false);
  h.settle();
  EXPECT_TRUE(w.Text1[1]->isVisible());  // a PostgreSQL server's certificate authority
  mostratudo(w, "servidor PostgreSQL");
  w.Option2->click();
  h.settle();
  EXPECT_FALSE(w.GroupXPFree2->isVisible());
  mostratudo(w, "terminal de novo");
  QGuiApplication::setApplicationDisplayName(programa);
}
