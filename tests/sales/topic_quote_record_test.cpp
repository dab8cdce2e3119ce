// The topic quote's records: its tables at their places, the quote code,
// topics, totals with the discount boxes, the client's latest topic quote,
// and the save in one transaction.

#include "sales/topic_quote_record.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <barrier>
#include <memory>

#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"
#include "sales/quote_record.h"
#include "sales/schema.h"
#include "sales/topic_expenses_record.h"
#include "security/logged_user.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

using namespace sales;

// The parts are joined as they are: 00012, 24 and 005 give 0001224005. A part that is empty, too
// short or too long gives no code at all; ABC is not padded and 2024 is not cut to 24.
TEST(TopicQuoteCode, IsFivePlusTwoPlusThreeCharacters) {
  struct Caso {
    const char *cliente, *ano, *numero;
    bool valido;
  } casos[] = {{"00012", "24", "005", true},   {"", "24", "005", false},   {"ABC", "24", "005", false},
               {"00012", "", "005", false},    {"00012", "24", "", false}, {"000123", "24", "005", false},
               {"00012", "2024", "005", false}};
  for (const Caso& c : casos) {
    const std::optional<QString> k =
        codigotopico(QString::fromLatin1(c.cliente), QString::fromLatin1(c.ano), QString::fromLatin1(c.numero));
    EXPECT_EQ(k.has_value(), c.valido) << c.cliente << "/" << c.ano << "/" << c.numero;
    // A wrongly accepted case has been reported by the check above; its text is then compared as
    // well, which shows what was built.
    if (k) {
      EXPECT_EQ(*k, QStringLiteral("0001224005"));
    }
  }
}

// The summary boxes: etapa 4 makes the typed amount a percentage, etapa 2
// applies the percentage (Brazilian separators).
TEST(TopicQuoteTotals, TheDiscountBoxesFollowTheStep) {
  // With a gross of 1000, etapa 4 turns the amount 100 into 10,00 percent and etapa 2 turns 10,00
  // percent into 100,00; both leave 900. Each reads one box: etapa 4 ignores a typed 5 percent and
  // etapa 2 a typed 50. A gross of 0 must not be divided by, so the percentage comes out as 0.
  // Etapa 0 leaves the boxes alone and the total at the gross.
  struct Caso {
    int etapa;
    qint64 bruto;
    const char *desconto, *valor;
    const char *total, *descontofica, *valorfica;
    // The total as an amount, beside its text: the text's form varies with the path taken (900,
    // 900,00 or 0), so sums must use this value.
    double totalvalor;
  } casos[] = {
      {4, 1000, "", "100", "900", "10,00", "100", 900}, {2, 1000, "10,00", "100", "900,00", "10,00", "100,00", 900},
      {4, 1000, "5", "", "1000", "0", "0", 1000},       {2, 1000, "", "50", "1000", "0", "0", 1000},
      {2, 0, "10", "", "0,00", "10", "0,00", 0},        {4, 0, "", "100", "0", "0", "100", 0},
      {0, 1000, "7", "70", "1000", "7", "70", 1000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.etapa << " " << c.bruto << " " << c.desconto << " " << c.valor);
    const CaixasDesconto r =
        aplicadesconto(c.etapa, db::Money::fromUnits(c.bruto), QString::fromLatin1(c.desconto), QString::fromLatin1(c.valor));
    EXPECT_EQ(r.total, QString::fromLatin1(c.total));
    EXPECT_EQ(r.desconto, QString::fromLatin1(c.descontofica));
    EXPECT_EQ(r.valordesconto, QString::fromLatin1(c.valorfica));
    EXPECT_EQ(r.totalvalor, db::Money::fromDouble(c.totalvalor));
  }
}

TEST(TopicQuoteItems, KindLettersAndCapGroupsFollowTheCode) {
  // LX01 gives B when the description says NOVO and A when it says USADO, even for a material, so
  // the LX code is decided before the material flag. Another code gives F as material and A
  // otherwise. The code is compared with its case: lx01 with NOVO falls through to A.
  struct Caso {
    const char *codigo, *descricao;
    bool material;
    const char* letra;
  } casos[] = {{"LX01", "EXTINTOR NOVO", false, "B"}, {"LX01", "EXTINTOR USADO", true, "A"}, {"LX01", "EXTINTOR NOVO", true, "B"},
               {"20001", "PO QUIMICO", true, "F"},    {"20001", "PO QUIMICO", false, "A"},   {"lx01", "NOVO", false, "A"}};
  for (const Caso& c : casos)
    EXPECT_EQ(tipotopico(QString::fromLatin1(c.codigo), QString::fromLatin1(c.descricao), c.material),
              QString::fromLatin1(c.letra))
        << c.codigo << " " << c.descricao;
  // A code counts as a service here if it begins with 1, 6 or L, and also when it is short or
  // empty: 2000 passes while 20001 does not. The case counts too, since l0001 is refused.
  for (const char* s : {"10001", "60001", "L0001", "2000", ""}) EXPECT_TRUE(codigodeservico(QString::fromLatin1(s))) << s;
  for (const char* p : {"20001", "00001", "l0001"}) EXPECT_FALSE(codigodeservico(QString::fromLatin1(p))) << p;
}

// The tests call the record functions directly, without a form, and read the tables back through
// SQL of their own. Several of them call TearDown() and SetUp() between cases to begin again with
// empty tables.
class TopicQuoteRecord : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Tables that the sales schema does not declare but the functions under test reach: the
    // client, who stores the latest topic quote, and the withdrawal orders, which hold numbers
    // too.
    testsupport::installProgramTables({{"mestre1", "CADASTRO DE CLIENTES"}, {"mestre3", "ORDEM"}, {"mestre3", "ANDAMENTO"}});
    install(sales::declareSchema);
    // The logged user decides who may change a quote when changes are reserved to its creator;
    // AnItemIsKeptOnlyWithItsRecountedTotals relies on this name.
    security::usuario().usuariologado = QStringLiteral("ANA");
  }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  qint64 conta(const char* sql, const db::Params& p = {}) { return bnc7().scalar(QString::fromUtf8(sql), p).toLongLong(); }
  // Called without values, it leaves the client with no latest topic quote, and ultimo() then
  // reads "/". A save that fails must leave exactly that.
  void cliente(const QVariant& ultimoano = {}, const QVariant& topico = {}) {
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.telefone = QStringLiteral("5555-1234"); });
    testsupport::ultimotopicodocliente(QStringLiteral("00012"), ultimoano, topico);
  }
  // Gives the year and number the client's row holds as the latest topic quote, such as 24/007, so
  // that a test can compare both in one text.
  QString ultimo() {
    db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT ULTIMOanotopico, topico FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00012'"));
    return rs[0].text() + QLatin1Char('/') + rs[1].text();
  }
  // Writes a line with plain SQL, going round gravaitemtopico(), so a test can set prices, table
  // prices and costs that the normal path would round or recount. The header's totals do not
  // follow.
  void linha(const QString& codigo, double topico, double unitario, double quantidade, double original = 0, double custo = 0,
             const char* novo = "A") {
    // Under the quote's header, written first when there is none.
    if (conta("SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = ?", {codigo}) == 0)
      bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE]) VALUES (?, ?)"),
                     {codigo, codigo.left(5)});
    // DESCRICAO is left out of the insert, so these lines have no description. Tests rely on this
    // to put two lines of service 10001 under the same topic.
    bnc7().execute(QStringLiteral("INSERT INTO [produtos topicos] (SERVICO, ORCAMENTO, [NUMERO ITEM], UNITARIO, QUANTIDADE, "
                                  "ORIGINAL, custo, NOVO) VALUES ('10001', ?, ?, ?, ?, ?, ?, ?)"),
                   {codigo, topico, QVariant::fromValue(db::Money::fromDouble(unitario)), quantidade,
                    QVariant::fromValue(db::Money::fromDouble(original)), QVariant::fromValue(db::Money::fromDouble(custo)),
                    QString::fromLatin1(novo)});
  }
  // Takes a copy, so a number changed by the save is lost to the caller. A test that needs the
  // number actually stored calls gravatopico() itself.
  void guarda(Topico t) { gravatopico(bnc7(), t); }
  // proposto is left at its default, so the number counts as typed by the user and writes over a
  // topic that has it already.
  Topico topico(double numero, const char* descricao) {
    Topico t;
    t.codigo = QStringLiteral("0001224005");
    t.cliente = QStringLiteral("00012");
    t.numero = numero;
    t.descricao = QString::fromUtf8(descricao);
    t.requisicao = QStringLiteral("REQ 7");
    t.consideracoes = QStringLiteral("Sem Pressa");
    return t;
  }
  // Sets neither a format nor a claim on a header read before. The tests of those two cases add
  // them to what this returns.
  GravacaoTopico gravacao(const char* numero = "005") {
    GravacaoTopico g;
    g.totais.cliente = QStringLiteral("00012");
    g.totais.ano = QStringLiteral("24");
    g.totais.numero = QString::fromLatin1(numero);
    g.totais.total = db::Money::fromDouble(1234.56);
    g.totais.valordesconto = db::Money::fromUnits(10);
    g.totais.desconto = 1;
    g.nomecliente = QStringLiteral("ACME");
    g.vendedor = QStringLiteral("00007");
    g.nomevendedor = QStringLiteral("JOAO");
    g.condicoes = QStringLiteral("30 DIAS");
    g.usuario = QStringLiteral("ANA");
    // The log row's expected closing date is the time of the save plus these days: 10 May 2024 and
    // 15 days give 25 May.
    g.diasprevisao = 15;
    return g;
  }
  // One fixed time handed to each write, so a stored date can be compared exactly, and a later
  // write is made distinct with addDays().
  const QDateTime agora{QDate(2024, 5, 10), QTime(9, 30)};
};

