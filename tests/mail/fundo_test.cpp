// The mailbox import window: a user whose address has no account is told
// so and nothing is read; only an employee reaches the junk-mail cleaner;
// against a real dovecot, its help once per loading, its progress, and the
// boxes of a refused login and of a pass ended by a failure.

#include "mail/fundo.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QPushButton>

#include "common/host_services.h"
#include "core/startup_state.h"
#include "mail/contas_file.h"
#include "mail/forms.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mailbox_fixture.h"

namespace {

// The import window over a database but with no account file written, so a click on its start
// button ends at the missing account.
class Fundo : public testsupport::DbTest {
 protected:
  // The forms are registered before the window is opened by name, and the cast holds only while
  // "fundo" names a mail::fundo.
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre5"), QStringLiteral("CADASTRO FUNCIONAL")}});
    core::startup().pastadados = h.dataFolder() + u'/';
    security::usuario().emailusuario = QStringLiteral("ana@empresa.com.br");
    security::usuario().usuariologado = QStringLiteral("ANA");
    mail::registerForms(ui::forms());
    f = static_cast<mail::fundo*>(&h.open(QStringLiteral("fundo")));
  }
  FormHarness h;
  mail::fundo* f = nullptr;
};

TEST_F(Fundo, WithoutAnAccountNothingIsReadAndOnlyAnEmployeeOpensTheCleaner) {
  h.dialogs().expectMessage(QStringLiteral("ana@empresa.com.br"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->CommandXPFree1->text(), QStringLiteral("Iniciar"));

  h.dialogs().expectMessage(QStringLiteral("Voce não esta Cadastrado Como Funcionário!!"));
  f->CommandXPFree3_Click();
  // The user name must equal usuariologado; with this row in place the same click that was refused
  // above opens the cleaner.
  key(QStringLiteral("BNC6")).execute(QStringLiteral("INSERT INTO [CADASTRO FUNCIONAL] (usuario) VALUES ('ANA')"));
  // The modal form is closed from inside its own callback, otherwise the click would not return.
  h.dialogs().expectModal(QStringLiteral("frmEmail")).then([](ui::FormBase& e) { e.closeForm(); });
  f->CommandXPFree3_Click();
}

// Runs the window against a real IMAP server holding one sent mail and two in the inbox, and
// records the calls to the help hooks instead of showing anything. The counts and progress values
// in the tests depend on these three mails.
class FundoNaCaixa : public testmail::CaixaDeTeste {
 protected:
  void SetUp() override {
    CaixaDeTeste::SetUp();
    // A skip in the base SetUp returns only from that function, so without this the rest would run
    // with no server.
    if (IsSkipped()) return;
    common::servicos().ajudageral = [this](const QString& legenda) { ajudas << legenda; };
    common::servicos().ocultabotoesajuda = [this](ui::FormBase& form) { ocultas << form.objectName(); };
    security::usuario().emailusuario = testmail::Ana;
    conta(QStringLiteral("segredo"));
    mail::gravaconfig(h.dataFolder() + QStringLiteral("/config.txt"), {false, true});
    d.entrega(testmail::Ana, testmail::mensagem(testmail::Ana.toUtf8(), "contato@cliente.com.br", "Proposta",
                                                "Sat, 09 Mar 2024 09:00:00 -0300"),
              QStringLiteral("Sent"));
    d.entrega(testmail::Ana, testmail::mensagem("contato@cliente.com.br", testmail::Ana.toUtf8(), "Pedido",
                                                "Sun, 10 Mar 2024 14:05:00 -0300"));
    d.entrega(testmail::Ana, testmail::mensagem("livre@ok.com", testmail::Ana.toUtf8(), "Livre", "Sun, 10 Mar 2024 15:00:00 -0300"));
    mail::registerForms(ui::forms());
    f = static_cast<mail::fundo*>(&h.open(QStringLiteral("fundo")));
  }
  // Gives the base fixture the harness's folder, the one that also receives emails.txt and
  // config.txt.
  QString pasta() const override { return h.dataFolder(); }
  // Can be called again with the window open: the refused login test does so, and the new password
  // counts because the account is read at the click.
  void conta(const QString& senha) {
    mail::gravacontas(h.dataFolder() + QStringLiteral("/emails.txt"),
                      {{testmail::Ana, senha, QStringLiteral("127.0.0.1:%1").arg(d.portas.imaps)}});
  }
  // The text may be a part but the title must match whole, which keeps LERMSGS apart from
  // LERMSGS1. Each match adds one.
  int exibidas(const QString& texto, const QString& titulo) {
    int n = 0;
    for (const ui::ShownDialog& s : h.dialogs().shown()) n += s.text.contains(texto) && s.title == titulo;
    return n;
  }

  FormHarness h;
  mail::fundo* f = nullptr;
  QStringList ajudas, ocultas;
};

TEST_F(FundoNaCaixa, TheHelpComesOncePerLoadingAndAFailedPassHasItsBox) {
  f->Form_Activate();
  // The window was already opened in SetUp, so a single entry here means that activating it again
  // did not repeat the help.
  EXPECT_EQ(ajudas, QStringList{QStringLiteral("Baixar Emails do Outook")});
  EXPECT_EQ(ocultas, QStringList{QStringLiteral("fundo")});

  // The sent pass fails at its look-up of the filed mail; the inbox is still read.
  mail().database().executeNative(QStringLiteral("DROP TABLE emails.\"email enviado\""));
  h.dialogs().expectQuestion(QStringLiteral("Durante a leitura dos Emails Enviados Linha: 4"), ui::ScriptedDialogs::Contains);
  // The closing box comes even though the sent pass failed.
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(exibidas(QStringLiteral("Durante a leitura dos Emails Enviados Linha: 4"), QStringLiteral("LERMSGS1")), 1);
  // This shorter text would also fit the sent pass's box; only the title rules that one out, so
  // zero means the inbox pass had no failure.
  EXPECT_EQ(exibidas(QStringLiteral("Durante a leitura dos Emails "), QStringLiteral("LERMSGS")), 0);
  // One of the two inbox mails is filed, although the sent pass broke off.
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]")).valueAt(0, 0).toInt(), 1);
  // The inbox pass ended on its first message: count - 1 of count + 1.
  EXPECT_EQ(f->p->maximum(), 3);
  // With two inbox messages the maximum is 2 + 1 = 3 and the last step 2 - 1 = 1; the bar keeps
  // that value after the run.
  EXPECT_EQ(f->p->value(), 1);
  EXPECT_EQ(f->CommandXPFree1->text(), QStringLiteral("Iniciar"));
  // isVisibleTo asks whether the button itself was left hidden, whatever the state of the window
  // on the screen.
  EXPECT_TRUE(f->CommandXPFree2->isVisibleTo(f));
}

TEST_F(FundoNaCaixa, ARefusedLoginIsToldWithItsCode) {
  // Overwrites the good password that SetUp stored, so the server turns the login down.
  conta(QStringLiteral("errada"));
  h.dialogs().expectMessage(QStringLiteral("Erro : 67 :"), ui::ScriptedDialogs::Contains);
  // A refused login still ends with the closing box, after the one with the code, and files
  // nothing.
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]")).valueAt(0, 0).toInt(), 0);
}

}  // namespace
