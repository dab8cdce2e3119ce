// An item's product data: the line's fields from the item row and the
// note header, the spread of the note's freight, insurance and other
// costs, and the foreign trade of a note to a recipient abroad.

#include "fiscal/nfe/nfe_produto.h"

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "common/fixed_fields.h"
#include "core/startup_state.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_items_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/totais_nota.h"
#include "nfe_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "support/fake_clock.h"

namespace {

// Unchecked like any dereference of a parse result: a malformed literal is a mistake in the test
// itself.
db::Money dinheiro(const char* texto) { return *db::Money::parse(QString::fromLatin1(texto)); }

// Replaces two pieces of global state for the length of a test, the clock and the data folder. The
// clock supplies the dates an import leaves null, and the folder is where the cest.dap marker is
// looked for.
class NfeProd : public testnfe::Nfe {
 protected:
  // The base fixture comes first. The old clock and folder are saved before they are overwritten,
  // as TearDown has no other way to get them back.
  void SetUp() override {
    Nfe::SetUp();
    relogioanterior = &ui::clock();
    ui::setClock(&relogio);
    relogio.setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    pastaanterior = core::startup().pastadados;
    core::startup().pastadados = pasta.path();
  }

  // The clock is put back before the fixture is destroyed: relogio is a member, and the global
  // pointer would otherwise outlive it. A dialog that failed during the test is reported here, so
  // it counts even where the test itself checks no dialog.
  void TearDown() override {
    core::startup().pastadados = pastaanterior;
    ui::setClock(relogioanterior);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join(QLatin1Char('\n')).toStdString();
    Nfe::TearDown();
  }

  // An item of one extinguisher at 20,00, changed by the columns given.
  static fiscal::RegistroNfe item(std::initializer_list<std::pair<const char*, QVariant>> mudancas = {}) {
    // The optional columns are present but null, which is how an unfilled column arrives, so their
    // defaults are exercised by every test that does not set them.
    fiscal::RegistroNfe r = registro({{"CODIGO DO PRODUTO", QStringLiteral("EXT004")},
                                      {"gtin", QVariant()},
                                      {"DESCRIÇÃO", QStringLiteral("EXTINTOR PÓ QUÍMICO 4KG")},
                                      {"NCM", QStringLiteral("84241000")},
                                      {"cfop", QStringLiteral("5102-VENDA")},
                                      {"un", QStringLiteral("UN")},
                                      {"QUANTIDADE", 1.0},
                                      {"VALOR UNITÁRIO", QStringLiteral("20.0000")},
                                      {"SERVICO", false},
                                      {"vdesconto", QVariant()},
                                      {"Linha pedido", QVariant()},
                                      {"Cest", QVariant()}});
    // define replaces the default of the same name. The names go through UTF-8 because several
    // have accents, such as DESCRIÇÃO, and would not match the column if read as Latin-1.
    for (const auto& [coluna, valor] : mudancas) r.define(QString::fromUtf8(coluna), valor);
    return r;
  }

  // The items of stored lines at 100,00 (their quantity and kind first).
  static std::vector<fiscal::RegistroNfe> itensdaslinhas(const db::RecordSet& rs) {
    // Reads by position: the query must select the quantity first and the service flag second. The
    // price is fixed at 100 and not read, so the stored lines must have that price too. No stored
    // share is copied, which leaves the document to work out its own.
    std::vector<fiscal::RegistroNfe> itens;
    for (int i = 0; i < rs.count(); ++i)
      itens.push_back(item({{"QUANTIDADE", rs.valueAt(i, 0)}, {"SERVICO", rs.valueAt(i, 1)}, {"VALOR UNITÁRIO", QStringLiteral("100")}}));
    return itens;
  }

  // A note of these items with the header columns given.
  static fiscal::NotaNfe notacom(std::vector<fiscal::RegistroNfe> itens,
                                 std::initializer_list<std::pair<const char*, QVariant>> cabecalho = {}) {
    // The columns given are set over the fixture's header, so a test names only what it changes.
    fiscal::NotaNfe n = nota();
    for (const auto& [coluna, valor] : cabecalho) n.cabecalho.define(QString::fromUtf8(coluna), valor);
    n.itens = std::move(itens);
    return n;
  }

  // The note's shares and the product step over every item, as the build
  // runs them; false at the first item that ends the build.
  static bool produtos(fiscal::MontagemNfe& m, std::vector<fiscal::LinhaNfe>& linhas) {
    // The shares are worked out over the whole note before any item is built, because the split of
    // the leftover cents depends on all the lines.
    fiscal::rateianota(m);
    for (std::size_t i = 0; i < m.nota.itens.size(); ++i) {
      fiscal::LinhaNfe linha;
      linha.nitem = int(i) + 1;
      const bool seguiu = fiscal::produtodoitem(m, m.nota.itens[i], linha);
      // Stored before the result is looked at, so the item that ended the build is in the list
      // too. The export test relies on this when it expects one line, with an empty product group.
      linhas.push_back(linha);
      if (!seguiu) return false;
    }
    return true;
  }

  // For tests that need the lines and nothing else of the note. Tests of foreign trade pass
  // another country code. Those that expect the build to stop call produtos themselves, since a
  // false result is a failure here.
  std::vector<fiscal::LinhaNfe> linhasde(fiscal::NotaNfe n, const QString& pais = QStringLiteral("1058")) {
    auto m = montagem(std::move(n));
    m->destino.cPais = pais;
    std::vector<fiscal::LinhaNfe> linhas;
    EXPECT_TRUE(produtos(*m, linhas));
    return linhas;
  }

