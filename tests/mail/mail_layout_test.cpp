#include "mail/mail_layout.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include "mail/clssendmail.h"
#include "platform/day_zero.h"
#include "support/fake_clock.h"
#include "support/qt_print.h"

namespace {

using mail::clsSendMail;

class MessageLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.setNow(QDateTime(QDate(2024, 1, 15), QTime(9, 0, 0)));
    ui::setClock(&clock);
  }
  void TearDown() override { ui::setClock(nullptr); }

  QString file(const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
  }
  static QStringList lines(const QByteArray& text) {
    QStringList l = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  }
  // What Python's email package reads in the message.
  QJsonObject parsed(const QByteArray& text) {
    const QString path = file(QStringLiteral("message.eml"), text);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TARVENDO_SOURCE_DIR "/tests/mail/parse_message.py"), path});
    p.waitForFinished(30000);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).object();
  }
  static QString sha(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
  }

  ui::FakeClock clock;
  QTemporaryDir dir;
};

QByteArray binary(int n) {
  QByteArray b;
  for (int i = 0; i < n; ++i) b += char((i * 131 + 7) % 256);
  return b;
}

}  // namespace

TEST_F(MessageLayout, APlainMessageHasExactlyItsLines) {
  clsSendMail m;
  m.setFrom(QStringLiteral("vendas@empresa.com.br"));
  m.setRecipient(QStringLiteral("cliente@cliente.com.br"));
  m.setSubject(QStringLiteral("Pedido 12"));
  m.setMessage(QStringLiteral("Segue o pedido.\r\n.linha com ponto"));
  m.setPriority(3);
  const QStringList l = lines(m.messageText());
  ASSERT_EQ(l.size(), 12);
  EXPECT_TRUE(l[0].startsWith(QLatin1String("Message-ID: <")) && l[0].endsWith(QLatin1String("@localhost>")));
  EXPECT_EQ(l[1], QStringLiteral("From: \"vendas@empresa.com.br\" <vendas@empresa.com.br>"));
  EXPECT_EQ(l[2], QStringLiteral("To: \"cliente@cliente.com.br\" <cliente@cliente.com.br>"));
  EXPECT_EQ(l[3], QStringLiteral("Subject: Pedido 12"));
  EXPECT_EQ(l[4], QStringLiteral("Date: Mon, 15 Jan 2024 09:00:00 ") + mail::zonadata(clock.now()));
  EXPECT_EQ(l.mid(5), (QStringList{QStringLiteral("MIME-Version: 1.0"), QStringLiteral("Content-Type: text/plain;"),
                                  QStringLiteral("\tcharset=\"iso-8859-1\""), QStringLiteral("Content-Transfer-Encoding: 7bit"),
                                  QString(), QStringLiteral("Segue o pedido."), QStringLiteral(".linha com ponto")}));
}

TEST_F(MessageLayout, HeadersOfNamesCopiesPriorityAndReceipt) {
  clsSendMail m;
  m.setFrom(QStringLiteral("vendas@empresa.com.br"));
  m.setFromDisplayName(QStringLiteral("Extintores São Jorge"));
  m.setRecipient(QStringLiteral("a@a.com;b@b.com;c@c.com"));
  m.setRecipientDisplayName(QStringLiteral("Ana;;Caio\r\nBcc: x@y.com"));
  m.setCcRecipient(QStringLiteral("d@d.com"));
  m.setBccRecipient(QStringLiteral("oculto@e.com"));
  m.setReplyToAddress(QStringLiteral("resp@empresa.com.br\r\nX-Evil: 1"));
  m.setSubject(QStringLiteral("Orçamento\r\nBcc: x@y.com"));
  m.setMessage(QStringLiteral("Olá"));
  m.setReceipt(true);
  m.setPriority(5);
  const QByteArray text = m.messageText();
  const QStringList l = lines(text);
  const QString from = QStringLiteral("From: =?ISO-8859-1?B?") +
                       QString::fromLatin1(QStringLiteral("Extintores São Jorge").toLatin1().toBase64()) +
                       QStringLiteral("?= <vendas@empresa.com.br>");
  EXPECT_EQ(l[1], from);
  EXPECT_EQ(l[2], QStringLiteral("To: \"Ana\" <a@a.com>,"));
  EXPECT_EQ(l[3], QStringLiteral("\t\"b@b.com\" <b@b.com>,"));
  EXPECT_EQ(l[4], QStringLiteral("\t\"CaioBcc: x@y.com\" <c@c.com>"));  // the name list drops its line breaks
  EXPECT_EQ(l[5], QStringLiteral("Cc: \"d@d.com\" <d@d.com>"));
  EXPECT_TRUE(l[6].startsWith(QLatin1String("Subject: =?ISO-8859-1?B?")));
  EXPECT_EQ(l[7], QStringLiteral("Reply-to: <resp@empresa.com.br  X-Evil: 1>"));
  EXPECT_TRUE(l.contains(QStringLiteral("X-Priority: 5")));
  EXPECT_TRUE(l.contains(QStringLiteral("X-MSMail-Priority: Low")));
  EXPECT_TRUE(l.contains(QStringLiteral("Disposition-Notification-To: ") + from.mid(6)));
  EXPECT_TRUE(l.contains(QStringLiteral("Content-Transfer-Encoding: 8bit")));
  EXPECT_FALSE(text.contains("oculto"));
  EXPECT_FALSE(text.contains("\nBcc:"));
  EXPECT_FALSE(text.contains("\nX-Evil"));

  const QJsonObject p = parsed(text);
  const QJsonObject h = p[QStringLiteral("headers")].toObject();
  EXPECT_EQ(h[QStringLiteral("From")].toString(), QStringLiteral("Extintores São Jorge <vendas@empresa.com.br>"));
  EXPECT_EQ(h[QStringLiteral("Subject")].toString(), QStringLiteral("Orçamento  Bcc: x@y.com"));
  EXPECT_EQ(h[QStringLiteral("To")].toString(), QStringLiteral("Ana <a@a.com>, \"b@b.com\" <b@b.com>, \"CaioBcc: x@y.com\" <c@c.com>"));
  EXPECT_TRUE(p[QStringLiteral("defects")].toArray().isEmpty());
}

