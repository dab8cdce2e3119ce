#include "core/server_switch.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "common/installation.h"
#include "platform/db/values.h"
#include "support/qt_print.h"
#include "support/test_database.h"

namespace {

class CentralServer : public ::testing::Test {
 protected:
  void SetUp() override { common::resetInstalacao(); }
  void TearDown() override { common::resetInstalacao(); }

  // Writes instalacao.ini in the program folder and reads it as a start does.
  void instalacao(const std::map<QString, QString>& valores) {
    {
      QSettings s(program.filePath(QString::fromLatin1(common::InstallationFileName)), QSettings::IniFormat);
      for (const auto& [chave, valor] : valores) s.setValue(chave, valor);
    }
    common::carregainstalacao(program.path());
  }

  QTemporaryDir program;
};

}  // namespace

TEST_F(CentralServer, TheCertificateAuthoritiesComeFromTheSettingOrTheSystemStore) {
  instalacao({{QStringLiteral("servidorcentral/endereco"), QStringLiteral("central.exemplo:5433/logins?sslmode=disable")}});
  EXPECT_EQ(common::instalacao().arquivoca, QString::fromLatin1(common::SystemCaFile));
  std::optional<db::ServerSettings> s = core::servidorcentral();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->sslMode, QStringLiteral("verify-full"));  // the address cannot turn the check off
  EXPECT_EQ(s->sslRootCert, QString::fromLatin1(common::SystemCaFile));
  EXPECT_EQ(s->host, QStringLiteral("central.exemplo"));
  EXPECT_EQ(s->port, 5433);

  // A relative name is the file beside instalacao.ini.
  instalacao({{QStringLiteral("tls/ca"), QStringLiteral("certificados/empresa.pem")}});
  EXPECT_EQ(core::servidorcentral()->sslRootCert, program.filePath(QStringLiteral("certificados/empresa.pem")));
  instalacao({{QStringLiteral("tls/ca"), QStringLiteral("/etc/empresa/ca.pem")}});
  EXPECT_EQ(core::servidorcentral()->sslRootCert, QStringLiteral("/etc/empresa/ca.pem"));
}

// The test cluster speaks TLS with a self-signed certificate made for
// 127.0.0.1 (scripts/test-postgres).
TEST_F(CentralServer, IsReachedOnlyWhenItsCertificateIsTrustedAndNamesTheHost) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "needs the PostgreSQL test cluster";
  const QString ca = qEnvironmentVariable("TARVENDO_PG_CA");
  ASSERT_FALSE(ca.isEmpty()) << "the test cluster names no certificate (TARVENDO_PG_CA)";
  // Beside the settings, under a name with a space and a quote.
  const QString nome = QStringLiteral("CA d'teste.crt");
  ASSERT_TRUE(QFile::copy(ca, program.filePath(nome)));
  const QString porta = qEnvironmentVariable("TARVENDO_PG_PORT");

  struct Case {
    const char* host;
    const char* opcoes;
    bool comca;  // the setting names the cluster's certificate
    bool aceito;
  };
  const Case cases[] = {
      {"127.0.0.1", "", false, false},                  // the system store does not know it
      {"127.0.0.1", "?sslmode=disable", false, false},  // nor does the address turn the check off
      {"127.0.0.1", "", true, true},
      {"localhost", "", true, false},  // the certificate names another host
  };
  for (const Case& c : cases) {
    std::map<QString, QString> valores{
        {QStringLiteral("servidorcentral/endereco"),
         QStringLiteral("%1:%2/postgres%3").arg(QString::fromLatin1(c.host), porta, QString::fromLatin1(c.opcoes))},
        {QStringLiteral("servidorcentral/usuario"), qEnvironmentVariable("TARVENDO_PG_USER")},
        {QStringLiteral("servidorcentral/senha"), qEnvironmentVariable("TARVENDO_PG_PASSWORD")}};
    if (c.comca) valores[QStringLiteral("tls/ca")] = nome;
    QFile::remove(program.filePath(QString::fromLatin1(common::InstallationFileName)));
    instalacao(valores);
    const std::optional<db::ServerSettings> s = core::servidorcentral();
    ASSERT_TRUE(s);
    bool aceito = false;
    QString erro;
    try {
      auto d = db::Database::open(*s);
      aceito =
          db::toFlag(d->selectNative(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).values.at(0));
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
    EXPECT_EQ(aceito, c.aceito) << c.host << c.opcoes << " CA: " << c.comca << " " << erro.toStdString();
  }
}
