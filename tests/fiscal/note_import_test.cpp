// The rules of a note's import: the rows each loader takes, the payment
// terms as instalment days, and the merged lines of the picked quotes.

#include <gtest/gtest.h>

#include "fiscal/note_import_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "registers/register_values.h"
#include "sales/quote_items_record.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

using fiscal::RegraImportacao;

// The loading rules, one row per code, rule set and answer of the look-ups.
TEST(Importacao, RowsAreLoadedByTheRulesOfTheirKindAndOptions) {
  // The value in cargas counts how often the row is loaded, so 2 is a result in its own right:
  // under the same options L12 comes once and l12 twice, which makes the letter's case part of the
  // rule.
  struct Caso {
    int indice, modotopicos;
    bool encontrado, situacaoform;
    int tiponota;
    std::optional<QString> codigo;
    bool achado;  // the look-ups find the line among the earlier notes' items
    int cargas;
  };
  const std::optional<QString> nulo;
  const Caso casos[] = {
      // Plain quote, no removal: services by group 1, products by group 2.
      {1, 0, false, false, 2, "1001", false, 1},
      {1, 0, false, false, 2, "6003", false, 1},
      {1, 0, false, false, 2, "L12", false, 1},
      {1, 0, false, false, 2, "l12", false, 2},
      {1, 0, false, false, 2, "L1234", false, 1},
      {1, 0, false, false, 2, "A100", false, 1},
      {1, 0, false, false, 2, nulo, false, 0},
      // Services held by earlier notes.
      {1, 0, true, false, 2, "1001", true, 0},
      {1, 0, true, false, 2, "1001", false, 1},
      {1, 0, true, false, 2, "L12", false, 0},
      // Products held by earlier notes: an NF-e looks every line up.
      {1, 0, false, true, 2, "L123", false, 2},
      {1, 0, false, true, 2, "L123", true, 1},
      {1, 0, false, true, 2, "L12", false, 1},
      {1, 0, false, true, 2, "A100", true, 0},
      {1, 0, true, true, 3, "1001", false, 2},
      {1, 0, true, true, 3, "1001", true, 0},
      {1, 0, false, true, 3, nulo, false, 1},
      // A topic quote: group 1 takes every row, group 2 looks every row up.
      {1, 1, false, false, 2, "1001", false, 1},
      {1, 1, false, false, 2, "A100", false, 2},
      {1, 1, false, false, 2, nulo, false, 1},
      {1, 1, true, true, 2, "1001", false, 2},
      {1, 1, true, true, 2, "A100", true, 0},
      // All taken, whatever the options.
      {1, 2, true, true, 3, "1001", true, 1},
      {1, 2, false, false, 2, nulo, false, 1},
      // The withdrawn parts are all filled; another source loads nothing.
      {3, 0, true, true, 3, "A100", true, 1},
      {2, 0, false, false, 2, "A100", false, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "indice " << c.indice << " modotopicos " << c.modotopicos << " codigo "
                                    << c.codigo.value_or(QStringLiteral("null")).toStdString() << " encontrado "
                                    << c.encontrado << " situacaoform " << c.situacaoform << " tiponota " << c.tiponota);
    // One answer serves both look-ups passed to cargasdalinha, so a row describes a single state
    // of the earlier notes. A rule that depends on the two look-ups differing would need a second
    // field in Caso.
    const auto achou = [&] { return c.achado; };
    EXPECT_EQ(fiscal::cargasdalinha({c.indice, c.modotopicos, c.encontrado, c.situacaoform, c.tiponota}, c.codigo, achou,
                                    achou),
              c.cargas);
  }
}

