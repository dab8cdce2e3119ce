// The amounts of a note's item line: each formula rounded where it is
// written, and whole lines priced by calculaitem.
#include <gtest/gtest.h>

#include "fiscal/item_amounts_record.h"

namespace testpedidos {
namespace {

using db::Money;

// An amount as the boxes show it.
Money dinheiro(const char* texto) { return *Money::parseLocal(QString::fromLatin1(texto)); }

TEST(ValoresDoItem, EachFormulaRoundsWhereItIsWritten) {
  const struct {
    const char* nome;
    Money valor;
    const char* esperado;
  } casos[] = {
      // The rate boxes.
      {"ipi on its base", fiscal::ipidabase(10, dinheiro("1.000,00")), "100"},
      {"st less the credit", fiscal::icmsstdabase(18, dinheiro("1.000,00"), 50, dinheiro("10"), 12), "120"},
      {"icms base", fiscal::baseicms(3, dinheiro("10"), 100, 2), "30"},
      {"icms", fiscal::icmsdabase(18, dinheiro("30"), 2), "5,4"},
      {"value less the global discount", fiscal::valorcomdesconto(3, dinheiro("10"), 10, 2), "27"},
      {"its taxable part", fiscal::parcelatributavel(dinheiro("27"), 100, 2), "27"},
      {"icms after the global discount", fiscal::icmsdabase(18, dinheiro("27"), 2), "4,86"},
      {"a reduced base", fiscal::parcelatributavel(dinheiro("486"), 50, 2), "243"},
      // The unit price box.
      {"ipi base", fiscal::baseipi(2, dinheiro("50"), 2), "100"},
      {"ipi", fiscal::ipidabase(10, dinheiro("100")), "10"},
      {"total", fiscal::totaldalinha(3, dinheiro("10"), Money(), 2), "30"},
      {"ncm tax", fiscal::impostoaproximado(2, dinheiro("10,56"), 31.45), "6,64"},
      {"st base", fiscal::baseicmsst(1, dinheiro("100"), 40, 2), "140"},
      {"st amount", fiscal::icmsstdabase(18, dinheiro("140"), 1, dinheiro("100"), 12), "13,2"},
      // The line total box.
      {"price less the discount", fiscal::descontado(dinheiro("100"), 10, 2), "90"},
      {"its ncm tax", fiscal::impostoaproximado(2, dinheiro("90"), 13.45), "24,21"},
      // The item code keeps the ten-thousandths.
      {"ipi base in full", fiscal::baseipipleno(2, dinheiro("50")), "100"},
      {"ipi in full", fiscal::ipidabasepleno(10, dinheiro("12,345")), "1,2345"},
      // The money format rounds a half away from zero, cents a half to
      // even, the plain amounts keep four decimals.
      {"format, half away", fiscal::baseicms(1, dinheiro("0,125"), 100, 2), "0,13"},
      {"format, four decimals", fiscal::baseicms(0.5, dinheiro("0,0025"), 100, 4), "0,0013"},
      {"cents, half to even", fiscal::ipidabase(100, dinheiro("0,125")), "0,12"},
      {"cents of the ncm tax", fiscal::impostoaproximado(1, dinheiro("0,135"), 100), "0,14"},
      {"plain", fiscal::icmsstdabase(18, dinheiro("140,01"), 1, dinheiro("100"), 12), "13,2018"},
      // A quantity counts to four decimals in the line's value, in full
      // elsewhere.
      {"icms base of 1,00005", fiscal::baseicms(1.00005, dinheiro("10.000"), 100, 2), "10.000"},
      {"total of 1,00005", fiscal::totaldalinha(1.00005, dinheiro("10.000"), Money(), 2), "10.000"},
      {"ipi base of 1,00005", fiscal::baseipi(1.00005, dinheiro("10.000"), 2), "10.000,50"},
      // 1,65 % of 13,03 is 0,214995: the cent is 0,21.
      {"a cent exact", fiscal::ipidabase(1.65, dinheiro("13,03")), "0,21"},
  };
  for (const auto& c : casos) EXPECT_EQ(c.valor, dinheiro(c.esperado)) << c.nome;
  // The same cent in binary arithmetic, rounded as the boxes did before.
  EXPECT_EQ(Money::fromDouble(1.65 / 100 * 13.03).rounded(2), dinheiro("0,22"));

  EXPECT_DOUBLE_EQ(fiscal::descontodopreco(dinheiro("90"), dinheiro("100"), std::nullopt), 10);
  EXPECT_DOUBLE_EQ(fiscal::descontodopreco(dinheiro("90"), dinheiro("100"), 60), 6);
  EXPECT_DOUBLE_EQ(fiscal::descontodopreco(dinheiro("100"), dinheiro("100"), std::nullopt), 0);
  EXPECT_THROW(fiscal::baseipi(1e12, dinheiro("1.000.000.000"), 2), db::MoneyError);
}

TEST(ValoresDoItem, AComplementaryNoteKeepsItsTypedPrice) {
  fiscal::EntradaItem e;
  e.complementar = true;
  e.quantidade = 3;
  e.preco = dinheiro("10");
  e.desconto = 10;
  e.aliquotaicms = 18;
  const fiscal::ValoresItem v = fiscal::calculaitem(e, {});
  EXPECT_EQ(v.unitario, dinheiro("10"));
  EXPECT_EQ(v.total, dinheiro("10"));
  EXPECT_FALSE(v.icms || v.ipi || v.impostoncm || v.aliquotast);
}

}  // namespace
}  // namespace testpedidos
