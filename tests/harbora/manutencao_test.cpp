// Harbora's maintenance: every catalog backed up into a folder of its run
// inside the day's folder and restored from a folder the user chose, the checks before a restore, the
// repair of a catalog, and the transfer form's maintenance commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStandardPaths>

#include "harbora/catalogos.h"
#include "harbora/estado.h"
#include "harbora/execucao.h"
#include "harbora/frmftp.h"
#include "harbora/manutencao.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "support/program_state.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

namespace {

// A file that can't be opened reads as empty, the same as an empty one, so a test that compares
// contents has to assert first that the bytes it saved aren't empty, or two missing files would
// count as equal.
QByteArray le(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ReadWrite creates a missing file but does not truncate an existing one: the bytes replace what
// lies at `onde` and the rest of the file stays. That allows damage to be planted in the middle of
// a catalog, and it is why tests that replace a whole file remove it first. The ASSERT leaves just
// this helper, so the calling test goes on after a failure.
void escreve(const QString& arquivo, const QByteArray& bytes, qint64 onde = 0) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(onde);
  f.write(bytes);
}

// Catalog names are lower case here; the backup files carry them in capitals, as in MESTRE1.BCK.
const QString Mestre1 = QStringLiteral("mestre1");
const QString Emails = QStringLiteral("emails");

// Two catalogs of the test backend, each with one declared table.
class HarboraManutencao : public ::testing::Test {
 protected:
  // The order matters: the schema is declared before its tables are looked up, and the catalogs
  // are created before a row goes in. GUARDADO is the row that every backup of these tests holds,
  // so a restore that worked shows it.
  void SetUp() override {
    testsupport::resetProgramState();
    registers::declareSchema(declarado);
    agrupa = declarado.find(Mestre1, QStringLiteral("AGRUPA COMPONENTES"));
    contatos = declarado.find(Emails, QStringLiteral("Emails"));
    db = banco.connect();
    harbora::criabanco(*db, Mestre1, {agrupa});
    harbora::criabanco(*db, Emails, {contatos});
    inclui({QStringLiteral("GUARDADO")});
    // One label template in the data folder, so that a backup has something besides catalogs to
    // copy; the first test finds it again in `modelos` and in the run's folder.
    QDir(dados.path()).mkdir(QStringLiteral("templates"));
    escreve(QDir(dados.path()).filePath(QStringLiteral("templates/etiqueta.xml")), "<report/>");
    // pastadebackup returns the path with a closing slash, which lets the tests append names to
    // `pasta` directly.
    pasta = harbora::pastadebackup(backups.path());
  }
  // One row for each string, with SERVICO as the single column filled in.
  void inclui(const QStringList& servicos) {
    std::vector<QVariantList> linhas;
    for (const QString& s : servicos) linhas.push_back({s});
    db::insertRows(*db, *agrupa, {QStringLiteral("SERVICO")}, linhas);
  }
  // The rows come sorted by the query, so tests compare whole lists whatever the order of
  // insertion: DEPOIS comes before GUARDADO though it was added later.
  QStringList servicos() {
    QStringList r;
    for (const QVariant& v : db->select(Mestre1, QStringLiteral("SELECT [SERVICO] FROM [AGRUPA COMPONENTES] ORDER BY [SERVICO]")).values)
      r << db::toText(v);
    return r;
  }
  // Day and hour are passed in rather than read from the clock, which makes the run's folder
  // predictable: with the defaults it is backup180917/103000/ under `pasta`.
  harbora::ResultadoBackup backup(const QTime& hora = QTime(10, 30), const QStringList& catalogos = {Mestre1, Emails}) {
    return harbora::backupgeral(*db, pasta, catalogos, dados.path(), QDateTime(dia, hora));
  }