// The separators have a rank: a comma splits before a slash, and a slash before a space.
// "30/60,90" therefore becomes "30/60" and "90", and each piece is read by its leading number,
// giving 30 and 90. "30 / 60" splits at the slash and its spaces do no harm.
TEST(Importacao, PaymentTermsGiveTheFirstFourInstalmentDays) {
  using D = std::optional<double>;
  // Stands for an instalment box without a day, which is not the same as day 0. "30" leaves the
  // second box without a value, while "28 DDL" splits at the space and its second word, having no
  // number, puts 0 there.
  const D _;
  struct Caso {
    const char* condicoes;
    std::array<D, 4> dias;
  };
  const Caso casos[] = {
      {"30/60/90", {30, 60, 90, _}},
      {"30,60,90,120,150", {30, 60, 90, 120}},
      {"30", {30, _, _, _}},
      {"28 DDL", {28, 0, _, _}},
      {"À VISTA", {0, 0, _, _}},
      {"30 / 60", {30, 60, _, _}},
      {"30//60", {30, 0, 60, _}},
      {"30/60,90", {30, 90, _, _}},
      {"", {_, _, _, _}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.condicoes);
    // The literals are decoded as UTF-8 because of the accented À; read as Latin-1 it would become
    // two other characters.
    EXPECT_EQ(fiscal::prazosdascondicoes(QString::fromUtf8(c.condicoes)), c.dias);
  }
}

// The original price is raised to the unit price when it is lower, null or zero, and the discount
// then drops to 0: 80 against 100 gives 100, 100 and 0. A null unit price brings both prices to 0,
// even with an original of 100. In the result, a discount without a value means that the line's
// own is kept, which happens when both prices are 0; a null discount on the way in comes out as 0.
TEST(Importacao, AQuoteLinesPricesNeverLeaveTheOriginalBelowTheUnitPrice) {
  using M = std::optional<db::Money>;
  const M nulo;
  auto m = [](double v) { return M(db::Money::fromDouble(v)); };
  struct Caso {
    M original, unitario;
    std::optional<double> desconto;
    double m66, m16;
    std::optional<double> m31;  // none: kept
  };
  const Caso casos[] = {
      {m(100), m(80), 20.0, 100, 80, 20.0},
      {m(80), m(100), 5.0, 100, 100, 0.0},
      {nulo, m(50), 5.0, 50, 50, 0.0},
      {m(0), m(50), 5.0, 50, 50, 0.0},
      {m(0), m(0), 5.0, 0, 0, std::nullopt},
      {m(100), nulo, 20.0, 0, 0, 0.0},
      {m(100), m(80), std::nullopt, 100, 80, 0.0},
  };
  for (const Caso& c : casos) {
    // A null price is traced as -1, so that a failure on it can be told from one on the rows whose
    // price is really 0.
    SCOPED_TRACE(testing::Message() << "original " << (c.original ? c.original->toDouble() : -1) << " unitario "
                                    << (c.unitario ? c.unitario->toDouble() : -1));
    const fiscal::PrecosImportados p = fiscal::precosdalinha(c.original, c.unitario, c.desconto);
    EXPECT_EQ(p.original, db::Money::fromDouble(c.m66));
    EXPECT_EQ(p.unitario, db::Money::fromDouble(c.m16));
    EXPECT_EQ(p.desconto, c.m31);
  }
}

// The product's own rate serves as a switch here, not as the result: 12 or null yields the note's
// rate of 18, and 0 yields 0. No value comes back when the record is missing or the nature is not
// taxable, and the second of these also sets the rate passed by reference to 0.
TEST(Importacao, TheTaxSituationChoosesBetweenTheStatesRateAndZero) {
  struct Caso {
    bool existe;
    std::optional<double> aliquota;
    bool tributavel;
    std::optional<double> m7;
    double aliquotaicms;  // after the line
  };
  const Caso casos[] = {
      {true, 12.0, true, 18.0, 18},         {true, std::nullopt, true, 18.0, 18}, {true, 0.0, true, 0.0, 18},
      {false, 12.0, true, std::nullopt, 18}, {true, 12.0, false, std::nullopt, 0},
  };
  for (const Caso& c : casos) {
    // Set again for each row because aliquotadalinha can write to it; a variable shared by the
    // rows would carry the 0 of an untaxed nature into the next one.
    double aliquotaicms = 18;
    EXPECT_EQ(fiscal::aliquotadalinha(c.existe, c.aliquota, c.tributavel, aliquotaicms), c.m7);
    EXPECT_EQ(aliquotaicms, c.aliquotaicms);
  }
  // A nature without ICMS leaves the note's rate at 0 for the next lines.
  double aliquotaicms = 18;
  fiscal::aliquotadalinha(true, 12.0, false, aliquotaicms);
  // The answer is 0 and not 18 because the function returns the running rate, which the call
  // before has just cleared. The order of a note's lines therefore affects their rates.
  EXPECT_EQ(fiscal::aliquotadalinha(true, 12.0, true, aliquotaicms), 0.0);
}

