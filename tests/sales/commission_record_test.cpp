// The commission entries: the entry table, the entries a saved note
// writes (per instalment and per note) with their error boxes, the
// recomputation of a stored note's entry, the entry made from a
// receivable and the report rows of the separation by quote.

#include "sales/commission_record.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "core/schema_update.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/product_record.h"
#include "sales/vendedor_record.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/held_lock.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

using db::Money;

// Expects a literal written with a decimal point and no thousands separator, such as "518.1347",
// unlike the form texts in nota(), which read "1.000,00". The parse result is dereferenced
// unchecked, so a text that does not parse has no value to give.
Money dinheiro(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

// Fixture for both ways an entry is made: calculacomissaonota() works from the form fields that
// nota() fills, and recalcula() works from a header that notaguardada() has stored. Both write
// [COMISSOES DE VENDA], which the tests read back through entradas(), while failures surface as
// dialogs read through caixas().
class Comissao : public testsupport::DbTest {
 protected:
  FormHarness h;
  // A reference to the program's shared settings, not a copy: what ajusta() writes here is what
  // the code under test reads. The values outlive one test, which is why SetUp writes a known set
  // again each time.
  common::SystemSettings& cfg = common::configuracoes();
  // The work area the calculation fills and the margin tests inspect. It is reused from call to
  // call within a test, so its figures are those of the last calculation.
  sales::TrabalhoComissao w;

  void SetUp() override {
    DbTest::SetUp();
    // The tables have to exist before vendedor() and cliente() below write their rows. [COMISSOES
    // DE VENDA] is listed under two databases, mestre1 and mestre, and the column test checks it
    // through two connections.
    testsupport::installProgramTables({{"mestre1", "COMISSOES DE VENDA"},
                                       {"mestre1", "PAGAMENTOS DE COMISSOES"},
                                       {"mestre", "COMISSOES DE VENDA"},
                                       {"mestre1", "VENDEDOR"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "NOTAS"},
                                       {"mestre1", "NOTAS1"},
                                       {"mestre1", "NFCE"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS1"},
                                       {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"},
                                       {"mestre1", "MATERIAIS"},
                                       {"mestre1", "AGRUPA COMPONENTES"},
                                       {"mestre1", "CONTAS A RECEBER"},
                                       {"mestre2", "COMISSOES"},
                                       {"mestre2", "RELATORIO COMISSOES"},
                                       {"SENHAS", "MULTAS"}});
    // Several tests provoke error boxes on purpose and compare their texts afterwards, so a box
    // must not count as a failure by itself. Tests that expect none assert that caixas() is empty.
    h.dialogs().setStrict(false);
    // The company in hand, the installation's one.
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    // Maximum discount 10 and step 0.5 for products and services; the
    // note number keeps six digits.
    ajusta({{6, 10.0}, {7, 0.5}, {8, 10.0}, {9, 0.5}, {16, false}, {17, 0.0}, {18, 0.0}, {24, false}, {54, 6.0}});
    // Five per cent on products and on services is the rate behind most of the expected figures:
    // 1.000,00 in products with no discount gives a commission of 50.
    vendedor(QStringLiteral("00001"), "5", "5");
    cliente(QStringLiteral("00007"), QStringLiteral("JOSE DA SILVA"), false);
  }

  // Changes only the indexes listed and leaves the others as they stand, so successive calls in
  // one test add up: turning index 16 on after the margin mode was set keeps the margin mode on.
  void ajusta(std::initializer_list<std::pair<int, QVariant>> valores) {
    for (const auto& [i, v] : valores) cfg.configuracao[size_t(i)] = v;
  }
  // Saves through the program's own routine instead of an INSERT, so the rates pass as texts, the
  // way a form holds them. An empty text is a rate not filled in, which is what salesman 00003 is
  // made for.
  void vendedor(const QString& codigo, const char* vendas, const char* servicos, const char* novos = "") {
    sales::FichaVendedor v;
    v.codigo = codigo;
    v.nome = QStringLiteral("VENDEDOR ") + codigo;
    v.comissaovendas = QString::fromLatin1(vendas);
    v.comissaoservicos = QString::fromLatin1(servicos);
    v.comissaonovos = QString::fromLatin1(novos);
    db::RecordSet rs;
    // Every right is granted, so the save cannot be turned down for lack of one and leave a test
    // without its salesman.
    sales::gravavendedor(bnc(), rs, v, security::Direitos{true, true, true, true, true});
  }
  void cliente(const QString& codigo, const QString& nome, bool reteriss) {
    // The old row goes first because SetUp has already stored client 00007: a test calls this
    // again to change the name or the ISS withholding, and the code must still lead to one row.
    bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
    testsupport::umcliente(codigo, nome, [reteriss](registers::FichaCliente& c) { c.reteriss = reteriss; });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // A cash note of 1.000,00 in products by salesman 00001.
  sales::NotaComissao nota() {
    // The baseline that tests vary one field at a time. Saved unchanged it writes one entry of 50
    // for salesman 00001, so a different result comes from the field the test changed.
    sales::NotaComissao n;
    n.orcamento = QStringLiteral("00007/26");
    n.emissao = QStringLiteral("21/12/2026");
    n.cliente = QStringLiteral("00007");
    n.vendedor = QStringLiteral("00001");
    n.numero = QStringLiteral("000123");
    n.nomecliente = QStringLiteral("JOSE DA SILVA");
    n.produtos = QStringLiteral("1.000,00");
    n.iss = QStringLiteral("0,00");
    n.servicos = QStringLiteral("0,00");
    n.desconto = QStringLiteral("0");
    // An instalment is a pair, its days and its amount at the same index. Tests that add a second
    // or third one fill both arrays.
    n.dias[0] = QStringLiteral("0");
    n.parcelas[0] = QStringLiteral("1.000,00");
    n.criareceber = true;
    // The position in the settings that holds how many digits the note number keeps; SetUp stores
    // 6 at index 54, which fits the number 000123.
    n.indicedigitos = 54;
    // Kind 1 is the series U note. The others used below are 2 for series A, 3 for NF-e, 4 for the
    // service invoice and 5 for NFC-e.
    n.tiponota = 1;
    return n;
  }

  db::RecordSet entradas(const QString& onde = {}, const QVariantList& v = {}) {
    // The condition is pasted in as it is, so it must start with a space and its own WHERE, with
    // its values passed in v. The fixed order lets tests step through the rows: by entry code,
    // then by salesman where two share a code. Reads by position rely on SELECT * keeping the
    // table's column order.
    return bnc().query(
        QStringLiteral("SELECT * FROM [COMISSOES DE VENDA]") + onde + QStringLiteral(" ORDER BY LANCAMENTO, COMISSIONADO"), v);
  }
  QStringList caixas() {
    QStringList l;
    // Gives title and text as one string, such as "errcom: Erro 13 na linha: 980 - ...", so a test
    // pins which routine complained as well as what it said.
    for (const ui::ShownDialog& d : h.dialogs().shown()) l << d.title + QStringLiteral(": ") + d.text;
    return l;
  }

  // A stored note header of NOTAS.
  void notaguardada(const QString& numero, const char* produtos, const char* servicos, const char* total,
                    std::initializer_list<const char*> parcelas = {}, const char* descpecas = "0", double desconto = 0) {
    // With SAIDA true and STATUS false in NOTAS this is a live series U note. The number is not
    // checked for being free, and one test stores 800 twice and then turns one of the two into an
    // NF-e.
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, "
                                 "[CODIGO DO CLIENTE], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], "
                                 "[VALOR TOTAL DA NOTA], [VALOR DESCONTO PECAS], [DESCONTO NEGOCIADO], CANCELADA, SAIDA, STATUS) "
                                 "VALUES (?, '00007/26', ?, '00001', '00007', ?, ?, ?, ?, ?, FALSE, TRUE, FALSE)"),
                  {numero, QDateTime(QDate(2026, 12, 21), QTime(10, 30)), QVariant::fromValue(dinheiro(produtos)),
                   QVariant::fromValue(dinheiro(servicos)), QVariant::fromValue(dinheiro(total)),
                   QVariant::fromValue(dinheiro(descpecas)), desconto});
    // One column per instalment, in order. The loop below does not check the index, so a caller
    // may pass three amounts at most.
    static const char* const colunas[] = {"VALOR DA PRIMEIRA", "VALOR DA SEGUNDA", "VALOR DA TERCEIRA"};
    int k = 0;
    // Instalments are written by note number alone, so they reach every row of NOTAS that has that
    // number.
    for (const char* p : parcelas)
      bnc().execute(QStringLiteral("UPDATE NOTAS SET [%1] = ? WHERE [NUMERO DA NOTA] = ?").arg(QString::fromLatin1(colunas[k++])),
                    {QVariant::fromValue(dinheiro(p)), numero});
  }
  void recalcula(const QString& numero, const QString& vendedor, const QString& lancamento, double parcela) {
    db::RecordSet rsnotas, rsvendedor;
    // The header is looked up by the cleaned number, without its capital M, while the routine
    // receives the number as given. Both record sets must be open before the call; a closed
    // salesman's row is a case of its own, tested below.
    rsnotas.open(bnc(), QStringLiteral("SELECT * FROM NOTAS WHERE [NUMERO DA NOTA] = ?"), {numerolimpo(numero)});
    sales::abrevendedor(rsvendedor, bnc(), vendedor);
    sales::recalculacomissao(rsnotas, rsvendedor, numero, vendedor, lancamento, db::Money::fromDouble(parcela), w);
  }
  static QString numerolimpo(const QString& n) { return sales::numerolimpo(n); }
};

// ---------------------------------------------------------------------------
// The entry table.

TEST_F(Comissao, TheEntryTableKeepsItsColumnOrderAndARowNeverMarkedReadsUnpaid) {
  // The order matters because rows are also read by position: index 13 in this list is COMISSAO
  // PRODUTOS, which tests below fetch with valueAt(0, 13). A column inserted before it would make
  // them read another value.
  const char* const colunas[] = {"COMISSIONADO",
                                 "LANCAMENTO",
                                 "DATA DA NOTA",
                                 "CLIENTE",
                                 "DATA DO ORC/PEDIDO",
                                 "NUMERO DO ORC/PED",
                                 "VALOR DOS PRODUTOS LISTA",
                                 "VALOR DOS SERVICOS LISTA",
                                 "VALOR DOS PRODUTOS NEGOCIADO",
                                 "VALOR DOS SERVICOS NEGOCIADO",
                                 "PRODUTOS % COMISSÃO",
                                 "MAO DE OBRA % COMISSÃO",
                                 "MEDIA DESCONTO",
                                 "COMISSAO PRODUTOS",
                                 "COMISSAO MAO DE OBRA",
                                 "DIFERENÇA",
                                 "TOTAL",
                                 "PAGO",
                                 "DATA DO PAGAMENTO",
                                 "NOME CLIENTE",
                                 "QUITADO",
                                 "NOVOS COMISSAO",
                                 "NOVOS NEGOCIADO",
                                 "NOVOS PERCENTUAL",
                                 "NUMERO NOTA",
                                 "VALOR DESCONTO PECAS",
                                 "VALOR DESCONTO SERVICOS",
                                 "valor da parcela",
                                 "id",
                                 "cnpj",
                                 "tipos anteriores",
                                 "pagamento"};
  // Both tables of this name must have the same shape, so every check runs on each connection and
  // the message tells which one failed.
  for (const char* chave : {"BNC", "BNC1"}) {
    const db::Connection& c = key(QString::fromLatin1(chave));
    c.execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO) VALUES ('00001', '1/1')"));
    // The same entry code for a second salesman must be accepted: a code is told apart by its
    // salesman, not unique in the table.
    c.execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO) VALUES ('00002', '1/1')"));
    const db::RecordSet rs = c.query(QStringLiteral("SELECT * FROM [COMISSOES DE VENDA] ORDER BY COMISSIONADO"));
    ASSERT_EQ(rs.fieldCount(), 32) << chave;
    for (int i = 0; i < 32; ++i) EXPECT_EQ(rs.fieldName(i).toLower(), QString::fromUtf8(colunas[i]).toLower()) << chave << i;
    ASSERT_EQ(rs.count(), 2) << chave;
    // The INSERT left both flags out. They must read as false and not as null, since in SQL a null
    // is not equal to FALSE and the unpaid rows would drop out of the count below.
    for (const char* flag : {"PAGO", "QUITADO"}) {
      EXPECT_FALSE(db::isNull(rs.value(QString::fromLatin1(flag)))) << chave << flag;
      EXPECT_FALSE(rs[flag].toBool()) << chave << flag;
    }
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA] WHERE PAGO = FALSE")).toInt(), 2) << chave;
  }
}

