// The support mail against the SMTP peer with AUTH LOGIN over STARTTLS:
// what reaches the server, and what is refused before any connection.
#include <gtest/gtest.h>

#include <QDir>

#include "harbora/arquivos.h"
#include "harbora/emailsuporte.h"
#include "mail/mail_peers.h"
#include "support/program_state.h"

namespace {

using testmail::Peer;

class HarboraSuporte : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    harbora::ConfiguracaoHarbora& c = harbora::configuracao();
    c = {};
    // The peer is a member, already built when SetUp runs, so the port it listens on is known
    // here.
    c.servidorsuporte = QStringLiteral("127.0.0.1:%1").arg(smtp.port);
    c.emailsuporte = QStringLiteral("suporte@tarvendo.com.br");
    c.senhasuporte = QStringLiteral("mavu37");
  }
  void TearDown() override { harbora::configuracao() = {}; }
  Peer smtp{"smtp_test_peer.py", true,
            {QStringLiteral("--user"), QStringLiteral("suporte@tarvendo.com.br"), QStringLiteral("--password"), QStringLiteral("mavu37")}};
  // It is built from smtp, so it must stay declared after it.
  testmail::ConfiaNoPeer confia{smtp};
  QTemporaryDir arquivos;
};

TEST_F(HarboraSuporte, TheMailGoesOutWithItsEnvelopeAndPriorityAndNoCcLine) {
  // The attachment is a real file with one line of text, since a path that leads nowhere is
  // refused before the mail is sent, as the next test shows.
  const QString anexo = arquivos.filePath(QStringLiteral("harbora.log"));
  testmail::escreve(anexo, "linha do registro\n");
  const harbora::EnvioSuporte r =
      harbora::EnviaEmail(QStringLiteral("O catálogo MESTRE2 está danificado."), QStringLiteral("cliente@empresa.com.br;gerente@empresa.com.br"),
                          QString(), QStringLiteral("Harbora"), QStringLiteral("Suporte Tarvendo"), QStringLiteral("Cliente"), anexo);
  ASSERT_TRUE(r.ok) << r.falha.toStdString();
  // The login over TLS, then the envelope: the sender, each To address.
  EXPECT_EQ(smtp.log(), (QStringList{QStringLiteral("EHLO tarvendo.com.br"), QStringLiteral("STARTTLS"), QStringLiteral("EHLO tarvendo.com.br"),
                                     QStringLiteral("AUTH LOGIN tls"), QStringLiteral("LOGIN ok"), QStringLiteral("MAIL suporte@tarvendo.com.br"),
                                     QStringLiteral("RCPT cliente@empresa.com.br"), QStringLiteral("RCPT gerente@empresa.com.br"),
                                     QStringLiteral("DATA"), QStringLiteral("QUIT")}));
  ASSERT_EQ(smtp.messages().size(), 1);
  // The peer hands over the raw message, headers and body, so the checks below look for literal
  // header lines with their CRLF endings.
  const QString m = QString::fromLatin1(smtp.messages()[0]);
  EXPECT_TRUE(m.contains(QStringLiteral("X-Priority: 1\r\n")));
  EXPECT_TRUE(m.contains(QStringLiteral("X-MSMail-Priority: High\r\n")));
  EXPECT_TRUE(m.contains(QStringLiteral("From: \"Suporte Tarvendo\" <suporte@tarvendo.com.br>")));
  EXPECT_TRUE(m.contains(QStringLiteral("Content-Type: text/plain;")));
  EXPECT_TRUE(m.contains(QStringLiteral("filename=\"harbora.log\"")));
  // The copy address was passed empty, and an empty value must leave the header out instead of
  // writing a blank one. The CRLF in front ties the search to the start of a header line.
  EXPECT_FALSE(m.contains(QStringLiteral("\r\nCc: ")));
  EXPECT_FALSE(m.contains(QStringLiteral("mavu37")));
}

TEST_F(HarboraSuporte, ChecksThatFailOpenNoConnection) {
  QStringList cem;
  // Counting from 0 to 100 gives 101 addresses, one above the 100 that are accepted at the end of
  // this test.
  for (int i = 0; i < 101; ++i) cem << QStringLiteral("c%1@empresa.com.br").arg(i);
  struct Caso {
    const char* nome;
    QString para;
    QString arquivo;
    std::function<void()> ajusta;
    const char* falha;
  } const casos[] = {
      {"101 recipients", cem.join(u';'), {}, [] {}, "Too many recipients"},
      {"no recipient", {}, {}, [] {}, "No Recipient E-mail Address Specified"},
      {"a missing attachment", QStringLiteral("a@empresa.com.br"), arquivos.filePath(QStringLiteral("falta.pdf")), [] {},
       "The file you tried to attach does not exist"},
      {"no support password", QStringLiteral("a@empresa.com.br"), {}, [] { harbora::configuracao().senhasuporte.clear(); },
       "não está configurado"},
  };
  // The peer's log runs through the whole test, so finding it empty after each case shows that no
  // case so far has connected. The last case clears the support password and nothing puts it back
  // inside the loop; a case added after it would fail for that reason instead of its own.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.ajusta();
    const harbora::EnvioSuporte r = harbora::EnviaEmail(QStringLiteral("texto"), c.para, QString(), QStringLiteral("assunto"),
                                                        QString(), QString(), c.arquivo);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.falha.contains(QString::fromUtf8(c.falha))) << r.falha.toStdString();
    EXPECT_TRUE(smtp.log().isEmpty()) << smtp.log().join(u'|').toStdString();
  }
  // 100 recipients are sent.
  harbora::configuracao().senhasuporte = QStringLiteral("mavu37");
  // Dropping one address leaves 100. They are split into 60 To addresses and 40 copies, so the sum
  // of both lists is what stands at the limit.
  cem.removeLast();
  const harbora::EnvioSuporte r = harbora::EnviaEmail(QStringLiteral("texto"), cem.mid(0, 60).join(u';'), cem.mid(60).join(u';'),
                                                      QStringLiteral("assunto"), QString(), QString(), QString());
  EXPECT_TRUE(r.ok) << r.falha.toStdString();
  // One RCPT command for each address shows that the 40 copies are in the envelope too.
  EXPECT_EQ(smtp.log().filter(QStringLiteral("RCPT")).size(), 100);
}

}  // namespace
