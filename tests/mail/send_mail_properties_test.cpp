/*
 * Checks the mail object's properties without sending: what setters accept, what they keep after a
 * refusal and which message they record. Addresses and hosts are checked by the mode in force, and
 * errors() holds a message until a good or empty value for the same property clears it. With the
 * store on, setters also write to the per-user settings, and a new object reads them back; the
 * fixture puts that store in a temporary folder. The last test replaces the MX lookup with a
 * function of its own.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "mail/clssendmail.h"
#include "mail/mx_lookup.h"
#include "platform/win/registry_settings.h"
#include "support/qt_print.h"

namespace {

using mail::clsSendMail;

// The per-user settings store in a folder of the test's own.
class MailProperties : public ::testing::Test {
 protected:
  // The path has to be set before a mail object is made: its constructor reads the store, and
  // setPath affects only QSettings objects created later.
  void SetUp() override {
    ASSERT_TRUE(store.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, store.path());
  }
  // The lookup installed by a test captures that test's locals by reference, so it must not
  // outlive the test.
  void TearDown() override { mail::setConsultamx({}); }
  static QString stored(const char* name) {
    return win::getSetting(QStringLiteral("Plovinar"), QStringLiteral("Settings"), QString::fromLatin1(name), QStringLiteral("<none>"));
  }
  static void store_(const char* name, const QString& value) {
    win::saveSetting(QStringLiteral("Plovinar"), QStringLiteral("Settings"), QString::fromLatin1(name), value);
  }
  QTemporaryDir store;
};

}  // namespace

TEST_F(MailProperties, ANewObjectHasItsDefaults) {
  clsSendMail m;
  EXPECT_EQ(m.SMTPPort(), 25);
  EXPECT_EQ(m.SMTPHostValidation(), 3);
  EXPECT_EQ(m.EmailAddressValidation(), 1);
  EXPECT_EQ(m.ConnectTimeout(), 40);
  EXPECT_EQ(m.MessageTimeout(), 60);
  EXPECT_EQ(m.ConnectRetry(), 4);
  EXPECT_EQ(m.MaxRecipients(), 100);
  EXPECT_EQ(m.EncodeType(), 0);
  EXPECT_EQ(m.Delimiter(), QStringLiteral(";"));
  EXPECT_EQ(m.Priority(), 1);
  EXPECT_EQ(m.priorityWord(), QString());
  EXPECT_FALSE(m.PersistentSettings());
  EXPECT_FALSE(m.AsHTML());
  EXPECT_TRUE(m.errors().isEmpty());
  m.setUsuario(QStringLiteral("relatorios"));
  EXPECT_EQ(m.UserName(), QString());
}

TEST_F(MailProperties, NumbersTakeWhatTheirRangesAllow) {
  clsSendMail m;
  // 0 and 21 lie just outside the range and leave the default 4 in place; 20 is the highest value
  // taken. These refusals record no message, as the errors() check further down finds only the
  // port's.
  m.setConnectRetry(0);
  m.setConnectRetry(21);
  EXPECT_EQ(m.ConnectRetry(), 4);
  m.setConnectRetry(20);
  EXPECT_EQ(m.ConnectRetry(), 20);
  m.setConnectTimeout(121);
  EXPECT_EQ(m.ConnectTimeout(), 40);
  // A negative value is taken without its sign, so -30 becomes 30. The recipient limit does the
  // same, and it also takes 0.
  m.setMessageTimeout(-30);
  EXPECT_EQ(m.MessageTimeout(), 30);
  m.setMaxRecipients(-5);
  EXPECT_EQ(m.MaxRecipients(), 5);
  m.setMaxRecipients(0);
  EXPECT_EQ(m.MaxRecipients(), 0);
  m.setSMTPPort(0);
  EXPECT_EQ(m.SMTPPort(), 25);
  EXPECT_EQ(m.errors(), QStringList{QStringLiteral("Invalid Remote Port")});
  m.setSMTPPort(587);
  EXPECT_EQ(m.SMTPPort(), 587);
  EXPECT_TRUE(m.errors().isEmpty());
  // The word does not simply follow the number: 2 leaves it empty, 5 makes it Low, and 0 is stored
  // as the number while the word stays Low from before.
  m.setPriority(2);
  EXPECT_EQ(m.Priority(), 2);
  EXPECT_EQ(m.priorityWord(), QString());
  m.setPriority(5);
  EXPECT_EQ(m.priorityWord(), QStringLiteral("Low"));
  m.setPriority(0);
  EXPECT_EQ(m.Priority(), 0);
  EXPECT_EQ(m.priorityWord(), QStringLiteral("Low"));
  m.setDelimiter(QStringLiteral(",;"));
  EXPECT_EQ(m.Delimiter(), QStringLiteral(","));
}

TEST_F(MailProperties, AddressListsRecordTheirOwnMessages) {
  struct Case {
    void (clsSendMail::*set)(const QString&);
    const char* message;
  };
  const Case cases[] = {{&clsSendMail::setRecipient, "Missing or Invalid Recipient E-mail Address"},
                        {&clsSendMail::setCcRecipient, "Invalid Cc: Recipient E-mail Address"},
                        {&clsSendMail::setBccRecipient, "Invalid Bcc: Recipient E-mail Address"},
                        {&clsSendMail::setFrom, "Missing or Invalid Sender E-mail Address"}};
  for (const Case& c : cases) {
    const QString message = QString::fromLatin1(c.message);
    clsSendMail m;
    (m.*c.set)(QStringLiteral("a@b.com;"));  // the empty last entry has no "@"
    EXPECT_EQ(m.errors(), QStringList{message});
    (m.*c.set)(QString());
    // An empty value clears the message instead of recording one, even for the two properties
    // whose text says Missing.
    EXPECT_TRUE(m.errors().isEmpty()) << c.message;
    (m.*c.set)(QStringLiteral(" a@b.com ; c@d.com.br"));
    EXPECT_TRUE(m.errors().isEmpty()) << c.message;
    // Outside the check mode too, what would change a command is refused.
    m.setEmailAddressValidation(0);
    (m.*c.set)(QStringLiteral("sem-arroba"));
    EXPECT_TRUE(m.errors().isEmpty()) << c.message;
    for (const QString& bad : {QStringLiteral("a@b.com\r\nRCPT TO:<x@y.com>"), QStringLiteral("a@b.com>"),
                               QStringLiteral("<a@b.com"), QStringLiteral("a@b.com") + QChar(0), QStringLiteral("a@b.com\n")}) {
      (m.*c.set)(bad);
      EXPECT_EQ(m.errors(), QStringList{message}) << c.message << bad.toStdString();
    }
  }
  clsSendMail m;
  m.setRecipient(QStringLiteral(" a@b.com ;\tc@d.com\r\n"));
  EXPECT_EQ(m.Recipient(), QStringLiteral("a@b.com;c@d.com"));
  // The list is split at the delimiter in force when it is set.
  m.setDelimiter(QStringLiteral(","));
  // Changing the delimiter rewrites a list already set: the two stored addresses are joined anew
  // with the comma.
  EXPECT_EQ(m.Recipient(), QStringLiteral("a@b.com,c@d.com"));
  m.setDelimiter(QString());
  m.setRecipientDisplayName(QStringLiteral("Ana;Bia"));
  EXPECT_EQ(m.RecipientDisplayName(), QStringLiteral("Ana;Bia"));
}

TEST_F(MailProperties, HostsAreCheckedByTheModeInForce) {
  clsSendMail m;
  m.setSMTPHostValidation(1);
  // Mode 1 refuses a single label and the host stays empty. Mode 2 takes the same label.
  m.setSMTPHost(QStringLiteral("servidor"));
  EXPECT_EQ(m.errors(), QStringList{QStringLiteral("Invalid or Missing SMTP Host Name")});
  EXPECT_EQ(m.SMTPHost(), QString());
  m.setSMTPHost(QStringLiteral("smtp.empresa.com.br"));
  EXPECT_TRUE(m.errors().isEmpty());
  m.setSMTPHostValidation(2);
  m.setSMTPHost(QStringLiteral("servidor"));
  EXPECT_EQ(m.SMTPHost(), QStringLiteral("servidor"));
  // A new mode checks the host again: one label fails mode 1 and stays.
  m.setSMTPHostValidation(1);
  EXPECT_EQ(m.SMTPHost(), QStringLiteral("servidor"));
  EXPECT_EQ(m.errors(), QStringList{QStringLiteral("Invalid or Missing SMTP Host Name")});
  m.setSMTPHost(QString());
  EXPECT_EQ(m.SMTPHost(), QString());
  EXPECT_TRUE(m.errors().isEmpty());
  m.setSMTPHostValidation(3);
  m.setSMTPHost(QStringLiteral("127.0.0.1"));
  EXPECT_EQ(m.SMTPHost(), QStringLiteral("127.0.0.1"));
  m.setSMTPHostValidation(0);
  m.setPOP3Host(QStringLiteral("pop\r\nQUIT"));
  EXPECT_EQ(m.errors(), QStringList{QStringLiteral("Invalid or Missing POP3 Host Name")});
  m.setPOP3Host(QStringLiteral("pop"));
  EXPECT_EQ(m.POP3Host(), QStringLiteral("pop"));
  EXPECT_EQ(clsSendMail::GetIPAddress(QStringLiteral(" 127.0.0.1 ")), QStringLiteral("127.0.0.1"));
}

TEST_F(MailProperties, AttachmentsAndContentBase) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("a.pdf"));
  QFile f(a);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("12345");
  f.close();
  clsSendMail m;
  // Three paths with a missing one in the middle and the first repeated. The missing file records
  // one message, yet nothing is dropped, not even the duplicate, hence two semicolons.
  m.setAttachment(a + u';' + dir.filePath(QStringLiteral("falta.pdf")) + u';' + a);
  EXPECT_EQ(m.errors(), QStringList{QStringLiteral("The file you tried to attach does not exist")});
  EXPECT_EQ(m.Attachment().count(u';'), 2);  // every path is kept
  m.setAttachment(QString());
  EXPECT_TRUE(m.errors().isEmpty());
  EXPECT_EQ(m.Attachment(), QString());
  m.setAttachment(dir.path());  // a folder is no file
  EXPECT_FALSE(m.errors().isEmpty());

  struct Case {
    const char* in;
    const char* out;
  };
  // Backslashes become slashes, a scheme is put in front when none is there, an upper-case one
  // being recognised too, and a closing slash is added unless present. An empty base stays empty.
  const Case cases[] = {{"", ""},
                        {"C:\\site\\imagens", "http://C:/site/imagens/"},
                        {"HTTP://servidor/pasta", "HTTP://servidor/pasta/"},
                        {"http://servidor/", "http://servidor/"}};
  for (const Case& c : cases) {
    m.setContentBase(QString::fromLatin1(c.in));
    EXPECT_EQ(m.ContentBase(), QString::fromLatin1(c.out));
  }
}

TEST_F(MailProperties, TheSizeEstimateFollowsItsFormula) {
  QTemporaryDir dir;
  const QString a = dir.filePath(QStringLiteral("nota.pdf"));
  QFile f(a);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(1140, 'x'));
  f.close();
  clsSendMail m;
  m.setFrom(QStringLiteral("a@b.com"));               // 7
  m.setRecipient(QStringLiteral("c@d.com;e@f.com"));  // 7 and 7
  // Each recipient counts twice its length plus 15, and the second one 6 more: 29 and 35 here. The
  // whole sum is 235.
  EXPECT_EQ(m.tamanhoestimado(), 7 + 93 + (2 * 7 + 15) + (2 * 7 + 15 + 6) + 7 + 64);
  m.setUseAuthentication(true);
  m.setUsuario(QStringLiteral("usuario"));  // 7
  m.setPassword(QStringLiteral("senha1"));   // 6
  m.setFromDisplayName(QStringLiteral("Ana"));
  m.setSubject(QStringLiteral("Oi"));
  m.setMessage(QStringLiteral("Corpo"));
  m.setBccRecipient(QStringLiteral("g@h.com"));
  // User and password count as 4n/3 in whole numbers, so 7 characters give 28/3 = 9 and 6 give 8.
  // The divisions here must round down like the code's own. The Bcc address adds 22, and base
  // comes to 319.
  const int base = 7 + 93 + 25 + 7 + 4 * 7 / 3 + 4 * 6 / 3 + 29 + 35 + (7 + 15) + (3 + 3) + 7 + 2 + 5 + 64;
  EXPECT_EQ(m.tamanhoestimado(), base);
  m.setAttachment(a);
  // The file adds 1520 for its content, 40 for its 20 blocks of 57 bytes, 16 for the 8-character
  // name and two fixed parts, 2090 in all, so 2409.
  EXPECT_EQ(m.tamanhoestimado(), base + 4 * 1140 / 3 + 2 * (1140 / 57) + 2 * 8 + 182 + 332);
  m.setEncodeType(1);
  // In this encoding the fixed 64 falls away and the file adds 1520 + 75 + 8 + 20 = 1623, for a
  // total of 1878. 1140/45 is cut to 25.
  EXPECT_EQ(m.tamanhoestimado(), base - 64 + 4 * 1140 / 3 + 3 * (1140 / 45) + 8 + 20);
}

TEST_F(MailProperties, SettingsAreKeptOnlyWhileTheStoreIsOn) {
  {
    // The inner block destroys this object before the store is read back, so what follows rests on
    // the written values alone.
    clsSendMail m;
    m.setSMTPHostValidation(0);
    m.setSMTPHost(QStringLiteral("smtp.antes"));
    EXPECT_EQ(stored("RemoteHost"), QStringLiteral("<none>"));  // the store is off
    m.setPersistentSettings(true);
    EXPECT_EQ(stored("PersistentSettings"), QStringLiteral("-1"));
    m.setSMTPHost(QStringLiteral("smtp.empresa.com.br"));
    m.setSMTPPort(587);
    m.setFrom(QStringLiteral(" vendas@empresa.com.br "));
    // The store gets the value as given, not as checked: 50 is beyond the limit of 20 and -30 has
    // a sign, yet both are written that way.
    m.setConnectRetry(50);
    m.setMessageTimeout(-30);
    m.setUseAuthentication(true);
    m.setUsuario(QStringLiteral("vendas"));
    m.setPassword(QStringLiteral("Segredo1"));
    m.setMaxRecipients(0);
    m.setPersistentSettings(false);
    m.setSMTPPort(2525);  // no longer written
  }
  EXPECT_EQ(stored("From"), QStringLiteral(" vendas@empresa.com.br "));
  EXPECT_EQ(stored("ConnectRetry"), QStringLiteral("50"));
  EXPECT_EQ(stored("MessageTimeout"), QStringLiteral("-30"));
  EXPECT_EQ(stored("UseAuthentication"), QStringLiteral("-1"));
  EXPECT_EQ(stored("RemotePort"), QStringLiteral("587"));
  EXPECT_EQ(stored("PersistentSettings"), QStringLiteral("-1"));  // switching off writes nothing
  // The password is never kept, under any name.
  QFile file(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tarvendo"), QStringLiteral("Plovinar")).fileName());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("Segredo1"));

  store_("ConnectRetry", QStringLiteral("50"));
  store_("UsePopAuthentication", QStringLiteral("True"));
  clsSendMail next;  // reads the store, unchecked
  EXPECT_TRUE(next.PersistentSettings());
  EXPECT_EQ(next.SMTPHost(), QStringLiteral("smtp.empresa.com.br"));
  EXPECT_EQ(next.SMTPPort(), 587);
  EXPECT_EQ(next.from(), QStringLiteral(" vendas@empresa.com.br "));
  // Loaded values bypass the setters: 50 and -30 come in as they stand, where setConnectRetry
  // would refuse the first and setMessageTimeout would drop the sign of the second.
  EXPECT_EQ(next.ConnectRetry(), 50);
  EXPECT_EQ(next.MessageTimeout(), -30);
  EXPECT_EQ(next.MaxRecipients(), 100);  // 0 or less becomes 100
  EXPECT_TRUE(next.UseAuthentication());
  EXPECT_TRUE(next.UsePopAuthentication());
  EXPECT_TRUE(next.errors().isEmpty());
}

TEST_F(MailProperties, MXQueryTellsWhatItAsks) {
  clsSendMail m;
  QStringList status;
  QObject::connect(&m, &clsSendMail::Status, [&](const QString& s) { status << s; });
  QStringList asked;
  mail::setConsultamx([&](const QString& d) {
    asked << d;
    // The domain is noted before the throw, so the failed query still appears in asked. MXQuery
    // catches the exception, returns an empty text and passes the message on as a status.
    if (d == QStringLiteral("quebrado.com")) throw std::runtime_error("Problem receiving MX query");
    return QStringLiteral("mx.") + d;
  });
  EXPECT_EQ(m.MXQuery(QStringLiteral(" empresa.com ")), QStringLiteral("mx.empresa.com"));
  // Blanks are trimmed to an empty domain, which is still looked up; its status line then leaves
  // out the Domain part.
  EXPECT_EQ(m.MXQuery(QStringLiteral("   ")), QStringLiteral("mx."));
  EXPECT_EQ(m.MXQuery(QStringLiteral("quebrado.com")), QString());
  EXPECT_EQ(asked, (QStringList{QStringLiteral("empresa.com"), QString(), QStringLiteral("quebrado.com")}));
  EXPECT_EQ(status, (QStringList{QStringLiteral("Performing MX Query, Domain: empresa.com"), QStringLiteral("Performing MX Query"),
                                 QStringLiteral("Performing MX Query, Domain: quebrado.com"),
                                 QStringLiteral("Problem receiving MX query")}));
}
