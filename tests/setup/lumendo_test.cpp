/*
 * Exercises the first-run company form, its field formatting and its start-up lock. The plain
 * tests call the formatting functions and runLumendo directly, while the LumendoForm tests drive
 * the real form over a test database. There, data goes from typed boxes through the formatting
 * done on leaving a box, then through command1_Click into EMPRESA, where a fresh query reads it
 * back. The two mail tests carry on from the stored row: lecompanhia loads it and enviaemailsmtp
 * sends through its account to a local SMTP peer. Dialogs have to be scripted before the call that
 * raises them, and a successful save ends in ui::ProgramEnded.
 */
#include "setup/lumendo/lumendo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLockFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSslSocket>
#include <QTemporaryDir>

#include "common/installation.h"
#include "common/text_routines.h"
#include "company/schema.h"
#include "core/company_loader.h"
#include "core/startup_state.h"
#include "mail/mail_peers.h"
#include "mail/outlook_mail.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "setup/lumendo/lumendo_fields.h"
#include "support/form_harness.h"
#include "support/test_database.h"

// Placeholders are consumed from the last one back, so short text leaves blanks in front and
// surplus text piles up before the first placeholder. With eight places, "1234567890" puts 3456
// and 7890 around the dash and leaves 12 in front, giving "123456-7890". Separators stay even when
// there is nothing to put between them.
TEST(LumendoFields, MasksFillFromTheRight) {
  struct Case {
    const char* text;
    const char* mask;
    const char* out;
  } cases[] = {
      {"12345678", "@@@@-@@@@", "1234-5678"},
      {"1234567890", "@@@@-@@@@", "123456-7890"},
      {"1234567", "@@@@-@@@@", " 123-4567"},
      {"", "@@@@-@@@@", "    -    "},
      {"12345678", "@@@@@-@@@", "12345-678"},
      {"123456789", "@@@.@@@.@@@.@@@", "   .123.456.789"},
      {"11111111111180", "@@.@@@.@@@/@@@@-@@", "11.111.111/1111-80"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(common::aplicamascara(QString::fromUtf8(c.text), QString::fromUtf8(c.mask)), QString::fromUtf8(c.out)) << c.text;
}

// Ten or eleven digits count as area code plus number, whether or not the parentheses were typed.
// Shorter input gets the plain four-and-four layout from the right, so a ninth digit lands in
// front: "933334444" becomes "93333-4444". Text that is no number is cut the same way, its blank
// counting as a character: "RAMAL 12" becomes "RAMA-L 12".
TEST(LumendoFields, ATelephoneWithItsAreaCodeIsLaidOutAsSuch) {
  const std::pair<const char*, const char*> cases[] = {
      {"1133334444", "(11) 3333-4444"},   {"11933334444", "(11) 93333-4444"}, {"(11) 33334444", "(11) 3333-4444"},
      {"(11)933334444", "(11) 93333-4444"}, {"33334444", "3333-4444"},         {"933334444", "93333-4444"},
      {"", "    -    "},                  {"RAMAL 12", "RAMA-L 12"},
  };
  for (const auto& [typed, shown] : cases)
    EXPECT_EQ(setup::mascaratelefone(QString::fromUtf8(typed)), QString::fromUtf8(shown)) << typed;
}

TEST(LumendoFields, TheCnpjCheckAcceptsValidNumbersAndRefusesTheRest) {
  FormHarness h;
  // The refusals below are counted from the dialog record instead of being scripted one by one, so
  // strict mode is turned off.
  h.dialogs().setStrict(false);
  struct Case {
    const char* typed;
    const char* result;  // "" refused
  } cases[] = {
      {"", ""},
      {"11.111.111/1111-80", "11.111.111/1111-80"},
      {"11111111111180", "11.111.111/1111-80"},
      {"11111111111181", ""},
      {"1111111111180", ""},       // thirteen digits
      {"00.000.000/0000-00", ""},  // leading number zero
      {"ISENTO", ""},
      {"11 111 111 1111 80", ""},                // blanks stay and fail the digits
      {"12ABC34501DE35", "12.ABC.345/01DE-35"},  // an alphanumeric CNPJ
  };
  for (const auto& c : cases) {
    QLineEdit field;
    field.setText(QString::fromUtf8(c.typed));
    // The harness lives through the whole loop and its record keeps growing, so what a case showed
    // is the difference from this count.
    const int before = int(h.dialogs().shown().size());
    EXPECT_EQ(setup::conferecnpj(field), QString::fromUtf8(c.result)) << c.typed;
    // An empty result has two meanings: an empty box is let through in silence, while a filled box
    // that fails the check raises one message.
    const bool refused = *c.result == 0 && *c.typed != 0;
    EXPECT_EQ(h.dialogs().shown().size() - before, refused ? 1 : 0) << c.typed;
    if (refused) {
      EXPECT_EQ(h.dialogs().shown().last().text, QStringLiteral("C.G.C Inválido??"));
    }
  }
}

namespace {

// Gives the form tests a database with the company schema, a form harness and a way to open the
// form on whatever rows a test inserted beforehand.
class LumendoForm : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Kept as a member because the form built in open() is still used after open() returns.
  db::RecordSet empresa;
  void SetUp() override {
    DbTest::SetUp();
    install(company::declareSchema);
  }
  // The rows are read here, so a test has to insert its companies before calling it. The default
  // empty cnpj stands for a start in which no CNPJ was passed on.
  setup::Lumendo& open(const QString& cnpj = {}) {
    empresa.open(key(QStringLiteral("BNC")), QStringLiteral("SELECT * FROM [empresa] ORDER BY id"));
    return static_cast<setup::Lumendo&>(h.open(new setup::Lumendo(empresa, cnpj)));
  }
  // Queries again instead of using the form's own record set, so the checks see what was really
  // stored, with the lowest id first.
  db::RecordSet rows() { return key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM EMPRESA ORDER BY id")); }
};

}  // namespace

// The required fields are checked in a fixed order, name, CNAE, CNPJ, and the first one missing
// stops the save with its own message. The test fills them one at a time to walk through that
// order.
TEST_F(LumendoForm, SavingRequiresNameCnaeAndCnpjThenStoresTheFirstRow) {
  setup::Lumendo& f = open();
  h.dialogs().expectQuestion(QStringLiteral("Entre o Nome da Empresa Por Favor"));
  f.command1_Click();
  h.type(QStringLiteral("t(0)"), QStringLiteral("  extintores ltda "));
  // Leaving the box is what trims it and turns it to upper case; typing alone does not show the
  // stored form.
  h.leave();
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("EXTINTORES LTDA"));
  h.dialogs().expectQuestion(QStringLiteral("Preencha o Campo.: CNAE"));
  f.command1_Click();
  // The refusal also puts the cursor in the box that has to be filled.
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(18)"));
  f.t[18]->setText(QStringLiteral("3314"));
  h.dialogs().expectQuestion(QStringLiteral("Preencha o Campo.: CNPJ"));
  f.command1_Click();
  // Three saves were refused so far, and none may have left a partial row.
  EXPECT_EQ(rows().count(), 0);

  h.type(QStringLiteral("t(9)"), QStringLiteral("11111111111180"));
  h.leave();
  EXPECT_EQ(f.t[9]->text(), QStringLiteral("11.111.111/1111-80"));
  // A telephone typed with its area code, with or without its dash, keeps it.
  for (const char* typed : {"(11) 3333-4444", "1133334444"}) {
    h.type(QStringLiteral("t(6)"), QString::fromLatin1(typed));
    h.leave();
    EXPECT_EQ(f.t[6]->text(), QStringLiteral("(11) 3333-4444")) << typed;
  }
  h.type(QStringLiteral("t(21)"), QStringLiteral("SeGrEdo"));
  h.leave();
  f.Check1->setChecked(true);
  // Without the installation's key a mail password cannot be kept.
  common::resetInstalacao();
  // The folder starts empty and the key is created in it only further down, so the first save with
  // a password finds none.
  QTemporaryDir dados;
  common::usapastadados(dados.path());
  h.dialogs().expectQuestion(
      QStringLiteral("A senha do e-mail não pode ser gravada: a instalação não tem a chave smtp ([chaves] em instalacao.ini)."));
  f.command1_Click();
  // A password that cannot be sealed refuses the whole save; the company is not stored without it.
  EXPECT_EQ(rows().count(), 0);
  // The key the installation makes for itself is read when the save needs it.
  common::criachaveinstalacao(dados.path());
  h.dialogs().expectQuestion(QStringLiteral("Queira por Gentileza Reiniciar o Programa!! Por Favor"));
  // The end of the program arrives as an exception, which lets the test go on and inspect the row
  // written before it.
  EXPECT_THROW(f.command1_Click(), ui::ProgramEnded);
  db::RecordSet rs = rows();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NOME"].text(), QStringLiteral("EXTINTORES LTDA"));
  EXPECT_EQ(rs["CGC"].text(), QStringLiteral("11.111.111/1111-80"));
  EXPECT_EQ(rs["CIDADE"].text(), QStringLiteral("0"));  // empty fields are stored as 0
  EXPECT_EQ(rs["servidor smtp"].text(), QString());     // but the mail account's stay empty
  EXPECT_EQ(rs["login"].text(), QString());
  EXPECT_EQ(rs["TELEFONE"].text(), QStringLiteral("(11) 3333-4444"));
  // The mail password keeps its case and is kept sealed.
  EXPECT_TRUE(rs["senha"].text().startsWith(QLatin1String("$smtp1$")));
  EXPECT_EQ(common::decifrasenhasmtp(rs["senha"].text()), QStringLiteral("SeGrEdo"));
  // The installation settings are shared by the test program, so the key of this temporary folder
  // must not reach the next test.
  common::resetInstalacao();
  EXPECT_TRUE(rs["epp"].toBool());
}

// The first company takes the CNPJ typed in the server's first run; a
// company already registered keeps its own.
TEST_F(LumendoForm, TheFirstCompanyTakesTheCnpjTypedInTheFirstRun) {
  // The table is empty here, which is the one situation in which the passed CNPJ shows up in the
  // form.
  setup::Lumendo& f = open(QStringLiteral("11.111.111/1111-80"));
  EXPECT_EQ(f.t[9]->text(), QStringLiteral("11.111.111/1111-80"));
  EXPECT_TRUE(f.t[0]->text().isEmpty());
}

// With a company on file the form edits the first row by id. The save must change that row alone,
// and must tell a password box left empty from a request to erase the password.
TEST_F(LumendoForm, AnExistingCompanyIsShownAndOverwrittenButItsMailPasswordIsNotShown) {
  auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral(
      "INSERT INTO EMPRESA (NOME, CGC, CNAE, senha, epp) VALUES ('A', '11.111.111/1111-80', '1', 'oculta', TRUE)"));
  // A second company, there to show that the save does not touch rows beyond the first.
  bnc.execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('B', '2')"));
  setup::Lumendo& f = open(QStringLiteral("22.222.222/2222-22"));
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("A"));
  EXPECT_EQ(f.t[9]->text(), QStringLiteral("11.111.111/1111-80"));  // its own, not the first run's
  EXPECT_TRUE(f.t[21]->text().isEmpty());
  EXPECT_TRUE(f.Check1->isChecked());
  f.t[0]->setText(QStringLiteral("A2"));
  h.dialogs().expectQuestion(QStringLiteral("Queira por Gentileza Reiniciar o Programa!! Por Favor"));
  EXPECT_THROW(f.command1_Click(), ui::ProgramEnded);
  db::RecordSet rs = rows();
  EXPECT_EQ(rs["NOME"].text(), QStringLiteral("A2"));
  EXPECT_EQ(rs["senha"].text(), QStringLiteral("oculta"));  // left empty: the stored one stays
  rs.moveNext();
  EXPECT_EQ(rs["NOME"].text(), QStringLiteral("B"));
}

