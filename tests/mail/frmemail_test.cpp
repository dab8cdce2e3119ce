// The mailbox cleaner opens as a modal window of its own.

#include <gtest/gtest.h>

#include "mail/forms.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"

namespace {

// show() blocks until the form closes, so everything done to the open form happens in the scripted
// step.
TEST(FrmEmail, OpensModallyUnderItsCaptionAndReturnsWhenClosed) {
  FormHarness h;
  mail::registerForms(ui::forms());
  QString legenda;
  h.dialogs().expectModal(QStringLiteral("frmEmail")).then([&](ui::FormBase& f) {
    h.open(&f);
    legenda = f.windowTitle();
    // Without this the modal call below would not return.
    f.closeForm();
  });
  ui::forms().show(QStringLiteral("frmEmail"), ui::ShowMode::Modal);
  EXPECT_EQ(legenda, QStringLiteral("Eliminar Emails indesejados"));
  // Closing must also unload the form, so the registry no longer finds it.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("frmEmail")), nullptr);
}

}  // namespace

// The cleaner at work against a real dovecot: accounts recorded, a reading
// of the ticked account listed in colours, the marks toggled, the listed
// senders added to the block list, and an account without its password
// stopping the run.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "common/installation.h"
#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail/bloqueio_record.h"
#include "mail/contas_file.h"
#include "mail/email_view.h"
#include "mail/frmemail.h"
#include "mail/leitura_record.h"
#include "mail/mail_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/widgets/list_view.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mailbox_fixture.h"

