// A stored message's page: values escaped, the body's declared character
// set made utf-8, and a Latin-1 body shown in its own letters.

#include "mail/archive_pages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/startup_state.h"
#include "mail_peers.h"

namespace {

TEST(PaginaEmail, ValuesAreEscapedAndEveryDeclaredCharsetBecomesUtf8) {
  EXPECT_EQ(mail::escapahtml(QStringLiteral("Ana & \"Bia\" <a@b>")), QStringLiteral("Ana &amp; &quot;Bia&quot; &lt;a@b&gt;"));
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
  EXPECT_FALSE(html.contains(QStringLiteral("iso-8859-1")));
  core::startup() = core::StartupState{};
}

}  // namespace
