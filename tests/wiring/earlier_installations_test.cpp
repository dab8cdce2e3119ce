// An office on an earlier version installs this one over its data: each
// earlier version's installation (tests/wiring/installations/<commit>/, made
// by that version's own program, scripts/make-installation-fixture) is
// started by this program's own start, from the settings file to the main
// window of its company, and ends with the structure of this version and
// every row the structure update alone leaves.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/issuing_company.h"
#include "core/company_loader.h"
#include "core/schema_update.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/startup_state.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "security/senhas.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/test_database.h"
#include "wiring/wiring.h"

namespace {

// What every fixture holds (make_installation.cpp).
const QString kCnpj = QStringLiteral("11.222.333/0001-81");
const QString kUsuario = QStringLiteral("ANA");
const QString kSenha = QStringLiteral("senha");

QString pasta(const QString& versao) { return QStringLiteral(TARVENDO_INSTALLATIONS "/") + versao; }

// The earlier versions a user may still hold: a folder each, named after
// the commit that made it (its VERSION file), back to the first release
// whose installations record their structure.
std::vector<std::string> versoes() {
  std::vector<std::string> v;
  const QDir d(QStringLiteral(TARVENDO_INSTALLATIONS));
  for (const QString& nome : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (QFileInfo::exists(d.filePath(nome + QStringLiteral("/VERSION")))) v.push_back(nome.toStdString());
  return v;
}

// A program of the machine's, found as the test run's PATH or PostgreSQL's
// own folder has it.
QString programa(const QString& nome) {
  QStringList onde;
  for (const QString& d :
       QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
    onde << QStringLiteral("/usr/lib/postgresql/%1/bin").arg(d);
  QString p = QStandardPaths::findExecutable(nome, onde);
  return p.isEmpty() ? QStandardPaths::findExecutable(nome) : p;
}

// Runs a program to its end; its output when it failed, else empty.
QString roda(const QString& nome, const QStringList& args,
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  const QString p = programa(nome);
  if (p.isEmpty()) return nome + QStringLiteral(": not found");
  QProcess proc;
  proc.setProcessEnvironment(env);
  proc.start(p, args);
  if (!proc.waitForFinished(300000)) return nome + QStringLiteral(": did not end");
  if (proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0) return {};
  return nome + QStringLiteral(": ") + QString::fromUtf8(proc.readAllStandardError() + proc.readAllStandardOutput());
}

// The version's installation, copied into `db` as that version left it.
void restaura(const testsupport::TestDatabase& db, const QString& versao) {
  const db::ServerSettings& s = db.settings();
  if (s.backend == db::Backend::Sqlite) {
    const QString erro = roda(QStringLiteral("tar"), {QStringLiteral("-xzf"), pasta(versao) + QStringLiteral("/sqlite.tar.gz"),
                                                      QStringLiteral("-C"), s.dataFolder});
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    return;
  }
  // Everything but the extensions and their schema, which the test
  // database has from its template.
  const QString dump = pasta(versao) + QStringLiteral("/postgres.dump");
  QProcess lista;
  lista.start(programa(QStringLiteral("pg_restore")), {QStringLiteral("-l"), dump});
  ASSERT_TRUE(lista.waitForFinished(60000) && lista.exitCode() == 0) << lista.readAllStandardError().toStdString();
  QStringList itens;
  for (const QString& l : QString::fromUtf8(lista.readAllStandardOutput()).split(u'\n'))
    if (!l.contains(QStringLiteral(" EXTENSION ")) && !l.contains(QStringLiteral(" SCHEMA - ext "))) itens << l;
  const QString escolhidos = s.dataFolder + QStringLiteral("/restaurar.lista");
  QFile f(escolhidos);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(itens.join(u'\n').toUtf8());
  f.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PGPASSWORD"), s.password);
  const QString erro = roda(QStringLiteral("pg_restore"),
                            {QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"), QStringLiteral("--exit-on-error"),
                             QStringLiteral("-L"), escolhidos, QStringLiteral("-h"), s.host, QStringLiteral("-p"),
                             QString::number(s.port), QStringLiteral("-U"), s.user, QStringLiteral("-d"), s.database, dump},
                            env);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
}

std::unique_ptr<db::Database> conecta(const testsupport::TestDatabase& db) {
  auto d = db.connect();
  for (const QString& c : testsupport::standardCatalogs())
    if (d->catalogExists(c)) d->openCatalog(c);
  return d;
}

// Each table of the program's that the database holds: its rows and the
// sum of each of its money columns.
using Contagem = std::map<QString, QString>;
Contagem conta(db::Database& d) {
  Contagem c;
  for (const db::TableDef* t : db::schema().tables()) {
    if (!testsupport::standardCatalogs().contains(t->catalog, Qt::CaseInsensitive)) continue;
    if (!db::tableExists(d, t->catalog, t->name)) continue;
    QStringList somas{QStringLiteral("COUNT(*)")};
    const QSet<QString> tem = db::existingColumns(d, *t);
    for (const db::ColumnDef& col : t->columns)
      if (col.type == db::ColumnType::Money && tem.contains(col.name.toLower()))
        somas << QStringLiteral("SUM([%1])").arg(col.name);
    const db::Rows r = d.select(t->catalog, QStringLiteral("SELECT %1 FROM [%2]").arg(somas.join(u','), t->name));
    QStringList v;
    for (const QVariant& x : r.values) v << (x.isNull() ? QStringLiteral("-") : QString::number(x.toDouble(), 'f', 4));
    c[t->catalog.toLower() + u'.' + t->name] = v.join(u' ');
  }
  return c;
}

qint64 linhas(const QString& contagem) { return contagem.section(u' ', 0, 0).toLongLong(); }

QString assinaturagravada(db::Database& d) {
  const db::Rows r = d.select(QStringLiteral("mestre5"), QStringLiteral("SELECT assinatura FROM [ESTRUTURA]"));
  return r.rowCount == 1 ? r.values.at(0).toString() : QString();
}

// What the structure update alone makes of the version's installation.
Contagem peloatualizacaosozinha(const QString& versao) {
  testsupport::TestDatabase db;
  restaura(db, versao);
  auto d = conecta(db);
  core::atualizaestrutura(*d, db::schema());
  return conta(*d);
}

// A station of its own: a program folder whose settings file points at the
// installation's database.
QString estacao(const QString& raiz, const QString& nome, const testsupport::TestDatabase& db) {
  const QString p = raiz + u'/' + nome;
  QDir().mkpath(p);
  const db::ServerSettings& s = db.settings();
  if (s.backend == db::Backend::Sqlite)
    core::writeSettingsFile(p, {QString::fromLatin1(core::EmbeddedServer), 1, {}, {}, s.dataFolder + u'/'});
  else
    core::writeSettingsFile(p, {core::campodoservidor(s.host, s.port, s.database), 1, s.user, s.password, s.dataFolder + u'/'});
  return p;
}

// The program's start at the station in `programa`, under the harness's
// dialogs and clock, to the main window of the company: the start routine,
// the login form's ticks, the user's name and password typed and Ok.
// Failures are the test's; `mensagens` gets every text shown.
void comeca(FormHarness& h, const QString& pastaprograma, QStringList& mensagens) {
  h.dialogs().setStrict(false);
  core::startup().pastaprograma = pastaprograma;
  bool terminou = false;
  try {
    core::main();
  } catch (const ui::ProgramEnded&) {
    terminou = true;
  }
  mensagens = h.dialogs().messages() + h.dialogs().questions();
  ASSERT_FALSE(terminou) << "the start ended the program: " << mensagens.join(QStringLiteral(" | ")).toStdString();
  for (int i = 0; i < 10 && !ui::forms().loaded(QStringLiteral("senhas")); ++i) {
    h.clock().advance(1000);
    h.settle();
  }
  auto* login = qobject_cast<security::senhas*>(ui::forms().loaded(QStringLiteral("senhas")));
  ASSERT_NE(login, nullptr) << "no login: " << mensagens.join(QStringLiteral(" | ")).toStdString();
  login->t[0]->setText(kUsuario);
  login->t[1]->setText(kSenha);
  login->cmd_Click(1);
  h.settle();
  mensagens = h.dialogs().messages() + h.dialogs().questions();
  ui::FormBase* janela = ui::forms().loaded(QStringLiteral("inicio"));
  ASSERT_TRUE(janela && janela->isVisible()) << "no main window: " << mensagens.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(common::empresa().cnpjempresa, kCnpj);
  EXPECT_TRUE(core::carregaempresa(kCnpj));
  // The company's register opens from the main window's menu, with its CNPJ.
  auto* dados = janela->findChild<QAction*>(QStringLiteral("dados"));
  ASSERT_TRUE(dados && dados->isEnabled()) << "the user's rights were not read";
  dados->trigger();
  h.settle();
  ui::FormBase* cadastro = ui::forms().loaded(QStringLiteral("Lumendo"));
  ASSERT_TRUE(cadastro && cadastro->isVisible()) << h.dialogs().messages().join(QStringLiteral(" | ")).toStdString();
  cadastro->Form_Activate();  // as the window system activates it
  h.settle();
  const QList<QLineEdit*> caixas = cadastro->findChildren<QLineEdit*>();
  EXPECT_TRUE(std::any_of(caixas.begin(), caixas.end(), [](const QLineEdit* e) { return e->text() == kCnpj; }));
  mensagens = h.dialogs().messages() + h.dialogs().questions();
}

// Whatever the start showed is no error.
void semerros(const QStringList& mensagens) {
  for (const QString& m : mensagens)
    EXPECT_FALSE(m.contains(QStringLiteral("erro"), Qt::CaseInsensitive) ||
                 m.contains(QStringLiteral("linha"), Qt::CaseInsensitive))
        << m.toStdString();
}

// The tables the start and the login themselves add rows to: the log of
// who opened what, and the station's automatic login.
const QStringList& escritaspelaentrada() {
  static const QStringList t{QStringLiteral("mestre5.eventos"), QStringLiteral("senhas.LOGIN AUTOMATICO")};
  return t;
}

class InstalacaoAnterior : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    wiring::wireProgram();
  }
  // The start makes its data folder the current one, which goes with the test.
  void TearDown() override {
    testsupport::resetProgramState();
    QDir::setCurrent(pastaatual_);
  }
  const QString pastaatual_ = QDir::currentPath();

  // The installation after this program started over it, against what it
  // held and what the update alone makes of it.
  void confere(db::Database& d, const Contagem& antes, const Contagem& sozinha) {
    EXPECT_EQ(assinaturagravada(d), core::assinaturaestrutura(db::schema()));
    const Contagem depois = conta(d);
    for (const auto& [tabela, c] : antes) {
      const auto a = depois.find(tabela);
      ASSERT_NE(a, depois.end()) << tabela.toStdString();
      if (linhas(c) > 0) {
        EXPECT_GT(linhas(a->second), 0) << tabela.toStdString() << ": its rows are gone";
      }
    }
    for (const auto& [tabela, c] : sozinha) {
      const auto a = depois.find(tabela);
      ASSERT_NE(a, depois.end()) << tabela.toStdString() << " is missing";
      if (escritaspelaentrada().contains(tabela, Qt::CaseInsensitive))
        EXPECT_GE(linhas(a->second), linhas(c)) << tabela.toStdString();
      else
        EXPECT_EQ(a->second, c) << tabela.toStdString() << ": rows and money sums against the update alone";
    }
    EXPECT_EQ(depois.size(), sozinha.size());
  }
};

}  // namespace