namespace {

using testmail::Ana;

// Opens the form over a mailbox holding three messages: one from an unknown sender, one from a
// blocked sender and one from another unknown sender, in that order. The tests look at both ends,
// the form's list and what is left on the server.
class Limpeza : public testmail::CaixaDeTeste {
 protected:
  void SetUp() override {
    CaixaDeTeste::SetUp();
    // A skip in the base's SetUp only returns from that function, so without this check the lines
    // below would go on without a mailbox.
    if (IsSkipped()) return;
    mail::cadastraremetente(mail(), QStringLiteral("spam@lixo.com"), {Ana}, true, QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
    // Becomes the last digit of the seconds, so the three messages are dated 14:05:00, 14:05:01
    // and 14:05:02.
    int i = 0;
    for (const char* de : {"contato@cliente.com.br", "spam@lixo.com", "livre@ok.com"})
      d.entrega(Ana, testmail::mensagem(de, Ana.toUtf8(), "Assunto", "Sun, 10 Mar 2024 14:05:0" + QByteArray::number(i++) + " -0300"));
    mail::registerForms(ui::forms());
    f = static_cast<mail::frmEmail*>(&h.open(QStringLiteral("frmEmail")));
  }
  QString pasta() const override { return h.dataFolder(); }
  // Types an account into the boxes and records it as the user would, including the form's own
  // checks.
  void grava(const char* usuario, const char* senha, const QString& servidor) {
    f->textUser->setText(QString::fromLatin1(usuario));
    f->textPassword->setText(QString::fromLatin1(senha));
    f->textServer->setText(servidor);
    f->Command1_Click();
  }
  // The POP3 port with implicit TLS, which is why the tests that read mail also tick chkSSL.
  QString servidor() const { return QStringLiteral("127.0.0.1:%1").arg(d.portas.pop3s); }

  FormHarness h;
  mail::frmEmail* f = nullptr;
};

TEST_F(Limpeza, AccountsAreRecordedAndAReadingListsFilesAndDeletes) {
  f->Check1->setChecked(false);
  f->chkSSL->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Entre o Usuário Por favor!!"));
  grava("", "segredo", servidor());
  // The settings are saved although the account was refused for its empty user: 0 for Check1 and 1
  // for chkSSL. The accounts file must not exist yet.
  EXPECT_EQ(testmail::le(h.dataFolder() + QStringLiteral("/config.txt")), QStringLiteral("0,1,\r\n"));
  EXPECT_FALSE(QFile::exists(h.dataFolder() + QStringLiteral("/emails.txt")));
  grava("ana@empresa.com.br", "segredo", servidor());
  ASSERT_EQ(f->ListView1->count(), 1);
  EXPECT_TRUE(f->ListView1->item(0)->font(0).bold());
  EXPECT_EQ(f->ListView1->item(0)->text(1), servidor());
  // The password must not be readable in the accounts file as typed.
  EXPECT_FALSE(testmail::le(h.dataFolder() + QStringLiteral("/emails.txt")).contains(QStringLiteral("segredo")));

  f->ListView1->item(0)->setCheckState(0, Qt::Checked);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Terminada a Leitura!"));
  f->btnStart_Click();
  // The list follows the order of delivery: contato, spam, livre. All three are listed, the
  // blocked one too.
  ASSERT_EQ(f->lstMail->topLevelItemCount(), 3);
  EXPECT_EQ(f->lstMail->topLevelItem(1)->text(4), QStringLiteral("spam@lixo.com"));
  // Red marks a blocked sender and magenta one without a rule.
  EXPECT_EQ(f->lstMail->topLevelItem(1)->foreground(0).color(), QColor(0xFF, 0, 0));
  EXPECT_EQ(f->lstMail->topLevelItem(0)->foreground(0).color(), QColor(0xFF, 0, 0xFF));
  EXPECT_EQ(f->lblTotal->text(), QStringLiteral("Total 3 email(s)"));
  // The message bar ran 1 to 3, the transfer bar reached the whole message.
  EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Completado"));
  EXPECT_EQ(f->pb->minimum(), 1);
  EXPECT_EQ(f->pb->maximum(), 3);
  EXPECT_EQ(f->pb->value(), 3);
  EXPECT_EQ(f->pgBar->value(), 100);
  // Three messages were delivered and the blocked sender's was deleted from the server, which
  // leaves two.
  EXPECT_EQ(d.assuntos(Ana).size(), 2);
  EXPECT_TRUE(f->btnStart->isEnabled());
  EXPECT_FALSE(f->btnCancel->isEnabled());

  // A message opens as its page beside the list.
  f->lstMail_Click(f->lstMail->topLevelItem(2));
  EXPECT_TRUE(f->webMail->pagina().endsWith(QStringLiteral(".htm")));
  // Opening a message takes away the bold type of its row.
  EXPECT_FALSE(f->lstMail->topLevelItem(2)->font(0).bold());

  // The rows are checked after a reading, so the first click clears them. The caption names what
  // the next click will do.
  f->Command4_Click();
  EXPECT_EQ(f->Command4->text(), QStringLiteral("Marcar Tudo"));
  EXPECT_EQ(f->lstMail->topLevelItem(0)->checkState(0), Qt::Unchecked);
  f->Command4_Click();
  EXPECT_EQ(f->Command4->text(), QStringLiteral("Desmarcar Tudo"));
  EXPECT_EQ(f->lstMail->topLevelItem(0)->checkState(0), Qt::Checked);

  // The listed senders go on the block list; only the new one's server is blocked.
  h.dialogs().expectQuestion(QStringLiteral("Vc tem certesa que deseja Acrescentar Estes Emails p/ Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Acrescentar Todos (os emails novos) á lista de Servidores Bloqueados?"))
      .answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Pronto emails Estão Cadastrados para Serem Excluidos na Próxima Leitura"));
  f->btnDel_Click();
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("livre@ok.com"), Ana), true);
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("contato@cliente.com.br"), Ana), true);
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("ok")), true);
  EXPECT_FALSE(mail::regraservidor(mail(), QStringLiteral("cliente")));
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [apagar emails]")).valueAt(0, 0).toInt(), 3);
  // A row turns dark green once its sender has been added to the block list.
  EXPECT_EQ(f->lstMail->topLevelItem(2)->foreground(0).color(), QColor(0, 0x40, 0));

  // Without servers this time: nothing is added twice and no server listed.
  h.dialogs().expectQuestion(QStringLiteral("Vc tem certesa que deseja Acrescentar Estes Emails p/ Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Acrescentar Todos (os emails novos) á lista de Servidores Bloqueados?"))
      .answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Pronto emails Estão Cadastrados para Serem Excluidos na Próxima Leitura"));
  // The same senders again, with No for the servers: still three rules, and the one server is "ok"
  // from the first pass.
  f->btnDel_Click();
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [apagar emails]")).valueAt(0, 0).toInt(), 3);
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM servidores")).valueAt(0, 0).toInt(), 1);
}

TEST_F(Limpeza, AnEncryptedMessageIsToldInAPlainBoxAndItsPageStillShown) {
  // Archived mail lies in a folder named after its sender, and its page gets the same path with
  // .htm in place of .eml.
  const QString arquivo = mail::pastaarquivo() + QStringLiteral("bob@cliente.com.br/bob@cliente.com.br-100324140500.eml");
  // The enveloped-data type is what marks the message as encrypted.
  testmail::escreve(arquivo, "From: bob@cliente.com.br\r\nSubject: Cifrada\r\nMIME-Version: 1.0\r\n"
                             "Content-Type: application/pkcs7-mime; smime-type=enveloped-data; name=\"smime.p7m\"\r\n"
                             "Content-Transfer-Encoding: base64\r\n\r\nbmFkYQ==\r\n");
  h.dialogs().expectQuestion(QStringLiteral("A mensagem está criptografada (S/MIME)"), ui::ScriptedDialogs::Contains);
  f->mostraemail(arquivo);
  // Only an OK button: the box informs and asks nothing.
  EXPECT_EQ(h.dialogs().shown().back().style, ui::vbOKOnly);
  EXPECT_EQ(f->webMail->pagina(), mail::pastaarquivo() + QStringLiteral("bob@cliente.com.br/bob@cliente.com.br-100324140500.htm"));
}

