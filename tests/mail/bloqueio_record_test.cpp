// The junk-mail cleaner's block lists: a sender registered per account
// once, its rule kept; servers added once and turned over; the server key;
// and a sender's earlier mails in the order their names give.

#include "mail/bloqueio_record.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "mail/anexo_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mail_peers.h"

namespace {

// Gives each test a database with the three tables the block lists and the attachment archive use,
// all reached through the BANCMAIL connection.
class Bloqueio : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables(
        {{QStringLiteral("EMAILS"), QStringLiteral("apagar emails")},
         {QStringLiteral("EMAILS"), QStringLiteral("servidores")},
         {QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")}});
  }
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }
  qint64 linhas(const char* tabela) {
    // The brackets are needed because "apagar emails" has a blank in its name. COUNT(*) yields a
    // row even for an empty table, so reading cell 0, 0 holds.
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
  // The answer counts the rows added, one for each account: two accounts, two rows.
  EXPECT_EQ(mail::cadastraremetente(mail(), QStringLiteral("spam@x.com"), contas, true, agora), 2);
  // The same sender comes back with the opposite rule. No row is added, and the check of contas[1]
  // further down still finds true, so registering again does not overwrite a rule.
  EXPECT_EQ(mail::cadastraremetente(mail(), QStringLiteral("spam@x.com"), contas, false, agora), 0);
  EXPECT_EQ(mail::cadastraremetente(mail(), QStringLiteral("spam@x.com"), {}, true, agora), 0);
  EXPECT_FALSE(mail::cadastraremetente(mail(), QStringLiteral("semarroba"), contas, true, agora));
  EXPECT_FALSE(mail::cadastraremetente(mail(), QString(), contas, true, agora));
  EXPECT_EQ(linhas("apagar emails"), 2);
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("spam@x.com"), contas[1]), true);
  // A rule belongs to the pair of sender and account. Turning it for contas[1] has to leave
  // contas[0] at true, which the checks after this one show.
  mail::mudaregra(mail(), QStringLiteral("spam@x.com"), contas[1], false);
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("spam@x.com"), contas[1]), false);
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("spam@x.com"), contas[0]), true);
  EXPECT_FALSE(mail::regraremetente(mail(), QStringLiteral("outro@x.com"), contas[0]));
}

// Two stations adding one entry of the archive's lists at once (in the
// letters' case each typed it), the first holding its transaction open: the
// second waits for it and then finds the entry, so one row stands.
TEST_F(Bloqueio, TwoStationsAddingOneEntryAtOnceLeaveOneRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "one station only on the embedded database";
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BANCMAIL")});
  // This third connection looks for the blocked one while the first still has its transaction
  // open.
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  const struct {
    const char* nome;
    const char* tabela;
    std::function<void(const db::Connection&, bool primeira)> acrescenta;
  } casos[] = {
      {"a sender", "apagar emails",
       [this](const db::Connection& c, bool primeira) {
         // The two stations write the address in different letter case. Waiting and lookup must
         // both treat the spellings as one entry, or two rows would be left.
         mail::cadastraremetente(c, primeira ? QStringLiteral("spam@x.com") : QStringLiteral("Spam@X.com"),
                                 {QStringLiteral("ana@empresa.com.br")}, true, agora);
       }},
      {"a server", "servidores",
       [](const db::Connection& c, bool primeira) {
         mail::acrescentaservidor(c, primeira ? QStringLiteral("spam") : QStringLiteral("SPAM"));
       }},
      {"an attachment", "ANEXOS",
       [this](const db::Connection& c, bool primeira) {
         mail::anexaemail(c, primeira ? QStringLiteral("p1@cliente") : QStringLiteral("P1@cliente"),
                          QStringLiteral("/d/enviados/p1@cliente/pedido.pdf"), QStringLiteral("pedido.pdf"), 1, agora);
       }},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    {
      // Opened before the first insert, so that whatever the insert locks stays held until commit.
      db::Transaction aberta(mail().database());
      caso.acrescenta(mail(), true);
      testsupport::SegundaEstacao segunda([&] { caso.acrescenta(outra->get(QStringLiteral("BANCMAIL")), false); });
      // The second station must be seen waiting before the commit. If it merely started later, it
      // would find a finished row and the test would say nothing about simultaneous adds.
      EXPECT_TRUE(segunda.esperabloqueio(*observador));
      aberta.commit();
      // Ends the second station's work before the rows are counted and before the references its
      // lambda captured go out of scope.
      segunda.termina();
    }
    EXPECT_EQ(linhas(caso.tabela), 1);
  }
}

