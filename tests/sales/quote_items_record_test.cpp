// The lines of a quote apart from its form: kind letters, the entry line's
// subtotal, saving a line with its header and consignment in one write,
// the grid's changes and deletions, the totals and the expense lines.

#include "sales/quote_items_record.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

using namespace sales;

// Each case gives the letter and the description to be stored, which can differ from the one
// typed: "RECARGA MANGUEIRA 1 1/2" is kept as "TESTE MANGUEIRA 1 1/2" with the letter I. Case and
// accents count: "novo" in small letters gives A where "NOVO" gives B, and "CONSIGNACAO" without
// its accents is no consignment line.
TEST(QuoteLineKinds, TheLetterFollowsTheCodeTheGroupAndTheDescription) {
  // An empty optional stands for a product with no group, which is not the same as one in some
  // other group, such as PECAS.
  const std::optional<QString> semgrupo;
  struct Caso {
    const char* codigo;
    const char* descricao;
    std::optional<QString> grupo;
    const char* letra;
    const char* guardada;
  } casos[] = {
      {"30001", "EXTINTOR", QStringLiteral("EXTINTORES NOVOS"), "B", "EXTINTOR"},
      {"30001", "EXTINTOR", QStringLiteral("PECAS"), "F", "EXTINTOR"},
      {"30001", "EXTINTOR NOVO", semgrupo, "F", "EXTINTOR NOVO"},
      {"10001", "RECARGA PQS 4KG", semgrupo, "C", "RECARGA PQS 4KG"},
      {"10001", "INSPEÇÃO EXTINTOR NOVO", semgrupo, "B", "INSPEÇÃO EXTINTOR NOVO"},
      {"10001", "RECARGA MANGUEIRA 1 1/2", semgrupo, "I", "TESTE MANGUEIRA 1 1/2"},
      {"10001", "INSPEÇÃO INSPECAO MANGUEIRA", semgrupo, "I", "TESTE TESTE MANGUEIRA"},
      {"60001", "PINTURA NOVO", semgrupo, "D", "PINTURA NOVO"},
      {"L12", "ITEM LIVRE NOVO", semgrupo, "G", "ITEM LIVRE NOVO"},
      {"L0001", "ITEM LIVRE", semgrupo, "A", "ITEM LIVRE"},
      {"L0001", "ITEM LIVRE NOVO", semgrupo, "B", "ITEM LIVRE NOVO"},
      {"L0001", "item livre novo", semgrupo, "A", "item livre novo"},
      {"60001", "CONSIGNAÇÃO DE EXTINTOR", semgrupo, "J", "CONSIGNAÇÃO DE EXTINTOR"},
      {"30001", "CONSIGNACAO DE EXTINTOR", semgrupo, "F", "CONSIGNACAO DE EXTINTOR"},
  };
  for (const Caso& c : casos) {
    // The descriptions hold accented letters in UTF-8; read as Latin-1, each of these would turn
    // into two characters and the words would not be recognised.
    const Tipificacao t = tipifica(QString::fromLatin1(c.codigo), QString::fromUtf8(c.descricao), c.grupo);
    EXPECT_EQ(t.letra, QString::fromLatin1(c.letra)) << c.codigo << " " << c.descricao;
    EXPECT_EQ(t.descricao, QString::fromUtf8(c.guardada)) << c.codigo << " " << c.descricao;
  }
}

TEST(QuoteLineKinds, TheDiscountCountsOnlyWhileBothPriceBoxesHoldTheSameText) {
  const auto reais = [](qint64 n) { return db::Money::fromUnits(n); };
  // The texts are equal, so the 10 percent comes off: 2 x 50 = 100, less 10, gives 90.
  EXPECT_DOUBLE_EQ(subtotallinha(QStringLiteral("50"), QStringLiteral("50"), 2, reais(50), 10).toDouble(), 90);
  // The same price written in two ways: the comparison is of texts and not of values, so the
  // discount is dropped and the subtotal stays 100.
  EXPECT_DOUBLE_EQ(subtotallinha(QStringLiteral("50,00"), QStringLiteral("50"), 2, reais(50), 10).toDouble(), 100);
  // The prices differ, so 2 x 45 = 90 stands as it is; with the discount it would be 81.
  EXPECT_DOUBLE_EQ(subtotallinha(QStringLiteral("50"), QStringLiteral("45"), 2, reais(45), 10).toDouble(), 90);
}

