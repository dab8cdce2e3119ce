// The note form's item routine: what a run does for each etapa, the line
// total, the product's tax data, the service swapped for its product, the
// lines a service invoice refuses, the twin question, the description
// limit, the labour prefix and the service split into its components.

#include <QTimer>

#include "fiscal/item_row_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "pedidos_items_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/values.h"
#include "registers/nature_record.h"
#include "registers/product_record.h"
#include "registers/service_components_record.h"
#include "registers/service_record.h"
#include "support/business_rows.h"

namespace testpedidos {
namespace {

// The code of the service being split is appended to this text, so the full question for service
// 60001 ends in "= 60001".
const QString Desfragmentar = QStringLiteral("Deseja Desfragmentar Este Itém? = ");
// Matched with Contains, because only this part of the message is pinned and the rest of its
// wording is left open.
const QString SemNcm = QStringLiteral("Atenção Existem produtos Sem o NCM Cadastrado");

// Drives one item line through the note form. A test fills the boxes with linha and campos, runs
// the routine with roda, or does all three through lanca, then reads the outcome from the boxes
// with mt or from the table with linhas. The rows outlive a single run, so table-driven tests call
// semlinhas between cases; otherwise an earlier row would be counted again or taken for a twin.
class Item : public Itens {
 protected:
  void SetUp() override {
    Itens::SetUp();
    testsupport::installProgramTables({{"mestre1", "COMPONENTE DE SERVICO"}});
    // Two natures are registered, 5102 with its first two flags on and 5949 with its flags off.
    // Code 5999 is left out on purpose: the tax test uses it as the nature that is not registered.
    registers::gravanatureza(bnc(), {QStringLiteral("5102"), QStringLiteral("VENDA"), true, true, false, {}, {}});
    registers::gravanatureza(bnc(), {QStringLiteral("5949"), QStringLiteral("OUTRA"), false, false, false, {}, {}});
  }
  // The note's rows are read and written here, while products, services, natures and components go
  // to bnc().
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // Runs the item routine for the line as the boxes hold it; with soitem
  // its item phase alone, so that the line's boxes stay as that phase
  // leaves them (the totals after it clear the line).
  bool soitem = false;
  // Calls the routine directly instead of waiting for the timer to fire, so the result is there
  // when roda returns. Timer1 is started first so that a test can tell whether the run itself
  // switched it off.
  void roda(int etapa) {
    s.etapa = etapa;
    f->Timer1->start();
    if (soitem)
      f->faseitem();
    else
      f->Timer1_Timer();
  }
  // A line of note 100 with the code, description and boxes given.
  void linha(const QString& codigo, const QString& descricao) {
    // Box 11 holds the note number, box 10 the code and box 19 the description. The number is the
    // same on each call, so successive lines land on one note, which the twin tests depend on.
    f->escreve(11, QStringLiteral("100"));
    f->escreve(10, codigo);
    f->escreve(19, descricao);
  }
  // Each pair is a box index and the text typed in it: 6 is the quantity, 16 the unit price and 15
  // the line total. Boxes not named keep what they held, so a value left by an earlier line can
  // reach this one.
  void lanca(const QString& codigo, const QString& descricao, std::initializer_list<std::pair<int, const char*>> caixas) {
    linha(codigo, descricao);
    campos(caixas);
    roda(1);
  }
  // The note's rows as "code description quantity unit-price total",
  // those of the code left out.
  QStringList linhas(const QString& exceto = {}) {
    // Ordering by id gives the rows in the order they were inserted, which the comparisons with
    // whole lists need. Numbers are formatted from doubles, so 10,00 reads "10" and a quantity of
    // 0,5 would read "0.5".
    const db::RecordSet rs =
        bnc1().query(QStringLiteral("SELECT [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, [VALOR UNITÁRIO], total "
                                    "FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
    QStringList r;
    // An empty exceto leaves nothing out. Passing 60001 leaves just the component lines of a split
    // service.
    for (int i = 0; i < rs.count(); ++i)
      if (exceto.isEmpty() || db::toText(rs.valueAt(i, 0)) != exceto)
        r << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(db::toText(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1)))
                 .arg(db::toDouble(rs.valueAt(i, 2)))
                 .arg(db::toDouble(rs.valueAt(i, 3)))
                 .arg(db::toDouble(rs.valueAt(i, 4)));
    return r;
  }
  // A service invoice, its service-list item chosen.
  void nfse() {
    // The form is reopened in mode 4 before the list item is added, since the item has to be on
    // the form the line is then entered in. The blank after "14.01" matters: an item without one
    // makes the routine show an error.
    reabre(4);
    f->Combo1->addItem(QStringLiteral("14.01 Lubrificação, limpeza"));
    f->Combo1->setCurrentIndex(f->Combo1->count() - 1);
  }
  void semlinhas() { bnc1().execute(QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]")); }
  // The settings are shared by the whole program and not owned by the form, so a test that loops
  // over cases has to write each setting it varies, off as well as on.
  void ajuste(int posicao, bool ligado) { common::configuracoes().configuracao[size_t(posicao)] = ligado; }
};

// Calls Rtimer itself and compares the calls recorded in iniciadas. Stage 1, for instance, gives
// "Rtimer 1" and then totalnotaimportacao twice, once from the totals and once from the end of the
// run, while stage 0 gives it once.
TEST_F(Item, EachEtapaRunsItsPhases) {
  const struct {
    // Stages 1 and 2 fall back to 0 when they finish. Stage 3 keeps its number but still stops the
    // timer, and stage 0 is the one that leaves the timer running.
    int etapa;
    bool relogio;  // Timer1 still on after the run
    int depois;
    bool totais;  // the totals ran: the instalments and the import total before them
  } casos[] = {{0, true, 0, false}, {1, false, 0, true}, {2, false, 0, true}, {3, false, 3, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.etapa);
    iniciadas.clear();
    // Blanked for each case, so the 0,00 checked below must have been written by this run and not
    // by the one before.
    f->m[5]->setText(QStringLiteral("  "));
    s.etapa = c.etapa;
    f->Timer1->start();
    f->Rtimer();
    EXPECT_EQ(f->Timer1->isEnabled(), c.relogio);
    EXPECT_EQ(s.etapa, c.depois);
    // On an NF-e every run ends with the import total.
    QStringList chamadas{QStringLiteral("Rtimer %1").arg(c.etapa)};
    if (c.totais) chamadas << QStringLiteral("totalnotaimportacao");
    EXPECT_EQ(iniciadas, chamadas << QStringLiteral("totalnotaimportacao"));
    // The totals show the products as an amount, and so does a blank box filled.
    EXPECT_EQ(mt(5), QStringLiteral("0,00"));
    // Stage 0 leaves the timer on, so it is stopped here before the case ends.
    f->Timer1->stop();
  }
  // An empty code adds no row.
  EXPECT_TRUE(linhas().isEmpty());
}

// Each line carries its own data only: a service typed after a product,
// on a line of its own or over the product's code, takes none of the
// product's NCM, CEST, GTIN and unit.
TEST_F(Item, AServiceTypedAfterAProductTakesNoneOfTheProductsData) {
  // The rate of 13.45 registered for this NCM is the value expected in the product row's impncm
  // column.
  ncm(QStringLiteral("84241000"), QStringLiteral("0100100"), 13.45);
  material(QStringLiteral("EX001"), {{QStringLiteral("EMPENHO"), QStringLiteral("84241000")},
                                     {QStringLiteral("UNIDADE MEDIDA"), QStringLiteral("KG")},
                                     {QStringLiteral("cest"), QStringLiteral("0100100")},
                                     {QStringLiteral("gtin"), QStringLiteral("7891234567895")},
                                     {QStringLiteral("VALOR UNITARIO"), 100}});
  testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA"),
                         [](registers::FichaServico& v) { v.valor[1] = QStringLiteral("40"); });
  f->escreve(11, QStringLiteral("100"));
  f->m[6]->setText(QStringLiteral("2"));
  // The code goes in through sai, not escreve, because the test needs the product's data brought
  // into the boxes as it is when a user types the code.
  sai(10, QStringLiteral("EX001"));
  roda(1);
  f->m[6]->setText(QStringLiteral("1"));
  sai(10, QStringLiteral("10001"));
  f->CH1->setChecked(true);
  f->Ok_Click();
  roda(1);
  const db::RecordSet rs = bnc1().query(
      QStringLiteral("SELECT [CODIGO DO PRODUTO], UN, NCM, CEST, gtin, impncm FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
  // An assertion that stops the test, since the loop below builds one text per row and the
  // comparison expects exactly two.
  ASSERT_EQ(rs.count(), 2);
  QStringList r;
  for (int i = 0; i < rs.count(); ++i) {
    QStringList c;
    for (int k = 0; k < 6; ++k) c << db::toText(rs.valueAt(i, k));
    r << c.join(u'|');
  }
  // The service row has UN as its unit, empty NCM, CEST and GTIN, and a rate of 0. Any of the
  // product's values showing up in the second text means a box was not cleared between the two
  // lines.
  EXPECT_EQ(r, (QStringList{"EX001|KG|84241000|0100100|7891234567895|13.45", "10001|UN||||0"}));

  // The product's code typed, then the service's over it before the line is added.
  semlinhas();
  f->m[6]->setText(QStringLiteral("2"));
  sai(10, QStringLiteral("EX001"));
  // Confirms that the product did fill the NCM and unit boxes. Without this the emptiness checked
  // after the service is typed would prove nothing.
  EXPECT_EQ(f->texto(48) + u'|' + f->texto(42), QStringLiteral("84241000|KG"));
  sai(10, QStringLiteral("10001"));
  f->CH1->setChecked(true);
  f->Ok_Click();
  // The unit box is empty here, yet the stored row below has UN: the default unit is supplied when
  // the row is written and not shown in the box beforehand.
  EXPECT_EQ(f->texto(48) + u'|' + f->texto(42) + u'|' + f->texto(30) + u'|' + f->texto(62) + u'|' + mt(64),
            QStringLiteral("||||0"));
  roda(1);
  const db::RecordSet servico = bnc1().query(QStringLiteral("SELECT UN, NCM FROM [MOVIMENTO VENDAS NOTAS]"));
  ASSERT_EQ(servico.count(), 1);
  EXPECT_EQ(db::toText(servico.valueAt(0, 0)) + u'|' + db::toText(servico.valueAt(0, 1)), QStringLiteral("UN|"));
}

TEST_F(Item, TheLineTotalIsThePriceTimesTheQuantityToFourDecimals) {
  soitem = true;  // the instalments write m(15) after the totals
  // 0,00004 is reduced to four decimals before it is multiplied. It becomes 0,0000 and the total
  // is 0,00; multiplying first would give 0,04. The 9 typed in the total box must be overwritten.
  lanca({}, {}, {{6, "0,00004"}, {16, "1000"}, {15, "9"}});
  EXPECT_EQ(mt(15), QStringLiteral("0,00"));
  lanca({}, {}, {{6, "2"}, {16, "12,5"}});
  EXPECT_EQ(mt(15), QStringLiteral("25,00"));
  // A complementary NF-e keeps the typed total.
  f->Combo7->setCurrentIndex(1);
  // 2 × 12,5 is 25,00, so finding 7,77 afterwards shows that the computed total did not replace
  // the typed one.
  lanca({}, {}, {{6, "2"}, {16, "12,5"}, {15, "7,77"}});
  EXPECT_EQ(mt(15), QStringLiteral("7,77"));
}

// Each case types a line and checks the boxes the item phase fills from the product, its NCM and
// the note's nature. The stored row is then compared with the boxes, so that screen and table
// cannot drift apart.
TEST_F(Item, AProductLineGetsItsTaxData) {
  soitem = true;
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("TUBO"), [](registers::FichaProduto& p) {
    p.empenho = QStringLiteral("12345678");
    p.ipi = QStringLiteral("10");
  });
  testsupport::umproduto(QStringLiteral("00002"), QStringLiteral("VALVULA"), [](registers::FichaProduto& p) {
    p.empenho = QStringLiteral("87654321");
    p.substituicao = true;
  });
  testsupport::umproduto(QStringLiteral("l123"), QStringLiteral("LUVA"), [](registers::FichaProduto& p) {
    p.empenho = QStringLiteral("12345678");
    p.ipi = QStringLiteral("5");
    p.tributavel = QStringLiteral("50");
  });
  // Registered without an NCM for the last part of the test, where the warning must appear.
  testsupport::umproduto(QStringLiteral("00004"), QStringLiteral("SEM NCM"));
  ncm(QStringLiteral("12345678"), {}, 10.0);
  // A null rate must count as zero: the ST cases, whose product has this NCM, expect 0 in box 64
  // and 0,00 in box 65.
  ncm(QStringLiteral("87654321"), {}, QVariant());
  // The rate that reaches box 34, from which the ICMS-ST is computed.
  f->estado.aliquotas.aliquotaicmsst = 18;
  const struct {
    const char* nome;
    const char* codigo;
    const char* natureza;
    // The ICMS credit rate is taken off the ST rate. On a base of 100, 18 % less 12 % leaves 6,00,
    // and a credit of 20 % gives -2,00: the result is not held at zero.
    double credito;
    // With this on, the IPI rate typed in box 38 wins over the product's. The 7 typed stays
    // although product 00001 has 10, and 10,00 × 7 % gives 0,70.
    bool epp;
    // In the discount case 2 × 50 is 100. The 10 in box 67 lowers the ICMS base to 90,00, but the
    // IPI base stays at 100,00 and so does the line total.
    std::vector<std::pair<int, const char*>> caixas;
    // For l123 the taxable share of 50 % halves the ICMS base, 20 to 10,00, while the IPI is still
    // 5 % of the full 20,00. For the unregistered nature even the rates typed in boxes 7 and 8 go
    // back to 0.
    std::vector<std::pair<int, const char*>> depois;
  } casos[] = {
      {"discount",
       "00001",
       "5102",
       12,
       false,
       {{6, "2"}, {16, "50"}, {7, "18"}, {67, "10"}},
       {{32, "90,00"}, {38, "10"}, {37, "100,00"}, {39, "10,00"}, {64, "10"}, {65, "10,00"}, {15, "100,00"}}},
      {"st",
       "00002",
       "5102",
       12,
       false,
       {{6, "1"}, {16, "100"}, {35, "100"}},
       {{34, "18"}, {36, "6,00"}, {64, "0"}, {65, "0,00"}}},
      {"st credit over it", "00002", "5102", 20, false, {{6, "1"}, {16, "100"}, {35, "100"}}, {{36, "-2,00"}}},
      {"nature not registered",
       "00001",
       "5999",
       12,
       false,
       {{6, "2"}, {16, "50"}, {7, "18"}, {8, "5"}},
       {{32, "0,00"}, {33, "0,00"}, {37, "0,00"}, {38, "0"}, {39, "0,00"}, {7, "0"}, {8, "0"}}},
      {"small business keeps its ipi rate",
       "00001",
       "5102",
       12,
       true,
       {{6, "1"}, {16, "10"}, {38, "7"}},
       {{38, "7"}, {37, "10,00"}, {39, "0,70"}}},
      {"lower-case l is a product",
       "l123",
       "5102",
       12,
       false,
       {{6, "2"}, {16, "10"}, {7, "10"}},
       {{38, "5"}, {32, "10,00"}, {37, "20,00"}, {39, "1,00"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    semlinhas();
    prepara();
    // Set after prepara and before the run, as the routine reads the credit rate while it computes
    // the line.
    f->estado.aliquotas.creditoicms = c.credito;
    common::empresa().empresaepp = c.epp;
    f->escreve(47, QString::fromLatin1(c.natureza));
    linha(QString::fromLatin1(c.codigo), QStringLiteral("LINHA"));
    for (const auto& [i, v] : c.caixas) f->m[i]->setText(QString::fromUtf8(v));
    roda(1);
    for (const auto& [i, v] : c.depois) EXPECT_EQ(mt(i), QString::fromUtf8(v)) << " m(" << i << ")";
    // The ICMS of the row is its base's.
    const db::RecordSet rs = bnc1().query(QStringLiteral("SELECT valoricms, bcicm FROM [MOVIMENTO VENDAS NOTAS]"));
    ASSERT_EQ(rs.count(), 1);
    EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(0, 0)), fiscal::numerodacaixa(mt(33)));
    EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(0, 1)), fiscal::numerodacaixa(mt(32)));
    // Checked for this case alone: 90,00 × 18 % is 16,20, so the ICMS follows the discounted base.
    if (std::string(c.nome) == "discount") {
      EXPECT_EQ(mt(33), QStringLiteral("16,20"));
    }
    // The taxable share is kept in the form's state and not in a box. It must return to 100 for
    // products without one, or the 50 of l123 would halve the base of a later line.
    EXPECT_DOUBLE_EQ(f->estado.aliquotas.percentualtributavel, std::string(c.codigo) == "l123" ? 50 : 100);
  }
  // A product without an NCM on an NF-e is told, and the line still goes in.
  semlinhas();
  // Empties the NCM box so that no code from an earlier line can stand in for the missing one and
  // suppress the warning.
  f->escreve(48, QString());
  h.dialogs().expectMessage(SemNcm, ui::ScriptedDialogs::Contains);
  lanca(QStringLiteral("00004"), QStringLiteral("SEM NCM"), {{6, "1"}, {16, "10"}});
  EXPECT_EQ(linhas(), QStringList{"00004 SEM NCM 1 10 10"});
}

// An item whose IPI the note's IPI situation does not bill (53) is refused
// at the item, the message naming the boxes to change; under a taxed
// situation it goes in.
TEST_F(Item, AnIpiTheNotesSituationDoesNotBillIsRefusedAtTheItem) {
  soitem = true;
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("TUBO"), [](registers::FichaProduto& p) {
    p.empenho = QStringLiteral("12345678");
    p.ipi = QStringLiteral("10");
  });
  ncm(QStringLiteral("12345678"), {}, 10.0);
  f->escreve(47, QStringLiteral("5102"));
  // The IPI here is 10 % of 100, so there is an amount to bill in both rounds and the situation
  // alone decides the outcome.
  for (const char* situacao : {"53 - Saída não tributada", "50 - Saída tributada"}) {
    SCOPED_TRACE(situacao);
    f->cstipi->addItem(QString::fromUtf8(situacao));
    f->cstipi->setCurrentIndex(f->cstipi->count() - 1);
    const bool tributada = QByteArray(situacao).startsWith("50");
    if (!tributada)
      h.dialogs().expectMessage(QStringLiteral("(caixa \"Val IPI\"), mas a situação tributária do IPI da nota, \"53 - Saída "
                                               "não tributada\" (caixa \"CstIPI\"), não cobra IPI"),
                                ui::ScriptedDialogs::Contains);
    lanca(QStringLiteral("00001"), QStringLiteral("TUBO"), {{6, "1"}, {16, "100"}});
    // Refusal means that no row is written at all, not a row with its IPI removed.
    EXPECT_EQ(linhas(), tributada ? QStringList{"00001 TUBO 1 100 100"} : QStringList());
    prepara();
  }
}

TEST_F(Item, TheComputedAmountsShowAsMoneyAndAreStoredAsComputed) {
  soitem = true;
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("TUBO"), [](registers::FichaProduto& p) {
    p.empenho = QStringLiteral("12345678");
    p.ipi = QStringLiteral("10");
    p.substituicao = true;
  });
  ncm(QStringLiteral("12345678"), {}, 10.0);
  f->estado.aliquotas.aliquotaicmsst = 18;
  f->estado.aliquotas.creditoicms = 12;
  // The price typed; the IPI base and value, the ICMS base and value, the
  // ICMS-ST (6 % of the ST base typed as the price), the interstate base
  // and the approximate tax computed from it.
  const struct {
    // The price is also typed as the ST base in box 35, and the quantity is 1, so each expected
    // amount is a plain percentage of it. For 125,5 that is 12,55 of IPI, 22,59 of ICMS and 7,53
    // of ICMS-ST.
    const char* preco;
    const char* ipi;      // m(37) m(39)
    const char* icms;     // m(32) m(33)
    const char* st;       // m(36)
    const char* imposto;  // m(76) m(65)
    // Gives the stored ST amount independently of the box. For 0,1235 the 6 % is 0,00741, kept as
    // 74 ten-thousandths; the box shows 0,0074 and does not round it to 0,01.
    qint64 valoricmsst;   // stored, in ten-thousandths
  } casos[] = {
      {"125,5", "125,50 12,55", "125,50 22,59", "7,53", "125,50 12,55", 75300},
      {"175", "175,00 17,50", "175,00 31,50", "10,50", "175,00 17,50", 105000},
      {"1234,5", "1.234,50 123,45", "1.234,50 222,21", "74,07", "1.234,50 123,45", 740700},
      {"0,1235", "0,12 0,01", "0,12 0,02", "0,0074", "0,12 0,01", 74},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.preco);
    semlinhas();
    prepara();
    f->escreve(47, QStringLiteral("5102"));
    linha(QStringLiteral("00001"), QStringLiteral("TUBO"));
    campos({{6, "1"}, {16, c.preco}, {35, c.preco}, {7, "18"}, {75, "12"}});
    roda(1);
    EXPECT_EQ(mt(37) + u' ' + mt(39), QString::fromUtf8(c.ipi));
    EXPECT_EQ(mt(32) + u' ' + mt(33), QString::fromUtf8(c.icms));
    EXPECT_EQ(mt(36), QString::fromUtf8(c.st));
    EXPECT_EQ(mt(76) + u' ' + mt(65), QString::fromUtf8(c.imposto));
    // The row holds the amounts the boxes show.
    const db::RecordSet rs =
        bnc1().query(QStringLiteral("SELECT bcipi, valoripi, valoricmsst, vBCUFDest, valoimpncm FROM [MOVIMENTO VENDAS NOTAS]"));
    ASSERT_EQ(rs.count(), 1);
    // Pairs a column of the query with the box it must equal. The bases are stored as shown too:
    // for a price of 0,1235, bcipi holds 0,12.
    for (const auto& [coluna, caixa] : {std::pair{0, 37}, {1, 39}, {2, 36}, {3, 76}, {4, 65}})
      EXPECT_EQ(db::toMoney(rs.valueAt(0, coluna)), fiscal::moedarequerida(mt(caixa))) << caixa;
    // The loop above compares the row with the box, so an error common to both would pass it. This
    // check compares the row with a fixed number.
    EXPECT_EQ(db::toMoney(rs.valueAt(0, 2)), db::Money::fromRaw(c.valoricmsst));
  }
}