TEST_P(InstalacaoAnterior, StartsWithThisVersionToItsCompanysMainWindow) {
  const QString versao = QString::fromStdString(GetParam());
  const Contagem sozinha = peloatualizacaosozinha(versao);
  ASSERT_FALSE(sozinha.empty());

  testsupport::TestDatabase db;
  restaura(db, versao);
  const Contagem antes = conta(*conecta(db));
  ASSERT_GT(antes.size(), 100u) << "the fixture holds the tables of a whole installation";
  FormHarness h;
  QStringList mensagens;
  comeca(h, estacao(h.dataFolder(), QStringLiteral("estacao"), db), mensagens);
  semerros(mensagens);
  testsupport::resetProgramState();  // the start's connections let go of the database
  wiring::wireProgram();
  confere(*conecta(db), antes, sozinha);
}

// Two stations of an office starting the new version at once over the same
// server: each its own program, as two machines are.
TEST_P(InstalacaoAnterior, TwoStationsStartingAtOnceBothReachTheMainWindow) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "several stations need the PostgreSQL server";
  const QString versao = QString::fromStdString(GetParam());
  const Contagem sozinha = peloatualizacaosozinha(versao);
  testsupport::TestDatabase db;
  restaura(db, versao);
  const Contagem antes = conta(*conecta(db));

  QTemporaryDir raiz;
  std::vector<std::unique_ptr<QProcess>> estacoes;
  for (const char* nome : {"primeira", "segunda"}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVENDO_ESTACAO"), estacao(raiz.path(), QString::fromLatin1(nome), db));
    auto& p = estacoes.emplace_back(std::make_unique<QProcess>());
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setWorkingDirectory(raiz.path());
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EstacaoDeInstalacaoAnterior.*")});
  }
  for (auto& p : estacoes) {
    ASSERT_TRUE(p->waitForFinished(300000));
    const QString saida = QString::fromUtf8(p->readAll());
    EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
  }
  confere(*conecta(db), antes, sozinha);
}

