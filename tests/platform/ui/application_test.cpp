#include "platform/ui/application.h"

#include <gtest/gtest.h>

#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "support/scripted_dialogs.h"

// An error a handler let through is shown, whatever it was, and the event
// counts as not handled; a delivery without one keeps its answer.
TEST(Application, AnErrorLeftByAHandlerIsShownAndTheProgramGoesOn) {
  ui::ScriptedDialogs dialogs;
  dialogs.setStrict(true);
  ui::setDialogs(&dialogs);
  dialogs.expectMessage(QStringLiteral("Erro: 11 - Divisão por zero"));
  dialogs.expectMessage(QStringLiteral("Erro: sem conexão"));
  dialogs.expectMessage(QStringLiteral("Erro inesperado."));
  const QString title = QStringLiteral("Tarvendo");
  EXPECT_FALSE(
      ui::Application::guarded([]() -> bool { throw platform::NumberedError(11, QStringLiteral("Divisão por zero")); }, title));
  EXPECT_FALSE(ui::Application::guarded([]() -> bool { throw std::runtime_error("sem conexão"); }, title));
  EXPECT_FALSE(ui::Application::guarded([]() -> bool { throw 42; }, title));
  EXPECT_TRUE(ui::Application::guarded([] { return true; }, title));
  EXPECT_TRUE(dialogs.verifyAllConsumed());
  ASSERT_EQ(dialogs.shown().size(), 3);
  EXPECT_EQ(dialogs.shown()[0].title, title);
  ui::setDialogs(nullptr);
}
