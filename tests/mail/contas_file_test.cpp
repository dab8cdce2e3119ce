// The junk-mail cleaner's account and switch files: records written in
// order with sealed passwords and read back, an older clear password read
// and sealed, short records passed over, the switches both ways, and a
// write that cannot seal leaving the old file.

#include "mail/contas_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/installation.h"
#include "mail_peers.h"

namespace {

using testmail::escreve;
using testmail::le;

// Sealing takes its key from the process-wide installation settings. SetUp puts a 32-byte key
// there in Base64, and TearDown clears it so other tests don't find it.
class Contas : public ::testing::Test {
 protected:
  void SetUp() override { common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, '\x07').toBase64()); }
  void TearDown() override { common::resetInstalacao(); }
  QString arquivo(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }
  QTemporaryDir dir;
};

TEST_F(Contas, AccountsRoundTripInOrderWithTheirPasswordsSealed) {
  const std::vector<mail::ContaEmail> contas{{QStringLiteral("ana@empresa.com.br"), QStringLiteral("s3nh@"), QStringLiteral("pop.empresa.com.br")},
                                             {QStringLiteral("bia@empresa.com.br"), QStringLiteral("outra"), QStringLiteral("imap.x.com")}};
  // gravacontas answers with an error, so false means success here. gravaconfig further down works
  // the other way and answers true.
  ASSERT_FALSE(mail::gravacontas(arquivo("emails.txt"), contas));
  const QString texto = le(arquivo("emails.txt"));
  EXPECT_TRUE(texto.startsWith(QStringLiteral("ana@empresa.com.br,$email1$"))) << texto.toStdString();
  EXPECT_TRUE(texto.endsWith(QStringLiteral(",imap.x.com,;\r\n")));
  // Each record ends in ",;", so two accounts must show exactly two. A sealed password containing
  // that pair would break the reading.
  EXPECT_EQ(texto.count(QStringLiteral(",;")), 2);
  EXPECT_FALSE(texto.contains(QStringLiteral("s3nh@")));
  const std::vector<mail::ContaEmail> lidas = mail::lecontas(arquivo("emails.txt"));
  ASSERT_EQ(lidas.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(lidas[i].login, contas[i].login);
    EXPECT_EQ(lidas[i].senha, contas[i].senha);
    EXPECT_EQ(lidas[i].servidor, contas[i].servidor);
  }
}

TEST_F(Contas, AnOldClearPasswordIsReadAsItIsAndSealedAtTheNextWrite) {
  // Three records: a clear password, a record with too few fields, which is dropped, and one that
  // has the sealed prefix but does not open, whose text is kept as the password.
  escreve(arquivo("emails.txt"), "ana@x.com,clara,pop.x.com,;curta,;bia@x.com,$email1$naoabre,pop.x.com,;\r\n");
  const std::vector<mail::ContaEmail> lidas = mail::lecontas(arquivo("emails.txt"));
  ASSERT_EQ(lidas.size(), 2u);
  EXPECT_EQ(lidas[0].senha, QStringLiteral("clara"));
  EXPECT_EQ(lidas[1].senha, QStringLiteral("$email1$naoabre"));  // does not open: taken as typed
  // Writing back what was read is what moves an old file to sealed passwords. The clear text has
  // to be gone from the file and still come back on reading.
  ASSERT_FALSE(mail::gravacontas(arquivo("emails.txt"), lidas));
  EXPECT_FALSE(le(arquivo("emails.txt")).contains(QStringLiteral("clara")));
  EXPECT_EQ(mail::lecontas(arquivo("emails.txt"))[0].senha, QStringLiteral("clara"));
  EXPECT_TRUE(mail::lecontas(arquivo("nenhum.txt")).empty());
}

TEST_F(Contas, WithoutTheKeyNothingIsWrittenAndTheOldFileStays) {
  escreve(arquivo("emails.txt"), "ana@x.com,clara,pop.x.com,;\r\n");
  // Takes away the key that SetUp stored, so the write can't seal and must fail before it touches
  // the existing file.
  common::resetInstalacao();
  EXPECT_TRUE(mail::gravacontas(arquivo("emails.txt"), {{QStringLiteral("b@x"), QStringLiteral("s"), QStringLiteral("h")}}));
  EXPECT_EQ(le(arquivo("emails.txt")), QStringLiteral("ana@x.com,clara,pop.x.com,;\r\n"));
}

TEST_F(Contas, TheSwitchesRoundTripAndAMissingFileOrFieldIsOff) {
  struct Caso {
    bool limpar, ssl;
    const char* linha;
  };
  // The line holds the cleaning switch, then the ssl switch, as 1 or 0. The two mixed cases would
  // expose fields written or read in swapped order.
  for (const Caso& c : {Caso{true, false, "1,0,\r\n"}, Caso{false, true, "0,1,\r\n"}, Caso{false, false, "0,0,\r\n"}}) {
    ASSERT_TRUE(mail::gravaconfig(arquivo("config.txt"), {c.limpar, c.ssl}));
    EXPECT_EQ(le(arquivo("config.txt")), QString::fromLatin1(c.linha));
    const mail::ConfigEmail lida = mail::leconfig(arquivo("config.txt"));
    EXPECT_EQ(lida.limparaoiniciar, c.limpar);
    EXPECT_EQ(lida.ssl, c.ssl);
  }
  // A line cut after its first field: the switch present is honoured and the missing one counts as
  // off.
  escreve(arquivo("config.txt"), "1");
  EXPECT_TRUE(mail::leconfig(arquivo("config.txt")).limparaoiniciar);
  EXPECT_FALSE(mail::leconfig(arquivo("config.txt")).ssl);
  EXPECT_FALSE(mail::leconfig(arquivo("falta.txt")).limparaoiniciar);
}

}  // namespace
