#include "support/program_state.h"

#include <gtest/gtest.h>

#include <QPointer>

#include "common/issuing_company.h"
#include "platform/db/connection.h"
#include "platform/report/output.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "support/scripted_dialogs.h"
#include "platform/ui/shell.h"
#include "registers/remote_server.h"
#include "security/rights.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

TEST(ProgramState, TheSeamsAreTheLiveHarnesssOrElseTheProductionOnes) {
  testsupport::resetProgramState();
  ui::Dialogs* production = &ui::dialogs();
  ui::ScriptedDialogs forgotten;  // a test that replaced a seam and never put it back
  ui::setDialogs(&forgotten);
  report::ScriptedPrinting printers;
  report::setPrinting(&printers);
  ui::shell().setRunPrinter(QStringLiteral("Etiquetas"));
  {
    FormHarness outer;
    {
      FormHarness inner;
      ui::setDialogs(&forgotten);
      testsupport::resetProgramState();
      EXPECT_EQ(&ui::dialogs(), &inner.dialogs());
      EXPECT_EQ(&ui::shell(), &inner.shell());
      EXPECT_EQ(&ui::clock(), &inner.clock());
    }
    testsupport::resetProgramState();
    EXPECT_EQ(&ui::dialogs(), &outer.dialogs());
  }
  testsupport::resetProgramState();
  EXPECT_EQ(&ui::dialogs(), production);
  EXPECT_NE(&report::printing(), &printers);
  EXPECT_EQ(ui::shell().runPrinter(), QString());  // the system's default again
}

TEST(ProgramState, LoadedFormsGoAndNoRegistrationOutlivesTheReset) {
  int made = 0;
  ui::forms().registerForm(QStringLiteral("ficha"), [&made] {
    ++made;
    return std::make_unique<ui::FormBase>(QStringLiteral("ficha"));
  });
  QPointer<ui::FormBase> ficha = ui::forms().get(QStringLiteral("ficha"));
  ASSERT_FALSE(ficha.isNull());
  testsupport::resetProgramState();
  EXPECT_TRUE(ficha.isNull());
  EXPECT_FALSE(ui::forms().has(QStringLiteral("ficha")));
  EXPECT_EQ(made, 1);
}

class ProgramStateOnADatabase : public testsupport::DbTest {};

TEST_F(ProgramStateOnADatabase, TheAreasStatesAndTheConnectionsStartAfresh) {
  common::empresa().cnpjempresa = QStringLiteral("11.111.111/1111-80");
  security::direitos().podeexcluir = true;
  bool openedRemote = false;
  registers::bancoremoto().setAbertura([&openedRemote](const db::ServerSettings&) -> std::unique_ptr<db::Database> {
    openedRemote = true;
    return nullptr;
  });
  ASSERT_TRUE(db::connections().anyOpen());

  testsupport::resetProgramState();
  EXPECT_FALSE(db::connections().anyOpen());
  EXPECT_EQ(common::empresa().cnpjempresa, QString());
  EXPECT_FALSE(security::direitos().podeexcluir);
  // The remote connection opens the real way again (here on the test's own database).
  EXPECT_TRUE(registers::bancoremoto().abre(testDatabase().settings(), QStringLiteral("mestre1")).isOpen());
  EXPECT_FALSE(openedRemote);
}

}  // namespace