  db::Schema declarado;
  const db::TableDef* agrupa = nullptr;
  const db::TableDef* contatos = nullptr;
  // Declared before `db`, and therefore destroyed after it: the connection closes while the test
  // database still exists.
  testsupport::TestDatabase banco;
  std::unique_ptr<db::Database> db;
  QTemporaryDir backups, dados;
  QString pasta;
  const QDate dia{2017, 9, 18};
};

// Blank and relative choices give an empty string, which is how callers learn of a refusal.
// Accepted paths end in exactly one slash, whether or not one was typed, and the root stays a
// single slash.
TEST(HarboraPastaBackup, OnlyAnAbsolutePathIsABackupFolder) {
  struct Caso {
    const char* escolhida;
    const char* esperada;
  } const casos[] = {{"", ""}, {"   ", ""}, {"backup tarvendo", ""}, {"./x", ""}, {"/srv/backup", "/srv/backup/"},
                     {"/srv/backup/", "/srv/backup/"}, {"/", "/"}};
  for (const Caso& c : casos)
    EXPECT_EQ(harbora::pastadebackup(QString::fromLatin1(c.escolhida)), QString::fromLatin1(c.esperada)) << c.escolhida;
  // The day's folder is written day, month, two-digit year: 18 September 2017 gives 180917. The
  // run's folder is hour, minute and second, each padded to two digits, so 8:05:03 gives 080503.
  EXPECT_EQ(harbora::pastadodia(QStringLiteral("/srv/b/"), QDate(2017, 9, 18)), QStringLiteral("/srv/b/backup180917/"));
  EXPECT_EQ(harbora::pastadaexecucao(QStringLiteral("/srv/b/backup180917/"), QTime(8, 5, 3)), QStringLiteral("/srv/b/backup180917/080503/"));
  EXPECT_EQ(harbora::arquivodebackup(QStringLiteral("/srv/b/backup180917/"), Mestre1), QStringLiteral("/srv/b/backup180917/MESTRE1.BCK"));
}

TEST(HarboraPastaBackup, EachInstallationBacksUpIntoAFolderOfItsOwn) {
  // Builds the settings from the two values under test and keeps the user the same, so a
  // difference between results comes from the server or the data folder.
  const auto pasta = [](const char* servidor, const char* dados) {
    harbora::Harbora h;
    h.servidorsql = QString::fromLatin1(servidor);
    h.usuariosql = QStringLiteral("tarvendo");
    h.pastadados = QString::fromLatin1(dados);
    return harbora::pastadebackuppadrao(h);
  };
  // The embedded server's name loses its parentheses in the folder's name, and what follows the
  // hyphen tells installations apart.
  const QString um = pasta("(embutido)", "/srv/empresa1/banco de dados/");
  EXPECT_TRUE(um.startsWith(QDir::homePath() + QStringLiteral("/backup tarvendo/embutido-"))) << um.toStdString();
  EXPECT_TRUE(um.endsWith(u'/'));
  // The closing slash of the data folder must not count, or one installation would spread its
  // backups over two folders.
  EXPECT_EQ(pasta("(embutido)", "/srv/empresa1/banco de dados"), um);  // one folder, however written
  EXPECT_NE(pasta("(embutido)", "/srv/empresa2/banco de dados/"), um);
  // For a server the readable part is the database's name, taken from between the slash and the
  // question mark: db.local:5432/empresa?sslmode=verify-full gives empresa.
  const QString servidor = pasta("db.local:5432/empresa?sslmode=verify-full", "/srv/dados/");
  EXPECT_TRUE(servidor.contains(QStringLiteral("/backup tarvendo/empresa-"))) << servidor.toStdString();
  EXPECT_NE(pasta("db.local:5433/empresa", "/srv/dados/"), servidor);
  EXPECT_NE(pasta("outro.local/empresa", "/srv/dados/"), servidor);
}

// Follows two runs of one day through their whole life: each run has its own folder, the later one
// is moved elsewhere and restored, and then the earlier one is restored over it. The rows added
// between the steps tell which state came back.
TEST_F(HarboraManutencao, TwoBackupsOfOneDayBothRemainAndARestoreFromTheChosenFolderBringsOneBack) {
  harbora::ResultadoBackup b = backup(QTime(10, 30));
  ASSERT_TRUE(b.ok()) << b.falhas().join(u'|').toStdString();
  const QString primeira = b.pastaexecucao;
  // The permission checks that follow mask with 0x0077, the group and other bits of Qt's
  // permission flags; a zero result means that nobody but the owner has access.
  EXPECT_EQ(primeira, pasta + QStringLiteral("backup180917/103000/"));
  for (const QString& p : {pasta + QStringLiteral("backup180917/"), primeira})
    EXPECT_EQ(QFile::permissions(p) & 0x0077, QFile::Permissions()) << p.toStdString();
  EXPECT_EQ(b.modelos, QStringList{QStringLiteral("etiqueta.xml")});
  EXPECT_EQ(le(primeira + QStringLiteral("etiqueta.xml")), QByteArray("<report/>"));
  // Saved before the second run, to show later that the second run did not touch the first one's
  // file.
  const QByteArray dasdez = le(primeira + QStringLiteral("MESTRE1.BCK"));
  ASSERT_FALSE(dasdez.isEmpty());
  // Sets the two runs apart: SEGUNDO is in the 10:50 backup and missing from the 10:30 one.
  inclui({QStringLiteral("SEGUNDO")});
  b = backup(QTime(10, 50));
  ASSERT_TRUE(b.ok()) << b.falhas().join(u'|').toStdString();
  EXPECT_EQ(b.pastaexecucao, pasta + QStringLiteral("backup180917/105000/"));
  // No file under the temporary name may remain once a run has ended well.
  EXPECT_FALSE(QFile::exists(b.pastaexecucao + QStringLiteral("MESTRE1.BCK.tmp")));
  // The files hold the users' password hashes: their owner's alone.
  for (const char* f : {"MESTRE1.BCK", "EMAILS.BCK"})
    EXPECT_EQ(QFile::permissions(b.pastaexecucao + QLatin1String(f)) & 0x0077, QFile::Permissions()) << f;
  // The earlier run's files stay as they were, and so do they for a run of the same second.
  EXPECT_EQ(le(primeira + QStringLiteral("MESTRE1.BCK")), dasdez);
  // The folder 105000 exists already, so a run in the same second gets a numbered one, 105000-2,
  // instead of writing over it.
  EXPECT_EQ(backup(QTime(10, 50)).pastaexecucao, pasta + QStringLiteral("backup180917/105000-2/"));
  // `b` still describes the first 10:50 run, because the result of the repeated run was not stored
  // in it.
  EXPECT_TRUE(QFile::exists(b.pastaexecucao + QStringLiteral("MESTRE1.BCK")));

  // The files moved to a folder of the user's choice restore from there.
  QTemporaryDir outra;
  const QString escolhida = harbora::pastadebackup(outra.path());
  for (const char* f : {"MESTRE1.BCK", "EMAILS.BCK"})
    ASSERT_TRUE(QFile::rename(b.pastaexecucao + QLatin1String(f), escolhida + QLatin1String(f)));
  // Added after both backups, so it is in neither; if it survived the restore, the rows would have
  // been merged rather than replaced.
  inclui({QStringLiteral("DEPOIS")});
  // The check returns the catalogs it refuses, so an empty result means that both files can be
  // restored.
  EXPECT_TRUE(harbora::verificarestauracao(*db, escolhida, {Mestre1, Emails}).empty());
  for (const harbora::ResultadoCatalogo& r : harbora::restauracaogeral(*db, escolhida, {Mestre1, Emails}))
    EXPECT_TRUE(r.ok) << r.catalogo.toStdString() << r.erro.toStdString();
  // The state of 10:50: the first row and SEGUNDO, with DEPOIS gone.
  EXPECT_EQ(servicos(), (QStringList{QStringLiteral("GUARDADO"), QStringLiteral("SEGUNDO")}));
  // The safety copy holds the catalog as it was before the restore, for its owner alone.
  EXPECT_TRUE(QFile::exists(escolhida + QStringLiteral("MESTRE1.BCK.antes")));
  EXPECT_EQ(QFile::permissions(escolhida + QStringLiteral("MESTRE1.BCK.antes")) & 0x0077, QFile::Permissions());
  // verificaarquivo answers with the reason for refusal, so an empty text means the safety copy
  // could itself be restored as a backup of this catalog.
  EXPECT_TRUE(harbora::verificaarquivo(*db, Mestre1, escolhida + QStringLiteral("MESTRE1.BCK.antes")).isEmpty());
  // The ten-thirty run restores the day as it was then.
  EXPECT_TRUE(harbora::verificarestauracao(*db, primeira, {Mestre1, Emails}).empty());
  // Goes back past the restore just made, which shows that the order of restores is free: an older
  // run can follow a newer one.
  for (const harbora::ResultadoCatalogo& r : harbora::restauracaogeral(*db, primeira, {Mestre1, Emails}))
    EXPECT_TRUE(r.ok) << r.catalogo.toStdString() << r.erro.toStdString();
  // SEGUNDO disappears, since it was added after 10:30.
  EXPECT_EQ(servicos(), QStringList{QStringLiteral("GUARDADO")});
}

TEST_F(HarboraManutencao, EveryMissingFolderOfTheBackupPathIsMadeForItsOwnerAlone) {
  // A new machine: nothing of the backup folder exists yet.
  const QString raiz = QDir(backups.path()).filePath(QStringLiteral("backup tarvendo"));
  // Two missing levels above the day's folder, so that the intermediate ones must be created too
  // and not just the last.
  pasta = harbora::pastadebackup(raiz + QStringLiteral("/embutido-0a1b2c3d"));
  const harbora::ResultadoBackup b = backup();
  ASSERT_TRUE(b.ok()) << b.falhas().join(u'|').toStdString();
  EXPECT_TRUE(QFile::exists(b.pastaexecucao + QStringLiteral("MESTRE1.BCK")));
  // Each level is checked by itself, from the root down to the run's folder, because a parent open
  // to others would not show up in the permissions of its children.
  for (const QString& p : {raiz, raiz + QStringLiteral("/embutido-0a1b2c3d"), pasta + QStringLiteral("backup180917"), b.pastaexecucao})
    EXPECT_EQ(QFile::permissions(p) & 0x0077, QFile::Permissions()) << p.toStdString();
  // A file where a folder should be is told, and nothing is written.
  escreve(QDir(backups.path()).filePath(QStringLiteral("arquivo")), "x");
  // `arquivo` is a plain file, so no folder can be created below it and the run has to stop there.
  pasta = harbora::pastadebackup(QDir(backups.path()).filePath(QStringLiteral("arquivo/dentro")));
  const harbora::ResultadoBackup recusado = backup();
  EXPECT_FALSE(recusado.ok());
  EXPECT_TRUE(recusado.erro.startsWith(QStringLiteral("não foi possível criar a pasta "))) << recusado.erro.toStdString();
  // A failure of the folder goes into the run's own `erro`; the list of catalogs stays empty
  // because none was attempted.
  EXPECT_TRUE(recusado.catalogos.empty());
}

TEST_F(HarboraManutencao, AFailedRunLeavesTheEarlierRunsFilesAsTheyWere) {
  // The earlier good run, whose file must outlive the failure five minutes later.
  ASSERT_TRUE(backup(QTime(9, 0)).ok());
  const QString antes = pasta + QStringLiteral("backup180917/090000/MESTRE1.BCK");
  const QByteArray bytes = le(antes);
  ASSERT_FALSE(bytes.isEmpty());
  inclui({QStringLiteral("NOVO")});
  // One catalog that exists and one that doesn't: the run as a whole is not ok, yet `falhas` lists
  // just the one that failed, beginning with its name.
  const harbora::ResultadoBackup b = backup(QTime(9, 5), {Mestre1, QStringLiteral("naoexiste")});
  EXPECT_FALSE(b.ok());
  ASSERT_EQ(b.falhas().size(), 1);
  EXPECT_TRUE(b.falhas()[0].startsWith(QStringLiteral("naoexiste"))) << b.falhas()[0].toStdString();
  EXPECT_EQ(le(antes), bytes);
}

// Each case spoils the MESTRE1 file of a good backup, expects both the check and the direct
// restore to refuse it, and then puts the good bytes back for the next case. The EMAILS file stays
// good throughout, which is why exactly one refusal is expected.
TEST_F(HarboraManutencao, ADamagedOrForeignFileIsRefusedBeforeAnythingChanges) {
  const harbora::ResultadoBackup b = backup();
  ASSERT_TRUE(b.ok());
  const QString mestre1 = b.pastaexecucao + QStringLiteral("MESTRE1.BCK");
  const QByteArray bom = le(mestre1);
  // The cases remove the file first for two reasons: escreve would leave the tail of a longer file
  // behind its 4096 bytes, and QFile::copy refuses to write over an existing file.
  struct Caso {
    const char* nome;
    std::function<void()> estraga;
  } const casos[] = {
      {"not a backup", [&] { QFile::remove(mestre1); escreve(mestre1, QByteArray(4096, 'x')); }},
      {"another catalog's backup", [&] { QFile::remove(mestre1); QFile::copy(b.pastaexecucao + QStringLiteral("EMAILS.BCK"), mestre1); }},
      {"missing", [&] { QFile::remove(mestre1); }},
  };
  // A row the backup lacks: if a refused restore had changed anything, DEPOIS would be gone from
  // the list compared below.
  inclui({QStringLiteral("DEPOIS")});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.estraga();
    const auto recusados = harbora::verificarestauracao(*db, b.pastaexecucao, {Mestre1, Emails});
    ASSERT_EQ(recusados.size(), 1u);
    EXPECT_EQ(recusados[0].catalogo, Mestre1);
    EXPECT_FALSE(recusados[0].erro.isEmpty());
    // The restore of a single catalog refuses the file by itself, so it doesn't depend on the
    // caller having run the check first.
    EXPECT_FALSE(harbora::backuprestaura(*db, QStringLiteral("2"), Mestre1, mestre1).ok);
    EXPECT_EQ(servicos(), (QStringList{QStringLiteral("DEPOIS"), QStringLiteral("GUARDADO")}));
    // Removed before it is rewritten, so that no bytes of the spoiled file remain past the end of
    // the good ones.
    QFile::remove(mestre1);
    escreve(mestre1, bom);
  }
}