TEST(Importacao, AWithdrawnPartWithoutAQuantityCountsOne) {
  // The list's type is spelled out because a nested braced list mixing numbers and nullopt gives
  // the compiler nothing to deduce it from.
  for (const auto& [q, r] : std::initializer_list<std::pair<std::optional<double>, double>>{
           {0.0, 1}, {-2.0, 1}, {std::nullopt, 1}, {2.5, 2.5}})
    EXPECT_EQ(fiscal::quantidadedapeca(q), r);
}

// A withdrawn part's line from its product: price, NCM, ICMS-ST and IPI.
TEST(Importacao, AWithdrawnPartTakesItsProductsPriceAndTaxes) {
  // Amounts are parsed from decimal text so that the expected values do not pass through a double.
  // The result is dereferenced unchecked, so each literal has to be a valid amount.
  auto dinheiro = [](const char* v) { return *db::Money::parse(QString::fromLatin1(v)); };
  registers::Produto produto;
  produto.unitario = dinheiro("12.5");
  produto.codigofiscal = QStringLiteral("060");
  produto.ncm = QStringLiteral("84249090");
  produto.gtin = QStringLiteral("789");
  const fiscal::PecaImportada peca{QStringLiteral("01001"), QStringLiteral("GATILHO"), std::nullopt, 3.0};
  // Given by position: the ICMS-ST rate of 18, the margin of 40, the 12 % that is taken off, and
  // whether the company is a small one.
  const fiscal::ImpostosPeca impostos{18, 40, 12, false};

  // The third argument tells three cases apart: a rate, a rate left null (an empty
  // optional<double>) and an NCM that was not found (nullopt). The last two are easily confused in
  // a call, yet the first gives a valorncm of 0 and the second leaves impostoncm without a value.
  fiscal::ItemPeca i = fiscal::itemdapeca(peca, produto, std::optional<double>(10.0), impostos);
  EXPECT_EQ(i.codigo, QStringLiteral("01001"));
  EXPECT_EQ(i.lote, QString());
  EXPECT_EQ(i.unitario, dinheiro("12.5"));
  EXPECT_EQ(i.original, dinheiro("12.5"));
  EXPECT_EQ(i.situacao, QStringLiteral("060"));
  EXPECT_EQ(i.impostoncm, 10.0);
  // The NCM tax is taken on the whole line: 12,50 x 3 is 37,50, and 10 % of it is 3,75. The IPI
  // further down leaves the quantity out.
  EXPECT_EQ(i.valorncm, dinheiro("3.75"));
  EXPECT_FALSE(i.aliquotast);
  EXPECT_EQ(i.aliquotaipi, 0.0);
  EXPECT_FALSE(i.baseipi);
  // An NCM rate left null is none; an NCM the table lacks keeps the boxes.
  EXPECT_EQ(fiscal::itemdapeca(peca, produto, std::optional<double>(), impostos).valorncm, db::Money());
  EXPECT_FALSE(fiscal::itemdapeca(peca, produto, std::nullopt, impostos).impostoncm);
  // A product with an empty NCM is reported by semncm, apart from one whose NCM is filled but has
  // no row in the table.
  produto.ncm.clear();
  EXPECT_TRUE(fiscal::itemdapeca(peca, produto, std::nullopt, impostos).semncm);

  // ICMS-ST: 100 x 2 at a margin of 40 % is a base of 280,00; 18 % of it less 12 % of 200 is 26,4.
  produto.unitario = dinheiro("100");
  produto.substituicao = true;
  i = fiscal::itemdapeca({QStringLiteral("01001"), {}, {}, 2.0}, produto, std::nullopt, impostos);
  EXPECT_EQ(i.aliquotast, 18.0);
  EXPECT_EQ(i.basest, dinheiro("280"));
  // In steps: 18 % of 280,00 is 50,40, and 12 % of the 200,00 before the margin is 24,00, which
  // leaves 26,40.
  EXPECT_EQ(i.valorst, dinheiro("26.4"));
  // With a rate of 0 no base is set, even though the product is marked for substitution.
  EXPECT_FALSE(fiscal::itemdapeca({QStringLiteral("01001"), {}, {}, 2.0}, produto, std::nullopt, {0, 40, 12, false}).basest);

  // IPI on the unit price alone, whatever the quantity; none for a small company.
  produto.substituicao = std::nullopt;
  produto.unitario = dinheiro("1234.5");
  produto.ipi = 10;
  // Both quantities must give the same IPI. If the quantity counted, 3 pieces would give 370,35 in
  // place of 123,45.
  for (double q : {1.0, 3.0}) {
    i = fiscal::itemdapeca({QStringLiteral("01001"), {}, {}, q}, produto, std::nullopt, impostos);
    EXPECT_EQ(i.baseipi, dinheiro("1234.5"));
    EXPECT_EQ(i.valoripi, dinheiro("123.45"));
  }
  // The product still carries its IPI of 10 here, so the last flag alone brings the rate to 0 and
  // leaves the base without a value.
  i = fiscal::itemdapeca({QStringLiteral("01001"), {}, {}, 3.0}, produto, std::nullopt, {18, 40, 12, true});
  EXPECT_EQ(i.aliquotaipi, 0.0);
  EXPECT_FALSE(i.baseipi);

  // A product the register lacks: prices of 0, the batch still taken.
  i = fiscal::itemdapeca({std::nullopt, {}, QStringLiteral("L7"), std::nullopt}, std::nullopt, std::nullopt, impostos);
  EXPECT_EQ(i.codigo, QString());
  EXPECT_EQ(i.unitario, db::Money());
  EXPECT_EQ(i.quantidade, 1);
  EXPECT_EQ(i.lote, QStringLiteral("L7"));
  // The tax situation is copied from the product's codigofiscal, so without a product it has no
  // value, whereas the prices fall back to 0 and a missing code to empty text.
  EXPECT_FALSE(i.situacao);
}