// ---------------------------------------------------------------------------
// The base of a saved note.

TEST_F(Comissao, TheMarginModeTakesTheTaxShareOffTheMarginOverTheMinimum) {
  // Index 24 turns the margin mode on. Products and services then both earn 5 % of their margin,
  // after a tax share of 10 % has been taken off it.
  ajusta({{24, true}, {17, 5.0}, {19, 10.0}, {18, 5.0}, {20, 10.0}});
  for (const auto& [codigo, minimo] : {std::pair{"P1", "10"}, std::pair{"P2", "6"}})
    testsupport::umproduto(QString::fromLatin1(codigo), {},
                           [m = QString::fromLatin1(minimo)](registers::FichaProduto& p) { p.minimo = m; });
  // The service's minimum value, which the margin is measured from: sold at 500, S1 leaves 400.
  bnc().execute(QStringLiteral("INSERT INTO [AGRUPA COMPONENTES] (SERVICO, VALOR) VALUES ('S1', 100)"));
  // A note 000123 of each kind k, each with lines of its own: k x 10 of P1
  // at 15 and 5 of P2 at 8; the series A note and the service invoice a
  // service sold at 500 over a minimum of 100 (margin 400).
  struct Tipo {
    // One kind of note and where it lives. Two kinds may share their tables and their number, and
    // then only status separates them; servicos is null for a kind stored here without service
    // lines.
    int modo;
    const char *cabecalho, *produtos, *servicos;
    bool status;
  };
  // Kinds 1 and 3 share the NOTAS tables and kinds 2 and 4 the NOTAS1 tables. As the quantity of
  // P1 grows with the kind, lines picked up from a neighbour change the sum and the test fails.
  const Tipo tipos[] = {{1, "NOTAS", "MOVIMENTOS VENDAS", nullptr, false},
                        {2, "NOTAS1", "MOVIMENTOS VENDAS1", "MOVIMENTO VENDAS SERVICOS1", false},
                        {3, "NOTAS", "MOVIMENTOS VENDAS", nullptr, true},
                        {4, "NOTAS1", "MOVIMENTOS VENDAS1", "MOVIMENTO VENDAS SERVICOS1", true},
                        {5, "NFCE", "MOVIMENTOS VENDAS NFCE", nullptr, true}};
  // All five notes are stored before the first is calculated, so each calculation has the other
  // kinds' lines of the same number around to be confused with.
  for (const Tipo& t : tipos) {
    bnc().execute(QStringLiteral("INSERT INTO %1 ([NUMERO DA NOTA], [VALOR TOTAL DOS SERVICOS], status) VALUES ('000123', 500, ?)")
                      .arg(QString::fromLatin1(t.cabecalho)),
                  {t.status});
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE, [VALOR UNITÁRIO], status) "
                                 "VALUES ('000123', 'P1', ?, 15, ?), ('000123', 'P2', 5, 8, ?)")
                      .arg(QString::fromLatin1(t.produtos)),
                  {10 * t.modo, t.status, t.status});
    if (t.servicos)
      bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE, [VALOR UNITÁRIO], status) "
                                   "VALUES ('000123', 'S1', 1, 500, ?)")
                        .arg(QString::fromLatin1(t.servicos)),
                    {t.status});
  }
  // Each note's own lines: a margin of 50k + 10, less its 10 % tax share, at 5 %.
  for (const Tipo& t : tipos) {
    SCOPED_TRACE(t.modo);
    sales::NotaComissao n = nota();
    n.tiponota = t.modo;
    sales::calculacomissaonota(n, w);
    // For kind 1, P1 gives 10 x (15 - 10) = 50 and P2 gives 5 x (8 - 6) = 10. The margin of 60
    // less 10 % is 54, and 5 % of that is 2.70, which is 2.25 + 0.45.
    EXPECT_EQ(w.acumulado2, Money::fromDouble(2.25 * t.modo + 0.45));
    // The full sale value of the product lines, not their margin: for kind 1 it is 10 x 15 + 5 x 8
    // = 190.
    EXPECT_DOUBLE_EQ(w.valortemp, 150 * t.modo + 40);
    // The service margin of 400 less 10 % is 360, and 5 % of that is 18. Kinds without service
    // lines earn nothing here, although their header also carries 500 in services.
    EXPECT_EQ(w.acumulado3, dinheiro(t.servicos ? "18" : "0"));
    EXPECT_EQ(w.valorbase, dinheiro("500"));
    EXPECT_EQ(w.acumulado1, 1);
  }

  // In two instalments each row carries half the products margin, and the
  // whole note's margin as its total.
  ajusta({{16, true}});
  sales::NotaComissao n = nota();
  n.tiponota = 2;
  n.dias[1] = QStringLiteral("30");
  n.parcelas[1] = QStringLiteral("500,00");
  sales::calculacomissaonota(n, w);
  // The loop above already stored one entry per note while index 16 was off. The slash keeps those
  // out and leaves the instalment rows.
  db::RecordSet rs = entradas(QStringLiteral(" WHERE LANCAMENTO LIKE '000123/%'"));
  ASSERT_EQ(rs.count(), 2);
  for (; !rs.eof(); rs.moveNext()) {
    // Kind 2 has a margin of 2 x 50 + 10 = 110, so 99 after the tax share and 4.95 at 5 %, of
    // which each of the two rows takes half. The services' 18 splits into 9 and 9.
    EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), dinheiro("2.475"));
    EXPECT_EQ(rs["COMISSAO MAO DE OBRA"].toMoney(), dinheiro("9"));
    // Two columns are not split: the negotiated value is the whole 150 x 2 + 40 = 340, and TOTAL
    // is 4.95 + 18 = 22.95 on both rows. Adding TOTAL over the instalments would count the note
    // twice.
    EXPECT_EQ(rs["VALOR DOS PRODUTOS NEGOCIADO"].toMoney(), dinheiro("340"));
    EXPECT_EQ(rs["TOTAL"].toMoney(), dinheiro("22.95"));
  }
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

