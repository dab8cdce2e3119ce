/*
 * Checks the network message sender against a fake service that returns a chosen status and
 * records its calls. The sender under test keeps the server, recipient and text between calls,
 * turns the status into an error number and a text, and raises one of two signals. The tests set
 * the fake's state first, then send, then compare the return value, number, text, signals and
 * recorded calls. Dialogs are scripted, so an unexpected message box shows up as a failure.
 */
#include "mail/clsnetsend.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "support/program_state.h"
#include "support/scripted_dialogs.h"

namespace {

// A messenger service that answers a set status and keeps what it was given.
class Servico : public mail::MensageiroRede {
 public:
  bool disponivel() const override { return nt; }
  // Records the call before answering, so failed sends count too. An empty list therefore proves
  // the sender refused by itself.
  int envia(const QString& servidor, const QString& destino, const QByteArray& texto) override {
    chamadas << Chamada{servidor, destino, texto};
    return status;
  }
  struct Chamada {
    QString servidor, destino;
    QByteArray texto;
  };
  bool nt = true;
  int status = 0;
  QList<Chamada> chamadas;
};

// The service belongs to the fixture and the senders hold a pointer to it. Each sender is local to
// a test body, so it is gone before the service.
class NetSend : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    ui::setDialogs(&dialogs);
  }
  void TearDown() override { testsupport::resetProgramState(); }
  ui::ScriptedDialogs dialogs;  // strict: nothing may be shown unless expected
  Servico servico;
};

}  // namespace

