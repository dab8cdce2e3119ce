// Enviar of the composer: its checks in order, the archive written before
// the mail goes, and the messages the SMTP peer receives on each road.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSslSocket>
#include <QTextEdit>

#include "common/issuing_company.h"
#include "core/startup_state.h"
#include "mail/forms.h"
#include "mail/frmmain.h"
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

const QString Usuario = QStringLiteral("ana@extintores.com.br");
const QString Senha = QStringLiteral("Segr3do!Forte");

class Envio : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("Emails")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")},
                                       {QStringLiteral("mestre5"), QStringLiteral("eventos")}});
    core::startup().pastadados = h.dataFolder() + u'/';
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().emailusuario = QStringLiteral("ana@extintores.com.br");
    key(QStringLiteral("BANCMAIL"))
        .execute(QStringLiteral("INSERT INTO Emails (codigo, tipo, email) VALUES ('00001', 1, 'a@cliente.com.br'), "
                                "('00002', 1, 'ruim@cliente.com.br')"));
    common::IssuingCompany& e = common::empresa();
    e.emailempresa = QStringLiteral("vendas@extintores.com.br");
    e.servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    e.usuariosmtp = Usuario;
    e.senhasmtp = Senha;
    mail::registerForms(ui::forms());
    f = &static_cast<mail::FrmMain&>(h.open(QStringLiteral("FrmMain")));
    h.settle();
  }
  // Fills the boxes and presses Enviar on the SMTP road.
  void envia(const QString& para, const QString& assunto = QStringLiteral("Proposta"), bool outlook = false) {
    f->Check1->setChecked(outlook);
    f->txtTo->setText(para);
    f->txtsubject->setText(assunto);
    f->cmdSend_Click();
  }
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
  testmail::ConfiaNoPeer confia{peer};
  FormHarness h;
  mail::FrmMain* f = nullptr;
};

TEST_F(Envio, EnviarChecksSenderRecipientsAndSubjectInOrderAndRecordsBeforeTheSettings) {
  struct Caso {
    const char *de, *para, *assunto, *servidor, *usuario, *mensagem;
    int registrados;
  };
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
    key(QStringLiteral("BANCMAIL")).execute(QStringLiteral("DELETE FROM [EMAIL ENVIADO]"));
    common::empresa().servidorsmtp = QString::fromLatin1(c.servidor);
    common::empresa().usuariosmtp = QString::fromLatin1(c.usuario);
    f->txtfrom->setText(QString::fromUtf8(c.de));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    envia(QString::fromLatin1(c.para), QString::fromLatin1(c.assunto));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(arquivados().size(), c.registrados);
  }
  EXPECT_TRUE(peer.log().isEmpty());
}

TEST_F(Envio, OneMessagePerRecipientOverStartTlsWithThePasswordAsStored) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  f->txtCC->setText(QStringLiteral("copia@cliente.com.br"));
  h.dialogs().expectMessage(QStringLiteral("Seu email foi Enviado com Sucesso"));
  envia(QStringLiteral("a@cliente.com.br;;b@outro.com.br;"));
  EXPECT_EQ(rcpts(), (QStringList{QStringLiteral("RCPT a@cliente.com.br"), QStringLiteral("RCPT b@outro.com.br")}));
  const QStringList log = peer.log();
  ASSERT_GE(log.size(), 5);
  EXPECT_EQ(log.mid(1, 4), (QStringList{QStringLiteral("STARTTLS"), log[2], QStringLiteral("AUTH LOGIN tls"),
                                        QStringLiteral("LOGIN ok")}));
  EXPECT_EQ(peer.messages().size(), 2);
  for (const QByteArray& m : peer.messages()) EXPECT_FALSE(m.contains("copia@cliente.com.br"));
  EXPECT_EQ(arquivados(), QStringList{QStringLiteral("a@cliente.com.br sim")});
  EXPECT_EQ(f->Progress->value(), 100);
  QStringList dominios;
  for (int i = 0; i < f->List1->count(); ++i) dominios << f->List1->item(i)->text();
  EXPECT_TRUE(dominios.contains(QStringLiteral("cliente.com.br")));
}

TEST_F(Envio, AFailureBeforeASuccessEndsWithoutTheSuccessText) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  h.dialogs().expectMessage(QStringLiteral("O envio do Seu Email Falhou Motivo: "), ui::ScriptedDialogs::Contains);
  envia(QStringLiteral("ruim@cliente.com.br;a@cliente.com.br"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Seu email foi Enviado com Sucesso")));
  EXPECT_EQ(peer.messages().size(), 1);
  EXPECT_EQ(arquivados(), (QStringList{QStringLiteral("ruim@cliente.com.br nao"), QStringLiteral("a@cliente.com.br sim")}));
}

TEST_F(Envio, APictureAlsoAttachedGoesEmbeddedAndThePicturePassListsIt) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  const QString foto = h.dataFolder() + QStringLiteral("/foto.png");
  QFile arquivo(foto);
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.write("\x89PNG\r\n\x1a\n");
  arquivo.close();
  f->Editor->setHtml(QStringLiteral("<p>Veja</p><img src=\"%1\" width=\"10\">").arg(QUrl::fromLocalFile(foto).toString()));
  f->adicionaanexo(QStringLiteral("A1"), QStringLiteral("foto.png"), foto);
  h.dialogs().expectMessage(QStringLiteral("Seu email foi Enviado com Sucesso"));
  envia(QStringLiteral("a@cliente.com.br"));
  ASSERT_EQ(peer.messages().size(), 1);
  const QByteArray m = peer.messages().first();
  EXPECT_TRUE(m.contains("cid:foto.png")) << m.left(2000).toStdString();
  EXPECT_TRUE(m.contains("multipart/related"));
  EXPECT_EQ(f->List3->count(), 1);
  EXPECT_TRUE(f->listaimagens.isEmpty());  // emptied at the end of the SMTP run
}

TEST_F(Envio, TheHandOffRoadSendsOneMessagePerRecipientAndTellsWhetherEachWent) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  h.dialogs().expectMessage(QStringLiteral("Pronto Email(s) Enviado(s) Para Caixa de Saida do Outlook!"));
  envia(QStringLiteral("a@cliente.com.br;b@outro.com.br;"), QStringLiteral("Proposta"), true);
  EXPECT_EQ(rcpts(), (QStringList{QStringLiteral("RCPT a@cliente.com.br"), QStringLiteral("RCPT b@outro.com.br")}));
  EXPECT_EQ(arquivados(), QStringList{QStringLiteral("a@cliente.com.br sim")});

  // Without the company's server the hand-off leaves each message to the user's mail program.
  key(QStringLiteral("BANCMAIL")).execute(QStringLiteral("DELETE FROM [EMAIL ENVIADO]"));
  common::empresa().servidorsmtp.clear();
  h.dialogs().expectMessage(QStringLiteral("O envio do Seu Email Falhou Motivo: \r\na@cliente.com.br; b@outro.com.br"));
  envia(QStringLiteral("a@cliente.com.br;b@outro.com.br"), QStringLiteral("Proposta"), true);
  EXPECT_EQ(h.shell().documents().size(), 2);
  EXPECT_EQ(arquivados(), QStringList{QStringLiteral("a@cliente.com.br nao")});
}

}  // namespace