TEST_F(TopicQuoteRecord, TheTablesKeepTheirPlacesATenCharacterCodeAndTopic999) {
  // The places matter because columns are also read by index, as h[20] and log[6] are further
  // down: a column put in between would shift each one after it without any error. A table with no
  // places listed is merely checked to exist.
  struct Caso {
    const char* tabela;
    std::vector<std::pair<int, const char*>> lugares;
  } casos[] = {
      {"orcamentos topicos",
       {{0, "NUMERO DO CLIENTE"},
        {1, "CONDICOES"},
        {2, "VALIDADE"},
        {3, "PRAZO ENTREGA"},
        {10, "DATA GRAVACAO"},
        {11, "data ultima alteracao"},
        {20, "transportadora"},
        {30, "PEDIDO NUMERO"},
        {31, "TRANSPORTADORA APROVACAO"},
        {33, "NOME VENDEDOR"}}},
      {"EQUIPAMENTOS POR ORCAMENTO",
       {{0, "NUMERO ORCAMENTO"},
        {1, "CODIGO TOPICO"},
        {2, "DESCRICAO DO TOPICO"},
        {3, "QUANTIDADE"},
        {4, "CLIENTE"},
        {5, "VALOR LOCACAO"},
        {6, "NUMERO ITEM"},
        {7, "CILINDRO"},
        {8, "APROVADO"}}},
      {"produtos topicos", {{0, "SERVICO"}, {1, "CODIGO DO CLIENTE"}, {2, "DESCRICAO"}, {3, "UNITARIO"}, {4, "QUANTIDADE"}}},
      {"ORCAMENTOS ENVIADOS TOPICOS",
       {{0, "CODIGO"},
        {1, "DATA"},
        {2, "CODIGO CLIENTE"},
        {3, "CLIENTE"},
        {4, "VALOR TOTAL"},
        {5, "VENDEDOR"},
        {6, "PREVISÃO DE FECHAMENTO"},
        {7, "TELEFONE"},
        {8, "OBS"},
        {9, "aprovado"},
        {10, "POSIÇÃO"},
        {11, "APROVAÇÃO FINAL"},
        {12, "APROVADOR POR"},
        {13, "DATA DA APROVACAO"},
        {14, "TIPO"}}},
      {"EQUIPAMENTOS TEMP", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    // No row is needed, since the column names come with an empty result too.
    db::RecordSet rs = bnc7().query(QStringLiteral("SELECT * FROM [%1]").arg(QString::fromUtf8(c.tabela)));
    for (const auto& [lugar, nome] : c.lugares)
      EXPECT_EQ(rs.fieldName(lugar).toLower(), QString::fromUtf8(nome).toLower()) << lugar;
  }
  // A whole code and the expense topic go in and come back as written.
  guarda(topico(999, "Despesas Com Execução do Orçamento"));
  db::RecordSet rs = bnc7().query(QStringLiteral("SELECT * FROM [EQUIPAMENTOS POR ORCAMENTO]"));
  EXPECT_EQ(rs[0].text(), QStringLiteral("0001224005"));
  EXPECT_EQ(rs[6].toDouble(), 999);
  // The expense topic 999 is left out when the next number is proposed; otherwise the first
  // ordinary topic would become 1000.
  EXPECT_EQ(proximotopico(bnc7(), QStringLiteral("0001224005")), 1);
}

// A topic is stored before its quote has a header (the first item writes
// it); a topic row any other road writes still needs one.
TEST_F(TopicQuoteRecord, ATopicIsStoredBeforeItsHeaderAndOnlyByTheTopicSave) {
  cliente();
  // No header exists at this point, and none is written by the topic either, as the next two
  // counts show.
  guarda(topico(1, "EXTINTORES"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = '0001224005'"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 0);
  // A plain insert without a header is refused by the database, so the permission belongs to
  // gravatopico() and not to the table. Topic 2 is used so that a clash with topic 1 cannot be the
  // cause.
  EXPECT_THROW(bnc7().execute(QStringLiteral("INSERT INTO [EQUIPAMENTOS POR ORCAMENTO] ([NUMERO ORCAMENTO], [NUMERO ITEM]) "
                                             "VALUES ('0001224005', 2)")),
               db::DbError);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 1);
}

TEST_F(TopicQuoteRecord, AStoredTopicOverwritesItsNumberAndTheNextIsProposed) {
  for (double n : {1.0, 2.0, 5.0}) guarda(topico(n, "EXTINTORES"));
  // The next number is the highest plus one: 1, 2 and 5 give 6, and the gap at 3 is not filled. A
  // quote with no topics starts at 1.
  EXPECT_EQ(proximotopico(bnc7(), QStringLiteral("0001224005")), 6);
  EXPECT_EQ(proximotopico(bnc7(), QStringLiteral("0001224006")), 1);

  // Values that the topic form does not carry. Storing topic 2 again must bring them back to zero,
  // which shows that the whole row is rewritten and not just its texts.
  bnc7().execute(
      QStringLiteral("UPDATE [EQUIPAMENTOS POR ORCAMENTO] SET QUANTIDADE = 4, [VALOR LOCACAO] = 50 WHERE [NUMERO ITEM] = 2"));
  guarda(topico(2, "MANGUEIRAS"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 3);
  db::RecordSet rs =
      bnc7().query(QStringLiteral("SELECT [DESCRICAO DO TOPICO], QUANTIDADE, [VALOR LOCACAO], REQUISICAO, CLIENTE, consideracoes "
                                  "FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ITEM] = 2"));
  EXPECT_EQ(rs[0].text(), QStringLiteral("MANGUEIRAS"));
  EXPECT_EQ(rs[1].toDouble(), 0);
  EXPECT_EQ(rs[2].toMoney(), db::Money());
  EXPECT_EQ(rs[3].text(), QStringLiteral("REQ 7"));
  EXPECT_EQ(rs[4].text(), QStringLiteral("00012"));
  EXPECT_EQ(rs[5].text(), QStringLiteral("Sem Pressa"));
}

// A number proposed as free that another station took meanwhile gives way
// to the next one; a number typed over an existing topic overwrites it.
TEST_F(TopicQuoteRecord, AProposedTopicNumberTakenMeanwhileGivesWayToTheNext) {
  // A proposed 3 is kept when 1 and 2 exist and becomes 4 when 3 is taken; the same 3 typed writes
  // over the topic and the count stays 3. With 1 and 999 stored, a proposed 1 becomes 2 and not
  // 1000.
  struct Caso {
    std::vector<double> existentes;
    double numero;
    bool proposto;
    double gravado;
    qint64 topicos;
  } casos[] = {
      {{1, 2}, 3, true, 3, 3},   {{1, 2, 3}, 3, true, 4, 4}, {{1, 2, 3}, 3, false, 3, 3},
      {{1, 999}, 1, true, 2, 3}, {{}, 1, true, 1, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.numero << (c.proposto ? " proposed" : " typed"));
    // The framework prepares the database once for each test, so the cases of this loop renew it
    // by hand.
    TearDown();
    SetUp();
    for (double n : c.existentes) guarda(topico(n, "OUTRA ESTACAO"));
    Topico t = topico(c.numero, "ESTA ESTACAO");
    t.proposto = c.proposto;
    gravatopico(bnc7(), t);
    // The number really stored is written back into the caller's object, which is how a form can
    // learn that its proposal was changed.
    EXPECT_EQ(t.numero, c.gravado);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), c.topicos);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ITEM] = ? AND "
                    "[DESCRICAO DO TOPICO] = 'ESTA ESTACAO'",
                    {c.gravado}),
              1);
  }
}

