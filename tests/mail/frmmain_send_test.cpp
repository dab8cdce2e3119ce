// Enviar of the composer: its checks in order, the archive written before
// the mail goes, and the messages the SMTP peer receives on each road; the
// outbox option only where the station has a mail program; the company's
// own server, whose certificate its authority signed, named in the
// installation's settings; a failure told with its reason.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QSslSocket>
#include <QTextEdit>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "core/startup_state.h"
#include "mail/forms.h"
#include "mail/frmmain.h"
#include "mail/outlook_mail.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mail_peers.h"

namespace {

using Peer = testmail::Peer;

// Usuario serves twice: as the logged-in user's sender address and as the login the peers are
// started with, so both ends must change together.
const QString Usuario = QStringLiteral("ana@extintores.com.br");
const QString Senha = QStringLiteral("Segr3do!Forte");
const QString Programa = QStringLiteral("thunderbird.desktop");

// The composer over a loopback SMTP peer that logs Usuario in, the
// company's mail account pointing at it.
class NoServidor : public testsupport::DbTest {
 protected:
  // SetUp reads the port through this call. That works because gtest runs SetUp after the whole
  // fixture is built, when the derived class's peer already exists; the same call from this
  // class's constructor would reach a pure virtual.
  virtual const Peer& servidor() const = 0;
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("Emails")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")},
                                       {QStringLiteral("mestre5"), QStringLiteral("eventos")}});
    // The trailing slash is part of the setting, while dataFolder() is used without it elsewhere
    // in these tests.
    core::startup().pastadados = h.dataFolder() + u'/';
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().emailusuario = Usuario;
    // e is a reference to the program's shared company record, so these values hold for the
    // composer and for every other sender in the process. The tests change single fields of it
    // after this point.
    common::IssuingCompany& e = common::empresa();
    e.emailempresa = QStringLiteral("vendas@extintores.com.br");
    e.servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(servidor().port);
    e.usuariosmtp = Usuario;
    e.senhasmtp = Senha;
    mail::registerForms(ui::forms());
  }
  // The composer as it opens on a station with that mail program, or none.
  mail::FrmMain& abre(const QString& programa = Programa) {
    // The form is unloaded first so that open builds a new one. The mail program is set in
    // between, because the outbox option depends on what the station offers when the composer
    // opens. References from an earlier call to abre must not be used after this line.
    ui::forms().unload(QStringLiteral("FrmMain"));
    h.shell().setApplication(QStringLiteral("message/rfc822"), programa);
    auto& f = static_cast<mail::FrmMain&>(h.open(QStringLiteral("FrmMain")));
    h.settle();
    return f;
  }

  // Being in the base class, the harness is built before the peers of the derived fixtures and
  // destroyed after them.
  FormHarness h;
};

// The composer is opened in SetUp on a station that has a mail program, against a peer that
// accepts every recipient but one. Each test then chooses its road through the last argument of
// envia.
class Envio : public NoServidor {
 protected:
  const Peer& servidor() const override { return peer; }
  void SetUp() override {
    NoServidor::SetUp();
    // Two registered addresses, one good and one that the peer is told to refuse. They are in
    // place before the composer opens.
    key(QStringLiteral("BANCMAIL"))
        .execute(QStringLiteral("INSERT INTO Emails (codigo, tipo, email) VALUES ('00001', 1, 'a@cliente.com.br'), "
                                "('00002', 1, 'ruim@cliente.com.br')"));
    f = &abre();
  }
  // Fills the boxes and presses Enviar on the SMTP road.
  void envia(const QString& para, const QString& assunto = QStringLiteral("Proposta"), bool outlook = false) {
    // The box is set on each call, since on this station the composer opens with it ticked. With
    // outlook left false the mail takes the SMTP road, with true the hand-off road. Cc, sender and
    // page stay as the test left them.
    f->Check1->setChecked(outlook);
    f->txtTo->setText(para);
    f->txtsubject->setText(assunto);
    f->cmdSend_Click();
  }
  // The recipients as the server was given them, in the order of its log, so one address named
  // twice would show twice.
  QStringList rcpts() const {
    QStringList r;
    for (const QString& l : peer.log())
      if (l.startsWith(QLatin1String("RCPT"))) r << l;
    return r;
  }
  // ENVIADO of each archive row, by recipient, in order.
  QStringList arquivados() {
    const db::RecordSet rs =
        key(QStringLiteral("BANCMAIL")).query(QStringLiteral("SELECT Email, ENVIADO FROM [EMAIL ENVIADO] ORDER BY ID"));
    QStringList r;
    for (int i = 0; i < rs.count(); ++i)
      r << rs.valueAt(i, 0).toString() + (db::toFlag(rs.valueAt(i, 1)) ? QStringLiteral(" sim") : QStringLiteral(" nao"));
    return r;
  }

