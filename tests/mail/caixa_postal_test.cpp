// The mailbox against a real dovecot: POP3 and IMAP, over STARTTLS and over
// implicit TLS, with the plain login and with CRAM-MD5 or APOP; what a
// session that ends keeps and deletes, and what a session given up keeps;
// no login in the clear, no unknown certificate, and a stop that ends a
// wait on a silent server.

#include "mail/caixa_postal.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "dovecot_peer.h"

namespace {

using testmail::Dovecot;
using testmail::mensagem;

const QString Ana = QStringLiteral("ana@empresa.com.br");

class Caixa : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!d.pronto) GTEST_SKIP() << "dovecot is not installed (scripts/bootstrap installs dovecot-imapd and dovecot-pop3d)";
    for (int i = 1; i <= 3; ++i)
      d.entrega(Ana, mensagem("bob@cliente.com.br", Ana.toUtf8(), "Teste " + QByteArray::number(i),
                              "Sun, 10 Mar 2024 14:05:0" + QByteArray::number(i) + " -0300"));
  }
  mail::ContaCaixa conta(int protocolo, bool ssl, int autenticacao = 0) const {
    mail::ContaCaixa c{QStringLiteral("127.0.0.1"), Ana, QStringLiteral("segredo"), ssl, autenticacao, protocolo, 0, d.cert};
    c.porta = protocolo == 1 ? (ssl ? d.portas.imaps : d.portas.imap) : (ssl ? d.portas.pop3s : d.portas.pop3);
    return c;
  }
  Dovecot d;
};

TEST_F(Caixa, EveryRoadLogsInListsFetchesAndDeletesOnlyWhenTheSessionEnds) {
  struct Caso {
    int protocolo;
    bool ssl;
    int autenticacao;
    const char* mecanismo;  // as dovecot logs the login
  };
  const Caso casos[] = {{0, false, 0, ""}, {0, true, 0, ""}, {0, false, 1, "APOP"}, {0, true, 1, "APOP"},
                        {1, false, 0, ""}, {1, true, 0, ""}, {1, false, 1, "CRAM-MD5"}, {1, true, 1, "CRAM-MD5"}};
  for (int i = 4; i <= 5; ++i)
    d.entrega(Ana, mensagem("bob@cliente.com.br", Ana.toUtf8(), "Teste " + QByteArray::number(i),
                            "Sun, 10 Mar 2024 14:05:0" + QByteArray::number(i) + " -0300"));
  int restantes = 5;
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "protocol " << c.protocolo << " ssl " << c.ssl << " auth " << c.autenticacao);
    {
      // A session given up deletes nothing.
      mail::CaixaPostal caixa(conta(c.protocolo, c.ssl, c.autenticacao));
      ASSERT_FALSE(caixa.conecta()) << caixa.erro().toStdString() << d.log().toStdString();
      ASSERT_TRUE(caixa.abrepasta(QStringLiteral("INBOX"), false));
      const std::vector<mail::InfoMensagem> ms = caixa.lista();
      ASSERT_EQ(int(ms.size()), restantes);
      const std::optional<QByteArray> m = caixa.busca(ms.front());
      ASSERT_TRUE(m);
      EXPECT_TRUE(m->contains("Subject: Teste ")) << m->constData();
      EXPECT_TRUE(caixa.apaga(ms.front()));
      caixa.desiste();
    }
    EXPECT_EQ(d.assuntos(Ana).size(), restantes);
    if (*c.mecanismo) {
      EXPECT_TRUE(d.log().contains(QString::fromLatin1(c.mecanismo), Qt::CaseInsensitive));
    }
    if (c.ssl) continue;
    // A session that ends deletes what it marked.
    mail::CaixaPostal caixa(conta(c.protocolo, c.ssl, c.autenticacao));
    ASSERT_FALSE(caixa.conecta());
    ASSERT_TRUE(caixa.abrepasta(QStringLiteral("INBOX"), false));
    const std::vector<mail::InfoMensagem> ms = caixa.lista();
    ASSERT_FALSE(ms.empty());
    EXPECT_TRUE(caixa.apaga(ms.front()));
    caixa.encerra();
    --restantes;
    EXPECT_EQ(d.assuntos(Ana).size(), restantes);
  }
  EXPECT_EQ(restantes, 1);  // two deleted over POP3, two over IMAP
}

TEST_F(Caixa, APop3MessageWhoseNumberNoLongerHasItsUidlIsNotDeleted) {
  mail::CaixaPostal caixa(conta(0, true));
  ASSERT_FALSE(caixa.conecta());
  std::vector<mail::InfoMensagem> ms = caixa.lista();
  ASSERT_EQ(ms.size(), 3u);
  mail::InfoMensagem outra = ms[0];
  outra.UIDL = ms[1].UIDL;  // number 1 listed, in an earlier session, under another message's UIDL
  EXPECT_FALSE(caixa.apaga(outra));
  caixa.encerra();
  EXPECT_EQ(d.assuntos(Ana).size(), 3);
}