TEST_F(TopicQuoteRecord, TwoStationsStoringTheProposedTopicNeverOverwriteEachOther) {
  // Eight rounds and two stations must leave 16 topics; one overwrite anywhere makes both counts
  // at the end fall short.
  constexpr int porEstacao = 8;
  std::atomic<int> falhas{0};
  // Each round both stations are shown the same free number before
  // either stores its topic.
  std::barrier rodada(2);
  auto estacao = [&](int n) {
    try {
      db::ConnectionSet set;
      // Each station opens its own connection inside its own thread, as a separate program would,
      // so they meet in the database and nowhere else.
      set.adopt(testDatabase().connect());
      set.define(QStringLiteral("BNC7"), QStringLiteral("ORCAMENTOS"));
      set.open(QStringLiteral("BNC7"));
      const db::Connection& c = set.get(QStringLiteral("BNC7"));
      for (int i = 0; i < porEstacao; ++i) {
        Topico t = topico(0, "");
        t.descricao = QStringLiteral("ESTACAO %1 TOPICO %2").arg(n).arg(i);
        t.numero = proximotopico(c, t.codigo);
        // Marks the number as proposed and not typed; without it the later station would overwrite
        // the earlier one's topic.
        t.proposto = true;
        rodada.arrive_and_wait();
        gravatopico(c, t);
        rodada.arrive_and_wait();
      }
    } catch (const std::exception& e) {
      // An exception must not leave the thread's function, as that would end the whole test
      // program, so it becomes a reported failure.
      ADD_FAILURE() << "station " << n << ": " << e.what();
      ++falhas;
      // The failed station leaves the barrier for good. Otherwise the other one would wait for it
      // forever in the next round.
      rodada.arrive_and_drop();
    }
  };
  std::unique_ptr<QThread> a(QThread::create(estacao, 1)), b(QThread::create(estacao, 2));
  a->start();
  b->start();
  // Both threads must have ended before the unique_ptr objects go, since destroying a QThread that
  // still runs aborts the program. The waits also make the counts below final.
  a->wait();
  b->wait();
  EXPECT_EQ(falhas.load(), 0);
  // Distinct descriptions show that no station's topic was lost, and distinct numbers that none
  // was given twice.
  EXPECT_EQ(conta("SELECT COUNT(DISTINCT [DESCRICAO DO TOPICO]) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 2 * porEstacao);
  EXPECT_EQ(conta("SELECT COUNT(DISTINCT [NUMERO ITEM]) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 2 * porEstacao);
  EXPECT_EQ(proximotopico(bnc7(), QStringLiteral("0001224005")), 2 * porEstacao + 1);
}

TEST_F(TopicQuoteRecord, DeletingATopicRemovesOnlyItsLinesAllOrNothing) {
  const QString k = QStringLiteral("0001224005");
  for (double n : {2.0, 3.0}) guarda(topico(n, "T"));
  // Four lines of the quote, two of them under topic 3, and then one line of another quote that
  // also has the topic number 3: five in all.
  for (double n : {2.0, 3.0, 3.0, 999.0}) linha(k, n, 10, 1);
  linha(QStringLiteral("0001224006"), 3, 10, 1);

  // The lines cannot be deleted, so the topic must stay as well. Both counts are as before,
  // whichever of the two the function removes first.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("produtos topicos"), {"DELETE"});
  EXPECT_ANY_THROW(excluitopico(bnc7(), k, 3));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO]"), 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 5);

  // A new setup brings the rows back to a known state and lifts the refusal set above.
  TearDown();
  SetUp();
  for (double n : {2.0, 3.0}) guarda(topico(n, "T"));
  for (double n : {2.0, 3.0, 3.0, 999.0}) linha(k, n, 10, 1);
  linha(QStringLiteral("0001224006"), 3, 10, 1);
  excluitopico(bnc7(), k, 3);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ITEM] = 3"), 0);
  // The lines of topics 2 and 999 are left. The other quote keeps its line of topic 3, so the
  // deletion goes by code and number together.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE ORCAMENTO = ?", {k}), 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE ORCAMENTO = '0001224006'"), 1);
}

// A topic deleted takes its lines out of the header's totals: they stand
// as a recount of the lines left with the header's own discount stores
// them.
TEST_F(TopicQuoteRecord, DeletingATopicBringsTheHeadersTotalsToTheLinesLeft) {
  cliente();
  const QString k = QStringLiteral("0001224005");
  for (double n : {2.0, 3.0}) guarda(topico(n, "T"));
  // The lines count 1 x 10 and 2 x 20, and the expense of -5 below stays out of the total: 50
  // gross, 45 after the 10 percent of the recount.
  linha(k, 2, 10, 1, 12, 4);
  linha(k, 3, 20, 2, 25, 8);
  linha(k, 999, -5, 1);
  PedidoRecontagem p;
  p.etapa = 2;
  p.desconto = QStringLiteral("10");
  p.cabecalho.cliente = QStringLiteral("00012");
  p.cabecalho.ano = QStringLiteral("24");
  p.cabecalho.numero = QStringLiteral("005");
  // Stores the discount of 10 percent in the header. The deletion is given no discount, so it has
  // to take it from there.
  ASSERT_FALSE(recontatopico(bnc7(), bnc(), k, p, true, agora).recusa);
  // Reads the five stored totals as numbers turned to text, so that two states of the header can
  // be compared as one list.
  const auto totais = [&] {
    const db::RecordSet rs = bnc7().query(QStringLiteral("SELECT [total do orçamento], [valor desconto], [MEDIA DESCONTO], "
                                                         "[custo total], DESCONTO FROM [orcamentos topicos] WHERE ORCAMENTO = ?"),
                                          {k});
    QStringList l;
    for (int i = 0; i < rs.fieldCount(); ++i) l << QString::number(db::toDouble(rs.valueAt(0, i)));
    return l;
  };
  ASSERT_EQ(totais().first(), QStringLiteral("45"));  // (10 + 40) less 10 %

  excluitopico(bnc7(), k, 3);
  const QStringList depois = totais();
  // Only the line of 10 is left, less 10 percent.
  EXPECT_EQ(depois.first(), QStringLiteral("9"));
  ASSERT_FALSE(recontatopico(bnc7(), bnc(), k, p, true, agora).recusa);
  // A full recount after the deletion must change none of the five columns, so the deletion
  // brought the cost and the average discount up to date along with the total.
  EXPECT_EQ(totais(), depois);
}

// A topic quote's first row takes its number for good: a number another
// document of the client holds (a quote, a withdrawal order) is passed
// over for the client's next free one, and said so; a topic quote stored
// already, even under a number a quote holds too (as an earlier version
// numbered them), is written under its own; with none left in the year,
// nothing is written.
TEST_F(TopicQuoteRecord, ANewTopicQuoteTakesNoNumberAnotherDocumentOfTheClientHolds) {
  cliente();
  testsupport::umorcamento(QStringLiteral("0001224005"));
  testsupport::umaordem(QStringLiteral("0001224007"));
  // tomanumerotopico() settles the number and then hands the code to the given writer, so the
  // first row is stored under the number that was taken. The code on the screen is no more than a
  // wish.
  const auto escreve = [&](const char* numero) {
    Topico t = topico(1, "T");
    const NumeroNovo n = tomanumerotopico(bnc7(), QString::fromLatin1(numero), [&](const QString& codigo) {
      t.codigo = codigo;
      gravatopico(bnc7(), t);
    });
    return n;
  };
  const auto topicos = [&](const QString& codigo) {
    return conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ?", {codigo});
  };
  // The cases build on one another in a single database. 005 belongs to a quote and 007 to an
  // order, so the first goes to 008, after the highest. The second then finds 008 taken and goes
  // to 009. 008 is now a topic quote of its own and is written under it, and 003 is free although
  // it lies below the others.
  struct Caso {
    const char *natela, *gravado, *aviso;
  } const casos[] = {
      // After every document of the client's year.
      {"0001224005", "0001224008", "O número 0001224005 já foi dado a outro documento deste cliente."},
      {"0001224007", "0001224009", "O número 0001224007 já foi dado a uma Ordem de Retirada deste cliente."},
      {"0001224008", "0001224008", nullptr},  // its own, stored by the first write
      {"0001224003", "0001224003", nullptr},  // free below the counter
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.natela);
    const NumeroNovo n = escreve(c.natela);
    EXPECT_EQ(n.orcamento, QString::fromLatin1(c.gravado));
    // One topic even in the third case: topic 1 is stored a second time under 0001224008 and
    // writes over itself.
    EXPECT_EQ(topicos(n.orcamento), 1);
    // The notice names who holds the number, so the wording differs between an order and another
    // document, and goes on with the number used instead. Without a notice nobody held it.
    if (c.aviso)
      EXPECT_EQ(avisonumerotomado(QString::fromLatin1(c.natela), n.orcamento, n.tomadopor),
                QString::fromUtf8(c.aviso) + QChar(13) + QStringLiteral("Este Orçamento foi gravado com o número ") +
                    n.orcamento + u'.');
    else
      EXPECT_EQ(n.tomadopor, registers::NumeroTomado::Ninguem);
  }
  // The numbers that were passed over must not have received a topic before the writer moved on.
  EXPECT_EQ(topicos(QStringLiteral("0001224005")), 0);
  EXPECT_EQ(topicos(QStringLiteral("0001224007")), 0);

  // Stored under a quote's number by an earlier version: its own still.
  testsupport::comoantes(bnc7().database(), [&] {
    // Topic 9 is put under the quote's number directly. The next write brings topic 1, so finding
    // two rows shows that it went to the same code.
    bnc7().execute(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS POR ORCAMENTO] ([NUMERO ORCAMENTO], [NUMERO ITEM]) "
                       "VALUES ('0001224005', 9)"));
  });
  // The same wish led to 0001224008 in the first case. It is granted now because a topic quote
  // already stands under this code, which counts for more than the quote holding it too.
  EXPECT_EQ(escreve("0001224005").orcamento, QStringLiteral("0001224005"));
  EXPECT_EQ(topicos(QStringLiteral("0001224005")), 2);

  // The year's last number held: none is left.
  testsupport::umorcamento(QStringLiteral("0001224999"));
  // The number has three digits, so nothing follows 999. The empty code tells the caller that no
  // number was given, and the count shows the writer was not run.
  EXPECT_TRUE(escreve("0001224999").orcamento.isEmpty());
  EXPECT_EQ(topicos(QStringLiteral("0001224999")), 0);
}