// --- repair -------------------------------------------------------------

class HarboraReparo : public HarboraManutencao {
 protected:
  // Adds S000000 to S002999 to GUARDADO, 3001 rows in all, enough to spread table and index over
  // many pages so that one page can be damaged while the others stay readable. The numbers are
  // padded to six digits so that each key is a fixed text to search for, such as S001500.
  void SetUp() override {
    HarboraManutencao::SetUp();
    // The boxes name the tables as the program declares them.
    programa = db::schema();
    // This schema is global to the program, so the earlier one is kept in `programa` and put back
    // by TearDown; otherwise later tests would see these declarations.
    db::schema() = declarado;
    QStringList muitos;
    for (int i = 0; i < 3000; ++i) muitos << QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
    inclui(muitos);
  }
  void TearDown() override { db::schema() = programa; }
  db::Schema programa;
  // The tests that write into the catalog's file skip themselves unless this holds, since on a
  // server there is no such file to reach.
  bool embutido() const { return db->backend() == db::Backend::Sqlite; }
  QString arquivo() const { return db->catalogFile(Mestre1); }
  // The first page of the file of `tipo` (0x0a index leaf, 0x0d table leaf)
  // holding `texto`.
  qint64 pagina(char tipo, const QByteArray& texto) {
    // Walks the file in pages of 4096 bytes and returns the page's offset, not its number: a match
    // on p = 1 gives 4096. Page 0 is skipped because it begins with the 100-byte file header, so
    // its first byte is not a page type. An incomplete last page is ignored, and -1 means that no
    // page matched.
    const QByteArray bytes = le(arquivo());
    for (qint64 p = 1; (p + 1) * 4096 <= bytes.size(); ++p) {
      const QByteArray pg = bytes.mid(p * 4096, 4096);
      if (pg[0] == tipo && pg.contains(texto)) return p * 4096;
    }
    return -1;
  }
  QTemporaryDir copias;
};