  // The file is left empty: its existence is the switch, not its content. The ASSERT ends only
  // this helper, so a test goes on after a failed creation, already marked as failed.
  void criacestdap() {
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("cest.dap")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  // Each test has a new folder, removed with the fixture, so a marker file made in one test cannot
  // be seen by the next.
  QTemporaryDir pasta;
  ui::FakeClock relogio;

 private:
  // Borrowed, not owned: it points to the clock that was installed before this test.
  ui::Clock* relogioanterior = nullptr;
  QString pastaanterior;
};

// Shares are rounded to cents and must still add up to the amount. For 1.00 over seven lines each
// share is 0.142857, so 0.14 seven times makes 0.98, and the two missing cents go to the first two
// lines. By quantity, 10 over 1, 2 and 3 gives 1.67, 3.33 and 5.00, with no cent left to place.
TEST_F(NfeProd, FreightInsuranceAndOtherCostsAreSharedByQuantityToTheirExactAmount) {
  // Two rules show only in the last cases. Negative freight and insurance count as zero, while
  // other costs keep their sign, so -9 over 1 and 2 gives -3 and -6. An amount of four places is
  // brought to cents before it is shared: 0.255 becomes 0.26, or 0.13 twice, and 3.3333 becomes
  // 3.33, or 1.67 and 1.66.
  const struct {
    const char* caso;
    QVariant frete, seguro, outras;
    std::vector<double> quantidades;
    std::vector<const char*> fretes, seguros, outrascustos;
  } casos[] = {
      // The cent left over goes to the line that lost most to the rounding,
      // the first of equals.
      {"10 over three",
       QStringLiteral("10"),
       QStringLiteral("10"),
       QStringLiteral("10"),
       {1, 1, 1},
       {"3.34", "3.33", "3.33"},
       {"3.34", "3.33", "3.33"},
       {"3.34", "3.33", "3.33"}},
      {"1,00 over seven",
       QVariant(),
       QVariant(),
       QStringLiteral("1"),
       {1, 1, 1, 1, 1, 1, 1},
       {"0", "0", "0", "0", "0", "0", "0"},
       {"0", "0", "0", "0", "0", "0", "0"},
       {"0.15", "0.15", "0.14", "0.14", "0.14", "0.14", "0.14"}},
      {"by quantity", QStringLiteral("10"), QVariant(), QVariant(), {1, 2, 3}, {"1.67", "3.33", "5"}, {"0", "0", "0"}, {"0", "0", "0"}},
      // A line without quantity takes no share.
      {"quantities 2 and 0",
       QStringLiteral("10"),
       QStringLiteral("10"),
       QStringLiteral("10"),
       {2, 0},
       {"10", "0"},
       {"10", "0"},
       {"10", "0"}},
      {"no line with a quantity", QStringLiteral("10"), QVariant(), QVariant(), {0, -1}, {"0", "10"}, {"0", "0"}, {"0", "0"}},
      {"nothing stored", QVariant(), QVariant(), QVariant(), {1, 2}, {"0", "0"}, {"0", "0"}, {"0", "0"}},
      {"negative amounts",
       QStringLiteral("-9"),
       QStringLiteral("-9"),
       QStringLiteral("-9"),
       {1, 2},
       {"0", "0"},
       {"0", "0"},
       {"-3", "-6"}},
      {"an amount of four places", QStringLiteral("0.255"), QStringLiteral("3.3333"), QVariant(), {1, 1}, {"0.13", "0.13"},
       {"1.67", "1.66"}, {"0", "0"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::vector<fiscal::RegistroNfe> itens;
    // Only the quantity differs between the lines; the price is the same, so these cases weigh the
    // lines by quantity alone.
    for (double q : c.quantidades) itens.push_back(item({{"QUANTIDADE", q}}));
    const auto linhas = linhasde(
        notacom(itens, {{"valor do frete", c.frete}, {"valor do seguro", c.seguro}, {"OUTRAS DESP ACESSORIAS", c.outras}}));
    // Ends the test if the count differs, because the loop below uses the same index in the lines
    // and in the expected lists.
    ASSERT_EQ(linhas.size(), c.quantidades.size());
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      EXPECT_EQ(linhas[i].nfevfrete, dinheiro(c.fretes[i])) << "line " << i;
      EXPECT_EQ(linhas[i].nfevseg, dinheiro(c.seguros[i])) << "line " << i;
      EXPECT_EQ(linhas[i].nfevoutro, dinheiro(c.outrascustos[i])) << "line " << i;
    }
  }
  // Fifty lines share 7,77 of freight to the cent.
  std::vector<fiscal::RegistroNfe> cinquenta(50, item());
  // Summed exactly as Money. Each share is 0.1554; rounded alone to 0.16 the fifty lines would
  // carry 8.00, so the correction has to work over many cents and not just one.
  db::Money soma;
  for (const fiscal::LinhaNfe& l : linhasde(notacom(cinquenta, {{"valor do frete", QStringLiteral("7.77")}}))) soma += l.nfevfrete;
  EXPECT_EQ(soma, dinheiro("7.77"));
}

// Two separate calculations are compared: rateiadespesas writes the shares into the stored lines,
// and the build works them out again from the header's amounts. They must agree to the cent and on
// the same line, or the stored base would not match the freight and insurance printed beside it.
TEST_F(NfeProd, TheStoredLinesAndTheDocumentCarryTheSameShares) {
  // Three goods lines of one at 100,00 and 18 %, and a service line, with
  // freight 10,00 and insurance 1,00 shared by the note's recalculation.
  testsupport::installProgramTables({{"mestre", "MOVIMENTO VENDAS NOTAS"}});
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  for (int i = 0; i < 4; ++i)
    bnc1.execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, servico, QUANTIDADE, "
                                "[VALOR UNITÁRIO], IMPOSTO, PERCENTUAL, cnpj) VALUES (?, 3, ?, 1, 100, 18, 100, ?)"),
                 {QStringLiteral("000123"), i == 3, testnfe::CnpjEmpresa});
  fiscal::EntradaRateio e;
  e.frete = dinheiro("10");
  e.seguro = dinheiro("1");
  // Four lines are stored and 3 is returned: the service line is not counted among those that
  // share.
  EXPECT_EQ(fiscal::rateiadespesas(bnc1, QStringLiteral("000123"), 3, {}, e), 3);

