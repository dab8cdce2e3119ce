// A1 certificates: opening PKCS#12 files and the chooser of the
// certificate folder, answered through scripted dialogs.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "pki_teste.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"

namespace {

using testnfe::pki;

// Opens the shared test PKCS#12 file with different passwords and at different moments, then
// drives the chooser EscolheCertificado2G through scripted dialogs. Opening takes the moment to
// judge validity by as an argument, while the chooser tests set it on a fake clock, so expiry is
// tested without waiting. The chooser remembers opened certificates in Certificados::daexecucao(),
// which outlives a single test, so the fixture empties it before and after. Dialog answers must be
// queued before the call that uses them.
TEST(NfeCertificadoAbre, RightPasswordGivesSubjectIssuerAndValidity) {
  TESTNFE_PKI_PRONTA();
  const QDateTime agora = QDateTime::currentDateTime();
  const nfe::Certificado c = nfe::Certificado::abre(pki().cliente, pki().senha, agora);
  ASSERT_TRUE(c.aberto()) << qPrintable(c.mensagem());
  EXPECT_EQ(c.status(), 0);
  EXPECT_EQ(c.assunto(), pki().assunto);
  EXPECT_EQ(c.emissor(), QStringLiteral("AC Teste"));
  EXPECT_LE(c.validode(), agora);
  // Together with the next line this holds the end of validity to between 29 and 31 days from now.
  // The cases that move 60 days ahead depend on it.
  EXPECT_GT(c.validoate(), agora.addDays(29));
  EXPECT_LT(c.validoate(), agora.addDays(31));
  EXPECT_FALSE(c.certificadoder().isEmpty());
  // The signer's certificate first, then the chain that came with it.
  EXPECT_EQ(c.certificadopem().count("BEGIN CERTIFICATE"), 2);
  EXPECT_TRUE(c.chavepem().contains("PRIVATE KEY"));
}

TEST(NfeCertificadoAbre, RefusedOpeningsGiveTheirStatus) {
  TESTNFE_PKI_PRONTA();
  const QDateTime agora = QDateTime::currentDateTime();
  struct Caso {
    const char* nome;
    QString arquivo;
    QString senha;
    QDateTime quando;
    int status;
    // Text that the message must contain. Left empty it sets no demand, because a string contains
    // the empty string.
    QString nomensagem;
  };
  // The moments are chosen around the certificate's validity: 60 days ahead is past its end and
  // two days back is before its start. Both give CertificadoVencido.
  const Caso casos[] = {
      {"wrong password", pki().cliente, QStringLiteral("errada"), agora, nfe::SenhaCertificado, {}},
      {"empty password", pki().cliente, QString(), agora, nfe::SenhaCertificado, {}},
      {"missing file", QDir(pki().pasta).filePath(QStringLiteral("nao-existe.pfx")), pki().senha, agora, nfe::CertificadoAusente,
       QStringLiteral("nao-existe.pfx")},
      {"PEM, not PKCS#12", pki().ca, pki().senha, agora, nfe::CertificadoAusente, QStringLiteral("PKCS#12")},
      {"expired", pki().cliente, pki().senha, agora.addDays(60), nfe::CertificadoVencido, QStringLiteral("válido de")},
      {"not yet valid", pki().cliente, pki().senha, agora.addDays(-2), nfe::CertificadoVencido, QStringLiteral("válido de")},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    const nfe::Certificado c = nfe::Certificado::abre(k.arquivo, k.senha, k.quando);
    EXPECT_FALSE(c.aberto());
    EXPECT_EQ(c.status(), k.status);
    EXPECT_FALSE(c.mensagem().isEmpty());
    EXPECT_TRUE(c.mensagem().contains(k.nomensagem)) << qPrintable(c.mensagem());
    // Four of the cases pass the right password and are refused for another reason, and it must
    // not show up in the message then.
    EXPECT_FALSE(c.mensagem().contains(pki().senha));
    // An expired file can still be decrypted, yet a refused certificate must not give out its
    // subject.
    EXPECT_TRUE(c.assunto().isEmpty());
  }
}

class NfeCertificadoChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pki().pronta) << qPrintable(pki().erro);
    // A certificate left over from an earlier test would be listed with its subject and opened
    // without asking for a password.
    nfe::Certificados::daexecucao().esquecetodos();
    // Starts at the real time because the test certificate has a real validity period around it.
    relogio.setNow(QDateTime::currentDateTime());
    ui::setClock(&relogio);
    ui::setDialogs(&dialogs);
  }
  void TearDown() override {
    // The dialogs and the clock are members of this fixture, so the global pointers must be
    // cleared before it is destroyed.
    ui::setDialogs(nullptr);
    ui::setClock(nullptr);
    nfe::Certificados::daexecucao().esquecetodos();
  }
  // A failed ASSERT in a helper leaves the helper alone; the test that called it goes on.
  void copia(const QString& nome) const { ASSERT_TRUE(QFile::copy(pki().cliente, QDir(pasta.path()).filePath(nome))); }
  nfe::Util util() const {
    nfe::Configuracao c;
    c.pastacertificado = pasta.path();
    return nfe::Util(c);
  }
  QStringList popups() const {
    QStringList r;
    for (const ui::ShownDialog& d : dialogs.shown())
      if (d.kind == ui::DialogKind::Popup) r << d.text;
    return r;
  }
  int senhas() const {
    int n = 0;
    // Adds 1 for a password dialog and 0 for another kind.
    for (const ui::ShownDialog& d : dialogs.shown()) n += d.kind == ui::DialogKind::Password;
    return n;
  }

  QTemporaryDir pasta;
  ui::ScriptedDialogs dialogs;
  ui::FakeClock relogio;
};