TEST_F(Limpeza, ASecondAccountWithoutItsPasswordStopsTheRunAfterTheFirst) {
  // A password of one blank counts as none. Ana's account comes first so that it is read before
  // the run reaches the bad one.
  mail::gravacontas(h.dataFolder() + QStringLiteral("/emails.txt"),
                    {{Ana, QStringLiteral("segredo"), servidor()}, {QStringLiteral("bia@empresa.com.br"), QStringLiteral(" "), servidor()}});
  // The form was already opened by SetUp, so it has to load again to pick up the accounts just
  // written.
  f->Form_Load();
  f->chkSSL->setChecked(true);
  ASSERT_EQ(f->ListView1->count(), 2);
  for (int i = 0; i < 2; ++i) f->ListView1->item(i)->setCheckState(0, Qt::Checked);
  h.dialogs().expectMessage(QStringLiteral("Existe Uma Conta Com as Configurações Incorretas"));
  f->btnStart_Click();
  // Ana's three messages stay listed although the run stopped at the second account.
  EXPECT_EQ(f->lstMail->topLevelItemCount(), 3);
  // A stopped run must not announce that the reading is finished.
  for (const ui::ShownDialog& s : h.dialogs().shown()) EXPECT_FALSE(s.text.contains(QStringLiteral("Pronto Terminada")));
}

TEST_F(Limpeza, AnAccountWhoseServerIsRefusedIsToldWithTheReason) {
  mail::gravacontas(h.dataFolder() + QStringLiteral("/emails.txt"), {{Ana, QStringLiteral("segredo"), servidor()}});
  f->Form_Load();
  f->chkSSL->setChecked(true);
  // With Check1 off a reading ends with its closing question, and that still comes after an
  // account that failed.
  f->Check1->setChecked(false);
  f->ListView1->item(0)->setCheckState(0, Qt::Checked);
  // The peer's certificate is signed by nobody the settings name.
  common::instalacao().arquivoca = QString::fromLatin1(common::SystemCaFile);
  h.dialogs().expectMessage(QStringLiteral("A conta ana@empresa.com.br não foi lida: "), ui::ScriptedDialogs::Contains);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Terminada a Leitura!"));
  f->btnStart_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(h.dialogs().messages().first().contains(QLatin1String("certificate"), Qt::CaseInsensitive))
      << h.dialogs().messages().first().toStdString();
  EXPECT_EQ(f->lstMail->topLevelItemCount(), 0);
  // Nothing was deleted either: the blocked sender's message, which a working run removes, is
  // still on the server.
  EXPECT_EQ(d.assuntos(Ana).size(), 3);
}

// A message too large to fetch is told once, with the account it stayed in.
TEST_F(Limpeza, AMessageLeftForItsSizeIsToldOnce) {
  // Lines of 76 characters plus CRLF are added until the body alone exceeds MaxMensagem, so the
  // message is over the limit whatever its headers add.
  QByteArray corpo;
  while (corpo.size() <= mail::MaxMensagem) corpo += QByteArray(76, 'x') + "\r\n";
  d.entrega(Ana, testmail::mensagem("bob@enorme.com.br", Ana.toUtf8(), "Planta", "Mon, 11 Mar 2024 08:00:00 -0300", corpo));
  mail::gravacontas(h.dataFolder() + QStringLiteral("/emails.txt"), {{Ana, QStringLiteral("segredo"), servidor()}});
  f->Form_Load();
  f->chkSSL->setChecked(true);
  // With Check1 on there is no closing question, so the notice about the large message is the only
  // dialog.
  f->Check1->setChecked(true);
  f->ListView1->item(0)->setCheckState(0, Qt::Checked);
  h.dialogs().expectMessage(QStringLiteral("Estas mensagens da conta ana@empresa.com.br ficaram no servidor"),
                            ui::ScriptedDialogs::Contains);
  f->btnStart_Click();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(h.dialogs().messages().first().contains(QStringLiteral("De bob@enorme.com.br: \"Planta\"")));
  // The message is still on the server, but the second run does not tell of it again: one dialog
  // in all over both runs.
  f->btnStart_Click();
  EXPECT_EQ(h.dialogs().shown().size(), 1u);
}

}  // namespace