// The swap needs both setting 23 and "(NOVO)" in capitals in the description. With the setting
// off, or with "(novo)", the row keeps the service's code 10001.
TEST_F(Item, AServiceMarkedNewBecomesItsProductUnderTheRechargeSetting) {
  soitem = true;
  // The relacionado field names the product that takes the service's place.
  testsupport::umservico(QStringLiteral("10001"), QStringLiteral("EXTINTOR"),
                         [](registers::FichaServico& v) { v.relacionado = QStringLiteral("00009"); });
  testsupport::umproduto(QStringLiteral("00009"), QStringLiteral("EXTINTOR NOVO"), [](registers::FichaProduto& p) {
    p.ipi = QStringLiteral("10");
    p.gtin = QStringLiteral("7891234567895");
  });
  const struct {
    const char* descricao;
    bool ajuste;
    const char* codigo;
  } casos[] = {{"EXTINTOR (NOVO)", true, "00009"}, {"EXTINTOR (NOVO)", false, "10001"}, {"EXTINTOR (novo)", true, "10001"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.descricao) + (c.ajuste ? " on" : " off"));
    semlinhas();
    prepara();
    ajuste(23, c.ajuste);
    // Product 00009 has no NCM, so once the swap has happened the line gets the same warning as
    // any other product without one.
    if (std::string(c.codigo) == "00009") h.dialogs().expectMessage(SemNcm, ui::ScriptedDialogs::Contains);
    lanca(QStringLiteral("10001"), QString::fromUtf8(c.descricao), {{6, "2"}, {16, "10"}});
    EXPECT_EQ(linhas().value(0).section(u' ', 0, 0), QString::fromLatin1(c.codigo));
    if (std::string(c.codigo) == "00009") {
      // The IPI base is the quantity times the price.
      EXPECT_EQ(mt(37), QStringLiteral("20,00"));
      // The product's own 10 % applied to 20,00: after the swap the tax data comes from the
      // product and not from the service that was typed.
      EXPECT_EQ(mt(39), QStringLiteral("2,00"));
      EXPECT_EQ(f->texto(62), QStringLiteral("7891234567895"));
    }
  }
  // On a service invoice the swapped product is then dropped.
  nfse();
  semlinhas();
  ajuste(23, true);
  // The warning is expected although the line does not go in, because the service has already
  // become a product by then.
  h.dialogs().expectMessage(SemNcm, ui::ScriptedDialogs::Contains);
  lanca(QStringLiteral("10001"), QStringLiteral("EXTINTOR (NOVO)"), {{6, "1"}, {16, "10"}});
  EXPECT_TRUE(linhas().isEmpty());
}