// The composer's page declares UTF-8 in its meta tag; its bytes go as
// Latin-1 under a Latin-1 header: the page says so too, and a reader that
// follows either shows the accents.
TEST_F(MessageLayout, AnHtmlBodyDeclaresTheCharsetItsHeaderDoes) {
  QTextDocument composta;
  composta.setHtml(QStringLiteral("<p>Inspeção dos extintores concluída</p>"));
  const struct {
    const char* nome;
    QString pagina;
  } casos[] = {
      {"the composer's page", composta.toHtml()},
      {"a head's content type",
       QStringLiteral("<html><head><META HTTP-EQUIV=\"Content-Type\" Content=\"text/html; charset=utf-8\"></head>"
                      "<body>Inspeção dos extintores concluída</body></html>")},
  };
  ASSERT_TRUE(casos[0].pagina.contains(QStringLiteral("charset=\"utf-8\""))) << casos[0].pagina.toStdString();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    clsSendMail m;
    m.setFrom(QStringLiteral("vendas@empresa.com.br"));
    m.setRecipient(QStringLiteral("cliente@cliente.com.br"));
    m.setSubject(QStringLiteral("Vistoria"));
    m.setAsHTML(true);
    m.setMessage(c.pagina);
    const QByteArray text = m.messageText();
    EXPECT_TRUE(text.contains("\tcharset=\"iso-8859-1\""));
    EXPECT_FALSE(text.contains("utf-8")) << text.toStdString();
    EXPECT_TRUE(text.contains("charset=\"iso-8859-1\"") || text.contains("charset=iso-8859-1\""));
    EXPECT_TRUE(text.contains(QStringLiteral("Inspeção").toLatin1()));
    const QJsonObject p = parsed(text);
    EXPECT_TRUE(p[QStringLiteral("defects")].toArray().isEmpty());
    const QString corpo = p[QStringLiteral("parts")].toArray()[0].toObject()[QStringLiteral("text")].toString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("Inspeção dos extintores concluída"))) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(QStringLiteral("iso-8859-1"), Qt::CaseInsensitive));
  }
}

TEST_F(MessageLayout, TheBoundaryComesFromTheDayAndTheSecond) {
  EXPECT_EQ(mail::fronteira(QDateTime(platform::DayZero.addDays(46000), QTime(12, 0))),
            QStringLiteral("----_=_NextPart_000_0000B3B0.02FAF080"));
  const QDate d = platform::DayZero.addDays(46000);
  EXPECT_EQ(mail::fronteira(QDateTime(d, QTime(12, 0, 0, 100))), mail::fronteira(QDateTime(d, QTime(12, 0, 0, 900))));
  EXPECT_NE(mail::fronteira(QDateTime(d, QTime(12, 0, 0))), mail::fronteira(QDateTime(d, QTime(12, 0, 1))));
}

