/*
 * Checks mailbox::readMessage against small messages written as raw bytes, headers and MIME parts
 * included. Each test passes its bytes to the fixture, which stores them in a temporary folder and
 * hands back the path to read. A result that tests false means the file was refused; otherwise it
 * gives access to the decoded fields.
 */
#include "platform/mailbox/message_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class Leitor : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  // Every call truncates and rewrites the same m.eml, so a path from an earlier call then holds
  // the newer content. The QFile closes on return, which flushes the bytes before the reader opens
  // the path.
  QString arquivo(const QByteArray& conteudo) {
    const QString caminho = dir.filePath(QStringLiteral("m.eml"));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
  }
};

TEST_F(Leitor, ReadsHeadersBodiesAndAttachmentsOfAMessage) {
  const auto m = mailbox::readMessage(
      arquivo("From: =?UTF-8?Q?Jo=C3=A3o?= <joao@acme.com.br>\r\nTo: a@b.com, c@d.com\r\nCc: e@f.com\r\n"
              "Subject: =?UTF-8?B?T3LDp2FtZW50bw==?=\r\nDate: Tue, 12 Mar 2024 10:15:00 +0000\r\nMIME-Version: 1.0\r\n"
              "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n--B\r\nContent-Type: text/plain; charset=iso-8859-1\r\n"
              "Content-Transfer-Encoding: quoted-printable\r\n\r\nPe=E7as\r\n--B\r\nContent-Type: text/html; "
              "charset=utf-8\r\n\r\n<b>oi</b>\r\n"
              "--B\r\nContent-Type: text/plain; name=\"lista.txt\"\r\nContent-Disposition: attachment; filename=\"lista.txt\"\r\n"
              "Content-Transfer-Encoding: base64\r\n\r\nbGlzdGE=\r\n--B--\r\n"));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->from, QStringLiteral("João <joao@acme.com.br>"));
  EXPECT_TRUE(m->to.contains(QStringLiteral("c@d.com")));
  EXPECT_EQ(m->cc, QStringLiteral("e@f.com"));
  EXPECT_EQ(m->subject, QStringLiteral("Orçamento"));
  EXPECT_EQ(m->date.toUTC(), QDateTime(QDate(2024, 3, 12), QTime(10, 15), Qt::UTC));
  // Byte E7 is ç in iso-8859-1, so this needs the quoted-printable step first and the part's own
  // charset second.
  EXPECT_EQ(m->text.trimmed(), QStringLiteral("Peças"));
  EXPECT_EQ(m->html.trimmed(), QStringLiteral("<b>oi</b>"));
  // The attached part is text/plain too; its disposition keeps it out of the body text.
  ASSERT_EQ(m->attachments.size(), 1u);
  EXPECT_EQ(m->attachments[0].fileName, QStringLiteral("lista.txt"));
  EXPECT_EQ(m->attachments[0].content, QByteArray("lista"));
}

TEST_F(Leitor, AnInlineImageIsAnAttachmentWithItsContentIdAndType) {
  const auto m = mailbox::readMessage(
      arquivo("From: a@b.com\r\nMIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"B\"\r\n\r\n--B\r\n"
              "Content-Type: text/html; charset=utf-8\r\n\r\n<img src=\"cid:logo@x\">\r\n--B\r\n"
              "Content-Type: image/PNG\r\nContent-ID: <logo@x>\r\nContent-Transfer-Encoding: base64\r\n\r\n"
              "iVBORw==\r\n--B--\r\n"));
  ASSERT_TRUE(m);
  // The image part has no Content-Disposition and no file name, yet it must still be listed.
  ASSERT_EQ(m->attachments.size(), 1u);
  // Without the angle brackets, the id matches the cid: reference in the HTML.
  EXPECT_EQ(m->attachments[0].contentId, QStringLiteral("logo@x"));
  EXPECT_EQ(m->attachments[0].contentType, QStringLiteral("image/png"));
  EXPECT_EQ(m->attachments[0].content, QByteArray::fromBase64("iVBORw=="));
}

TEST_F(Leitor, RefusesWhatIsNoMessageAMissingFileAndAnOversizedOne) {
  EXPECT_FALSE(mailbox::readMessage(arquivo("")));
  EXPECT_FALSE(mailbox::readMessage(arquivo("\x89PNG\r\n\x1a\n\0\0\0binary")));
  EXPECT_FALSE(mailbox::readMessage(dir.filePath(QStringLiteral("nenhum.eml"))));
  // 14 bytes of header and blank line plus 2048 of body make 2062, over the 1024 limit below.
  // Reading it first without that limit shows that size alone causes the refusal.
  const QString grande = arquivo("Subject: x\r\n\r\n" + QByteArray(2048, 'a'));
  EXPECT_TRUE(mailbox::readMessage(grande));
  EXPECT_FALSE(mailbox::readMessage(grande, 1024));
}

}  // namespace