TEST(QuoteDiscount, APercentOrAnAmountGivesTheOtherAndLowersTheSum) {
  // The parsed optional is dereferenced unchecked, so each text given here must be a valid amount.
  const auto reais = [](const char* t) { return *db::Money::parse(QString::fromLatin1(t)); };
  // Results keep four decimals and are not rounded to cents: 15 percent of 99.99 is 14.9985, which
  // leaves 84.9915. In the other direction 50 off 200 is 25 percent. An amount over a sum of 0 has
  // no percentage and gives no discount, as do zero and negative percentages.
  struct Caso {
    const char* nome;
    const char* soma;
    bool empercentual;  // the percent box given, else the amount box
    double percentual;
    const char* valor;
    bool aplica;
    double fica;  // the percentage that results
    const char* desconto;
    const char* total;
  } casos[] = {
      {"ten percent", "200", true, 10, nullptr, true, 10, "20", "180"},
      {"a percent to the ten-thousandth", "99.99", true, 15, nullptr, true, 15, "14.9985", "84.9915"},
      {"no percent", "200", true, 0, nullptr, false, 0, nullptr, nullptr},
      {"a negative percent", "200", true, -5, nullptr, false, 0, nullptr, nullptr},
      {"an amount", "200", false, 0, "50", true, 25, "50", "150"},
      {"an amount of a third", "3", false, 0, "1", true, 100.0 / 3, "1", "2"},
      {"an amount over nothing", "0", false, 0, "50", false, 0, nullptr, nullptr},
      {"no amount", "200", false, 0, "0", false, 0, nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The branch taken is the one evaluated, so valor, nullptr in the percent cases, is not parsed
    // there.
    const std::optional<DescontoOrcamento> d =
        c.empercentual ? descontopercentual(reais(c.soma), c.percentual) : descontoemvalor(reais(c.soma), reais(c.valor));
    ASSERT_EQ(d.has_value(), c.aplica);
    // The refused cases leave desconto and total as nullptr, so the loop has to move on before
    // they are parsed.
    if (!d) continue;
    EXPECT_DOUBLE_EQ(d->percentual, c.fica);
    EXPECT_EQ(d->valor, reais(c.desconto));
    EXPECT_EQ(d->total, reais(c.total));
  }
}

class QuoteItems : public testsupport::DbTest {
 protected:
  // The tables and schemas come before the client, who is written into one of them. The user is
  // set before any test writes, since the deletions leave audit rows.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    testsupport::installProgramTables(
        {{"mestre1", "CADASTRO DE CLIENTES"}, {"mestre", "NIVEIS DE MATERIAIS"}, {"mestre3", "ORDEM"}, {"mestre3", "ANDAMENTO"}});
    install([](db::Schema& s) {
      sales::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    // The client the lines and their header name.
    testsupport::clientenomeado(QStringLiteral("00012"));
  }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  // A null scalar becomes 0 here. A test that has to tell null from 0 reads through valor instead.
  qint64 conta(const char* sql, const db::Params& p = {}) { return bnc7().scalar(QString::fromUtf8(sql), p).toLongLong(); }
  QVariant valor(const char* sql, const db::Params& p = {}) { return bnc7().scalar(QString::fromUtf8(sql), p); }
  double numero(const char* sql) { return db::toDouble(valor(sql)); }

  // A consistent line to start from: the subtotal is quantity times unit price, and the table
  // price equals the unit price, so a discount set later counts. The total is a fixed 150 whatever
  // the arguments. Tests then change the fields they are about, such as criacabecalho, substitui
  // or consignacao.
  static GravacaoLinha linha(const char* descricao, double quantidade = 2, double unitario = 50) {
    GravacaoLinha g;
    LinhaOrcamento& l = g.linha;
    l.servico = QStringLiteral("30001");
    l.cliente = QStringLiteral("00012");
    l.descricao = QString::fromUtf8(descricao);
    l.unitario = db::Money::fromDouble(unitario);
    l.quantidade = quantidade;
    l.original = db::Money::fromDouble(unitario);
    l.subtotal = db::Money::fromDouble(quantidade * unitario);
    // The quote's code is the client, the year and the number run together: 00012, 24 and 001 give
    // 0001224001. The three fields and the code must agree.
    l.ano = QStringLiteral("24");
    l.numero = QStringLiteral("001");
    l.novo = QStringLiteral("F");
    l.orcamento = QStringLiteral("0001224001");
    g.clientecabecalho = l.cliente;
    g.pedido = QStringLiteral("P-1");
    g.total = db::Money::fromUnits(150);
    g.formato = 6;
    return g;
  }
  // Inserts a row at each call, beside any the pair already has, and sets no dataconsig. The
  // product is the 30001 of linha, so lines and rows meet on the same pair.
  void consigna(const char* cliente, double quantidade) {
    testsupport::clientenomeado(QString::fromLatin1(cliente));
    bnc7().execute(QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, "
                                  "[ESTOQUE ANTERIOR]) VALUES (?, '30001', ?, 0)"),
                   {QString::fromLatin1(cliente), quantidade});
  }
  // A fixed moment passed to each write, so that the stored date can be compared exactly.
  const QDateTime agora{QDate(2024, 3, 15), QTime(9, 30)};
};