  // The first two columns are the ones itensdaslinhas reads by position. The order by id keeps the
  // rows in the order of insertion, which makes row i and the document's line i the same item.
  const db::RecordSet rs = bnc1.query(QStringLiteral(
      "SELECT QUANTIDADE, servico, vfrete, vseguro, bcicm, valoricms FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
  ASSERT_EQ(rs.count(), 4);
  const auto linhas = linhasde(notacom(itensdaslinhas(rs), {{"valor do frete", QStringLiteral("10")}, {"valor do seguro", QStringLiteral("1")}}));
  ASSERT_EQ(linhas.size(), 4u);
  const char* const fretes[] = {"3.34", "3.33", "3.33", "0"};
  const char* const seguros[] = {"0.34", "0.33", "0.33", "0"};
  db::Money frete;
  // Stops before the service line, which has no shares to compare. The first line gets both
  // leftover cents, so its base is 100 + 3.34 + 0.34 = 103.68, while the other two have 103.66.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const db::Money vbc = db::toMoney(rs.valueAt(i, 4));
    EXPECT_EQ(linhas[size_t(i)].nfevfrete, dinheiro(fretes[i]));
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 2)), linhas[size_t(i)].nfevfrete);
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 3)), linhas[size_t(i)].nfevseg);
    EXPECT_EQ(linhas[size_t(i)].nfevseg, dinheiro(seguros[i]));
    // The stored base the ICMS group sends is vProd + vFrete + vSeg, and
    // its ICMS that base at 18 % rounded once: 103,68 gives 18,6624, 18,66.
    EXPECT_EQ(vbc, linhas[size_t(i)].nfevprod + linhas[size_t(i)].nfevfrete + linhas[size_t(i)].nfevseg);
    EXPECT_EQ(db::toMoney(rs.valueAt(i, 5)), vbc.percent(18));
    frete += linhas[size_t(i)].nfevfrete;
  }
  EXPECT_EQ(frete, dinheiro("10"));
  EXPECT_EQ(db::toMoney(rs.valueAt(0, 5)), dinheiro("18.66"));
  // The service line shares nothing, stored or sent.
  EXPECT_TRUE(db::isNull(rs.valueAt(3, 2)));
  // The two sides say it differently: the stored column stays null, and the document's line holds
  // an amount of zero.
  EXPECT_EQ(linhas[3].nfevfrete, db::Money());
}

