// The price of an item line after its discount, to the cent, and the
// discount a unit price below the list price means.

#include <gtest/gtest.h>

#include "sales/item_price_record.h"

namespace {

db::Money reais(const char* texto) { return *db::Money::parse(QString::fromLatin1(texto)); }

TEST(PrecoDoItem, TheUnitPriceIsRoundedToTheCentAndTheSubtotalIsItsQuantityTimesThat) {
  struct Caso {
    const char* preco;
    double desconto;
    double quantidade;
    const char* unitario;
    const char* subtotal;
  };
  for (const Caso& c : {
           Caso{"100", 10, 2, "90", "180"},
           Caso{"60", 10, 2, "54", "108"},
           Caso{"33.33", 7, 3, "31", "93"},          // 30.9969 shows as 31,00
           Caso{"10.05", 50, 1, "5.03", "5.03"},     // a half cent goes up
           Caso{"1.07", 12.62, 1, "0.93", "0.93"},   // 0,934966 rounded once, never via a discount of 0,1350
           Caso{"9.99", 0, 1.5, "9.99", "14.99"},    // 14.985
           Caso{"0", 10, 4, "0", "0"},
           Caso{"80", 0, 0, "80", "0"},
       }) {
    SCOPED_TRACE(c.preco);
    const sales::PrecoDoItem p = sales::precodoitem(reais(c.preco), c.desconto, c.quantidade);
    EXPECT_EQ(p.unitario, reais(c.unitario));
    EXPECT_EQ(p.subtotal, reais(c.subtotal));
  }
}

TEST(PrecoDoItem, AUnitPriceBelowTheListPriceMeansADiscount) {
  EXPECT_DOUBLE_EQ(sales::descontodopreco(reais("100"), reais("85")), 15);
  EXPECT_DOUBLE_EQ(sales::descontodopreco(reais("3"), reais("1")), 66.6667);
  EXPECT_DOUBLE_EQ(sales::descontodopreco(reais("100"), reais("120")), 0);
  EXPECT_DOUBLE_EQ(sales::descontodopreco(reais("100"), reais("100")), 0);
  EXPECT_DOUBLE_EQ(sales::descontodopreco(reais("0"), reais("5")), 0);
}

}  // namespace