TEST_F(Caixa, AReadOnlyImapFolderKeepsItsFlagsAndTheSentFolderIsFound) {
  d.entrega(Ana, mensagem(Ana.toUtf8(), "bob@cliente.com.br", "Enviado", "Sun, 10 Mar 2024 15:00:00 -0300"),
            QStringLiteral("Sent"));
  mail::CaixaPostal caixa(conta(1, true));
  ASSERT_FALSE(caixa.conecta()) << caixa.erro().toStdString();
  EXPECT_EQ(caixa.pastaenviados(), QStringLiteral("Sent"));
  ASSERT_TRUE(caixa.abrepasta(QStringLiteral("INBOX"), true));
  const std::vector<mail::InfoMensagem> ms = caixa.lista();
  ASSERT_EQ(ms.size(), 3u);
  const auto cab = caixa.cabecalhos(ms);
  ASSERT_EQ(cab.size(), 3u);
  EXPECT_TRUE(cab[2].second.contains("Subject: Teste 3"));
  EXPECT_FALSE(cab[2].second.contains("corpo"));
  EXPECT_TRUE(caixa.busca(ms[1]));
  caixa.encerra();
  for (const QString& f : d.flags(Ana)) EXPECT_FALSE(f.contains(QStringLiteral("Seen"))) << f.toStdString();
}

// A stop asked when the server greets or when the login is accepted ends
// the session there: the connection fails and nothing can be listed.
TEST_F(Caixa, AStopAskedAtASessionStepEndsTheSession) {
  for (const mail::EventoCaixa parada : {mail::EventoCaixa::Conectado, mail::EventoCaixa::Autorizado}) {
    for (int protocolo : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "step " << int(parada) << " protocol " << protocolo);
      mail::CaixaPostal caixa(conta(protocolo, false));
      bool parar = false;
      caixa.evento = [&](mail::EventoCaixa e) { parar = parar || e == parada; };
      caixa.cancelado = [&] { return parar; };
      EXPECT_TRUE(caixa.conecta().has_value());
      EXPECT_TRUE(parar);
      EXPECT_TRUE(caixa.lista().empty());
    }
  }
}

TEST_F(Caixa, NoLoginGoesInTheClearOrToAnUnknownCertificate) {
  // A POP3 server that offers no STLS.
  testmail::Peer claro("pop3_test_peer.py", false, {QStringLiteral("--user"), Ana, QStringLiteral("--password"),
                                                    QStringLiteral("segredo")});
  mail::ContaCaixa c = conta(0, false);
  c.porta = claro.port;
  mail::CaixaPostal semtls(c);
  EXPECT_TRUE(semtls.conecta());
  for (const QString& l : claro.log("pop3.log"))
    EXPECT_FALSE(l.startsWith(QStringLiteral("USER")) || l.startsWith(QStringLiteral("PASS")) || l.startsWith(QStringLiteral("AUTH")))
        << l.toStdString();

  mail::ContaCaixa estranho = conta(1, true);
  estranho.arquivoca = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
  mail::CaixaPostal caixa(estranho);
  EXPECT_TRUE(caixa.conecta());
}

// A message with a line of more than a megabyte is read whole over both
// protocols, and so is every message after it.
TEST_F(Caixa, AMessageWithAVeryLongLineIsReadAndSoAreTheMessagesAfterIt) {
  const QByteArray longa(1536 * 1024, 'x');
  d.entrega(Ana, mensagem("bob@cliente.com.br", Ana.toUtf8(), "Longa", "Sun, 10 Mar 2024 14:06:00 -0300", longa));
  d.entrega(Ana, mensagem("bob@cliente.com.br", Ana.toUtf8(), "Depois", "Sun, 10 Mar 2024 14:07:00 -0300"));
  for (int protocolo : {0, 1}) {
    SCOPED_TRACE(protocolo);
    mail::CaixaPostal caixa(conta(protocolo, true));
    ASSERT_FALSE(caixa.conecta()) << caixa.erro().toStdString();
    ASSERT_TRUE(caixa.abrepasta(QStringLiteral("INBOX"), true));
    const std::vector<mail::InfoMensagem> ms = caixa.lista();
    ASSERT_EQ(ms.size(), 5u);
    QList<QByteArray> lidas;
    for (const mail::InfoMensagem& m : ms) lidas << caixa.busca(m).value_or(QByteArray());
    EXPECT_TRUE(lidas[3].contains("Subject: Longa\r\n") && lidas[3].contains(longa + "\r\n")) << lidas[3].size();
    EXPECT_TRUE(lidas[4].contains("Subject: Depois\r\n")) << caixa.erro().toStdString();
    caixa.encerra();
  }
}

TEST(CaixaParada, AStopEndsTheWaitOnASilentServer) {
  QTcpServer mudo;
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
  mail::ContaCaixa c{QStringLiteral("127.0.0.1"), Ana, QStringLiteral("segredo"), false, 0, 0, mudo.serverPort(), {}};
  mail::CaixaPostal caixa(c);
  int vezes = 0;
  caixa.cancelado = [&] { return ++vezes > 5; };
  // The server would keep the login waiting for ever; the stop ends it.
  EXPECT_TRUE(caixa.conecta());
  EXPECT_GT(vezes, 5);
}

}  // namespace
