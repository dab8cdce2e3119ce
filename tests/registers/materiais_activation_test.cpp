// The product register inside the main window's area keeps a product's
// code and a price typed and not saved while another program holds the
// activation, in each order the platform reports the switch; its save then
// writes the price, and the stored product is not loaded over it.
#include <gtest/gtest.h>

#include "platform/db/values.h"
#include "products_fixture.h"
#include "support/form_harness_programs.h"

namespace testprodutos {
namespace {

TEST_F(Produtos, APriceTypedSurvivesAnotherProgramAndIsSaved) {
  produto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR CO2 6KG"),
          [](registers::FichaProduto& p) { p.unitario = QStringLiteral("150"); });
  WindowArea area(h);
  abre();
  ASSERT_TRUE(area.isActiveChild(*f));
  digitacodigo(QStringLiteral("EX001"));
  ASSERT_EQ(f->m[5]->text(), QStringLiteral("150,00"));
  f->m[5]->setText(QStringLiteral("175,00"));
  for (const SwitchOrder& order : kSwitchOrders) {
    SCOPED_TRACE(order.name);
    area.switchToAnotherProgram(order);
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("EX001"));
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("EXTINTOR CO2 6KG"));
    EXPECT_EQ(f->m[5]->text(), QStringLiteral("175,00"));
  }
  f->salva_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(db::toDouble(coluna(QStringLiteral("EX001"), QStringLiteral("VALOR UNITARIO"))), 175.0);
}

}  // namespace
}  // namespace testprodutos