// Quote lines are written through the program's own sales::gravalinha and read back by running the
// SQL that sales::linhasparanota builds, so the tests check the rows the query returns and not
// merely its text.
class LinhasDaNota : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"ORCAMENTOS", "DADOS ORC AVULSOS"}, {"ORCAMENTOS", "XPRODUTOS ORC AVULSO"}});
  }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  void linha(const QString& orcamento, const QString& servico, const QString& novo, double unitario = 10,
             double quantidade = 1, const QString& descricao = {}) {
    sales::GravacaoLinha g;
    g.linha.servico = servico;
    // The client is the first five characters of the quote's number: 0000124001 belongs to client
    // 00001. A shorter number in a new test would give a wrong client.
    g.linha.cliente = orcamento.left(5);
    g.linha.descricao = descricao.isEmpty() ? QStringLiteral("LINHA ") + servico : descricao;
    g.linha.unitario = db::Money::fromDouble(unitario);
    g.linha.original = g.linha.unitario;
    g.linha.quantidade = quantidade;
    g.linha.novo = novo;
    g.linha.orcamento = orcamento;
    // A failed ASSERT leaves this helper but not the test that called it, so a refused line shows
    // up here first and then again as missing rows in the test's own checks.
    ASSERT_EQ(sales::gravalinha(bnc7(), g, QDateTime(QDate(2024, 3, 1), QTime(9, 0))).resultado, sales::ResultadoLinha::Gravada);
  }
  // code -> unitario x QUANTIDADE of each merged row.
  QMap<QString, QPair<double, double>> linhas(const QStringList& orcamentos, const QStringList& fora) {
    const sales::Consulta c = sales::linhasparanota(orcamentos, fora);
    db::RecordSet rs = bnc7().query(c.sql, c.params);
    QMap<QString, QPair<double, double>> r;
    // The key joins code and description, the pair that keeps merged rows apart. Two rows with the
    // same pair would share one key and the later would replace the earlier.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      r[rs[0].text() + u' ' + rs[2].text()] = {rs[QStringLiteral("unitario")].toDouble(), rs[4].toDouble()};
    return r;
  }
  QStringList codigos(const QStringList& orcamentos, const QStringList& fora) {
    QStringList r;
    // The code is what stands before the first space, so test codes must not contain one. The list
    // follows the map's key order, not the order of the query, and repeats a code that has several
    // descriptions.
    for (const QString& k : linhas(orcamentos, fora).keys()) r << k.section(u' ', 0, 0);
    return r;
  }
};