// The 8 of ISS leaves the base of 400 only if the client withholds it and the amount is over the
// limit: with a limit of 10 the base stays 400, with 5 or 0 it becomes 392. A client that does not
// withhold keeps 400 at any limit.
TEST_F(Comissao, TheServicesBaseTakesTheWithheldIssOffByTheRetentionLimit) {
  ajusta({{24, true}});
  // The form fields of nota() hold zero for services and ISS, so a base of 400 or 392 can only
  // come from this stored header.
  bnc().execute(
      QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [VALOR TOTAL DOS SERVICOS], [VALOR DO ISS], status) "
                     "VALUES ('000123', 400, 8, FALSE)"));
  struct Caso {
    bool reteriss;
    double limite;
    const char* base;
  } casos[] = {{true, 10, "400"}, {true, 5, "392"}, {true, 0, "392"}, {false, 10, "400"}, {false, 5, "400"}, {false, 0, "400"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.reteriss) + " " + std::to_string(c.limite));
    // Replaces the client's row on each turn, since the withholding flag is read from the client's
    // record and not from the note.
    cliente(QStringLiteral("00007"), QStringLiteral("JOSE"), c.reteriss);
    cfg.limiteretencao = c.limite;
    sales::NotaComissao n = nota();
    sales::calculacomissaonota(n, w);
    EXPECT_EQ(w.valorbase, dinheiro(c.base));
  }
}

// ---------------------------------------------------------------------------
// Rows per instalment.

TEST_F(Comissao, InstalmentRowsReduceTheRateByTheDiscountDownToTheStep) {
  // Index 16 chooses the way of entries: on, one row per instalment with the code
  // "number/instalment"; off, one row per note.
  ajusta({{16, true}});
  struct Caso {
    const char* desconto;
    // The salesman's 5 % falls in proportion to the discount over the maximum of 10, then drops to
    // a multiple of 0.5. A discount of 3 gives 5 x 0.7 = 3.5; 4,5 gives 2.75 and so 2.5. At 10
    // nothing is left, and past it the result is the same as at 10.
    QVariant taxa;  // null: no products commission written
  } casos[] = {{"0", 5.0}, {"3", 3.5}, {"4,5", 2.5}, {"10", QVariant()}, {"12", QVariant()}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.desconto);
    sales::NotaComissao n = nota();
    n.desconto = QString::fromLatin1(c.desconto);
    sales::calculacomissaonota(n, w);
    const db::RecordSet rs = entradas();
    // Every turn saves the same note number, so a count of one also shows that a save replaces the
    // row of the save before it.
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs["LANCAMENTO"].text(), QStringLiteral("000123/1"));
    if (c.taxa.isNull()) {
      // With no rate left the two columns stay null instead of holding zero, while TOTAL still
      // reads as zero.
      EXPECT_TRUE(db::isNull(rs.value(QStringLiteral("PRODUTOS % COMISSÃO"))));
      EXPECT_TRUE(db::isNull(rs.value(QStringLiteral("COMISSAO PRODUTOS"))));
      EXPECT_EQ(rs["TOTAL"].toMoney(), Money());
    } else {
      EXPECT_DOUBLE_EQ(rs["PRODUTOS % COMISSÃO"].toDouble(), c.taxa.toDouble());
      // One per cent of the note's 1.000,00 is 10, hence ten times the rate.
      EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), Money::fromDouble(10 * c.taxa.toDouble()));
      EXPECT_EQ(rs["TOTAL"].toMoney(), Money::fromDouble(10 * c.taxa.toDouble()));
    }
  }
}