TEST_F(Bloqueio, AServerIsListedOnceAndTogglesBackButAnEmptyRuleStays) {
  EXPECT_TRUE(mail::acrescentaservidor(mail(), mail::chaveservidor(QStringLiteral("bob@spam.com.br"))));
  // "spam.com.br" and "spam.net" both give the key "spam", so the second is a duplicate. One
  // listed key thus stands for every domain with that first label.
  EXPECT_FALSE(mail::acrescentaservidor(mail(), mail::chaveservidor(QStringLiteral("ana@spam.net"))));
  EXPECT_EQ(linhas("servidores"), 1);
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("spam")), true);
  // Toggling keeps the row and turns its flag. That is why adding the server again below is
  // refused although its rule is now false.
  mail::trocaservidor(mail(), QStringLiteral("spam"));
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("spam")), false);
  EXPECT_FALSE(mail::acrescentaservidor(mail(), mail::chaveservidor(QStringLiteral("x@spam.org"))));  // freed, still listed
  mail::trocaservidor(mail(), QStringLiteral("spam"));
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("spam")), true);
  // Adds a row with no value in apagar, a third state beside true and false. Toggling must not
  // turn it into a rule to delete.
  mail().execute(QStringLiteral("INSERT INTO servidores (servidor) VALUES ('vazio')"));
  mail::trocaservidor(mail(), QStringLiteral("vazio"));
  EXPECT_FALSE(mail::regraservidor(mail(), QStringLiteral("vazio")));
  // Reads the column itself, because the check above can't by itself tell a NULL from a stored
  // false.
  EXPECT_EQ(mail().query(QStringLiteral("SELECT apagar FROM servidores WHERE servidor = 'vazio'")).valueAt(0, 0).isNull(), true);
}

// The digits in a name are day, month, year and time, so name order is not date order: 021224
// comes before 310124 though December 2024 is later than January. The hyphen inside the sender's
// name checks that it is not mistaken for the one before the digits.
TEST(EmailsAnteriores, AreListedInNameOrderWithTheirTimesAndStayInsideTheFolder) {
  QTemporaryDir dir;
  const QString pasta = dir.filePath(QStringLiteral("inbox"));
  const QString remetente = QStringLiteral("jo-ao@x.com");
  // nota.txt lies in the same folder and must not be listed, hence the two entries expected below.
  for (const char* nome : {"jo-ao@x.com-310124080000.eml", "jo-ao@x.com-021224093015.eml", "nota.txt"})
    testmail::escreve(pasta + u'/' + remetente + u'/' + QString::fromLatin1(nome), "x");
  const std::vector<mail::EmailAnterior> r = mail::emailsanteriores(pasta, remetente);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].remetente, remetente);
  EXPECT_EQ(r[0].data, QStringLiteral("02/12/24 09:30:15"));
  EXPECT_EQ(r[1].data, QStringLiteral("31/01/24 08:00:00"));
  EXPECT_TRUE(r[1].caminho.endsWith(QStringLiteral("/jo-ao@x.com/jo-ao@x.com-310124080000.eml")));
  // Puts a mail one level above the inbox, where a sender of ".." would lead. The other names lead
  // back to the inbox itself, and all four must give an empty list.
  testmail::escreve(dir.filePath(QStringLiteral("x-010124000000.eml")), "fora");
  for (const char* fora : {"..", "../inbox", "", "."}) EXPECT_TRUE(mail::emailsanteriores(pasta, QString::fromLatin1(fora)).empty());
}

}  // namespace