  Peer peer{"smtp_test_peer.py", true,
            {QStringLiteral("--user"), Usuario, QStringLiteral("--password"), Senha, QStringLiteral("--refuse"),
             QStringLiteral("ruim@cliente.com.br")}};
  // Built from peer, so it must stay declared below it: members are built in the order of
  // declaration and destroyed in reverse.
  testmail::ConfiaNoPeer confia{peer};
  // Null until SetUp has opened the composer, and not owned by the fixture.
  mail::FrmMain* f = nullptr;
};

// The company's own server: STARTTLS with a certificate signed by the
// company's authority, which the installation's settings name.
class ServidorDaEmpresa : public NoServidor {
 protected:
  const Peer& servidor() const override { return peer; }
  // The steps depend on each other: the certificate and the settings file must be in the folder
  // before carregainstalacao reads it. No composer is opened here, because each test chooses the
  // station's mail program itself.
  void SetUp() override {
    NoServidor::SetUp();
    QFile::copy(peer.ca, programa.filePath(QStringLiteral("ca-empresa.pem")));
    // The certificate is named without a folder; it lies beside the settings file, in the folder
    // handed to carregainstalacao.
    testmail::escreve(programa.filePath(QStringLiteral("instalacao.ini")), "[tls]\nca=ca-empresa.pem\n");
    common::carregainstalacao(programa.path());
  }
  // What Python's email package reads in a received message.
  QJsonObject lida(const QByteArray& mensagem) {
    // The message goes through a file, written byte for byte, and the script's answer comes back
    // as JSON on its standard output. If the script gives nothing readable, the result is an empty
    // object, and the comparison of the subject in the test then fails.
    const QString arquivo = h.dataFolder() + QStringLiteral("/recebida.eml");
    testmail::escreve(arquivo, mensagem);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TARVENDO_SOURCE_DIR "/tests/mail/parse_message.py"), arquivo});
    p.waitForFinished(30000);
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  }

  // No ConfiaNoPeer stands beside this peer: trust in its certificate has to come from the
  // settings written in SetUp, which is what these tests are about.
  Peer peer{"smtp_test_peer.py", true, {QStringLiteral("--user"), Usuario, QStringLiteral("--password"), Senha}, true};
  // A new folder for each test, removed with the fixture. Its name differs from the constant
  // Programa only in the first letter.
  QTemporaryDir programa;
};

// A company whose SMTP login has capitals of its own, on a server that
// compares logins letter for letter.
class LoginMisto : public NoServidor {
 protected:
  const Peer& servidor() const override { return peer; }
  void SetUp() override {
    // The base SetUp stores Usuario as the company's login, so the mixed-case one has to be set
    // after it.
    NoServidor::SetUp();
    common::empresa().usuariosmtp = Login;
  }
  // Declared above peer because the peer's arguments use it.
  const QString Login = QStringLiteral("Ana.Silva@Extintores.com.br");
  Peer peer{"smtp_test_peer.py", true, {QStringLiteral("--user"), Login, QStringLiteral("--password"), Senha}};
  testmail::ConfiaNoPeer confia{peer};
};