// Deleting rows leaves SQLite's file at its size, with the emptied pages kept for reuse;
// rebuilding the file is what gives the space back.
TEST_F(HarboraReparo, VacuumShrinksTheFileAfterDeletes) {
  if (!embutido()) GTEST_SKIP() << "the server's files are its own";
  db->execute(Mestre1, QStringLiteral("DELETE FROM [AGRUPA COMPONENTES] WHERE [SERVICO] <> ?"), {QStringLiteral("GUARDADO")});
  // Measured after the delete, so the shrinking seen later is the repair's work.
  const qint64 antes = QFileInfo(arquivo()).size();
  const harbora::ResultadoReparo r = harbora::reparabanco(*db, Mestre1, copias.path());
  EXPECT_TRUE(r.reparado()) << r.erro.toStdString() << r.restantes.join(u'|').toStdString();
  EXPECT_TRUE(r.danos.isEmpty());
  EXPECT_LT(QFileInfo(arquivo()).size(), antes);
  // The safety copy is as large as the file was before, which shows that it was made before the
  // rebuild.
  EXPECT_EQ(QFileInfo(r.copiaseguranca).size(), antes);
  EXPECT_EQ(servicos(), QStringList{QStringLiteral("GUARDADO")});
}

// Damage in the index alone can be mended, because the table still holds every value and the index
// can be built again from it.
TEST_F(HarboraReparo, AnOverwrittenIndexEntryIsRepaired) {
  if (!embutido()) GTEST_SKIP() << "the server's files are its own";
  const qint64 p = pagina(0x0a, "S001500");
  // Catches the -1 of a failed search, which would otherwise be used as a position in the file.
  ASSERT_GT(p, 0);
  // The page's offset plus the key's place within the page. Writing one T there turns S001500 into
  // T001500 in the index while the table keeps the original.
  const qint64 onde = p + le(arquivo()).mid(p, 4096).indexOf("S001500");
  escreve(arquivo(), "T", onde);
  const harbora::ResultadoReparo r = harbora::reparabanco(*db, Mestre1, copias.path());
  // `danos` tells what was found and stays filled after a successful repair; reparado() tells
  // whether the catalog is sound now.
  EXPECT_FALSE(r.danos.isEmpty());
  EXPECT_TRUE(r.reparado()) << r.erro.toStdString() << r.restantes.join(u'|').toStdString();
  // All 3000 numbered rows and GUARDADO: the repair may not lose any.
  EXPECT_EQ(servicos().size(), 3001);
}