TEST_F(QuoteItems, TheFirstLineCreatesTheHeaderAndATakenNumberTakesTheNext) {
  GravacaoLinha g = linha("EXTINTOR");
  g.criacabecalho = true;
  ASSERT_EQ(gravalinha(bnc7(), g, agora).resultado, ResultadoLinha::Gravada);
  // The line was asked to make its header, so both must be there after one call, the header with
  // the client, number, year, order number and format taken from the request.
  db::RecordSet h = bnc7().query(QStringLiteral("SELECT * FROM [DADOS ORC AVULSOS]"));
  ASSERT_EQ(h.count(), 1);
  EXPECT_EQ(h["ORCAMENTO"].text(), QStringLiteral("0001224001"));
  EXPECT_EQ(h["NUMERO DO CLIENTE"].text(), QStringLiteral("00012"));
  EXPECT_EQ(h["NUMERO"].text(), QStringLiteral("001"));
  EXPECT_EQ(h["ANO"].text(), QStringLiteral("24"));
  EXPECT_EQ(h["topicos"].toInt(), 0);
  EXPECT_TRUE(h["padrao"].toBool());
  EXPECT_FALSE(h["Atualizado"].toBool());
  EXPECT_EQ(h["PEDIDO NUMERO"].text(), QStringLiteral("P-1"));
  EXPECT_EQ(h["formato"].toInt(), 6);
  EXPECT_EQ(h["DATADE EMISSAO"].toDateTime(), agora);
  db::RecordSet l = bnc7().query(QStringLiteral("SELECT * FROM [XPRODUTOS ORC AVULSO]"));
  ASSERT_EQ(l.count(), 1);
  // 2 x 50, as linha computed it.
  EXPECT_EQ(l["SUBTOTAL"].toDouble(), 100);
  EXPECT_EQ(l["NOVO"].text(), QStringLiteral("F"));
  EXPECT_TRUE(l["TIPO"].isNull());

  // A header written meanwhile under a number proposed as new: the line
  // makes its quote under the next number, and says who took the first.
  const LinhaGravada seguinte = gravalinha(bnc7(), g, agora);
  // g still asks for a new header under 0001224001, which the first call has just used. The write
  // succeeds under another number instead of failing, so a caller has to take the quote's code
  // from the result and not from what it sent.
  EXPECT_EQ(seguinte.resultado, ResultadoLinha::Gravada);
  EXPECT_EQ(seguinte.orcamento, QStringLiteral("0001224002"));
  EXPECT_NE(seguinte.tomadopor, registers::NumeroTomado::Ninguem);
  // Line and header must both carry the new number in their NUMERO column too, not just in the
  // quote's code.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = '0001224002' AND NUMERO = '002'"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224002' AND NUMERO = '002'"), 1);

  // A topic quote takes no line.
  bnc7().execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET topicos = 1"));
  // The line now goes to the existing header instead of asking for a new one, and so meets the
  // topic mark just set.
  g.criacabecalho = false;
  EXPECT_EQ(gravalinha(bnc7(), g, agora).resultado, ResultadoLinha::Topicos);
  // The two lines written earlier in this test; the refused one left nothing.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 2);
}

