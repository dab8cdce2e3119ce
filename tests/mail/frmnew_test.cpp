// The plain message composer: its checks, attachments, list rules and the
// hand-off of the message to the SMTP peer.

#include "mail/frmnew.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QAction>
#include <QPointer>
#include <QTextBrowser>
#include <QTextEdit>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/twips.h"
#include "security/logged_user.h"
#include "support/form_harness.h"
#include "support/audit_rows.h"
#include "support/program_state.h"
#include "support/program_tables.h"
#include "support/smtp_peer.h"
#include "support/test_database.h"

namespace {

// Points the company's SMTP server at the test's own peer, so what the composer sends can be read
// back in the same test. The company, user and data folder are program-wide state, which is why it
// is reset on both sides of each test.
class Composer : public ::testing::Test {
 protected:
  // The reset comes first, as it would wipe the values set after it. All of them must stand before
  // abre(), because the form picks up its sender while opening.
  void SetUp() override {
    testsupport::resetProgramState();
    core::startup().pastadados = h.dataFolder() + u'/';
    common::IssuingCompany& e = common::empresa();
    e.nomeempresa = QStringLiteral("Extintores Modelo");
    e.emailempresa = QStringLiteral("vendas@extintores.com.br");
    e.servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().emailusuario = QStringLiteral("ana@extintores.com.br");
  }
  void TearDown() override { testsupport::resetProgramState(); }

  // The reference is good only while the form lives; form goes null by itself once the object is
  // deleted. A test that calls this twice closes the first form before the second call.
  mail::FrmNew& abre() {
    form = new mail::FrmNew;
    h.open(form);
    return *form;
  }
  // WriteOnly truncates, so a name used again replaces the old content. The bytes are on disk when
  // the caller gets the path, since f closes as it goes out of scope.
  QString arquivo(const QString& nome, const QByteArray& bytes) {
    const QString caminho = h.dataFolder() + u'/' + nome;
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return caminho;
  }
  // The answer is queued before the click, because the click handler asks for the file before it
  // returns.
  void anexa(mail::FrmNew& f, const QString& caminho) {
    h.dialogs().expectFile(QStringLiteral("Selecionar Arquivo Anexo")).answer(caminho);
    f.CommandXPFree1_Click();
  }

  // Declared first, so it is built before the harness and destroyed after it.
  testsupport::SmtpPeer peer;
  FormHarness h;
  QPointer<mail::FrmNew> form;
};

class AuditedComposer : public testsupport::DbTest {
 protected:
  // The base prepares the database, so it runs before the tables are installed.
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre5"), QStringLiteral("eventos")}});
  }
  FormHarness h;
};

}  // namespace

TEST_F(Composer, APlainMessageGoesWithEachAttachmentAsOftenAsAddedAndTheFormCloses) {
  mail::FrmNew& f = abre();
  EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("ana@extintores.com.br"));
  EXPECT_FALSE(f.Text1[0]->isEnabled());
  const QString laudo = arquivo(QStringLiteral("laudo.pdf"), "%PDF laudo");
  anexa(f, laudo);
  anexa(f, laudo);
  h.dialogs().expectFile(QStringLiteral("Selecionar Arquivo Anexo"));  // closed without a choice
  f.CommandXPFree1_Click();
  ASSERT_EQ(f.LVFiles->count(), 2);
  // Keys are numbered as files are added, so one path chosen twice gives A1 and A2 instead of
  // clashing. The dismissed dialog adds no row and leaves the counter at 2.
  EXPECT_EQ(ui::ListView::keyOf(f.LVFiles->item(0)), QStringLiteral("A1"));
  EXPECT_EQ(ui::ListView::keyOf(f.LVFiles->item(1)), QStringLiteral("A2"));
  EXPECT_EQ(f.contadoritens, 2);
  f.Text3->setText(QStringLiteral("gerente@cliente.com.br"));
  f.Text1[1]->setText(QStringLiteral("Laudo de recarga"));
  // A line holding a single dot ends the data of an SMTP message, so this body would be cut short
  // unless the sender doubles the dot.
  f.RichTextBox2->setPlainText(QStringLiteral("Segue o laudo.\n.\nAtenciosamente"));
  f.Toolbar1_ButtonClick(1);
  const QStringList got = peer.messages();
  ASSERT_EQ(got.size(), 1);
  EXPECT_TRUE(got[0].contains(QStringLiteral("Content-Type: text/plain"))) << got[0].toStdString();
  EXPECT_FALSE(got[0].contains(QStringLiteral("text/html")));
  EXPECT_TRUE(got[0].contains(QStringLiteral("<gerente@cliente.com.br>")));
  EXPECT_TRUE(got[0].contains(QStringLiteral("Laudo de recarga")));
  EXPECT_EQ(got[0].count(QStringLiteral("filename=\"laudo.pdf\"")), 2);
  EXPECT_TRUE(h.dialogs().messages().isEmpty());  // no confirmation
  // Closing may delete the form or only unload it; the null check comes first so that a deleted
  // form is not dereferenced.
  EXPECT_TRUE(form.isNull() || !form->isLoaded());
}