TEST_F(Comissao, EachInstalmentRowTakesItsShareUpToTheLastInstalmentFilled) {
  ajusta({{16, true}});
  sales::NotaComissao n = nota();
  n.desconto = QStringLiteral("3");
  n.dias[1] = QStringLiteral("30");
  n.parcelas[1] = QStringLiteral("500,00");
  n.parcelas[0] = QStringLiteral("500,00");
  sales::calculacomissaonota(n, w);
  db::RecordSet rs = entradas();
  ASSERT_EQ(rs.count(), 2);
  for (const char* codigo : {"000123/1", "000123/2"}) {
    EXPECT_EQ(rs["LANCAMENTO"].text(), QString::fromLatin1(codigo));
    // Half of the note is 500, and a discount of 3 brings the rate to 3.5 %, so each row earns
    // 17.5. The list value goes back from the negotiated one to the price before the discount.
    EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), dinheiro("17.5"));
    EXPECT_EQ(rs["VALOR DOS PRODUTOS LISTA"].toMoney(), dinheiro("518.1347"));  // 50000 / 96,5
    EXPECT_EQ(rs["VALOR DOS PRODUTOS NEGOCIADO"].toMoney(), dinheiro("500"));
    rs.moveNext();
  }

  // Instalments 1 and 3 filled, 2 empty: three rows of a third each.
  n = nota();
  n.parcelas[0] = QStringLiteral("600,00");
  n.dias[2] = QStringLiteral("60");
  n.parcelas[2] = QStringLiteral("400,00");
  // The count is the position of the last instalment filled, not how many are filled, so the empty
  // second one is counted as well.
  EXPECT_EQ(sales::contaparcelas(n), 3);
  sales::calculacomissaonota(n, w);
  rs = entradas(QStringLiteral(" WHERE LANCAMENTO LIKE '000123/%'"));
  ASSERT_EQ(rs.count(), 3);
  // The share is the products total divided by that count, 1000 / 3, and not the 600 and 400 typed
  // for the instalments. It is kept to four decimal places.
  for (; !rs.eof(); rs.moveNext()) EXPECT_EQ(rs["VALOR DOS PRODUTOS NEGOCIADO"].toMoney(), dinheiro("333.3333"));

  // Cancelled: the rows of the salesman are gone and none is written.
  n.cancelada = true;
  sales::calculacomissaonota(n, w);
  // Read without a condition, so this also shows that the cancellation left no instalment row over
  // from the earlier saves.
  EXPECT_EQ(entradas().count(), 0);
}

TEST_F(Comissao, SeriesAInstalmentCodesEndInMAndWithheldIssComesOffTheLabour) {
  ajusta({{16, true}});
  cliente(QStringLiteral("00007"), QStringLiteral("JOSE"), true);
  sales::NotaComissao n = nota();
  n.tiponota = 2;
  n.produtos = QStringLiteral("0,00");
  n.servicos = QStringLiteral("400,00");
  n.iss = QStringLiteral("8,00");
  sales::calculacomissaonota(n, w);
  db::RecordSet rs = entradas();
  ASSERT_EQ(rs.count(), 1);
  // The M goes after the instalment number, so a series A note and a series U note of one number
  // do not share entry codes.
  EXPECT_EQ(rs["LANCAMENTO"].text(), QStringLiteral("000123/1M"));
  // The withheld ISS is deducted before the rate is applied: 400 - 8 = 392, at 5 % 19.6. The
  // negotiated value below keeps the full 400.
  EXPECT_EQ(rs["COMISSAO MAO DE OBRA"].toMoney(), dinheiro("19.6"));
  EXPECT_EQ(rs["VALOR DOS SERVICOS NEGOCIADO"].toMoney(), dinheiro("400"));
  EXPECT_TRUE(caixas().isEmpty());

  // Without the client row the withholding test cannot be read: the box,
  // then the statements it governs run.
  bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
  sales::calculacomissaonota(n, w);
  ASSERT_EQ(caixas().size(), 1);
  EXPECT_EQ(caixas()[0], QStringLiteral("errcom: Erro 3021 na linha: 1380 - Nenhum registro atual"));
  rs = entradas();
  ASSERT_EQ(rs.count(), 1);
  // The same 19.6 as with the client on file, not the 20 of an undeducted base: after the failed
  // test the deduction was still made.
  EXPECT_EQ(rs["COMISSAO MAO DE OBRA"].toMoney(), dinheiro("19.6"));
}

TEST_F(Comissao, EveryFailingStatementShowsItsBoxAndTheRowIsStillWritten) {
  ajusta({{16, true}});
  sales::NotaComissao n = nota();
  // A discount that is not a number makes each statement that converts it fail by itself, and the
  // calculation goes on with the next one. That is why two boxes are expected, with different line
  // numbers.
  n.desconto = QStringLiteral("x");
  sales::calculacomissaonota(n, w);
  EXPECT_EQ(caixas(),
            (QStringList{QStringLiteral("errcom: Erro 13 na linha: 980 - Tipos incompatíveis"),
                         QStringLiteral("errcom: Erro 13 na linha: 1130 - Tipos incompatíveis")}));
  const db::RecordSet rs = entradas();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_TRUE(db::isNull(rs.value(QStringLiteral("MEDIA DESCONTO"))));
  // The reduction of the rate was among the steps lost, so the full 5 % of 1.000,00 is paid: 50.
  EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), dinheiro("50"));
}

TEST_F(Comissao, ARefusedInsertShowsItsBoxAndARolledBackSaveKeepsTheOldRows) {
  ajusta({{16, true}});
  sales::NotaComissao n = nota();
  n.dias[1] = QStringLiteral("30");
  n.parcelas[1] = QStringLiteral("500,00");
  sales::calculacomissaonota(n, w);
  ASSERT_EQ(entradas().count(), 2);

  // The note save rolls back: the rows of the earlier save stand.
  n.produtos = QStringLiteral("2.000,00");
  {
    // The calculation has to join the transaction the note's save has open. If it committed on its
    // own, the rollback would leave the entries of a save that never happened.
    db::Transaction gravacao(database());
    sales::calculacomissaonota(n, w);
    // Inside the transaction the new rows are already visible: half of 2.000,00 at 5 % is 50.
    // After the rollback the 25 of the first save must be back.
    EXPECT_EQ(db::toMoney(entradas().valueAt(0, 13)), dinheiro("50"));
    gravacao.rollback();
  }
  db::RecordSet rs = entradas();
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), dinheiro("25"));

  // From here the database itself refuses every INSERT into the table, which stands in for any
  // write that fails halfway through a save.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"),
                             {QStringLiteral("INSERT")});
  sales::calculacomissaonota(n, w);
  const QStringList c = caixas();
  // One box for each of the two instalments: the first refusal does not stop the second row from
  // being tried.
  ASSERT_EQ(c.size(), 2);
  for (const QString& t : c)
    EXPECT_TRUE(t.startsWith(QStringLiteral("errcom: Erro ")) &&
                t.endsWith(QStringLiteral(" na linha: 1710 - O banco de dados recusou a gravação de COMISSOES DE VENDA por uma "
                                          "regra própria (gatilho). Nada foi gravado.")))
        << t.toStdString();
  // The refused writes must leave no transaction open behind them, or whatever the program wrote
  // next would hang on one that nobody ends.
  EXPECT_FALSE(database().inTransaction());
}

// ---------------------------------------------------------------------------
// One row per note.