// A new topic quote and a new quote of one number saved at once, by two
// stations, the first one's write held open: the other waits for the
// client's counter and then takes the next number, whichever came first.
TEST_F(TopicQuoteRecord, ANewTopicQuoteAndANewQuoteOfOneNumberSavedAtOnceGetTwoNumbers) {
  // The test depends on one connection being seen to wait for another on the server, so it runs on
  // that backend alone.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  cliente();
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  // Saves an ordinary quote as new and returns the code it got. mid(7) cuts the number out of the
  // full code: 0001224001 gives 001.
  const auto orcamento = [](const db::Connection& bnc7, const db::Connection& bnc, const QString& numero) {
    sales::CabecalhoOrcamento q;
    q.cliente = QStringLiteral("00012");
    q.ano = QStringLiteral("24");
    q.numero = numero.mid(7);
    q.novo = true;
    return gravaorcamento(bnc7, bnc, q, QDate(2024, 5, 10)).orcamento;
  };
  // The topic quote's way to a number, returning the code in the same form as the lambda above so
  // that either can go first.
  const auto topiconovo = [this](const db::Connection& bnc7, const QString& numero) {
    Topico t = topico(1, "T");
    return tomanumerotopico(bnc7, numero,
                            [&](const QString& codigo) {
                              t.codigo = codigo;
                              gravatopico(bnc7, t);
                            })
        .orcamento;
  };
  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC4"), QStringLiteral("BNC7")};
  // The first round takes 001 and 002, so the second starts at 003 and ends with 004. Both orders
  // are needed, since each kind of document has its own code for taking a number.
  for (const bool topicoprimeiro : {true, false}) {
    SCOPED_TRACE(topicoprimeiro);
    const QString numero = topicoprimeiro ? QStringLiteral("0001224001") : QStringLiteral("0001224003");
    QString daoutra;
    {
      // Holds the first station's write open, so the second meets it unfinished and cannot simply
      // read the result.
      db::Transaction tr(database());
      ASSERT_EQ(topicoprimeiro ? topiconovo(bnc7(), numero) : orcamento(bnc7(), bnc(), numero), numero);
      testsupport::OutrasEstacoes outra(testDatabase().settings(), chaves, 1, [&](db::ConnectionSet& set, int) {
        daoutra = topicoprimeiro ? orcamento(set.get(QStringLiteral("BNC7")), set.get(QStringLiteral("BNC")), numero)
                                 : topiconovo(set.get(QStringLiteral("BNC7")), numero);
      });
      // Must come before the commit: it waits until the other station is seen blocked. Without it
      // the second save might start after the first had ended, and the test would pass without any
      // meeting.
      EXPECT_EQ(outra.esperambloqueio(*observador), 1);
      tr.commit();
    }
    // Read after the block has ended and the other station's object is gone, when the value it
    // wrote is settled.
    EXPECT_EQ(daoutra, topicoprimeiro ? QStringLiteral("0001224002") : QStringLiteral("0001224004"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?", {topicoprimeiro ? daoutra : numero}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ?",
                    {topicoprimeiro ? numero : daoutra}),
              1);
  }
}