// A new quote's first line or expense line, written after an order took
// the number the screen proposed, makes the quote under the next number;
// the quote made for an order the screen showed keeps the order's number.
TEST_F(QuoteItems, TheFirstWriteOfANewQuotePassesOverAnOrderSavedUnderItsNumber) {
  // The order alone holds 0001224001: there is no quote under that number, so a check of the
  // headers by itself would not find it taken.
  testsupport::umaordem(QStringLiteral("0001224001"), QStringLiteral("00012"));
  // The two ways a new quote can begin, each reduced to the number obtained and who had taken the
  // one proposed, so that the loop can put both through the same checks. The argument says whether
  // the screen had shown the order.
  const std::function<NumeroNovo(bool)> escritas[] = {
      [this](bool vista) {
        GravacaoLinha g = linha("EXTINTOR");
        g.criacabecalho = true;
        g.ordemvista = vista;
        const LinhaGravada r = gravalinha(bnc7(), g, agora);
        return NumeroNovo{r.orcamento, r.tomadopor};
      },
      [this](bool vista) {
        Despesa d{QString(), QStringLiteral("00012"), QStringLiteral("PEDAGIO"), QStringLiteral("0001224001"),
                  db::Money::fromUnits(50)};
        // With novo set, the expense asks for a quote of its own, as criacabecalho does for a
        // line.
        d.novo = true;
        d.ordemvista = vista;
        return gravadespesa(bnc7(), d, std::nullopt, agora);
      },
  };
  for (const auto& escreve : escritas) {
    // Headers, lines and the client's last quote are put back, so that the second way of writing
    // starts like the first, with 0001224001 taken by the order and 0001224002 free.
    bnc7().execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS]"));
    bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
    testsupport::ultimoorcamentodocliente(QStringLiteral("00012"), {}, {});
    const NumeroNovo depois = escreve(false);
    EXPECT_EQ(depois.orcamento, QStringLiteral("0001224002"));
    EXPECT_NE(depois.tomadopor, registers::NumeroTomado::Ninguem);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = '0001224002'"), 1);
    // The order still holds 0001224001 and 0001224002 has been used by now, yet a writer who saw
    // the order gets the order's own number.
    EXPECT_EQ(escreve(true).orcamento, QStringLiteral("0001224001"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = '0001224001'"), 1);
  }
}

// A new quote's header made by its first expense line carries no number
// columns, one made by a hand-held order neither: the client's counter
// moves on to the quote all the same, so the next quote is proposed past it.
TEST_F(QuoteItems, TheNextQuoteIsProposedPastOneItsFirstExpenseLineMade) {
  testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  // The client has no quote yet, so the first number proposed for the year 24 is 1. This is the
  // value the last check compares with.
  EXPECT_EQ(numeronovo(bnc7(), bnc, QStringLiteral("00012"), QStringLiteral("24")), 1);
  Despesa d{QString(), QStringLiteral("00012"), QStringLiteral("PEDAGIO"), QStringLiteral("0001224001"),
            db::Money::fromUnits(50)};
  d.novo = true;
  ASSERT_EQ(gravadespesa(bnc7(), d, std::nullopt, agora).orcamento, QStringLiteral("0001224001"));
  // Were the counter worked out from the header's number columns alone, it would still say 1 here
  // and propose the same quote again.
  EXPECT_EQ(numeronovo(bnc7(), bnc, QStringLiteral("00012"), QStringLiteral("24")), 2);
}

TEST_F(QuoteItems, ReplacingLeavesOneLineWithTheNewValues) {
  ASSERT_EQ(gravalinha(bnc7(), linha("EXTINTOR"), agora).resultado, ResultadoLinha::Gravada);
  // A second line of the same code but another description: the replacement below must leave it
  // alone, hence the final count of 2.
  ASSERT_EQ(gravalinha(bnc7(), linha("OUTRO"), agora).resultado, ResultadoLinha::Gravada);
  EXPECT_TRUE(linhaexiste(bnc7(), QStringLiteral("0001224001"), QStringLiteral("30001"), QStringLiteral("EXTINTOR")));
  GravacaoLinha g = linha("EXTINTOR", 3, 40);
  g.substitui = true;
  // The line to replace is named by its description, apart from the new one in g.linha; here they
  // are the same.
  g.anterior = QStringLiteral("EXTINTOR");
  ASSERT_EQ(gravalinha(bnc7(), g, agora).resultado, ResultadoLinha::Gravada);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE DESCRICAO = 'EXTINTOR'"), 1);
  EXPECT_EQ(valor("SELECT QUANTIDADE FROM [XPRODUTOS ORC AVULSO] WHERE DESCRICAO = 'EXTINTOR'").toDouble(), 3);
  EXPECT_EQ(contalinhas(bnc7(), QStringLiteral("0001224001")), 2);
}

// A line of the same code and description written since the form looked
// for one is not written beside it: the writer is told, and replaces it
// once its user says so. By two and eight stations at once, the first
// one's write held open: the others wait for the quote's turn, find its
// line and are asked; replacing it, they leave one line.
TEST_F(QuoteItems, ALineWrittenSinceTheLookUpIsToldNotAddedTwice) {
  // A lambda, so that each call counts the table as it stands at that moment.
  const auto linhas = [&] { return conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE DESCRICAO = 'EXTINTOR'"); };
  ASSERT_EQ(gravalinha(bnc7(), linha("EXTINTOR"), agora).resultado, ResultadoLinha::Gravada);
  // The refused write must change nothing: still one line, and its quantity is the 2 of the first,
  // not 3.
  EXPECT_EQ(gravalinha(bnc7(), linha("EXTINTOR", 3, 40), agora).resultado, ResultadoLinha::Existente);
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(numero("SELECT QUANTIDADE FROM [XPRODUTOS ORC AVULSO]"), 2);
  GravacaoLinha g = linha("EXTINTOR", 3, 40);
  g.substitui = true;
  g.anterior = QStringLiteral("EXTINTOR");
  ASSERT_EQ(gravalinha(bnc7(), g, agora).resultado, ResultadoLinha::Gravada);
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(numero("SELECT QUANTIDADE FROM [XPRODUTOS ORC AVULSO]"), 3);

  if (backend() != db::Backend::Postgres) return;    // stations meet on the server
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
    // The other stations count up at the same time, so the counter has to be atomic.
    std::atomic<int> perguntas{0};
    {
      // The transaction keeps the first write uncommitted while the others try theirs. They are
      // declared after it and so go out of scope before it.
      db::Transaction tr(database());
      ASSERT_EQ(gravalinha(bnc7(), linha("EXTINTOR"), agora).resultado, ResultadoLinha::Gravada);
      testsupport::OutrasEstacoes outras(testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC7")}, estacoes - 1,
                                         [&](db::ConnectionSet& set, int) {
                                           GravacaoLinha outra = linha("EXTINTOR");
                                           const db::Connection& c = set.get(QStringLiteral("BNC7"));
                                           // Each station acts as the form does: it tries a plain
                                           // write, and on being told that the line exists it
                                           // writes again as a replacement.
                                           if (gravalinha(c, outra, agora).resultado == ResultadoLinha::Existente) {
                                             ++perguntas;
                                             outra.substitui = true;
                                             outra.anterior = QStringLiteral("EXTINTOR");
                                             EXPECT_EQ(gravalinha(c, outra, agora).resultado, ResultadoLinha::Gravada);
                                           }
                                         });
      // Waits until the other stations are blocked before committing. Without this a late one
      // could come after the commit, find the line at once and prove nothing about the waiting.
      EXPECT_EQ(outras.esperambloqueio(*observador), estacoes - 1);
      tr.commit();
    }
    // Each of the others is asked once: 1 with two stations, 7 with eight. Fewer would mean that a
    // station added its line without seeing the first.
    EXPECT_EQ(perguntas.load(), estacoes - 1);
    EXPECT_EQ(linhas(), 1);
  }
}

TEST_F(QuoteItems, AFailedWriteKeepsTheReplacedLineTheConsignmentAndTheHeaderAsTheyWere) {
  ASSERT_EQ(gravalinha(bnc7(), linha("CONSIGNAÇÃO EXTINTOR"), agora).resultado, ResultadoLinha::Gravada);
  consigna("00012", 3);
  GravacaoLinha g = linha("CONSIGNAÇÃO EXTINTOR", 5);
  g.substitui = true;
  g.anterior = g.linha.descricao;
  g.consignacao = Consignacao::Soma;
  // The header's update is the write made to fail, so whatever the same call has done to the line
  // and to the consignment has to be undone with it.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("DADOS ORC AVULSOS"),
                             {QStringLiteral("UPDATE")});
  EXPECT_ANY_THROW(gravalinha(bnc7(), g, agora));
  // The old values: quantity 2 and not the new 5, and 3 on consignment, not 3 + 5 = 8.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 1);
  EXPECT_EQ(valor("SELECT QUANTIDADE FROM [XPRODUTOS ORC AVULSO]").toDouble(), 2);
  EXPECT_EQ(valor("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS]").toDouble(), 3);
}

