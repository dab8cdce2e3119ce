/*
 * Checks how a typed release password lets a change through: the dialog liberaalt collects the
 * answer and security::liberaalteracao returns whether it was accepted. The fixture opens a
 * calling form and puts two passwords in the shared settings, one hashed and one in the clear. The
 * tests script the modal dialog beforehand, because the call does not return until the dialog is
 * left. Leaving by Ok also reads the MULTAS row, which can replace or empty the first password in
 * memory, so the steps of the settings test build on one another.
 */
#include "security/release_password.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "common/installation.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

// SetUp writes both passwords into the shared settings again for each test, so a test may empty or
// replace them without disturbing the next one.
class ReleasePassword : public testsupport::DbTest {
 protected:
  FormHarness h;
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    testsupport::installProgramTables({{QStringLiteral("SENHAS"), QStringLiteral("MULTAS")}});
    security::registerForms(ui::forms());
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("Gerente1"));
    common::configuracoes().senhaliberacao2 = QStringLiteral("Antiga");  // kept in the clear by an older database
    // The audit row names the caller by its window title and not by its form name: the tests
    // expect "Orçamentos" in formulario, not "avulsos".
    auto* caller = new ui::FormBase(QStringLiteral("avulsos"));
    caller->setWindowTitle(QStringLiteral("Orçamentos"));
    h.open(caller);
  }
  // Types the answer in the dialog and leaves it by Ok (or by Esc).
  bool ask(const QString& typed, bool escape = false, int kind = 0) {
    // The answer has to be scripted before liberaalteracao runs, since that call waits on the
    // modal dialog. The lambda holds typed and escape by reference, so it may run only while ask
    // has not returned.
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([&](ui::FormBase& f) {
      auto& d = static_cast<security::liberaalt&>(f);
      d.Text1->setText(typed);
      if (escape) {
        d.hide();
      } else {
        d.CommandXPFree6_Click();
      }
    });
    return security::liberaalteracao(kind);
  }
  db::RecordSet events() { return key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos")); }
};

}  // namespace

TEST_F(ReleasePassword, AnswersByEitherPasswordWithoutRegardToCaseAndAuditsTheAttempt) {
  // Each answer typed and the dialog left by Esc (without a settings row Ok cannot close it).
  struct Case {
    const char* typed;
    bool released;
    // Audit rows this answer adds. A blank answer, empty or spaces only, is refused without a row,
    // while a wrong one leaves a row. "gerente1 " counts as wrong because the trailing space is
    // kept, although upper and lower case are taken as equal.
    int rows;
  } cases[] = {
      {"", false, 0},      {"   ", false, 0},      {"gerente1", true, 1},
      {"ANTIGA", true, 1}, {"Gerente2", false, 1}, {"gerente1 ", false, 1},
  };
  // Events pile up over the cases, so the count is checked against a running total: 0, 0, 1, 2, 3
  // and 4 rows.
  int total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ask(QString::fromUtf8(c.typed), true), c.released);
    db::RecordSet rs = events();
    ASSERT_EQ(rs.count(), total + c.rows);
    if (c.rows) {
      rs.moveLast();
      EXPECT_EQ(rs["acao"].text(), c.released ? QStringLiteral("Alterou Mediante Senha na Tela")
                                              : QStringLiteral("Tentou Alterar Mediante Senha Sem Sucesso "));
      EXPECT_EQ(rs["com senha"].text(), c.released ? QStringLiteral("True") : QStringLiteral("False"));
      EXPECT_EQ(rs["formulario"].text(), QStringLiteral("Orçamentos"));
      // The audit text must not give away the answer, right or wrong. Trimming makes the search
      // stricter: "gerente1 " is looked for as "gerente1".
      EXPECT_FALSE(rs["acao"].text().contains(QString::fromUtf8(c.typed).trimmed(), Qt::CaseInsensitive));
    }
    total += c.rows;
  }
  // The reason text follows the caller's kind.
  ask(QString(), true, 1);
  // The form stays loaded after the call has returned, so its label and field can still be read
  // here.
  auto* d = static_cast<security::liberaalt*>(ui::forms().loaded(QStringLiteral("liberaalt")));
  EXPECT_TRUE(d->Label1->text().contains(QLatin1String("alterar um Vendedor")));
  EXPECT_TRUE(d->Text1->text().isEmpty());  // nothing typed stays behind
}