// The composer's road and the road of the fiscal documents' and notices'
// mail both log in with the login as it is stored.
TEST_F(LoginMisto, TheLoginGoesAsStoredOnEveryRoad) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  mail::FrmMain& f = abre();
  f.Check1->setChecked(false);
  f.txtTo->setText(QStringLiteral("a@cliente.com.br"));
  f.txtsubject->setText(QStringLiteral("Proposta"));
  h.dialogs().expectMessage(QStringLiteral("Seu email foi Enviado com Sucesso"));
  f.cmdSend_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  QString falha;
  // This road needs no open form: it returns whether the mail went and leaves the reason in falha,
  // which is printed if the check fails.
  EXPECT_TRUE(mail::enviaemailsmtp(QStringLiteral("Vistoria"), QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Laudo"), falha))
      << falha.toStdString();
  // One login from the composer and one from enviaemailsmtp. If either road changed the case of
  // the login, the count would stay below 2.
  EXPECT_EQ(peer.log().count(QStringLiteral("LOGIN ok")), 2) << peer.log().join(u'|').toStdString();
  EXPECT_EQ(peer.messages().size(), 2);
}

TEST_F(Envio, EnviarChecksSenderRecipientsAndSubjectInOrderAndRecordsBeforeTheSettings) {
  // The texts are the values put in the boxes and settings, followed by the message expected;
  // registrados is the number of archive rows the attempt must leave.
  struct Caso {
    const char *de, *para, *assunto, *servidor, *usuario, *mensagem;
    int registrados;
  };
  // Several rows break more than one rule to fix the order of the checks. The first has no sender,
  // recipient or subject, and the sender's message wins; the third has a blank recipient and no
  // subject, and the recipient's wins. Two spaces count as no recipient but pass as a subject. The
  // last two rows fail on the settings, after the archive was written, hence the 1.
  const Caso casos[] = {
      {"", "", "", "x", "u", "Email De: invalido ou Você não cadastrou seu email, Por Favor Cadastre e Volte a esta tela...", 0},
      {"sem-arroba", "a@cliente.com.br", "s", "x", "u",
       "Email De: invalido ou Você não cadastrou seu email, Por Favor Cadastre e Volte a esta tela...", 0},
      {"ana@extintores.com.br", "  ", "", "x", "u", "Email Invalido!", 0},
      {"ana@extintores.com.br", "a@cliente.com.br", "", "x", "u", "Entre o Assunto por Favor", 0},
      {"ana@extintores.com.br", "a@cliente.com.br", "  ", "", "u", "Servidor Smtp Não configurado corretamente!!", 1},
      {"ana@extintores.com.br", "a@cliente.com.br", "s", "x", "", "Email não configurado corretamente!!", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    // Emptied for each case, so that the count below belongs to this attempt alone.
    key(QStringLiteral("BANCMAIL")).execute(QStringLiteral("DELETE FROM [EMAIL ENVIADO]"));
    common::empresa().servidorsmtp = QString::fromLatin1(c.servidor);
    common::empresa().usuariosmtp = QString::fromLatin1(c.usuario);
    f->txtfrom->setText(QString::fromUtf8(c.de));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    envia(QString::fromLatin1(c.para), QString::fromLatin1(c.assunto));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(arquivados().size(), c.registrados);
  }
  // None of the six attempts got as far as talking to the server.
  EXPECT_TRUE(peer.log().isEmpty());
}

TEST_F(Envio, OneMessagePerRecipientOverStartTlsWithThePasswordAsStored) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  // Filled in to show that the copy address gets no mail on this road: it appears neither among
  // the recipients nor in the text of the messages.
  f->txtCC->setText(QStringLiteral("copia@cliente.com.br"));
  h.dialogs().expectMessage(QStringLiteral("Seu email foi Enviado com Sucesso"));
  // The doubled and the closing semicolon leave empty pieces between the addresses. They are
  // skipped, so the four pieces give two recipients.
  envia(QStringLiteral("a@cliente.com.br;;b@outro.com.br;"));
  EXPECT_EQ(rcpts(), (QStringList{QStringLiteral("RCPT a@cliente.com.br"), QStringLiteral("RCPT b@outro.com.br")}));
  const QStringList log = peer.log();
  // Stops the test here on a short log, since log[2] is read below.
  ASSERT_GE(log.size(), 5);
  // Entries 1 to 4 are compared. Entry 2 is set against itself, so any text may stand there; what
  // counts is that STARTTLS comes before the login and that the login is logged as made under TLS.
  EXPECT_EQ(log.mid(1, 4), (QStringList{QStringLiteral("STARTTLS"), log[2], QStringLiteral("AUTH LOGIN tls"),
                                        QStringLiteral("LOGIN ok")}));
  EXPECT_EQ(peer.messages().size(), 2);
  for (const QByteArray& m : peer.messages()) EXPECT_FALSE(m.contains("copia@cliente.com.br"));
  // Two messages went out, but the archive holds one row, under the first address.
  EXPECT_EQ(arquivados(), QStringList{QStringLiteral("a@cliente.com.br sim")});
  EXPECT_EQ(f->Progress->value(), 100);
  QStringList dominios;
  for (int i = 0; i < f->List1->count(); ++i) dominios << f->List1->item(i)->text();
  EXPECT_TRUE(dominios.contains(QStringLiteral("cliente.com.br")));
}

TEST_F(Envio, AFailureBeforeASuccessEndsWithoutTheSuccessText) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  h.dialogs().expectMessage(QStringLiteral("O envio do Seu Email Falhou Motivo: "), ui::ScriptedDialogs::Contains);
  // The refused address comes first on purpose: the run must go on to the second one, and that
  // later success must not bring up the success text.
  envia(QStringLiteral("ruim@cliente.com.br;a@cliente.com.br"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Seu email foi Enviado com Sucesso")));
  EXPECT_EQ(peer.messages().size(), 1);
  // With a failure in the run both addresses have a row, each with its own flag, unlike a run in
  // which both are accepted.
  EXPECT_EQ(arquivados(), (QStringList{QStringLiteral("ruim@cliente.com.br nao"), QStringLiteral("a@cliente.com.br sim")}));
}

TEST_F(Envio, APictureAlsoAttachedGoesEmbeddedAndThePicturePassListsIt) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  const QString foto = h.dataFolder() + QStringLiteral("/foto.png");
  QFile arquivo(foto);
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  // Only the eight bytes that open a PNG file. None of them is zero, so this write, which stops at
  // a zero byte, puts them all in the file.
  arquivo.write("\x89PNG\r\n\x1a\n");
  arquivo.close();
  // The page shows the same file that is attached on the next line, so the mail must refer to it
  // by cid and not by its path on this disk.
  f->Editor->setHtml(QStringLiteral("<p>Veja</p><img src=\"%1\" width=\"10\">").arg(QUrl::fromLocalFile(foto).toString()));
  f->adicionaanexo(QStringLiteral("A1"), QStringLiteral("foto.png"), foto);
  h.dialogs().expectMessage(QStringLiteral("Seu email foi Enviado com Sucesso"));
  envia(QStringLiteral("a@cliente.com.br"));
  ASSERT_EQ(peer.messages().size(), 1);
  const QByteArray m = peer.messages().first();
  EXPECT_TRUE(m.contains("cid:foto.png")) << m.left(2000).toStdString();
  EXPECT_TRUE(m.contains("multipart/related"));
  // One entry, although the picture is both in the page and among the attachments.
  EXPECT_EQ(f->List3->count(), 1);
  EXPECT_TRUE(f->listaimagens.isEmpty());  // emptied at the end of the SMTP run
}

TEST_F(Envio, TheHandOffRoadSendsOneMessagePerRecipientAndTellsWhetherEachWent) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  // The text speaks of an outbox, yet with the company's server configured the messages go to the
  // SMTP peer, as the recipients below show.
  h.dialogs().expectMessage(QStringLiteral("Pronto Email(s) Enviado(s) Para Caixa de Saida do Outlook!"));
  envia(QStringLiteral("a@cliente.com.br;b@outro.com.br;"), QStringLiteral("Proposta"), true);
  EXPECT_EQ(rcpts(), (QStringList{QStringLiteral("RCPT a@cliente.com.br"), QStringLiteral("RCPT b@outro.com.br")}));
  EXPECT_EQ(arquivados(), QStringList{QStringLiteral("a@cliente.com.br sim")});

  // Without the company's server the hand-off leaves each message to the user's mail program, and says so.
  key(QStringLiteral("BANCMAIL")).execute(QStringLiteral("DELETE FROM [EMAIL ENVIADO]"));
  // On the SMTP road an empty server ends the attempt with a message of its own; on this road the
  // mail still goes on, to the station's mail program.
  common::empresa().servidorsmtp.clear();
  const QString motivo =
      QStringLiteral(": a empresa não tem servidor SMTP e e-mail configurados; a mensagem foi aberta no programa de e-mail");
  // The whole text is compared: the heading, then for each recipient a line break, the address and
  // the reason.
  h.dialogs().expectMessage(QStringLiteral("O envio do Seu Email Falhou Motivo: \r\na@cliente.com.br") + motivo +
                            QStringLiteral("\r\nb@outro.com.br") + motivo);
  envia(QStringLiteral("a@cliente.com.br;b@outro.com.br"), QStringLiteral("Proposta"), true);
  // One message opened for each recipient. The archive still says "nao", because a mail left to
  // the mail program does not count as sent.
  EXPECT_EQ(h.shell().documents().size(), 2);
  EXPECT_EQ(arquivados(), QStringList{QStringLiteral("a@cliente.com.br nao")});
}