// Three goods lines of one at 100,00 and 18 % written from the line's
// boxes, the second deleted: the two that remain share the note's costs as
// the document does, each stored share the one it sends, each stored base
// its goods value and its shares, each ICMS that base at 18 % rounded once.
TEST_F(NfeProd, ALineDeletedLeavesTheOthersSharingTheCostsAsTheDocumentSendsThem) {
  // The deletion has to redo the shares of the lines that remain, and this compares its result
  // with the document's own split. After it two equal lines are left, so freight of 10 is 5.00
  // each, 3.50 of insurance is 1.75 and 2.00 of other costs is 1.00.
  testsupport::installProgramTables({{"mestre", "MOVIMENTO VENDAS NOTAS"}, {"mestre1", "TIPOS DE SERVICOS"}});
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  const db::SqlCondition filtro = fiscal::filtroempresa(common::empresa());
  const struct {
    const char* nome;
    const char *frete, *seguro, *outras;
  } casos[] = {{"freight alone", "10", "0", "0"}, {"freight, insurance and other costs", "10", "3.5", "2"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    // The table is shared by the cases, and the row count checked further down holds only if each
    // case starts from no lines.
    bnc1.execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]"));
    db::DataControl movimentos;
    fiscal::ContextoLinha c;
    c.tiponota = 3;
    c.cnpjempresa = testnfe::CnpjEmpresa;
    for (const QString& codigo : {QStringLiteral("EXT001"), QStringLiteral("EXT002"), QStringLiteral("EXT003")}) {
      fiscal::LinhaItem l;
      // Every box starts as the text of a zero, so those a case does not fill still hold a number
      // to be read.
      l.m.fill(QStringLiteral("0"));
      // The code in box 10 and the description in box 19 are also what the deletion below uses to
      // find its line, together with the quantity, so the two places must be changed together.
      l.t = {{10, codigo}, {11, QStringLiteral("000123")}, {13, QStringLiteral("5102")}, {19, QStringLiteral("EXTINTOR ") + codigo}};
      // Each line is given the whole cost of the note, not its part: boxes 11 to 13 hold the same
      // amounts as the header, and the split is left to the code that writes.
      for (const auto& [i, v] : {std::pair{6, "1"}, {16, "100"}, {32, "100"}, {7, "18"}, {11, k.frete}, {12, k.seguro}, {13, k.outras}})
        l.m[size_t(i)] = QString::fromLatin1(v).replace(u'.', u',');  // as the station types it
      // Called again before every write, so that movimentos is set to the note's lines as they
      // stand after the previous one.
      fiscal::itensdanota(movimentos, QStringLiteral("000123"), 3);
      EXPECT_TRUE(fiscal::gravdata(bnc1, movimentos, fiscal::DestinoLinha::Nova, l, c).empty());
    }
    // The same amounts again, now for the deletion, which takes the note's costs as an argument.
    // Given other figures here, the remaining lines would share something else than the header
    // that the document is built from.
    fiscal::EntradaRateio despesas;
    despesas.frete = dinheiro(k.frete);
    despesas.seguro = dinheiro(k.seguro);
    despesas.outras = dinheiro(k.outras);
    fiscal::apagalinha(bnc1, QStringLiteral("000123"), 3, {QStringLiteral("EXT002"), QStringLiteral("EXTINTOR EXT002"), 1.0}, filtro,
                       despesas);

    // Quantity and service flag lead again for itensdaslinhas. The shares, base and ICMS follow as
    // columns 2 to 6, the positions used in the loop below.
    const db::RecordSet rs = bnc1.query(QStringLiteral(
        "SELECT QUANTIDADE, servico, vfrete, vseguro, vOutro, bcicm, valoricms FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
    ASSERT_EQ(rs.count(), 2);
    const auto linhas = linhasde(notacom(itensdaslinhas(rs), {{"valor do frete", QString::fromLatin1(k.frete)},
                                                 {"valor do seguro", QString::fromLatin1(k.seguro)},
                                                 {"OUTRAS DESP ACESSORIAS", QString::fromLatin1(k.outras)}}));
    ASSERT_EQ(linhas.size(), 2u);
    // Totals of the document's shares, to prove that the deleted line took no part of the costs
    // with it: two lines must now carry what three did.
    db::Money frete, seguro, outras;
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      const fiscal::LinhaNfe& d = linhas[size_t(i)];
      EXPECT_EQ(db::toMoney(rs.valueAt(i, 2)), d.nfevfrete);
      EXPECT_EQ(db::toMoney(rs.valueAt(i, 3)), d.nfevseg);
      EXPECT_EQ(db::toMoney(rs.valueAt(i, 4)), d.nfevoutro);
      const db::Money vbc = db::toMoney(rs.valueAt(i, 5));
      // With freight alone the base is 100 + 5.00 = 105.00 and its ICMS 18.90. With all the costs
      // it is 107.75, so a share missing from the stored base would show at once.
      EXPECT_EQ(vbc, d.nfevprod + d.nfevfrete + d.nfevseg + d.nfevoutro);
      EXPECT_EQ(db::toMoney(rs.valueAt(i, 6)), vbc.percent(18));
      frete += d.nfevfrete;
      seguro += d.nfevseg;
      outras += d.nfevoutro;
    }
    EXPECT_EQ(frete, dinheiro(k.frete));
    EXPECT_EQ(seguro, dinheiro(k.seguro));
    EXPECT_EQ(outras, dinheiro(k.outras));
  }
}

TEST_F(NfeProd, TheProductsDiscountIsSharedOverTheGoodsByValueUnlessTheLinesHoldTheirOwn) {
  const std::vector<fiscal::RegistroNfe> itens = {item({{"VALOR UNITÁRIO", QStringLiteral("10")}}),
                                                  item({{"VALOR UNITÁRIO", QStringLiteral("20")}}),
                                                  item({{"VALOR UNITÁRIO", QStringLiteral("30")}, {"SERVICO", true}})};
  auto linhas = linhasde(notacom(itens, {{"VALOR DESCONTO PECAS", QStringLiteral("1")}}));
  EXPECT_EQ(linhas[0].nfevdesc, dinheiro("0.33"));
  EXPECT_EQ(linhas[1].nfevdesc, dinheiro("0.67"));
  EXPECT_EQ(linhas[2].nfevdesc, db::Money());

  std::vector<fiscal::RegistroNfe> proprios = itens;
  // One line with a discount of its own turns the sharing off for the whole note. Its 0.125 is a
  // tie and goes to 0.12, and the second line gets nothing, although the header still holds 1.00.
  proprios[0].define(QStringLiteral("vdesconto"), QStringLiteral("0.125"));
  linhas = linhasde(notacom(proprios, {{"VALOR DESCONTO PECAS", QStringLiteral("1")}}));
  EXPECT_EQ(linhas[0].nfevdesc, dinheiro("0.12"));
  EXPECT_EQ(linhas[1].nfevdesc, db::Money());
}

// Rounding in two steps can move a cent: 0.034996 taken first to four places is 0.0350, a tie that
// goes to 0.04, while rounded once it is 0.03.
TEST_F(NfeProd, EachLineValueIsRoundedToTheCentOnce) {
  // 3,333 x 1,15 is 3,83295: 3,83, not the 3,8330 of four places.
  const auto linhas = linhasde(notacom({item({{"QUANTIDADE", 3.333}, {"VALOR UNITÁRIO", QStringLiteral("1.15")}}),
                                        item({{"QUANTIDADE", 0.5}, {"VALOR UNITÁRIO", QStringLiteral("0.0500")}})}));
  EXPECT_EQ(linhas[0].nfevprod, dinheiro("3.83"));
  EXPECT_EQ(linhas[1].nfevprod, dinheiro("0.02"));  // 0,025: a half to even
}

// A quantity of zero or less counts as one, so 0 x 50 and -2 x 50 both give 50. A service keeps
// its value in nfevprod but has zero in nfevmercadoria, the figure meant for goods only, and an
// empty flag is taken as a service, as in the tax step.
TEST_F(NfeProd, TheLineTakesTheItemsValuesAndTheGoodsValueLeavesServicesOut) {
  const struct {
    const char* caso;
    double quantidade;
    const char* unitario;
    QVariant servico;
    const char* produto;
    const char* mercadoria;
  } casos[] = {{"goods 3 x 20", 3, "20", false, "60", "60"},
               {"quantity 0", 0, "50", false, "50", "50"},
               {"negative quantity", -2, "50", false, "50", "50"},
               {"service", 3, "20", true, "60", "0"},
               {"empty service flag", 3, "20", QVariant(), "60", "0"}};
  for (const auto& c : casos) {
    const auto linhas = linhasde(notacom(
        {item({{"QUANTIDADE", c.quantidade}, {"VALOR UNITÁRIO", QString::fromLatin1(c.unitario)}, {"SERVICO", c.servico}})}));
    EXPECT_EQ(linhas[0].nfevprod, dinheiro(c.produto)) << c.caso;
    EXPECT_EQ(linhas[0].nfevmercadoria, dinheiro(c.mercadoria)) << c.caso;
  }

  // 2.5 at the default price of 20 makes the 50 expected below. The description loses its accents
  // on the way, so the expected text is not the one in the row.
  const auto linhas = linhasde(notacom({item({{"gtin", QStringLiteral("7891234567895")},
                                              {"QUANTIDADE", 2.5},
                                              {"un", QStringLiteral("PÇ")},
                                              {"vdesconto", QStringLiteral("1.5")},
                                              {"Linha pedido", 7}})},
                                       {{"seu pedido", QStringLiteral("PED-77")}}));
  const fiscal::LinhaNfe& l = linhas[0];
  EXPECT_EQ(l.nfecprod, QStringLiteral("EXT004"));
  EXPECT_EQ(l.nfexprod, QStringLiteral("EXTINTOR PO QUIMICO 4KG"));
  EXPECT_EQ(l.nfeutrib, l.nfeucom);
  EXPECT_EQ(l.nfeceantrib, QStringLiteral("7891234567895"));
  EXPECT_DOUBLE_EQ(l.nfeqtrib, 2.5);
  EXPECT_EQ(l.nfevprod, dinheiro("50"));
  EXPECT_EQ(l.nfevdesc, dinheiro("1.5"));
  EXPECT_EQ(l.nfexped, QStringLiteral("PED-77"));
  EXPECT_EQ(l.nfenitemped, 7);
  EXPECT_EQ(l.nfeindtot, 1);
  // The same values again as printed: quantities with four places, amounts with two. The taxable
  // unit must repeat the commercial one, as the row has a single unit.
  const QString& g = l.nfeprod;
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("cEAN")), QStringLiteral("7891234567895"));
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("qCom")), QStringLiteral("2.5000"));
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("vProd")), QStringLiteral("50.00"));
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("vDesc")), QStringLiteral("1.50"));
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("xPed")), QStringLiteral("PED-77"));
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("nItemPed")), QStringLiteral("7"));
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("uCom")), testnfe::campo(g, QStringLiteral("uTrib")));
}

