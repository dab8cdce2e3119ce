// The amounts of a note's item line: each formula rounded where it is
// written, and whole lines priced by calculaitem and by the note form's
// discount box, to the cent.
#include <QMap>

#include "fiscal/item_amounts_record.h"
#include "fiscal/item_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "pedidos_items_fixture.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/widgets/floating_panel.h"

namespace testpedidos {
namespace {

using db::Money;

// An amount as the boxes show it.
Money dinheiro(const char* texto) { return *Money::parseLocal(QString::fromLatin1(texto)); }

// The rows are calculated while the table is built, so an exception in a formula ends the test
// before a comparison runs. The expected texts are parsed to Money, so amounts are compared and
// not their formatting. The ICMS-ST rows take the credit off the tax: 18 % of 140 is 25,20, less
// 12 % of 1 x 100, leaves 13,20.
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
  // EXPECT does not stop the loop, so one run reports all the rows that differ, by name.
  for (const auto& c : casos) EXPECT_EQ(c.valor, dinheiro(c.esperado)) << c.nome;
  // The same cent in binary arithmetic, rounded as the boxes did before.
  EXPECT_EQ(Money::fromDouble(1.65 / 100 * 13.03).rounded(2), dinheiro("0,22"));

  // The price lies 10 below an original of 100, which reads back as a discount of 10 %.
  EXPECT_DOUBLE_EQ(fiscal::descontodopreco(dinheiro("90"), dinheiro("100"), std::nullopt), 10);
  // With 60 as the third argument the same prices give 6, which is 60 % of that 10.
  EXPECT_DOUBLE_EQ(fiscal::descontodopreco(dinheiro("90"), dinheiro("100"), 60), 6);
  EXPECT_DOUBLE_EQ(fiscal::descontodopreco(dinheiro("100"), dinheiro("100"), std::nullopt), 0);
  // A product beyond the range of Money is refused, never wrapped.
  EXPECT_THROW(fiscal::baseipi(1e9, dinheiro("1.000.000.000"), 2), db::MoneyError);
}

// An ordinary line with these inputs would take 10 % off the price and multiply by the quantity:
// 9,00 and 27,00. The complementary flag overrides both, so the unit price and the total stay at
// the typed 10,00 whatever the quantity, discount and ICMS rate say.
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
  // These are optionals: the check is that no value was calculated at all, and a calculated zero
  // would fail it. Empty means that the line keeps what its boxes hold.
  EXPECT_FALSE(v.icms || v.ipi || v.impostoncm || v.aliquotast);
}

// A line: the item, the taxable percentage, the money format's decimals,
// the boxes before and the boxes the discount box leaves.
struct Linha {
  const char* nome;
  const char* codigo;  // 00001 a material, 00002 one subject to ICMS-ST, 00003 one not, 10001 a service
  // Share of the line value that enters the ICMS base: at 50, a line of 540,00 has a base of
  // 270,00.
  double tributavel;
  // Chooses the form's money format and is also handed to the record calculation, so both round to
  // the same place. 4 picks the four-decimal format, other values the two-decimal one.
  int decimais;
  // Pairs of box index and text, written in order over boxes that were first set to 0. When an
  // index occurs twice, the later pair wins.
  std::vector<std::pair<int, const char*>> antes;
  // Compared as exact text, so the decimals shown count too. A box left out here is still checked
  // against the record if the test compares it below.
  std::vector<std::pair<int, const char*>> depois;
};

// Lets one set of boxes feed two calculations: the record is filled from the boxes, priced apart
// from the form, and then held against what the form wrote.
class LinhasDoItem : public Itens {
 protected:
  // The line as a caller holds it: the boxes read as the record's values.
  fiscal::EntradaItem entrada(const QString& codigo) {
    const auto n = [this](int i) { return fiscal::numerorequerido(mt(i)); };
    const auto v = [this](int i) { return fiscal::moedarequerida(mt(i)); };
    fiscal::EntradaItem e;
    e.material = !fiscal::naomaterial(codigo);
    e.quantidade = n(6);
    e.preco = v(16);
    e.original = v(66);
    e.desconto = n(31);
    e.descontoglobal = n(67);
    e.aliquotaicms = n(7);
    e.aliquotaipi = n(38);
    // The IPI already in the line is an input as well: with a rate of 0 it still enters the total,
    // as in 540,00 + 2,50 = 542,50.
    e.valoripi = v(39);
    // Here this is the percentage from box 64. The result's member of the same name is the amount
    // shown in box 65: 13,45 on 180,00 gives 24,21.
    e.impostoncm = n(64);
    if (e.material) {
      // Read from the current row of the materials, without a search by code, so the item must
      // have been chosen on the form first. A null leaves the member at its default, which keeps
      // "not stated" apart from a stated false.
      const QVariant st = fiscal::rsmateriais().value(QStringLiteral("tributavel em1"));
      if (!db::isNull(st)) e.substituicao = db::toFlag(st);
    }
    return e;
  }
  Money caixa(int i) { return fiscal::moedarequerida(mt(i)); }
  // A box the line keeps holds its text; one it computes holds the value.
  void confere(int i, const QString& antes, const std::optional<Money>& valor, const char* nome) {
    if (valor)
      EXPECT_EQ(caixa(i), *valor) << nome << " m(" << i << ")";
    else
      EXPECT_EQ(mt(i), antes) << nome << " m(" << i << ") kept";
  }
};

