// Harbora: its start-up files, the update run between two databases of the
// test backend (destination and origin), and the transfer form's choices.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/installation.h"
#include "company/schema.h"
#include "core/schema.h"
#include "core/schema_update.h"
#include "core/settings_file.h"
#include "finance/schema.h"
#include "harbora/arquivos.h"
#include "harbora/execucao.h"
#include "harbora/frmftp.h"
#include "harbora/gemeas.h"
#include "harbora/manutencao.h"
#include "harbora/origem.h"
#include "mail/clssendmail.h"
#include "mail/mail_peers.h"
#include "marine/schema.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/procedures.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/whole_cells.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/key_turns.h"
#include "support/program_state.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_shell.h"
#include "support/final_rows.h"
#include "support/test_database.h"
#include "workshop/schema.h"

namespace {

using testsupport::TestDatabase;

// The screen of the smallest station, where the closing boxes are shown:
// the offscreen platform gets one of this size before the application
// starts (a platform chosen by the caller is kept).
const bool telapequena = [] {
  // This runs while the constant is initialised, ahead of main, because Qt reads the variable when
  // the application object is built; setting it in a test would come too late. A value such as
  // "xcb", or an offscreen one that already carries its own options, does not match and is left
  // alone.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TARVENDO_SOURCE_DIR "/tests/layout/screen-1366x768.json");
  return true;
}();

// A file that cannot be opened reads as empty bytes, so a test that must tell a missing file from
// an empty one asks QFile::exists as well.
QByteArray le(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreve(const QString& arquivo, const QByteArray& bytes) {
  QFile f(arquivo);
  // The assertion leaves this helper and not the test that called it: after a failed open the test
  // goes on, marked as failed, and its later checks may fail as a result.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The program's declared tables put back as they were when it goes.
struct EsquemaDoPrograma {
  // The copy is taken when the object is built, so it must be created before the test assigns or
  // extends db::schema(). Because the destructor puts the copy back, the global schema is also
  // restored when an ASSERT ends the test early, and the next test does not inherit the tables.
  db::Schema antes = db::schema();
  ~EsquemaDoPrograma() { db::schema() = antes; }
};

// HOME pointed at an empty folder while it lives: a new machine's home.
class CasaVazia {
 public:
  CasaVazia() { qputenv("HOME", QFile::encodeName(dir.path())); }
  ~CasaVazia() { qputenv("HOME", antes_); }
  QTemporaryDir dir;

 private:
  // The old value is read by this initialiser, which runs before the constructor's body replaces
  // HOME. Moving the read into the body after qputenv would save the temporary folder as the value
  // to put back.
  QByteArray antes_ = qgetenv("HOME");
};

// An installation folder with its key and the login's password.
void instalacao(const QString& pasta) {
  QSettings s(QDir(pasta).filePath(QStringLiteral("instalacao.ini")), QSettings::IniFormat);
  // The installation key is 32 bytes, stored in base64. A run of 'k' differs from the 'o' bytes
  // that stand for a server origin's key in seladonaorigem, so a password sealed under one cannot
  // be opened under the other.
  s.setValue(QStringLiteral("chaves/smtp"), QByteArray(32, 'k').toBase64());
  s.setValue(QStringLiteral("senhas/logintarvendo"), QStringLiteral("segredo-do-login"));
  s.setValue(QStringLiteral("harbora/origem"), QStringLiteral("referencia.exemplo:5433/base"));
  // QSettings may hold writes back; sync puts them in the file before the next line reads the
  // folder's configuration from it.
  s.sync();
  harbora::carregaconfiguracao(pasta);
}

class HarboraInicio : public ::testing::Test {
 protected:
  // Program-wide and Harbora state are global and outlive a test, so both are reset before the
  // folder's settings are loaded. Reversing the order could wipe out what instalacao has just
  // loaded.
  void SetUp() override {
    testsupport::resetProgramState();
    harbora::resetHarbora();
    instalacao(dir.path());
  }
  QString arquivo(const char* nome) const { return QDir(dir.path()).filePath(QString::fromLatin1(nome)); }
  QTemporaryDir dir;
};

// The start finds a folder holding just its instalacao.ini and makes the origin file from the
// address there. In memory the host part is upper-cased while the database name keeps its case
// ("REFERENCIA.EXEMPLO:5433/base"); the file keeps the address as it was typed. The destination
// server stays empty, because no server.dap names one.
TEST_F(HarboraInicio, EmptyFolderGetsSealedOriginFileAndNothingElse) {
  const harbora::Inicio r = harbora::iniciaharbora(dir.path());
  EXPECT_TRUE(r.avisos.isEmpty());
  const harbora::Harbora& h = harbora::harbora();
  EXPECT_EQ(h.nomesbancos.size(), 11);
  EXPECT_EQ(h.nomesbancos.value(8), QStringLiteral("EMAILS"));
  EXPECT_EQ(h.servidororigem, QStringLiteral("REFERENCIA.EXEMPLO:5433/base"));
  EXPECT_EQ(h.usuariosql, QStringLiteral("tarvendo"));
  EXPECT_TRUE(h.servidorsql.isEmpty());
  EXPECT_TRUE(h.pontoreinicio.vazio());
  const QByteArray dap = le(arquivo(harbora::ArquivoOrigem));
  EXPECT_TRUE(dap.startsWith("referencia.exemplo:5433/base;tarvendo;$origem1$")) << dap.constData();
  EXPECT_TRUE(dap.endsWith(";\r\n"));
  EXPECT_FALSE(dap.contains("segredo-do-login"));
  // The mask gathers the six permission bits of group and others, and the result after the AND
  // must be zero: the file holds a sealed password and is meant for its owner alone. The owner's
  // own bits are not looked at.
  const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                   QFile::WriteOther | QFile::ExeOther;
  EXPECT_EQ(QFile::permissions(arquivo(harbora::ArquivoOrigem)) & outros, QFile::Permissions());
  EXPECT_FALSE(QFile::exists(arquivo("tarvendo.sql")));
  // The sealed password comes back at the next start.
  harbora::resetHarbora();
  // The reset above emptied Harbora's state, so this start works on the files now in the folder,
  // the origin file written by the first start among them, and must end with the password readable
  // again.
  harbora::iniciaharbora(dir.path());
  EXPECT_EQ(harbora::harbora().senhaorigem, QStringLiteral("segredo-do-login"));
}

TEST_F(HarboraInicio, FilesAreReadAsTheyStand) {
  struct Caso {
    const char* nome;
    QByteArray origem, servidor, reinicio;
    QString servidororigem, senhaorigem, pastadados;
    // The restart point has three fields in the file's order: catalog, table, procedure.
    // "MESTRE1,CLIENTES,," fills the first two, "MESTRE2,,inclui_x," leaves the table empty and
    // names a procedure, and a bare "MESTRE3" must still be read as a catalog with the other two
    // empty.
    harbora::PontoReinicio ponto;
    bool aviso;
  };
  // The first case gives its byte count because a C string would end at the first NUL: 18
  // characters up to the last semicolon, CR and LF, and two NULs make 22. All of that tail must be
  // cut before the fields are read. The second shows that an origin given as a folder is not
  // upper-cased, unlike a host name, since folder names may depend on case.
  const Caso casos[] = {
      {"trailing CR LF NUL cut, host upper-cased", QByteArray("ref.host;u1;clara;\r\n\0\0", 22),
       "(embutido);1;tarvendo;s;/dados/x/\r\n", "MESTRE1,CLIENTES,,\r\n", QStringLiteral("REF.HOST"), QStringLiteral("clara"),
       QStringLiteral("/dados/x/"), {QStringLiteral("MESTRE1"), QStringLiteral("CLIENTES"), {}}, false},
      {"a data folder keeps its case; procedure checkpoint", "/srv/Origem;u1;;\r\n", "(embutido);1;tarvendo;s;/d/\r\n",
       "MESTRE2,,inclui_x,\r\n", QStringLiteral("/srv/Origem"), QString(), QStringLiteral("/d/"),
       {QStringLiteral("MESTRE2"), {}, QStringLiteral("inclui_x")}, false},
      {"short files give empty fields and a notice", "so-o-servidor", "(embutido);1;tarvendo;s;/d/\r\n", "MESTRE3",
       QStringLiteral("SO-O-SERVIDOR"), QString(), QStringLiteral("/d/"), {QStringLiteral("MESTRE3"), {}, {}}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case rewrites the same three files and reads them into the same global state, so the
    // state is emptied first; a field missing from a short file would otherwise show the value of
    // the case before.
    harbora::resetHarbora();
    escreve(arquivo(harbora::ArquivoOrigem), c.origem);
    escreve(arquivo("server.dap"), c.servidor);
    escreve(arquivo(harbora::ArquivoReinicio), c.reinicio);
    const harbora::Inicio r = harbora::iniciaharbora(dir.path());
    const harbora::Harbora& h = harbora::harbora();
    EXPECT_EQ(h.servidororigem, c.servidororigem);
    EXPECT_EQ(h.senhaorigem, c.senhaorigem);
    EXPECT_EQ(h.pastadados, c.pastadados);
    EXPECT_EQ(h.servidorsql, QStringLiteral("(embutido)"));
    EXPECT_EQ(h.pontoreinicio, c.ponto);
    EXPECT_EQ(!r.avisos.isEmpty(), c.aviso) << r.avisos.join(u'|').toStdString();
    // A password an older file kept in the clear is sealed on the spot.
    EXPECT_FALSE(le(arquivo(harbora::ArquivoOrigem)).contains("clara"));
  }
}

// The update run between a destination of the test backend and an origin
// that is an embedded data folder or a database of the test backend.
class HarboraExecucao : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    harbora::resetHarbora();
    instalacao(pasta.path());
    registers::declareSchema(declarado);
    finance::declareSchema(declarado);
    // The order fixes the indexes the tests use through tabela(i): 0 is Emails, 1 AGRUPA
    // COMPONENTES, 2 TIPOS DE SERVICOS, 3 NIVEL DE CENTRO DE CUSTO. Tests that need more tables
    // append them, from index 4 on. The pointers lead into declarado, which must therefore outlive
    // them.
    for (const auto& [catalogo, nome] : {std::pair{"emails", "Emails"}, std::pair{"mestre1", "AGRUPA COMPONENTES"},
                                         std::pair{"mestre1", "TIPOS DE SERVICOS"}, std::pair{"mestre1", "NIVEL DE CENTRO DE CUSTO"}})
      tabelas.push_back(declarado.find(QString::fromLatin1(catalogo), QString::fromLatin1(nome)));
    destinoDb = destino.connect();
    db::ServerSettings pastaEmbutida;
    pastaEmbutida.dataFolder = pastaOrigem.path();
    // The parameter decides here what the origin is: an embedded database in pastaOrigem, or a
    // second database of the test backend. The rest of the fixture reaches it through origemDb and
    // origemServidor() and need not know which.
    origemDb = embutida() ? db::Database::open(pastaEmbutida) : origem.connect();
    // The origin: a reference database made by the installer.
    for (const QString& c : harbora::catalogosdosistema()) origemDb->createCatalog(c);
    db::prepareServer(*origemDb);
    db::installTables(*origemDb, tabelas);
    harbora::Harbora& h = harbora::harbora();
    h.nomesbancos = harbora::catalogosdosistema();
    h.servidorsql = servidor(destino);
    h.usuariosql = destino.settings().user;
    h.senhasql = destino.settings().password;
    h.pastadados = destino.settings().dataFolder;
    // This names the backend's own database whatever the parameter says. A test that calls
    // executaatualizacao directly must first set servidororigem to origemServidor(), as roda does,
    // or the embedded case would read from the wrong place.
    h.servidororigem = servidor(origem);
    h.usuarioorigem = origem.settings().user;
    h.senhaorigem = origem.settings().password;
  }

  // Gives the address in the form Harbora's fields use: "(embutido)" for the embedded database,
  // whose folder goes in a field of its own, and host:port/database for a server.
  static QString servidor(const TestDatabase& t) {
    const db::ServerSettings& s = t.settings();
    if (s.backend == db::Backend::Sqlite) return QStringLiteral("(embutido)");
    return QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database);
  }
  bool embutida() const { return GetParam(); }
  // The destination's settings file, and a login in the form's fields even
  // where the embedded database needs none.
  void loginsdoformulario() {
    core::writeSettingsFile(pasta.path(), {servidor(destino), 1, destino.settings().user, destino.settings().password,
                                           destino.settings().dataFolder});
    // The form refuses an empty destination login, as EmptyDestinationLoginWarnsAndWritesNothing
    // shows, so blanks get filler values here. They are set after the settings file is written,
    // which keeps the real and possibly empty login.
    if (harbora::harbora().usuariosql.isEmpty()) harbora::harbora().usuariosql = QStringLiteral("tarvendo");
    if (harbora::harbora().senhasql.isEmpty()) harbora::harbora().senhasql = QStringLiteral("x");
  }
  // Three outcomes: the embedded origin's folder, the data folder of an embedded test backend, or
  // a server address. With an embedded test backend both parameters give a folder, so tests that
  // care whether the origin's files and key can be reached ask origemembutida about this value and
  // not embutida().
  QString origemServidor() const {
    if (embutida()) return pastaOrigem.path();
    return origem.settings().backend == db::Backend::Sqlite ? origem.settings().dataFolder : servidor(origem);
  }
  // One update run as a fresh start of Harbora would make it: the restart point is read again from
  // disk, so a test that wrote one, or whose last run was stopped, sees it taken up here. An empty
  // list of chosen tables leaves the run with the structure alone to see to.
  harbora::Execucao roda(const QStringList& escolhidas = harbora::tabelaspadrao()) {
    harbora::harbora().servidororigem = origemServidor();
    harbora::harbora().pontoreinicio = harbora::lepontoreinicio(pasta.path());
    harbora::OpcoesExecucao opcoes;
    opcoes.declaradas = tabelas;
    harbora::Execucao e = harbora::executaatualizacao(pasta.path(), escolhidas, opcoes);
    // The test's own connection reaches what the run created.
    for (const QString& c : harbora::catalogosdosistema()) {
      // A damaged catalog cannot be opened, and one test damages a file on purpose; that error
      // number alone is accepted here, and another one is reported as a failure without hiding the
      // run's result from the test.
      try {
        if (destinoDb->catalogExists(c)) destinoDb->openCatalog(c);
      } catch (const db::DbError& x) {
        EXPECT_EQ(x.number(), db::err::CorruptFile) << "only a damaged catalog stays shut";
      }
    }
    return e;
  }
  const db::TableDef& tabela(int i) const { return *tabelas[size_t(i)]; }
  // A secret sealed under `marca` with the origin's key, as its stations
  // sealed it: an embedded origin's key lies in its data folder (made here),
  // a server's where Harbora cannot reach it.
  QString seladonaorigem(const QString& marca, const QString& segredo) {
    // The sealing function takes its key from the global installation settings, so the origin's
    // key is put there for one call and the server's key put back straight after. The last check
    // comes after that swap: the sealed text must be unreadable under the server's key, or the
    // tests of resealing would prove nothing.
    const bool comchave = harbora::origemembutida(origemServidor());
    if (comchave && common::chavedapasta(origemServidor()).isEmpty()) common::criachaveinstalacao(origemServidor());
    const QByteArray chave = comchave ? common::chavedapasta(origemServidor()) : QByteArray(32, 'o');
    EXPECT_EQ(chave.size(), 32);
    const QString doservidor = common::instalacao().chavesmtp;
    common::instalacao().chavesmtp = QString::fromLatin1(chave.toBase64());
    const QString selado = common::selacomchave(marca, segredo);
    common::instalacao().chavesmtp = doservidor;
    EXPECT_TRUE(common::seladoilegivel(selado)) << "the server's key is not the origin's";
    return selado;
  }
  // Runs `corrida` in a process of its own and kills it once it calls the
  // stop it is handed (which never returns); true when it was killed there.
  static bool mortaem(const std::function<void(const std::function<void()>& pare)>& corrida) {
    // The pipe tells the parent when the child has reached the stop. The child writes one byte and
    // then sleeps for good, so it is killed at a known point of the run, with its files and
    // transactions still open, and not after some guessed delay.
    int canal[2];
    if (pipe(canal) != 0) return false;
    const pid_t filho = fork();
    if (filho < 0) return false;
    if (filho == 0) {
      close(canal[0]);
      corrida([&] {
        const char sinal = 'x';
        // The child leaves with _exit here and below, so it runs none of the exit handlers it
        // inherited from the test program and does not report test results of its own.
        if (write(canal[1], &sinal, 1) != 1) _exit(2);
        for (;;) pause();
      });
      // Reached when the run ended without calling the stop. The pipe then closes with no byte in
      // it, the parent's read returns 0, and the function gives false.
      _exit(3);
    }
    // The parent must close its own copy of the writing end: as long as one is open, read would
    // wait for ever on a child that ended without writing, instead of seeing the end of the pipe.
    close(canal[1]);
    char sinal = 0;
    const bool parou = read(canal[0], &sinal, 1) == 1;
    close(canal[0]);
    kill(filho, SIGKILL);
    int estado = 0;
    // Waiting also clears the dead child away, and its status tells a death by signal from a
    // normal exit. Both conditions are needed: the byte shows the stop was reached, the status
    // that the kill ended it.
    waitpid(filho, &estado, 0);
    return parou && WIFSIGNALED(estado);
  }
  // An employee's mail account row of table Emails.
  static QVariantList conta(const char* codigo, const char* email, const QString& senha) {
    return {QString::fromLatin1(codigo), QString::fromLatin1(email), 6, QStringLiteral("pop.fogozero.com.br"), senha};
  }
  // The names stand in the same order as the five values conta builds; the two lists must be
  // changed together.
  static QStringList colunasdaconta() {
    return {QStringLiteral("codigo"), QStringLiteral("email"), QStringLiteral("tipo"), QStringLiteral("pop3"), QStringLiteral("senha")};
  }
  db::Rows linhas(db::Database& d, int i, const QString& ordem) {
    // The connection may not have this catalog open yet, so it is opened before the query. The
    // rows come back ordered by the column asked for, which lets the tests address them by number.
    d.openCatalog(tabela(i).catalog);
    return d.select(tabela(i).catalog, QStringLiteral("SELECT * FROM [%1] ORDER BY [%2]").arg(tabela(i).name, ordem));
  }

  QTemporaryDir pasta, pastaOrigem;
  db::Schema declarado;
  std::vector<const db::TableDef*> tabelas;
  TestDatabase destino, origem;
  // Declared after destino and origem, so that the connections are closed before the databases
  // they belong to are removed; members are destroyed in the reverse of their order here.
  std::unique_ptr<db::Database> destinoDb, origemDb;
};

TEST_P(HarboraExecucao, EmptyDestinationGetsEveryCatalogAndTableAndASecondRunChangesNothing) {
  // With no table chosen the run makes catalogs and tables and copies no rows. The destination
  // starts with nothing installed, so the four tables of the fixture must all be listed as
  // created.
  const harbora::Execucao e = roda({});
  ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  EXPECT_EQ(e.resultado.catalogoscriados.size(), 9);
  EXPECT_EQ(e.resultado.tabelascriadas.size(), 4);
  for (const db::TableDef* t : tabelas) EXPECT_TRUE(db::tableExists(*destinoDb, t->catalog, t->name)) << t->name.toStdString();
  EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QString::fromLatin1(harbora::ArquivoReinicio))));
  EXPECT_EQ(harbora::textofinal(e), QStringLiteral("Pronto!!"));
  // Without an origin the structure is still seen to, and the box says the transfer was off.
  harbora::harbora().servidororigem.clear();
  // executaatualizacao is called directly because roda would fill the origin in again. The empty
  // origin is not a failure: the run is ok, and the closing box adds a line about the transfer.
  harbora::OpcoesExecucao semorigem;
  semorigem.declaradas = tabelas;
  const harbora::Execucao desligada = harbora::executaatualizacao(pasta.path(), harbora::tabelaspadrao(), semorigem);
  EXPECT_TRUE(desligada.ok());
  EXPECT_TRUE(harbora::textofinal(desligada).startsWith(QStringLiteral("Pronto!!\nTransferência desligada")));
  // roda gives the origin back. With the structure already in place, the lists of created
  // catalogs, created tables and added columns must be empty.
  const harbora::Execucao segunda = roda({});
  EXPECT_TRUE(segunda.ok());
  EXPECT_TRUE(segunda.resultado.catalogoscriados.isEmpty());
  EXPECT_TRUE(segunda.resultado.tabelascriadas.isEmpty());
  EXPECT_TRUE(segunda.resultado.colunasincluidas.isEmpty());
}