// Products are refused, and so is L1234, which has five characters as 00001 has, while L12 goes
// in. A service is refused when setting 21 is on, or when setting 23 is on and it is a recharge,
// here written in lower case.
TEST_F(Item, AServiceInvoiceDropsTheLinesItDoesNotCarry) {
  nfse();
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("TUBO"));
  const struct {
    const char* codigo;
    const char* descricao;
    int ajuste;  // the setting on, 0 none
    bool entra;
  } casos[] = {{"00001", "TUBO", 0, false},        {"L1234", "LIVRE", 0, false},     {"L12", "LIVRE", 0, true},
               {"10001", "recarga po", 23, false}, {"10001", "INSPECAO", 21, false}, {"10001", "INSPECAO", 0, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    semlinhas();
    // Writes both settings in each case, so that the one switched on by the case before does not
    // stay on.
    for (int i : {21, 23}) ajuste(i, i == c.ajuste);
    lanca(QString::fromLatin1(c.codigo), QString::fromLatin1(c.descricao), {{6, "1"}, {16, "10"}});
    EXPECT_EQ(linhas().size(), c.entra ? 1 : 0);
  }
}

// Enters the same product twice and answers the questions asked on the second entry. The first
// line is 1 × 10 and the second 2 × 12, so the quantity, price and total show which values were
// kept.
TEST_F(Item, ATwinLineIsAddedChangedRaisedOrDropped) {
  testsupport::umproduto(QStringLiteral("00001"), QStringLiteral("TUBO"),
                         [](registers::FichaProduto& p) { p.empenho = QStringLiteral("12345678"); });
  ncm(QStringLiteral("12345678"), {}, 0.0);
  const QString pergunta =
      QStringLiteral("Itém..: 00001 - TUBO\rJá Existe Um Itém Lançado com Este Código!\rDeseja Adicionar + Um?");
  const struct {
    const char* nome;
    // One answer per question, in the order asked. A yes ends the questions, so just as many are
    // scripted as the path reaches.
    std::vector<int> respostas;
    // Adding the quantity gives 1 + 2 = 3, but at the new price of 12, so the total is 36 and not
    // the 34 of the two lines summed.
    QStringList linhas;
    // Holds the answer to the first question alone: 6 is yes, 7 no and 2 cancel. It stays 7 when a
    // later question is answered yes.
    int respostaduplicado;
    bool fim;  // the run ended there
  } casos[] = {
      {"yes", {ui::vbYes}, {"00001 TUBO 1 10 10", "00001 TUBO 2 12 24"}, 6, false},
      {"no, change it", {ui::vbNo, ui::vbYes}, {"00001 TUBO 2 12 24"}, 7, false},
      {"no, no, add the quantity", {ui::vbNo, ui::vbNo, ui::vbYes}, {"00001 TUBO 3 12 36"}, 7, false},
      {"no, no, no", {ui::vbNo, ui::vbNo, ui::vbNo}, {"00001 TUBO 1 10 10"}, 7, true},
      {"cancel", {ui::vbCancel}, {"00001 TUBO 1 10 10"}, 2, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    semlinhas();
    lanca(QStringLiteral("00001"), QStringLiteral("TUBO"), {{6, "1"}, {16, "10"}});
    h.dialogs().expectQuestion(pergunta).answer(c.respostas[0]);
    if (c.respostas.size() > 1) h.dialogs().expectQuestion(QStringLiteral("Deseja Alterá-lo?")).answer(c.respostas[1]);
    if (c.respostas.size() > 2)
      h.dialogs().expectQuestion(QStringLiteral("Deseja Acrescentar Somente a Quantidade?")).answer(c.respostas[2]);
    // Forgets the calls of the first line, so an empty list afterwards means that the second run
    // stopped before its totals.
    iniciadas.clear();
    lanca(QStringLiteral("00001"), QStringLiteral("TUBO"), {{6, "2"}, {16, "12"}});
    EXPECT_EQ(linhas(), c.linhas);
    EXPECT_EQ(f->respostaduplicado, c.respostaduplicado);
    EXPECT_EQ(iniciadas.isEmpty(), c.fim);
    // An abandoned run keeps stage 1, while a completed one goes back to 0.
    EXPECT_EQ(s.etapa, c.fim ? 1 : 0);
    // Three refusals also clear the line's boxes. This is checked for that path only.
    if (std::string(c.nome) == "no, no, no") {
      EXPECT_EQ(f->texto(10) + f->texto(19) + u'|' + mt(6) + u'|' + mt(16) + u'|' + mt(66), QStringLiteral("|0|0,00|0,00"));
    }
  }
}

// The run ends with the grid on all the note's items, whatever search the
// line's steps left it on.
TEST_F(Item, TheGridShowsEveryItemOfTheNoteAfterALine) {
  for (const char* codigo : {"00001", "00002"})
    testsupport::umproduto(QString::fromLatin1(codigo), QStringLiteral("TUBO"),
                           [](registers::FichaProduto& p) { p.empenho = QStringLiteral("12345678"); });
  ncm(QStringLiteral("12345678"), {}, 0.0);
  lanca(QStringLiteral("00001"), QStringLiteral("TUBO"), {{6, "1"}, {16, "10"}});
  lanca(QStringLiteral("00002"), QStringLiteral("CANO"), {{6, "1"}, {16, "5"}});
  ASSERT_EQ(linhas().size(), 2);
  // linhas reads the table, so it cannot show what the grid holds. Had the grid been left on the
  // search for the last code, it would count 1 here.
  EXPECT_EQ(f->Movimentos->recordset().count(), 2);
}

// The description is part of the twin search. The stored text is "M.O INSPECAO" and the one sought
// is "INSPECAO", so the two differ; adding the prefix before the search would make them equal and
// raise the question.
TEST_F(Item, TheLabourPrefixComesAfterTheTwinSearch) {
  soitem = true;
  ajuste(10, true);
  lanca(QStringLiteral("10001"), QStringLiteral("INSPECAO"), {{6, "1"}, {16, "10"}});
  EXPECT_EQ(f->texto(19), QStringLiteral("M.O INSPECAO"));
  // The second entry is sought as typed, before its prefix: no twin.
  lanca(QStringLiteral("10001"), QStringLiteral("INSPECAO"), {{6, "1"}, {16, "10"}});
  EXPECT_EQ(linhas(), (QStringList{"10001 M.O INSPECAO 1 10 10", "10001 M.O INSPECAO 1 10 10"}));
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
}

// Box 49 already holds 1990 characters. Five more go in and six are refused, so the line is turned
// away at 1996, a little before the sum of the two texts reaches 2000. With provedornfse at 1 the
// same six characters are accepted.
TEST_F(Item, AServiceInvoiceDescriptionStaysWithin2000Characters) {
  const QString texto = QString(1990, u'A');
  const struct {
    int provedor;
    const char* descricao;
    bool entra;
  } casos[] = {{0, "ABCDE", true}, {0, "ABCDEF", false}, {1, "ABCDEF", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.descricao) + " " + std::to_string(c.provedor));
    nfse();
    semlinhas();
    // The company data is shared, so the value is written in each case, zero included.
    common::empresa().provedornfse = qint16(c.provedor);
    f->escreve(49, texto);
    if (!c.entra)
      h.dialogs().expectMessage(QStringLiteral("O lançamento deste item irá ultrapassar"), ui::ScriptedDialogs::Contains);
    lanca(QStringLiteral("L1"), QString::fromLatin1(c.descricao), {{6, "1"}, {16, "10"}});
    EXPECT_EQ(linhas().size(), c.entra ? 1 : 0);
  }
}

