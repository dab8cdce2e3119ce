// The note form inside the main window's area keeps the note it shows and
// the item line begun while another program holds the activation, in each
// order the platform reports the switch: the focus stays where it was, the
// next exit does not ask about the order's note again, and the line keeps
// the taxable share its product gave it.
#include <gtest/gtest.h>

#include "pedidos_fixture.h"
#include "pedidos_items_fixture.h"
#include "support/form_harness_programs.h"

namespace testpedidos {
namespace {

// The note form opened again as a child window of the area.
void abrenaarea(FormHarness& h, WindowArea& area, fiscal::pedidos*& f, QStringList& iniciadas) {
  f->close();
  h.settle();
  f = new fiscal::pedidos;
  f->aochamar = [&iniciadas](const QString& chamada) { iniciadas << chamada; };
  area.open(f);
  EXPECT_TRUE(area.isActiveChild(*f));
}

TEST_F(Nota, ANoteShownSurvivesAnotherProgramWithoutAskingAgain) {
  aliquota(QStringLiteral("SP"), 18.0, 4.0, 30.0, 7.0, 0.0);
  clientecompleto(QStringLiteral("00050"));
  nota("NOTAS", QStringLiteral("321"), true, QStringLiteral("00050B"));
  WindowArea area(h);
  abrenaarea(h, area, f, iniciadas);
  h.dialogs()
      .expectQuestion(QStringLiteral("Já Existe uma Nota Emitida com Este Número de Ordem!"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  h.type(QStringLiteral("t(0)"), QStringLiteral("00050B"));
  h.leave();
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(f->texto(11), QStringLiteral("321"));
  const QString foco = h.focusedName();
  ASSERT_NE(foco, QStringLiteral("t(0)"));
  for (const SwitchOrder& order : kSwitchOrders) {
    SCOPED_TRACE(order.name);
    area.switchToAnotherProgram(order);
    EXPECT_EQ(f->texto(0), QStringLiteral("00050B"));
    EXPECT_EQ(f->texto(11), QStringLiteral("321"));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Nota Fechada"));
    EXPECT_TRUE(f->estado.notacarregada);
    EXPECT_EQ(h.focusedName(), foco);
  }
  h.leave();  // strict dialogs: no question
  EXPECT_EQ(f->texto(11), QStringLiteral("321"));
}

TEST_F(Itens, AnItemLineBegunSurvivesAnotherProgram) {
  material(QStringLiteral("EX001"), {{QStringLiteral("tributavel em"), 60.0}, {QStringLiteral("VALOR UNITARIO"), 25.0}});
  WindowArea area(h);
  abrenaarea(h, area, f, iniciadas);
  prepara();
  sai(10, QStringLiteral("EX001"));
  ASSERT_DOUBLE_EQ(f->estado.aliquotas.percentualtributavel, 60);
  const QString nome = f->texto(19), valor = f->m[16]->text();
  ASSERT_FALSE(nome.isEmpty());
  for (const SwitchOrder& order : kSwitchOrders) {
    SCOPED_TRACE(order.name);
    area.switchToAnotherProgram(order);
    EXPECT_EQ(f->texto(10), QStringLiteral("EX001"));
    EXPECT_EQ(f->texto(19), nome);
    EXPECT_EQ(f->m[16]->text(), valor);
    EXPECT_DOUBLE_EQ(f->estado.aliquotas.percentualtributavel, 60);
  }
}

}  // namespace
}  // namespace testpedidos