// The length is judged without trailing spaces: the padded code passes and is trimmed in the
// group, although the line's field keeps its spaces. Seven characters or a null leave the field
// empty, and the group then prints 00.
TEST_F(NfeProd, AnNcmOfOtherThanEightCharactersIsSentEmpty) {
  const struct {
    QVariant ncm;
    const char* linha;
    const char* grupo;
  } casos[] = {{QStringLiteral("8424100"), "", "00"},
               {QVariant(), "", "00"},
               {QStringLiteral("84241000"), "84241000", "84241000"},
               {QStringLiteral("84241000  "), "84241000  ", "84241000"}};
  for (const auto& c : casos) {
    const auto linhas = linhasde(notacom({item({{"NCM", c.ncm}})}));
    EXPECT_EQ(linhas[0].nfencm, QLatin1String(c.linha)) << c.ncm.toString().toStdString();
    EXPECT_EQ(testnfe::campo(linhas[0].nfeprod, QStringLiteral("NCM")), QLatin1String(c.grupo));
  }
}

// The line's field is filled in either way, with the dots removed; the marker only decides whether
// the product group prints it. An item with a null CEST has no tag even when the marker is there.
TEST_F(NfeProd, TheCestIsSentAsDigitsOnlyWhenTheMarkerFileExists) {
  const auto sem = linhasde(notacom({item({{"Cest", QStringLiteral("28.038.00")}})}));
  EXPECT_EQ(sem[0].nfecest, QStringLiteral("2803800"));
  EXPECT_FALSE(testnfe::tem(sem[0].nfeprod, QStringLiteral("CEST")));

  // Must follow the first half of the test, since nothing removes the file again before the
  // fixture ends.
  criacestdap();
  const auto com = linhasde(notacom({item({{"Cest", QStringLiteral("28.038.00")}}), item()}));
  EXPECT_EQ(testnfe::campo(com[0].nfeprod, QStringLiteral("CEST")), QStringLiteral("2803800"));
  EXPECT_FALSE(testnfe::tem(com[1].nfeprod, QStringLiteral("CEST")));
}