TEST_F(LinhasDoItem, TheRecordPricesALineAsTheDiscountBoxShowsIt) {
  // The three materials cover the flag's three states: not given, true and false.
  material(QStringLiteral("00001"));
  material(QStringLiteral("00002"), {{QStringLiteral("TRIBUTAVEL EM1"), true}});
  material(QStringLiteral("00003"), {{QStringLiteral("TRIBUTAVEL EM1"), false}});
  // Base case: 200,00 less 10 % is 180,00, times 3 is 540,00. IPI at 5 % adds 27,00 for a total of
  // 567,00, and ICMS at 18 % is 97,20.
  const std::vector<std::pair<int, const char*>> material200{{66, "200,00"}, {31, "10"}, {6, "3"}, {64, "0"},
                                                             {38, "5"},      {7, "18"},  {67, "0"}};
  // Takes the list by value, so the shared one stays as it is. The extra pairs go to the end and
  // therefore override earlier ones for the same box.
  const auto com = [](std::vector<std::pair<int, const char*>> caixas, std::initializer_list<std::pair<int, const char*>> mais) {
    caixas.insert(caixas.end(), mais);
    return caixas;
  };
  // For a material the global discount lowers the ICMS base and not the total: 540,00 less 10 % is
  // 486,00, half of it 243,00, while the total stays 567,00. For a service it lowers the price
  // itself: 100,00 to 90,00 to 85,50. With four decimals the IPI is still rounded to the cent: 5 %
  // of 33,3330 gives 1,67.
  const Linha linhas[] = {
      {"line discount on the original price, then IPI and ICMS",
       "00001",
       100,
       2,
       material200,
       {{16, "180,00"}, {37, "540,00"}, {39, "27,00"}, {32, "540,00"}, {33, "97,20"}, {15, "567,00"}}},
      {"global discount on the reduced ICMS base",
       "00001",
       50,
       2,
       com(material200, {{67, "10"}}),
       {{16, "180,00"}, {32, "243,00"}, {33, "43,74"}, {15, "567,00"}}},
      {"global discount on the whole base", "00001", 100, 2, com(material200, {{67, "10"}}), {{32, "486,00"}, {33, "87,48"}}},
      {"reduced base without a global discount", "00001", 50, 2, material200, {{32, "270,00"}, {33, "48,60"}}},
      {"no ICMS rate", "00001", 100, 2, com(material200, {{7, "0"}}), {{32, "0,00"}, {33, "0,00"}, {15, "567,00"}}},
      {"no IPI rate: the total keeps the IPI the line holds",
       "00001",
       100,
       2,
       com(material200, {{38, "0"}, {37, "7"}, {39, "2,50"}}),
       {{37, "7,00"}, {39, "2,50"}, {15, "542,50"}}},
      {"NCM tax on the discounted price",
       "00001",
       100,
       2,
       {{66, "100,00"}, {31, "10"}, {6, "2"}, {64, "13,45"}},
       {{16, "90,00"}, {65, "24,21"}, {15, "180,00"}}},
      {"no original price: the discount comes off the price",
       "00001",
       100,
       2,
       {{66, "0"}, {16, "50,00"}, {31, "10"}, {6, "1"}},
       {{16, "45,00"}, {66, "50,00"}}},
      {"ICMS-ST", "00002", 100, 2, {{66, "100"}, {6, "1"}}, {{34, "18"}, {35, "140,00"}, {36, "13,20"}, {15, "100,00"}}},
      {"not subject to ICMS-ST",
       "00003",
       100,
       2,
       {{66, "100"}, {6, "1"}, {34, "5"}, {35, "9"}, {36, "9"}},
       {{34, "5"}, {35, "9,00"}, {36, "9,00"}}},
      {"service: the global discount on its price",
       "10001",
       100,
       2,
       {{66, "100,00"}, {31, "10"}, {67, "5"}, {6, "2"}, {16, "1"}, {7, "18"}, {32, "9"}},
       {{16, "85,50"}, {15, "171,00"}, {65, "0,00"}, {32, "9,00"}}},
      {"service with NCM tax",
       "10001",
       100,
       2,
       {{66, "100,00"}, {31, "10"}, {6, "2"}, {64, "13,45"}},
       {{16, "90,00"}, {65, "24,21"}, {15, "180,00"}}},
      {"four decimals",
       "00001",
       100,
       4,
       {{66, "12,3456"}, {31, "10"}, {6, "3"}, {7, "18"}, {38, "5"}},
       {{16, "11,1110"}, {37, "33,3330"}, {39, "1,67"}, {32, "33,3330"}, {33, "5,9999"}, {15, "35,0030"}}},
      {"a quantity of more than four decimals",
       "00001",
       100,
       2,
       {{66, "10.000,00"}, {6, "1,00005"}, {7, "18"}, {38, "10"}},
       {{37, "10.000,50"}, {39, "1.000,05"}, {32, "10.000,00"}, {33, "1.800,00"}, {15, "11.000,05"}}},
      {"IPI to the cent", "00001", 100, 2, {{66, "13,03"}, {6, "1"}, {38, "1,65"}}, {{37, "13,03"}, {39, "0,21"}, {15, "13,24"}}},
  };
  // The ICMS-ST case rests on these: 100,00 plus 40 % is the base of 140,00, and 12 % is the
  // credit taken off.
  f->estado.aliquotas = {18, 18, 40, 12};
  for (const Linha& c : linhas) {
    // The item is chosen before the boxes are filled, so the case's texts replace whatever that
    // choice put there.
    sai(10, QString::fromLatin1(c.codigo));
    f->panserv->hide();
    // Clears what the previous case left, since the form is shared by the whole loop.
    for (int i : f->m.indices()) f->m[i]->setText(QStringLiteral("0"));
    for (const auto& [i, texto] : c.antes) f->m[i]->setText(QString::fromUtf8(texto));
    f->estado.aliquotas.percentualtributavel = c.tributavel;
    f->estado.formatovalor = c.decimais == 4 ? QStringLiteral("###,###.####") : QStringLiteral("###,##0.00");
    // Must come before the discount box runs, which overwrites its own inputs: an original price
    // of 0 in box 66 becomes 50,00.
    const fiscal::EntradaItem e = entrada(QString::fromLatin1(c.codigo));
    QMap<int, QString> caixas;
    // Read back from the boxes and not taken from the case, because a box may show its text
    // differently: 9 put in box 35 is expected as 9,00.
    for (int i : f->m.indices()) caixas[i] = mt(i);

    // A copy, so the decimals are set for the record calculation without touching the form's
    // state.
    fiscal::AliquotasNota a = f->estado.aliquotas;
    a.decimais = c.decimais;
    const fiscal::ValoresItem v = fiscal::calculaitem(e, a);
    // Runs the form's side on the same inputs, from here on the boxes hold its results.
    saim(31, mt(31));

    for (const auto& [i, texto] : c.depois) EXPECT_EQ(mt(i), QString::fromUtf8(texto)) << c.nome << " m(" << i << ")";
    EXPECT_EQ(caixa(66), v.original) << c.nome;
    EXPECT_EQ(caixa(16), v.unitario) << c.nome;
    EXPECT_EQ(caixa(15), v.total) << c.nome;
    confere(65, caixas[65], v.impostoncm, c.nome);
    // Base and amount come from one optional, so both boxes are expected to be calculated together
    // or kept together.
    const auto par = [&](int base, int valor, const std::optional<fiscal::BaseValor>& bv) {
      confere(base, caixas[base], bv ? std::optional(bv->base) : std::nullopt, c.nome);
      confere(valor, caixas[valor], bv ? std::optional(bv->valor) : std::nullopt, c.nome);
    };
    par(37, 39, v.ipi);
    par(32, 33, v.icms);
    par(35, 36, v.icmsst);
    if (v.aliquotast)
      EXPECT_EQ(fiscal::numerorequerido(mt(34)), *v.aliquotast) << c.nome;
    else
      EXPECT_EQ(mt(34), caixas[34]) << c.nome;
  }
}

}  // namespace
}  // namespace testpedidos