// Three kinds of damage that rebuilding an index can't mend. In each the repair must own up to it,
// leave the catalog's file byte for byte as it was, and hand over an equally exact copy.
TEST_F(HarboraReparo, DamageToATableTheHeaderOrTheLengthIsReportedAndTheFileKept) {
  if (!embutido()) GTEST_SKIP() << "the server's files are its own";
  const QByteArray inteiro = le(arquivo());
  struct Caso {
    const char* nome;
    std::function<void()> estraga;
  } const casos[] = {
      {"a table page", [&] { escreve(arquivo(), QByteArray(4096, '\x5a'), pagina(0x0d, "S001500")); }},
      {"the header", [&] { escreve(arquivo(), QByteArray(100, '\0'), 0); }},
      {"truncated", [&] { QFile::resize(arquivo(), inteiro.size() / 2); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.estraga();
    // Read back after the damage, since this and not the sound file is what must remain.
    const QByteArray estragado = le(arquivo());
    const harbora::ResultadoReparo r = harbora::reparabanco(*db, Mestre1, copias.path());
    EXPECT_FALSE(r.reparado());
    EXPECT_FALSE(r.danos.isEmpty());
    EXPECT_EQ(le(arquivo()), estragado);
    EXPECT_EQ(le(r.copiaseguranca), estragado);
    // The whole file is replaced because the cases differ in length: the truncated one is half as
    // long as the others.
    QFile::remove(arquivo());
    escreve(arquivo(), inteiro);
  }
}

// The files of the catalog's folder, the catalog's own left out.
QStringList aolado(const QString& arquivo) {
  // Sorted by name, so two listings can be compared directly to find files left behind.
  QStringList r = QDir(QFileInfo(arquivo).path()).entryList(QDir::Files, QDir::Name);
  r.removeAll(QFileInfo(arquivo).fileName());
  return r;
}

TEST_F(HarboraReparo, ADamagedTableIsRecoveredIntoASoundFileAndTheDamagedOneKept) {
  if (!embutido()) GTEST_SKIP() << "only an embedded catalog is a file to recover";
  const QStringList antes = servicos();
  // Taken before the recovery, so whatever the recovery adds to the folder stands out.
  const QStringList outros = aolado(arquivo());
  escreve(arquivo(), QByteArray(4096, '\x5a'), pagina(0x0d, "S001500"));
  const QByteArray estragado = le(arquivo());
  // Recovery is for what the repair couldn't mend, so the test first makes sure that this damage
  // is of that kind.
  ASSERT_FALSE(harbora::reparabanco(*db, Mestre1, copias.path()).reparado());

  const harbora::ResultadoRecuperacao r = harbora::recuperabanco(*db, Mestre1, QStringLiteral(TARVENDO_SQLITE_MODULE));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  // The damaged file beside the catalog's, byte for byte, and nothing else left behind.
  EXPECT_TRUE(QFileInfo(r.danificado).fileName().startsWith(QStringLiteral("mestre1.db.danificado-"))) << r.danificado.toStdString();
  EXPECT_EQ(le(r.danificado), estragado);
  // The name is appended at the end and then sorted, to match the order in which aolado lists the
  // folder.
  QStringList esperados = outros + QStringList{QFileInfo(r.danificado).fileName()};
  esperados.sort();
  EXPECT_EQ(aolado(arquivo()), esperados);
  // Sound again, holding every row of the undamaged pages and nothing made up.
  const harbora::ResultadoReparo depois = harbora::reparabanco(*db, Mestre1, copias.path());
  EXPECT_TRUE(depois.reparado() && depois.danos.isEmpty()) << depois.danos.join(u'|').toStdString();
  const QStringList recuperados = servicos();
  // Something must be lost, but no more than a page's worth: of 3001 rows, between 2402 and 3000
  // may remain.
  EXPECT_LT(recuperados.size(), antes.size());
  EXPECT_GT(recuperados.size(), antes.size() - 600);
  // A recovery could also bring back garbage as rows, so each one must have existed before.
  for (const QString& s : recuperados) EXPECT_TRUE(antes.contains(s)) << s.toStdString();
  EXPECT_TRUE(recuperados.contains(QStringLiteral("GUARDADO")));
  // This key marked the page that was overwritten, so its row can't have been read.
  EXPECT_FALSE(recuperados.contains(QStringLiteral("S001500")));
}

// A table's damage the repair cannot mend is told in the house's words,
// naming the table and what the user can do, in a few lines; its copy of
// the catalog went to a folder of the user's own and went with it.
TEST_F(HarboraReparo, ADamagedTableIsToldByItsNameAndTheRepairsCopyLeavesNothingBehind) {
  if (!embutido()) GTEST_SKIP() << "the server's damage is amcheck's, told in its own test";
  escreve(arquivo(), QByteArray(4096, '\x5a'), pagina(0x0d, "S001500"));
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  // Lists files and folders alike, so a copy left behind is noticed in either form.
  const auto copiasnocache = [&] { return QDir(cache).entryList({QStringLiteral("reparo-*")}, QDir::Dirs | QDir::Files); };
  const QStringList antes = copiasnocache();
  const harbora::ResultadoReparo r = harbora::reparaempastaprivada(*db, Mestre1);
  ASSERT_FALSE(r.reparado());
  // Damage that was found is not an error of the repair: `erro` stays empty, and the text is made
  // from the damage itself.
  ASSERT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
  EXPECT_EQ(harbora::textodoreparo(r, *db),
            QStringLiteral("O catálogo mestre1 tem danos que a reparação não corrige, na tabela AGRUPA COMPONENTES. O arquivo do "
                           "catálogo foi mantido como estava: recupere as linhas que puderem ser lidas num arquivo novo, ou "
                           "restaure um backup."));
  // The copy was removed along with its folder, so the result must not point to it.
  EXPECT_TRUE(r.copiaseguranca.isEmpty());
  EXPECT_EQ(copiasnocache(), antes);
}

// Recovered into a new file, the catalog's closing box tells how many rows
// of which table could not be read, of how many it held: the rows of the
// damaged page, counted by the keys around it. A sound file loses none.
TEST_F(HarboraReparo, ARecoveryTellsHowManyRowsOfWhichTablesItCouldNotRead) {
  if (!embutido()) GTEST_SKIP() << "only an embedded catalog is a file to recover";
  const QStringList antes = servicos();
  // The sound case comes first: comparing the catalog with its own copy must report no loss, or
  // the counts after real damage would mean nothing.
  const QString copia = copias.filePath(QStringLiteral("sao.db"));
  ASSERT_TRUE(QFile::copy(arquivo(), copia));
  EXPECT_TRUE(harbora::linhasperdidas(Mestre1, copia, arquivo()).empty());

  escreve(arquivo(), QByteArray(4096, '\x5a'), pagina(0x0d, "S001500"));
  const harbora::ResultadoRecuperacao r = harbora::recuperabanco(*db, Mestre1, QStringLiteral(TARVENDO_SQLITE_MODULE));
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  // Counted from the rows themselves, independently of linhasperdidas, so that its figure can be
  // checked against this one.
  const qint64 perdidas = antes.size() - servicos().size();
  ASSERT_GT(perdidas, 0);
  const std::vector<harbora::LinhasPerdidas> l = harbora::linhasperdidas(Mestre1, r.danificado, arquivo());
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].tabela, QStringLiteral("AGRUPA COMPONENTES"));
  EXPECT_EQ(l[0].perdidas, perdidas);
  // The total is what the table held before the damage, 3001, although the damaged page can't be
  // read any more; the Brazilian format shows it as 3.001.
  EXPECT_EQ(l[0].total, antes.size());
  EXPECT_EQ(harbora::textodarecuperacao(Mestre1, r.danificado, l),
            QStringLiteral("Catálogo mestre1 recuperado com as linhas que puderam ser lidas.\nNão puderam ser lidas:\n"
                           "- AGRUPA COMPONENTES: até %1 de 3.001 linhas\nO arquivo danificado ficou em %2.")
                .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(perdidas), r.danificado));
}