TEST_F(TopicQuoteRecord, AnItemCreatesTheHeaderOnceAndReplacesItsOwnLine) {
  ItemTopico i;
  i.codigo = QStringLiteral("0001224005");
  i.cliente = QStringLiteral("00012");
  i.servico = QStringLiteral("20001");
  i.descricao = QStringLiteral("PO QUIMICO");
  i.topico = 3;
  i.unitario = db::Money::fromUnits(90);
  i.quantidade = 2;
  i.desconto = 10;
  i.original = db::Money::fromUnits(100);
  i.novo = QStringLiteral("F");
  EXPECT_FALSE(itemexistente(bnc7(), i.codigo, 3, i.servico, i.descricao));
  // Without an id the line is new. The 5 and the 2 are the discount and format for a header
  // created along the way, as the checks below show.
  gravaitemtopico(bnc7(), i, std::nullopt, 5, 2, agora);
  db::RecordSet h = bnc7().query(QStringLiteral("SELECT * FROM [orcamentos topicos]"));
  ASSERT_EQ(h.count(), 1);
  EXPECT_EQ(h["DESCONTO"].toDouble(), 5);
  EXPECT_EQ(h["formato"].toInt(), 2);
  EXPECT_EQ(h["DATADE EMISSAO"].toDateTime(), agora);
  EXPECT_EQ(h["MANGUEIRAS"].toDouble(), 0);
  const std::optional<qint64> id = itemexistente(bnc7(), i.codigo, 3, i.servico, i.descricao);
  ASSERT_TRUE(id);
  // The topic is part of what identifies a line: the same item and description under topic 2 is
  // not this line.
  EXPECT_FALSE(itemexistente(bnc7(), i.codigo, 2, i.servico, i.descricao));

  i.unitario = db::Money::fromUnits(80);
  // With the id the line is written over in place. The 0 and the 4 are for a new header and must
  // have no effect on the one that exists, nor may the later date.
  gravaitemtopico(bnc7(), i, id, 0, 4, agora.addDays(1));
  db::RecordSet l = bnc7().query(QStringLiteral("SELECT id, UNITARIO, SUBTOTAL, NOVO FROM [produtos topicos]"));
  ASSERT_EQ(l.count(), 1);
  EXPECT_EQ(l[0].toInt(), *id);
  EXPECT_EQ(l[1].toMoney(), db::Money::fromUnits(80));
  // The subtotal is 2 x 80 = 160. The item's discount of 10 is not taken off again, as the unit
  // price is already the reduced one.
  EXPECT_EQ(l[2].toMoney(), db::Money::fromUnits(160));
  h = bnc7().query(QStringLiteral("SELECT DESCONTO, formato, [DATADE EMISSAO] FROM [orcamentos topicos]"));
  EXPECT_EQ(h[0].toDouble(), 5);
  EXPECT_EQ(h[1].toInt(), 2);  // the recount writes the format of a header that was there
  EXPECT_EQ(h[2].toDateTime(), agora);

  // A failed line writes no header either.
  TearDown();
  SetUp();
  // Refuses writes to the lines, so the failure comes in the same call that would create the
  // header; the empty header table afterwards shows the two share one transaction.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("produtos topicos"));
  EXPECT_ANY_THROW(gravaitemtopico(bnc7(), i, std::nullopt, 5, 2, agora));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 0);
}

// An item and the totals it changes are kept together: when only another
// user, the quote's creator, may change the quote, neither is written.
TEST_F(TopicQuoteRecord, AnItemIsKeptOnlyWithItsRecountedTotals) {
  cliente();
  // Turns on the rule that only the user named in the header may change a quote. The header below
  // names BIA while ANA is logged in.
  common::configuracoes().configuracao[14] = true;
  const QString k = QStringLiteral("0001224005");
  bnc7().execute(QStringLiteral("INSERT INTO [orcamentos topicos] (ORCAMENTO, [NUMERO DO CLIENTE], usuario) VALUES (?, ?, ?)"),
                 {k, QStringLiteral("00012"), QStringLiteral("BIA")});
  linha(k, 1, 100, 1);
  ItemTopico i;
  i.codigo = k;
  i.cliente = QStringLiteral("00012");
  i.servico = QStringLiteral("20001");
  i.topico = 1;
  i.unitario = db::Money::fromUnits(50);
  i.quantidade = 2;
  PedidoRecontagem p;
  p.etapa = 2;
  p.desconto = QStringLiteral("10");
  p.cabecalho.cliente = QStringLiteral("00012");
  p.cabecalho.ano = QStringLiteral("24");
  p.cabecalho.numero = QStringLiteral("005");

  RecontagemTopico r = gravaitemerecontagem(bnc7(), bnc(), i, std::nullopt, 0, 5, p, agora);
  // A refusal comes back as a text for the user and not as an exception, so callers have to look
  // at recusa before they use the totals.
  EXPECT_EQ(r.recusa, QStringLiteral("Somente BIA Pode Alterar este Orçamento!!"));
  // The one line is the one put there beforehand: the new item was taken back together with the
  // refused totals.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos] WHERE [total do orçamento] IS NOT NULL"), 0);

  // The name is stored in lower case while the logged user is ANA, so the creator is compared
  // without regard to case.
  bnc7().execute(QStringLiteral("UPDATE [orcamentos topicos] SET usuario = 'ana'"));
  r = gravaitemerecontagem(bnc7(), bnc(), i, std::nullopt, 0, 5, p, agora);
  EXPECT_FALSE(r.recusa);
  EXPECT_EQ(r.totais.total, db::Money::fromUnits(180));  // 100 + 2 x 50, less 10 %
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 2);
  EXPECT_EQ(bnc7().query(QStringLiteral("SELECT [total do orçamento] FROM [orcamentos topicos]"))[0].toMoney(),
            db::Money::fromUnits(180));
}

namespace {

// The item 20001 of topic 1 of quote 0001224005, 2 x 90,00 (or a
// description of its own), and the form's recount of that quote.
ItemTopico noventa(const char* descricao = "PO QUIMICO") {
  ItemTopico i;
  i.codigo = QStringLiteral("0001224005");
  i.cliente = QStringLiteral("00012");
  i.servico = QStringLiteral("20001");
  i.descricao = QString::fromUtf8(descricao);
  i.topico = 1;
  i.unitario = db::Money::fromUnits(90);
  i.quantidade = 2;
  return i;
}
PedidoRecontagem recontagem() {
  // The discount is left empty, which etapa 2 counts as 0 percent, so the header's total in the
  // tests using this is the plain sum of the lines.
  PedidoRecontagem p;
  p.etapa = 2;
  p.cabecalho.cliente = QStringLiteral("00012");
  p.cabecalho.ano = QStringLiteral("24");
  p.cabecalho.numero = QStringLiteral("005");
  return p;
}

}  // namespace

