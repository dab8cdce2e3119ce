// The scripted dialogs, the fake clock, the scripted shell and the key codes.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/ui/form_base.h"
#include "platform/ui/keys.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_shell.h"

namespace {

using ui::ScriptedDialogs;

// A strict mismatch does three things at once: it records a failure, still gives the default
// answer, and leaves the waiting expectation in place for a later call.
TEST(ScriptedDialogsTest, StrictModeFailsOnMismatchAndKeepsTheExpectation) {
  ScriptedDialogs d;
  d.setStrict(true);
  d.expectQuestion("Excluir o item?").answer(ui::vbYes);

  // Does not match the waiting question, so the answer comes from the style: vbDefaultButton2 of a
  // Yes/No box is No.
  EXPECT_EQ(d.msgBox("Gravar o item?", ui::vbYesNo + ui::vbDefaultButton2, ""), ui::vbNo);
  d.exibemensagem("Item gravado", ui::vbInformation, "");
  EXPECT_EQ(d.msgBox("Excluir o item?", ui::vbYesNo, ""), ui::vbYes);
  ASSERT_EQ(d.failures().size(), 2);
  EXPECT_TRUE(d.failures()[0].contains("Gravar o item?"));
  EXPECT_TRUE(d.failures()[1].contains("Item gravado"));
  // Failures already recorded do not count here. Only expectations still waiting make it false,
  // and the last question used up the single one.
  EXPECT_TRUE(d.verifyAllConsumed());
}

TEST(ScriptedDialogsTest, UnusedExpectationsAreReportedOnce) {
  ScriptedDialogs d;
  QStringList reported;
  d.setFailureHandler([&](const QString& failure) { reported.append(failure); });
  d.expectMessage("Pronto");
  d.expectInput("Senha").answer("x");
  // Reports each leftover through the handler and then drops it, which is why the second call
  // below finds nothing and returns true.
  EXPECT_FALSE(d.verifyAllConsumed());
  EXPECT_EQ(reported.size(), 2);
  EXPECT_TRUE(d.verifyAllConsumed());
}

TEST(ScriptedDialogsTest, UnscriptedCallsGetTheDefaultAnswerAndAreLogged) {
  ScriptedDialogs d;  // not strict
  const struct {
    int style;
    int answer;
  } cases[] = {
      {ui::vbOKOnly, ui::vbOK},
      {ui::vbYesNo + ui::vbQuestion, ui::vbYes},
      {ui::vbYesNo + ui::vbDefaultButton2, ui::vbNo},
      {ui::vbYesNoCancel + ui::vbDefaultButton3, ui::vbCancel},
      {ui::vbAbortRetryIgnore + ui::vbDefaultButton2, ui::vbRetry},
      {ui::vbOKCancel + ui::vbDefaultButton3, ui::vbOK},  // no third button: the first
  };
  // With no script the answer is the button the style marks as default, as pressing Enter would
  // give: vbYesNoCancel with vbDefaultButton3 gives vbCancel.
  for (const auto& c : cases) EXPECT_EQ(d.msgBox("?", c.style, "t"), c.answer) << c.style;
  EXPECT_EQ(d.inputBox("Código", "t", "12"), "");
  EXPECT_EQ(d.openFileName("Abrir", "/tmp", "*"), "");
  EXPECT_EQ(d.font(QFont()), std::nullopt);
  EXPECT_EQ(d.popupMenu({"Copiar", "Colar"}, {}), -1);
  // Every call is logged whatever its kind: the message boxes of the table plus the input, file,
  // font and popup calls, 6 + 4 = 10.
  EXPECT_EQ(d.shown().size(), std::size(cases) + 4);
  EXPECT_TRUE(d.failures().isEmpty());
}

TEST(ScriptedDialogsTest, AnswersInOrderWithExactOrSubstringMatch) {
  ScriptedDialogs d;
  d.setStrict(true);
  d.expectInput("Quantidade").answer("3");
  d.expectFile("Importar", ScriptedDialogs::Contains).answer("/tmp/a.xml");
  // A popup has no prompt, so the expectation names one of its items, and the answer is an index
  // into the list: 1 is "Colar".
  d.expectPopup("Colar").answer(1);
  d.expectMessage("Importado", ScriptedDialogs::Contains);

  EXPECT_EQ(d.inputBox("Quantidade", "", ""), "3");
  EXPECT_EQ(d.saveFileName("Importar notas", "", ""), "/tmp/a.xml");
  EXPECT_EQ(d.popupMenu({"Copiar", "Colar"}, {}), 1);
  d.exibemensagem("Importado com sucesso", 0, "");
  // Holds just the text passed to exibemensagem; the input, file and popup calls before it leave
  // nothing here.
  EXPECT_EQ(d.messages(), (QStringList{"Importado com sucesso"}));
  EXPECT_TRUE(d.failures().isEmpty());
  EXPECT_TRUE(d.verifyAllConsumed());

  d.expectInput("Quantidade").answer("3");
  EXPECT_EQ(d.inputBox("Quantidade:", "", ""), "");  // exact by default
  EXPECT_EQ(d.failures().size(), 1);
}

class Ticks : public ::testing::Test {
 protected:
  ui::FakeClock clock;
  QObject owner;
  QStringList fired;
  ui::ClockTimer* timer(const QString& name, int interval) {
    ui::ClockTimer* t = clock.createTimer(&owner);
    t->setInterval(interval);
    // The name is captured by value because the connection outlives this call, while the fixture's
    // list is shared by all timers of a test, so it shows their relative order.
    QObject::connect(t, &ui::ClockTimer::timeout, [this, name] { fired.append(name); });
    return t;
  }
};

TEST_F(Ticks, EnabledTimerFiresOncePerIntervalPassed) {
  ui::ClockTimer* t = timer("a", 100);
  clock.advance(500);
  EXPECT_TRUE(fired.isEmpty());  // created disabled
  const QDateTime start = clock.now();
  t->setEnabled(true);
  clock.advance(350);
  EXPECT_EQ(fired.size(), 3);
  EXPECT_EQ(clock.now(), start.addMSecs(350));
  // The clock counts from its creation, so the 500 ms passed while the timer was disabled are
  // included: 500 + 350.
  EXPECT_EQ(clock.msecs(), 850);
  // Completes the 50 ms left over from 350, so the fourth tick falls at 400 after enabling. A
  // remainder is carried from one advance to the next.
  clock.advance(50);
  EXPECT_EQ(fired.size(), 4);
  t->setEnabled(false);
  clock.advance(1000);
  EXPECT_EQ(fired.size(), 4);
  EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(Ticks, TimersFireInTheOrderTheyFallDue) {
  timer("a", 300)->setEnabled(true);
  timer("b", 200)->setEnabled(true);
  timer("zero", 0)->setEnabled(true);  // interval 0 never fires
  clock.advance(600);
  // b falls due at 200, 400 and 600, a at 300 and 600. At the shared 600 a goes first. One long
  // advance must interleave the timers, not run each to its end in turn.
  EXPECT_EQ(fired, (QStringList{"b", "a", "b", "a", "b"}));
  EXPECT_EQ(clock.pendingTimers(), 2);
}

TEST_F(Ticks, SingleShotHandlersAndIntervalChanges) {
  ui::ClockTimer* once = timer("once", 100);
  once->setSingleShot(true);
  once->start();
  ui::ClockTimer* self = timer("self", 100);
  // Connected after the recording handler, so Qt runs it second: the tick is recorded, then the
  // timer is disabled. The rest of the same advance must respect that and fire nothing more.
  QObject::connect(self, &ui::ClockTimer::timeout, [self] { self->setEnabled(false); });
  self->start();
  clock.advance(1000);
  EXPECT_EQ(fired, (QStringList{"once", "self"}));

  fired.clear();
  ui::ClockTimer* t = timer("t", 100);
  t->start();
  clock.advance(90);
  // Setting even the same interval restarts the count at 90, moving the due time from 100 to 190.
  // The next 90 ms reach only 180, and the last 10 ms fire it.
  t->setInterval(100);  // counts afresh
  clock.advance(90);
  EXPECT_TRUE(fired.isEmpty());
  clock.advance(10);
  EXPECT_EQ(fired, (QStringList{"t"}));
}

TEST(ScriptedShellTest, EndProgramThrowsAndProgramsAreRecorded) {
  ui::ScriptedShell s;
  try {
    s.endProgram(3);
    FAIL() << "endProgram returned";
  } catch (const ui::ProgramEnded& ended) {
    EXPECT_EQ(ended.code, 3);
  }
  EXPECT_TRUE(s.startProgram("/usr/bin/lumendo", {"--empresa", "1"}));
  EXPECT_FALSE(s.startProgram("lumendo", {}));  // relative paths are refused
  s.setRunResult(4);
  EXPECT_EQ(s.runProgram("/usr/bin/true", {}), 4);
  // The refused relative start is recorded too, so the program that was waited for stands at index
  // 2.
  ASSERT_EQ(s.programs().size(), 3);
  EXPECT_EQ(s.programs()[0].args, (QStringList{"--empresa", "1"}));
  EXPECT_TRUE(s.programs()[2].waited);
}

TEST(KeysTest, VirtualKeysRoundTripThroughQtKeys) {
  for (int vk = 1; vk < 256; ++vk) {
    const int qt = ui::qtKeyFromVirtualKey(vk);
    // Zero means the virtual key has no Qt counterpart, so there is nothing to convert back.
    if (qt == 0) continue;
    // Qt gives a keypad digit the same key code as the digit of the main row, so the way back
    // needs this flag to tell the two virtual keys apart.
    const bool keypad = vk >= ui::vbKeyNumpad0 && vk <= ui::vbKeyDivide;
    EXPECT_EQ(ui::virtualKeyFromQt(qt, keypad), vk) << vk;
  }
  // Qt's code for a punctuation key is its character code, 45 for the minus, which as a virtual
  // key means Insert. It has to be translated, not passed through.
  EXPECT_EQ(ui::virtualKeyFromQt(Qt::Key_Minus), 189);   // not vbKeyInsert (45)
  EXPECT_EQ(ui::virtualKeyFromQt(Qt::Key_Period), 190);  // not vbKeyDelete (46)
  EXPECT_EQ(ui::virtualKeyFromQt(Qt::Key_F12), ui::vbKeyF12);
  // Qt has separate codes for the main Return key and the keypad's Enter; both lead to the one
  // virtual key.
  EXPECT_EQ(ui::virtualKeyFromQt(Qt::Key_Enter), ui::vbKeyReturn);
}

}  // namespace