TEST_P(HarboraExecucao, OlderDestinationIsAlignedAndExtrasAreKeptAndReported) {
  destinoDb->createCatalog(QStringLiteral("mestre1"));
  // The older table has one declared column, "servico", and one the program does not know,
  // "antiga", with a row in it. The run must add what is missing, such as "valor", without making
  // the table again, which would lose both the extra column and the row.
  destinoDb->executeNative(QStringLiteral("CREATE TABLE \"mestre1\".\"agrupa componentes\" (\"servico\" text, \"antiga\" text)"));
  destinoDb->executeNative(QStringLiteral("INSERT INTO \"mestre1\".\"agrupa componentes\" VALUES ('S1', 'fica')"));
  destinoDb->executeNative(QStringLiteral("CREATE TABLE \"mestre1\".\"desconhecida\" (\"x\" text)"));
  // Two kinds of extra on the origin: a whole table, reported as "mestre1.so na origem", and a
  // column of a known table, reported as "emails.emails.extra". They are named in the result and
  // not made on the destination.
  origemDb->executeNative(QStringLiteral("CREATE TABLE \"mestre1\".\"so na origem\" (\"x\" text)"));
  origemDb->executeNative(QStringLiteral("ALTER TABLE \"emails\".\"emails\" ADD COLUMN \"extra\" text"));
  const harbora::Execucao e = roda({});
  ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  EXPECT_TRUE(e.resultado.colunasincluidas.contains(QStringLiteral("mestre1.agrupa componentes.valor")));
  EXPECT_TRUE(e.resultado.extrasdaorigem.contains(QStringLiteral("mestre1.so na origem")));
  EXPECT_TRUE(e.resultado.extrasdaorigem.contains(QStringLiteral("emails.emails.extra")));
  EXPECT_TRUE(db::tableExists(*destinoDb, QStringLiteral("mestre1"), QStringLiteral("desconhecida")));
  EXPECT_FALSE(db::tableExists(*destinoDb, QStringLiteral("mestre1"), QStringLiteral("so na origem")));
  const QSet<QString> colunas = db::existingColumns(*destinoDb, tabela(1));
  EXPECT_TRUE(colunas.contains(QStringLiteral("antiga")));
  EXPECT_EQ(linhas(*destinoDb, 1, QStringLiteral("SERVICO")).rowCount, 1);
  // A second run finds the columns already added; if it listed one again, the comparison of
  // declared and existing names would be wrong.
  EXPECT_TRUE(roda({}).resultado.colunasincluidas.isEmpty());
}

// What the database layer keeps beside the declared tables (the versions of
// a form's rows, the record of their deletions) is no extra of the origin:
// an origin made by the installer, a row of a versioned table written and
// deleted on it, lists nothing as only on the origin.
TEST_P(HarboraExecucao, TheLayersOwnColumnsAndTablesAreNoExtrasOfTheOrigin) {
  // The test needs a table with versions kept; if the declaration of TIPOS DE SERVICOS lost that
  // mark, the run below would pass without having tested it.
  ASSERT_TRUE(tabela(2).versioned);
  origemDb->openCatalog(tabela(2).catalog);
  // The row is inserted, changed and deleted so that the layer has both a change and a deletion to
  // record. The table itself ends up empty, and what remains on the origin is the layer's own
  // bookkeeping.
  origemDb->execute(tabela(2).catalog, QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1]) VALUES ('RECARGA')"));
  origemDb->execute(tabela(2).catalog, QStringLiteral("UPDATE [TIPOS DE SERVICOS] SET [SERVICO 1] = 'VISTORIA'"));
  origemDb->execute(tabela(2).catalog, QStringLiteral("DELETE FROM [TIPOS DE SERVICOS]"));
  const harbora::Execucao e = roda({});
  ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  EXPECT_EQ(e.resultado.extrasdaorigem, QStringList());
}

TEST_P(HarboraExecucao, RowsAreCopiedExactlyWithTheirIdentities) {
  // The kinds' table holds one row per `unica` (one in the program): two
  // rows, each of its own.
  db::insertRows(*origemDb, tabela(2),
                 {QStringLiteral("SERVICO 1"), QStringLiteral("ABREVIATURA 1"), QStringLiteral("SERVICO 2"), QStringLiteral("id"),
                  QStringLiteral("unica")},
                 {{QStringLiteral("D'ÁVILA \"|\" "), QVariant(), QString(3000, u'x'), 5, 1},
                  {QStringLiteral("segundo"), QStringLiteral("S"), QString(), 9, 2}});
  // The first amount is large and the second null: the copy must carry both through unchanged,
  // without rounding the one or turning the other into zero.
  db::insertRows(*origemDb, tabela(1), {QStringLiteral("SERVICO"), QStringLiteral("VALOR")},
                 {{QStringLiteral("S1"), QVariant::fromValue(db::Money::fromUnits(123456789))}, {QStringLiteral("S2"), QVariant()}});
  db::insertRows(*origemDb, tabela(3), {QStringLiteral("NIVEL"), QStringLiteral("CUSTO FIXO"), QStringLiteral("CUSTO PRODUCAO")},
                 {{QStringLiteral("1"), true, false}, {QStringLiteral("2"), false, QVariant()}});
  // The bytes of the origin's file before and after the run are compared to show that the copy did
  // not write to it. With an origin that is not the embedded folder both sides are empty, so the
  // comparison says something in the embedded case alone.
  const QString arquivoorigem = QDir(origemServidor()).filePath(QStringLiteral("mestre1.db"));
  const QByteArray antes = embutida() ? le(arquivoorigem) : QByteArray();
  const harbora::Execucao e = roda({QStringLiteral("AGRUPA COMPONENTES;MESTRE1"), QStringLiteral("TIPOS DE SERVICOS;MESTRE1"),
                                    QStringLiteral("NIVEL DE CENTRO DE CUSTO;MESTRE1")});
  ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  EXPECT_EQ(e.resultado.copiadas.size(), 3);
  // The origin is only read.
  EXPECT_EQ(embutida() ? le(arquivoorigem) : QByteArray(), antes);

  const db::Rows ids = linhas(*destinoDb, 2, QStringLiteral("id"));
  ASSERT_EQ(ids.rowCount, 2);
  // A result holds its values in one flat list, row after row, so a cell is at row times the
  // number of columns plus the column's position. With 6 columns, for example, column 2 of row 1
  // is value 8.
  auto valor = [&](const db::Rows& r, int linha, const char* coluna) {
    return r.values[size_t(linha) * r.columns->list.size() + size_t(r.columns->indexOf(QString::fromUtf8(coluna)))];
  };
  // The text mixes both kinds of quote, a vertical bar, an accent and a trailing blank, any of
  // which could be lost or could break the statement if values were pasted into SQL or trimmed on
  // the way.
  EXPECT_EQ(valor(ids, 0, "SERVICO 1").toString(), QStringLiteral("D'ÁVILA \"|\" "));
  EXPECT_TRUE(db::isNull(valor(ids, 0, "ABREVIATURA 1")));
  EXPECT_EQ(valor(ids, 0, "SERVICO 2").toString().size(), 3000);
  EXPECT_EQ(valor(ids, 0, "id").toInt(), 5);
  EXPECT_EQ(valor(ids, 1, "id").toInt(), 9);
  const db::Rows v = linhas(*destinoDb, 1, QStringLiteral("SERVICO"));
  EXPECT_EQ(db::toMoney(valor(v, 0, "VALOR")), db::Money::fromUnits(123456789));
  EXPECT_TRUE(db::isNull(valor(v, 1, "VALOR")));
  const db::Rows f = linhas(*destinoDb, 3, QStringLiteral("NIVEL"));
  EXPECT_TRUE(db::toFlag(valor(f, 0, "CUSTO FIXO")));
  // False and null are kept apart: row 0 must be false and not null, row 1 null. Checking the flag
  // alone might miss a false that had become null.
  EXPECT_FALSE(db::toFlag(valor(f, 0, "CUSTO PRODUCAO")));
  EXPECT_FALSE(db::isNull(valor(f, 0, "CUSTO PRODUCAO")));
  EXPECT_TRUE(db::isNull(valor(f, 1, "CUSTO PRODUCAO")));
  // The next number follows the highest copied one.
  destinoDb->execute(QStringLiteral("mestre1"),
                     QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], unica) VALUES (?, 3)"),
                     {QStringLiteral("novo")});
  const db::Rows novo = destinoDb->select(QStringLiteral("mestre1"),
                                          QStringLiteral("SELECT [id] FROM [TIPOS DE SERVICOS] WHERE [SERVICO 1] = ?"),
                                          {QStringLiteral("novo")});
  ASSERT_EQ(novo.rowCount, 1);
  // The copied identities are 5 and 9, so the next row the database numbers must get 10. If the
  // copy left the counter where it was, new rows could be given numbers the copied rows already
  // hold.
  EXPECT_EQ(novo.values[0].toInt(), 10);
}