// A line of the same item written since the form looked for one is not
// written beside it: the writer is told, writes over it once its user
// says to replace it, and the header's total follows the lines.
TEST_F(TopicQuoteRecord, AnItemWrittenSinceTheLookUpIsToldNotAddedTwice) {
  cliente();
  const QString k = QStringLiteral("0001224005");
  linha(k, 1, 10, 1);
  // No existing line is reported, so this one was written. The next call repeats it with nothing
  // said about a known line, as a second station would.
  ASSERT_FALSE(gravaitemerecontagem(bnc7(), bnc(), noventa(), std::nullopt, 0, 5, recontagem(), agora).existente);
  const RecontagemTopico r = gravaitemerecontagem(bnc7(), bnc(), noventa(), std::nullopt, 0, 5, recontagem(), agora);
  ASSERT_TRUE(r.existente);
  EXPECT_EQ(r.existente, itemexistente(bnc7(), k, 1, QStringLiteral("20001"), QStringLiteral("PO QUIMICO")));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 2);
  // Passing the id that was reported is how the caller says that the user agreed to replace the
  // line; the count stays at 2.
  EXPECT_FALSE(gravaitemerecontagem(bnc7(), bnc(), noventa(), r.existente, 0, 5, recontagem(), agora).existente);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 2);
  // 10 from the first line and 2 x 90 from the item. The refused attempt must not have added
  // another 180.
  EXPECT_EQ(somatopicos(bnc7(), k).total, db::Money::fromUnits(190));
  EXPECT_EQ(bnc7().query(QStringLiteral("SELECT [total do orçamento] FROM [orcamentos topicos]"))[0].toMoney(),
            db::Money::fromUnits(190));
}

// The same for an expense line: written as new while the quote holds that
// expense (another station's since the form looked), it is told and not
// written beside it; over the line told, it replaces it.
TEST_F(TopicQuoteRecord, AnExpenseWrittenSinceTheLookUpIsToldNotAddedTwice) {
  const QString k = QStringLiteral("0001224005");
  DespesaTopico d{k, QString(), QStringLiteral("00012"), QStringLiteral("FRETE"), db::Money::fromUnits(80), 1};
  // An empty result means the expense was written; an id means it was not, and names the line that
  // is in the way.
  ASSERT_FALSE(gravadespesatopico(bnc7(), d, std::nullopt, agora));
  const std::optional<qint64> existente = despesatopicoexistente(bnc7(), k, QStringLiteral("FRETE"));
  ASSERT_TRUE(existente);
  d.valor = db::Money::fromUnits(90);
  EXPECT_EQ(gravadespesatopico(bnc7(), d, std::nullopt, agora), existente);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 1);
  // The amount is stored with its sign turned, 80 as -80. It still reads -80 although 90 was
  // offered, which shows that the refused write left the line alone.
  EXPECT_EQ(bnc7().query(QStringLiteral("SELECT UNITARIO FROM [produtos topicos]"))[0].toMoney(), db::Money::fromUnits(-80));
  // With the id given, the same 90 goes through and the stored price becomes -90.
  EXPECT_FALSE(gravadespesatopico(bnc7(), d, existente, agora));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), 1);
  EXPECT_EQ(bnc7().query(QStringLiteral("SELECT UNITARIO FROM [produtos topicos]"))[0].toMoney(), db::Money::fromUnits(-90));
}

// Two and eight stations adding one item at once, the first one's write
// held open: the others wait for the quote's turn, find its line and are
// asked; replacing it, they leave one line, and the header's total is the
// lines'. A quote without a header yet gets one, whatever each station
// adds.
TEST_F(TopicQuoteRecord, StationsAddingItemsAtOnceLeaveOneLineOfEachAndOneHeader) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  cliente();
  const QString k = QStringLiteral("0001224005");
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  const struct Caso {
    const char* nome;
    bool cabecalho;  // the quote has its header and a line of 10,00 before
    bool mesmo;      // every station adds the same item (else one of its own)
  } casos[] = {{"the same item", true, true}, {"the first items of a new quote", false, false}};
  for (const Caso& c : casos)
    for (const int estacoes : {2, 8}) {
      SCOPED_TRACE(testing::Message() << c.nome << " " << estacoes);
      // The lines go before the headers, because a line needs the header of its quote.
      for (const char* tabela : {"produtos topicos", "orcamentos topicos"})
        bnc7().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(tabela)));
      if (c.cabecalho) {
        linha(k, 1, 10, 1);
        ASSERT_FALSE(recontatopico(bnc7(), bnc(), k, recontagem(), true, agora).recusa);
      }
      // In the second case the station's number goes into the description, ITEM 1, ITEM 2 and so
      // on, and that makes them different items.
      const auto item = [&](int n) { return c.mesmo ? noventa() : noventa(qPrintable(QStringLiteral("ITEM %1").arg(n))); };
      std::atomic<int> perguntas{0};
      {
        db::Transaction tr(database());
        // The first write stays uncommitted while the others start, so their look for an existing
        // line cannot see it until the commit below.
        ASSERT_FALSE(gravaitemerecontagem(bnc7(), bnc(), item(1), std::nullopt, 0, 5, recontagem(), agora).existente);
        testsupport::OutrasEstacoes outras(
            testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC7")}, estacoes - 1,
            [&](db::ConnectionSet& set, int n) {
              const db::Connection &b7 = set.get(QStringLiteral("BNC7")), &b = set.get(QStringLiteral("BNC"));
              RecontagemTopico r = gravaitemerecontagem(b7, b, item(n), std::nullopt, 0, 5, recontagem(), agora);
              // A station that is told of a line answers as a user who agrees would, and writes
              // over it. The second answer must be clean, since nobody adds a different line in
              // between.
              if (r.existente) {
                ++perguntas;
                r = gravaitemerecontagem(b7, b, item(n), r.existente, 0, 5, recontagem(), agora);
                EXPECT_FALSE(r.existente);
              }
            });
        // Waits until each of the other stations is blocked, one or seven of them, so that the
        // commit lets them all go on from the same point.
        EXPECT_EQ(outras.esperambloqueio(*observador), estacoes - 1);
        tr.commit();
      }
      // Each later station is asked once about the shared item, and none is asked when the items
      // differ.
      EXPECT_EQ(perguntas.load(), c.mesmo ? estacoes - 1 : 0);
      const int itens = c.mesmo ? 1 : estacoes;
      EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos]"), itens + (c.cabecalho ? 1 : 0));
      EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 1);
      // The same item with the line before gives 180 + 10 = 190 for any number of stations; eight
      // items of their own on a new quote give 8 x 180 = 1440.
      const db::Money total = db::Money::fromUnits(180 * itens + (c.cabecalho ? 10 : 0));
      EXPECT_EQ(somatopicos(bnc7(), k).total, total);
      // The stored total equals the sum of the lines only if the last recount saw the lines of
      // each station before it.
      EXPECT_EQ(bnc7().query(QStringLiteral("SELECT [total do orçamento] FROM [orcamentos topicos]"))[0].toMoney(), total);
    }
}

TEST_F(TopicQuoteRecord, AUnitChangeReachesEveryTopicOfTheQuote) {
  const QString k = QStringLiteral("0001224005");
  for (double n : {1.0, 2.0, 999.0}) linha(k, n, 10, 1);
  linha(k, 3, 12, 1);
  linha(QStringLiteral("0001224006"), 1, 10, 1);
  // The old price is part of the search along with the item and description, so it takes all three
  // to change a line.
  alteraunitario(bnc7(), k, QStringLiteral("10001"), QString(), db::Money::fromUnits(10), db::Money::fromUnits(15));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE UNITARIO = 15"), 0);  // the description differs
  bnc7().execute(QStringLiteral("UPDATE [produtos topicos] SET DESCRICAO = 'RECARGA'"));
  alteraunitario(bnc7(), k, QStringLiteral("10001"), QStringLiteral("RECARGA"), db::Money::fromUnits(10),
                 db::Money::fromUnits(15));
  // Topics 1, 2 and the expense topic 999 had the price 10 and follow the change. The line at 12
  // and the other quote's line at 10 are counted next and must be untouched.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE UNITARIO = 15 AND ORCAMENTO = ?", {k}), 3);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE UNITARIO = 10"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [produtos topicos] WHERE UNITARIO = 12"), 1);
}