TEST_F(QuoteItems, ConsignmentAddsRaisesOrSetsThePairsRows) {
  // The line brings 2. Over a row of 3, Soma makes it 5 and Altera sets it to 2, both keeping 3 as
  // the earlier stock; Nova leaves the row alone and adds one of 2 beside it; Nenhuma touches
  // nothing.
  struct Caso {
    Consignacao c;
    double antes;  // < 0: no row
    qint64 linhas;
    double quantidade, anterior;
  } casos[] = {{Consignacao::Nova, -1, 1, 2, 0},
               {Consignacao::Nova, 3, 2, 3, 0},
               {Consignacao::Soma, 3, 1, 5, 3},
               {Consignacao::Altera, 3, 1, 2, 3},
               {Consignacao::Nenhuma, 3, 1, 3, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(int(c.c));
    testsupport::esvazia(bnc7(), {QStringLiteral("[PRODUTOS CONSIGNADOS]")});  // goods lent are final
    if (c.antes >= 0) consigna("00012", c.antes);
    // Another client with the same product, to show that rows are matched by client and product
    // and not by product alone.
    consigna("00099", 7);
    GravacaoLinha g = linha("CONSIGNAÇÃO EXTINTOR", 2, 50);
    g.consignacao = c.c;
    g.substitui = true;  // the earlier case's line, as the form asks about it
    // In the first case there is no earlier line to replace; the write must succeed all the same.
    g.anterior = g.linha.descricao;
    ASSERT_EQ(gravalinha(bnc7(), g, agora).resultado, ResultadoLinha::Gravada);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [PRODUTOS CONSIGNADOS] WHERE [CODIGO DO CLIENTE] = '00012'"), c.linhas);
    db::RecordSet rs = bnc7().query(
        QStringLiteral("SELECT QUANTIDADE, [ESTOQUE ANTERIOR] FROM [PRODUTOS CONSIGNADOS] WHERE [CODIGO DO CLIENTE] = '00012'"));
    // In the second case the query gives two rows, and the one read here is the row of 3 held
    // before.
    EXPECT_EQ(rs[0].toDouble(), c.quantidade);
    EXPECT_EQ(rs[1].toDouble(), c.anterior);
    EXPECT_EQ(valor("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS] WHERE [CODIGO DO CLIENTE] = '00099'").toDouble(), 7);
  }
}

// A line deleted takes back what its own consignment put with the client,
// once: nothing for a line that consigned nothing (every question answered
// No, or no consignment line at all), never below 0.
TEST_F(QuoteItems, DeletingALineAuditsItAndTakesBackWhatItConsignedToZeroAtLeast) {
  // Each case starts from 5. Raised by 2 it is 7, and the deletion brings it back to 5. Raised by
  // 8 it is 13; another line then sets it to 3, and taking back 8 would give -5, so it stops at 0.
  struct Caso {
    const char* nome;
    const char* descricao;
    Consignacao consignacao;
    double linha;
    std::optional<double> alterada;  // another line then sets the pair's rows to this
    double fica;
  } casos[] = {{"raised by 2", "CONSIGNAÇÃO EXTINTOR", Consignacao::Soma, 2, std::nullopt, 5},
               {"raised by 8, then set to 3", "CONSIGNAÇÃO EXTINTOR", Consignacao::Soma, 8, 3, 0},
               {"every question answered No", "CONSIGNAÇÃO EXTINTOR", Consignacao::Nenhuma, 2, std::nullopt, 5},
               {"not a consignment line", "EXTINTOR", Consignacao::Nenhuma, 2, std::nullopt, 5}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testsupport::esvazia(bnc7(), {QStringLiteral("[PRODUTOS CONSIGNADOS]")});  // goods lent are final
    bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
    consigna("00012", 5);
    consigna("00099", 5);
    GravacaoLinha g = linha(c.descricao, c.linha);
    g.consignacao = c.consignacao;
    ASSERT_EQ(gravalinha(bnc7(), g, agora).resultado, ResultadoLinha::Gravada);
    // Read before the other line is written, since that one would then have the highest number.
    const qint64 item = valor("SELECT MAX([NUMERO ITEM]) FROM [XPRODUTOS ORC AVULSO]").toLongLong();
    if (c.alterada) {
      // The description differs, so this line stands beside the first instead of being reported as
      // existing.
      GravacaoLinha outra = linha("CONSIGNAÇÃO EXTINTOR OUTRO", *c.alterada);
      outra.consignacao = Consignacao::Altera;
      ASSERT_EQ(gravalinha(bnc7(), outra, agora).resultado, ResultadoLinha::Gravada);
    }
    EXPECT_TRUE(excluilinha(bnc7(), item, QStringLiteral("Excluiu : 30001"), QStringLiteral("Orçamentos avulsos")));
    // Deleted again (another station's grid still showing it): nothing more taken back.
    EXPECT_FALSE(excluilinha(bnc7(), item, QStringLiteral("Excluiu : 30001"), QStringLiteral("Orçamentos avulsos")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE [NUMERO ITEM] = ?", {item}), 0);
    // The row remains even when nothing is left on it, so the optional holds a value, 0 included.
    EXPECT_EQ(*consignado(bnc7(), QStringLiteral("00012"), QStringLiteral("30001")), c.fica);
    EXPECT_EQ(*consignado(bnc7(), QStringLiteral("00099"), QStringLiteral("30001")), 5);
  }
  // One audit row for each of the four cases: the repeated deletions, which returned false, wrote
  // none.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")).size(), 4);
  // A pair without any row gives an empty optional, not 0.
  EXPECT_FALSE(consignado(bnc7(), QStringLiteral("00012"), QStringLiteral("99999")));
}

// A client holding 3 on consignment takes 2 more on a row of their own
// (the answer Yes to "Deseja consignar mais Um?"): the line of 2 deleted
// gives back its own row, and the client holds 3 again, their first row
// untouched; deleted again, nothing more. The same line raising the held
// row instead gives back to that row only.
TEST_F(QuoteItems, ALineGivesBackToTheConsignmentRowItMovedOnly) {
  // Gives the rows as "client:quantity" in key order, so that one comparison covers the
  // quantities, the number of rows and whose they are.
  const auto linhas = [&] {
    QStringList r;
    const db::Rows rs = database().select(
        QStringLiteral("ORCAMENTOS"),
        QStringLiteral("SELECT [CODIGO DO CLIENTE], QUANTIDADE FROM [PRODUTOS CONSIGNADOS] ORDER BY [__chave]"));
    // The values come as one flat list, two for each row: row i has its client at 2i and its
    // quantity at 2i + 1.
    for (int i = 0; i < rs.rowCount; ++i)
      r << db::toText(rs.values[size_t(i) * 2]) + u':' + QString::number(db::toDouble(rs.values[size_t(i) * 2 + 1]));
    return r;
  };
  for (const Consignacao c : {Consignacao::Nova, Consignacao::Soma}) {
    SCOPED_TRACE(int(c));
    testsupport::esvazia(bnc7(), {QStringLiteral("[PRODUTOS CONSIGNADOS]")});  // goods lent are final
    bnc7().execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
    testsupport::clientenomeado(QStringLiteral("00099"));
    // The two rows held beforehand bear a date earlier than agora, the moment at which the line is
    // written.
    bnc7().execute(QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, "
                                  "[ESTOQUE ANTERIOR], dataconsig) VALUES ('00012', '30001', 3, 0, ?), ('00099', '30001', 7, 0, ?)"),
                   {QDateTime(QDate(2024, 1, 2), QTime(8, 0)), QDateTime(QDate(2024, 1, 2), QTime(8, 0))});
    GravacaoLinha g = linha("CONSIGNAÇÃO EXTINTOR", 2);
    g.consignacao = c;
    ASSERT_EQ(gravalinha(bnc7(), g, agora).resultado, ResultadoLinha::Gravada);
    // Nova puts the 2 on a third row; Soma makes the held 3 into 5.
    EXPECT_EQ(linhas(), c == Consignacao::Nova ? QStringList({"00012:3", "00099:7", "00012:2"}) : QStringList({"00012:5", "00099:7"}));
    const qint64 item = valor("SELECT [NUMERO ITEM] FROM [XPRODUTOS ORC AVULSO]").toLongLong();
    // The first pass deletes the line, the second finds it gone and returns false. The rows must
    // read the same after both: the row Nova made stays, with 0 on it, and the one Soma raised
    // goes from 5 back to 3.
    for (int vez = 0; vez < 2; ++vez) {
      EXPECT_EQ(excluilinha(bnc7(), item, QStringLiteral("Excluiu : 30001"), QStringLiteral("Orçamentos avulsos")), vez == 0);
      EXPECT_EQ(linhas(), c == Consignacao::Nova ? QStringList({"00012:3", "00099:7", "00012:0"}) : QStringList({"00012:3", "00099:7"}))
          << vez;
    }
  }
}

// Lines and consignment rows as the earlier versions stored them: the first
// update has a consignment line ("J") keep its quantity, the second names
// the one row of its client and product; a line whose pair holds two rows
// (or none) cannot tell which it moved and gives back to none, and a plain
// line consigned nothing. Run twice, the steps change nothing more.
TEST_F(QuoteItems, TheUpgradeNamesTheRowAnEarlierConsignmentLineMovedWhereTheRowsTellIt) {
  const auto consignacao = [&](const char* cliente, double quantidade, const QDateTime& dia) {
    testsupport::clientenomeado(QString::fromLatin1(cliente));
    bnc7().execute(QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, "
                                  "[ESTOQUE ANTERIOR], dataconsig) VALUES (?, '30001', ?, 0, ?)"),
                   {QString::fromLatin1(cliente), quantidade, dia});
  };
  const QDateTime dia(QDate(2023, 5, 1), QTime(10, 0));
  // Client 00012 has one row, so its line can be tied to it; 00013 has two, 3 and 2, and nothing
  // tells which of them its line moved.
  consignacao("00012", 5, dia);
  consignacao("00013", 3, dia);
  consignacao("00013", 2, dia.addDays(1));
  // The lines: before consignado was kept (J, none), after it (with it).
  const struct {
    const char* cliente;
    const char* novo;
    std::optional<double> consignado;
  } antigas[] = {{"00012", "J", std::nullopt}, {"00013", "J", 2.0}, {"00012", "N", std::nullopt}};
  // As an earlier version stored them: under a quote of no header.
  testsupport::comoantes(database(), [&] {
    // Where consignado has no value a null of type double is bound, so the column stays empty as
    // in a line stored before it was kept; a 0 would say that nothing had been consigned.
    for (const auto& a : antigas)
      bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, QUANTIDADE, NOVO, "
                                    "ORCAMENTO, consignado) VALUES ('30001', ?, 'CONSIGNAÇÃO EXTINTOR', 2, ?, '0001/24', ?)"),
                     {QString::fromLatin1(a.cliente), QString::fromLatin1(a.novo),
                      a.consignado ? QVariant(*a.consignado) : QVariant(QMetaType(QMetaType::Double))});
  });
  // Both steps run in one transaction and in this order, since the second works on the quantities
  // that the first fills in. The second pass must leave the same result.
  for (int vez = 0; vez < 2; ++vez) {
    db::Transaction tx(database());
    sales::consignacoesanteriores(database());
    sales::ligaconsignacoesanteriores(database());
    tx.commit();
  }
  // The undecided line is the "J" of 00013, whose pair has two rows. The "J" of 00012 was tied to
  // its row, and the plain line consigned nothing to be undecided about.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE consignacao = ?", {ConsignacaoIndecisa}), 1);
  // A sum, because 00013 has two rows and neither may change.
  const auto soma = [&](const char* cliente) {
    return db::toDouble(bnc7().scalar(
        QStringLiteral("SELECT SUM(QUANTIDADE) FROM [PRODUTOS CONSIGNADOS] WHERE [CODIGO DO CLIENTE] = ?"), {QString::fromLatin1(cliente)}));
  };
  // The order counts for 00012: its plain line is deleted first and leaves the 5, then the "J"
  // line takes back its 2 and leaves 3. For 00013 the total stays 3 + 2 = 5.
  const struct {
    const char* cliente;
    const char* novo;
    double fica;
  } remocoes[] = {{"00012", "N", 5}, {"00012", "J", 3}, {"00013", "J", 5}};
  for (const auto& r : remocoes) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(r.cliente), QLatin1String(r.novo)).toStdString());
    // Client and letter together single out one of the three lines.
    const qint64 item = valor("SELECT [NUMERO ITEM] FROM [XPRODUTOS ORC AVULSO] WHERE [CODIGO DO CLIENTE] = ? AND NOVO = ?",
                              {QString::fromLatin1(r.cliente), QString::fromLatin1(r.novo)})
                            .toLongLong();
    EXPECT_TRUE(excluilinha(bnc7(), item, QStringLiteral("Excluiu : 30001"), QStringLiteral("Orçamentos avulsos")));
    EXPECT_EQ(soma(r.cliente), r.fica);
  }
}