TEST_F(Composer, AMissingRecipientOrSenderOrAMailThatDidNotGoKeepsTheFormOpen) {
  // One row per refusal. A null titulo means the title of the box is not compared.
  struct Case {
    const char* para;
    const char* de;
    bool anexoperdido;
    const char* mensagem;
    const char* titulo;
  } cases[] = {{"", "ana@extintores.com.br", false, "Selecione ou Digite o Destinatario ", nullptr},
               {"gerente@cliente.com.br", "", false, "There must be a name in the From: field", "Send Message"},
               {"gerente@cliente.com.br", "ana@extintores.com.br", true, "A mensagem não foi enviada.", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mensagem);
    security::usuario().emailusuario = QString::fromUtf8(c.de);
    mail::FrmNew& f = abre();
    f.Text3->setText(QString::fromUtf8(c.para));
    f.RichTextBox2->setPlainText(QStringLiteral("texto"));
    // The file exists when it is chosen and is gone when the mail is built, so the failure comes
    // from the sending and not from the choice.
    if (c.anexoperdido) {
      const QString perdido = arquivo(QStringLiteral("some.pdf"), "x");
      anexa(f, perdido);
      QFile::remove(perdido);
    }
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f.SendMessagem2();
    ASSERT_FALSE(h.dialogs().shown().isEmpty());
    if (c.titulo) {
      EXPECT_EQ(h.dialogs().shown().last().title, QString::fromUtf8(c.titulo));
    }
    // f refers to the same object, so this stops the test before a deleted form is used.
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.RichTextBox2->toPlainText(), QStringLiteral("texto"));
    f.closeForm();
  }
  EXPECT_TRUE(peer.messages().isEmpty());
  EXPECT_TRUE(h.shell().documents().isEmpty());
}

TEST_F(Composer, TheAttachmentListKeepsItsLeastHeightAndShowsTheSelectedFileName) {
  mail::FrmNew& f = abre();
  // The limit is not the least height itself: 1980 twips is above 1595 and still goes back to
  // 1595, while 2000 is kept.
  for (const auto& [dada, fica] : {std::pair{1000, 1595}, std::pair{1980, 1595}, std::pair{2000, 2000}, std::pair{3000, 3000}}) {
    f.LVFiles->resize(f.LVFiles->width(), ui::twips(dada));
    f.Timer1_Timer();
    EXPECT_EQ(f.LVFiles->height(), ui::twips(fica)) << dada;
  }
  // The tip is what follows the last backslash; a name without one is shown whole.
  for (const auto& [caminho, dica] : {std::pair{"C:\\docs\\laudo.pdf", "laudo.pdf"}, std::pair{"laudo.pdf", "laudo.pdf"}}) {
    f.LVFiles->clear();
    f.LVFiles->setCurrentItem(f.LVFiles->addItem(QString::fromLatin1(caminho)));
    f.LVFiles_MouseMove();
    EXPECT_EQ(f.LVFiles->toolTip(), QString::fromLatin1(dica));
  }
}

TEST_F(Composer, TheToolbarPrintsThroughTheShellAndItsLastButtonCloses) {
  const QString pagina = arquivo(QStringLiteral("orcamento.htm"), "<html><body><p>Orçamento 123</p></body></html>");
  common::shared().caminhoarquivo = pagina;
  mail::FrmNew& f = abre();
  EXPECT_TRUE(f.richtextbox1->toPlainText().contains(QStringLiteral("123")));
  f.Toolbar1_ButtonClick(2);  // the separator
  f.Toolbar1_ButtonClick(3);
  // A list of exactly one entry also shows that the separator printed nothing.
  EXPECT_EQ(h.shell().documents(), QStringList{pagina});
  EXPECT_TRUE(f.isLoaded());
  // Goes through the action and not the handler, so its connection is covered too.
  f.findChild<QAction*>(QStringLiteral("Button4"))->trigger();  // "&Responder"
  EXPECT_TRUE(form.isNull() || !form->isLoaded());
}

TEST_F(Composer, AWebAddressIsNotFetchedIntoTheDocumentView) {
  common::shared().caminhoarquivo = QStringLiteral("http://127.0.0.1:9/pagina.htm");
  mail::FrmNew& f = abre();
  EXPECT_TRUE(f.richtextbox1->toPlainText().isEmpty());
  // An empty source shows that the address was not even set on the view, beyond its text being
  // empty.
  EXPECT_TRUE(f.richtextbox1->source().isEmpty());
}

TEST_F(AuditedComposer, OpeningAndClosingAreAudited) {
  security::usuario().usuariologado = QStringLiteral("ANA");
  auto* f = new mail::FrmNew;
  h.open(f);
  f->closeForm();
  // The actions are compared in order and with their trailing spaces.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Nova Mensagem")), (QStringList{"Acessou ", "Saiu "}));
}