TEST_F(HarboraReparo, ARecoveryThatCannotRunLeavesTheFileAsItWas) {
  if (!embutido()) GTEST_SKIP() << "only an embedded catalog is a file to recover";
  escreve(arquivo(), QByteArray(4096, '\x5a'), pagina(0x0d, "S001500"));
  const QByteArray estragado = le(arquivo());
  const QStringList outros = aolado(arquivo());
  // PATH belongs to the whole process, so the original is kept to be put back after each attempt.
  const QByteArray caminho = qgetenv("PATH");
  // An empty folder as the whole PATH makes the sqlite3 shell impossible to find, even on a
  // machine that has it.
  QTemporaryDir vazia;
  // Each case takes away one of the two things a recovery needs and leaves the other in place, so
  // the message has to name the right one.
  struct Caso {
    const char* nome;
    QString modulo;
    QByteArray path;
    const char* erro;
  } const casos[] = {
      {"the module missing", copias.filePath(QStringLiteral("tarvendo_sqlite.so")), caminho, "tarvendo_sqlite.so não foi encontrado"},
      {"the shell missing", QStringLiteral(TARVENDO_SQLITE_MODULE), QFile::encodeName(vazia.path()), "sqlite3 não foi encontrado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    qputenv("PATH", c.path);
    const harbora::ResultadoRecuperacao r = harbora::recuperabanco(*db, Mestre1, c.modulo);
    // Put back before the checks, so that a failed one can't leave the rest of the program with
    // the empty PATH.
    qputenv("PATH", caminho);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.erro))) << r.erro.toStdString();
    // No damaged file is named because none was set aside: the catalog is still in its place, and
    // the folder's listing hasn't changed.
    EXPECT_TRUE(r.danificado.isEmpty());
    EXPECT_EQ(le(arquivo()), estragado);
    EXPECT_EQ(aolado(arquivo()), outros);
  }
}

// Reparar on a damaged table asks before any recovery: No leaves the file
// as it is, and so does Yes where the program finds no SQLite module
// beside itself (a test program's folder holds none).
TEST_F(HarboraReparo, ReparAsksBeforeARecoveryAndReportsWhyItCouldNotRun) {
  if (!embutido()) GTEST_SKIP() << "only an embedded catalog is a file to recover";
  // The settings are global too, so they are cleared and then pointed at the test database's data
  // folder before the form loads.
  harbora::resetHarbora();
  harbora::Harbora& h = harbora::harbora();
  h.nomesbancos = harbora::catalogosdosistema();
  h.servidorsql = QStringLiteral("(embutido)");
  h.pastadados = banco.settings().dataFolder;
  harbora::frmftp f{copias.path()};
  f.Form_Load();
  ui::ScriptedDialogs dialogos;
  ui::setDialogs(&dialogos);
  // The form lists the catalogs in capitals, though the messages below name them in lower case.
  const QList<QListWidgetItem*> itens = f.lstDatBas->findItems(QStringLiteral("MESTRE1"), Qt::MatchExactly);
  ASSERT_EQ(itens.size(), 1);
  f.lstDatBas->setCurrentItem(itens[0]);
  // The file is damaged after the form has loaded and the catalog was chosen, so the click on
  // Reparar is what meets the damage.
  escreve(arquivo(), QByteArray(4096, '\x5a'), pagina(0x0d, "S001500"));
  const QByteArray estragado = le(arquivo());
  const QString pergunta = QStringLiteral("Deseja recuperar o catálogo mestre1 num arquivo novo? O arquivo danificado ficará guardado ao lado.");
  const QString backup = QStringLiteral("Deseja fazer o backup agora?");
  // Both answers share the start, the damage told and then the question about recovering, and the
  // end, the offer of a backup. Yes adds the report of the failed recovery in between. The
  // expectations are queued in that order before the click.
  for (const int resposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(resposta);
    dialogos.expectQuestion(QStringLiteral("O catálogo mestre1 tem danos que a reparação não corrige, na tabela AGRUPA COMPONENTES."),
                            ui::ScriptedDialogs::Contains);
    dialogos.expectQuestion(pergunta).answer(resposta);
    if (resposta == ui::vbYes) dialogos.expectQuestion(QStringLiteral("A recuperação de mestre1 falhou"), ui::ScriptedDialogs::Contains);
    dialogos.expectQuestion(backup).answer(ui::vbNo);
    // False for both answers, since the catalog is still damaged either way.
    EXPECT_FALSE(f.CommandXPFree3_Click());
    EXPECT_TRUE(dialogos.verifyAllConsumed()) << dialogos.failures().join(u'|').toStdString();
    EXPECT_EQ(le(arquivo()), estragado);
    // No copy of the catalog is left in the program's folder, which the network shares.
    EXPECT_TRUE(QDir(copias.path()).entryList({QStringLiteral("*.reparo")}, QDir::Files).isEmpty());
  }
  // The last round answered Yes, so the final entry is the offer of a backup and the one before it
  // is the failure, which must give the reason.
  EXPECT_TRUE(dialogos.questions().value(dialogos.questions().size() - 2).contains(QStringLiteral("tarvendo_sqlite.so não foi encontrado")))
      << dialogos.questions().join(u'|').toStdString();
  // `dialogos` is local to this test; the global pointer has to be cleared before it goes out of
  // scope.
  ui::setDialogs(nullptr);
}

