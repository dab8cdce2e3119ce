// The main window's items "Niveis de Estoque", which the shortcuts list's
// "Niveis de Produtos" opens too, and "Notas de Compras" lead to forms the
// program registers, not to the notice of a screen this version lacks.

#include <gtest/gtest.h>

#include "platform/ui/form_registry.h"
#include "shell/menu_table.h"
#include "wiring/wiring.h"

namespace {

TEST(ItemDoMenu, TheStockGroupsAndPurchaseNotesItemsOpenTheirForms) {
  ui::FormRegistry registry;
  wiring::registerForms(registry);
  for (auto [nome, formulario] : {std::pair{"nivest", "nivel"}, {"not", "notascmp"}}) {
    const shell::ItemMenu* item = shell::itemmenu(QString::fromLatin1(nome));
    ASSERT_TRUE(item) << nome;
    EXPECT_EQ(item->formulario, QString::fromLatin1(formulario));
    EXPECT_TRUE(registry.has(item->formulario)) << nome;
  }
}

}  // namespace