TEST_F(QuoteItems, AFailedDeleteWritesNoAuditRowAndKeepsTheStock) {
  consigna("00012", 5);
  ASSERT_EQ(gravalinha(bnc7(), linha("CONSIGNAÇÃO EXTINTOR"), agora).resultado, ResultadoLinha::Gravada);
  // The refusal is on deleting the line itself. Had the audit row or the stock been written in a
  // transaction of their own, they would outlive the failure.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("XPRODUTOS ORC AVULSO"),
                             {QStringLiteral("DELETE")});
  // 1 is the number of the line just written, the first in a fresh table. The line must exist, as
  // deleting a missing one returns false and does not throw.
  EXPECT_ANY_THROW(excluilinha(bnc7(), 1, QStringLiteral("Excluiu : 30001"), QStringLiteral("Orçamentos avulsos")));
  EXPECT_EQ(*consignado(bnc7(), QStringLiteral("00012"), QStringLiteral("30001")), 5);
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")).isEmpty());
}

TEST_F(QuoteItems, APriceOrDiscountEditRecomputesTheSubtotalAndATextEditDoesNot) {
  ASSERT_EQ(gravalinha(bnc7(), linha("EXTINTOR", 2, 50), agora).resultado, ResultadoLinha::Gravada);
  const qint64 item = valor("SELECT [NUMERO ITEM] FROM [XPRODUTOS ORC AVULSO]").toLongLong();
  // Read from the table at each call, so it shows what the edit stored.
  const auto subtotal = [&] { return numero("SELECT SUBTOTAL FROM [XPRODUTOS ORC AVULSO]"); };
  // 2 x 50 = 100, less 10 percent.
  alteralinha(bnc7(), item, QStringLiteral("DESCONTO"), 10.0);
  EXPECT_DOUBLE_EQ(subtotal(), 90);  // the table price equals the unit price
  // The discount of 10 is still on the line but no longer counts: 2 x 40 = 80, where applying it
  // would give 72.
  alteralinha(bnc7(), item, QStringLiteral("UNITARIO"), 40.0);
  EXPECT_DOUBLE_EQ(subtotal(), 80);  // they differ now: no discount
  // The column name is accepted in small letters too. The subtotal must still be 80 afterwards, as
  // neither price nor discount has changed.
  alteralinha(bnc7(), item, QStringLiteral("descricao"), QStringLiteral("EXTINTOR ABC"));
  EXPECT_DOUBLE_EQ(subtotal(), 80);
  EXPECT_EQ(valor("SELECT DESCRICAO FROM [XPRODUTOS ORC AVULSO]").toString(), QStringLiteral("EXTINTOR ABC"));
  // The column comes as text, so anything but an editable column must be refused: two real columns
  // that the grid may not change, and a piece of SQL that is no column name.
  for (const char* fixa : {"SERVICO", "QUANTIDADE", "NOVO = 'X', DESCRICAO"})
    EXPECT_ANY_THROW(alteralinha(bnc7(), item, QString::fromLatin1(fixa), QStringLiteral("1")));
  EXPECT_EQ(valor("SELECT QUANTIDADE FROM [XPRODUTOS ORC AVULSO]").toDouble(), 2);
}