// amcheck itself needs the administrator to install it; where the test
// cluster lacks it, stand-ins of its two checks in the extensions' schema
// answer as it would, sound or with the error it raises.
TEST_F(HarboraReparo, AmcheckFindsASoundSchemaAndReportsDamagedIndexesAndHeaps) {
  if (embutido()) GTEST_SKIP() << "amcheck is the server's";
  // With no checks to run, the repair must say so in `erro` instead of passing the catalog as
  // sound.
  EXPECT_FALSE(harbora::reparabanco(*db, Mestre1, copias.path()).erro.isEmpty()) << "no checks installed: no repair claimed";
  bool real = true;
  try {
    db->executeNative(QStringLiteral("CREATE EXTENSION IF NOT EXISTS amcheck SCHEMA ext"));
  } catch (const db::DbError&) {
    real = false;
  }
  // Replaces the index check with one whose body is the given text: an empty body returns quietly,
  // as for a sound index, and a RAISE reports damage.
  const auto indice = [&](const char* corpo) {
    db->executeNative(QStringLiteral("CREATE OR REPLACE FUNCTION ext.bt_index_check(regclass) RETURNS void LANGUAGE plpgsql AS $f$BEGIN %1 END$f$")
                          .arg(QLatin1String(corpo)));
  };
  const auto heap = [&](const char* linhas) {
    db->executeNative(QStringLiteral("CREATE OR REPLACE FUNCTION ext.verify_heapam(regclass) RETURNS TABLE(blkno bigint, offnum integer, "
                                     "attnum integer, msg text) LANGUAGE sql AS $f$%1$f$")
                          .arg(QLatin1String(linhas)));
  };
  if (!real) {
    indice("");
    // Right columns and no rows, which is the answer for a sound table.
    heap("SELECT 0::bigint, 0, 0, ''::text WHERE false");
  }
  harbora::ResultadoReparo r = harbora::reparabanco(*db, Mestre1, copias.path());
  EXPECT_TRUE(r.reparado()) << r.erro.toStdString() << r.restantes.join(u'|').toStdString();
  EXPECT_TRUE(r.danos.isEmpty());
  EXPECT_EQ(servicos().size(), 3001);
  if (real) return;  // damage cannot be injected into the real checks here

  // XX002 is PostgreSQL's code for a corrupted index. The repair must take it as damage found and
  // not as a failure of its own, and show the house's wording in place of the server's English
  // text.
  indice("RAISE EXCEPTION 'index is corrupted' USING ERRCODE = 'XX002';");
  r = harbora::reparabanco(*db, Mestre1, copias.path());
  EXPECT_FALSE(r.danos.isEmpty());
  EXPECT_TRUE(r.danos[0].contains(QStringLiteral("componentes_pkey: Arquivo de banco de dados corrompido"))) << r.danos[0].toStdString();
  EXPECT_FALSE(r.danos[0].contains(QStringLiteral("corrupted"))) << r.danos[0].toStdString();
  EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
  EXPECT_FALSE(r.reparado());
  // Makes the index sound again, so that the single damage expected next comes from the heap.
  indice("");
  heap("SELECT 7::bigint, 3, NULL::integer, 'line pointer out of range'::text");
  r = harbora::reparabanco(*db, Mestre1, copias.path());
  ASSERT_EQ(r.danos.size(), 1);
  EXPECT_TRUE(r.danos[0].contains(QStringLiteral("bloco 7"))) << r.danos[0].toStdString();
  // Rebuilding indexes does nothing for a damaged heap, so what remains is exactly what was found.
  EXPECT_EQ(r.restantes, r.danos);
  EXPECT_EQ(servicos().size(), 3001);
  // Told by its table, in the house's words.
  EXPECT_EQ(harbora::textodoreparo(r, *db),
            QStringLiteral("O catálogo mestre1 tem danos que a reparação não corrige, na tabela AGRUPA COMPONENTES. O arquivo do "
                           "catálogo foi mantido como estava: restaure um backup do catálogo."));
}

// --- the form's commands ---------------------------------------------------

class HarboraComandos : public ::testing::Test {
 protected:
  // The catalog names are set before Form_Load so that the form loads with them, and the form is
  // shown because isVisible() is false for the children of a hidden window.
  void SetUp() override {
    testsupport::resetProgramState();
    harbora::resetHarbora();
    harbora::harbora().nomesbancos = harbora::catalogosdosistema();
    f.Form_Load();
    f.show();
    ui::setDialogs(&dialogos);
  }
  void TearDown() override { ui::setDialogs(nullptr); }
  // Declared before `f`, whose initializer needs the folder's path.
  QTemporaryDir pasta;
  harbora::frmftp f{pasta.path()};
  ui::ScriptedDialogs dialogos;
};