TEST_F(Comissao, TheNoteRowIsUpdatedInPlaceAndKeptPerSalesman) {
  sales::NotaComissao n = nota();
  n.desconto = QStringLiteral("4");
  sales::calculacomissaonota(n, w);
  db::RecordSet rs = entradas();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["LANCAMENTO"].text(), QStringLiteral("000123"));
  // A discount of 4 against the maximum of 10 leaves 5 x 0.6 = 3 %, the same reduction the
  // instalment rows use.
  EXPECT_DOUBLE_EQ(rs["PRODUTOS % COMISSÃO"].toDouble(), 3);
  EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), dinheiro("30"));
  EXPECT_EQ(rs["TOTAL"].toMoney(), dinheiro("30"));
  const qint64 id = rs["id"].toInt();

  // Saved again with another discount: the same row.
  n.desconto = QStringLiteral("0");
  sales::calculacomissaonota(n, w);
  rs = entradas();
  ASSERT_EQ(rs.count(), 1);
  // The same id shows that the row was updated and not deleted and inserted again, so whatever
  // refers to the entry by its id still finds it.
  EXPECT_EQ(rs["id"].toInt(), id);
  EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), dinheiro("50"));

  // Another salesman: the first one's row stays beside the new one.
  vendedor(QStringLiteral("00002"), "5", "5");
  n.vendedor = QStringLiteral("00002");
  sales::calculacomissaonota(n, w);
  // Entries are looked up by code and salesman together. Handing the note to another salesman
  // therefore adds a row and does not take over the first one's.
  EXPECT_EQ(entradas().count(), 2);
  // The call also writes back into the note it is given: the salesman's name is looked up from the
  // code.
  EXPECT_EQ(n.nomevendedor, QStringLiteral("VENDEDOR 00002"));

  // The products percentage of the margin mode set while the mode is off.
  ajusta({{17, 17.0}});
  sales::calculacomissaonota(n, w);
  rs = entradas(QStringLiteral(" WHERE COMISSIONADO = '00002'"));
  // A value at index 17 replaces the salesman's own 5 % even while index 24 is off, and the
  // commission and the negotiated value then come out as zero.
  EXPECT_DOUBLE_EQ(rs["PRODUTOS % COMISSÃO"].toDouble(), 17);
  EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), Money());
  EXPECT_EQ(rs["VALOR DOS PRODUTOS NEGOCIADO"].toMoney(), Money());

  // Cancelled: the salesman's row goes.
  n.cancelada = true;
  sales::calculacomissaonota(n, w);
  EXPECT_EQ(entradas(QStringLiteral(" WHERE COMISSIONADO = '00002'")).count(), 0);
  // The cancellation reaches only the salesman now on the note; the row of salesman 00001 stays.
  EXPECT_EQ(entradas().count(), 1);
}

// Two stations saving one note at once, either way of entries: the second
// waits for the first one's save, then finds its row and replaces it, so
// the note keeps one entry per instalment, or one for the note.
TEST_F(Comissao, TwoStationsSavingOneNoteAtOnceKeepItsOneEntry) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  // A connection outside both saves, from which the test can watch for station B being held up.
  const std::unique_ptr<db::Database> observador = testDatabase().connect();
  for (const bool parcela : {false, true}) {
    SCOPED_TRACE(parcela ? "per instalment" : "per note");
    ajusta({{16, parcela}});
    // Both turns save note 000123, so the first turn's entry must go or it would be counted in the
    // second.
    bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    // Station A's save held open once its entry is written.
    db::Database& d = bnc().database();
    // The overload with a connection is used here so that A's entry is written inside this
    // transaction, whose locks B then runs into.
    d.begin();
    sales::NotaComissao a = nota();
    sales::calculacomissaonota(bnc(), a, w);
    {
      // The block ends station B's thread and connection before the rows are read below, so the
      // count is of finished work.
      const std::unique_ptr<db::ConnectionSet> b = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
      sales::NotaComissao nb = nota();
      // Station B runs on a thread of its own and needs its own note and work area; sharing w with
      // station A would mix the two calculations.
      sales::TrabalhoComissao wb;
      testsupport::SegundaEstacao outra([&] { sales::calculacomissaonota(b->get(QStringLiteral("BNC")), nb, wb); });
      EXPECT_TRUE(outra.esperabloqueio(*observador)) << "station B wrote beside A's save";
      // The commit has to come before termina(): B is waiting for A's lock, so waiting for B first
      // would never end.
      d.commit();
      outra.termina();
    }
    const db::RecordSet rs = entradas();
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs["LANCAMENTO"].text(), parcela ? QStringLiteral("000123/1") : QStringLiteral("000123"));
    EXPECT_EQ(rs["TOTAL"].toMoney(), dinheiro("50"));
  }
}

TEST_F(Comissao, NothingIsWrittenWithoutASalesmanWithAServicesRateOrForAnEntryNature) {
  // Salesman 00003 has a products rate but an empty services rate. That alone stops the entry,
  // although the note holds products only.
  vendedor(QStringLiteral("00003"), "5", "");
  for (const bool porparcela : {false, true}) {
    ajusta({{16, porparcela}});
    // Each case spoils one field of a note that would otherwise write its entry: an entry nature,
    // no receivable wanted, no salesman, or the salesman without a services rate.
    for (int caso = 0; caso < 4; ++caso) {
      sales::NotaComissao n = nota();
      if (caso == 0) n.naturezaentrada = true;
      if (caso == 1) n.criareceber = false;
      if (caso == 2) n.vendedor.clear();
      if (caso == 3) n.vendedor = QStringLiteral("00003");
      sales::calculacomissaonota(n, w);
      EXPECT_EQ(entradas().count(), 0) << porparcela << caso;
      if (caso == 3) {
        // The name is filled in even though no entry follows, so the lookup of the salesman comes
        // before the check of the rate.
        EXPECT_EQ(n.nomevendedor, QStringLiteral("VENDEDOR 00003"));
      }
    }
  }
  // Writing nothing is a normal outcome in all four cases and must not bother the user with a box.
  EXPECT_TRUE(caixas().isEmpty());
}

// ---------------------------------------------------------------------------
// The recomputation of a stored note.

TEST_F(Comissao, TheCleanNumberDropsOnlyCapitalM) {
  // Every capital M goes, wherever it stands, so that a series A code leads back to its note's
  // number. A small m is kept.
  const std::pair<const char*, const char*> casos[] = {{"1234M", "1234"}, {"M12M3", "123"}, {"12m", "12m"}, {"77", "77"}};
  for (const auto& [numero, limpo] : casos)
    EXPECT_EQ(sales::numerolimpo(QString::fromLatin1(numero)), QString::fromLatin1(limpo));
}

TEST_F(Comissao, TheInstalmentEntrySharesTheAmountByTheNotesProportions) {
  ajusta({{16, true}});
  struct Caso {
    const char *produtos, *servicos, *total, *descpecas;
    // The expected split of an instalment of 500. Products count after their discount: 300 of 1000
    // gives 150, and 300 less 50 over a total of 250 gives the whole 500. A discount of 350 on
    // products of 300 gives 0 and not a negative share.
    const char *parteprodutos, *parteservicos;
  } casos[] = {
      {"300", "700", "1000", "0", "150", "350"}, {"300", "0", "250", "350", "0", "0"}, {"300", "0", "250", "50", "500", "0"}};
  int i = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(i);
    // The numbers 900, 901 and 902, one per case, so that each query below finds the row of its
    // own note only.
    const QString numero = QStringLiteral("90") + QString::number(i++);
    notaguardada(numero, c.produtos, c.servicos, c.total, {"500"}, c.descpecas);
    recalcula(numero, QStringLiteral("00001"), numero + QStringLiteral("/1"), 500);
    const db::RecordSet rs = entradas(QStringLiteral(" WHERE [NUMERO NOTA] = ?"), {numero});
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs["VALOR DOS PRODUTOS NEGOCIADO"].toMoney(), dinheiro(c.parteprodutos));
    EXPECT_EQ(rs["VALOR DOS SERVICOS NEGOCIADO"].toMoney(), dinheiro(c.parteservicos));
    EXPECT_EQ(rs["valor da parcela"].toMoney(), dinheiro("500"));
  }

  // A note total of 0 with both amounts: a box for each share, no entry.
  notaguardada(QStringLiteral("999"), "300", "700", "0", {"500"});
  recalcula(QStringLiteral("999"), QStringLiteral("00001"), QStringLiteral("999/1"), 500);
  EXPECT_EQ(
      caixas(),
      QStringList(2, QStringLiteral("errcomx: Ocorreu um problema durante o Salvamento: 11 - Divisão por zero na linha 0")));
  // Unlike a failed statement in the save of a note, a failed share here leaves the entry
  // unwritten; the boxes are all that remains.
  EXPECT_EQ(entradas(QStringLiteral(" WHERE [NUMERO NOTA] = '999'")).count(), 0);
}

