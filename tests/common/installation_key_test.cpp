// The installation's key for its sealed secrets: made once by the first run
// in the shared data folder, owner-only, never replaced; found each time it
// is needed, [chaves] smtp of instalacao.ini first.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "common/installation.h"

namespace {

QString chavedoarquivo(const QString& arquivo) {
  return QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("chaves/smtp")).toString();
}

void escreve(const QString& arquivo, const QByteArray& texto) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(texto);
}

class ChaveDaInstalacao : public ::testing::Test {
 protected:
  void TearDown() override { common::resetInstalacao(); }
  QString arquivo() const { return dados.filePath(QString::fromLatin1(common::KeyFileName)); }
  QTemporaryDir programa, dados;
};

}  // namespace

TEST_F(ChaveDaInstalacao, TheFirstRunMakesOneRandomOwnerOnlyKeyAndKeepsIt) {
  common::criachaveinstalacao(dados.path());
  const QString chave = chavedoarquivo(arquivo());
  EXPECT_EQ(QByteArray::fromBase64(chave.toLatin1()).size(), 32);
  EXPECT_EQ(QFile::permissions(arquivo()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // A second run keeps it: what it sealed still opens.
  common::criachaveinstalacao(dados.path());
  EXPECT_EQ(chavedoarquivo(arquivo()), chave);
  // Another installation gets a key of its own.
  QTemporaryDir outra;
  common::criachaveinstalacao(outra.path());
  EXPECT_NE(chavedoarquivo(QDir(outra.path()).filePath(QString::fromLatin1(common::KeyFileName))), chave);
}

TEST_F(ChaveDaInstalacao, TheKeyIsFoundWhenItIsNeededAndTheSettingsFileComesFirst) {
  common::carregainstalacao(programa.path());
  common::usapastadados(dados.path());
  EXPECT_FALSE(common::temchavesmtp());
  EXPECT_THROW(common::cifrasenhasmtp(QStringLiteral("x")), std::runtime_error);

  // The data folder's key, made after the start.
  common::criachaveinstalacao(dados.path());
  ASSERT_TRUE(common::temchavesmtp());
  const QString selada = common::cifrasenhasmtp(QStringLiteral("Segr3do"));
  EXPECT_EQ(common::decifrasenhasmtp(selada), QStringLiteral("Segr3do"));

  // A key written into instalacao.ini after the start takes the place of the data folder's.
  escreve(QDir(programa.path()).filePath(QStringLiteral("instalacao.ini")),
          "[chaves]\nsmtp=" + QByteArray(32, '\x21').toBase64() + "\n");
  // What that key cannot open stays sealed, and says so: it never turns into an empty password.
  EXPECT_EQ(common::decifrasenhasmtp(selada), selada);
  EXPECT_TRUE(common::seladoilegivel(selada));
  EXPECT_EQ(common::abresegredo(QStringLiteral("$smtp1$"), selada), std::nullopt);
  EXPECT_THROW(common::abrecomchave(QStringLiteral("$smtp1$"), selada), common::SegredoIlegivel);
  EXPECT_EQ(common::decifrasenhasmtp(common::cifrasenhasmtp(QStringLiteral("outra"))), QStringLiteral("outra"));
  EXPECT_FALSE(common::seladoilegivel(common::cifrasenhasmtp(QStringLiteral("outra"))));
  EXPECT_FALSE(common::seladoilegivel(QStringLiteral("em claro")));
}

// A secret carried from another installation is opened with that
// installation's key and sealed again with this one's, under its own mark.
TEST_F(ChaveDaInstalacao, ASecretFromAnotherInstallationIsSealedAgainWithThisOnesKey) {
  QTemporaryDir outra;
  common::criachaveinstalacao(outra.path());
  common::usapastadados(outra.path());
  const QString doportal = common::selacomchave(QStringLiteral("$portal1$"), QStringLiteral("Portal!23"));
  const QString dosmtp = common::cifrasenhasmtp(QStringLiteral("Smtp Ç"));
  const QByteArray chaveorigem = common::chavedapasta(outra.path());
  ASSERT_EQ(chaveorigem.size(), 32);
  EXPECT_TRUE(common::chavedapasta(dados.path()).isEmpty());

  // This installation, with a key of its own.
  common::criachaveinstalacao(dados.path());
  common::usapastadados(dados.path());
  ASSERT_TRUE(common::seladoilegivel(dosmtp));
  const common::Reselagem portal = common::selanovamente(doportal, chaveorigem);
  EXPECT_EQ(portal.estado, common::Reselagem::Reselado);
  EXPECT_TRUE(portal.valor.startsWith(QStringLiteral("$portal1$")));
  EXPECT_EQ(common::abrecomchave(QStringLiteral("$portal1$"), portal.valor), QStringLiteral("Portal!23"));
  EXPECT_EQ(common::decifrasenhasmtp(common::selanovamente(dosmtp, chaveorigem).valor), QStringLiteral("Smtp Ç"));
  struct Caso {
    QString valor;
    common::Reselagem::Estado estado;
  } const casos[] = {
      {QStringLiteral("texto qualquer"), common::Reselagem::SemSelo},
      {QStringLiteral("$ 10,00"), common::Reselagem::SemSelo},
      {QStringLiteral("$total$ do mês"), common::Reselagem::SemSelo},
      {QStringLiteral("$doc1$c2hvcnQ="), common::Reselagem::SemSelo},  // too short to be sealed
      {portal.valor, common::Reselagem::Mantido},
      {QStringLiteral("$doc1$") + QString::fromLatin1(QByteArray(60, 'x').toBase64()), common::Reselagem::Ilegivel},
  };
  for (const Caso& c : casos) {
    const common::Reselagem r = common::selanovamente(c.valor, chaveorigem);
    EXPECT_EQ(r.estado, c.estado) << c.valor.toStdString();
    EXPECT_EQ(r.valor, c.valor);
  }
}
