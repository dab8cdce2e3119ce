// The main window's item "Niveis de Estoque", which the shortcuts list's
// "Niveis de Produtos" opens too, leads to a form the program registers,
// not to the notice of a screen this version lacks.

#include <gtest/gtest.h>

#include "platform/ui/form_registry.h"
#include "shell/menu_table.h"
#include "wiring/wiring.h"

namespace {

TEST(ItemDoMenu, TheStockGroupsItemOpensTheStockGroupsForm) {
  const shell::ItemMenu* item = shell::itemmenu(QStringLiteral("nivest"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->formulario, QStringLiteral("nivel"));
  ui::FormRegistry registry;
  wiring::registerForms(registry);
  EXPECT_TRUE(registry.has(item->formulario));
}

}  // namespace