TEST_F(Comissao, TheInstalmentEntryReplacesOnlyItsSalesmansRow) {
  ajusta({{16, true}});
  vendedor(QStringLiteral("00002"), "4", "4");
  notaguardada(QStringLiteral("500"), "1000", "0", "1000", {"1000"});
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], PAGO) VALUES ('500/1', '500', FALSE)"));
  // The second round finds the rows of the first. Two rows at the end mean that each call replaced
  // its own salesman's entry and left the other's, although both have the code 500/1.
  for (int vez = 0; vez < 2; ++vez)
    for (const char* v : {"00001", "00002"})
      recalcula(QStringLiteral("500"), QString::fromLatin1(v), QStringLiteral("500/1"), 1000);
  const db::RecordSet rs = entradas();
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(rs["COMISSIONADO"].text(), QStringLiteral("00001"));
  EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), dinheiro("50"));
  EXPECT_EQ(rs["TOTAL"].toMoney(), dinheiro("50"));
  EXPECT_TRUE(rs["QUITADO"].toBool());
  // A recomputed entry is written as still owed, with no payment date.
  EXPECT_FALSE(rs["PAGO"].toBool());
  EXPECT_TRUE(db::isNull(rs.value(QStringLiteral("DATA DO PAGAMENTO"))));

  // The salesman's row left closed: the gate cannot be read, so the box
  // and nothing deleted or written.
  db::RecordSet rsnotas, fechado;
  // The note is open and readable, so the closed salesman's record set is the only thing that can
  // stop the recomputation.
  rsnotas.open(bnc(), QStringLiteral("SELECT * FROM NOTAS WHERE [NUMERO DA NOTA] = '500'"));
  sales::recalculacomissao(rsnotas, fechado, QStringLiteral("500"), QStringLiteral("00001"), QStringLiteral("500/1"),
                           db::Money::fromUnits(2000), w);
  ASSERT_EQ(caixas().size(), 1);
  EXPECT_TRUE(caixas()[0].startsWith(QStringLiteral("errcomx: Ocorreu um problema durante o Salvamento: 3704 - ")))
      << caixas()[0].toStdString();
  // The call asked for an instalment of 2000, which would have made the commission 100. The 50
  // still there shows that the old row was neither replaced nor deleted.
  EXPECT_EQ(db::toMoney(entradas().valueAt(0, 13)), dinheiro("50"));
}

TEST_F(Comissao, TheNoteEntryReducesTheRateAndCutsTheClientName) {
  // A name of more than thirty characters; the entry keeps the first thirty, ending in "SERVI".
  cliente(QStringLiteral("00007"), QStringLiteral("COMERCIO DE EXTINTORES E SERVICOS LTDA"), false);
  struct Caso {
    double desconto;
    QVariant taxa;
  } casos[] = {{0, 5.0}, {3, 3.5}, {3.3, 3.0}, {10, QVariant()}, {12, QVariant()}};
  int i = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.desconto);
    const QString numero = QStringLiteral("70") + QString::number(i++);
    notaguardada(numero, "1000", "0", "1000", {"1000"}, "0", c.desconto);
    // The entry code is the bare note number, since with index 16 off the note has one entry and
    // not one per instalment.
    recalcula(numero, QStringLiteral("00001"), numero, 1000);
    const db::RecordSet rs = entradas(QStringLiteral(" WHERE [NUMERO NOTA] = ?"), {numero});
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs["NOME CLIENTE"].text(), QStringLiteral("COMERCIO DE EXTINTORES E SERVI"));
    if (c.taxa.isNull()) {
      EXPECT_TRUE(db::isNull(rs.value(QStringLiteral("PRODUTOS % COMISSÃO"))));
      EXPECT_EQ(rs["TOTAL"].toMoney(), Money());
    } else {
      EXPECT_DOUBLE_EQ(rs["PRODUTOS % COMISSÃO"].toDouble(), c.taxa.toDouble());
      EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), Money::fromDouble(10 * c.taxa.toDouble()));
      EXPECT_EQ(rs["TOTAL"].toMoney(), Money::fromDouble(10 * c.taxa.toDouble()));
    }
    // Run again: the same row.
    recalcula(numero, QStringLiteral("00001"), numero, 1000);
    // A second recomputation must not add a row: the entry is found again by its code and
    // salesman.
    EXPECT_EQ(entradas(QStringLiteral(" WHERE [NUMERO NOTA] = ?"), {numero}).count(), 1);
  }
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

TEST_F(Comissao, NoRoutineChangesTheNoteMode) {
  notaguardada(QStringLiteral("600"), "1000", "0", "1000", {"1000"});
  bnc().execute(QStringLiteral("UPDATE NOTAS SET CANCELADA = TRUE WHERE [NUMERO DA NOTA] = '600'"));
  notaguardada(QStringLiteral("601"), "1000", "0", "1000", {"1000"});
  // The mode in force is the NF-e's, while the two stored notes are series U. A routine that
  // switched the shared mode to suit the note at hand and did not put it back would show up below.
  common::shared().tiponota = 3;
  // Both ways of entries are tried, as each runs code of its own.
  for (const bool porparcela : {false, true}) {
    ajusta({{16, porparcela}});
    sales::NotaComissao n = nota();
    n.tiponota = 3;
    sales::calculacomissaonota(n, w);
    recalcula(QStringLiteral("600"), QStringLiteral("00001"), QStringLiteral("600"), 1000);
    recalcula(QStringLiteral("601"), QStringLiteral("00001"), QStringLiteral("601"), 1000);
    EXPECT_EQ(common::shared().tiponota, 3) << porparcela;
  }
  // Note 600 is cancelled, so neither recomputation may have written an entry for it.
  EXPECT_EQ(entradas(QStringLiteral(" WHERE [NUMERO NOTA] = '600'")).count(), 0);
}

// ---------------------------------------------------------------------------
// The entry made from a receivable.

