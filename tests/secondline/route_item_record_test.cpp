// The item of a route order line: what a code is in the catalogues, the
// prices a service takes on a post and by movement type, the reference
// discount, the limits and the salesman's commission on a line.
#include "secondline/route_item_record.h"

#include <gtest/gtest.h>

#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "sales/schema.h"
#include "secondline/route_order_record.h"
#include "secondline/schema.h"
#include "support/business_rows.h"
#include "support/test_database.h"

namespace {

using namespace secondline;

// Puts an optional number into text, with "unchanged" for an empty one, so that an empty result
// and a price of 0 never compare equal. std::to_string writes six decimals, which also hides the
// tiny binary residue a percentage can leave.
std::string mostra(const std::optional<double>& v) { return v ? std::to_string(*v) : std::string("unchanged"); }
// The conditional gives an optional double, so the call goes to the overload above and not back to
// this one; an empty Money stays empty on the way.
std::string mostra(const std::optional<db::Money>& v) { return mostra(v ? std::optional(v->toDouble()) : std::nullopt); }

// Compares the three values a price function gives for a line. An empty expected value demands an
// empty result, not a 0. EXPECT is used, so one wrong value does not hide the other two, and the
// case name says which table row failed.
void confere(const PrecosLinha& p, std::optional<double> original, std::optional<double> unitario, std::optional<double> desconto,
             const std::string& caso) {
  EXPECT_EQ(mostra(p.original), mostra(original)) << caso << " Original";
  EXPECT_EQ(mostra(p.unitario), mostra(unitario)) << caso << " Unitário";
  EXPECT_EQ(mostra(p.desconto), mostra(desconto)) << caso << " Desc";
}

// Stands in the tables for a value the price function leaves empty.
constexpr std::nullopt_t igual = std::nullopt;

db::Money dinheiro(double v) { return db::Money::fromDouble(v); }

// The rule on a list price of 40: a post's 10 % gives 40 - 4 = 36, while an unknown post and a
// post without a discount both give 40 and leave the discount empty.
TEST(PrecoDoServico, PeloPostoEPeloDescontoDoPosto) {
  // The first member says whether the post is registered, the second is its percentage. A
  // registered post with an empty percentage is therefore a different value from no post at all.
  const DescontoPosto semposto, semdesconto{true, std::nullopt}, dez{true, 10}, negativo{true, -10};
  struct Caso {
    const char* nome;
    QVariant v;
    DescontoPosto posto;
    std::optional<double> original, unitario, desconto;
  };
  // A missing price stays empty without a discount but counts as 0 once there is one. A price of 0
  // or below gives zeros in all three values. A discount of -10 raises the price, 40 + 4 = 44, yet
  // the discount given back is 0.
  const Caso casos[] = {
      {"post not found", 40.0, semposto, 40, 40, igual},
      {"no discount", 40.0, semdesconto, 40, 40, igual},
      {"no price, no post", QVariant(), semposto, igual, igual, igual},
      {"no price, no discount", QVariant(), semdesconto, igual, igual, igual},
      {"no price, discount", QVariant(), dez, 0, 0, 0},
      {"40 less 10 %", 40.0, dez, 40, 36, 10},
      {"price 0", 0.0, dez, 0, 0, 0},
      {"negative price", -5.0, dez, 0, 0, 0},
      {"negative discount", 40.0, negativo, 40, 44, 0},
  };
  // A null QVariant is turned into an empty optional before toMoney sees it, so that the "no
  // price" rows test a missing price and not a price of 0.
  for (const Caso& c : casos)
    confere(precoservico(db::isNull(c.v) ? std::nullopt : std::optional(db::toMoney(c.v)), c.posto), c.original, c.unitario,
            c.desconto, c.nome);
}

// Codes on both sides of the salesmen's range are tried, 00000 below it and 00021 above it, since
// the same code field also holds ordinary posts such as 00150.
TEST(PrecoDoServico, PostosDosVendedoresEDescontoMostrado) {
  EXPECT_FALSE(codigodevendedor(QStringLiteral("00000")));
  EXPECT_TRUE(codigodevendedor(QStringLiteral("00001")));
  EXPECT_TRUE(codigodevendedor(kUltimoCodigoVendedor));
  EXPECT_FALSE(codigodevendedor(QStringLiteral("00021")));
  EXPECT_FALSE(codigodevendedor(QStringLiteral("00150")));
  EXPECT_EQ(textodesconto(20), QStringLiteral("020,00"));
  // Three digits before the comma and two after it, rounded: 12.345 shows as 012,35. A minus sign
  // stands before the three digits and does not take the place of one.
  EXPECT_EQ(textodesconto(12.345), QStringLiteral("012,35"));
  EXPECT_EQ(textodesconto(-5), QStringLiteral("-005,00"));
  // The shown text must read back as the same number, padding and comma included.
  EXPECT_DOUBLE_EQ(lenumero(textodesconto(20)), 20);
  // The part up to the hyphen is dropped and the rest put in capitals, accented letters too: ç
  // becomes Ç and ã becomes Ã.
  EXPECT_EQ(palavramovimento(QStringLiteral("&4-Consignação")), QStringLiteral("CONSIGNAÇÃO"));
  EXPECT_EQ(palavramovimento(QStringLiteral("&5-Retorno P/ Vistoria")), QStringLiteral("RETORNO P/ VISTORIA"));
}

// The discount is the distance from the reference price as a percentage of it: (100 - 80) / 100 is
// 20 %. A reference of 0 or less gives an empty result, as there is nothing to divide by.
TEST(PrecoDoServico, DescontoDaLinhaContraOPrecoDeReferencia) {
  struct Caso {
    double unitario, referencia;
    std::optional<double> desconto;
  };
  const Caso casos[] = {
      {80, 100, 20},         {100, 100, 0},          {110, 100, -10},  // a price above the reference shows a negative discount
      {80, 0, std::nullopt}, {80, -5, std::nullopt},                   // no reference price: none
  };
  for (const Caso& c : casos) {
    const std::optional<double> d = descontoreferencia(dinheiro(c.unitario), dinheiro(c.referencia));
    // ASSERT and not EXPECT: past this line a value in d means there is one in c.desconto too, so
    // both can be dereferenced.
    ASSERT_EQ(d.has_value(), c.desconto.has_value()) << c.unitario << ' ' << c.referencia;
    if (d) {
      EXPECT_NEAR(*d, *c.desconto, 1e-9) << c.unitario << ' ' << c.referencia;
    }
  }
}

// Fills the catalogues with codes that overlap on purpose, so that a lookup in the wrong table or
// column gives a visibly different name or price.
class ItensDoPedido : public testsupport::DbTest {
 protected:
  // BNC holds the catalogues of materials, services and extras; BNC5 below holds the posts, their
  // own prices and the salesmen's rates by product. Functions that need both take BNC5 first.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  void SetUp() override {
    // This override replaces the base's SetUp, so the base's must be called by hand, ahead of the
    // schema and the rows.
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      secondline::declareSchema(s);
    });
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    // Code 10001 is a service as well, at other prices and without commission, so the result shows
    // which catalogue answered.
    testsupport::umproduto(QStringLiteral("10001"), QStringLiteral("EXTINTOR PQS 4KG"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("50");
      p.pagacomissao = true;
    });
    // Sixth value is the exchange price and seventh the sale price: 10002 costs 40 in an exchange
    // and 100 in a sale. Service 10004 has 0 in both, so a price other than 0 for it can come only
    // from the post's own row.
    const struct {
      const char *codigo, *nome, *valor6, *valor7;
      bool comissao;
    } servicos[] = {{"10001", "RECARGA PQS", "30", "60", false},
                    {"10002", "RECARGA CO2", "40", "100", true},
                    {"10004", "TESTE", "0", "0", true}};
    for (const auto& v : servicos)
      testsupport::umservico(QString::fromLatin1(v.codigo), QString::fromLatin1(v.nome), [&v](registers::FichaServico& s) {
        // The array counts from 0, so index 5 is the sixth value and index 6 the column VALOR 7.
        s.valor[5] = QString::fromLatin1(v.valor6);
        s.valor[6] = QString::fromLatin1(v.valor7);
        s.pagarcomissao = v.comissao;
        s.podedardesconto = true;
      });
    // A product and a service of nulls, as older registers left them: their
    // saves leave no name, price or flag null.
    bnc.execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO]) VALUES ('20001')"));
    bnc.execute(QStringLiteral("INSERT INTO SERVICOS (CODIGO) VALUES ('10003')"));
    // Shares its code with service 10002; the prices 1, 2 and 3 are far from the service's, so an
    // extra found first would show at once.
    testsupport::umextra(QStringLiteral("10002"), QStringLiteral("EXTRA CO2"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("1");
      e.valor[1] = QStringLiteral("2");
      e.valor[2] = QStringLiteral("3");
    });
    // A code of no other catalogue, with prices typed with a decimal comma. The third price is
    // left out and must read as empty.
    testsupport::umextra(QStringLiteral("30001"), QStringLiteral("PINTURA"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("4,5");
      e.valor[1] = QStringLiteral("3,5");
      e.pagarcomissao = true;
    });
    const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
    // The discount is kept as text: '10' for post B, NULL for C and blanks for D. The last two
    // must both read as a registered post without a discount.
    bnc5.execute(QStringLiteral(
        "INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], CLIENTE, desconto) VALUES ('00150', 'POSTO B', '10'), "
        "('00160', 'POSTO C', NULL), ('00170', 'POSTO D', '  ')"));
    // Post B's own prices of one service, one of them empty.
    bnc5.execute(QStringLiteral(
        "INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], ITEM, VENDA, TROCA, CONSIGNACAO, [SEG NIVEL], [TERC NIVEL], "
        "CORTESIA) VALUES ('00150', '10004', 70, 55, 65, 20, NULL, 5)"));
  }
};