TEST_F(TopicQuoteRecord, TheTotalsCountOnlyPricedLines) {
  const QString k = QStringLiteral("0001224005");
  EXPECT_EQ(somatopicos(bnc7(), k).total, db::Money());
  // A quote holding nothing but a negative line totals zero and not -50: prices below zero stay
  // out just as a price of zero does.
  linha(k, 999, -50, 1, -50, 0, "X");
  EXPECT_EQ(somatopicos(bnc7(), k).total, db::Money());
  linha(k, 1, 90, 10, 100, 40);  // 10 % off
  linha(k, 1, 0, 3, 100, 40);    // priced 0: outside
  linha(k, 2, 120, 5, 0, 20);    // no table price: 0 %
  const SomaTopicos s = somatopicos(bnc7(), k);
  // 10 x 90 and 5 x 120 make 1500. The average discount is the plain mean of the two counted
  // lines, 10 and 0 percent, so 5, not weighted by amount. The cost is 10 x 40 and 5 x 20, so 500;
  // the line priced 0 adds to none of the three.
  EXPECT_EQ(s.total, db::Money::fromUnits(1500));
  EXPECT_DOUBLE_EQ(s.media, 5);
  EXPECT_EQ(s.custo, db::Money::fromUnits(500));
}

// Each line counts at its quantity times its unit price to the cent, as
// the line shows and stores it.
TEST_F(TopicQuoteRecord, TheTotalIsTheSumOfItsLinesToTheCent) {
  const QString k = QStringLiteral("0001224005");
  linha(k, 1, 9.99, 1.5);  // 14.985 shows as 14,99
  linha(k, 2, 9.99, 1.5);
  linha(k, 2, 0.335, 3);  // a unit price of more decimals shows as 0,34: 1,02
  // Two lines of 14,99 and one of 1,02 make 31,00. Adding the unrounded products would give
  // 30,975, so the rounding has to happen line by line and before the sum.
  EXPECT_EQ(somatopicos(bnc7(), k).total, db::Money::fromCents(2998 + 102));

  ItemTopico i;
  i.codigo = QStringLiteral("0001224006");
  i.cliente = QStringLiteral("00012");
  i.servico = QStringLiteral("20001");
  i.descricao = QStringLiteral("PO QUIMICO");
  // The unit price is rounded to 31,00 before it is multiplied, which gives 93,00. Rounding only
  // the product would give 92,99 and a line that does not agree with the price it shows.
  i.unitario = db::Money::fromDouble(30.9969);
  i.quantidade = 3;
  gravaitemtopico(bnc7(), i, std::nullopt, 0, 5, agora);
  db::RecordSet l =
      bnc7().query(QStringLiteral("SELECT UNITARIO, SUBTOTAL FROM [produtos topicos] WHERE ORCAMENTO = ?"), {i.codigo});
  EXPECT_EQ(l[0].toMoney(), db::Money::fromUnits(31));
  EXPECT_EQ(l[1].toMoney(), db::Money::fromUnits(93));
  EXPECT_EQ(somatopicos(bnc7(), i.codigo).total, db::Money::fromUnits(93));
}

TEST_F(TopicQuoteRecord, TheTotalsStoreTheHeaderAndTheClientsLatestTopicQuote) {
  // The client starts at 24/007. A higher number of the same year or a later year moves it on,
  // even 25/001 with its small number; 24/005 and 23/050 leave it, so the year is compared before
  // the number.
  struct Caso {
    const char *ano, *numero, *fica;
  } casos[] = {{"24", "005", "24/007"}, {"24", "012", "24/012"}, {"25", "001", "25/001"}, {"23", "050", "24/007"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ano + std::string("/") + c.numero);
    TearDown();
    SetUp();
    cliente(QStringLiteral("24"), QStringLiteral("007"));
    TotaisTopico t;
    t.cliente = QStringLiteral("00012");
    t.ano = QString::fromLatin1(c.ano);
    t.numero = QString::fromLatin1(c.numero);
    t.total = db::Money::fromUnits(900);
    t.formato = 3;
    gravatotaistopico(bnc7(), bnc(), t, agora);
    EXPECT_EQ(ultimo(), QString::fromLatin1(c.fica));
    db::RecordSet rs = bnc7().query(QStringLiteral("SELECT [total do orçamento], formato, RECARGAS, [DATADE EMISSAO] "
                                                   "FROM [orcamentos topicos] WHERE ORCAMENTO = ?"),
                                    {t.codigo()});
    // The header is written in each case, also when the client's latest quote stays as it was.
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs[0].toMoney(), db::Money::fromUnits(900));
    EXPECT_EQ(rs[1].toInt(), 3);
    EXPECT_EQ(rs[2].toDouble(), 0);
    EXPECT_EQ(rs[3].toDateTime(), agora);
  }
  TearDown();
  SetUp();
  // A client with no latest topic quote takes the first one stored, whatever its number.
  cliente();
  TotaisTopico t;
  t.cliente = QStringLiteral("00012");
  t.ano = QStringLiteral("24");
  t.numero = QStringLiteral("003");
  gravatotaistopico(bnc7(), bnc(), t, agora);
  EXPECT_EQ(ultimo(), QStringLiteral("24/003"));
}

TEST_F(TopicQuoteRecord, TotalsThatFailToReachTheClientWriteNoHeader) {
  cliente(QStringLiteral("24"), QStringLiteral("007"));
  // The client's table refuses the write although the number 012 would move it on from 007. The
  // header belongs to another catalogue, yet it must be taken back too.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES"));
  TotaisTopico t;
  t.cliente = QStringLiteral("00012");
  t.ano = QStringLiteral("24");
  t.numero = QStringLiteral("012");
  EXPECT_ANY_THROW(gravatotaistopico(bnc7(), bnc(), t, agora));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 0);
  EXPECT_EQ(ultimo(), QStringLiteral("24/007"));
}

TEST_F(TopicQuoteRecord, TheFirstSaveCreatesTheLogAndHeaderAndTheSecondRewritesThem) {
  cliente();
  GravacaoTopico g = gravacao();
  // A carrier of a single blank counts as none and is stored as null, as h[20] shows below.
  g.transportadora = QStringLiteral(" ");
  salvatopico(bnc7(), bnc(), g, agora);
  db::RecordSet log = bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
  ASSERT_EQ(log.count(), 1);
  EXPECT_EQ(log["CODIGO"].text(), QStringLiteral("0001224005"));
  EXPECT_EQ(log["OBS"].text(), QStringLiteral("EM ANDAMENTO"));
  EXPECT_EQ(log["TIPO"].toInt(), 2);
  EXPECT_EQ(log["DATA"].toDateTime(), agora);
  EXPECT_EQ(log[6].toDateTime(), agora.addDays(15));
  EXPECT_EQ(log["VALOR TOTAL"].toMoney(), db::Money::fromDouble(1234.56));
  EXPECT_EQ(log["TELEFONE"].text(), QStringLiteral("5555-1234"));
  db::RecordSet h = bnc7().query(QStringLiteral("SELECT * FROM [orcamentos topicos]"));
  ASSERT_EQ(h.count(), 1);
  EXPECT_EQ(h[0].text(), QStringLiteral("00012"));
  EXPECT_EQ(h["DATADE EMISSAO"].toDateTime(), agora);
  EXPECT_EQ(h[10].toDateTime(), agora);
  EXPECT_TRUE(h[20].isNull());
  EXPECT_EQ(h[33].text(), QStringLiteral("JOAO"));
  EXPECT_EQ(h["total do orçamento"].toMoney(), db::Money::fromDouble(1234.56));
  EXPECT_EQ(h["usuario"].text(), QStringLiteral("ANA"));
  EXPECT_EQ(h["pecas"].toInt(), 0);
  // The save also moves the client's latest topic quote, here from nothing to 24/005.
  EXPECT_EQ(ultimo(), QStringLiteral("24/005"));

  // The second save: no new rows, the first-save columns kept, no format
  // chosen keeps the stored one, a carrier code is stored.
  bnc7().execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET OBS = 'LIGAR', aprovado = 'S'"));
  // Differs from anything the save carries, so finding 4 afterwards shows that a save without a
  // format keeps the stored one.
  bnc7().execute(QStringLiteral("UPDATE [orcamentos topicos] SET formato = 4"));
  g = gravacao();
  g.usuario = QStringLiteral("BIA");
  // The box holds code and name together; the part before the dash, 00003, is what is stored.
  g.transportadora = QStringLiteral("00003-RAPIDO");
  // Ends up in the column pecas, 1 for closed and 0 for open, as the two readings of that column
  // show.
  g.fechado = true;
  const QDateTime depois = agora.addDays(2);
  salvatopico(bnc7(), bnc(), g, depois);
  log = bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS]"));
  ASSERT_EQ(log.count(), 1);
  EXPECT_EQ(log["OBS"].text(), QStringLiteral("LIGAR"));
  EXPECT_EQ(log["aprovado"].text(), QStringLiteral("S"));
  EXPECT_EQ(log["DATA"].toDateTime(), agora);
  h = bnc7().query(QStringLiteral("SELECT * FROM [orcamentos topicos]"));
  ASSERT_EQ(h.count(), 1);
  EXPECT_EQ(h["DATADE EMISSAO"].toDateTime(), agora);
  // The creation date stays at the first save while the date of the last change, in the next
  // place, moves on to the second.
  EXPECT_EQ(h[10].toDateTime(), agora);
  EXPECT_EQ(h[11].toDateTime(), depois);
  EXPECT_EQ(h[20].text(), QStringLiteral("00003"));
  EXPECT_EQ(h["formato"].toInt(), 4);
  EXPECT_EQ(h["pecas"].toInt(), 1);
  EXPECT_EQ(h["usuario"].text(), QStringLiteral("BIA"));
}