// The item's CFOP wins when both are present; the header's column, spelled CPOF, is used only when
// the item has none. Of either text only the number at its start is kept, so "6102-VENDA" gives
// 6102.
TEST_F(NfeProd, TheCfopIsTheItemsOrElseTheNotesFirstFourDigits) {
  auto cfopde = [&](const QVariant& doitem, const QVariant& danota) {
    // The lambda returns a copy of the line. The list it comes from is a temporary that ends with
    // this statement, so a reference to its element would dangle.
    return linhasde(notacom({item({{"cfop", doitem}})}, {{"CPOF", danota}}))[0];
  };
  EXPECT_EQ(cfopde(QVariant(), QStringLiteral("5102-VENDA DE MERCADORIA")).nfecfop, 5102);
  EXPECT_EQ(cfopde(QStringLiteral("6102-VENDA"), QStringLiteral("5102-VENDA")).nfecfop, 6102);
  EXPECT_EQ(testnfe::campo(cfopde(QVariant(), QStringLiteral("5949-OUTRA")).nfeprod, QStringLiteral("CFOP")),
            QStringLiteral("5949"));

  // With no CFOP on the item, a null header or one that does not begin with a number leaves
  // nothing to send, and the build must stop instead of printing a zero.
  for (const QVariant& ruim : {QVariant(), QVariant(QStringLiteral("VENDA"))}) {
    auto m = montagem(notacom({item({{"cfop", QVariant()}})}, {{"CPOF", ruim}}));
    std::vector<fiscal::LinhaNfe> linhas;
    EXPECT_THROW(produtos(*m, linhas), platform::NumberedError) << ruim.toString().toStdString();
  }
}

// One required column is set to null at a time on an otherwise complete item, so the error can
// come from that column alone. The number 94 is the same one the tax step gives for a missing
// figure.
TEST_F(NfeProd, AnItemWithoutItsProductDataStopsTheBuild) {
  for (const char* coluna : {"CODIGO DO PRODUTO", "DESCRIÇÃO", "un", "QUANTIDADE", "VALOR UNITÁRIO"}) {
    auto m = montagem(notacom({item({{coluna, QVariant()}})}));
    std::vector<fiscal::LinhaNfe> linhas;
    try {
      produtos(*m, linhas);
      ADD_FAILURE() << coluna << " null did not stop the build";
    } catch (const platform::NumberedError& e) {
      EXPECT_EQ(e.number(), 94) << coluna;
    }
  }
}

// The nature is looked up by the item's whole text, code and description. A null flag in a row
// that exists counts as taxable; with no row at all the note keeps the flag it had. In the first
// two cases the starting value is the opposite of the result, so an update that did not happen
// would fail.
TEST_F(NfeProd, TheItemsNatureSetsTheTaxableFlagAndAMissingOneLeavesIt) {
  bnc().execute(QStringLiteral("INSERT INTO NATUREZAS (NATUREZA, DESCRICAO, TRIBUTAVEL) VALUES (?, ?, ?), (?, ?, ?)"),
                {QStringLiteral("5949-ISENTA"), QStringLiteral("ISENTA"), false, QStringLiteral("5102-VENDA"),
                 QStringLiteral("VENDA"), QVariant()});
  const struct {
    const char* cfop;
    bool antes, depois;
  } casos[] = {{"5949-ISENTA", true, false}, {"5102-VENDA", false, true}, {"5405-NENHUMA", false, false}};
  for (const auto& c : casos) {
    auto m = montagem(notacom({item({{"cfop", QString::fromUtf8(c.cfop)}})}));
    m->tributavel = c.antes;
    std::vector<fiscal::LinhaNfe> linhas;
    ASSERT_TRUE(produtos(*m, linhas));
    EXPECT_EQ(m->tributavel, c.depois) << c.cfop;
  }
}

// --- Foreign trade ---

class NfeProdExterior : public NfeProd {
 protected:
  // Several columns are null or untidy so that one import covers the defaults: the two dates
  // become the clock's day, the CNPJ fourteen zeros, the manufacturer 0, and "12abc" the addition
  // number 12. The names must be those of the header, as they are defined there unchanged.
  static std::vector<std::pair<const char*, QVariant>> importacao() {
    return {{"importacao", true},
            {"NDI", QStringLiteral("2312345678")},
            {"DDI", QVariant()},
            {"LOCAL DESEMBARACO", QStringLiteral("SANTOS")},
            {"UF DESEMBARACO", QStringLiteral("SP")},
            {"DATA DESEMBARACO", QVariant()},
            {"CODIGO EXPORTADOR", QStringLiteral("EXP01")},
            {"nadi", QStringLiteral("12abc")},
            {"seqadi", QStringLiteral("3")},
            {"cfabricante", QVariant()},
            {"tpViaTransp", 1},
            {"vAFRMM_Opc", 25.5},
            {"tpIntermedio", 1},
            {"CNPJ_Opc", QVariant()},
            {"UFTerceiro_Opc", QVariant()},
            {"bcii", QStringLiteral("100")},
            {"dii", QStringLiteral("5")},
            {"iofii", QStringLiteral("0.38")},
            {"vii", QStringLiteral("12")}};
  }