// The rights items copied from an origin an earlier version made, which
// lacks the items delivered since: the destination holds every item the
// program delivers, each once, and the origin's own rows as it has them.
TEST_P(HarboraExecucao, RightsItemsCopiedFromAnOlderOriginKeepTheItemsDeliveredSince) {
  // The rights table joins the declared ones for this test, and the origin gets it with its
  // delivered rows. The number of those seed rows is what the destination must hold after the
  // copy.
  security::declareSchema(declarado);
  const db::TableDef* itens = declarado.find(QStringLiteral("SENHAS"), QStringLiteral("ITENS DE SENHA"));
  tabelas.push_back(itens);
  db::installTables(*origemDb, {itens});
  const qint64 entregues = itens->seedRows.size();
  const QString senhas = QStringLiteral("senhas");
  // Six items are taken away from the origin, as if it had been made before they were delivered. A
  // plain replacement of the destination's rows would lose them there too.
  origemDb->execute(senhas, QStringLiteral("DELETE FROM [ITENS DE SENHA] WHERE nomefrm IN "
                                           "('cadfun', 'cadajud', 'LISTA', 'lista1', 'observacoes', 'listaequip')"));
  // One of the origin's own rows is changed, so the test can tell whether the copy keeps the
  // origin's settings or puts the delivered defaults over them.
  origemDb->execute(senhas, QStringLiteral("UPDATE [ITENS DE SENHA] SET Vendas = TRUE WHERE item = 'Ficha de Consenso'"));
  const auto conta = [&](const QString& onde) {
    destinoDb->openCatalog(senhas);
    return db::toInteger(destinoDb->select(senhas, QStringLiteral("SELECT COUNT(*) FROM [ITENS DE SENHA] WHERE ") + onde).values.at(0));
  };
  // The second pass copies onto a destination that already has the six items completed after the
  // first. The total must stay at the number delivered: completing the list must not add an item
  // twice.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez == 0 ? "first copy" : "second copy");
    const harbora::Execucao e = roda({QStringLiteral("ITENS DE SENHA;SENHAS")});
    ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
    EXPECT_EQ(e.resultado.copiadas, QStringList{QStringLiteral("senhas.itens de senha")});
    EXPECT_EQ(conta(QStringLiteral("1 = 1")), entregues);
    for (const char* f : {"cadfun", "cadajud", "LISTA", "lista1", "observacoes", "listaequip"})
      EXPECT_EQ(conta(QStringLiteral("nomefrm = '%1'").arg(QLatin1String(f))), 1) << f;
    EXPECT_EQ(conta(QStringLiteral("item = 'Ficha de Consenso' AND Vendas = TRUE")), 1);
  }
}

// The whole copy from an origin an earlier version made, which recorded no
// data step: the next start runs every step over the rows copied. From an
// origin that recorded them, the next start runs none again.
TEST_P(HarboraExecucao, TheWholeCopyOfAnOriginWithoutDataStepsHasThemRunAtTheNextStart) {
  // After these lines tabelas[4] is ESTRUTURA and tabelas[5] PASSOS DE ATUALIZACAO, and the test
  // refers to them by those indexes.
  core::declareSchema(declarado);
  for (const char* t : {"ESTRUTURA", "PASSOS DE ATUALIZACAO"})
    tabelas.push_back(declarado.find(QStringLiteral("mestre5"), QString::fromLatin1(t)));
  int vezes = 0;
  // The step counts its runs and gives a value to the components that have none. The counter shows
  // whether it ran, and the number of null values shows which rows it ran over.
  declarado.dataStep(QStringLiteral("teste: valor dos componentes"), [&vezes](db::Database& d) {
    ++vezes;
    d.execute(QStringLiteral("mestre1"), QStringLiteral("UPDATE [AGRUPA COMPONENTES] SET VALOR = 1 WHERE VALOR IS NULL"));
  });
  const QString mestre5 = QStringLiteral("mestre5");
  // The origin gets ESTRUTURA without the table of recorded steps, which is what makes it an
  // origin with no record of them.
  db::installTables(*origemDb, {tabelas[4]});
  origemDb->execute(mestre5, QStringLiteral("INSERT INTO ESTRUTURA (assinatura) VALUES ('anterior')"));
  db::insertRows(*origemDb, tabela(1), {QStringLiteral("SERVICO")}, {{QStringLiteral("S1")}, {QStringLiteral("S2")}});
  core::atualizaestrutura(*destinoDb, declarado);  // the server's first start, before the copy
  ASSERT_EQ(vezes, 1);
  // The whole copy, called directly because roda makes an update run. The steps table must be
  // among the copied ones even while the origin has none: that is how the server's own record of
  // the step is dropped.
  const auto copia = [&] {
    harbora::harbora().servidororigem = origemServidor();
    harbora::OpcoesExecucao opcoes;
    opcoes.corrida = harbora::Corrida::Toda;
    opcoes.declaradas = tabelas;
    QStringList todas;
    for (const db::TableDef* t : tabelas) todas << (t->name + u';' + t->catalog).toUpper();
    const harbora::Execucao e = harbora::executaatualizacao(pasta.path(), todas, opcoes);
    EXPECT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
    EXPECT_TRUE(e.resultado.copiadas.contains(QStringLiteral("mestre5.passos de atualizacao")));
    for (const QString& c : harbora::catalogosdosistema())
      if (destinoDb->catalogExists(c)) destinoDb->openCatalog(c);
  };
  const auto semvalor = [&] {
    return db::toInteger(destinoDb->select(QStringLiteral("mestre1"),
                                           QStringLiteral("SELECT COUNT(*) FROM [AGRUPA COMPONENTES] WHERE VALOR IS NULL"))
                             .values.at(0));
  };
  // S1 and S2 arrive without a value, so two nulls are counted. The start that follows runs the
  // step a second time and leaves none, and the start after that finds the step recorded and
  // leaves the counter at 2.
  copia();
  EXPECT_EQ(semvalor(), 2);
  core::atualizaestrutura(*destinoDb, declarado);
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(semvalor(), 0);
  core::atualizaestrutura(*destinoDb, declarado);
  EXPECT_EQ(vezes, 2);

  // An origin that had the step: its record comes with its rows.
  db::installTables(*origemDb, {tabelas[5]});
  // The origin's rows still have no value, since the step ran on the server alone. With the step
  // now recorded on the origin, the copy brings that record along, so the next start must leave
  // the counter at 2 and the two nulls as they are; that is how the test sees that the step was
  // skipped.
  origemDb->execute(mestre5, QStringLiteral("INSERT INTO [PASSOS DE ATUALIZACAO] (passo) VALUES ('teste: valor dos componentes')"));
  copia();
  core::atualizaestrutura(*destinoDb, declarado);
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(semvalor(), 2);
}

// A copy replaces the server's rows of a table whose rows become final
// (paid, settled), as the question before it said: they go under the
// copy's own undo, each recorded in the deletions table.
TEST_P(HarboraExecucao, TheCopyReplacesTheServersFinalRowsUnderItsOwnUndo) {
  // The rule is put on a copy of the declaration, so declarado keeps the table as it was. tabelas
  // then points to this local, which must live to the end of the test.
  db::TableDef componentes = tabela(1);
  componentes.finalRule = {QStringLiteral("[VALOR] > 0"), {QStringLiteral("VALOR")}, {{QStringLiteral("VALOR"), 1}}, std::nullopt};
  tabelas[1] = &componentes;
  roda({});
  db::installTables(*destinoDb, {&componentes});
  const QStringList colunas{QStringLiteral("SERVICO"), QStringLiteral("VALOR")};
  // A value of 5 makes the server's row final under the rule, so an ordinary delete would be
  // refused; the origin's row has 7 and takes its place in the copy.
  db::insertRows(*destinoDb, componentes, colunas, {{QStringLiteral("S1"), QVariant::fromValue(db::Money::fromUnits(5))}});
  db::insertRows(*origemDb, componentes, colunas, {{QStringLiteral("S2"), QVariant::fromValue(db::Money::fromUnits(7))}});
  const harbora::Execucao e = roda({QStringLiteral("AGRUPA COMPONENTES;MESTRE1")});
  ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  const db::Rows r = destinoDb->select(QStringLiteral("mestre1"), QStringLiteral("SELECT SERVICO FROM [AGRUPA COMPONENTES]"));
  EXPECT_EQ(r.rowCount == 1 ? r.values.at(0).toString() : QString(), QStringLiteral("S2"));
  const db::TableDef exclusoes = db::deletionsTable(destinoDb->backend(), QStringLiteral("mestre1"));
  // One row was replaced, so one deletion must be recorded under the copy's name. The table's name
  // depends on the backend, which is why it is asked for and quoted here instead of written out.
  EXPECT_EQ(
      db::toInteger(destinoDb
                        ->selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE desfazer = ?")
                                           .arg(db::quoteIdentifier(exclusoes.catalog), db::quoteIdentifier(exclusoes.name)),
                                       {QStringLiteral("cópia do Harbora")})
                        .values.at(0)),
      1);
}

// An origin an earlier version made holds a row twice under a key this
// version declares unique: the copy brings its rows over and keeps one of
// the two, the newest, as the schema update merges them, and the key is
// held again on the server.
TEST_P(HarboraExecucao, RowsTheOriginHoldsTwiceUnderAUniqueKeyComeOverOnce) {
  const db::TableDef* filtros = declarado.find(QStringLiteral("mestre1"), QStringLiteral("filtros"));
  tabelas.push_back(filtros);
  // The unique indexes are cleared on a copy of the declaration; with them the origin would refuse
  // the second of the twin rows.
  db::TableDef anterior = *filtros;
  anterior.uniqueIndexes.clear();
  db::installTables(*origemDb, {&anterior});
  const QStringList colunas{QStringLiteral("filtro"), QStringLiteral("tipo")};
  // The key ignores case, so "OBRA" and "obra" of type 1 are twins, while "OBRA" of type 2 stands
  // alone. Of the twins the one inserted later is kept, which gives "obra/1" and "OBRA/2" below.
  db::insertRows(*origemDb, anterior, colunas,
                 {{QStringLiteral("OBRA"), 1}, {QStringLiteral("obra"), 1}, {QStringLiteral("OBRA"), 2}});
  // The second copy meets a destination that already has the unique key in force and the merged
  // rows in place, and must end with the same two rows.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    const harbora::Execucao e = roda({QStringLiteral("FILTROS;MESTRE1")});
    ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
    const db::Rows r =
        destinoDb->select(QStringLiteral("mestre1"), QStringLiteral("SELECT filtro, tipo FROM filtros ORDER BY tipo, filtro"));
    QStringList l;
    for (int i = 0; i < r.rowCount; ++i)
      l << r.values.at(size_t(i * 2)).toString() + u'/' + r.values.at(size_t(i * 2 + 1)).toString();
    EXPECT_EQ(l, (QStringList{"obra/1", "OBRA/2"}));
  }
  // "Obra" of type 2 differs from the stored "OBRA" in case alone, so the key must refuse it. This
  // shows that the copy did not leave the key off after bringing the twins over.
  EXPECT_THROW(db::insertRows(*destinoDb, *filtros, colunas, {{QStringLiteral("Obra"), 2}}), db::DbError);
}

TEST_P(HarboraExecucao, ContactsReachTheOriginOnlyWhenCheckedByHand) {
  roda({});
  const QStringList colunas{QStringLiteral("codigo"), QStringLiteral("email"), QStringLiteral("nome"), QStringLiteral("cargo")};
  // Of these three contacts one may reach the origin: the second address has no "@", and the third
  // is the one the origin holds already, written in other letter case.
  db::insertRows(*destinoDb, tabela(0), colunas,
                 {{QStringLiteral("1"), QStringLiteral("novo@cliente.com"), QStringLiteral("Novo"), QVariant()},
                  {QStringLiteral("2"), QStringLiteral("sem-arroba"), QStringLiteral("Sem"), QStringLiteral("x")},
                  {QStringLiteral("3"), QStringLiteral("JA@ORIGEM.COM"), QStringLiteral("Já"), QStringLiteral("y")}});
  db::insertRows(*origemDb, tabela(0), colunas, {{QStringLiteral("9"), QStringLiteral("ja@origem.com"), QString(), QString()}});
  const auto contagem = [](db::Database& d, const db::TableDef& t) {
    return db::toInteger(d.select(t.catalog, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t.name)).values[0]);
  };
  harbora::harbora().servidororigem = origemServidor();
  harbora::harbora().pontoreinicio = {};
  // The unchecked run comes first, because the checked one adds a row to the origin for good. The
  // count there goes from 1 to 2, while the destination keeps its three contacts both times.
  for (const bool marcado : {false, true}) {
    SCOPED_TRACE(marcado);
    harbora::OpcoesExecucao opcoes;
    opcoes.declaradas = tabelas;
    opcoes.checardados = marcado;
    const harbora::Execucao e = harbora::executaatualizacao(pasta.path(), harbora::tabelaspadrao(), opcoes);
    ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
    EXPECT_EQ(e.resultado.emailsincluidos, marcado ? 1 : 0);
    EXPECT_EQ(contagem(*origemDb, tabela(0)), marcado ? 2 : 1);
    EXPECT_EQ(contagem(*destinoDb, tabela(0)), 3);
  }
  const db::Rows incluido = origemDb->select(QStringLiteral("emails"), QStringLiteral("SELECT [nome], [cargo] FROM [Emails] WHERE [email] = ?"),
                                             {QStringLiteral("novo@cliente.com")});
  ASSERT_EQ(incluido.rowCount, 1);
  EXPECT_EQ(incluido.values[0].toString(), QStringLiteral("Novo"));
  EXPECT_EQ(incluido.values[1].toString(), QString());
}