// One code can stand in several catalogues; the search takes the material first, then the service,
// then the extra.
TEST_F(ItensDoPedido, UmMaterialVenceUmServicoEUmServicoUmExtra) {
  struct Caso {
    const char* codigo;
    std::optional<ItemCatalogo::Tipo> tipo;
    const char* descricao;
    double preco;
    bool comissao, desconto;
  };
  using T = ItemCatalogo::Tipo;
  // For a service the price found here is the sixth value, 40 for 10002, not the 100 of a sale. A
  // material without a name reads SEM NOME, a service without one reads as empty text, and null
  // flags read as false.
  const Caso casos[] = {
      {"10001", T::Material, "EXTINTOR PQS 4KG", 50, true, false},  // also a service
      {"20001", T::Material, "SEM NOME", 0, false, false},          // empty columns
      {"10002", T::Servico, "RECARGA CO2", 40, true, true},         // also an extra service
      {"10003", T::Servico, "", 0, false, false},
      {"30001", T::Extra, "PINTURA", 4.5, true, false},
      {"99999", std::nullopt, "", 0, false, false},
  };
  for (const Caso& c : casos) {
    const auto item = procuraitem(bnc(), QString::fromLatin1(c.codigo));
    ASSERT_EQ(item.has_value(), c.tipo.has_value()) << c.codigo;
    // Code 99999 is in no catalogue: the empty result was checked just above and must not be
    // dereferenced below.
    if (!item) continue;
    EXPECT_EQ(item->tipo, *c.tipo) << c.codigo;
    EXPECT_EQ(item->descricao, QString::fromUtf8(c.descricao)) << c.codigo;
    // An empty price counts as 0 here, so this check does not tell the two apart; the check on the
    // third price of 30001 does.
    EXPECT_DOUBLE_EQ(item->preco.value_or(db::Money()).toDouble(), c.preco) << c.codigo;
    EXPECT_EQ(item->pagacomissao, c.comissao) << c.codigo;
    EXPECT_EQ(item->podedesconto, c.desconto) << c.codigo;
  }
  const auto extra = procuraitem(bnc(), QStringLiteral("30001"));
  EXPECT_DOUBLE_EQ(extra->precos[1].value_or(db::Money()).toDouble(), 3.5);
  EXPECT_FALSE(extra->precos[2]);
}