INSTANTIATE_TEST_SUITE_P(Versoes, InstalacaoAnterior, ::testing::ValuesIn(versoes()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// A change of the structure brings the installation of the version before
// it: the file "estruturas" names, line after line, each structure this
// program has had and the fixture of the version before it, whose stored
// structure is the one of the line above. A structure it does not name
// fails here until that fixture is made (scripts/make-installation-fixture
// <the last release>) and the line added; a line naming an older fixture
// fails on the structure that fixture holds.
TEST(InstalacoesAnteriores, TheStructureOfThisVersionNamesTheInstallationOfTheVersionBeforeIt) {
  testsupport::resetProgramState();
  wiring::wireProgram();
  const QString assinatura = core::assinaturaestrutura(db::schema());
  QFile f(QStringLiteral(TARVENDO_INSTALLATIONS "/estruturas"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  std::vector<std::pair<QString, QString>> linhas;  // the structure, the fixture of the version before it
  for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
    const QStringList campos = linha.simplified().split(u' ');
    if (campos.size() >= 2 && !campos[0].startsWith(u'#')) linhas.emplace_back(campos[0], campos[1]);
  }
  const auto atual = std::find_if(linhas.begin(), linhas.end(), [&](const auto& l) { return l.first == assinatura; });
  ASSERT_NE(atual, linhas.end()) << "the structure " << assinatura.toStdString()
                                 << " is new: make the installation of the last release and name it in "
                                 << TARVENDO_INSTALLATIONS "/estruturas";
  ASSERT_NE(atual, linhas.begin()) << "the structure " << assinatura.toStdString()
                                   << " has no structure before it in " TARVENDO_INSTALLATIONS "/estruturas";
  const std::vector<std::string> v = versoes();
  for (auto l = std::next(linhas.begin()); l != linhas.end(); ++l) {
    const QString& versao = l->second;
    SCOPED_TRACE(l->first.toStdString() + " " + versao.toStdString());
    ASSERT_NE(std::find(v.begin(), v.end(), versao.toStdString()), v.end()) << versao.toStdString() << " has no installation";
    testsupport::TestDatabase db;
    restaura(db, versao);
    EXPECT_EQ(assinaturagravada(*conecta(db)), std::prev(l)->first)
        << versao.toStdString() << " is not the installation of the version before the structure " << l->first.toStdString();
  }
  testsupport::resetProgramState();
}

// One station of the test above, run as a program of its own.
TEST(EstacaoDeInstalacaoAnterior, Comeca) {
  const QString pastaprograma = qEnvironmentVariable("TARVENDO_ESTACAO");
  if (pastaprograma.isEmpty()) GTEST_SKIP() << "a station of the test of two stations";
  testsupport::resetProgramState();
  wiring::wireProgram();
  FormHarness h;
  QStringList mensagens;
  comeca(h, pastaprograma, mensagens);
  semerros(mensagens);
  testsupport::resetProgramState();
}
