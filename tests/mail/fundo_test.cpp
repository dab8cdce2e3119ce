// The mailbox import window: a user whose address has no account is told
// so and nothing is read; only an employee reaches the junk-mail cleaner.

#include "mail/fundo.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "core/startup_state.h"
#include "mail/forms.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

class Fundo : public testsupport::DbTest {
 protected:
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
  key(QStringLiteral("BNC6")).execute(QStringLiteral("INSERT INTO [CADASTRO FUNCIONAL] (usuario) VALUES ('ANA')"));
  h.dialogs().expectModal(QStringLiteral("frmEmail")).then([](ui::FormBase& e) { e.closeForm(); });
  f->CommandXPFree3_Click();
}

}  // namespace