// Adds a service, 60001, made of two materials: one unit of 00011 at 30 and half a unit of 00012
// at 20. One unit of the service therefore contains 30 + 10 = 40 of materials, the figure behind
// the prices expected below.
class Componentes : public Item {
 protected:
  void SetUp() override {
    Item::SetUp();
    reabre(1);
    soitem = true;
    testsupport::umproduto(QStringLiteral("00011"), QStringLiteral("PO QUIMICO"),
                           [](registers::FichaProduto& p) { p.unitario = QStringLiteral("30,00"); });
    testsupport::umproduto(QStringLiteral("00012"), QStringLiteral("VALVULA"),
                           [](registers::FichaProduto& p) { p.unitario = QStringLiteral("20,00"); });
    registers::adicionacomponente(bnc(), QStringLiteral("60001"), QStringLiteral("00011"), QStringLiteral("PO"), false);
    registers::adicionacomponente(bnc(), QStringLiteral("60001"), QStringLiteral("00012"), QStringLiteral("VALV"), false);
    // The half unit tells quantity from price: two services need 2 × 0,5 = 1 valve, and each
    // service's price drops by 10 and not by 20.
    registers::alteraquantidade(bnc(), QStringLiteral("60001"), QStringLiteral("00012"), 0.5);
  }
  // The extra service 60001, 2 × 100, split when asked.
  void divide(const QString& descricao = QStringLiteral("MANUTENCAO"), int perguntas = 1) {
    // The questions must be scripted before the line is entered, since the run asks them while
    // lanca is executing.
    for (int i = 0; i < perguntas; ++i) h.dialogs().expectQuestion(Desfragmentar + QStringLiteral("60001")).answer(ui::vbYes);
    lanca(QStringLiteral("60001"), descricao, {{6, "2"}, {16, "100"}});
  }
  // Puts material 00011 on the note before the split, written straight to the table so that no
  // item run takes place. Note number, type and company match the open form, so the routine finds
  // the row as one of this note's.
  void jalancado() {
    f->escreve(11, QStringLiteral("100"));
    bnc1().execute(
        QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], "
                       "QUANTIDADE, [VALOR UNITÁRIO], total, cnpj) VALUES ('100', ?, '00011', 'PO QUIMICO', 3, 30, 90, ?)"),
        {s.tiponota, common::empresa().cnpjempresa});
  }
};

