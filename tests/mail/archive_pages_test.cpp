// A stored message's page: values escaped, the body's declared character
// set made utf-8, and a Latin-1 body shown in its own letters.

#include "mail/archive_pages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/startup_state.h"
#include "mail_peers.h"

namespace {

// Checks how a stored message becomes an HTML page, first through the two text helpers alone, then
// through mostraemailcliente on whole messages. Those later tests point the shared startup state
// at a temporary folder before they ask for the archive path, write a message there and read back
// the page whose path is returned. They reset that state at the end, since it outlives a single
// test.
TEST(PaginaEmail, ValuesAreEscapedAndEveryDeclaredCharsetBecomesUtf8) {
  EXPECT_EQ(mail::escapahtml(QStringLiteral("Ana & \"Bia\" <a@b>")), QStringLiteral("Ana &amp; &quot;Bia&quot; &lt;a@b&gt;"));
  // Both ways a meta tag can declare a character set are rewritten; the same words in the body's
  // text, as in the last case, must stay as they are.
  const std::pair<const char*, const char*> casos[] = {
      {"<META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">",
       "<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"},
      {"<meta charset=\"windows-1252\"><p>x</p>", "<meta charset=\"utf-8\"><p>x</p>"},
      {"<p>charset=latin1</p>", "<p>charset=latin1</p>"},
  };
  for (const auto& [antes, depois] : casos)
    EXPECT_EQ(mail::declarautf8(QString::fromLatin1(antes)), QString::fromLatin1(depois));
}

TEST(PaginaEmail, ALatin1MessageIsWrittenAsUtf8WithItsHeaderEscaped) {
  QTemporaryDir dir;
  core::startup().pastadados = dir.path() + u'/';
  core::startup().pastadocumentos = QStringLiteral("documentos/");
  const QString arquivo = mail::pastaarquivo() + QStringLiteral("bob@x.com/bob@x.com-100324140500.eml");
  // The message names its character set three times: in the subject's encoded word, in the
  // Content-Type header and in the body's meta tag. The bytes \xe7 and \xe3 are "ç" and "ã" in
  // Latin-1; the "o" after them ends the escape, which a letter from a to f would have lengthened.
  testmail::escreve(arquivo,
                    "From: \"Bob <chefe>\" <bob@x.com>\r\nTo: ana@empresa.com.br\r\nSubject: =?ISO-8859-1?Q?Or=E7amento?=\r\n"
                    "MIME-Version: 1.0\r\nContent-Type: text/html; charset=iso-8859-1\r\n"
                    "Content-Transfer-Encoding: 8bit\r\n\r\n<html><head><meta charset=\"iso-8859-1\"></head>"
                    "<body>Cora\xe7\xe3o</body></html>\r\n");
  const std::optional<QString> pagina = mail::mostraemailcliente(arquivo);
  ASSERT_TRUE(pagina);
  const QString html = testmail::le(*pagina);
  EXPECT_TRUE(html.contains(QStringLiteral("Coração"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("Orçamento")));
  EXPECT_TRUE(html.contains(QStringLiteral("&lt;chefe&gt;")));
  // The old declaration must be gone: a browser that believed it would show each accented letter
  // of the utf-8 page as two characters.
  EXPECT_FALSE(html.contains(QStringLiteral("iso-8859-1")));
  core::startup() = core::StartupState{};
}

TEST(PaginaEmail, ACidPointsAtTheSavedPartAndAnImageNotReferredToIsAppended) {
  QTemporaryDir dir;
  core::startup().pastadados = dir.path() + u'/';
  core::startup().pastadocumentos = QStringLiteral("documentos/");
  const QString pasta = mail::pastaarquivo() + QStringLiteral("bob@x.com/");
  const QString arquivo = pasta + QStringLiteral("bob@x.com-100324140500.eml");
  // Four parts: the HTML body, an image it refers to by Content-ID, an image it never mentions
  // whose name carries a path, and a text file. The reference is written "CID:" in capitals, so
  // the match has to ignore case.
  testmail::escreve(arquivo,
                    "From: bob@x.com\r\nMIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"B\"\r\n\r\n--B\r\n"
                    "Content-Type: text/html; charset=utf-8\r\n\r\n<p><img src=\"CID:logo@x\"></p>\r\n--B\r\n"
                    "Content-Type: image/png\r\nContent-ID: <logo@x>\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                    "bG9nbw==\r\n--B\r\nContent-Type: image/jpeg; name=\"../foto.jpg\"\r\n"
                    "Content-Disposition: attachment; filename=\"../foto.jpg\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                    "Zm90bw==\r\n--B\r\nContent-Type: text/plain; name=\"lista.txt\"\r\n"
                    "Content-Disposition: attachment; filename=\"lista.txt\"\r\n\r\nlista\r\n--B--\r\n");
  const std::optional<QString> pagina = mail::mostraemailcliente(arquivo);
  ASSERT_TRUE(pagina);
  const QString html = testmail::le(*pagina);
  // The saved part is named after the message file without its .eml, followed by a suffix, and the
  // page refers to it by that bare name because both lie in one folder.
  const QString logo = QStringLiteral("bob@x.com-100324140500_1_anexo");
  EXPECT_TRUE(html.contains(QStringLiteral("<img src=\"") + logo + u'"')) << html.toStdString();
  EXPECT_FALSE(html.contains(QStringLiteral("cid:"), Qt::CaseInsensitive));
  EXPECT_EQ(testmail::le(pasta + logo), QStringLiteral("logo"));
  // The image the body does not show comes after it, saved inside the folder; the text file is only linked.
  EXPECT_EQ(html.count(QStringLiteral("<img ")), 2);
  const qsizetype foto = html.lastIndexOf(QStringLiteral("<img src=\""));
  EXPECT_GT(foto, html.indexOf(QStringLiteral("</p>")));
  // The photo's name is read from the page instead of being fixed here: 10 is the length of the
  // tag's opening up to and including the quote, and section() cuts at the next quote.
  const QString nomefoto = html.mid(foto + 10).section(u'"', 0, 0);
  // The message called the file "../foto.jpg"; with no slash left in the name, it cannot lead out
  // of the sender's folder.
  EXPECT_FALSE(nomefoto.contains(QStringLiteral("/")));
  EXPECT_EQ(testmail::le(pasta + nomefoto), QStringLiteral("foto"));
  core::startup() = core::StartupState{};
}

}  // namespace