// Messages as Python's email package reads them back.
TEST_F(MessageLayout, GoldenMessagesParseBack) {
  const QByteArray png = binary(3000);
  const QByteArray pdf = binary(11401);
  const QString logo = file(QStringLiteral("Logo.png"), png);
  const QString nota = file(QStringLiteral("nota.pdf"), pdf);
  struct Case {
    const char* name;
    bool html;
    int encode;
    const char* type;
  };
  const Case cases[] = {{"html with an embedded picture", true, 0, "multipart/related"},
                        {"plain with attachments", false, 0, "multipart/mixed"},
                        {"uuencoded", false, 1, "text/plain"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clsSendMail m;
    m.setFrom(QStringLiteral("vendas@empresa.com.br"));
    m.setFromDisplayName(QStringLiteral("Vendas"));
    m.setRecipient(QStringLiteral("cliente@cliente.com.br"));
    m.setSubject(QStringLiteral("Relatório de Peças"));
    m.setAsHTML(c.html);
    m.setEncodeType(c.encode);
    m.setMessage(c.html ? QStringLiteral("<html><body><img src=\"C:\\Fotos\\logo.png\"> Olá</body></html>")
                        : QStringLiteral("Segue o relatório."));
    m.setAttachments({logo, nota});
    const QJsonObject p = parsed(m.messageText());
    EXPECT_EQ(p[QStringLiteral("type")].toString(), QString::fromLatin1(c.type));
    EXPECT_EQ(p[QStringLiteral("headers")].toObject()[QStringLiteral("Subject")].toString(), QStringLiteral("Relatório de Peças"));
    EXPECT_TRUE(p[QStringLiteral("defects")].toArray().isEmpty());
    const QJsonArray parts = p[QStringLiteral("parts")].toArray();
    if (c.encode == 1) {
      ASSERT_EQ(parts.size(), 1);
      const QJsonArray uu = p[QStringLiteral("uu")].toArray();
      ASSERT_EQ(uu.size(), 2);
      EXPECT_EQ(uu[0].toObject()[QStringLiteral("filename")].toString(), QStringLiteral("Logo.png"));
      EXPECT_EQ(uu[0].toObject()[QStringLiteral("sha256")].toString(), sha(png));
      EXPECT_EQ(uu[1].toObject()[QStringLiteral("sha256")].toString(), sha(pdf));
      continue;
    }
    ASSERT_EQ(parts.size(), 3);
    const QJsonObject body = parts[0].toObject(), image = parts[1].toObject(), doc = parts[2].toObject();
    EXPECT_EQ(body[QStringLiteral("type")].toString(), c.html ? QStringLiteral("text/html") : QStringLiteral("text/plain"));
    EXPECT_EQ(image[QStringLiteral("type")].toString(), QStringLiteral("image/png"));
    EXPECT_EQ(image[QStringLiteral("filename")].toString(), QStringLiteral("Logo.png"));
    EXPECT_EQ(image[QStringLiteral("sha256")].toString(), sha(png));
    EXPECT_EQ(doc[QStringLiteral("type")].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(doc[QStringLiteral("sha256")].toString(), sha(pdf));
    EXPECT_EQ(doc[QStringLiteral("cid")].toString(), QString());
    for (const auto& part : parts) EXPECT_TRUE(part.toObject()[QStringLiteral("defects")].toArray().isEmpty());
    if (c.html) {
      EXPECT_EQ(image[QStringLiteral("cid")].toString(), QStringLiteral("<Logo.png>"));
      EXPECT_TRUE(body[QStringLiteral("text")].toString().contains(QStringLiteral("<img src=\"cid:Logo.png\"> Olá")));
    } else {
      EXPECT_EQ(image[QStringLiteral("cid")].toString(), QString());
    }
  }
}

TEST_F(MessageLayout, TheUuencodeLayoutHasNoMimeLines) {
  clsSendMail m;
  m.setFrom(QStringLiteral("vendas@empresa.com.br"));
  m.setRecipient(QStringLiteral("cliente@cliente.com.br"));
  m.setEncodeType(1);
  m.setReceipt(true);
  m.setMessage(QStringLiteral("x"));
  m.setAttachment(file(QStringLiteral("a.bin"), binary(46)));
  const QStringList l = lines(m.messageText());
  ASSERT_EQ(l.size(), 5 + 3 + 4);
  for (const QString& w : {QStringLiteral("MIME-Version"), QStringLiteral("X-Priority"), QStringLiteral("Disposition"),
                           QStringLiteral("Content-Type")})
    EXPECT_TRUE(l.filter(w).isEmpty()) << w.toStdString();
  EXPECT_EQ(l.mid(5, 3), (QStringList{QString(), QStringLiteral("x"), QString()}));
  EXPECT_EQ(l[8], QStringLiteral("begin 600 a.bin"));
  EXPECT_TRUE(l[9].startsWith(u'M'));
  EXPECT_TRUE(l[10].startsWith(u'!'));
  EXPECT_EQ(l[11], QStringLiteral("end"));
}
