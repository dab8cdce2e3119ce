// Harbora's catalog operations: a catalog created and installed, backed up
// and restored on the test backend, a folder made, the wait on the clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "harbora/catalogos.h"
#include "platform/db/installer.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "registers/schema.h"
#include "support/fake_clock.h"
#include "support/program_state.h"
#include "support/test_database.h"

namespace {

// The cases share one folder and run in order: the first call makes "banco de dados", the second
// is given the same path and must return false because the folder is now there, and the third asks
// for a child of "falta", which does not exist. Reordering the table would change the expected
// results.
TEST(HarboraPastas, CriadiretorioMakesOnlyANewFolderUnderAnExistingOne) {
  QTemporaryDir dir;
  const QString nova = QDir(dir.path()).filePath(QStringLiteral("banco de dados"));
  struct Caso {
    QString caminho;
    bool esperado;
  } const casos[] = {{nova, true}, {nova, false}, {QDir(dir.path()).filePath(QStringLiteral("falta/filha")), false}};
  for (const Caso& c : casos) EXPECT_EQ(harbora::criadiretorio(c.caminho), c.esperado) << c.caminho.toStdString();
  // The refused third case must also leave no trace: a version that made the missing parent first
  // and then failed on the child would still return false, and this line would catch it.
  EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("falta"))));
}

TEST(HarboraEspera, ReturnsOnceTheTimeHasPassedOnTheClockBeyondThirtyTwoBits) {
  ui::FakeClock relogio;
  ui::setClock(&relogio);
  // 25 days: more than a 32-bit millisecond count holds.
  const qint64 longa = 25LL * 24 * 3600 * 1000;
  // 25 days are 2,160,000,000 ms, above the 2,147,483,647 a signed 32-bit count reaches. Each
  // timer step adds a quarter, 540,000,000 ms, which still fits the int that advance takes, so
  // four steps are needed to reach the target.
  int passos = 0;
  QTimer avanca;
  // The clock moves only when this timer fires, so espera must let the event loop run while it
  // waits; a wait that blocked the thread would never end here.
  QObject::connect(&avanca, &QTimer::timeout, [&] {
    ++passos;
    relogio.advance(int(std::min<qint64>(longa / 4, std::numeric_limits<int>::max())));
  });
  avanca.start(0);
  const qint64 inicio = relogio.msecs();
  harbora::espera(longa);
  avanca.stop();
  EXPECT_GE(relogio.msecs() - inicio, longa);
  EXPECT_GE(passos, 4);
  harbora::espera(0);  // returns at once
  // The clock is a local object, so the program must let go of it before the test returns.
  ui::setClock(nullptr);
}

class HarboraCopias : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    registers::declareSchema(declarado);
    // The pointer leads into declarado, which must live as long as it is used.
    tabela = declarado.find(QStringLiteral("mestre1"), QStringLiteral("AGRUPA COMPONENTES"));
    db = banco.connect();
    harbora::criabanco(*db, QStringLiteral("mestre1"), {tabela});
    db::insertRows(*db, *tabela, {QStringLiteral("SERVICO")}, {{QStringLiteral("GUARDADO")}});
  }
  QStringList servicos() {
    QStringList r;
    for (const QVariant& v : db->select(QStringLiteral("mestre1"), QStringLiteral("SELECT [SERVICO] FROM [AGRUPA COMPONENTES] ORDER BY [SERVICO]")).values)
      r << db::toText(v);
    return r;
  }
  db::Schema declarado;
  const db::TableDef* tabela = nullptr;
  testsupport::TestDatabase banco;
  // Declared after banco, so the connection is destroyed before the test database it belongs to.
  std::unique_ptr<db::Database> db;
  QTemporaryDir pasta;
};

TEST_F(HarboraCopias, CriabancoInstallsOnceAndKeepsRows) {
  harbora::criabanco(*db, QStringLiteral("mestre1"), {tabela});
  EXPECT_EQ(servicos(), QStringList{QStringLiteral("GUARDADO")});
}

TEST_F(HarboraCopias, BackupThenRestoreBringsTheCatalogBackAndKeepsASafetyCopy) {
  const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("MESTRE1.BCK"));
  const harbora::ResultadoCopia copia = harbora::backuprestaura(*db, QStringLiteral("1"), QStringLiteral("mestre1"), arquivo);
  ASSERT_TRUE(copia.ok) << copia.erro.toStdString();
  EXPECT_FALSE(QFile::exists(arquivo + QStringLiteral(".tmp")));
  // This row is written after the backup, so its absence later proves that the restore replaced
  // the catalog rather than adding to it.
  db::insertRows(*db, *tabela, {QStringLiteral("SERVICO")}, {{QStringLiteral("DEPOIS")}});
  // "1" asked for the backup above; "2", an empty type and "0" must each restore.
  for (const char* tipo : {"2", "", "0"}) {
    SCOPED_TRACE(tipo);
    const harbora::ResultadoCopia volta = harbora::backuprestaura(*db, QString::fromLatin1(tipo), QStringLiteral("mestre1"), arquivo);
    ASSERT_TRUE(volta.ok) << volta.erro.toStdString();
    EXPECT_EQ(servicos(), QStringList{QStringLiteral("GUARDADO")});
    EXPECT_TRUE(QFile::exists(volta.copiaseguranca));
  }
}

TEST_F(HarboraCopias, AnUnsoundFileIsRefusedAndTheCatalogStays) {
  const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("quebrado.BCK"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 4096 bytes of 'x' are no database, so the restore must fail before it touches the rows in
  // place.
  f.write(QByteArray(4096, 'x'));
  f.close();
  const harbora::ResultadoCopia r = harbora::backuprestaura(*db, QStringLiteral("2"), QStringLiteral("mestre1"), arquivo);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.erro.isEmpty());
  EXPECT_EQ(servicos(), QStringList{QStringLiteral("GUARDADO")});
  EXPECT_FALSE(harbora::backuprestaura(*db, QStringLiteral("1"), QStringLiteral("nenhum"), arquivo).ok);
}

}  // namespace