TEST_F(ItensDoPedido, DescontoDoPosto) {
  const DescontoPosto b = descontoposto(bnc5(), QStringLiteral("00150"));
  EXPECT_TRUE(b.cadastrado);
  EXPECT_DOUBLE_EQ(b.percentual.value_or(-1), 10);
  // NULL and blanks alike: the post is found but has no percentage.
  for (const char* semdesconto : {"00160", "00170"}) {
    const DescontoPosto d = descontoposto(bnc5(), QString::fromLatin1(semdesconto));
    EXPECT_TRUE(d.cadastrado) << semdesconto;
    EXPECT_FALSE(d.percentual) << semdesconto;
  }
  // An unknown post is told apart by this flag, not by the empty percentage, which C and D have
  // too.
  EXPECT_FALSE(descontoposto(bnc5(), QStringLiteral("00999")).cadastrado);
}

// A post's own price for the movement goes first and is taken whole: 70 stays 70 with a discount
// of 0. Failing that, the service's price less the discount serves a sale (100 - 10 = 90) or an
// exchange (40 - 4 = 36), and a consignment takes the full 100. With no price to take, the unit
// price is 0 and the original is left empty.
TEST_F(ItensDoPedido, PrecoPorTipoDeMovimento) {
  // The position is the movement number handed to precomovimento, from 0 for a sale to 7 for a
  // courtesy; a name put in the middle would shift the ones after it.
  enum { Venda, Troca, Garantia, Consignacao, Retorno, Nivel2, Nivel3, Cortesia };
  const DescontoPosto dez{true, 10}, semdesconto{true, std::nullopt};
  struct Caso {
    const char* nome;
    const char* item;
    int tipo;
    DescontoPosto desconto;
    std::optional<double> original, unitario, desconto_;
  };
  // Each case looks the post's price row up afresh: a line without one
  // (the first) never keeps a later line from the post's own price.
  const Caso casos[] = {
      {"sale, service price less 10 %", "10002", Venda, dez, 100, 90, 10},
      {"sale, post's own price", "10004", Venda, dez, 70, 70, 0},
      {"exchange, service's exchange price", "10002", Troca, dez, 40, 36, 10},
      {"exchange, post's own price", "10004", Troca, dez, 55, 55, 0},
      {"second level, post's own price", "10004", Nivel2, dez, 20, 20, 0},
      {"third level, empty post price", "10004", Nivel3, dez, 0, 0, 0},
      {"warranty at the post", "10004", Garantia, dez, 0, 0, 0},
      {"consignment, full price whatever the discount", "10002", Consignacao, dez, 100, 100, 0},
      {"warranty without a post price", "10002", Garantia, dez, igual, 0, 0},
      {"return without a post price", "10002", Retorno, dez, igual, 0, 0},
      {"courtesy without a post price", "10002", Cortesia, dez, igual, 0, 0},
      {"post without a discount", "10002", Venda, semdesconto, igual, 0, 0},
      {"service price empty", "10003", Venda, dez, igual, 0, 0},
      {"a service that is also a material", "10001", Venda, dez, 60, 54, 10},
      {"not a service", "20001", Venda, dez, igual, 0, 0},
  };
  // The post is 00150 throughout, but the discount comes from the case and not from the post's
  // register, so the row without a discount needs no second post.
  for (const Caso& c : casos)
    confere(precomovimento(bnc5(), bnc(), QStringLiteral("00150"), QString::fromLatin1(c.item), c.tipo, c.desconto), c.original,
            c.unitario, c.desconto_, c.nome);
  // Run after the table, whose rows need the price of 100. A list price of 0 gives an original of
  // 0, while the null price of 10003 left it empty.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE SERVICOS SET [VALOR 7] = 0 WHERE CODIGO = '10002'"));
  confere(precomovimento(bnc5(), bnc(), QStringLiteral("00150"), QStringLiteral("10002"), Venda, dez), 0, 0, 0, "list price 0");
}

