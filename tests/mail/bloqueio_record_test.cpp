// The junk-mail cleaner's block lists: a sender registered per account
// once, its rule kept; servers added once and turned over; the server key;
// and a sender's earlier mails in the order their names give.

#include "mail/bloqueio_record.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mail_peers.h"

namespace {

class Bloqueio : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables(
        {{QStringLiteral("EMAILS"), QStringLiteral("apagar emails")}, {QStringLiteral("EMAILS"), QStringLiteral("servidores")}});
  }
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }
  qint64 linhas(const char* tabela) {
    return mail().query(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromLatin1(tabela))).valueAt(0, 0).toLongLong();
  }
  const QDateTime agora{QDate(2024, 3, 10), QTime(14, 5)};
};

TEST(ChaveServidor, IsTheFirstLabelOfTheDomain) {
  const std::pair<const char*, const char*> casos[] = {
      {"bob@spam.com.br", "spam"}, {"bob@localhost", "localhost"}, {"sem-arroba.com", ""}, {"a@b@c.d", "b@c"}};
  for (const auto& [email, chave] : casos) EXPECT_EQ(mail::chaveservidor(QString::fromLatin1(email)), QString::fromLatin1(chave));
}

TEST_F(Bloqueio, ASenderIsRegisteredOncePerAccountAndKeepsItsFirstRule) {
  const QStringList contas{QStringLiteral("ana@empresa.com.br"), QStringLiteral("bia@empresa.com.br")};
  EXPECT_EQ(mail::cadastraremetente(mail(), QStringLiteral("spam@x.com"), contas, true, agora), 2);
  EXPECT_EQ(mail::cadastraremetente(mail(), QStringLiteral("spam@x.com"), contas, false, agora), 0);
  EXPECT_EQ(mail::cadastraremetente(mail(), QStringLiteral("spam@x.com"), {}, true, agora), 0);
  EXPECT_FALSE(mail::cadastraremetente(mail(), QStringLiteral("semarroba"), contas, true, agora));
  EXPECT_FALSE(mail::cadastraremetente(mail(), QString(), contas, true, agora));
  EXPECT_EQ(linhas("apagar emails"), 2);
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("spam@x.com"), contas[1]), true);
  mail::mudaregra(mail(), QStringLiteral("spam@x.com"), contas[1], false);
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("spam@x.com"), contas[1]), false);
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("spam@x.com"), contas[0]), true);
  EXPECT_FALSE(mail::regraremetente(mail(), QStringLiteral("outro@x.com"), contas[0]));
}

TEST_F(Bloqueio, AServerIsListedOnceAndTogglesBackButAnEmptyRuleStays) {
  EXPECT_TRUE(mail::acrescentaservidor(mail(), mail::chaveservidor(QStringLiteral("bob@spam.com.br"))));
  EXPECT_FALSE(mail::acrescentaservidor(mail(), mail::chaveservidor(QStringLiteral("ana@spam.net"))));
  EXPECT_EQ(linhas("servidores"), 1);
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("spam")), true);
  mail::trocaservidor(mail(), QStringLiteral("spam"));
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("spam")), false);
  EXPECT_FALSE(mail::acrescentaservidor(mail(), mail::chaveservidor(QStringLiteral("x@spam.org"))));  // freed, still listed
  mail::trocaservidor(mail(), QStringLiteral("spam"));
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("spam")), true);
  mail().execute(QStringLiteral("INSERT INTO servidores (servidor) VALUES ('vazio')"));
  mail::trocaservidor(mail(), QStringLiteral("vazio"));
  EXPECT_FALSE(mail::regraservidor(mail(), QStringLiteral("vazio")));
  EXPECT_EQ(mail().query(QStringLiteral("SELECT apagar FROM servidores WHERE servidor = 'vazio'")).valueAt(0, 0).isNull(), true);
}

TEST(EmailsAnteriores, AreListedInNameOrderWithTheirTimesAndStayInsideTheFolder) {
  QTemporaryDir dir;
  const QString pasta = dir.filePath(QStringLiteral("inbox"));
  const QString remetente = QStringLiteral("jo-ao@x.com");
  for (const char* nome : {"jo-ao@x.com-310124080000.eml", "jo-ao@x.com-021224093015.eml", "nota.txt"})
    testmail::escreve(pasta + u'/' + remetente + u'/' + QString::fromLatin1(nome), "x");
  const std::vector<mail::EmailAnterior> r = mail::emailsanteriores(pasta, remetente);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].remetente, remetente);
  EXPECT_EQ(r[0].data, QStringLiteral("02/12/24 09:30:15"));
  EXPECT_EQ(r[1].data, QStringLiteral("31/01/24 08:00:00"));
  EXPECT_TRUE(r[1].caminho.endsWith(QStringLiteral("/jo-ao@x.com/jo-ao@x.com-310124080000.eml")));
  testmail::escreve(dir.filePath(QStringLiteral("x-010124000000.eml")), "fora");
  for (const char* fora : {"..", "../inbox", "", "."}) EXPECT_TRUE(mail::emailsanteriores(pasta, QString::fromLatin1(fora)).empty());
}

}  // namespace