TEST_F(NfeCertificadoChooser, ChosenFileIsOpenedOnceAndThenShownWithSubjectAndValidity) {
  copia(QStringLiteral("b.p12"));
  // The extension in capitals must be accepted too, while leia.txt below must stay out of the
  // list.
  copia(QStringLiteral("A.PFX"));
  QFile outro(QDir(pasta.path()).filePath(QStringLiteral("leia.txt")));
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.close();
  nfe::Util u = util();

  // The answer is a position counted from 0, so 1 picks b.p12 from "A.PFX|b.p12".
  dialogs.expectPopup().answer(1);
  dialogs.expectPassword({}).answer(pki().senha);
  // Both start with old text to show that the call overwrites them, and that a success clears the
  // message.
  QString nome = QStringLiteral("antigo"), mensagem = QStringLiteral("antiga");
  EXPECT_EQ(u.EscolheCertificado2G(nome, mensagem), nfe::CertificadoEscolhido) << qPrintable(mensagem);
  EXPECT_EQ(nome, QStringLiteral("b.p12"));
  EXPECT_TRUE(mensagem.isEmpty());
  ASSERT_EQ(popups().size(), 1);
  EXPECT_EQ(popups().at(0), QStringLiteral("A.PFX|b.p12"));
  EXPECT_EQ(senhas(), 1);
  for (const ui::ShownDialog& d : dialogs.shown()) {
    EXPECT_FALSE(d.text.contains(pki().senha));
    EXPECT_FALSE(d.answer.toString().contains(pki().senha));
  }

  // The same file again: no password; the other one is still unopened.
  dialogs.expectPopup().answer(1);
  // No password answer is queued this time: the certificate must come from those already opened.
  EXPECT_EQ(u.EscolheCertificado2G(nome, mensagem), nfe::CertificadoEscolhido) << qPrintable(mensagem);
  EXPECT_EQ(nome, QStringLiteral("b.p12"));
  EXPECT_EQ(senhas(), 1);
  const nfe::Certificado c =
      *nfe::Certificados::daexecucao().aberto(QDir(pasta.path()).absoluteFilePath(QStringLiteral("b.p12")));
  const QString ate = c.validoate().toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
  // Both files are copies of one certificate, yet b.p12 alone gains a subject and a date. What was
  // opened is remembered by path and not by content.
  EXPECT_EQ(popups().at(1), QStringLiteral("A.PFX|b.p12 - %1 - válido até %2").arg(pki().assunto, ate));
}