TEST_F(QuoteItems, TotalsCountBilledLinesOnly) {
  // Writes the rows directly, to get mixes of kind and price that gravalinha is not asked for in
  // these tests. SUBTOTAL is not filled in, so the sum has to come from quantity and unit price.
  const auto insere = [&](const QVariant& novo, double quantidade, double unitario, double original) {
    bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, NOVO, QUANTIDADE, UNITARIO, ORIGINAL) "
                                  "VALUES ('0001224001', ?, ?, ?, ?)"),
                   {novo, quantidade, unitario, original});
  };
  EXPECT_FALSE(somaorcamento(bnc7(), QStringLiteral("0001224001")).temlinhas);
  // An expense line alone does not make the quote count as having lines, however large its amount.
  insere(QStringLiteral("X"), 1, 500, 500);
  EXPECT_FALSE(somaorcamento(bnc7(), QStringLiteral("0001224001")).temlinhas);
  insere(QStringLiteral("F"), 2, 100, 100);  // discount 0
  insere(QStringLiteral("C"), 1, 50, 100);   // discount 50
  insere(QStringLiteral("C"), 1, 0, 100);    // not billed
  insere(QVariant(), 4, 100, 100);           // no kind: left out
  insere(QStringLiteral("A"), 1, 30, 0);     // no table price: discount 0
  const SomaOrcamento s = somaorcamento(bnc7(), QStringLiteral("0001224001"));
  EXPECT_TRUE(s.temlinhas);
  // 2 x 100 + 1 x 50 + 1 x 30 = 280; the expense, the line priced 0 and the one without a kind add
  // nothing.
  EXPECT_DOUBLE_EQ(s.soma.toDouble(), 280);
  ASSERT_TRUE(s.media);
  // The plain mean of the discounts of the three billed lines, not weighted by quantity: (0 + 50 +
  // 0) / 3, about 16.67.
  EXPECT_NEAR(*s.media, 50.0 / 3, 1e-3);  // the column types decide the precision
}

