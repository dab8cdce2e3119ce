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
  EXPECT_TRUE(common::decifrasenhasmtp(selada).isEmpty());
  EXPECT_EQ(common::decifrasenhasmtp(common::cifrasenhasmtp(QStringLiteral("outra"))), QStringLiteral("outra"));
}
