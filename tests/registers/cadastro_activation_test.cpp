// The client register inside the main window's area keeps a client typed
// and not saved while another program holds the activation, in each order
// the platform reports the switch, and its save then writes what was typed.
#include <gtest/gtest.h>

#include "cadastro_fixture.h"
#include "registers/cadastro/cadastro.h"
#include "support/form_harness_programs.h"

namespace testcadastro {
namespace {

TEST_F(Cadastro, AClientTypedSurvivesAnotherProgramAndIsSaved) {
  cliente(QStringLiteral("00001"), QStringLiteral("PRIMEIRO"));
  WindowArea area(h);
  abre();
  ASSERT_TRUE(area.isActiveChild(*f));
  mostra(QStringLiteral("00001"));
  f->t[16]->setText(QStringLiteral("1"));
  f->t[1]->setText(QStringLiteral("PRIMEIRO ALTERADO"));
  h.type(QStringLiteral("t(3)"), QStringLiteral("JOANA"));
  for (const SwitchOrder& order : kSwitchOrders) {
    SCOPED_TRACE(order.name);
    area.switchToAnotherProgram(order);
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("00001"));
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("PRIMEIRO ALTERADO"));
    EXPECT_EQ(f->t[3]->text(), QStringLiteral("JOANA"));
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(3)"));
  }
  f->salva_Click();
  db::RecordSet r = linha(QStringLiteral("00001"));
  EXPECT_EQ(r["CLIENTE"].text(), QStringLiteral("PRIMEIRO ALTERADO"));
  EXPECT_EQ(r["RESPONSAVEL"].text(), QStringLiteral("JOANA"));
}

}  // namespace
}  // namespace testcadastro