  // Complete enough to build as it stands. A test of one import column sets it over this note
  // afterwards, and the later value replaces the first.
  static fiscal::NotaNfe notadeimportacao(std::vector<fiscal::RegistroNfe> itens) {
    fiscal::NotaNfe n = notacom(std::move(itens));
    for (const auto& [coluna, valor] : importacao()) n.cabecalho.define(QString::fromUtf8(coluna), valor);
    return n;
  }
};

// The header is that of a full import, so the recipient's country alone must keep the groups out:
// destino is left as the fixture makes it.
TEST_F(NfeProdExterior, ARecipientInTheCountryGetsNoForeignTradeGroups) {
  auto m = montagem(notadeimportacao({item()}));
  std::vector<fiscal::LinhaNfe> linhas;
  ASSERT_TRUE(produtos(*m, linhas));
  EXPECT_TRUE(linhas[0].nfedi.isEmpty());
  EXPECT_TRUE(linhas[0].nfeii.isEmpty());
  EXPECT_TRUE(m->exporta.isEmpty());
  EXPECT_FALSE(testnfe::tem(linhas[0].nfeprod, QStringLiteral("DI")));
}

// The declaration belongs to the note, not to an item, so the text built for the first line must
// be repeated without change in the others and inside each product group. UFTerceiro is null and
// its tag is left out, unlike the CNPJ, which is sent as zeros.
TEST_F(NfeProdExterior, AnImportCarriesTheSameDeclarationOnEveryItem) {
  const auto linhas = linhasde(notadeimportacao({item(), item(), item()}), QStringLiteral("2496"));
  ASSERT_EQ(linhas.size(), 3u);
  const QString& di = linhas[0].nfedi;
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("nDI")), QStringLiteral("2312345678"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("dDI")), QStringLiteral("2024-03-15"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("dDesemb")), QStringLiteral("2024-03-15"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("xLocDesemb")), QStringLiteral("SANTOS"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("vAFRMM")), QStringLiteral("25.50"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("CNPJ")), QStringLiteral("00000000000000"));
  EXPECT_FALSE(testnfe::tem(di, QStringLiteral("UFTerceiro")));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("cExportador")), QStringLiteral("EXP01"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("adi/nAdicao")), QStringLiteral("12"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("adi/nSeqAdic")), QStringLiteral("3"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("adi/cFabricante")), QStringLiteral("0"));
  const QString& ii = linhas[0].nfeii;
  EXPECT_EQ(testnfe::campo(ii, QStringLiteral("vBC")), QStringLiteral("100.00"));
  EXPECT_EQ(testnfe::campo(ii, QStringLiteral("vDespAdu")), QStringLiteral("5.00"));
  EXPECT_EQ(testnfe::campo(ii, QStringLiteral("vII")), QStringLiteral("12.00"));
  EXPECT_EQ(testnfe::campo(ii, QStringLiteral("vIOF")), QStringLiteral("0.38"));
  for (const fiscal::LinhaNfe& l : linhas) {
    EXPECT_EQ(l.nfedi, di);
    EXPECT_EQ(l.nfeii, ii);
    EXPECT_EQ(testnfe::campo(l.nfeprod, QStringLiteral("DI/nDI")), QStringLiteral("2312345678"));
  }
}

// One date is stored with a time and one without, and both must print the day only. The CNPJ loses
// its punctuation but keeps its letters, in upper case: "12.abc.345/01de-35" becomes
// 12ABC34501DE35, which still has fourteen characters.
TEST_F(NfeProdExterior, TheImportsStoredDatesAndPartyAreSent) {
  fiscal::NotaNfe n = notadeimportacao({item()});
  n.cabecalho.define(QStringLiteral("DDI"), QDate(2024, 2, 1));
  n.cabecalho.define(QStringLiteral("DATA DESEMBARACO"), QDateTime(QDate(2024, 2, 9), QTime(10, 0)));
  n.cabecalho.define(QStringLiteral("CNPJ_Opc"), QStringLiteral("12.abc.345/01de-35"));
  n.cabecalho.define(QStringLiteral("UFTerceiro_Opc"), QStringLiteral("RJ"));
  n.cabecalho.define(QStringLiteral("tpIntermedio"), 2);
  const QString di = linhasde(std::move(n), QStringLiteral("2496"))[0].nfedi;
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("dDI")), QStringLiteral("2024-02-01"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("dDesemb")), QStringLiteral("2024-02-09"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("CNPJ")), QStringLiteral("12ABC34501DE35"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("UFTerceiro")), QStringLiteral("RJ"));
  EXPECT_EQ(testnfe::campo(di, QStringLiteral("tpIntermedio")), QStringLiteral("2"));
}