TEST_F(NfeCertificadoChooser, RefusalsAreNotAChoice) {
  struct Caso {
    const char* nome;
    bool arquivo;
    int escolha;    // popup answer, -2 for none shown
    QString senha;  // password answer, empty: cancelled
    // Kept apart from senha because an empty senha already means a cancelled dialog, which is
    // still shown.
    bool pedesenha;
    QDateTime agora;
    int status;
    QString namensagem;
  };
  const QDateTime agora = QDateTime::currentDateTime();
  const Caso casos[] = {
      {"empty folder", false, -2, {}, false, agora, nfe::CertificadoAusente, QStringLiteral("<pasta>")},
      {"chooser closed", true, -1, {}, false, agora, nfe::ChooserCancelado, {}},
      {"password cancelled", true, 0, {}, true, agora, nfe::ChooserCancelado, {}},
      {"wrong password", true, 0, QStringLiteral("errada"), true, agora, nfe::SenhaCertificado, {}},
      {"expired", true, 0, pki().senha, true, agora.addDays(60), nfe::CertificadoVencido, QStringLiteral("válido de")},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    QTemporaryDir vazia;
    nfe::Configuracao cfg;
    cfg.pastacertificado = k.arquivo ? pasta.path() : vazia.path();
    // The folder is shared by all the cases and QFile::copy does not overwrite, so a second copy
    // would fail.
    if (k.arquivo && !QFile::exists(QDir(pasta.path()).filePath(QStringLiteral("cliente.pfx"))))
      copia(QStringLiteral("cliente.pfx"));
    // The path of the empty folder is known only inside the loop, so the table holds "<pasta>" and
    // the real path, with the platform's separators, takes its place here.
    const QString esperada = k.namensagem == QStringLiteral("<pasta>") ? QDir::toNativeSeparators(vazia.path()) : k.namensagem;
    relogio.setNow(k.agora);
    if (k.escolha != -2) dialogs.expectPopup().answer(k.escolha);
    if (k.pedesenha) dialogs.expectPassword({}).answer(k.senha);
    nfe::Util u(cfg);
    QString nome = QStringLiteral("antigo"), mensagem;
    EXPECT_EQ(u.EscolheCertificado2G(nome, mensagem), k.status);
    // The name held "antigo" before the call: a refusal must clear it, or the caller could take
    // the old name for a choice.
    EXPECT_TRUE(nome.isEmpty());
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_TRUE(mensagem.contains(esperada)) << qPrintable(mensagem);
    // An answer left in the queue would mean that an expected dialog was not shown, and it would
    // spill over into the next case.
    EXPECT_TRUE(dialogs.verifyAllConsumed());
    // A refused certificate must not be remembered. The next cases rely on this too, as they
    // expect to be asked for the password of the same file again.
    EXPECT_FALSE(nfe::Certificados::daexecucao().aberto(QDir(pasta.path()).absoluteFilePath(QStringLiteral("cliente.pfx"))));
  }
}

TEST_F(NfeCertificadoChooser, OpenedCertificateThatExpiredDuringTheRunIsRefused) {
  copia(QStringLiteral("cliente.pfx"));
  nfe::Util u = util();
  dialogs.expectPopup().answer(0);
  dialogs.expectPassword({}).answer(pki().senha);
  QString nome, mensagem;
  ASSERT_EQ(u.EscolheCertificado2G(nome, mensagem), nfe::CertificadoEscolhido) << qPrintable(mensagem);
  // Moves the clock past the end of validity while the certificate stays among those opened, so
  // the second choice must check the date again and not trust the first result.
  relogio.setNow(QDateTime::currentDateTime().addDays(60));
  dialogs.expectPopup().answer(0);
  EXPECT_EQ(u.EscolheCertificado2G(nome, mensagem), nfe::CertificadoVencido);
  EXPECT_TRUE(nome.isEmpty());
  // Still the one password from the first choice: the refusal came without opening the file anew.
  EXPECT_EQ(senhas(), 1);
}

}  // namespace