TEST_F(QuoteItems, ExpenseLinesAreWrittenReplacedAndDeletedApart) {
  // The quote has no header yet, so this write has to make one as well. The final 2 is the
  // quantity, and the amount may be negative.
  const Despesa d{
      QString(), QStringLiteral("00012"), QStringLiteral("PEDAGIO"), QStringLiteral("0001224001"), db::Money::fromUnits(-50), 2};
  gravadespesa(bnc7(), d, std::nullopt, agora);
  db::RecordSet l = bnc7().query(QStringLiteral("SELECT * FROM [XPRODUTOS ORC AVULSO]"));
  ASSERT_EQ(l.count(), 1);
  // 2 x -50. The amount itself goes to ORIGINAL and custo, while UNITARIO stays 0, and the letter
  // X keeps the line out of the quote's sum.
  EXPECT_EQ(l["SUBTOTAL"].toDouble(), -100);
  EXPECT_EQ(l["ORIGINAL"].toDouble(), -50);
  EXPECT_EQ(l["custo"].toDouble(), -50);
  EXPECT_EQ(l["UNITARIO"].toDouble(), 0);
  EXPECT_EQ(l["NOVO"].text(), QStringLiteral("X"));
  db::RecordSet h = bnc7().query(QStringLiteral("SELECT * FROM [DADOS ORC AVULSOS]"));
  ASSERT_EQ(h.count(), 1);
  EXPECT_EQ(h["RECARGAS"].toDouble(), 0);
  EXPECT_EQ(h["DATADE EMISSAO"].toDateTime(), agora);
  EXPECT_FALSE(somaorcamento(bnc7(), d.orcamento).temlinhas);

  // The number of the line that holds this expense. Given to gravadespesa it means replace that
  // line; std::nullopt means write a new one.
  const std::optional<qint64> existente = despesaexistente(bnc7(), d.orcamento, d.descricao);
  ASSERT_TRUE(existente);
  Despesa outra = d;
  outra.valor = db::Money::fromUnits(30);
  gravadespesa(bnc7(), outra, existente, agora);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 1);
  // 2 x 30: the quantity came along with the copy of d.
  EXPECT_EQ(numero("SELECT SUBTOTAL FROM [XPRODUTOS ORC AVULSO]"), 60);
  // Written as new while the quote holds that expense (another station's
  // since the form looked): told, not written beside it.
  outra.valor = db::Money::fromUnits(70);
  // The answer names the line already there, so the caller can ask its user and then replace it.
  // The 70 is not stored, and the subtotal stays 60.
  EXPECT_EQ(gravadespesa(bnc7(), outra, std::nullopt, agora).existente, existente);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 1);
  EXPECT_EQ(numero("SELECT SUBTOTAL FROM [XPRODUTOS ORC AVULSO]"), 60);
  excluidespesas(bnc7(), d.orcamento, d.descricao, 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 0);
  // The header outlives its last line: deleting expenses does not delete the quote.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 1);
}

}  // namespace