// The mail account typed in Lumendo is the one the program logs in with:
// a 23-character login and a 20-character host, in lower case, reach the
// mail server as they were typed (cut at 18 characters, the host would name
// another port and the login another user).
TEST_F(LumendoForm, TheMailAccountTypedReachesTheMailServerAsTyped) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  const QString login = QStringLiteral("oficina@fogozero.com.br");
  const QString senha = QStringLiteral("Fogo-Zero 2027!");
  // The peer is started with the login and password it has to receive, so a changed letter in
  // either would make the login fail.
  testmail::Peer peer("smtp_test_peer.py", true, {QStringLiteral("--user"), login, QStringLiteral("--password"), senha});
  testmail::ConfiaNoPeer confia(peer);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(peer.port, 10, 10, QLatin1Char('0'));
  ASSERT_EQ(login.size(), 23);
  ASSERT_EQ(host.size(), 20);
  // A key of 32 bytes set straight in memory lets the save seal the password without a settings
  // file.
  common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, 'l').toBase64());

  setup::Lumendo& f = open();
  for (const auto& [caixa, texto] : {std::pair{"t(0)", QStringLiteral("Fogo Zero")}, std::pair{"t(9)", QStringLiteral("11111111111180")},
                                     std::pair{"t(12)", login}, std::pair{"t(18)", QStringLiteral("3314")},
                                     std::pair{"t(19)", host}, std::pair{"t(20)", login}, std::pair{"t(21)", senha}}) {
    h.type(QString::fromLatin1(caixa), texto);
    // Leaving after each box runs its formatting, which is where a login or host could be turned
    // to upper case.
    h.leave();
  }
  EXPECT_EQ(f.t[19]->text(), host);
  EXPECT_EQ(f.t[20]->text(), login);
  EXPECT_EQ(f.t[12]->text(), login.toUpper());  // the other boxes keep their upper case
  h.dialogs().expectQuestion(QStringLiteral("Queira por Gentileza Reiniciar o Programa!! Por Favor"));
  EXPECT_THROW(f.command1_Click(), ui::ProgramEnded);
  const db::RecordSet rs = rows();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["servidor smtp"].text(), host);
  EXPECT_EQ(rs["login"].text(), login);

  // The program's start loads the company and sends through its account.
  core::lecompanhia(rs);
  QString falha;
  EXPECT_TRUE(mail::enviaemailsmtp(QStringLiteral("Vistoria"), QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Laudo"), falha))
      << falha.toStdString();
  // The peer's own log shows that the login was accepted, which the successful return alone would
  // not tell.
  EXPECT_TRUE(peer.log().contains(QStringLiteral("LOGIN ok"))) << peer.log().join(u'|').toStdString();
  EXPECT_EQ(peer.messages().size(), 1);
  common::resetInstalacao();
}

// A mail account left empty stays empty, where every other empty box is
// stored as 0: a company whose mail goes through a relay that asks no login
// sends without one, never logging in as "0".
TEST_F(LumendoForm, AMailAccountLeftEmptyStaysEmptyAndNoLoginIsTried) {
  if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS in this Qt";
  // No user or password is given to this peer, so it plays the relay that asks for none.
  testmail::Peer peer("smtp_test_peer.py", true);
  testmail::ConfiaNoPeer confia(peer);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(peer.port);
  // No smtp key is set up in this test: the password box stays empty, and an empty password is
  // stored empty instead of sealed.
  setup::Lumendo& f = open();
  for (const auto& [caixa, texto] : {std::pair{"t(0)", QStringLiteral("Fogo Zero")}, std::pair{"t(9)", QStringLiteral("11111111111180")},
                                     std::pair{"t(12)", QStringLiteral("oficina@fogozero.com.br")},
                                     std::pair{"t(18)", QStringLiteral("3314")}, std::pair{"t(19)", host}}) {
    h.type(QString::fromLatin1(caixa), texto);
    h.leave();
  }
  h.dialogs().expectQuestion(QStringLiteral("Queira por Gentileza Reiniciar o Programa!! Por Favor"));
  EXPECT_THROW(f.command1_Click(), ui::ProgramEnded);
  const db::RecordSet rs = rows();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["servidor smtp"].text(), host);
  EXPECT_EQ(rs["login"].text(), QString());
  EXPECT_EQ(rs["senha"].text(), QString());

  core::lecompanhia(rs);
  QString falha;
  EXPECT_TRUE(mail::enviaemailsmtp(QStringLiteral("Vistoria"), QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Laudo"), falha))
      << falha.toStdString();
  // Delivery alone would not be enough, so the log is searched for a login attempt as well.
  EXPECT_TRUE(peer.log().filter(QStringLiteral("AUTH")).isEmpty()) << peer.log().join(u'|').toStdString();
  EXPECT_EQ(peer.messages().size(), 1);
}

// Each case pairs a program folder with a lock held elsewhere, and the message tells how far the
// start got. Reaching the Server.dap message in the second case means the start got past its own
// lock.
TEST(LumendoStart, ASecondCopyOfTheInstallationSaysLumendoIsOpen) {
  FormHarness h;
  QTemporaryDir programa;
  const QString lock = QDir(programa.path()).filePath(QString::fromLatin1(setup::LockFileName));
  struct Case {
    QString folder;  // the program folder
    QString held;    // a lock another copy holds
    const char* message;
    int exitCode;
  } cases[] = {
      {programa.path(), lock, "O Lumendo já está aberto.", 0},
      // A lock in the system's temporary folder, another installation's, stops nothing.
      {programa.path(), QDir::temp().filePath(QString::fromLatin1(setup::LockFileName)), "Arquivo Server.dap Nao encontrado!!", 1},
      {programa.filePath(QStringLiteral("sem-pasta")), {}, "O Lumendo não pôde criar lumendo.lock na pasta do programa ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    core::startup().pastaprograma = c.folder;
    // Released at the end of each turn of the loop, so a lock held for one case cannot block the
    // next. The last case has no path and never locks.
    QLockFile other(c.held);
    if (!c.held.isEmpty()) {
      ASSERT_TRUE(other.tryLock(0));
    }
    h.dialogs().expectQuestion(QString::fromUtf8(c.message), ui::ScriptedDialogs::Contains);
    EXPECT_EQ(setup::runLumendo(), c.exitCode);
    // Checked inside the loop so that a message that did not appear is reported under its own
    // case.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  core::resetStartup();
}