TEST_F(ReleasePassword, TheOkButtonChecksTheSettingsRow) {
  // No settings row (the catalog delivers one: take it away): the dialog
  // says so and stays open until Esc.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM MULTAS"));
  h.dialogs().expectModal(QStringLiteral("liberaalt")).then([&](ui::FormBase& f) {
    auto& d = static_cast<security::liberaalt&>(f);
    d.show();
    d.Text1->setText(QStringLiteral("Gerente1"));
    h.dialogs().expectMessage(QStringLiteral("Senha ainda nao Cadastrada!!"));
    d.CommandXPFree6_Click();
    EXPECT_TRUE(d.isVisible());
    d.hide();
  });
  EXPECT_TRUE(security::liberaalteracao(0));  // the passwords in memory still decide

  // A null first password empties it for the rest of the run.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("INSERT INTO MULTAS (liberacao, liberacao1) VALUES (NULL, 'x')"));
  h.dialogs().expectModal(QStringLiteral("liberaalt")).then([&](ui::FormBase& f) {
    auto& d = static_cast<security::liberaalt&>(f);
    d.Text1->setText(QStringLiteral("Gerente1"));
    // Only the capital A tells this message from the one for a missing row, so the two texts are
    // not interchangeable.
    h.dialogs().expectMessage(QStringLiteral("Senha Ainda nao Cadastrada!!"));
    d.CommandXPFree6_Click();
  });
  EXPECT_FALSE(security::liberaalteracao(0));
  EXPECT_TRUE(common::configuracoes().senhaliberacao1.isEmpty());
  // The second password is still "Antiga": the Ok above met 'x' in liberacao1 and did not take it
  // over.
  EXPECT_TRUE(ask(QStringLiteral("antiga"), true));

  // A stored hash refreshes the first password; a wrong answer is said.
  key(QStringLiteral("BANCSENHA"))
      .execute(QStringLiteral("UPDATE MULTAS SET liberacao = ?"), {security::hashsenha(QStringLiteral("nova"))});
  // Left by Ok, which reads the new hash into the emptied first password. By Esc the answer would
  // be refused, as memory then holds only "Antiga".
  EXPECT_TRUE(ask(QStringLiteral("NOVA")));
  h.dialogs().expectModal(QStringLiteral("liberaalt")).then([&](ui::FormBase& f) {
    auto& d = static_cast<security::liberaalt&>(f);
    d.Text1->setText(QStringLiteral("errada"));
    h.dialogs().expectMessage(QStringLiteral("Senha Invalida!!"));
    d.CommandXPFree6_Click();
  });
  EXPECT_FALSE(security::liberaalteracao(0));
}

TEST(ReleasePasswordCheck, AcceptsHashesAndClearValuesAndNeverAnEmptyOne) {
  const QString hash = security::hashsenha(QStringLiteral("kem3620"));
  EXPECT_TRUE(security::confereliberacao(QStringLiteral("KEM3620"), hash));
  // A stored hash is no answer to itself: reading it from the table must not be enough to release
  // a change.
  EXPECT_FALSE(security::confereliberacao(hash, hash));
  EXPECT_TRUE(security::confereliberacao(QStringLiteral("abc"), QStringLiteral("ABC")));
  // Otherwise a password that was never set would accept an empty answer.
  EXPECT_FALSE(security::confereliberacao(QString(), QString()));
}

TEST(ReleasePasswordCheck, TheDeliveredDefaultIsTheHashOfTheDefaultReleasePassword) {
  testsupport::resetProgramState();
  common::carregainstalacao(QStringLiteral(TARVENDO_SOURCE_DIR "/config"));
  const QString padrao = common::instalacao().senhaliberacaopadrao;
  EXPECT_TRUE(padrao.startsWith(QLatin1String("$argon2id$")));
  EXPECT_TRUE(security::confereliberacao(QStringLiteral("KEM3620"), padrao));
  // Drops the loaded installation so that later tests do not see it. The checks above are EXPECTs,
  // which carry on after a failure, so this line is still reached.
  common::resetInstalacao();
}

TEST_F(ReleasePassword, TheCloseBoxOfThePanelHidesTheDialogAndTheNextCallShowsItWhole) {
  // The second pass matters most: after the close box hid the dialog in the first, the panel must
  // be visible again with its caption.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([&](ui::FormBase& f) {
      auto& d = static_cast<security::liberaalt&>(f);
      d.show();
      d.Form_Activate();
      EXPECT_TRUE(d.panx->isVisible());
      EXPECT_EQ(d.panx->caption(), QStringLiteral("Digite a Senha por Favor"));
      d.Text1->setText(QStringLiteral("gerente1"));
      QTest::mouseClick(d.panx->closeBox(), Qt::LeftButton);
      EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(security::liberaalteracao(0));  // what was typed still decides
  }
}
