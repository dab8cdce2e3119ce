// The mail reader's UIDL list: the lines it adds, the lines a pruning
// drops and keeps, and the file it is kept in.

#include "mail/uidl.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "mail/mail_state.h"
#include "mail_peers.h"

namespace {

QString& lista() { return mail::estadoemail().listauidl; }

class Uidl : public ::testing::Test {
 protected:
  void SetUp() override { mail::resetEstadoemail(); }
  void TearDown() override { mail::resetEstadoemail(); }
  const mail::ContaUidl ana{QStringLiteral("MAILSRV"), QStringLiteral("Ana")};
};

TEST_F(Uidl, ALineIsTheMailboxInLowerCaseAndTheUidlAsGiven) {
  mail::adicionauidl(ana, QStringLiteral("ABC123"));
  EXPECT_EQ(lista(), QStringLiteral("mailsrv#ana ABC123\r\n"));
}

TEST_F(Uidl, PruningDropsBlankLinesAndThisMailboxsGoneMessagesOnly) {
  struct Caso {
    const char* antes;
    QStringList atuais;
    const char* depois;
  };
  const Caso casos[] = {
      // an empty server list drops every line of the mailbox, none of the others
      {"mailsrv#ana A\r\nmailsrv#bia A\r\noutro#ana B\r\n", {}, "mailsrv#bia A\r\noutro#ana B\r\n"},
      // a UIDL differing only in case goes
      {"mailsrv#ana abc\r\nmailsrv#ana ABC\r\n", {QStringLiteral("ABC")}, "mailsrv#ana ABC\r\n"},
      // blank lines go; a line not longer than the key stays
      {"\r\n   \r\nmailsrv#ana \r\nmailsrv#ana X", {}, "mailsrv#ana \r\n"},
      {"", {QStringLiteral("A")}, ""},
  };
  for (const Caso& c : casos) {
    lista() = QString::fromLatin1(c.antes);
    mail::atualizauidl(ana, c.atuais);
    EXPECT_EQ(lista(), QString::fromLatin1(c.depois)) << c.antes;
  }
}

TEST_F(Uidl, TheListIsWrittenWholeAndLoadedBackAndAFailedWriteIsTold) {
  QTemporaryDir dir;
  mail::estadoemail().arquivouidl = dir.filePath(QStringLiteral("uidl.txt"));
  lista() = QStringLiteral("mailsrv#ana Ação1\r\n");
  EXPECT_FALSE(mail::gravauidl());
  lista() = QStringLiteral("outra coisa");
  mail::LoadUIDL();
  EXPECT_EQ(lista(), QStringLiteral("mailsrv#ana Ação1\r\n"));

  mail::estadoemail().arquivouidl = dir.filePath(QStringLiteral("falta/uidl.txt"));
  EXPECT_TRUE(mail::gravauidl());
  EXPECT_EQ(lista(), QStringLiteral("mailsrv#ana Ação1\r\n"));
  mail::LoadUIDL();
  EXPECT_EQ(lista(), QString());
}

}  // namespace
