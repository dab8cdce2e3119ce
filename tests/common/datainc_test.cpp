/*
 * Checks how a typed date is laid out and how a period is asked for in a modal dialog. For the
 * dialog, a test first queues the user's actions with dialogo and then calls pegaperiodo, which
 * runs them while the dialog is open. The outcome is read from the returned bool and from
 * datainicial and datafinal in common::shared(), which the fixture resets beforehand.
 */
#include "common/datainc.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/shared.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

// Three outcomes are told apart: no value for an empty text, an empty string together with a
// message for an impossible date, and the laid-out date otherwise. The argument is rewritten even
// when the date is refused.
TEST(Ajustadata, LaysOutTypedDatesAndRefusesWhatIsNoDate) {
  FormHarness h;
  // Two-digit years turn at 70 here: 70 gives 1970 and 69 gives 2069. Separators are dropped
  // before the length counts, so 1/2/2024 becomes 122024 and is read as day 12, month 20, year 24.
  struct Caso {
    const char* digitado;
    const char* escrito;  // back into the argument
    const char* resultado;
  } casos[] = {
      {"010203", "01/02/2003", "01/02/2003"},
      {"010270", "01/02/1970", "01/02/1970"},
      {"311299", "31/12/1999", "31/12/1999"},
      {"010169", "01/01/2069", "01/01/2069"},
      {"01.02.2024", "01/02/2024", "01/02/2024"},
      {"01-02-2024", "01/02/2024", "01/02/2024"},
      {"01\\02\\2024", "01/02/2024", "01/02/2024"},
      {"1/2/2024", "12/20/2024", ""},  // six characters, month 20
      {"310299", "31/02/1999", ""},
      {"0102ab", "01/02/20ab", ""},
      {"12345", "12345", ""},
  };
  for (const Caso& c : casos) {
    QString texto = QString::fromUtf8(c.digitado);
    // The message must be announced before the call that raises it.
    if (QByteArray(c.resultado).isEmpty()) h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
    const auto r = common::ajustadata(texto);
    // The value is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(r.has_value()) << c.digitado;
    EXPECT_EQ(*r, QString::fromUtf8(c.resultado)) << c.digitado;
    EXPECT_EQ(texto, QString::fromUtf8(c.escrito)) << c.digitado;
  }
  QString vazio;
  EXPECT_FALSE(common::ajustadata(vazio).has_value());
}

// The dialog as the user meets it: shown, active, driven by keys.
class Periodo : public ::testing::Test {
 protected:
  FormHarness h;
  void SetUp() override {
    testsupport::resetProgramState();
    // The default period is counted from this fixed day: thirty days before 31 March is
    // 01/03/2024.
    h.clock().setNow(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
  }
  // Plays the user's part inside the modal dialog.
  void dialogo(std::function<void(common::DATAINC&)> usuario) {
    // The script is copied into the handler because it runs later, inside pegaperiodo, when
    // dialogo has already returned.
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this, usuario](ui::FormBase& f) {
      h.open(&f);
      // The cast is unchecked and relies on the form name expected above.
      usuario(static_cast<common::DATAINC&>(f));
    });
  }
};

TEST_F(Periodo, OkWithTheDefaultsGivesTheLastThirtyDays) {
  dialogo([this](common::DATAINC& d) {
    EXPECT_EQ(h.focusedName(), QStringLiteral("Text1"));
    EXPECT_TRUE(d.windowTitle().isEmpty());
    h.pressEnter();
    EXPECT_EQ(h.focusedName(), QStringLiteral("Text2"));
    h.click(QStringLiteral("CommandXPFree1"));
  });
  EXPECT_TRUE(common::pegaperiodo());
  EXPECT_EQ(common::shared().datainicial, QStringLiteral("01/03/2024"));
  EXPECT_EQ(common::shared().datafinal, QStringLiteral("31/03/2024"));
}

TEST_F(Periodo, TypedDatesAreLaidOutAndAnInvalidOneIsReportedAndEmptied) {
  // An invalid date does not keep the dialog from closing with OK. The valid start date is kept,
  // the end date becomes empty, and one empty date is enough for pegaperiodo to return false.
  dialogo([this](common::DATAINC& d) {
    h.type(QStringLiteral("Text1"), QStringLiteral("010124"));  // replaces the selected default
    h.pressEnter();
    EXPECT_EQ(d.Text1->text(), QStringLiteral("01/01/2024"));
    // Queued ahead of the typing and the click, since the message appears during those steps.
    h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
    h.type(QStringLiteral("Text2"), QStringLiteral("310224"));
    h.click(QStringLiteral("CommandXPFree1"));
  });
  EXPECT_FALSE(common::pegaperiodo());
  EXPECT_EQ(common::shared().datainicial, QStringLiteral("01/01/2024"));
  EXPECT_EQ(common::shared().datafinal, QString());
}

TEST_F(Periodo, EscOrCancelarEmptiesBothDates) {
  for (bool esc : {true, false}) {
    // Old dates are planted so that the checks below prove they were emptied, not merely left
    // unset.
    common::shared().datainicial = QStringLiteral("01/01/2020");
    common::shared().datafinal = QStringLiteral("31/01/2020");
    dialogo([this, esc](common::DATAINC&) {
      if (esc)
        h.pressKey(Qt::Key_Escape);
      else
        h.click(QStringLiteral("CommandXPFree2"));
    });
    EXPECT_FALSE(common::pegaperiodo()) << esc;
    EXPECT_EQ(common::shared().datainicial, QString());
    EXPECT_EQ(common::shared().datafinal, QString());
  }
}

TEST_F(Periodo, PresetsAndADialogLeftOtherwise) {
  // A preset start keeps both defaults out; a preset end alone is overwritten by today.
  dialogo([this](common::DATAINC& d) {
    EXPECT_EQ(d.Text1->text(), QStringLiteral("05/01/2024"));
    EXPECT_EQ(d.Text2->text(), QString());
    h.click(QStringLiteral("CommandXPFree1"));
  });
  // With only a start preset, the end field opens empty. OK then leaves the period incomplete, and
  // the result is false without any message.
  EXPECT_FALSE(common::pegaperiodo(QStringLiteral("Entre a Data!"), 1, QStringLiteral("05/01/2024")));
  // This script only looks and presses nothing, so the dialog ends with neither OK nor Cancelar.
  dialogo([](common::DATAINC& d) {
    EXPECT_EQ(d.Text1->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(d.Text2->text(), QStringLiteral("31/03/2024"));
  });
  common::shared().datainicial = QStringLiteral("01/01/2020");
  common::shared().datafinal = QStringLiteral("31/01/2020");
  // Closed without OK: the dates of an earlier call do not pass for a choice.
  EXPECT_FALSE(common::pegaperiodo({}, 0, std::nullopt, QStringLiteral("10/10/2010")));
  EXPECT_EQ(common::shared().datainicial, QString());
}

}  // namespace