TEST_F(LinhasDaNota, TheKindOptionsLeaveOutTheirLettersAndExpenseLinesNeverCome) {
  const QString q = QStringLiteral("0000124001");
  const char* letras[] = {"C", "D", "F", "A", "G", "B", "I", "J", "X", "N"};
  int n = 10;
  for (const char* l : letras) linha(q, QString::number(++n), QString::fromLatin1(l));
  // The letter N only marks the row to be found again; its NOVO is then set to null directly in
  // the table.
  bnc7().execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET NOVO = NULL WHERE NOVO = ?"), {QStringLiteral("N")});
  EXPECT_EQ(codigos({q}, {}), (QStringList{"11", "12", "13", "14", "15", "16", "17", "18"}));
  EXPECT_EQ(codigos({q}, {"C", "D", "F", "A", "G", "B"}), (QStringList{"17", "18"}));
}

// The merged price is weighted by quantity: (10 x 1 + 20 x 3) / 4 is 17,50, where a plain average
// would give 15. The quantities add up to 4.
TEST_F(LinhasDaNota, EachPickedQuoteIsAClauseAndMergedLinesWeighTheirPrices) {
  const QString a = QStringLiteral("0000124001"), b = QStringLiteral("0000124002"), c = QStringLiteral("0000224003");
  linha(a, QStringLiteral("1001"), QStringLiteral("C"), 10, 1);
  linha(b, QStringLiteral("1001"), QStringLiteral("C"), 20, 3);
  linha(c, QStringLiteral("A100"), QStringLiteral("F"), 10, 2);
  // Same code, price and quantity as the line before but another description, which is enough to
  // keep the two from merging.
  linha(c, QStringLiteral("A100"), QStringLiteral("F"), 10, 2, QStringLiteral("OUTRA"));
  // Belongs to a quote that is not picked; its A200 must be absent from the keys below.
  linha(QStringLiteral("0000924009"), QStringLiteral("A200"), QStringLiteral("F"));
  const sales::Consulta consulta = sales::linhasparanota({a, b, c}, {});
  EXPECT_EQ(consulta.sql.count(QStringLiteral(" OR ")), 2);
  const auto r = linhas({a, b, c}, {});
  EXPECT_EQ(r.keys(), (QStringList{"1001 LINHA 1001", "A100 LINHA A100", "A100 OUTRA"}));
  EXPECT_DOUBLE_EQ(r["1001 LINHA 1001"].first, 17.5);
  EXPECT_DOUBLE_EQ(r["1001 LINHA 1001"].second, 4);
  EXPECT_DOUBLE_EQ(r["A100 LINHA A100"].first, 10);
  // An empty choice of quotes must still give SQL that runs, and it must return no rows instead of
  // the whole table.
  EXPECT_TRUE(linhas({}, {}).isEmpty());
}

}  // namespace

// The import's writes are one unit that keeps what was written before a
// stop: the error reaches the caller and the rows stay.
TEST_F(LinhasDaNota, TheImportsWritesAreKeptWhenTheyStopPartWay) {
  testsupport::installProgramTables({{"mestre", "MOVIMENTO VENDAS NOTAS"}});
  const db::Connection& bnc1 = key(QStringLiteral("BNC1"));
  const auto linhaescrita = [&] {
    bnc1.execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO) VALUES ('000041', 3)"));
  };
  // Counts the rows of the notes' table; inside this test the name hides the fixture's linhas.
  const auto linhas = [&] { return bnc1.scalar(QStringLiteral("SELECT COUNT(*) FROM [MOVIMENTO VENDAS NOTAS]")).toInt(); };
  fiscal::gravalinhasimportadas(bnc1, linhaescrita);
  EXPECT_EQ(linhas(), 1);
  EXPECT_THROW(fiscal::gravalinhasimportadas(bnc1,
                                             [&] {
                                               // The row is written before the throw, as there
                                               // would otherwise be nothing to show whether the
                                               // unit keeps its earlier writes.
                                               linhaescrita();
                                               throw platform::NumberedError(13, QStringLiteral("Type mismatch"));
                                             }),
               platform::NumberedError);
  // A stop must not leave the transaction open, or later writes on this connection would fall into
  // it.
  EXPECT_FALSE(bnc1.database().inTransaction());
  // One row from the unit that ended normally and one from the unit that threw; a rollback would
  // have left 1.
  EXPECT_EQ(linhas(), 2);
}
