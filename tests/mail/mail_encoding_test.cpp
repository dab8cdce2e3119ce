#include "mail/mail_encoding.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "mail/clssendmail.h"
#include "support/qt_print.h"

namespace {

using mail::clsSendMail;

QByteArray bytes(int n) {
  QByteArray b;
  for (int i = 0; i < n; ++i) b += char((i * 37 + 11) % 256);
  return b;
}

}  // namespace

TEST(MailEncoding, Base64EndsEveryLineAndPadsTheLastGroup) {
  struct Case {
    int size;
    QList<int> lines;  // the characters of each line, before its CR LF
    const char* tail;
  };
  const Case cases[] = {{1, {4}, "==\r\n"}, {2, {4}, "=\r\n"}, {3, {4}, "\r\n"}, {57, {76}, "\r\n"}, {58, {76, 4}, "==\r\n"}};
  for (const Case& c : cases) {
    const QByteArray in = bytes(c.size);
    const QByteArray out = mail::codificabase64(in);
    QList<QByteArray> lines = out.split('\n');
    ASSERT_EQ(lines.takeLast(), QByteArray()) << c.size;
    ASSERT_EQ(lines.size(), c.lines.size()) << c.size;
    for (int i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].endsWith('\r'));
      EXPECT_EQ(lines[i].size() - 1, c.lines[i]) << c.size;
    }
    EXPECT_TRUE(out.endsWith(c.tail)) << c.size;
    EXPECT_EQ(QByteArray::fromBase64(QByteArray(out).replace("\r\n", "")), in) << c.size;
  }
}