TEST_F(Componentes, AnExtraServiceIsSplitIntoItsMaterials) {
  divide();
  // 100 less 40 of materials leaves 60 for each unit of the service.
  EXPECT_EQ(mt(16), QStringLiteral("R$ 60,00"));
  EXPECT_EQ(mt(66), QStringLiteral("R$ 60,00"));
  EXPECT_EQ(mt(15), QStringLiteral("200,00"));
  // The materials are written before the service. The service's total stays at 200 although its
  // price is now 60: 2 × 60 plus the 60 and 20 of the materials makes up the same 200.
  EXPECT_EQ(linhas(), (QStringList{"00011 PO QUIMICO 2 30 60", "00012 VALVULA 1 20 20", "60001 MANUTENCAO 2 60 200"}));
}

// The existing 3 units become 5 and the total 150, without the twin question. The run then still
// has to insert the valve and lower the price by both materials.
TEST_F(Componentes, AMaterialOnTheNoteIsRaisedAndTheSplitGoesOn) {
  jalancado();
  divide();
  EXPECT_EQ(linhas(), (QStringList{"00011 PO QUIMICO 5 30 150", "00012 VALVULA 1 20 20", "60001 MANUTENCAO 2 60 200"}));
  EXPECT_EQ(mt(16), QStringLiteral("R$ 60,00"));
}