TEST_F(TopicQuoteRecord, ASaveThatFailsAnywhereWritesNothing) {
  // The failure is put in turn at each of the three tables the save writes, so an order of writing
  // that left an early row behind would show in one of the cases.
  struct Caso {
    const char *catalogo, *tabela;
  } casos[] = {
      {"ORCAMENTOS", "ORCAMENTOS ENVIADOS TOPICOS"}, {"mestre1", "CADASTRO DE CLIENTES"}, {"ORCAMENTOS", "orcamentos topicos"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    TearDown();
    SetUp();
    cliente();
    // Gives the save an observation to copy into the header as well, so that part of its work is
    // also under way when the write is refused.
    bnc7().execute(QStringLiteral("INSERT INTO [observacoes no rodape] (Observacao, orcamento) VALUES ('pago', '0001224005')"));
    testsupport::recusaescrita(database(), QString::fromLatin1(c.catalogo), QString::fromUtf8(c.tabela));
    EXPECT_ANY_THROW(salvatopico(bnc7(), bnc(), gravacao(), agora));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS]"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 0);
    // Both of the client's fields are still empty, so the latest topic quote was not moved by the
    // failed save.
    EXPECT_EQ(ultimo(), QStringLiteral("/"));
  }
}

TEST_F(TopicQuoteRecord, TheSaveCopiesTheObservationsIntoTheHeader) {
  cliente();
  bnc7().execute(
      QStringLiteral("INSERT INTO [observacoes no corpo] (Observacao, orcamento) VALUES ('entrega rapida', '0001224005')"));
  bnc7().execute(QStringLiteral("INSERT INTO [observacoes no rodape] (Observacao, orcamento) VALUES ('pago', '0001224005')"));
  // The observations lie in two tables under the quote's code, one for the body and one for the
  // footer. The save puts them into the header in capitals, and the tables need no header to exist
  // before it.
  salvatopico(bnc7(), bnc(), gravacao(), agora);
  db::RecordSet h = bnc7().query(QStringLiteral("SELECT [OBSERVA CORPO], [OBSERVA RODAPE1] FROM [orcamentos topicos]"));
  EXPECT_EQ(h[0].text(), QStringLiteral("ENTREGA RAPIDA"));
  EXPECT_EQ(h[1].text(), QStringLiteral("PAGO"));
}

TEST_F(TopicQuoteRecord, TheHeaderIsReadByItsOwnCode) {
  // A quote never saved gives an empty result and not a header with blank fields, so callers have
  // to test it before reading.
  EXPECT_FALSE(lecabecalhotopico(bnc7(), QStringLiteral("0001224005")));
  cliente();
  GravacaoTopico g = gravacao();
  g.transportadora = QStringLiteral("00003-RAPIDO");
  g.formato = 5;
  salvatopico(bnc7(), bnc(), g, agora);
  // A second quote of the same client, saved later and without the format and carrier, so a
  // reading that took the wrong row would show at once.
  salvatopico(bnc7(), bnc(), gravacao("006"), agora);
  const std::optional<CabecalhoTopico> c = lecabecalhotopico(bnc7(), QStringLiteral("0001224005"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->condicoes, QStringLiteral("30 DIAS"));
  EXPECT_EQ(c->transportadora, QStringLiteral("00003"));
  EXPECT_EQ(c->formato, 5);
  EXPECT_EQ(c->usuario, QStringLiteral("ANA"));
  EXPECT_EQ(c->total, db::Money::fromDouble(1234.56));
  EXPECT_FALSE(c->fechado);
}

// A header loaded and deleted meanwhile is not written again, nor is
// anything else of the save, unless the save is made again from the claim.
TEST_F(TopicQuoteRecord, AHeaderDeletedSinceTheLoadIsToldAndCreatedAgainOnlyWhenAsked) {
  cliente();
  salvatopico(bnc7(), bnc(), gravacao(), agora);
  GravacaoTopico g = gravacao();
  // The claim is what the header looked like when it was loaded; the save compares it with the row
  // as it stands. A save without a claim, as gravacao() returns it, makes no such comparison.
  g.cabecalholido = lecabecalhotopico(bnc7(), QStringLiteral("0001224005"))->lido;
  g.registrolido = leregistrotopico(bnc7(), QStringLiteral("0001224005"));
  // Both claims must stand for rows that were there. A claim on a missing row would let the save
  // create one, which is the second half of this test.
  ASSERT_TRUE(g.cabecalholido->stored && g.registrolido->stored);
  bnc7().execute(QStringLiteral("DELETE FROM [orcamentos topicos]"));
  // A marker: a save that got as far as the log would put its own total there, so a 0 found
  // afterwards proves that the log was left alone.
  bnc7().execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET [VALOR TOTAL] = 0"));
  g.condicoes = QStringLiteral("A VISTA");
  const SalvamentoTopico s = salvatopico(bnc7(), bnc(), g, agora.addDays(1));
  // The conflict is reported in the result and no exception is thrown, so a caller that ignores
  // conflito would take an unwritten save for a good one.
  EXPECT_EQ(s.conflito.state, db::RowClaim::State::Deleted);
  // Says that the conflict is about the header and not about the log row, for which the save
  // carries a claim of its own.
  EXPECT_FALSE(s.noregistro);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [orcamentos topicos]"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE [VALOR TOTAL] = 0"), 1);

  // The state found by the failed save becomes the new claim. It says that there is no header, so
  // the same save now agrees with the table and creates one.
  g.cabecalholido = s.conflito.current;
  const SalvamentoTopico denovo = salvatopico(bnc7(), bnc(), g, agora.addDays(1));
  EXPECT_TRUE(denovo.conflito.free());
  EXPECT_TRUE(denovo.cabecalho.stored);
  EXPECT_EQ(lecabecalhotopico(bnc7(), QStringLiteral("0001224005"))->condicoes, QStringLiteral("A VISTA"));
}

}  // namespace