TEST_F(ItensDoPedido, PrecoDeReferenciaDaPropriaLinha) {
  // An exchange of a material has no exchange price: never another item's.
  EXPECT_DOUBLE_EQ(precoreferencia(bnc(), QStringLiteral("20001"), QStringLiteral("T")).toDouble(), 0);
  // The movement letter picks the column: an exchange takes the service's sixth value, a sale its
  // seventh.
  EXPECT_DOUBLE_EQ(precoreferencia(bnc(), QStringLiteral("10002"), QStringLiteral("T")).toDouble(), 40);
  EXPECT_DOUBLE_EQ(precoreferencia(bnc(), QStringLiteral("10002"), QStringLiteral("V")).toDouble(),
                   100);  // a service's new-item price
  // Still the null unit price of the bare material, read as 0; the update below gives it a price.
  EXPECT_DOUBLE_EQ(precoreferencia(bnc(), QStringLiteral("20001"), QStringLiteral("V")).toDouble(), 0);
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("UPDATE MATERIAIS SET [VALOR UNITARIO] = 80 WHERE [CODIGO DO PRODUTO] = '20001'"));
  EXPECT_DOUBLE_EQ(precoreferencia(bnc(), QStringLiteral("20001"), QStringLiteral("V")).toDouble(),
                   80);  // a material's unit price
  // A warranty has no reference price, even for a service that has both of its prices.
  EXPECT_DOUBLE_EQ(precoreferencia(bnc(), QStringLiteral("10002"), QStringLiteral("G")).toDouble(), 0);
}

TEST_F(ItensDoPedido, LimitesDeDescontoPeloNome) {
  // The two limits differ, so taking one for the other would show: false asks for the parts'
  // limit, true for the services'.
  common::configuracoes().configuracao[6] = 10.0;  // LIMITE PECAS
  common::configuracoes().configuracao[8] = 25.0;  // LIMITE SERVICOS
  EXPECT_DOUBLE_EQ(limitedesconto(false), 10);
  EXPECT_DOUBLE_EQ(limitedesconto(true), 25);
}