TEST_F(Componentes, OnlyTheComponentsThatGetALineLowerThePrice) {
  const struct {
    const char* nome;
    // Modes 3 and 4 insert no component lines. In mode 3 a material already on the note is still
    // raised, and then just its 30 comes off the price: 100 becomes 70, the valve's 10 staying in.
    int modo;
    bool jalancado;
    // A material with a null NIVEL gets no line, and its 10 stays in the service's price, hence 70
    // and not 60.
    bool semgrupo;  // the valve's NIVEL null
    // Setting 21 stops the split from touching the note even in mode 1: the row already there
    // keeps its 3 units and the price stays 100.
    bool servicosprodutos;
    QStringList linhas;  // the component lines
    // The "R$" appears when the split has rewritten the price; an untouched price keeps its plain
    // form.
    const char* preco;
  } casos[] = {
      {"nf-e", 3, false, false, false, {}, "100,00"},
      {"nf-e with the material on the note", 3, true, false, false, {"00011 PO QUIMICO 5 30 150"}, "R$ 70,00"},
      {"service invoice", 4, false, false, false, {}, "100,00"},
      {"services as goods", 1, true, false, true, {"00011 PO QUIMICO 3 30 90"}, "100,00"},
      {"material without a group", 1, false, true, false, {"00011 PO QUIMICO 2 30 60"}, "R$ 70,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.modo == 4)
      nfse();
    else
      reabre(c.modo);
    semlinhas();
    ajuste(21, c.servicosprodutos);
    // Writes the group back to "00" in the cases that need one, as the product register keeps its
    // contents from case to case.
    bnc().execute(QStringLiteral("UPDATE MATERIAIS SET NIVEL = ? WHERE [CODIGO DO PRODUTO] = '00012'"),
                  {c.semgrupo ? QVariant() : QVariant(QStringLiteral("00"))});
    if (c.jalancado) jalancado();
    divide();
    EXPECT_EQ(linhas(QStringLiteral("60001")), c.linhas);
    EXPECT_EQ(mt(16), QString::fromLatin1(c.preco));
  }
}

TEST_F(Componentes, TheSettingSplitsWithoutAskingAndNoSaysNo) {
  ajuste(12, true);
  // No question is scripted, and s.resposta must still end as yes, just as if the user had agreed.
  divide({}, 0);
  EXPECT_EQ(linhas().size(), 3);
  EXPECT_EQ(s.resposta, ui::vbYes);
  ajuste(12, false);
  semlinhas();
  h.dialogs().expectQuestion(Desfragmentar + QStringLiteral("60001")).answer(ui::vbNo);
  lanca(QStringLiteral("60001"), QStringLiteral("MANUTENCAO"), {{6, "2"}, {16, "100"}});
  EXPECT_EQ(linhas(), QStringList{"60001 MANUTENCAO 2 100 200"});
}

// The second pass raises the rows of the first instead of adding new ones: 2 becomes 4 and 1
// becomes 2. The price falls by 40 twice, from 100 to 60 to 20, and the total stays 200.
TEST_F(Componentes, ARechargeExtraServiceIsSplitTwice) {
  divide(QStringLiteral("Rec PO 4KG"), 2);
  EXPECT_EQ(linhas(), (QStringList{"00011 PO QUIMICO 4 30 120", "00012 VALVULA 2 20 40", "60001 Rec PO 4KG 2 20 200"}));
  EXPECT_EQ(mt(16), QStringLiteral("R$ 20,00"));
}

TEST_F(Componentes, ANewLineTakesItsMaterialsTaxes) {
  f->estado.aliquotas.aliquotaicms = 18;
  testsupport::umproduto(QStringLiteral("00013"), QStringLiteral("CILINDRO"), [](registers::FichaProduto& p) {
    p.unitario = QStringLiteral("10,00");
    p.ipi = QStringLiteral("10");
    p.tributavel = QStringLiteral("80");
  });
  registers::adicionacomponente(bnc(), QStringLiteral("60002"), QStringLiteral("00013"), QStringLiteral("CIL"), false);
  for (bool tributavel : {true, false}) {
    SCOPED_TRACE(tributavel);
    semlinhas();
    prepara();
    // The nature's first flag decides whether the component line is taxed: IMPOSTO is 18 when it
    // is on and 0 when it is off, with the taxable share at 80 or back at 100.
    f->estado.flagsnatureza[0] = tributavel;
    // Box 47 holds only blanks, so the line's cfop has to come from box 13, the 5933 set next.
    f->escreve(47, QStringLiteral("  "));
    f->escreve(13, QStringLiteral("5933"));
    h.dialogs().expectQuestion(Desfragmentar + QStringLiteral("60002")).answer(ui::vbYes);
    lanca(QStringLiteral("60002"), QStringLiteral("CARGA"), {{6, "1"}, {16, "100"}});
    const db::RecordSet rs = bnc1().query(
        QStringLiteral("SELECT IMPOSTO, cfop, cnpj FROM [MOVIMENTO VENDAS NOTAS] WHERE [CODIGO DO PRODUTO] = '00013'"));
    ASSERT_EQ(rs.count(), 1);
    EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(0, 0)), tributavel ? 18 : 0);
    EXPECT_EQ(db::toText(rs.valueAt(0, 1)), QStringLiteral("5933"));
    EXPECT_EQ(db::toText(rs.valueAt(0, 2)), common::empresa().cnpjempresa);
    EXPECT_EQ(mt(38), QStringLiteral("10"));
    // The service's IPI base is what is left after the split, 100 - 10 = 90, and the material's
    // rate of 10 % on it gives 9,00.
    EXPECT_EQ(mt(37), QStringLiteral("R$ 90,00"));
    EXPECT_EQ(mt(39), QStringLiteral("9,00"));
    EXPECT_DOUBLE_EQ(f->estado.aliquotas.percentualtributavel, tributavel ? 80 : 100);
  }
}

