// The quick-send window: its checks, one message from the quick-send
// account, the broadcast to the flagged billing contacts, and its closing
// text telling what happened.

#include "mail/newmsg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QSslSocket>
#include <QTextEdit>

#include "mail/mail_state.h"
#include "mail/outlook_mail.h"
#include "platform/db/connection.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mail_peers.h"

namespace {

// Fixture for the window: a database with five contacts, a local mail peer with a login, and the
// quick account pointed at that peer. Every test starts with the window open. Window and test
// share the account and the body text through references returned by the mail functions.
class EnvioRapido : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("cobranca")}});
    // Each row covers one reason to be mailed or left out. A has it all; B has a NULL address; C
    // has a NULL name but an address; D is not flagged by emailsend; E is flagged but also avulso.
    // The broadcast below reaches A and C only.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO cobranca (abreviatura, nome, email, emailsend, avulso) VALUES "
                                "('A', 'Ana', 'ana@cliente.com.br', TRUE, FALSE), "
                                "('B', 'Bruno', NULL, TRUE, FALSE), "
                                "('C', NULL, 'carla@cliente.com.br', TRUE, FALSE), "
                                "('D', 'Davi', 'davi@cliente.com.br', FALSE, FALSE), "
                                "('E', 'Eva', 'eva@cliente.com.br', TRUE, TRUE)"));
    // The account is shared program state, changed here through a reference. User and password
    // must equal the ones handed to the peer below, or the login check fails.
    mail::ContaRapida& c = mail::contarapida();
    c.servidorrapido = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    c.usuariorapido = QStringLiteral("rapido");
    c.remetenterapido = QStringLiteral("cobranca@extintores.com.br");
    c.nomerapido = QStringLiteral("Cobrança");
    c.senharapida = QStringLiteral("Rapida.Senha9");
    f = new mail::NewMsg;
    h.open(f);
  }
  // Picks the recipient commands out of the peer's log in the order they came. The log covers the
  // whole test, so a count taken after a second send still includes the first.
  QStringList rcpts() const {
    QStringList r;
    for (const QString& l : peer.log())
      if (l.startsWith(QLatin1String("RCPT"))) r << l;
    return r;
  }
  testmail::Peer peer{"smtp_test_peer.py", true,
                      {QStringLiteral("--user"), QStringLiteral("rapido"), QStringLiteral("--password"),
                       QStringLiteral("Rapida.Senha9"), QStringLiteral("--refuse"), QStringLiteral("carla@cliente.com.br")}};
  // Built from the peer, so it has to stay declared after it: members are initialised in
  // declaration order.
  testmail::ConfiaNoPeer confia{peer};
  FormHarness h;
  mail::NewMsg* f = nullptr;
};

TEST_F(EnvioRapido, RecipientAndSubjectAreCheckedFirst) {
  h.dialogs().expectMessage(QStringLiteral("Entre o Endereço para onde Enviar!!"));
  f->Send_Click();
  f->txtTo->setText(QStringLiteral("x@y.com"));
  h.dialogs().expectMessage(QStringLiteral("Entre o Assunto do Email!!"));
  f->Send_Click();
  EXPECT_TRUE(peer.log().isEmpty());
}

TEST_F(EnvioRapido, OneMessageGoesFromTheQuickAccountWithItsLoginAndAttachments) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  const QString a = h.dataFolder() + QStringLiteral("/a.txt");
  QFile arquivo(a);
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.write("anexo");
  arquivo.close();
  f->List1->addItem(a);
  f->txtTo->setText(QStringLiteral("ana@cliente.com.br"));
  f->txtsubject->setText(QStringLiteral("Aviso"));
  f->txtNoteText->setPlainText(QStringLiteral("Corpo"));
  h.dialogs().expectMessage(QStringLiteral("Pronto Enviado!!"));
  f->Send_Click();
  EXPECT_TRUE(peer.log().contains(QStringLiteral("LOGIN ok")));
  ASSERT_EQ(peer.messages().size(), 1);
  EXPECT_TRUE(peer.messages().first().contains("a.txt"));

  // A broadcast word in another case is an address, which the class refuses: its text is shown.
  f->txtTo->setText(QStringLiteral("todos..."));
  h.dialogs().expectMessage(QStringLiteral("Recipient"), ui::ScriptedDialogs::Contains);
  f->Send_Click();
  EXPECT_EQ(peer.messages().size(), 1);
}

TEST_F(EnvioRapido, TheBroadcastMailsTheFlaggedContactsWithAnAddressAndTellsOfAFailure) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  f->txtTo->setText(QStringLiteral("Alguns..."));
  f->txtsubject->setText(QStringLiteral("Cobrança"));
  h.dialogs().expectMessage(QStringLiteral("carla@cliente.com.br: "), ui::ScriptedDialogs::Contains);
  f->Send_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // B, D and E are absent. C is in the log although the peer was told to refuse that address,
  // since the command is logged whatever the answer.
  EXPECT_EQ(rcpts(), (QStringList{QStringLiteral("RCPT ana@cliente.com.br"), QStringLiteral("RCPT carla@cliente.com.br")}));
  EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Pronto Todos Enviados!!")));
  EXPECT_EQ(f->txtTo->text(), QStringLiteral("carla@cliente.com.br"));
  EXPECT_EQ(f->Text1->text(), QString());

  // With no contact flagged the broadcast finds nobody, yet still ends with the all-sent text; the
  // count of 2 is left from the first round.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE cobranca SET emailsend = FALSE"));
  f->txtTo->setText(QStringLiteral("Todos..."));
  h.dialogs().expectMessage(QStringLiteral("Pronto Todos Enviados!!"));
  f->Send_Click();
  EXPECT_EQ(rcpts().size(), 2);
}

TEST_F(EnvioRapido, HarborasWindowIsTheSameClassWithItsCaptionsAndStandardBoxes) {
  mail::OpcoesNewMsg harbora;
  harbora.harbora = true;
  auto* g = new mail::NewMsg(harbora);
  h.open(g);
  EXPECT_EQ(g->Send->text(), QStringLiteral("Send"));
  EXPECT_EQ(g->Attach->text(), QStringLiteral("Anexos"));
  // The same check as in the plain window, but its text comes as a question box here, not as a
  // message.
  h.dialogs().expectQuestion(QStringLiteral("Entre o Endereço para onde Enviar!!"));
  g->Send_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(EnvioRapido, SendmessWithNoRecipientsSendsNothingAndEmptiesTheBody) {
  // The shared body is filled first so that its emptying can be seen: it is cleared even when
  // there is nobody to send to.
  mail::corpoemail() = QStringLiteral("<p>aviso</p>");
  EXPECT_TRUE(f->sendmess(QString()).isEmpty());
  EXPECT_TRUE(mail::corpoemail().isEmpty());
  EXPECT_TRUE(peer.log().isEmpty());
}

}  // namespace