TEST_F(Comissao, TheEntryFromAReceivableIsWrittenOnlyWhenItsNoteExists) {
  notaguardada(QStringLiteral("800"), "1000", "0", "1000");
  // An NF-e of the same number: the series U note's receivable joins its own note only.
  notaguardada(QStringLiteral("800"), "2000", "0", "2000");
  bnc().execute(QStringLiteral("UPDATE NOTAS SET STATUS = TRUE WHERE [VALOR TOTAL DA NOTA] = 2000"));
  bnc().execute(
      QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO DO VENDEDOR], [CODIGO CLIENTE], "
                     "[NOME CLIENTE], [DATA LANCAMENTO], COMISSAO, PAGO) VALUES "
                     "('800/1', '800', '00001', '00007', 'JOSE', ?, 12.5, TRUE), "
                     "('801/1', '801', '00001', '00007', 'JOSE', ?, 9, TRUE)"),
      {QDateTime(QDate(2026, 12, 1), QTime()), QDateTime(QDate(2026, 12, 2), QTime())});
  // The result is the number of entries written. It must be 1 although two notes have the number
  // 800: the last argument asks for kind 1, and joining the NF-e as well would give 2.
  EXPECT_EQ(sales::lancaentradareceber(bnc(), QStringLiteral("800/1"), QStringLiteral("00001"), 1), 1);
  // The receivable exists but no note 801 is stored, so there is nothing to join and nothing is
  // written.
  EXPECT_EQ(sales::lancaentradareceber(bnc(), QStringLiteral("801/1"), QStringLiteral("00001"), 1), 0);
  // The salesman asked for must be the one on the receivable, which is 00001.
  EXPECT_EQ(sales::lancaentradareceber(bnc(), QStringLiteral("800/1"), QStringLiteral("00002"), 1), 0);
  const db::RecordSet rs = entradas();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["LANCAMENTO"].text(), QStringLiteral("800/1"));
  EXPECT_EQ(rs["TOTAL"].toMoney(), dinheiro("12.5"));
  // The amount is the commission already recorded on the receivable, 12.5, not a percentage worked
  // out again from the note's 1000. It goes in both as products commission and as total.
  EXPECT_EQ(rs["COMISSAO PRODUTOS"].toMoney(), dinheiro("12.5"));
  EXPECT_TRUE(rs["QUITADO"].toBool());
  // The receivable is paid, but that is the client's payment: the salesman's commission is still
  // owed.
  EXPECT_FALSE(rs["PAGO"].toBool());
  EXPECT_EQ(rs["NUMERO DO ORC/PED"].text(), QString());
}

// ---------------------------------------------------------------------------
// The upgrade of a note's one entry stored under its number alone.

// Rows as the previous version stored them: a note's one entry coded by its
// number (series U, NF-e, NFC-e) or its number and "M" (series A, service
// invoice). The upgrade gives each the mark of the one stored note that
// claims it and marks the others; a second start changes nothing, and a
// carried entry is the one its note's next save works on.
TEST_F(Comissao, ANotesOneEntryStoredUnderItsNumberAloneTakesItsKindAtTheUpgrade) {
  testsupport::installProgramTables({{"mestre1", "NFCE"}, {"mestre1", "EMPRESA"}});
  // The upgrade runs over a database with a company on file, under the same CNPJ that SetUp puts
  // in hand.
  bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('BRASA', '11222333000181')"));
  const QDateTime dia(QDate(2026, 12, 21), QTime(10, 30));
  // Stores a note header in the table of its kind. Status completes the kind, and the quote and
  // the products total are what may later tell two notes of one number apart.
  const auto guardada = [&](const char* tabela, const char* numero, bool status, const char* pedido, const char* produtos) {
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, "
                                 "[CODIGO DO CLIENTE], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DA NOTA], CANCELADA, SAIDA) "
                                 "VALUES (?, ?, ?, ?, '00001', '00007', ?, ?, FALSE, TRUE)")
                      .arg(QLatin1String(tabela)),
                  {QLatin1String(numero), status, QLatin1String(pedido), dia, QVariant::fromValue(dinheiro(produtos)),
                   QVariant::fromValue(dinheiro(produtos))});
  };
  // Stores an entry in the old form. Its negotiated products are fixed at 1000, so it agrees with
  // the stored notes of 1000 and not with the one of 400.
  const auto entrada = [&](const char* lancamento, const QVariant& numero, const char* pedido, bool pago) {
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [NUMERO NOTA], [NUMERO DO ORC/PED], "
                                 "CLIENTE, [DATA DA NOTA], [VALOR DOS PRODUTOS NEGOCIADO], TOTAL, PAGO) "
                                 "VALUES ('00001', ?, ?, ?, '00007', ?, 1000, 50, ?)"),
                  {QLatin1String(lancamento), numero, QLatin1String(pedido), dia, pago});
  };
  guardada("NOTAS", "000100", false, "00007/26", "1000");
  entrada("000100", QStringLiteral("000100"), "00007/26", false);  // series U's
  guardada("NOTAS", "000200", true, "00007/26", "1000");
  // Marked as paid so that the test can see the payment mark survive the change of code.
  entrada("000200", QStringLiteral("000200"), "00007/26", true);  // an NF-e's, paid
  guardada("NFCE", "000300", true, "00007/26", "1000");
  entrada("000300", QStringLiteral("000300"), "00007/26", false);
  guardada("NOTAS1", "000400", true, "00007/26", "1000");
  entrada("000400M", QStringLiteral("000400"), "00007/26", false);  // a service invoice's
  guardada("NOTAS1", "000500", false, "00007/26", "1000");
  entrada("000500M", QStringLiteral("000500"), "00007/26", false);  // series A's
  // Two kinds of one number: the quote tells them apart, then the products.
  guardada("NOTAS", "000600", false, "00008/26", "1000");
  guardada("NOTAS", "000600", true, "00009/26", "1000");
  // The entry names quote 00009/26, which only the NF-e has, so it becomes 000600NFE.
  entrada("000600", QStringLiteral("000600"), "00009/26", false);
  guardada("NOTAS", "000650", false, "00007/26", "400");
  guardada("NOTAS", "000650", true, "00007/26", "1000");
  // Both notes have the same quote, so the products decide: the entry's 1000 matches the NF-e and
  // not the series U note of 400.
  entrada("000650", QStringLiteral("000650"), "00007/26", false);
  // Nothing tells them apart; no stored note claims it.
  guardada("NOTAS", "000700", false, "00007/26", "1000");
  guardada("NOTAS", "000700", true, "00007/26", "1000");
  entrada("000700", QStringLiteral("000700"), "00007/26", true);
  // No header 000800 is stored in any of the tables, so the entry ends with a question mark, as
  // does 000700, which two notes claim equally.
  entrada("000800", QStringLiteral("000800"), "00007/26", false);
  // An instalment's entry and a second-line order's are not a note's one
  // entry (the instalment's takes its NF-e's mark by a step of its own).
  entrada("000200/1", QStringLiteral("000200"), "00007/26", false);
  entrada("00042-0001", QVariant(), "00042-0001", false);

  // Series U and series A entries keep their codes; the others gain NFE, NFCE or NFSE at the end.
  // The list must stay in plain string order, because the rows read back are sorted before they
  // are compared.
  const QStringList esperadas{"000100 -",     "000200/1NFE -",  "000200NFE pago", "000300NFCE -", "000400MNFSE -",
                              "00042-0001 -", "000500M -",   "000600NFE -",    "000650NFE -",  "000700? pago",
                              "000800? -"};
  const auto lidas = [&] {
    QStringList l;
    for (db::RecordSet rs = entradas(); !rs.eof(); rs.moveNext())
      l << rs["LANCAMENTO"].text() + (rs["PAGO"].toBool() ? QStringLiteral(" pago") : QStringLiteral(" -"));
    l.sort();
    return l;
  };
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(lidas(), esperadas);
  // A second start must find nothing to do: marking an entry twice would turn 000200NFE into a
  // code that no save looks for.
  core::atualizaestrutura(database(), db::schema());
  EXPECT_EQ(lidas(), esperadas);
  // The step run again over the entries as they stand, as after a copy
  // from an origin that lacked it: a series U note and an NF-e of one
  // number that nothing tells apart, saved since each with its own entry,
  // keep them, and every entry carried or marked stays.
  guardada("NOTAS", "000900", false, "00007/26", "1000");
  guardada("NOTAS", "000900", true, "00007/26", "1000");
  entrada("000900", QStringLiteral("000900"), "00007/26", false);
  entrada("000900NFE", QStringLiteral("000900"), "00007/26", false);
  // These tables record what the upgrade has already done. Emptying them makes the next call run
  // its steps again over data that is already converted.
  for (const char* t : {"PASSOS DE ATUALIZACAO", "ESTRUTURA"})
    database().execute(QStringLiteral("mestre5"), QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
  core::atualizaestrutura(database(), db::schema());
  QStringList denovo = esperadas;
  denovo << QStringLiteral("000900 -") << QStringLiteral("000900NFE -");
  denovo.sort();
  EXPECT_EQ(lidas(), denovo);

  // The NF-e's save works on its carried entry: one row, its payment kept.
  sales::NotaComissao n = nota();
  n.numero = QStringLiteral("000200");
  n.tiponota = 3;
  sales::calculacomissaonota(n, w);
  // The NF-e's save looks for the code with its mark. Had the upgrade left 000200 as it was, the
  // save would have added a second entry beside the paid one.
  EXPECT_EQ(entradas(QStringLiteral(" WHERE LANCAMENTO = '000200NFE'")).count(), 1);
  // The condition with the slash leaves out 000200/1NFE, the instalment's entry, which is a
  // separate row by design.
  EXPECT_EQ(entradas(QStringLiteral(" WHERE LANCAMENTO LIKE '000200%' AND LANCAMENTO NOT LIKE '%/%'")).count(), 1);
}