// Contrasts two kinds of error. A wrong type in a box abandons the run, leaving stage 1; a fault
// while the row's steps run is reported under the title gravdata and the run carries on to stage
// 0.
TEST_F(Item, AFailureEndsTheRunAndTheRowsStepsAreToldAndPassed) {
  // A box that is no number ends the run: no totals, etapa kept, the timer off.
  h.dialogs().expectQuestion(QStringLiteral("Erro.: 13 na linha : 0 - Tipos incompatíveis"));
  iniciadas.clear();
  lanca(QStringLiteral("00001"), QStringLiteral("TUBO"), {{6, "dois"}, {16, "10"}});
  EXPECT_TRUE(iniciadas.isEmpty());
  EXPECT_EQ(s.etapa, 1);
  EXPECT_FALSE(f->Timer1->isEnabled());
  // Must stop the test on failure, because last() on an empty list is not valid.
  ASSERT_EQ(h.dialogs().shown().size(), 1);
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Rtimer"));
  // A service invoice's list item without a blank is told and the line goes in.
  reabre(4);
  f->Combo1->addItem(QStringLiteral("1401"));
  f->Combo1->setCurrentIndex(f->Combo1->count() - 1);
  h.dialogs().expectQuestion(
      QStringLiteral("erro na linha :830 - a linha não tem o item da lista de serviços: escolha-o na lista abaixo de "
                     "\"Selecionar Observações\" (o botão \"...\" ao lado dele cadastra os itens)"));
  lanca(QStringLiteral("L1"), QStringLiteral("LIVRE"), {{6, "1"}, {16, "10"}});
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("gravdata"));
  EXPECT_EQ(linhas(), QStringList{"L1 LIVRE 1 10 10"});
  EXPECT_EQ(s.etapa, 0);
}

// On a yes just the word RECARGA is replaced and the rest of the description is kept. In both
// cases the line goes in and s.resposta holds the answer given.
TEST_F(Item, ARechargeLineMayBecomeMaintenance) {
  ajuste(11, true);
  for (int resposta : {ui::vbYes, ui::vbNo}) {
    semlinhas();
    h.dialogs().expectQuestion(QStringLiteral("Deseja Substituir Recarga por Manutenção?")).answer(resposta);
    lanca(QStringLiteral("10001"), QStringLiteral("RECARGA PO 4KG"), {{6, "1"}, {16, "10"}});
    EXPECT_EQ(linhas().value(0), resposta == ui::vbYes ? QStringLiteral("10001 MANUTENÇÃO PO 4KG 1 10 10")
                                                       : QStringLiteral("10001 RECARGA PO 4KG 1 10 10"));
    EXPECT_EQ(s.resposta, resposta);
  }
}

}  // namespace
}  // namespace testpedidos