TEST_P(HarboraExecucao, OldRowsStayWhenTheOriginIsEmptyOrARowIsRefused) {
  roda({});
  const QStringList escolhida{QStringLiteral("AGRUPA COMPONENTES;MESTRE1")};
  db::insertRows(*destinoDb, tabela(1), {QStringLiteral("SERVICO"), QStringLiteral("VALOR")},
                 {{QStringLiteral("ANTIGO"), QVariant::fromValue(db::Money::fromUnits(10000))}});
  // The origin's table has no rows, and an empty table must not wipe out the server's: the run
  // succeeds, keeps the old row and names the table among those kept.
  const harbora::Execucao vazia = roda(escolhida);
  EXPECT_TRUE(vazia.ok());
  EXPECT_TRUE(vazia.resultado.mantidas.contains(QStringLiteral("mestre1.agrupa componentes")));
  EXPECT_EQ(linhas(*destinoDb, 1, QStringLiteral("SERVICO")).rowCount, 1);
  // An origin whose rows the destination's key refuses.
  origemDb->executeNative(QStringLiteral("DROP TABLE \"mestre1\".\"agrupa componentes\""));
  origemDb->executeNative(QStringLiteral("CREATE TABLE \"mestre1\".\"agrupa componentes\" (\"servico\" text, \"valor\" text)"));
  // Two rows share "S1", and this hand-made table has no key to stop that, while the destination's
  // key accepts one of them at most.
  origemDb->executeNative(QStringLiteral("INSERT INTO \"mestre1\".\"agrupa componentes\" VALUES ('S1', '1'), ('S1', '2')"));
  const harbora::Execucao recusada = roda(escolhida);
  // A refused row fails its table as a whole: the run reports one failure, headed by catalog and
  // table in capitals. The old row was to be replaced by this copy and must still be there
  // afterwards, so the removal and the inserts stand or fall together.
  EXPECT_FALSE(recusada.ok());
  ASSERT_EQ(recusada.falhas.size(), 1);
  EXPECT_TRUE(recusada.falhas[0].startsWith(QStringLiteral("MESTRE1.AGRUPA COMPONENTES: ")));
  EXPECT_NE(harbora::textofinal(recusada), QStringLiteral("Pronto!!"));
  const db::Rows r = linhas(*destinoDb, 1, QStringLiteral("SERVICO"));
  ASSERT_EQ(r.rowCount, 1);
  EXPECT_EQ(r.values[0].toString(), QStringLiteral("ANTIGO"));
}

TEST_P(HarboraExecucao, CheckpointResumesInItsCatalogAndIsClearedAtItsEnd) {
  // The point is written before the destination has a catalog. The run starts at MESTRE3, so the
  // three catalogs before it are not made, which is what makes the skipping visible.
  harbora::gravapontoreinicio(pasta.path(), {QStringLiteral("MESTRE3"), {}, {}});
  const harbora::Execucao e = roda({});
  ASSERT_TRUE(e.ok());
  for (const char* pulado : {"mestre", "mestre1", "mestre2"})
    EXPECT_FALSE(e.resultado.catalogoscriados.contains(QString::fromLatin1(pulado))) << pulado;
  EXPECT_TRUE(e.resultado.catalogoscriados.contains(QStringLiteral("emails")));
  // Reaching the end removes the file; otherwise the next run would skip the same catalogs again.
  EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath(QString::fromLatin1(harbora::ArquivoReinicio))));
  // A checkpoint in MESTRE1 at its second table skips only the first one there.
  roda({});
  // The second half looks at tables. Both the table before the point and the one at it are
  // dropped, with one of a later catalog: the run must make the last two again and leave AGRUPA
  // COMPONENTES missing, since it stands before the point.
  harbora::gravapontoreinicio(pasta.path(), {QStringLiteral("MESTRE1"), QStringLiteral("TIPOS DE SERVICOS"), {}});
  destinoDb->executeNative(QStringLiteral("DROP TABLE \"mestre1\".\"agrupa componentes\""));
  destinoDb->executeNative(QStringLiteral("DROP TABLE \"mestre1\".\"tipos de servicos\""));
  destinoDb->executeNative(QStringLiteral("DROP TABLE \"emails\".\"emails\""));
  const harbora::Execucao retomada = roda({});
  EXPECT_EQ(retomada.resultado.tabelascriadas,
            (QStringList{QStringLiteral("mestre1.tipos de servicos"), QStringLiteral("emails.emails")}));
  EXPECT_FALSE(db::tableExists(*destinoDb, QStringLiteral("mestre1"), QStringLiteral("AGRUPA COMPONENTES")));
}

TEST_P(HarboraExecucao, AStaleCheckpointStartsItsCatalogFromTheTop) {
  struct Caso {
    const char* nome;
    harbora::PontoReinicio ponto;
  } const casos[] = {
      {"a table no longer declared", {QStringLiteral("MESTRE1"), QStringLiteral("TABELA ANTIGA"), {}}},
      {"a catalog not in the list", {QStringLiteral("DICAS"), QStringLiteral("X"), {}}},
      {"a procedure checkpoint", {QStringLiteral("MESTRE1"), {}, QStringLiteral("calcula")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The tables are dropped before each case, so that a run from the top shows itself by making
    // "agrupa componentes", the first of the catalog. On the first pass none of them exists yet,
    // hence IF EXISTS.
    for (const char* t : {"agrupa componentes", "tipos de servicos", "nivel de centro de custo"})
      destinoDb->executeNative(QStringLiteral("DROP TABLE IF EXISTS \"mestre1\".%1").arg(db::quoteIdentifier(QString::fromLatin1(t))));
    harbora::gravapontoreinicio(pasta.path(), c.ponto);
    const harbora::Execucao e = roda({});
    ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
    EXPECT_TRUE(e.resultado.tabelascriadas.contains(QStringLiteral("mestre1.agrupa componentes")));
    // A point that could not be followed must be cleared like one that was, or it would be met
    // again at each later start.
    EXPECT_TRUE(harbora::lepontoreinicio(pasta.path()).vazio());
    destinoDb->openCatalog(QStringLiteral("mestre1"));
  }
}

TEST_P(HarboraExecucao, AStoppedRunKeepsItsCheckpointAndTheNextGoesOnFromIt) {
  roda({});
  destinoDb->executeNative(QStringLiteral("DROP TABLE \"emails\".\"emails\""));
  harbora::OpcoesExecucao opcoes;
  opcoes.declaradas = tabelas;
  int tabelasvistas = 0;
  opcoes.progresso = [&](const QString&, const QString&) { ++tabelasvistas; };
  // The progress call counts the tables and the stop is asked for once two have been seen, while
  // the run is still in MESTRE1. The dropped table of EMAILS lies further on, so it is still
  // missing when the run stops.
  opcoes.parar = [&] { return tabelasvistas == 2; };
  harbora::harbora().servidororigem = origemServidor();
  const harbora::Execucao parada = harbora::executaatualizacao(pasta.path(), {}, opcoes);
  EXPECT_TRUE(parada.resultado.parado);
  // A stopped run is not ok although it may have no failure to list, and its closing text must not
  // be the one of a finished run.
  EXPECT_FALSE(parada.ok());
  EXPECT_EQ(harbora::textofinal(parada), QStringLiteral("Processo interrompido"));
  const harbora::PontoReinicio ponto = harbora::lepontoreinicio(pasta.path());
  EXPECT_EQ(ponto.catalogo, QStringLiteral("MESTRE1"));
  // roda reads the point from disk and goes on. That "emails.emails" is the one table created
  // shows that the part the stopped run did not reach is done now.
  const harbora::Execucao seguinte = roda({});
  EXPECT_TRUE(seguinte.ok());
  EXPECT_EQ(seguinte.resultado.tabelascriadas, QStringList{QStringLiteral("emails.emails")});
}

TEST_P(HarboraExecucao, ProceduresAreResolvedNeverRun) {
  int corridas = 0;
  // Two procedures are registered: "calcula" has a body that counts its calls, "ausente" has none.
  // The run must find the first without calling it and report the second as its single failure.
  db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("calcula"), {}, [&](db::ProcedureCall&) { ++corridas; });
  db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("ausente"), {}, {});
  const harbora::Execucao e = roda({});
  EXPECT_EQ(corridas, 0);
  EXPECT_TRUE(e.resultado.procedimentosvistos.contains(QStringLiteral("mestre1.calcula")));
  ASSERT_EQ(e.falhas.size(), 1);
  EXPECT_TRUE(e.falhas[0].contains(QStringLiteral("ausente")));
}

TEST_P(HarboraExecucao, UnattendedRunLogsWithoutSecretsAndEndsWithItsOutcome) {
  core::writeSettingsFile(pasta.path(), {servidor(destino), 1, destino.settings().user, destino.settings().password,
                                         destino.settings().dataFolder});
  harbora::gravaservidorx(pasta.path(), origemServidor(), origem.settings().user, origem.settings().password);
  // The settings are now in the files alone. Emptying the global state makes the unattended run
  // read them from there, as a start without a window does.
  harbora::resetHarbora();
  ui::ScriptedDialogs nada;
  // Nobody is there to answer a box in an unattended run, so a dialog shown during it counts
  // against the test; the list of shown ones must be empty afterwards.
  nada.setStrict(true);
  ui::setDialogs(&nada);
  EXPECT_EQ(harbora::executaautomatico(pasta.path()), 0);
  ui::setDialogs(nullptr);
  EXPECT_TRUE(nada.shown().isEmpty());
  for (const char* catalogo : {"mestre", "mestre5", "senhas", "emails"}) {
    const bool existe = destinoDb->catalogExists(QString::fromLatin1(catalogo));
    EXPECT_TRUE(existe) << catalogo;
  }
  const QByteArray log = le(QDir(pasta.path()).filePath(QStringLiteral("harbora.log")));
  EXPECT_TRUE(log.contains("fim: Pronto!!")) << log.constData();
  for (const QString& senha : {destino.settings().password, origem.settings().password, QStringLiteral("segredo-do-login")}) {
    // An empty password is passed over, because the log contains the empty text in every case and
    // the check would fail without meaning.
    EXPECT_TRUE(senha.isEmpty() || !log.contains(senha.toUtf8()));
  }
  // A settings file naming no server: the run fails and says so.
  core::writeSettingsFile(pasta.path(), {QStringLiteral("127.0.0.1:1/nada"), 1, QStringLiteral("u"), QStringLiteral("s"),
                                         pasta.path()});
  harbora::resetHarbora();
  EXPECT_NE(harbora::executaautomatico(pasta.path()), 0);
}

TEST_P(HarboraExecucao, IniciarSavesTheLoginsAndRewritesServerDapOnlyAfterAnEdit) {
  core::writeSettingsFile(pasta.path(), {servidor(destino), 1, destino.settings().user, destino.settings().password,
                                         destino.settings().dataFolder});
  const QString dap = QDir(pasta.path()).filePath(QStringLiteral("server.dap"));
  harbora::harbora().servidororigem = origemServidor();
  // This stands for a password already stored. The form must leave its password box empty instead
  // of showing it, and it must not turn up in the origin file at the end.
  harbora::harbora().senhasql = QStringLiteral("guardada-no-arquivo");
  // The embedded database asks no login, but its settings file names one.
  const QString usuario = destino.settings().user.isEmpty() ? QStringLiteral("tarvendo") : destino.settings().user;
  harbora::harbora().usuariosql = usuario;
  harbora::frmftp f(pasta.path());
  f.Form_Load();
  EXPECT_TRUE(f.Text2[3]->text().isEmpty());
  ui::ScriptedDialogs dialogos;
  ui::setDialogs(&dialogos);
  const QByteArray antes = le(dap);
  // The file is made read-only for the first click, which comes without an edit being announced.
  // The run must go through and leave the bytes as they were; the permission is given back before
  // the second click, which does have to write.
  QFile::setPermissions(dap, QFile::ReadOwner);
  QString fim;
  f.Text2[3]->setText(destino.settings().password.isEmpty() ? QStringLiteral("x") : destino.settings().password);
  ASSERT_TRUE(f.CommandXPFree2_Click(&fim));
  EXPECT_EQ(le(dap), antes);
  QFile::setPermissions(dap, QFile::ReadOwner | QFile::WriteOwner);
  f.Text2[2]->setText(usuario);
  // The change handler is called by hand to mark the field as edited. The text is the same user
  // name as before: being edited is what leads to the rewrite, not a difference in the value.
  f.Text2_Changed(2);
  ASSERT_TRUE(f.CommandXPFree2_Click(&fim));
  ui::setDialogs(nullptr);
  EXPECT_EQ(fim, QStringLiteral("Pronto!!"));
  const QByteArray novo = le(dap);
  EXPECT_NE(novo, antes);
  EXPECT_TRUE(novo.startsWith(servidor(destino).toUtf8() + ';')) << novo.constData();
  EXPECT_TRUE(novo.contains(';' + usuario.toUtf8() + ';')) << novo.constData();
  EXPECT_FALSE(le(QDir(pasta.path()).filePath(QString::fromLatin1(harbora::ArquivoOrigem))).contains("guardada"));
}