TEST(MailEncoding, DecodeBase64StringFollowsItsGroups) {
  struct Case {
    const char* in;
    QByteArray out;
  };
  const Case cases[] = {
      {"VXNlcm5hbWU6", "Username:"},
      {"VXNlcm5hbWU6\r\n", ""},     // a line break is outside the alphabet
      {"QUI=", "AB"},               // one "=": two bytes
      {"QQ==", "A"},                // two: one byte
      {"QUJD", "ABC"},
      {"QUJDRE", QByteArray("ABCD@\0", 6)},  // the missing two count as zeros
      {"QU*D", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clsSendMail::DecodeBase64String(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(MailEncoding, UuencodedLines) {
  const QByteArray full = mail::codificalinhauu(bytes(45));
  EXPECT_EQ(full.left(1), "M");
  EXPECT_EQ(full.size(), 61);
  EXPECT_EQ(mail::codificalinhauu(QByteArray(1, 'A')), "!00``");
  EXPECT_EQ(mail::codificalinhauu(QByteArray("AB")), "\"04(`");
  EXPECT_EQ(mail::codificalinhauu(QByteArray(3, '\0')), "#````");  // zero is "`", never a blank
  EXPECT_EQ(mail::codificalinhauu(QByteArray()), "`");
  EXPECT_EQ(mail::codificalinhauu(bytes(64)), QByteArray());
  EXPECT_FALSE(mail::codificalinhauu(bytes(63)).isEmpty());
}

TEST(MailEncoding, HeaderWords) {
  EXPECT_EQ(mail::codificacabecalho(QStringLiteral("Pedido 12"), false), QStringLiteral("Pedido 12"));
  EXPECT_EQ(mail::codificacabecalho(QStringLiteral("Empresa Modelo"), true), QStringLiteral("\"Empresa Modelo\""));
  EXPECT_EQ(mail::codificacabecalho(QStringLiteral("José"), true), QStringLiteral("=?ISO-8859-1?B?Sm9z6Q==?="));
  // No line break of a subject or a name reaches the header.
  EXPECT_EQ(mail::codificacabecalho(QStringLiteral("a\r\nBcc: x@y.com"), false), QStringLiteral("a  Bcc: x@y.com"));
  // 100 characters with an accent: words of 42, 42 and 16 on folded lines.
  const QString subject = QStringLiteral("Ã") + QString(99, u'x');
  const QStringList words = mail::codificacabecalho(subject, false).split(QStringLiteral("\r\n\t"));
  ASSERT_EQ(words.size(), 3);
  EXPECT_EQ(words[0].size(), 73);
  QString back;
  for (const QString& w : words) {
    ASSERT_TRUE(w.startsWith(QLatin1String("=?ISO-8859-1?B?")) && w.endsWith(QLatin1String("?=")));
    back += QString::fromLatin1(QByteArray::fromBase64(w.mid(15, w.size() - 17).toLatin1()));
  }
  EXPECT_EQ(back, subject);
  EXPECT_EQ(QByteArray::fromBase64(words[2].mid(15, words[2].size() - 17).toLatin1()).size(), 16);
}

TEST(MailEncoding, PreparatextoKeepsLinesWithinTheLimit) {
  struct Case {
    QString in;
    QString out;
  };
  const QString a998(998, u'a');
  const QString words = (QString(10, u'w') + u' ').repeated(180);  // 1980 characters of words
  const Case cases[] = {
      {QString(), QString()},
      {QStringLiteral("um\r\n.dois"), QStringLiteral("um\r\n.dois")},  // dot-stuffing is the wire's
      {QString(2000, u'a'), a998 + QStringLiteral("\r\n") + a998 + QStringLiteral("\r\naaaa")},
      {QStringLiteral("x\r") + QString(1000, u'b'), QStringLiteral("x\r") + QString(998, u'b') + QStringLiteral("\rbb")},
      {QStringLiteral("x\n") + QString(1000, u'c'), QStringLiteral("x\n") + QString(998, u'c') + QStringLiteral("\ncc")},
  };
  for (const Case& c : cases) EXPECT_EQ(mail::preparatexto(c.in), c.out) << c.in.left(20).toStdString();
  // Breaks fall after the last space within the limit.
  const QStringList lines = mail::preparatexto(words).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].size(), 990);
  EXPECT_TRUE(lines[0].endsWith(u' '));
  EXPECT_EQ(lines.join(QString()), words);
}

TEST(MailEncoding, TheHtmlBodyRefersToItsPicturesByCid) {
  struct Case {
    const char* body;
    const char* rewritten;
    bool embedded;
  };
  const Case cases[] = {
      {"<img src=\"C:\\fotos\\Logo.PNG\"> logo.png", "<img src=\"cid:logo.png\"> logo.png", true},
      {"<img src=C:/fotos/logo.png>", "<img src=cid:logo.png>", true},
      {"veja logo.png em anexo", "veja logo.png em anexo", false},  // outside any tag
      {"a=1 <b logo.png>", "a=1 <b logo.png>", false},  // no "=" inside the tag
      {"<img src=\"cid:logo.png\">", "<img src=\"cid:logo.png\">", true},
  };
  for (const Case& c : cases) {
    QString body = QString::fromLatin1(c.body);
    QList<mail::AnexoEnvio> anexos{{QStringLiteral("/tmp/logo.png"), QStringLiteral("logo.png"), false},
                                   {QStringLiteral("/tmp/nota.pdf"), QStringLiteral("nota.pdf"), false}};
    EXPECT_EQ(mail::trocaimagenscid(body, anexos), c.embedded) << c.body;
    EXPECT_EQ(body, QString::fromLatin1(c.rewritten));
    EXPECT_EQ(anexos[0].embutido, c.embedded) << c.body;
    EXPECT_FALSE(anexos[1].embutido);
  }
}

TEST(MailEncoding, ContentTypesByExtension) {
  const QString d = QStringLiteral("application/octet-stream");
  EXPECT_EQ(clsSendMail::GetContentType(QStringLiteral("VENDAS.PDF"), d), QStringLiteral("application/pdf"));
  EXPECT_EQ(clsSendMail::GetContentType(QStringLiteral("/fotos/logo.png"), d), QStringLiteral("image/png"));
  EXPECT_EQ(clsSendMail::GetContentType(QStringLiteral("nota.xml"), d).endsWith(QLatin1String("/xml")), true);
  EXPECT_EQ(clsSendMail::GetContentType(QStringLiteral("LEIAME"), d), d);
  EXPECT_EQ(clsSendMail::GetContentType(QStringLiteral("arquivo.qzx9"), d), d);
  EXPECT_EQ(clsSendMail::GetContentType(QStringLiteral("pasta.v2/arquivo"), d), d);
}

TEST(MailEncoding, AddressesAndDomains) {
  struct Case {
    const char* address;
    bool valid;
  };
  const Case cases[] = {
      {"vendas@empresa.com.br", true}, {"@empresa.com", true},  // the part before "@" is not examined
      {"a@b@empresa.com", false},      {"vendas@localhost", false},
      {"vendas@10.0.0.1", true},       {"vendas@239.255.255.255", true},
      {"vendas@240.1.1.1", false},     {"vendas@empresa.c", true},  // "C" stands in the list
      {"vendas@empresa.xyzw", false},  {"", false},
      {"a@b.com\r\nRCPT TO: <x@y.com>", false}, {"a@b.com>", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clsSendMail::IsValidEmailAddress(QString::fromLatin1(c.address)), c.valid) << c.address;
  EXPECT_FALSE(clsSendMail::IsValidEmailAddress(QStringLiteral("a@b.com") + QChar(0)));
  EXPECT_TRUE(mail::enderecoipvalido(QStringLiteral("192.168.0.1")));
  EXPECT_FALSE(mail::enderecoipvalido(QStringLiteral("192.168.0")));
  EXPECT_FALSE(mail::enderecoipvalido(QStringLiteral("192.168.0.256")));
  EXPECT_FALSE(mail::dominiovalido(QStringLiteral("   ")));
}

TEST(MailEncoding, TheDateCarriesTheLocalOffset) {
  struct Case {
    const char* zone;
    const char* text;
    const char* date;
  };
  const Case cases[] = {{"America/Sao_Paulo", "-0300", "Fri, 2 Jan 2026 09:05:07 -0300"},
                        {"Asia/Kolkata", "+0530", "Fri, 2 Jan 2026 09:05:07 +0530"},
                        {"UTC", "+0000", "Fri, 2 Jan 2026 09:05:07 +0000"}};
  for (const Case& c : cases) {
    const QTimeZone tz(c.zone);
    ASSERT_TRUE(tz.isValid()) << c.zone;
    const QDateTime t(QDate(2026, 1, 2), QTime(9, 5, 7), tz);
    const QString zona = mail::zonadata(t);
    EXPECT_EQ(zona, QString::fromLatin1(c.text));
    EXPECT_EQ(mail::datamensagem(t, zona), QString::fromLatin1(c.date));
  }
  // The Message-ID stamps UTC.
  const QDateTime sp(QDate(2026, 1, 2), QTime(23, 30, 0), QTimeZone("America/Sao_Paulo"));
  const QString id = mail::geraidmensagem(sp, QStringLiteral("smtp.empresa.com.br"));
  EXPECT_TRUE(id.startsWith(QLatin1String("20260103023000000."))) << id.toStdString();
  EXPECT_TRUE(id.endsWith(QLatin1String("@smtp.empresa.com.br")));
  EXPECT_EQ(id.indexOf(u'@') - id.indexOf(u'.'), 21);
}

TEST(MailEncoding, AnAttachmentStreamsInBlocks) {
  QTemporaryDir dir;
  struct Case {
    int size;
    int mode;
    int parts;
  };
  const Case cases[] = {{11400, 0, 1}, {11401, 0, 2}, {0, 0, 0}, {100, 1, 1}, {45 * 50 + 1, 1, 2}};
  for (const Case& c : cases) {
    const QString path = dir.filePath(QStringLiteral("f%1").arg(c.size));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes(c.size));
    f.close();
    QList<QByteArray> parts;
    QString falha;
    ASSERT_TRUE(mail::enviaanexo(
        path, c.mode, [&](const QByteArray& b) { return parts << b, true; }, falha));
    ASSERT_EQ(parts.size(), c.parts) << c.size;
    if (c.mode == 0 && c.size == 11400) {
      EXPECT_EQ(parts[0].count('\n'), 200);
    }
    if (c.mode == 0 && c.size == 11401) {
      EXPECT_TRUE(parts[1].size() == 6 && parts[1].endsWith("==\r\n"));
    }
    if (c.mode == 1) {
      const QList<QByteArray> lines = parts.last().split('\n');
      EXPECT_EQ(lines.first().left(1), c.size == 100 ? "M" : "!");
    }
  }
  QString falha;
  EXPECT_FALSE(mail::enviaanexo(dir.filePath(QStringLiteral("nao-existe")), 0, [](const QByteArray&) { return true; }, falha));
  EXPECT_FALSE(falha.isEmpty());
}
