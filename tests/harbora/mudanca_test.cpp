// A company's move to the server: the files of the data folder that go with
// its rows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/installation.h"
#include "harbora/mudanca.h"

namespace {

void escreve(const QString& arquivo, const QByteArray& bytes, QFile::Permissions permissoes = {}) {
  QDir().mkpath(QFileInfo(arquivo).path());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  if (permissoes) f.setPermissions(permissoes);
}

QByteArray le(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(HarboraMudanca, TheDataFolderMovesWithoutItsCatalogsSettingsAndUpdatesAndNeverReplacesAFile) {
  QTemporaryDir origem, destino;
  const QDir de(origem.path()), para(destino.path());
  const QFile::Permissions sodono = QFile::ReadOwner | QFile::WriteOwner;
  const char* vao[] = {"11111111000191/nfe/certificado/AMBIENTE.TXT", "11111111000191/nfe/certificado/empresa.pfx",
                       "11111111000191/nfe/35240511111111000191550010000001231000001234-nfe.xml",
                       "serienfe.TXT", "remessa/CB020501.REM", "templates/etiqueta.xml"};
  const char* ficam[] = {"mestre1.db", "tarvendo.db", "mestre2.db-journal", "server.dap", "servidorx.dap",
                         "servidor-ca.pem", "downloads/tarvendo", "lumendo.lock"};
  for (const char* f : vao) escreve(de.filePath(QLatin1String(f)), QByteArray("origem ") + f);
  QFile::setPermissions(de.filePath(QStringLiteral("11111111000191/nfe/certificado/empresa.pfx")), sodono);
  for (const char* f : ficam) escreve(de.filePath(QLatin1String(f)), "fica");
  escreve(de.filePath(QStringLiteral("verao.dap")), "1\r\n");
  escreve(para.filePath(QStringLiteral("verao.dap")), "0\r\n");  // the server's own
  ASSERT_TRUE(QFile::link(de.filePath(QStringLiteral("serienfe.TXT")), de.filePath(QStringLiteral("atalho.TXT"))));

  const harbora::CopiaDaPasta c = harbora::copiapastadedados(origem.path(), destino.path());
  EXPECT_TRUE(c.falhas.isEmpty()) << c.falhas.join(u',').toStdString();
  QStringList esperados;
  for (const char* f : vao) esperados << QString::fromLatin1(f);
  QStringList copiados = c.copiados;
  copiados.sort();
  esperados.sort();
  EXPECT_EQ(copiados, esperados);
  for (const char* f : vao) EXPECT_EQ(le(para.filePath(QLatin1String(f))), QByteArray("origem ") + f) << f;
  EXPECT_EQ(QFile::permissions(para.filePath(QStringLiteral("11111111000191/nfe/certificado/empresa.pfx"))) & 0x0077,
            QFile::Permissions());
  for (const char* f : ficam) EXPECT_FALSE(QFile::exists(para.filePath(QLatin1String(f)))) << f;
  EXPECT_FALSE(QFile::exists(para.filePath(QStringLiteral("atalho.TXT"))));
  EXPECT_EQ(c.mantidos, QStringList{QStringLiteral("verao.dap")});
  EXPECT_EQ(le(para.filePath(QStringLiteral("verao.dap"))), QByteArray("0\r\n"));
  EXPECT_EQ(harbora::linhasdapasta(c),
            (QStringList{QStringLiteral("Arquivos da pasta de dados copiados da origem: 6"),
                         QStringLiteral("Já estavam no servidor e foram mantidos: verao.dap")}));

  // Again: everything is there already, nothing is replaced.
  const harbora::CopiaDaPasta outra = harbora::copiapastadedados(origem.path(), destino.path());
  EXPECT_TRUE(outra.copiados.isEmpty());
  EXPECT_EQ(outra.mantidos.size(), 7);
  // One folder for both: nothing moves.
  EXPECT_TRUE(harbora::copiapastadedados(origem.path(), origem.path() + u'/').mantidos.isEmpty());
}

// The mail accounts' file keeps passwords sealed with the origin's key: on
// the server they are sealed again with its key, and the origin's key
// itself stays behind.
TEST(HarboraMudanca, PasswordsInTheCopiedFilesAreSealedAgainWithTheServersKey) {
  QTemporaryDir origem, destino;
  const QDir de(origem.path()), para(destino.path());
  common::resetInstalacao();
  common::criachaveinstalacao(origem.path());
  common::usapastadados(origem.path());
  const QString ana = common::selacomchave(QStringLiteral("$email1$"), QStringLiteral("s3nh@ Ana"));
  const QString bia = common::selacomchave(QStringLiteral("$email1$"), QStringLiteral("Bia!"));
  const QString estranha = QStringLiteral("$email1$") + QString::fromLatin1(QByteArray(60, 'q').toBase64());
  escreve(de.filePath(QStringLiteral("emails.txt")),
          (QStringLiteral("ana@x.com,") + ana + QStringLiteral(",pop.x.com,;bia@x.com,") + bia +
           QStringLiteral(",imap.x.com,;\r\n")).toLatin1(),
          QFile::ReadOwner | QFile::WriteOwner);
  escreve(de.filePath(QStringLiteral("config/outra.txt")), (QStringLiteral("velha,") + estranha + u',').toLatin1());
  escreve(de.filePath(QStringLiteral("templates/preco.xml")), "<valor>$ 10,00</valor>");
  // The server's key is named in its instalacao.ini; its data folder holds none.
  common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, 'd').toBase64());
  common::usapastadados(destino.path());

  const harbora::CopiaDaPasta c = harbora::copiapastadedados(origem.path(), destino.path());
  EXPECT_FALSE(QFile::exists(para.filePath(QString::fromLatin1(common::KeyFileName))));
  EXPECT_EQ(c.senhasreseladas, 2);
  EXPECT_EQ(c.senhasilegiveis, QStringList{QStringLiteral("config/outra.txt")});
  const QStringList contas = QString::fromLatin1(le(para.filePath(QStringLiteral("emails.txt")))).split(u';');
  ASSERT_EQ(contas.size(), 3);
  const QString novaana = contas[0].section(u',', 1, 1), novabia = contas[1].section(u',', 1, 1);
  EXPECT_NE(novaana, ana);
  EXPECT_EQ(common::abrecomchave(QStringLiteral("$email1$"), novaana), QStringLiteral("s3nh@ Ana"));
  EXPECT_EQ(common::abrecomchave(QStringLiteral("$email1$"), novabia), QStringLiteral("Bia!"));
  EXPECT_EQ(contas[1].section(u',', 2), QStringLiteral("imap.x.com,"));
  EXPECT_EQ(QFile::permissions(para.filePath(QStringLiteral("emails.txt"))) & 0x0077, QFile::Permissions());
  EXPECT_EQ(le(para.filePath(QStringLiteral("templates/preco.xml"))), QByteArray("<valor>$ 10,00</valor>"));
  EXPECT_TRUE(harbora::linhasdapasta(c).last().endsWith(QStringLiteral("a gravar de novo: config/outra.txt")));
  common::resetInstalacao();
}