// Most null columns of an import have a default, but the declaration number does not: the error
// must come out of the build instead of an empty nDI.
TEST_F(NfeProdExterior, AnImportWithoutDeclarationNumberStopsTheBuild) {
  fiscal::NotaNfe n = notadeimportacao({item()});
  n.cabecalho.define(QStringLiteral("NDI"), QVariant());
  auto m = montagem(std::move(n));
  m->destino.cPais = QStringLiteral("2496");
  std::vector<fiscal::LinhaNfe> linhas;
  EXPECT_THROW(produtos(*m, linhas), platform::NumberedError);
}

// A missing shipping state or place is something the user can correct, so it ends the build with a
// message and a false result, not with an exception. The state is checked first: when both are
// missing only its message appears. The second item must not be reached, or the message would come
// twice.
TEST_F(NfeProdExterior, AnExportWithoutShippingDataEndsTheBuildAtTheFirstItem) {
  const struct {
    QVariant uf, local;
    const char* mensagem;
  } casos[] = {{QVariant(), QVariant(), "Falta a Uf de Embarque!!"},
               {QVariant(), QStringLiteral("SANTOS"), "Falta a Uf de Embarque!!"},
               {QStringLiteral("SP"), QVariant(), "Falta o Local de Embarque!!"}};
  for (const auto& c : casos) {
    auto m =
        montagem(notacom({item(), item()}, {{"importacao", false}, {"UF DESEMBARACO", c.uf}, {"LOCAL DESEMBARACO", c.local}}));
    m->destino.cPais = QStringLiteral("2496");
    std::vector<fiscal::LinhaNfe> linhas;
    EXPECT_FALSE(produtos(*m, linhas)) << c.mensagem;
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_TRUE(linhas[0].nfeprod.isEmpty());
    EXPECT_TRUE(m->exporta.isEmpty());
    EXPECT_EQ(avisos(m->avisos), QStringList{QString::fromUtf8(c.mensagem)});
  }
}

// The export data belong to the note and are kept once in exporta, whatever the number of items,
// while the lines carry no import groups.
TEST_F(NfeProdExterior, AnExportBuildsTheNotesExportGroup) {
  const auto exportade = [&](const QVariant& importacao, const QVariant& uf, const QVariant& local) {
    auto m =
        montagem(notacom({item(), item()}, {{"importacao", importacao}, {"UF DESEMBARACO", uf}, {"LOCAL DESEMBARACO", local}}));
    m->destino.cPais = QStringLiteral("2496");
    std::vector<fiscal::LinhaNfe> linhas;
    EXPECT_TRUE(produtos(*m, linhas));
    for (const fiscal::LinhaNfe& l : linhas) EXPECT_TRUE(l.nfedi.isEmpty() && l.nfeii.isEmpty());
    return m->exporta;
  };
  const QString exporta = exportade(false, QStringLiteral("SP"), QStringLiteral("PORTO DE SANTOS"));
  EXPECT_EQ(testnfe::campo(exporta, QStringLiteral("UFSaidaPais")), QStringLiteral("SP"));
  EXPECT_EQ(testnfe::campo(exporta, QStringLiteral("xLocExporta")), QStringLiteral("PORTO DE SANTOS"));
  EXPECT_FALSE(testnfe::tem(exporta, QStringLiteral("xLocDespacho")));

  // A note whose import flag was never stored is not checked.
  const QString semdados = exportade(QVariant(), QVariant(), QVariant());
  // With the flag null the missing state and place bring no message, and the group is still built,
  // with its fields empty. Only a flag stored as false makes the two required.
  EXPECT_EQ(testnfe::campo(semdados, QStringLiteral("UFSaidaPais")), QString());
  EXPECT_TRUE(testnfe::tem(semdados, QStringLiteral("xLocExporta")));
}

// The tie is judged on the number as written in decimal, not on its binary form. The double
// nearest to 2.675 lies a little below it and would round to 2.67, yet 2.68 is expected, the even
// cent. 0.12500001 is close to a tie but is not one and goes up to 0.13. Negative values mirror
// the positive ones.
TEST(NfeProdPecas, CentsHalfToEvenLeadingNumbers) {
  const struct {
    double valor;
    const char* centavos;
  } casos[] = {{10.0 / 3, "3.33"},   {0.125, "0.12"},   {0.135, "0.14"}, {2.675, "2.68"},
               {0.12500001, "0.13"}, {-0.125, "-0.12"}, {7, "7"}};
  for (const auto& c : casos) EXPECT_EQ(fiscal::centavospar(c.valor), dinheiro(c.centavos)) << c.valor;

  // Leading spaces are skipped and reading ends at the first character that is not a digit. Text
  // without a number gives no value, which the callers can tell from a zero, while a number too
  // large for an integer is an error. The -1 makes a missing value show as a mismatch instead of
  // reading an empty optional.
  EXPECT_EQ(fiscal::inteiroinicial(QStringLiteral("12abc")).value_or(-1), 12);
  EXPECT_EQ(fiscal::inteiroinicial(QStringLiteral("  5102-VENDA")).value_or(-1), 5102);
  EXPECT_FALSE(fiscal::inteiroinicial(QStringLiteral("abc")).has_value());
  EXPECT_FALSE(fiscal::inteiroinicial(QString()).has_value());
  EXPECT_THROW(fiscal::inteiroinicial(QStringLiteral("99999999999")), platform::NumberedError);
}

}  // namespace