TEST_F(NetSend, EachStatusOfTheServiceHasItsText) {
  struct Case {
    int status;
    const char* texto;
  } cases[] = {{0, "Mensagem Enviada."},
               {5, "Accesso Negado!"},
               {50, "Sua rede não Suporta Este Serviço."},
               {53, "Servidor/Terminal 'SRV-Balcao' Não Existe."},
               {87, "Parametros Especificados Invalidos."},
               {123, "Caracter Invalido ou Mensagem Mal Formada."},
               {2136, "Erro de Rede Ocorreu."},
               {2273, "Usuário/Terminal'Ana.Silva' não Existe."},
               {2, "Erro Desconhecido ao Executar o Comando."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    servico.status = c.status;
    mail::clsnetsend n(&servico);
    n.setSendFromServer(QStringLiteral("srv-balcao"));
    n.setSendTo(QStringLiteral("Ana.Silva"));
    QSignalSpy erros(&n, &mail::clsnetsend::NetSendError);
    QSignalSpy enviadas(&n, &mail::clsnetsend::MessageSent);
    // The empty recipient makes the call fall back on the one kept by setSendTo, which also brings
    // in the server set above. The result is true for status 0 alone.
    EXPECT_EQ(n.NetSendMessage({}, QStringLiteral("Extintor vencido na recepção")), c.status == 0);
    EXPECT_EQ(n.Err(), c.status);
    // The server was given as "srv-balcao" but stands in capitals in the text. The table spells it
    // "SRV-Balcao" and this replacement makes it "SRV-BALCAO"; rows without the name pass through
    // unchanged.
    EXPECT_EQ(n.ErrorText(), QString::fromUtf8(c.texto).replace(QStringLiteral("SRV-Balcao"), QStringLiteral("SRV-BALCAO")));
    EXPECT_EQ(erros.count(), c.status == 0 ? 0 : 1);
    EXPECT_EQ(enviadas.count(), c.status == 0 ? 1 : 0);
    if (c.status != 0) {
      EXPECT_EQ(erros.at(0).at(0).toString(), n.ErrorText());
      EXPECT_EQ(erros.at(0).at(1).toInt(), c.status);
    }
  }
}

TEST_F(NetSend, ServerNameAndAliasStandInTheirTextsAsTheRules) {
  servico.status = 53;
  mail::clsnetsend n(&servico);
  n.NetSendMessage(QStringLiteral("ana"), QStringLiteral("oi"));
  EXPECT_EQ(n.ErrorText(), QStringLiteral("Servidor/Terminal '' Não Existe."));  // no server set
  servico.status = 2273;
  // The server's name is put in capitals in its text, but the recipient keeps the letters it was
  // given.
  n.NetSendMessage(QStringLiteral("ANA.silva"), {});
  EXPECT_EQ(n.ErrorText(), QStringLiteral("Usuário/Terminal'ANA.silva' não Existe."));  // case as stored
  n.ClearError();
  EXPECT_EQ(n.Err(), 0);
  EXPECT_TRUE(n.ErrorText().isEmpty());
}

TEST_F(NetSend, AFreshObjectIsClearAndAnEmptyRecipientIsStatus87Once) {
  mail::clsnetsend n(&servico);
  EXPECT_EQ(n.Err(), 0);
  EXPECT_TRUE(n.ErrorText().isEmpty());
  QSignalSpy erros(&n, &mail::clsnetsend::NetSendError);
  // No recipient is given or kept, so the sender reports 87 itself: one signal, and the service is
  // not called.
  EXPECT_FALSE(n.NetSendMessage());
  EXPECT_EQ(n.Err(), 87);
  EXPECT_EQ(n.ErrorText(), QStringLiteral("Parametros Especificados Invalidos."));
  EXPECT_EQ(erros.count(), 1);
  EXPECT_TRUE(servico.chamadas.isEmpty());
  // A fresh spy starts at zero, so it shows that clearing the error raises no signal of its own.
  QSignalSpy limpa(&n, &mail::clsnetsend::NetSendError);
  n.ClearError();
  EXPECT_EQ(limpa.count(), 0);
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(NetSend, ARecipientGivenSendsFromHereOneKeptSendsFromTheServerSet) {
  mail::clsnetsend n(&servico);
  n.setSendFromServer(QStringLiteral("SERVIDOR"));
  // A recipient in the call makes the server go out empty, although one is set. The next call has
  // no arguments: it reuses the recipient and text kept from here, and this time sends the server.
  ASSERT_TRUE(n.NetSendMessage(QStringLiteral("joao"), QStringLiteral("Aé")));
  ASSERT_TRUE(n.NetSendMessage());  // the same message to the same recipient again
  ASSERT_EQ(servico.chamadas.size(), 2);
  EXPECT_TRUE(servico.chamadas[0].servidor.isEmpty());
  EXPECT_EQ(servico.chamadas[1].servidor, QStringLiteral("SERVIDOR"));
  for (const Servico::Chamada& c : servico.chamadas) {
    EXPECT_EQ(c.destino, QStringLiteral("joao"));
    // The length is given because the bytes contain zeros, at which a plain literal would be cut.
    // "A" is 41 00 and "é" is E9 00, four bytes in all.
    EXPECT_EQ(c.texto, QByteArray("A\0\xe9\0", 4));  // UTF-16LE, no terminator
  }
  EXPECT_EQ(n.ErrorText(), QStringLiteral("Mensagem Enviada."));
}

TEST_F(NetSend, ATextTooLongForTheServiceIsRefusedBeforeAnythingIsSent) {
  mail::clsnetsend n(&servico);
  QSignalSpy erros(&n, &mail::clsnetsend::NetSendError);
  // In UTF-16 this text takes 32766 bytes and still goes out. One more character makes 32768,
  // which is refused with 87 before the service is reached.
  EXPECT_TRUE(n.NetSendMessage(QStringLiteral("ana"), QString(16383, u'x')));
  EXPECT_FALSE(n.NetSendMessage(QStringLiteral("ana"), QString(16384, u'x')));
  EXPECT_EQ(n.Err(), 87);
  EXPECT_EQ(erros.count(), 1);
  EXPECT_EQ(servico.chamadas.size(), 1);
}

TEST_F(NetSend, WhereTheServiceCannotBeUsedTheHolderIsToldOnceAndSendsFailSilently) {
  // Must be set before the sender is built, since its constructor asks for availability and shows
  // the message.
  servico.nt = false;
  dialogs.expectMessage(QStringLiteral("Esta Versão Requer Windows NT or Windows 2000."));
  mail::clsnetsend n(&servico);
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown()[0].style & 0x70, 16);  // the stop icon
  QSignalSpy erros(&n, &mail::clsnetsend::NetSendError);
  EXPECT_FALSE(n.NetSendMessage());
  EXPECT_FALSE(n.NetSendMessage(QStringLiteral("ana"), QStringLiteral("oi")));
  EXPECT_EQ(erros.count(), 0);
  // An unavailable service leaves no error number and raises no signal, so the false result is all
  // a caller gets.
  EXPECT_EQ(n.Err(), 0);
  EXPECT_TRUE(servico.chamadas.isEmpty());
}

TEST_F(NetSend, ThisSystemsServiceAnswersNotSupported) {
  // Built without a service, the sender uses the system's own. That one counts as available, so no
  // dialog appears, but it answers each send with status 50.
  mail::clsnetsend n;
  EXPECT_TRUE(n.IsWindowsNTOr2000());
  EXPECT_FALSE(n.NetSendMessage(QStringLiteral("ana"), QStringLiteral("Reunião às 10h")));
  EXPECT_EQ(n.Err(), 50);
  EXPECT_EQ(n.ErrorText(), QStringLiteral("Sua rede não Suporta Este Serviço."));
  EXPECT_TRUE(dialogs.shown().isEmpty());
}