// ---------------------------------------------------------------------------
// The report rows of the separation by quote.

class Relatorio : public Comissao {
 protected:
  void SetUp() override {
    // The base fixture comes first because it installs MULTAS and stores salesman 00001, whose 5 %
    // the report starts from.
    Comissao::SetUp();
    // Leaves exactly one settings row: both fractions at 1, which divide nothing, and both
    // discount limits at 10.
    key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM MULTAS"));
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO MULTAS ([FRACAO PECAS], [FRACAO SERVICOS], [LIMITE SERVICOS], [LIMITE PECAS]) "
                                "VALUES (1, 1, 10, 10)"));
  }
  // Every line is two units at 100, so its base is 200 and its full commission at 5 % is 10. In
  // these tests service "101" is reported as a service and "ABCDE" as a product.
  void linha(const char* servico, double desconto, const QDateTime& emissao, bool paga = true) {
    key(QStringLiteral("BNC3"))
        .execute(
            QStringLiteral("INSERT INTO COMISSOES (VENDEDOR, [NUMERO DO ORCAMENTO], SERVICO, UNITARIO, quantidade, desconto, "
                           "[DATADE EMISSAO], [PAGA COMISSAO]) VALUES ('00001', '00007/26', ?, 100, 2, ?, ?, ?)"),
            {QString::fromLatin1(servico), desconto, emissao, paga});
  }
  db::RecordSet relatorio() {
    // Ordered by discount, so the discounts given to linha() decide which row a test reads first.
    return key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT * FROM [RELATORIO COMISSOES] ORDER BY DESCONTO"));
  }
};

TEST_F(Relatorio, AZeroSettingStopsWithItsMessage) {
  const char* const colunas[] = {"FRACAO PECAS", "FRACAO SERVICOS", "LIMITE SERVICOS", "LIMITE PECAS"};
  const char* const inicios[] = {"A configuração de divisão do percentual (FRAÇÃO DE PEÇAS)",
                                 "A configuração de divisão do percentual (FRAÇÃO DE SERVIÇOS)",
                                 "o LIMITE DE DESCONTO DE SERVIÇOS esta ZERO!", "o LIMITE DE DESCONTO DE PECAS esta ZERO!"};
  // A line the report would normally include, so that an empty report below shows the run stopped
  // at the message.
  linha("101", 3, QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
  for (int i = 0; i < 4; ++i) {
    // All four settings are made valid again before one is set to zero, so the message can only be
    // about that one.
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("UPDATE MULTAS SET [FRACAO PECAS] = 1, [FRACAO SERVICOS] = 1, "
                                "[LIMITE SERVICOS] = 10, [LIMITE PECAS] = 10"));
    key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE MULTAS SET [%1] = 0").arg(QString::fromLatin1(colunas[i])));
    sales::preparacomissoes(QStringLiteral("00001"), QDate(2026, 12, 1), QDate(2026, 12, 31));
    const QStringList m = h.dialogs().messages();
    // The messages of the earlier turns stay in the list, so each turn must add exactly one, and
    // the last is its own.
    ASSERT_EQ(m.size(), i + 1);
    EXPECT_TRUE(m.last().startsWith(QString::fromUtf8(inicios[i]))) << m.last().toStdString();
    EXPECT_TRUE(m.last().endsWith(QStringLiteral("ajuste para um valor maior que zero!")));
    EXPECT_EQ(relatorio().count(), 0);
  }
}

TEST_F(Relatorio, TheCommissionFallsWithTheDiscountAgainstTheLimitWithinThePeriod) {
  // The last day counts up to 23:59:00: this line is in the report, and the one thirty seconds
  // later is not. The first day counts from midnight, and the evening before it is out.
  linha("101", 3, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 0)));
  linha("101", 15, QDateTime(QDate(2026, 12, 1), QTime(0, 0, 0)));
  linha("ABCDE", 5, QDateTime(QDate(2026, 12, 15), QTime(8, 0)), false);
  linha("101", 1, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 30)));
  linha("101", 2, QDateTime(QDate(2026, 11, 30), QTime(23, 59, 0)));
  sales::preparacomissoes(QStringLiteral("00001"), QDate(2026, 12, 1), QDate(2026, 12, 31));
  db::RecordSet rs = relatorio();
  ASSERT_EQ(rs.count(), 3) << h.dialogs().messages().join(u'\n').toStdString();
  // 2 x 100 at 5 % less 3 of a limit of 10: 10 less 30 %.
  EXPECT_DOUBLE_EQ(rs["DESCONTO"].toDouble(), 3);
  EXPECT_DOUBLE_EQ(rs["COMISSAO SERVICO"].toDouble(), 7);
  EXPECT_DOUBLE_EQ(rs["VALOR DA COMISSÃO"].toDouble(), 7);
  EXPECT_DOUBLE_EQ(rs["TOTAL"].toDouble(), 7);
  // The rate actually paid after the reduction: 7 on a base of 200 is 3.5 %.
  EXPECT_DOUBLE_EQ(rs["PERC PAGO"].toDouble(), 3.5);
  // A line fills only the commission column of its own kind, and the other stays null.
  EXPECT_TRUE(db::isNull(rs.value(QStringLiteral("COMISSAO PRODUTOS"))));
  EXPECT_EQ(rs["NOME VENDEDOR"].text(), QStringLiteral("VENDEDOR 00001"));
  EXPECT_DOUBLE_EQ(rs["LIMITE SERVICOS"].toDouble(), 10);
  rs.moveNext();
  // A products line that pays no commission.
  EXPECT_DOUBLE_EQ(rs["COMISSAO PRODUTOS"].toDouble(), 0);
  EXPECT_DOUBLE_EQ(rs["TOTAL"].toDouble(), 0);
  // Its discount of 5 would have left half of the commission; the zero comes from the line's own
  // mark that it pays none.
  EXPECT_DOUBLE_EQ(rs["PERC PAGO"].toDouble(), 0);
  rs.moveNext();
  // The reduction is not stopped at zero: a discount of 15 against a limit of 10 takes 150 % off
  // the commission of 10, which leaves -5.
  EXPECT_DOUBLE_EQ(rs["COMISSAO SERVICO"].toDouble(), -5);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

}  // namespace