TEST_F(ItensDoPedido, ComissaoDaLinha) {
  // The product's rates for this salesman: 10001 has 5 + 1 in a sale and 2 plus an empty extra in
  // an exchange, 10005 has 5 and an empty extra, and 10006 has a row of zeros, which is not the
  // same as having no row.
  key(QStringLiteral("BNC5"))
      .execute(QStringLiteral(
          "INSERT INTO [produto vendedor] (vendedor, produto, comissao, [SUB COMISSAO], comistroca, [sub comistroca]) VALUES "
          "('00007', '10001', 5, 1, 2, NULL), ('00007', '10005', 5, NULL, NULL, NULL), ('00007', '10006', 0, 0, 0, 0)"));
  // The rates held before the line is worked out: 3 + 0.5 in a sale, used when the product has no
  // row for the salesman.
  const TaxasVendedor doregistro{3, 0.5, 4, 0};
  struct Caso {
    const char* nome;
    const char* produto;
    const char* tipo;
    bool marcador;
    double unitario, lista, subtotal, desconto, limite;
    double valor, percentual;
  };
  // Below the list price the rate shrinks in proportion: (5 + 1) x 40 / 50 = 4.8 %, and 4.8 % of
  // the subtotal 80 is 3.84. A discount equal to the limit still earns; one above it, an item
  // without commission or a warranty brings both value and percentage to 0.
  const Caso casos[] = {
      {"row 5 + 1 at 40 of 50", "10001", "V", true, 40, 50, 80, 10, 10, 3.84, 4.8},
      {"row 5 + 1 at the list price", "10001", "V", true, 50, 50, 100, 0, 10, 6, 6},
      {"row's exchange rates", "10001", "T", true, 50, 50, 100, 0, 10, 2, 2},
      {"row with an empty extra", "10005", "V", true, 50, 50, 100, 0, 10, 5, 5},
      {"no row: the held 3 + 0.5", "20001", "V", true, 50, 50, 100, 0, 10, 3.5, 3.5},
      {"a row of zeros replaces the held rates", "10006", "V", true, 50, 50, 100, 0, 10, 0, 0},
      {"discount above the limit", "10001", "V", true, 40, 50, 80, 15, 10, 0, 0},
      {"no commission on the item", "10001", "V", false, 40, 50, 80, 0, 10, 0, 0},
      {"warranty", "10001", "G", true, 40, 50, 80, 0, 10, 0, 0},
  };
  for (const Caso& c : casos) {
    // A fresh copy for each case: calculacomissao writes the rates of the row it finds into taxas,
    // and they would otherwise pass to the "no row" case.
    TaxasVendedor taxas = doregistro;
    const ComissaoLinha r =
        calculacomissao(bnc5(), QStringLiteral("00007"), QString::fromLatin1(c.produto), QString::fromLatin1(c.tipo), c.marcador,
                        dinheiro(c.unitario), dinheiro(c.lista), dinheiro(c.subtotal), c.desconto, c.limite, taxas);
    EXPECT_NEAR(r.valor.toDouble(), c.valor, 1e-9) << c.nome;
    EXPECT_NEAR(r.percentual, c.percentual, 1e-9) << c.nome;
  }
  // Below the list price with a held extra of 0: unit × 3 ÷ list.
  TaxasVendedor taxas{3, 0, 4, 0};
  EXPECT_NEAR(calculacomissao(bnc5(), QStringLiteral("00007"), QStringLiteral("20001"), QStringLiteral("V"), true, dinheiro(40),
                              dinheiro(50), dinheiro(80), 0, 10, taxas)
                  .percentual,
              2.4, 1e-9);
  // A row's rates stay held for the next line of an item without one.
  calculacomissao(bnc5(), QStringLiteral("00007"), QStringLiteral("10001"), QStringLiteral("V"), true, dinheiro(50), dinheiro(50),
                  dinheiro(50), 0, 10, taxas);
  // The held rates were 3 and 0 before the call; those of the row of 10001 have taken their place.
  EXPECT_DOUBLE_EQ(taxas.comissao, 5);
  EXPECT_DOUBLE_EQ(taxas.subcomissao, 1);
  // Item 20001 has no row, so the held 5 + 1 applies, whole because the unit price equals the list
  // price.
  EXPECT_NEAR(calculacomissao(bnc5(), QStringLiteral("00007"), QStringLiteral("20001"), QStringLiteral("V"), true, dinheiro(50),
                              dinheiro(50), dinheiro(50), 0, 10, taxas)
                  .percentual,
              6, 1e-9);
}

}  // namespace