TEST_P(HarboraExecucao, AKilledCopyLeavesTheTableWholeAndTheNextRunResumesThere) {
  roda({});
  const QStringList colunas{QStringLiteral("SERVICO"), QStringLiteral("VALOR")};
  db::insertRows(*destinoDb, tabela(1), colunas, {{QStringLiteral("ANTIGO"), QVariant()}});
  std::vector<QVariantList> muitas;
  // The names run from S000000 to S099999, so they are unique under the table's key, and there are
  // enough of them for the copy to report progress before it is done.
  for (int i = 0; i < 100000; ++i)
    muitas.push_back({QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0')), QVariant::fromValue(db::Money::fromUnits(i))});
  db::insertRows(*origemDb, tabela(1), colunas, muitas);
  const QStringList escolhida{QStringLiteral("AGRUPA COMPONENTES;MESTRE1")};
  harbora::harbora().servidororigem = origemServidor();
  harbora::harbora().pontoreinicio = {};

  // A run in a process of its own, killed while its copy is half written.
  ASSERT_TRUE(mortaem([&](const std::function<void()>& pare) {
    harbora::OpcoesExecucao opcoes;
    opcoes.declaradas = tabelas;
    // The progress call during the copy is the stop itself. It does not return, so the child is
    // killed with some rows written and the rest still to come.
    opcoes.andamento = [&](const QString&, qint64) { pare(); };
    harbora::executaatualizacao(pasta.path(), escolhida, opcoes);
  }));

  // The connection was opened before the fork and the kill; a new one is made, so that the check
  // reads what the killed process really left in the database.
  destinoDb.reset();
  destinoDb = destino.connect();
  const db::Rows depois = linhas(*destinoDb, 1, QStringLiteral("SERVICO"));
  ASSERT_EQ(depois.rowCount, 1);
  EXPECT_EQ(depois.values[0].toString(), QStringLiteral("ANTIGO"));
  // The old row alone is there, so the half-written copy was not kept, and the point names the
  // very table that was being copied. The next run therefore takes that table up again from its
  // beginning.
  EXPECT_EQ(harbora::lepontoreinicio(pasta.path()),
            (harbora::PontoReinicio{QStringLiteral("MESTRE1"), QStringLiteral("AGRUPA COMPONENTES"), {}}));

  const harbora::Execucao e = roda(escolhida);
  ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  EXPECT_FALSE(e.resultado.catalogoscriados.contains(QStringLiteral("mestre")));
  EXPECT_EQ(db::toInteger(destinoDb->select(QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*) FROM [AGRUPA COMPONENTES]")).values[0]),
            100000);
  EXPECT_TRUE(harbora::lepontoreinicio(pasta.path()).vazio());
}

TEST_P(HarboraExecucao, HostedServersUseTheirPrefixedCatalogs) {
  // SetUp has already loaded the configuration, so a key added to instalacao.ini now has no effect
  // until the file is synced and loaded again.
  QSettings ini(QDir(pasta.path()).filePath(QStringLiteral("instalacao.ini")), QSettings::IniFormat);
  ini.setValue(QStringLiteral("harbora/hospedado"), servidor(destino));
  ini.sync();
  harbora::carregaconfiguracao(pasta.path());
  const harbora::Execucao e = roda({});
  ASSERT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  // On a server listed as hosted the catalogs carry the "quilmar_" prefix. The plain name must not
  // exist beside it, or the run would have filled the wrong catalog.
  EXPECT_TRUE(e.resultado.catalogoscriados.contains(QStringLiteral("quilmar_mestre1")));
  EXPECT_TRUE(destinoDb->catalogExists(QStringLiteral("quilmar_emails")));
  EXPECT_FALSE(destinoDb->catalogExists(QStringLiteral("emails")));
}

TEST_P(HarboraExecucao, ADamagedCatalogShowsItsBoxAndEndsTheRun) {
  if (destino.settings().backend != db::Backend::Sqlite) GTEST_SKIP() << "a damaged file is the embedded database's";
  roda({});
  // The connection is closed before the file is overwritten; writing under an open database could
  // leave it reading pages it had already loaded.
  destinoDb.reset();
  QFile dano(QDir(destino.settings().dataFolder).filePath(QStringLiteral("mestre2.db")));
  ASSERT_TRUE(dano.open(QIODevice::WriteOnly));
  dano.write(QByteArray(8192, '\x5a'));
  dano.close();
  // mestre3 is removed so that a run that went on past the damaged mestre2 would have to create
  // it. Its absence from the created list below shows that the run ended there.
  QFile::remove(QDir(destino.settings().dataFolder).filePath(QStringLiteral("mestre3.db")));
  destinoDb = destino.connect();
  const harbora::Execucao e = roda({});
  EXPECT_FALSE(e.ok());
  EXPECT_TRUE(e.fatal);
  ASSERT_EQ(e.caixas.size(), 1u);
  EXPECT_EQ(e.caixas[0].linhas.value(0), QStringLiteral("Existem Arquivos Corrompidos!"));
  EXPECT_EQ(e.caixas[0].titulo, QStringLiteral("Erro"));
  EXPECT_FALSE(e.resultado.catalogoscriados.contains(QStringLiteral("mestre3")));
  // The damaged catalog was checked before the end: its damage reported, the file kept.
  ASSERT_EQ(e.reparos.size(), 1u);
  EXPECT_EQ(e.reparos[0].catalogo.toLower(), QStringLiteral("mestre2"));
  EXPECT_FALSE(e.reparos[0].reparado());
  // The file could not be repaired, so it must still hold the same 8192 bytes: a failed repair
  // does not replace or empty what is there.
  EXPECT_EQ(le(QDir(destino.settings().dataFolder).filePath(QStringLiteral("mestre2.db"))), QByteArray(8192, '\x5a'));
}

TEST_P(HarboraExecucao, TheWholeBaseIsChosenOnlyAfterTheQuestionAndSaysWhatItLeftForBasesDeDados) {
  harbora::harbora().servidororigem = origemServidor();
  loginsdoformulario();
  harbora::frmftp f(pasta.path());
  f.Form_Load();
  // "No" is tried first, while the destination has no catalog: after it "mestre" must still be
  // missing and the box unticked, which shows that nothing was done before the question was
  // answered. "Yes" then runs and leaves lasting results.
  for (const int resposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(resposta);
    ui::ScriptedDialogs dialogos;
    dialogos.expectQuestion(QStringLiteral("Os registros do servidor nas tabelas de referência (Niveis de Materiais, Materiais,"),
                            ui::ScriptedDialogs::Contains)
        .answer(resposta);
    ui::setDialogs(&dialogos);
    QString fim;
    const bool rodou = f.Command6_Click(&fim);
    ui::setDialogs(nullptr);
    EXPECT_TRUE(dialogos.questions().first().endsWith(QStringLiteral("Confirme?")));
    EXPECT_EQ(rodou, resposta == ui::vbYes);
    EXPECT_EQ(destinoDb->catalogExists(QStringLiteral("mestre")), resposta == ui::vbYes);
    // The hidden table of rights fines is among the chosen ones after a "Yes", although it has no
    // visible box to tick, so this button chooses more than the form's own ticks show.
    EXPECT_EQ(f.escolhidas().contains(QStringLiteral("MULTAS;SENHAS")), resposta == ui::vbYes);
    if (!rodou) {
      EXPECT_EQ(fim, QString());
      EXPECT_FALSE(f.Check1[1]->isChecked());
      continue;
    }
    // What was copied, what was not, and where the rest is copied.
    EXPECT_TRUE(fim.startsWith(QStringLiteral("Pronto!!\n\nCopiadas só as tabelas de referência: "))) << fim.toStdString();
    EXPECT_TRUE(fim.contains(QStringLiteral("Não foram copiados a empresa, os clientes, as notas")));
    EXPECT_TRUE(fim.contains(QStringLiteral("marque os catálogos em \"Bases de Dados\" e clique em \"Iniciar\"")));
    EXPECT_TRUE(f.Frame1->isVisibleTo(&f));
    // After the run the form stands ready for the copy the closing text points to: the frame with
    // the catalogs is shown and their boxes are ticked.
    for (const QCheckBox* c : f.Check1) EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
  }
}

TEST_P(HarboraExecucao, BasesDeDadosNamesTheServersSavesBacksUpMovesTheFilesAndPararStopsARun) {
  loginsdoformulario();
  roda({});
  // The server's audit log: a save, and a mere opening of a screen.
  db::Schema seguranca;
  security::declareSchema(seguranca);
  db::installTables(*destinoDb, {seguranca.find(QStringLiteral("mestre5"), QStringLiteral("eventos"))});
  // Two events of the same day: a save and the opening of a screen. The question is to quote what
  // was last saved on the server, so the first must appear in it and the second must not, though
  // it is the later one.
  for (const auto& [quando, acao] : {std::pair{QDateTime(QDate(2024, 5, 2), QTime(10, 22)), "Salvou Orçamento, 000123"},
                                     std::pair{QDateTime(QDate(2024, 5, 2), QTime(11, 0)), "Acessou Cadastro de Clientes"}})
    destinoDb->execute(QStringLiteral("mestre5"), QStringLiteral("INSERT INTO eventos (data, usuario, acao, formulario) VALUES (?, ?, ?, ?)"),
                       {quando, QStringLiteral("ADMIN"), QString::fromUtf8(acao), QStringLiteral("Orçamentos")});
  // A file of the origin's data folder that goes with the company.
  const bool pastanaorigem = harbora::origemembutida(origemServidor());
  const QString ambiente = QStringLiteral("11111111000191/nfe/certificado/AMBIENTE.TXT");
  if (pastanaorigem) {
    ASSERT_TRUE(QDir(origemServidor()).mkpath(QStringLiteral("11111111000191/nfe/certificado")));
    QFile a(QDir(origemServidor()).filePath(ambiente));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("1\r\n");
  }
  // The program declares mestre1's tables, which the origin holds empty; a
  // row the server holds where the origin has none is kept, and told.
  const EsquemaDoPrograma declaradas;
  db::schema() = declarado;
  db::installTables(*origemDb, declarado.tablesOf(QStringLiteral("mestre1")));
  db::insertRows(*destinoDb, tabela(1), {QStringLiteral("SERVICO")}, {{QStringLiteral("DO SERVIDOR")}});
  // A new machine: the home folder holds no backup folder yet.
  const CasaVazia casa;
  harbora::frmftp f(pasta.path());
  f.Form_Load();
  ASSERT_TRUE(f.Text4->text().startsWith(casa.dir.path() + QStringLiteral("/backup tarvendo/"))) << f.Text4->text().toStdString();
  f.Check1[1]->setChecked(true);
  // The day's folder is worked out with the same functions the form uses, from the path shown in
  // its field, so the test finds the backups without fixing their names.
  const QString dodia = harbora::pastadodia(harbora::pastadebackup(f.Text4->text()), ui::clock().today());
  const auto execucoes = [&dodia] { return QDir(dodia).entryList(QDir::Dirs | QDir::NoDotAndDotDot); };
  for (const int resposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(resposta);
    ui::ScriptedDialogs dialogos;
    dialogos.expectQuestion(QStringLiteral("Os registros do servidor nos catálogos MESTRE1 serão substituídos pelos da origem"),
                            ui::ScriptedDialogs::Contains)
        .answer(resposta);
    ui::setDialogs(&dialogos);
    QString fim;
    EXPECT_EQ(f.Command1_Click(&fim), resposta == ui::vbYes);
    ui::setDialogs(nullptr);
    const QString pergunta = dialogos.questions().first();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Últimas gravações no servidor:\n02/05/2024 10:22 ADMIN: Salvou Orçamento, 000123 (Orçamentos)\n")))
        << pergunta.toStdString();
    EXPECT_FALSE(pergunta.contains(QStringLiteral("Acessou")));
    EXPECT_TRUE(pergunta.contains(QStringLiteral("ficam no servidor com os seus registros, as tabelas sem registros na origem: ")))
        << pergunta.toStdString();
    EXPECT_TRUE(pergunta.contains(QStringLiteral("mestre1.agrupa componentes"))) << pergunta.toStdString();
    // The backup belongs to the confirmed copy: "No" leaves the day's folder without a run, and
    // "Yes" makes one before the server's rows are replaced.
    ASSERT_EQ(execucoes().size(), resposta == ui::vbYes ? 1 : 0);
    if (resposta == ui::vbYes) {
      EXPECT_TRUE(QFile::exists(dodia + execucoes()[0] + QStringLiteral("/MESTRE1.BCK")));
    }
    EXPECT_EQ(QFile::exists(QDir(destino.settings().dataFolder).filePath(ambiente)), resposta == ui::vbYes && pastanaorigem);
    if (resposta == ui::vbNo) {
      EXPECT_EQ(fim, QString());
      continue;
    }
    EXPECT_TRUE(fim.startsWith(QStringLiteral("Pronto!!\n\n"))) << fim.toStdString();
    EXPECT_TRUE(fim.contains(pastanaorigem ? QStringLiteral("Arquivos da pasta de dados copiados da origem: 1")
                                           : QStringLiteral("Copie da pasta de dados da origem para ")))
        << fim.toStdString();
    EXPECT_TRUE(fim.contains(QStringLiteral("Vazias na origem, mantidas no servidor com os seus registros: ")) &&
                fim.contains(QStringLiteral("mestre1.agrupa componentes")))
        << fim.toStdString();
    EXPECT_TRUE(fim.contains(QStringLiteral("O servidor como estava antes da cópia ficou no backup ") + dodia + execucoes()[0]))
        << fim.toStdString();
    // The origin's table is empty, so the server's single row is still there after a whole copy of
    // its catalog, as both the question and the closing text had said.
    EXPECT_EQ(linhas(*destinoDb, 1, QStringLiteral("SERVICO")).rowCount, 1);
  }
  // "Parar..." clicked while the run lets the window's events through.
  ui::ScriptedDialogs dialogos;
  ui::setDialogs(&dialogos);
  // The click waits in the event queue and is delivered once the run handles events, so it reaches
  // a run already under way. Called directly before the run, it would have nothing to stop.
  QTimer::singleShot(0, &f, [&f] { f.CommandXPFree8_Click(); });
  QString fim;
  EXPECT_TRUE(f.CommandXPFree2_Click(&fim));
  ui::setDialogs(nullptr);
  EXPECT_EQ(fim, QStringLiteral("Processo interrompido"));
  EXPECT_FALSE(f.CommandXPFree8->isVisible());
}

// The whole copy of catalog EMAILS ("Emails" ticked alone): the employees'
// mail accounts row by row, the sealed passwords opened with the origin's
// key and sealed again with the server's (a server origin's key cannot be
// reached: the run says which did not open), and a row the server alone
// held replaced, as the question says; the closing box counts the table.
TEST_P(HarboraExecucao, TheWholeCopyCarriesTheEmployeesMailAccountsAndReplacesTheServersOwn) {
  loginsdoformulario();
  roda({});
  const EsquemaDoPrograma declaradas;
  db::schema() = declarado;
  const QString senha = QStringLiteral("Fogo-Zero 2027!");
  const bool comchave = harbora::origemembutida(origemServidor());
  // The origin's account has a password sealed with the origin's own key. The server gets a
  // different account below, whose disappearance shows that the rows were replaced and not joined.
  db::insertRows(*origemDb, tabela(0), colunasdaconta(),
                 {conta("7", "oficina@fogozero.com.br", seladonaorigem(QStringLiteral("$email1$"), senha))});
  db::insertRows(*destinoDb, tabela(0), colunasdaconta(), {conta("9", "so-no-servidor@fogozero.com.br", QString())});
  const CasaVazia casa;
  harbora::frmftp f(pasta.path());
  f.Form_Load();
  f.Check1[7]->setChecked(true);
  ui::ScriptedDialogs dialogos;
  dialogos.expectQuestion(QStringLiteral("Os registros do servidor nos catálogos EMAILS serão substituídos pelos da origem"),
                          ui::ScriptedDialogs::Contains)
      .answer(ui::vbYes);
  ui::setDialogs(&dialogos);
  QString fim;
  EXPECT_TRUE(f.Command1_Click(&fim));
  ui::setDialogs(nullptr);
  // The question counts the rows about to be lost; the server holds one, the account the origin
  // does not know.
  EXPECT_TRUE(dialogos.questions().value(0).contains(QStringLiteral("Hoje o servidor tem 1 registros nessas tabelas")))
      << dialogos.questions().value(0).toStdString();

  const db::Rows contas = destinoDb->select(QStringLiteral("emails"), QStringLiteral("SELECT codigo, email, senha FROM [Emails]"));
  ASSERT_EQ(contas.rowCount, 1);
  EXPECT_EQ(db::toText(contas.values[1]), QStringLiteral("oficina@fogozero.com.br"));
  const QString guardada = db::toText(contas.values[2]);
  EXPECT_TRUE(fim.contains(QStringLiteral("Tabelas copiadas da origem: 1.")) && !fim.contains(QStringLiteral("emails.emails")))
      << fim.toStdString();
  // With the origin's key at hand, the stored text must open under the server's key and give the
  // password back. Without it the text arrives as it was sealed and stays unreadable, and the
  // closing text names the table so that somebody can type the password again.
  if (comchave) {
    EXPECT_EQ(common::abrecomchave(QStringLiteral("$email1$"), guardada), senha);
    EXPECT_TRUE(fim.startsWith(QStringLiteral("Pronto!!\n\n"))) << fim.toStdString();
    EXPECT_TRUE(fim.contains(QStringLiteral("Senhas seladas de novo com a chave do servidor: 1."))) << fim.toStdString();
  } else {
    EXPECT_TRUE(common::seladoilegivel(guardada));
    EXPECT_TRUE(fim.contains(QStringLiteral("emails.Emails: 1 senha(s) que a chave desta instalação não abre"), Qt::CaseInsensitive))
        << fim.toStdString();
  }
}

// An update run killed at a late catalog leaves its restart point. Only the
// update run resumes there, and says so before and after; the whole copy
// and the chosen tables' copy walk every catalog, carrying a client and a
// price changed meanwhile in an earlier one, and leave the point alone; the
// update run that goes to its end leaves none, on disk or in hand.
TEST_P(HarboraExecucao, OnlyTheUpdateRunResumesAtTheRestartPointAndTheCopiesCopyEverything) {
  loginsdoformulario();
  const db::TableDef* clientes = declarado.find(QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES"));
  std::vector<const db::TableDef*> declaradas = tabelas;
  declaradas.push_back(clientes);
  for (const char* t : {"CADASTRO DE POSTOS", "CHEQUES", "SALDO DEVEDOR"})
    declaradas.push_back(declarado.find(QStringLiteral("mestre4"), QString::fromLatin1(t)));
  // The first tables of the list were installed on the origin by SetUp, so the range starts behind
  // them: it covers the clients and the three tables of mestre4 added here.
  db::installTables(*origemDb, {declaradas.begin() + qsizetype(tabelas.size()), declaradas.end()});
  harbora::Harbora& h = harbora::harbora();
  h.servidororigem = origemServidor();
  h.pontoreinicio = {};
  // Unlike roda, this takes the kind of run as an argument and does not read the restart point
  // from disk, so the test decides what is in hand through h.pontoreinicio.
  const auto corre = [&](harbora::Corrida c, const QStringList& escolhidas,
                         const std::function<void(const QString&, const QString&)>& progresso = {}) {
    harbora::OpcoesExecucao o;
    o.corrida = c;
    o.declaradas = declaradas;
    o.progresso = progresso;
    return harbora::executaatualizacao(pasta.path(), escolhidas, o);
  };
  ASSERT_TRUE(corre(harbora::Corrida::Atualizacao, {}).ok());

  // The update run killed at mestre4's third table, in a process of its own.
  ASSERT_TRUE(mortaem([&](const std::function<void()>& pare) {
    int vistas = 0;
    // The count goes up for MESTRE4 alone, since && stops at the first false condition; the calls
    // for earlier catalogs pass without being counted.
    corre(harbora::Corrida::Atualizacao, {}, [&](const QString& catalogo, const QString&) {
      if (catalogo == QLatin1String("MESTRE4") && ++vistas == 3) pare();
    });
  }));
  const harbora::PontoReinicio ponto{QStringLiteral("MESTRE4"), QStringLiteral("CHEQUES"), {}};
  ASSERT_EQ(harbora::lepontoreinicio(pasta.path()), ponto);
  // The child had its own copy of memory, so nothing it did to the global state is seen here. The
  // point is put in hand by the test, as reading the file at a start would do.
  h.pontoreinicio = ponto;  // as the next start of Harbora reads it

  // Meanwhile at the origin: a new client and a service's price.
  db::insertRows(*origemDb, *clientes, {QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("CLIENTE")},
                 {{QStringLiteral("00077"), QStringLiteral("FOGO ZERO")}});
  const QStringList preco{QStringLiteral("SERVICO"), QStringLiteral("VALOR")};
  db::insertRows(*origemDb, tabela(1), preco, {{QStringLiteral("S1"), QVariant::fromValue(db::Money::fromCents(1234))}});
  const auto nodestino = [&](const db::TableDef& t, const QString& coluna) {
    destinoDb->openCatalog(t.catalog);
    return destinoDb->select(t.catalog, QStringLiteral("SELECT [%1] FROM [%2]").arg(coluna, t.name));
  };

  QStringList mestre1;
  for (const db::TableDef* t : declaradas)
    if (t->catalog == QLatin1String("mestre1")) mestre1 << (t->name + QStringLiteral(";MESTRE1")).toUpper();
  // The point in hand says MESTRE4, and the chosen tables are of mestre1, before it. If the whole
  // copy heeded the point, it would skip them and the new client would not arrive.
  const harbora::Execucao toda = corre(harbora::Corrida::Toda, mestre1);
  ASSERT_TRUE(toda.ok()) << toda.falhas.join(u'\n').toStdString();
  EXPECT_EQ(harbora::textofinal(toda), QStringLiteral("Pronto!!"));
  const db::Rows cliente = nodestino(*clientes, QStringLiteral("CLIENTE"));
  ASSERT_EQ(cliente.rowCount, 1);
  EXPECT_EQ(db::toText(cliente.values[0]), QStringLiteral("FOGO ZERO"));
  // The copy went to its end and must still leave the file as it was, because the update run that
  // was cut short has yet to be finished.
  EXPECT_EQ(harbora::lepontoreinicio(pasta.path()), ponto);

  // The price changes from 12,34 to 56,78 between the two copies, so the value on the destination
  // tells which copy brought it.
  origemDb->execute(QStringLiteral("mestre1"), QStringLiteral("UPDATE [AGRUPA COMPONENTES] SET VALOR = ?"),
                    {QVariant::fromValue(db::Money::fromCents(5678))});
  const harbora::Execucao escolhidas = corre(harbora::Corrida::Escolhidas, {QStringLiteral("AGRUPA COMPONENTES;MESTRE1")});
  EXPECT_EQ(harbora::textofinal(escolhidas), QStringLiteral("Pronto!!"));
  const db::Rows valor = nodestino(tabela(1), QStringLiteral("VALOR"));
  ASSERT_EQ(valor.rowCount, 1);
  EXPECT_EQ(db::toMoney(valor.values[0]), db::Money::fromCents(5678));
  EXPECT_EQ(harbora::lepontoreinicio(pasta.path()), ponto);
  EXPECT_EQ(h.pontoreinicio, ponto);

  // "Iniciar": the update run says where it resumes, and leaves no point.
  const EsquemaDoPrograma programa;
  db::schema() = declarado;
  harbora::frmftp f(pasta.path());
  f.Form_Load();
  EXPECT_EQ(f.Text3->text(), QStringLiteral("MESTRE4,CHEQUES,,"));
  ui::ScriptedDialogs dialogos;
  // The question lists what will be passed over: the four catalogs before MESTRE4 and the tables
  // there that stand before CHEQUES. The closing text repeats the list in the past tense, so a
  // partial run cannot be taken for a full one.
  dialogos.expectQuestion(QStringLiteral("A atualização recomeça em MESTRE4, tabela CHEQUES, onde a anterior foi interrompida: não "
                                        "serão percorridos os catálogos MESTRE, MESTRE1, MESTRE2, MESTRE3 e as tabelas de MESTRE4 "
                                        "antes de CHEQUES."));
  ui::setDialogs(&dialogos);
  QString fim;
  EXPECT_TRUE(f.CommandXPFree2_Click(&fim));
  EXPECT_EQ(fim, QStringLiteral("Retomada em MESTRE4, tabela CHEQUES, onde a anterior foi interrompida: não foram percorridos "
                                "nesta execução os catálogos MESTRE, MESTRE1, MESTRE2, MESTRE3 e as tabelas de MESTRE4 antes de "
                                "CHEQUES."));
  // Both places must be cleared. A point left in memory would make the next click of the same
  // window resume again, even with the file gone.
  EXPECT_TRUE(h.pontoreinicio.vazio());
  EXPECT_TRUE(harbora::lepontoreinicio(pasta.path()).vazio());
  EXPECT_EQ(f.Text3->text(), QString());  // no point: nothing to show
  // The second click has no point to follow, so no question is expected and the closing text is
  // the plain one.
  EXPECT_TRUE(f.CommandXPFree2_Click(&fim));
  ui::setDialogs(nullptr);
  EXPECT_EQ(fim, QStringLiteral("Pronto!!"));
  EXPECT_TRUE(dialogos.verifyAllConsumed()) << dialogos.failures().join(u'|').toStdString();
}

// The whole copy's closing box after a copy of 300 tables empty at both
// ends, one the server alone holds rows in, one copied and a mail account
// sealed again: it names the table kept, counts the rest, keeps its closing
// lines, and shows whole on the smallest station's screen, its OK button on it.
TEST_P(HarboraExecucao, TheWholeCopysClosingBoxFitsTheScreen) {
  loginsdoformulario();
  roda({});
  db::Schema programa;
  registers::declareSchema(programa);
  // The schema gets 300 tables named VAZIA 001 to VAZIA 300, beside MANTIDA and COPIADA. Naming
  // each of them in the closing text would make the box far taller than the screen.
  for (int i = 1; i <= 300; ++i)
    programa.table(QStringLiteral("mestre3"), QStringLiteral("VAZIA %1").arg(i, 3, 10, QLatin1Char('0'))).col(QStringLiteral("x"), db::ColumnType::Text, 10);
  for (const char* t : {"MANTIDA", "COPIADA"}) programa.table(QStringLiteral("mestre3"), QString::fromLatin1(t)).col(QStringLiteral("x"), db::ColumnType::Text, 10);
  const db::TableDef& mantida = *programa.find(QStringLiteral("mestre3"), QStringLiteral("MANTIDA"));
  const db::TableDef& copiada = *programa.find(QStringLiteral("mestre3"), QStringLiteral("COPIADA"));
  db::installTables(*origemDb, programa.tablesOf(QStringLiteral("mestre3")));
  // The destination gets MANTIDA alone before the copy, with a row the origin lacks; COPIADA has
  // its row on the origin. The two must fall into different groups of the closing text.
  db::installTables(*destinoDb, {&mantida});
  const EsquemaDoPrograma declaradas;
  db::schema() = programa;
  db::insertRows(*destinoDb, mantida, {QStringLiteral("x")}, {{QStringLiteral("do servidor")}});
  db::insertRows(*origemDb, copiada, {QStringLiteral("x")}, {{QStringLiteral("da origem")}});
  db::insertRows(*origemDb, tabela(0), colunasdaconta(),
                 {conta("7", "oficina@fogozero.com.br", seladonaorigem(QStringLiteral("$email1$"), QStringLiteral("s")))});
  const CasaVazia casa;
  harbora::frmftp f(pasta.path());
  f.Form_Load();
  for (const int i : {3, 7}) f.Check1[size_t(i)]->setChecked(true);
  ui::ScriptedDialogs dialogos;
  dialogos.expectQuestion(QStringLiteral("Confirme?"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  ui::setDialogs(&dialogos);
  QString fim;
  EXPECT_TRUE(f.Command1_Click(&fim));
  ui::setDialogs(nullptr);
  // The program's own tables of mestre3 are empty too.
  const qsizetype vazias = qsizetype(programa.tablesOf(QStringLiteral("mestre3")).size()) - 2;
  ASSERT_GE(vazias, 300);
  // Two tables count as copied, COPIADA and the mail accounts. The kept table is named, because
  // somebody may have to act on it; the empty ones appear as a number.
  for (const QString& linha : {QStringLiteral("Tabelas copiadas da origem: 2."), QStringLiteral("Vazias na origem e no servidor: %1.").arg(vazias),
                               QStringLiteral("Vazias na origem, mantidas no servidor com os seus registros: mestre3.mantida."),
                               QStringLiteral("O servidor como estava antes da cópia ficou no backup ")})
    EXPECT_TRUE(fim.contains(linha)) << linha.toStdString() << "\n" << fim.toStdString();
  EXPECT_EQ(fim.contains(QStringLiteral("Senhas seladas de novo com a chave do servidor: 1.")), harbora::origemembutida(origemServidor()));
  EXPECT_FALSE(fim.contains(QStringLiteral("vazia 001"))) << fim.toStdString();

  // The box as the form shows it.
  const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
  // The limits below mean something on a screen of this size only, so a platform chosen by the
  // caller with another one ends the test here.
  ASSERT_EQ(tela.size(), QSize(1366, 768));
  bool visto = false;
  whenModalIsUp([&](QWidget* janela) {
    auto* caixa = qobject_cast<QMessageBox*>(janela);
    ASSERT_NE(caixa, nullptr);
    // The checks sit in a callback that might not be called at all. This mark is examined after
    // the box has closed and fails the test if no box appeared.
    visto = true;
    EXPECT_LE(screenFrame(*caixa).height(), tela.height());
    EXPECT_EQ(caixa->findChild<QScrollArea*>(), nullptr) << "the text shows whole";
    for (QAbstractButton* b : caixa->buttons())
      EXPECT_TRUE(tela.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
    // msgBox returns when the box is closed, so the key press is needed to let the test go on.
    QTest::keyClick(caixa, Qt::Key_Return);
  });
  ui::ProductionDialogs().msgBox(fim, ui::vbInformation, QStringLiteral("Atualizar Sistema"));
  EXPECT_TRUE(visto);
}

// "Fazer Backup" on a new machine: the home folder holds no backup folder;
// every folder of the path is made, each run keeps its own, and the box
// says where the files are.
TEST_P(HarboraExecucao, FazerBackupFromAnEmptyHomeMakesItsFoldersAndSaysWhere) {
  loginsdoformulario();
  roda({});
  const CasaVazia casa;
  harbora::frmftp f(pasta.path());
  f.Form_Load();
  ui::ScriptedDialogs dialogos;
  ui::ScriptedShell shell;
  ui::setDialogs(&dialogos);
  ui::setShell(&shell);
  // Two backups on the same day must not overwrite each other: each run opens a folder of its own,
  // and the two paths are compared below.
  for (int vez = 0; vez < 2; ++vez) {
    dialogos.expectQuestion(QStringLiteral("Copie os arquivos!!\n") + casa.dir.path() + QStringLiteral("/backup tarvendo/"),
                            ui::ScriptedDialogs::Contains);
    EXPECT_TRUE(f.Command4_Click());
  }
  ui::setDialogs(nullptr);
  ui::setShell(nullptr);
  EXPECT_TRUE(dialogos.verifyAllConsumed()) << dialogos.failures().join(u'|').toStdString();
  ASSERT_EQ(shell.documents().size(), 2);
  EXPECT_NE(shell.documents()[0], shell.documents()[1]);
  for (const QString& feito : shell.documents()) {
    EXPECT_TRUE(dialogos.questions().contains(QStringLiteral("Copie os arquivos!!\n") + feito)) << feito.toStdString();
    EXPECT_TRUE(QFile::exists(feito + QStringLiteral("MESTRE1.BCK"))) << feito.toStdString();
    // The walk goes from the run's folder up to the first one below the home, checking that group
    // and others have no rights on them. cleanPath drops the closing slash first; without it
    // path() would strip just the slash and the same folder would be looked at twice. 0x0077
    // covers Qt's group and other bits.
    for (QString p = feito; p.size() > casa.dir.path().size() + 1; p = QFileInfo(QDir::cleanPath(p)).path())
      EXPECT_EQ(QFile::permissions(p) & 0x0077, QFile::Permissions()) << p.toStdString();
  }
}

// The company's mail password, sealed at the origin with the origin's own
// key, moved to the server and used to log in to a mail server on loopback.
// An embedded origin's key lies in its data folder: the password is sealed
// again with the server's key and logs in. A server origin's key cannot be
// reached: the run says which passwords did not open, and the mail client
// refuses to send with one, saying why, instead of trying an empty one.
TEST_P(HarboraExecucao, AMailPasswordSealedAtTheOriginLogsInAfterTheMoveOrIsToldToBeTypedAgain) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  const QString usuario = QStringLiteral("oficina@fogozero.com.br");
  const QString senha = QStringLiteral("Fogo-Zero 2027!");
  db::Schema empresas;
  company::declareSchema(empresas);
  // The table is declared in a local schema, and the pointer added to tabelas leads into it, so
  // empresas must stay in scope while the runs use the list.
  tabelas.push_back(empresas.find(QStringLiteral("mestre1"), QStringLiteral("EMPRESA")));
  db::installTables(*origemDb, {tabelas.back()});
  const bool comchave = harbora::origemembutida(origemServidor());
  const QString selada = seladonaorigem(QStringLiteral("$smtp1$"), senha);
  db::insertRows(*origemDb, *tabelas.back(), {QStringLiteral("NOME"), QStringLiteral("login"), QStringLiteral("senha")},
                 {{QStringLiteral("FOGO ZERO"), usuario, selada}});

  const harbora::Execucao e = roda({QStringLiteral("EMPRESA;MESTRE1")});
  destinoDb->openCatalog(QStringLiteral("mestre1"));
  const QString guardada = db::toText(destinoDb->select(QStringLiteral("mestre1"), QStringLiteral("SELECT senha FROM [EMPRESA]")).values.at(0));
  // A password that cannot be opened makes this run end as not ok, though the row itself was
  // copied: the failure is how the user learns which password to type again.
  EXPECT_EQ(e.ok(), comchave) << e.falhas.join(u'|').toStdString();
  if (comchave) {
    // The stored text must differ from the one sealed at the origin and must not hold the password
    // in the clear, so it was opened and sealed again on the way. The login below proves that it
    // was done with the right key.
    EXPECT_NE(guardada, selada);
    EXPECT_FALSE(guardada.contains(senha));
  } else {
    EXPECT_EQ(guardada, selada);
    EXPECT_TRUE(e.falhas.join(u'|').contains(QStringLiteral("EMPRESA: 1 senha(s) que a chave desta instalação não abre")))
        << e.falhas.join(u'|').toStdString();
  }

  // The company as the program loads it, sending through its account.
  testmail::Peer peer("smtp_test_peer.py", true, {QStringLiteral("--user"), usuario, QStringLiteral("--password"), senha});
  mail::clsSendMail m;
  QStringList falhas;
  int enviados = 0;
  QObject::connect(&m, &mail::clsSendMail::SendFailed, [&falhas](const QString& s) { falhas << s; });
  QObject::connect(&m, &mail::clsSendMail::SendSuccesful, [&enviados] { ++enviados; });
  m.setShowSuccess(false);
  m.setSMTPHost(QStringLiteral("127.0.0.1"));
  m.setSMTPPort(peer.port);
  m.setConnectTimeout(10);
  m.setMessageTimeout(10);
  // The peer shows a certificate of its own, which no public authority has signed, so the client
  // is told to trust that one; otherwise the TLS step would fail before the login.
  m.setTrustedCertificates(QSslCertificate::fromPath(peer.cert));
  m.setFrom(usuario);
  m.setRecipient(QStringLiteral("cliente@exemplo.com.br"));
  m.setSubject(QStringLiteral("Vistoria"));
  m.setMessage(QStringLiteral("Corpo"));
  m.setUseAuthentication(true);
  m.setUsuario(usuario);
  // The stored text goes through the program's own opening function. When it cannot be opened,
  // what comes out must make Send refuse, and not pass for an empty password.
  m.setPassword(common::decifrasenhasmtp(guardada));
  m.Send();
  if (comchave) {
    EXPECT_EQ(enviados, 1) << falhas.join(u'|').toStdString();
    EXPECT_TRUE(peer.log().contains(QStringLiteral("LOGIN ok"))) << peer.log().join(u'|').toStdString();
  } else {
    EXPECT_EQ(enviados, 0);
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_TRUE(falhas[0].startsWith(QString::fromUtf8(common::SegredoIlegivel().what()))) << falhas[0].toStdString();
    // The peer's log is empty, so the refusal came before a connection was made, and the message
    // given to the user starts with the reason and not with an answer from the mail server.
    EXPECT_TRUE(peer.log().isEmpty()) << peer.log().join(u'|').toStdString();
  }
}

// Liferafts an earlier version stored twice under one ship and serial, one
// with its checklists no. 1 and 7 and their lines, copied by catalog or by
// chosen tables: the copy brings every table over before it merges them,
// so it keeps the raft its checklists name, with them and their lines, as
// the structure update of the origin in place keeps them. A table the
// origin never had is no failure: the closing list names none.
TEST_P(HarboraExecucao, TwinRaftsCopiedKeepTheirChecklistsAsTheUpgradeInPlaceDoes) {
  marine::declareSchema(declarado);
  const QString mestre4 = QStringLiteral("mestre4");
  const std::vector<const db::TableDef*> marinha = declarado.tablesOf(mestre4);
  std::vector<const db::TableDef*> declaradas = tabelas;
  declaradas.insert(declaradas.end(), marinha.begin(), marinha.end());
  // The origin as the earlier version left it: no unique keys over the
  // rafts and their checklists, and no table of the invoices' tops.
  origemDb->createCatalog(mestre4);
  db::installTables(*origemDb, marinha);
  for (const char* nome : {"BALSAS DE CLIENTES", "LISTA DE VERIFICAÇÃO"}) {
    const db::TableDef* t = declarado.find(mestre4, QString::fromUtf8(nome));
    testsupport::semchaveunica(*origemDb, *t);
  }
  origemDb->executeNative(QStringLiteral("DROP TABLE %1.%2").arg(db::quoteIdentifier(mestre4), db::quoteIdentifier(QStringLiteral("TOPO INVOICE"))));
  // Inserts a raft of ship 1 with serial BS-100 and returns the number the database gave it. Two
  // calls give two rows alike in ship and serial and different in number; the checklists refer to
  // the first number.
  const auto balsa = [&] {
    return db::toInteger(origemDb->select(mestre4, QStringLiteral("INSERT INTO [BALSAS DE CLIENTES] ([numero navio], [numero balsa]) "
                                                                  "VALUES (1, 'BS-100') RETURNING [balsa numero]"))
                             .values.at(0));
  };
  const qint64 comlistas = balsa();
  balsa();
  // Each of the checklists 1 and 7 gets two lines, so four lines hang on the raft with number
  // comlistas. If the merge kept the other raft, these rows would name one that is gone.
  for (const int ordem : {1, 7}) {
    origemDb->execute(mestre4, QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM) VALUES (1, ?, ?)"), {comlistas, ordem});
    for (const char* produto : {"00001", "00002"})
      origemDb->execute(mestre4, QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO]) VALUES (1, ?, ?, ?)"),
                        {comlistas, ordem, QString::fromLatin1(produto)});
  }
  // The rafts, checklists and lines a database holds.
  const auto marinhade = [&](db::Database& d) {
    d.openCatalog(mestre4);
    QStringList l;
    for (const char* sql : {"SELECT [balsa numero], [numero navio], [numero balsa] FROM [BALSAS DE CLIENTES] ORDER BY [balsa numero]",
                            "SELECT NAVIO, BALSA, ORDEM FROM [LISTA DE VERIFICAÇÃO] ORDER BY NAVIO, BALSA, ORDEM",
                            "SELECT NAVIO, BALSA, ordem, [CODIGO PRODUTO] FROM [EQUIPAMENTOS BALSA] ORDER BY NAVIO, BALSA, ordem, [CODIGO PRODUTO]"}) {
      const db::Rows r = d.select(mestre4, QString::fromUtf8(sql));
      const size_t w = r.columns->list.size();
      for (size_t i = 0; i < size_t(r.rowCount); ++i) {
        QStringList c;
        for (size_t k = 0; k < w; ++k) c << db::toText(r.values[i * w + k]);
        l << c.join(u' ');
      }
      // The mark closes each of the three lists, so a row missing from one table and one too many
      // in the next cannot make two databases look alike.
      l << QStringLiteral("--");
    }
    return l;
  };
  QStringList todas, dabalsa;
  for (const db::TableDef* t : marinha) todas << (t->name + u';' + t->catalog).toUpper();
  for (const char* t : {"BALSAS DE CLIENTES", "LISTA DE VERIFICAÇÃO", "EQUIPAMENTOS BALSA"})
    dabalsa << (QString::fromUtf8(t) + QStringLiteral(";mestre4")).toUpper();
  harbora::harbora().servidororigem = origemServidor();
  std::vector<QStringList> copias;
  // The whole copy runs first and the chosen tables after it, onto the same destination. The
  // second must therefore replace what the first left and come to the same rows.
  for (const auto& [corrida, escolhidas] : {std::pair{harbora::Corrida::Toda, todas}, std::pair{harbora::Corrida::Escolhidas, dabalsa}}) {
    harbora::OpcoesExecucao opcoes;
    opcoes.corrida = corrida;
    opcoes.declaradas = declaradas;
    const harbora::Execucao e = harbora::executaatualizacao(pasta.path(), escolhidas, opcoes);
    EXPECT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
    // The missing table was asked for by the whole copy alone; the chosen list does not name it,
    // so it has no reason to report it. In neither case does it count as a failure.
    EXPECT_EQ(e.resultado.ausentes.contains(QStringLiteral("mestre4.topo invoice")), corrida == harbora::Corrida::Toda);
    copias.push_back(marinhade(*destinoDb));
  }
  // The origin's own upgrade, in place.
  db::installTables(*origemDb, marinha);
  // The origin is upgraded after both copies were taken, because the upgrade merges its twins:
  // done earlier, the copies would have had nothing to decide.
  const QStringList emlugar = marinhade(*origemDb);
  // One raft row is left, the one the checklists name. The filter finds raft rows alone, as the
  // other two lists do not show the serial number.
  EXPECT_EQ(emlugar.filter(QStringLiteral("BS-100")), QStringList{QStringLiteral("%1 1 BS-100").arg(comlistas)});
  for (const QStringList& c : copias) EXPECT_EQ(c, emlugar);
}

// Titles and certificates an earlier version stored twice, copied: the
// copy keeps what the structure update of the origin in place keeps. Of an
// unpaid title beside a twin paid in part, in either order, the part paid
// stays; certificate 0001/2024 of two orders stays each order's.
TEST_P(HarboraExecucao, TwinTitlesAndCertificatesCopiedKeepWhatTheUpgradeInPlaceKeeps) {
  workshop::declareSchema(declarado);
  const QString mestre1 = QStringLiteral("mestre1"), mestre5 = QStringLiteral("mestre5");
  const std::vector<const db::TableDef*> copiadas{declarado.find(mestre1, QStringLiteral("CONTAS A RECEBER")),
                                                  declarado.find(mestre1, QStringLiteral("CONTAS PAGAR")),
                                                  declarado.find(mestre5, QStringLiteral("certificados"))};
  std::vector<const db::TableDef*> declaradas = tabelas;
  declaradas.insert(declaradas.end(), copiadas.begin(), copiadas.end());
  origemDb->createCatalog(mestre5);
  db::installTables(*origemDb, copiadas);
  // The tables were installed as declared, and their unique keys have to go before rows that share
  // a key can be written.
  for (const db::TableDef* t : copiadas) testsupport::semchaveunica(*origemDb, *t);
  const QDateTime pago(QDate(2026, 3, 9), QTime(10, 0));
  // Both tables get the same four rows: A/1 open and then part paid, B/1 part paid and then open.
  // A part-paid title of 100 has 40 in money and a payment date, while PAGO is false on both
  // twins. Since the order differs, a merge that went by the first or the last row would get one
  // of the two codes wrong.
  for (const auto& [tabela, dinheiro] : {std::pair{"CONTAS A RECEBER", "VALOR EM DINHEIRO"}, std::pair{"CONTAS PAGAR", "VALOR PAGO EM DINHEIRO"}})
    for (const auto& [codigo, parcial] : {std::pair{"A/1", false}, {"A/1", true}, {"B/1", true}, {"B/1", false}})
      origemDb->execute(mestre1,
                        QStringLiteral("INSERT INTO [%1] (CODIGO, cnpj, [VALOR DESTA PARCELA], PAGO, [DATA DO PAGAMENTO], [%2]) "
                                       "VALUES (?, '1', 100, FALSE, ?, ?)")
                            .arg(QLatin1String(tabela), QLatin1String(dinheiro)),
                        {QString::fromLatin1(codigo), parcial ? QVariant(pago) : QVariant(QMetaType::fromType<QDateTime>()),
                         QVariant::fromValue(db::Money::fromUnits(parcial ? 40 : 0))});
  // The two certificates share the number and differ in service order, so they are no twins and
  // must both survive the merge.
  for (const auto& [ordem, executante] : {std::pair{"0000100001", "JOSE"}, std::pair{"0000200001", "RUI"}})
    origemDb->execute(mestre5, QStringLiteral("INSERT INTO certificados (numero, [ordem servico], executante) VALUES ('0001/2024', ?, ?)"),
                      {QString::fromLatin1(ordem), QString::fromLatin1(executante)});
  // What a database holds of them.
  const auto guardadas = [&](db::Database& d) {
    QStringList l;
    d.openCatalog(mestre1);
    for (const char* t : {"CONTAS A RECEBER", "CONTAS PAGAR"}) {
      // The payment date tells the twins apart once merged: a row without one reads "aberto", a
      // row with one "parcial".
      const db::Rows r = d.select(mestre1, QStringLiteral("SELECT CODIGO, CASE WHEN [DATA DO PAGAMENTO] IS NULL THEN 'aberto' ELSE 'parcial' END "
                                                          "FROM [%1] ORDER BY CODIGO").arg(QLatin1String(t)));
      for (size_t i = 0; i < size_t(r.rowCount); ++i) l << db::toText(r.values[2 * i]) + u' ' + db::toText(r.values[2 * i + 1]);
    }
    d.openCatalog(mestre5);
    const db::Rows c = d.select(mestre5, QStringLiteral("SELECT numero, [ordem servico], executante FROM certificados ORDER BY [ordem servico]"));
    for (size_t i = 0; i < size_t(c.rowCount); ++i)
      l << db::toText(c.values[3 * i]) + u' ' + db::toText(c.values[3 * i + 1]) + u' ' + db::toText(c.values[3 * i + 2]);
    return l;
  };
  QStringList escolhidas;
  for (const db::TableDef* t : copiadas) escolhidas << (t->name + u';' + t->catalog).toUpper();
  harbora::harbora().servidororigem = origemServidor();
  harbora::OpcoesExecucao opcoes;
  opcoes.corrida = harbora::Corrida::Escolhidas;
  opcoes.declaradas = declaradas;
  const harbora::Execucao e = harbora::executaatualizacao(pasta.path(), escolhidas, opcoes);
  EXPECT_TRUE(e.ok()) << e.falhas.join(u'\n').toStdString();
  const QStringList copia = guardadas(*destinoDb);
  // Here the origin gets its unique keys back over tables that hold twins. It succeeds if the
  // twins are merged before the keys are made; otherwise the database would refuse them.
  ASSERT_NO_THROW(db::installTables(*origemDb, copiadas));
  const QStringList emlugar = guardadas(*origemDb);
  // Six lines: A/1 and B/1 of the receivables, the same two of the payables, then the two
  // certificates by order. The upgrade in place is checked against this list first, so that copy
  // and upgrade cannot agree on a wrong result.
  const QStringList esperadas{QStringLiteral("A/1 parcial"), QStringLiteral("B/1 parcial"), QStringLiteral("A/1 parcial"),
                              QStringLiteral("B/1 parcial"), QStringLiteral("0001/2024 0000100001 JOSE"),
                              QStringLiteral("0001/2024 0000200001 RUI")};
  EXPECT_EQ(emlugar, esperadas);
  EXPECT_EQ(copia, esperadas);
}

// "Linhas Gêmeas", from the repair frame: the titles the structure update
// left stored twice in the installation, each group with its kept row
// first. The row a user deletes goes after the question, the other staying
// alone and unmarked, and the list no longer shows its group; No deletes
// nothing.
TEST_P(HarboraExecucao, TheTwinsListShowsEachGroupAndDeletesTheRowAUserChooses) {
  const EsquemaDoPrograma esquema;
  finance::declareSchema(db::schema());
  const db::TableDef* receber = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"));
  loginsdoformulario();
  roda({});
  const QString mestre1 = QStringLiteral("mestre1");
  db::installTables(*destinoDb, {receber});
  testsupport::semchaveunica(*destinoDb, *receber);
  // X1/1 is stored with 100 paid and 120 unpaid, so its twins differ in what a user has to decide
  // on. The two rows of X2/1 are alike in the values given.
  for (const auto& [codigo, valor, pago] : {std::tuple{"X1/1", 100, true}, {"X1/1", 120, false}, {"X2/1", 100, true}, {"X2/1", 100, true}})
    destinoDb->execute(mestre1, QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [VALOR DESTA PARCELA], PAGO) VALUES (?, '1', ?, ?)"),
                       {QString::fromLatin1(codigo), QVariant::fromValue(db::Money::fromUnits(valor)), pago});
  // With the twins in place, installing the table again must get past them: they stay stored and
  // are marked, which is what the list reads.
  db::installTables(*destinoDb, {receber});

  harbora::frmftp f(pasta.path());
  f.Form_Load();
  f.CommandXPFree5_Click();
  ui::ScriptedDialogs janela;
  bool vista = false;
  // The window opened by the button is modal, so what it holds is checked in this callback. The
  // flag is tested afterwards, in case it did not open.
  janela.expectModal(QStringLiteral("gemeas")).then([&](ui::FormBase& g) {
    vista = true;
    EXPECT_EQ(qobject_cast<harbora::gemeas*>(&g)->grupos().size(), 2u);
  });
  ui::setDialogs(&janela);
  EXPECT_TRUE(f.Gemeas->isVisibleTo(&f));
  EXPECT_TRUE(f.Gemeas_Click());
  ui::setDialogs(nullptr);
  EXPECT_TRUE(vista);

  harbora::gemeas lista(destinoDb.get());
  lista.load();
  ASSERT_EQ(lista.lista->topLevelItemCount(), 2);
  QTreeWidgetItem* x1 = lista.lista->topLevelItem(0);
  EXPECT_TRUE(x1->text(0).endsWith(QStringLiteral("X1/1"))) << x1->text(0).toStdString();
  ASSERT_EQ(x1->childCount(), 2);
  // The group's first row is the one kept, here the paid title, and the other is the twin. Its
  // text shows the amount, since 120,00 against 100,00 is what tells the two apart.
  EXPECT_EQ(x1->child(0)->text(1), QStringLiteral("mantida"));
  EXPECT_EQ(x1->child(0)->text(2), QStringLiteral("Sim"));
  EXPECT_EQ(x1->child(1)->text(1), QStringLiteral("gêmea"));
  EXPECT_TRUE(x1->child(1)->text(3).contains(QStringLiteral("VALOR DESTA PARCELA: 120,00"))) << x1->child(1)->text(3).toStdString();
  // Shown, each row's values stand whole in their column, what tells the
  // twins apart among them.
  lista.show();
  QCoreApplication::processEvents();
  for (int i = 0; i < x1->childCount(); ++i) {
    // The tree's model is asked for column 3 of row i under the first group: the inner index is
    // that group, the outer one the cell inside it.
    const QModelIndex valores = lista.lista->model()->index(i, 3, lista.lista->model()->index(0, 0));
    EXPECT_FALSE(ui::cellIsCut(*lista.lista, valores)) << x1->child(i)->text(3).toStdString();
  }
  lista.hide();
  for (const int resposta : {ui::vbNo, ui::vbYes}) {
    // The twin is selected again before each click, and by position, because the item pointer held
    // above would no longer be good once the list is filled anew.
    lista.lista->setCurrentItem(lista.lista->topLevelItem(0)->child(1));
    ui::ScriptedDialogs dialogos;
    dialogos.expectQuestion(QStringLiteral("Excluir esta linha de CONTAS A RECEBER?"), ui::ScriptedDialogs::Contains).answer(resposta);
    ui::setDialogs(&dialogos);
    EXPECT_EQ(lista.excluir_Click(), resposta == ui::vbYes);
    ui::setDialogs(nullptr);
  }
  // Group X1/1 is gone from the list, since a key with one row has nothing to decide, and X2/1 has
  // moved to the top.
  ASSERT_EQ(lista.lista->topLevelItemCount(), 1);
  EXPECT_TRUE(lista.lista->topLevelItem(0)->text(0).endsWith(QStringLiteral("X2/1")));
  const db::Rows x1s = destinoDb->select(mestre1, QStringLiteral("SELECT PAGO, [__gemea] FROM [CONTAS A RECEBER] WHERE CODIGO = 'X1/1'"));
  ASSERT_EQ(x1s.rowCount, 1);
  EXPECT_TRUE(db::toFlag(x1s.values.at(0)));
  // The row that stays loses its mark; a mark left behind would keep calling it a twin when it
  // stands alone.
  EXPECT_EQ(db::toInteger(x1s.values.at(1)), 0);

  // The last twin gone, the list says there is nothing left to decide.
  lista.lista->setCurrentItem(lista.lista->topLevelItem(0)->child(1));
  ui::ScriptedDialogs ultima;
  ultima.expectQuestion(QStringLiteral("Excluir esta linha de CONTAS A RECEBER"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  ui::setDialogs(&ultima);
  EXPECT_TRUE(lista.excluir_Click());
  ui::setDialogs(nullptr);
  EXPECT_TRUE(lista.grupos().empty());
  // The list is not left blank: it holds one line of text with no rows under it, while grupos() is
  // empty. Code that counts groups must therefore not go by the number of top lines.
  ASSERT_EQ(lista.lista->topLevelItemCount(), 1);
  EXPECT_EQ(lista.lista->topLevelItem(0)->text(0), QStringLiteral("Não há linhas gêmeas a decidir: cada chave tem uma só linha."));
  EXPECT_EQ(lista.lista->topLevelItem(0)->childCount(), 0);
  EXPECT_FALSE(lista.excluir->isEnabled());
}

// The rows an earlier version left naming a row no longer there (movements
// of a product deleted then) stand in "Linhas Gêmeas" below the twins, by
// naming table and value, and the list deletes none of them.
class HarboraNomes : public testsupport::DbTest {};

TEST_F(HarboraNomes, TheTwinsListShowsTheRowsThatNameARowNoLongerThere) {
  install([](db::Schema& s) {
    registers::declareSchema(s);
    purchasing::declareSchema(s);
  });
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  testsupport::escrevefinais(database(), [&] {
    // Two movements name product EX404, which MATERIAIS does not hold. They share table, column
    // and value, so the list shows them as one line counting 2 and not as two lines.
    for (int i = 0; i < 2; ++i)
      bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [TIPO MOVIMENTO], QUANTIDADE) VALUES ('EX404', 'E', 1)"));
  });
  harbora::gemeas lista(&database());
  lista.load();
  // No twins to decide, said as such, then the rows naming a missing one.
  ASSERT_EQ(lista.lista->topLevelItemCount(), 2);
  QTreeWidgetItem* topo = lista.lista->topLevelItem(1);
  EXPECT_EQ(topo->text(0), QStringLiteral("mestre1.MOVIMENTO ESTOQUE: linhas que nomeiam em MATERIAIS uma linha que não existe"));
  ASSERT_EQ(topo->childCount(), 1);
  EXPECT_EQ(topo->child(0)->text(1), QStringLiteral("2 linhas"));
  EXPECT_EQ(topo->child(0)->text(3), QStringLiteral("CODIGO DO PRODUTO: EX404"));
  EXPECT_FALSE(lista.excluir->isEnabled());
  lista.lista->setCurrentItem(topo->child(0));
  // The button is disabled, and its handler is called all the same with the line selected: it must
  // refuse by itself, and both movements must still be there.
  EXPECT_FALSE(lista.excluir_Click());
  EXPECT_EQ(db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO ESTOQUE]"))), 2);
}

// Bool() gives false and true, so each test of the fixture runs twice, once with the origin on the
// test backend and once with an embedded one. The names below tell the two runs apart in the
// results.
INSTANTIATE_TEST_SUITE_P(Origens, HarboraExecucao, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "OrigemEmbutida" : "OrigemNoBackend"; });

TEST(HarboraErros, TheErrorTableNamesEachFailure) {
  struct Caso {
    int numero;
    const char* primeira;
    bool fatal;
  };
  // The fatal mark decides whether a run may go on: a file in use or a read error leaves it unset,
  // while a corrupt file or a general failure sets it, as the damaged catalog's run shows by
  // ending there.
  const Caso casos[] = {{db::err::FileInUse, "O Arquivo Já Esta Em Uso!", false},
                        {db::err::DiskReadError, "Erro de Leitura em Disco!", false},
                        {db::err::CorruptFile, "Existem Arquivos Corrompidos!", true},
                        {db::err::GeneralFailure, "Ocorreu o Erro..: ", true}};
  for (const Caso& c : casos) {
    const harbora::MensagemErro m = harbora::mensagemdeerro(c.numero, QStringLiteral("texto"), QStringLiteral("0800"));
    ASSERT_FALSE(m.linhas.isEmpty());
    EXPECT_TRUE(m.linhas[0].startsWith(QString::fromUtf8(c.primeira))) << c.numero;
    EXPECT_EQ(m.fatal, c.fatal) << c.numero;
  }
  // The third argument closes the message for a general failure, so the last line must end with
  // it, even when the error's own text is empty.
  EXPECT_TRUE(harbora::mensagemdeerro(db::err::GeneralFailure, {}, QStringLiteral("0800")).linhas.last().endsWith(u"0800"));
}

class HarboraForm : public HarboraInicio {};

TEST_F(HarboraForm, UntouchedRunChoosesEmailsAndSelectAllLeavesHiddenBoxes) {
  harbora::iniciaharbora(dir.path());
  harbora::frmftp f(dir.path());
  f.Form_Load();
  EXPECT_EQ(f.lstDatBas->count(), 10);
  EXPECT_EQ(f.Text3->text(), QString());
  EXPECT_TRUE(f.Text2[5]->text().isEmpty());
  // With no box touched one table is chosen. The entries have the form "TABLE;CATALOG" in
  // capitals, the same that executaatualizacao takes.
  EXPECT_EQ(f.escolhidas(), QStringList{QStringLiteral("EMAILS;EMAILS")});
  f.show();
  f.Check10->setChecked(true);
  const QStringList todas = f.escolhidas();
  // Selecting everything must not reach the rights tables, whose boxes are hidden: their copy
  // would replace who may do what on the server without the user having seen it on the form.
  for (const char* oculta : {"MULTAS;SENHAS", "ITENS DE SENHA;SENHAS", "EVITARMENU;SENHAS"})
    EXPECT_FALSE(todas.contains(QString::fromLatin1(oculta))) << oculta;
  EXPECT_TRUE(todas.contains(QStringLiteral("MUNICIPIOS;MESTRE1")));
}

TEST_F(HarboraForm, EmptyDestinationLoginWarnsAndWritesNothing) {
  harbora::iniciaharbora(dir.path());
  // The start has just written this file, so it is removed here; finding it missing after the
  // click then shows that the refused run wrote nothing.
  QFile::remove(arquivo(harbora::ArquivoOrigem));
  harbora::frmftp f(dir.path());
  f.Form_Load();
  ui::ScriptedDialogs dialogos;
  ui::setDialogs(&dialogos);
  // Without a server.dap the destination's login is empty. The click must stop with one warning
  // and return false before it saves the logins or opens a connection.
  EXPECT_FALSE(f.CommandXPFree2_Click());
  ui::setDialogs(nullptr);
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_TRUE(dialogos.shown()[0].text.contains(QStringLiteral("Preenha Corretamente")));
  EXPECT_FALSE(QFile::exists(arquivo(harbora::ArquivoOrigem)));
}

}  // namespace