TEST_F(ServidorDaEmpresa, TheOutboxOptionStandsOnlyWhereTheStationHasAMailProgram) {
  // The empty text stands for a station without a mail program. Inside the loop this name hides
  // the fixture's folder of the same name.
  for (const QString& programa : {QString(), Programa}) {
    SCOPED_TRACE(programa.toStdString());
    mail::FrmMain& f = abre(programa);
    const bool tem = !programa.isEmpty();
    EXPECT_EQ(f.Check1->isChecked(), tem);
    // Without a mail program the box is both clear and locked, so the user cannot choose the
    // hand-off there.
    EXPECT_EQ(f.Check1->isEnabled(), tem);
    // Its reason is shown beside it.
    EXPECT_EQ(f.lblCheck1->isVisibleTo(&f), !tem);
    // The text is there in both cases; only its visibility changes.
    EXPECT_TRUE(f.lblCheck1->text().contains(QStringLiteral("nenhum programa de e-mail")));
  }
}

TEST_F(ServidorDaEmpresa, AMailWithAnAccentedSubjectAndAnAttachmentReachesTheServer) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  mail::FrmMain& f = abre(QString());  // no mail program: the SMTP road
  const QString anexo = h.dataFolder() + QStringLiteral("/relatório de inspeção.pdf");
  // The accents are in the file's name, its content, the subject and the page, so each part of the
  // mail that needs encoding gets some.
  testmail::escreve(anexo, "%PDF-1.4\n% relatório\n%%EOF\n");
  f.adicionaanexo(QStringLiteral("A1"), QStringLiteral("relatório de inspeção.pdf"), anexo);
  f.txtTo->setText(QStringLiteral("cliente@cliente.com.br"));
  f.txtsubject->setText(QStringLiteral("Relatório de inspeção dos extintores de março"));
  f.Editor->setHtml(QStringLiteral("<p>Segue o relatório da manutenção.</p>"));
  h.dialogs().expectMessage(QStringLiteral("Seu email foi Enviado com Sucesso"));
  h.click(QStringLiteral("cmdSend"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QStringList log = peer.log();
  EXPECT_TRUE(log.contains(QStringLiteral("STARTTLS")) && log.contains(QStringLiteral("AUTH LOGIN tls"))) << log.join(u'|').toStdString();
  ASSERT_EQ(peer.messages().size(), 1);
  const QByteArray recebida = peer.messages().first();
  const QJsonObject m = lida(recebida);
  // Keeps the headers as received, up to the first blank line, in the test report, where the
  // encoded subject can be read.
  RecordProperty("cabecalhos", recebida.left(recebida.indexOf("\r\n\r\n")).toStdString());
  EXPECT_EQ(m[QStringLiteral("headers")][QStringLiteral("Subject")].toString(),
            QStringLiteral("Relatório de inspeção dos extintores de março"));
  EXPECT_TRUE(m[QStringLiteral("defects")].toArray().isEmpty());
  QStringList arquivos;
  // Parts without a file name add an empty text to the list, which does not disturb the search
  // below.
  for (const QJsonValue& p : m[QStringLiteral("parts")].toArray()) arquivos << p[QStringLiteral("filename")].toString();
  EXPECT_TRUE(arquivos.contains(QStringLiteral("relatório de inspeção.pdf"))) << arquivos.join(u'|').toStdString();
}

TEST_F(ServidorDaEmpresa, AFailureEndsWithTheReasonOnEitherRoad) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  // The authority not named: the server's certificate is refused.
  common::resetInstalacao();
  struct Caso {
    // It also chooses the road: without a program the composer opens with the box clear and sends
    // by SMTP, with one it opens ticked and hands off.
    QString programa;
    const char* fim;  // how the message ends
  };
  const Caso casos[] = {{QString(), "\r\n"}, {Programa, "; a mensagem foi aberta no programa de e-mail"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.programa.toStdString());
    mail::FrmMain& f = abre(c.programa);
    f.txtTo->setText(QStringLiteral("cliente@cliente.com.br"));
    f.txtsubject->setText(QStringLiteral("Proposta"));
    h.dialogs().expectMessage(QStringLiteral("O envio do Seu Email Falhou Motivo: \r\n"), ui::ScriptedDialogs::Contains);
    f.cmdSend_Click();
    // An ASSERT, because last() below needs at least one message in the list.
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    const QString texto = h.dialogs().messages().last();
    // Skips the heading and its line break, two characters, so that motivo starts at the reason
    // itself.
    const QString motivo = texto.mid(texto.indexOf(QLatin1String("\r\n")) + 2);
    // The SMTP road gives the class's explanation; the hand-off names the recipient first.
    EXPECT_TRUE(motivo.startsWith(c.programa.isEmpty() ? QStringLiteral("TLS: ") : QStringLiteral("cliente@cliente.com.br: TLS: ")))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QString::fromUtf8(c.fim))) << texto.toStdString();
    EXPECT_GT(motivo.size(), 20) << texto.toStdString();
  }
  // The harness is shared by both cases, so this is the total: none from the SMTP road and one
  // from the hand-off.
  EXPECT_EQ(h.shell().documents().size(), 1);  // the hand-off left the message to the mail program
  EXPECT_TRUE(peer.messages().isEmpty());
}

}  // namespace