// The cases are one session: each starts from the state the one before left, so their order can't
// be changed. The four flags are the visibility of the options, the databases and the repair
// frames, and whether Iniciar is enabled. The first two frames disable it while open; the repair
// frame leaves it enabled.
TEST_F(HarboraComandos, EachFrameOpensAndClosesAsItsButtonsSay) {
  struct Caso {
    const char* nome;
    std::function<void()> clica;
    bool opcoes, bases, reparo, iniciar;
  } const casos[] = {
      {"Preencher as Tabelas", [&] { f.CommandXPFree6_Click(); }, true, false, false, false},
      {"Feche.... without Somente Transf", [&] { EXPECT_TRUE(f.CommandXPFree7_Click()); }, false, false, false, true},
      {"Preencher as Tabelas again", [&] { f.CommandXPFree6_Click(); }, true, false, false, false},
      {"Transferir a Base toda, then No",
       [&] {
         // A No must leave the databases frame open and Iniciar disabled, with nothing
         // transferred.
         dialogos.expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
         EXPECT_FALSE(f.Command6_Click());
       }, false, true, false, false},
      {"Fechar of Bases de Dados", [&] { f.Command3_Click(); }, false, false, false, true},
      {"Corrigir", [&] { f.CommandXPFree5_Click(); }, false, false, true, true},
      {"Reparar with no catalog chosen", [&] { EXPECT_FALSE(f.CommandXPFree3_Click()); }, false, false, true, true},
      {"Fechar of the repair", [&] { f.CommandXPFree4_Click(); }, false, false, false, true},
  };
  // The starting point, with the three frames closed; without it the first case might pass on a
  // frame that had been open all along.
  EXPECT_FALSE(f.GroupXPFree2->isVisible());
  EXPECT_FALSE(f.Frame1->isVisible());
  EXPECT_FALSE(f.GroupXPFree1->isVisible());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.clica();
    EXPECT_EQ(f.GroupXPFree2->isVisible(), c.opcoes);
    EXPECT_EQ(f.Frame1->isVisible(), c.bases);
    EXPECT_EQ(f.GroupXPFree1->isVisible(), c.reparo);
    EXPECT_EQ(f.CommandXPFree2->isEnabled(), c.iniciar);
  }
  // Only the question of "Transferir a Base toda" was shown.
  EXPECT_EQ(dialogos.questions(), QStringList{QStringLiteral("Confirme?")});
}

TEST_F(HarboraComandos, PreencherGraysItsOptionsAndSelectAllLeavesTheHiddenOnes) {
  f.CommandXPFree6_Click();
  // Partially checked is the gray state, which differs from both on and off.
  for (const int i : {6, 7, 8, 9, 10, 12, 13}) EXPECT_EQ(f.ck[size_t(i)]->checkState(), Qt::PartiallyChecked) << i;
  // Turned on and off again, so that every box it governs ends unchecked: 7 and 13 lose their
  // gray, while 6 and 12 keep it and show that they were passed over. Box 16 ends checked even so.
  f.Check10->setChecked(true);
  f.Check10->setChecked(false);
  for (const int i : {0, 1, 7, 13, 15}) EXPECT_EQ(f.ck[size_t(i)]->checkState(), Qt::Unchecked) << i;
  for (const int i : {6, 12}) EXPECT_EQ(f.ck[size_t(i)]->checkState(), Qt::PartiallyChecked) << i;
  EXPECT_EQ(f.ck[16]->checkState(), Qt::Checked);
}

TEST_F(HarboraComandos, PararPutsIniciarBackAndAsksTheRunToStop) {
  // Sets up by hand the look of a run in progress, with Parar in the place of Iniciar, since no
  // run is started here.
  f.CommandXPFree8->show();
  f.CommandXPFree2->hide();
  f.CommandXPFree8_Click();
  // Stopping is a request: the click sets this flag and swaps the buttons.
  EXPECT_TRUE(harbora::harbora().pararprocesso);
  EXPECT_TRUE(f.CommandXPFree2->isVisible());
  EXPECT_FALSE(f.CommandXPFree8->isVisible());
}

TEST_F(HarboraComandos, ARelativeOrCancelledFolderIsRefused) {
  const QString antes = f.Text4->text();
  // The starting folder must be absolute, or finding it unchanged after a refusal would prove
  // little.
  ASSERT_TRUE(QDir::isAbsolutePath(antes));
  // The empty answer is what a cancelled folder dialog gives.
  for (const char* resposta : {"", "backup tarvendo", "./dados"}) {
    SCOPED_TRACE(resposta);
    dialogos.expectFolder(QStringLiteral("Selecione uma Pasta")).answer(QString::fromLatin1(resposta));
    EXPECT_FALSE(f.CommandXPFree9_Click());
    // Messages are logged among the questions, so the last entry is the refusal just shown.
    EXPECT_EQ(dialogos.questions().value(dialogos.questions().size() - 1), QStringLiteral("Caminho Inválido.."));
    EXPECT_EQ(f.Text4->text(), antes);
  }
  dialogos.expectFolder(QStringLiteral("Selecione uma Pasta")).answer(pasta.path());
  EXPECT_TRUE(f.CommandXPFree9_Click());
  EXPECT_EQ(f.Text4->text(), pasta.path() + u'/');
  // A backup into a relative folder, and the restore's own choice, are
  // refused the same way, before anything is opened.
  f.Text4->setText(QStringLiteral("backup tarvendo"));
  // This command takes the folder from Text4 and opens no dialog, so a relative path written
  // straight into the box must be caught here.
  EXPECT_FALSE(f.Command4_Click());
  EXPECT_EQ(dialogos.questions().last(), QStringLiteral("Caminho Inválido.."));
  // The restore asks for its folder itself, whatever Text4 holds, and a cancelled choice must end
  // it.
  dialogos.expectFolder(QStringLiteral("Selecione uma Pasta")).answer(QString());
  EXPECT_FALSE(f.Command5_Click());
  EXPECT_EQ(dialogos.questions().last(), QStringLiteral("Caminho Inválido.."));
}

}  // namespace
