// One row per key in the sales tables, however many stations save it at
// once: the day's first note of a call, a payment condition and the
// default ones, the fixed quotes' conditions, a salesman's address and
// product rates, a topic and a topic quote's header, the lines a quote
// takes from its catalogue; one order per approved quote with its items
// once; a salesman numbered while another station typed the number; and
// conditions an earlier version stored twice made one.

#include <gtest/gtest.h>

#include <atomic>

#include "central_trelvix.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/clock.h"
#include "quote_form_fixture.h"
#include "registers/service_record.h"
#include "sales/due_analysis_record.h"
#include "sales/fixed_quote_record.h"
#include "sales/initial_approval_record.h"
#include "sales/observation_catalogue_record.h"
#include "sales/produto_vendedor_record.h"
#include "sales/quote_record.h"
#include "sales/telemarketing_record.h"
#include "sales/topic_quote_record.h"
#include "sales/vendedor_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/key_turns.h"

namespace {

using namespace sales;

// Saves the same key from several stations and checks that one row remains. The table of cases
// holds the plain saves and is handed whole to a shared helper; the tests after it stage the
// meetings that need more: a limit on lines, an order with its items, a generated number,
// duplicates to merge and a row on the central server. Staged meetings share one shape: another
// station writes in an open transaction, the second is started and seen to wait, and the commit
// lets it go on. Each thread works on its own connections.
security::Direitos todos() { return {true, true, true, true, true}; }
const db::Connection& bnc7(db::ConnectionSet& s) { return s.get(QStringLiteral("BNC7")); }

// Each entry gives a name, the write, the connection to count on and the count that must come to
// one. The write uses the station's set it is handed, not the program's connections, which several
// threads may not share. The optional last field is a statement that prepares the table: the
// default conditions need an empty one to be written at all.
const testsupport::EscritaDaChave kCasos[] = {
    {"the day's first note of a call",
     [](db::ConnectionSet& s) {
       // The date is fixed, so all stations write for the same client and day, however late the
       // test runs.
       gravanotacontato(s.get(QStringLiteral("BNC")),
                        {QStringLiteral("00012"), QStringLiteral("ACME"), QDate(2027, 1, 4), QStringLiteral("ANA"), {}, {}, {}},
                        registers::ContatoDoDia::Primeiro);
     },
     "BNC", "SELECT COUNT(*) FROM [CONTATOS MARKETING] WHERE CODIGO = '00012'"},
    {"the default payment conditions", [](db::ConnectionSet& s) { semeiacondicoes(bnc7(s)); }, "BNC7",
     "SELECT COUNT(*) FROM condicoes WHERE condicao = 'A Combinar'", "DELETE FROM condicoes"},
    {"a payment condition",
     [](db::ConnectionSet& s) {
       gravacondicao(bnc7(s), {QStringLiteral("28 DDL"), QStringLiteral("1"), false, false});
     },
     "BNC7", "SELECT COUNT(*) FROM condicoes WHERE condicao = '28 DDL'"},
    {"the fixed quotes' conditions", [](db::ConnectionSet& s) { mantemcondicoes(bnc7(s)); }, "BNC7",
     "SELECT COUNT(*) FROM [DADOS DO ORCAMENTO]"},
    {"a salesman's address",
     [](db::ConnectionSet& s) {
       // The rights are all granted, so a save can fail here by the clash alone.
       gravaemailsvendedor(s.get(QStringLiteral("BANCMAIL")), QStringLiteral("00003"), QStringLiteral("jose@modelo.com.br"),
                           todos());
     },
     "BANCMAIL", "SELECT COUNT(*) FROM Emails WHERE codigo = '00003' AND tipo = 3"},
    {"a salesman's rates of a product",
     [](db::ConnectionSet& s) {
       // The key is the pair of salesman and product; the rates are not part of it.
       gravaprodutovendedor(s.get(QStringLiteral("BNC5")), QStringLiteral("00003"),
                            {QStringLiteral("EX001"), QStringLiteral("EXTINTOR"), QStringLiteral("5"), {}, {}, {}});
     },
     "BNC5", "SELECT COUNT(*) FROM [produto vendedor] WHERE vendedor = '00003' AND produto = 'EX001'"},
    {"a topic of a topic quote",
     [](db::ConnectionSet& s) {
       // The key is the quote number with topic 1.
       Topico t{QStringLiteral("0001227001"), QStringLiteral("00012"), 1, QStringLiteral("EXTINTORES"), {}, {}, false};
       gravatopico(bnc7(s), t);
     },
     "BNC7", "SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = '0001227001'"},
    {"a topic quote's header",
     [](db::ConnectionSet& s) {
       // The quote number is not set here but comes from the parts: client 00012, year 27 and
       // sequence 002 give the 0001227002 that the count looks for.
       TotaisTopico t;
       t.cliente = QStringLiteral("00012");
       t.ano = QStringLiteral("27");
       t.numero = QStringLiteral("002");
       gravatotaistopico(bnc7(s), s.get(QStringLiteral("BNC")), t, QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
     },
     "BNC7", "SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = '0001227002'"},
    {"a topic quote's log entry",
     [](db::ConnectionSet& s) {
       // Saves the whole topic quote, of which this case counts the log entry. A sequence of its
       // own, 003, keeps it apart from the header case.
       GravacaoTopico g;
       g.totais.cliente = QStringLiteral("00012");
       g.totais.ano = QStringLiteral("27");
       g.totais.numero = QStringLiteral("003");
       salvatopico(bnc7(s), s.get(QStringLiteral("BNC")), g, QDateTime(QDate(2027, 1, 4), QTime(9, 0)));
     },
     "BNC7", "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = '0001227003' AND TIPO = 2"},
};

class UmaLinhaPorChave : public testsales::QuoteFormTest {
 protected:
  void SetUp() override {
    // DbTest's set-up is called directly and the tables are installed here, with the items table
    // added for the approval test.
    DbTest::SetUp();
    instalaorcamento({{QStringLiteral("mestre3"), QStringLiteral("ITENS")}});
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
    // A service that the approved lines can match; a line whose code matches nothing would give no
    // item to count.
    testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA PQS"),
                           [](registers::FichaServico& s) { s.capacidade = QStringLiteral("4"); });
  }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  // Counts through the program's own connections, so call it when no second thread is using them.
  qint64 conta(const char* chave, const QString& sql, const db::Params& p = {}) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(sql, p));
  }
  // The connections each station opens. It has to cover those named in the cases as well as BNC3
  // and BNC4, which the fixed quotes and the orders need.
  const QStringList chaves{QStringLiteral("BNC"),  QStringLiteral("BNC3"), QStringLiteral("BNC4"),
                           QStringLiteral("BNC5"), QStringLiteral("BNC7"), QStringLiteral("BANCMAIL")};
};

}  // namespace

TEST_F(UmaLinhaPorChave, AKeyStationsSaveAtOnceIsStoredOnce) { testsupport::umalinhaporchave(testDatabase(), kCasos, chaves); }

// Lines a quote takes from the body catalogue, one at most: two stations
// taking a line each at once leave one.
TEST_F(UmaLinhaPorChave, TwoStationsTakingCatalogueLinesStayWithinTheQuotesLimit) {
  // The meeting depends on one session waiting for another's lock, which the test can watch on the
  // server alone.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  QList<qint64> ids;
  for (const char* texto : {"PRIMEIRO TEXTO", "SEGUNDO TEXTO"}) {
    adicionatexto(key(QStringLiteral("BNC7")), Catalogo::Corpo, QString::fromLatin1(texto));
    // Read straight after each insert, so the highest id is that of the text just added.
    ids << conta("BNC7", QStringLiteral("SELECT MAX(id) FROM [%1]").arg(tabelacatalogo(Catalogo::Corpo)));
  }
  key(QStringLiteral("BNC7")).execute(QStringLiteral("UPDATE [%1] SET incluir = TRUE").arg(tabelacatalogo(Catalogo::Corpo)));
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), chaves);
  // No valid count, so the 0 expected later can come only from a call that returned.
  int minhas = -1;
  {
    db::Transaction segurada(*outra->database());
    // The other station takes the first text and keeps its transaction open, so the quote's one
    // place is used but not yet visible to others.
    EXPECT_EQ(devolvemarcados(bnc7(*outra), Catalogo::Corpo, {ids[0]}, QStringLiteral("Q1")), 1);
    // A different text for the same quote: no row is stored twice here, and what the two contend
    // for is the quote's limit.
    testsupport::SegundaEstacao esta(
        [&] { minhas = devolvemarcados(key(QStringLiteral("BNC7")), Catalogo::Corpo, {ids[1]}, QStringLiteral("Q1")); });
    EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
    segurada.commit();
  }
  // After the wait the quote already has its one line, so the second station takes none and gets 0
  // instead of an error.
  EXPECT_EQ(minhas, 0);
  EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM [observacoes no corpo] WHERE orcamento = 'Q1'")), 1);
}

// One quote approved by 2 and by 8 stations at once, as a quote and as a
// fixed quote: one order under its number, its items once.
TEST_F(UmaLinhaPorChave, StationsApprovingOneQuoteAtOnceLeaveOneOrderWithItsItemsOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const QString avulso = QStringLiteral("0001227005");
  // Read once and shared by all stations. The fixed quote's order number is made from the client
  // and this day, so a second reading past midnight would look for another order.
  const QDate hoje = ui::clock().today();
  const QString fixo = numeroordemfixa(QStringLiteral("00012"), hoje);
  // The audit rows go through the program's own connections, which one
  // thread at a time may use: the stations' user writes none.
  security::usuario().usuariologado.clear();
  // The fixed quote's own two lines, on the same service as those given to the plain quote, so
  // both orders should end with two items.
  key(QStringLiteral("BNC3"))
      .execute(QStringLiteral("INSERT INTO ORCAMENTOS ([CODIGO DO CLIENTE], SERVICO, DISCRIMINACAO, QUANTIDADE) "
                              "VALUES ('00012', '10001', 'RECARGA', 2), ('00012', '10001', 'TESTE', 1)"));
  for (const int quantas : {2, 8}) {
    SCOPED_TRACE(quantas);
    // The second round starts from nothing; orders left by the first would be found and updated,
    // and the creation would not be put to the test.
    for (const char* t : {"ORDEM", "ITENS"}) bnc4().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(t)));
    key(QStringLiteral("BNC7")).execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS]"));
    // Runs the lambda once for each station, with that station's own connections and its number n.
    // What is captured by reference is only read, so the threads can share it.
    EXPECT_TRUE(testregistros::estacoes(testDatabase().settings(), chaves, quantas, [&](db::ConnectionSet& s, int n) {
      AprovacaoInicial a;
      a.aprovacao = {QStringLiteral("00012"),
                     avulso,
                     QStringLiteral("04/01/2027"),
                     QStringLiteral("RUI %1").arg(n),
                     QStringLiteral("ACME"),
                     {},
                     {},
                     {}};
      // Two lines with the same service and different descriptions: both have to survive, so the
      // items cannot be told apart by code alone.
      a.linhas = {{QStringLiteral("10001"), QStringLiteral("00012"), QStringLiteral("RECARGA"), 2},
                  {QStringLiteral("10001"), QStringLiteral("00012"), QStringLiteral("TESTE"), 1}};
      // Each station records the plain quote first and the fixed one next, so the stations contend
      // for two orders in one run.
      gravaaprovacaoinicial(s.get(QStringLiteral("BNC")), s.get(QStringLiteral("BNC4")), bnc7(s), a);
      aprovaorcamentofixo(s,
                          {QStringLiteral("00012"),
                           QStringLiteral("ACME"),
                           {},
                           {},
                           {},
                           QStringLiteral("04/01/2027"),
                           QStringLiteral("RUI %1").arg(n),
                           {},
                           {}},
                          hoje, QStringLiteral("Orçamentos Fixos"));
    }));
    for (const QString& numero : {avulso, fixo}) {
      SCOPED_TRACE(numero.toStdString());
      EXPECT_EQ(conta("BNC4", QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero}), 1);
      // Two items, one for each line. If each of 8 stations added its own there would be 16, so
      // this also shows that a later approval replaces or keeps the lines and does not add to
      // them.
      EXPECT_EQ(conta("BNC4", QStringLiteral("SELECT COUNT(*) FROM ITENS WHERE [NUMERO RETIRADA] = ?"), {numero}), 2);
    }
  }
}

// A new salesman numbered while another station saves the next number as
// a typed code: the numbered one waits, then takes the number after it.
TEST_F(UmaLinhaPorChave, ASalesmansNumberAnotherStationTypedMeanwhileGivesWayToTheNext) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), chaves);
  // Filled in on the second thread and read after the inner block, when that thread has finished.
  GravacaoVendedor numerado;
  {
    db::Transaction segurada(*outra->database());
    FichaVendedor digitado;
    // The register is empty, so 00001 is also the number the program would give next; that is what
    // makes the two saves clash.
    digitado.codigo = QStringLiteral("00001");
    digitado.nome = QStringLiteral("DIGITADO");
    // The code was typed, with no row read behind it, so the save has to treat it as a new key.
    digitado.lido = db::LoadedRow::unreadKey();
    db::RecordSet rs;
    // An assertion, since without this uncommitted row the second station would have nothing to
    // wait for.
    ASSERT_TRUE(gravavendedor(outra->get(QStringLiteral("BNC")), rs, digitado, todos()).conflito.free());
    testsupport::SegundaEstacao esta([&] {
      FichaVendedor f;
      // The code stays empty, which asks the save to number the salesman itself.
      f.nome = QStringLiteral("NUMERADO");
      db::RecordSet meu;
      // An exception is reported as a failure here, on the thread where it arises, and does not
      // leave the lambda.
      try {
        numerado = gravavendedor(key(QStringLiteral("BNC")), meu, f, todos());
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    });
    EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
    segurada.commit();
  }
  EXPECT_TRUE(numerado.conflito.free());
  // The number was worked out after the wait: with 00001 committed, the next is 00002. A number
  // chosen before the wait would have hit the typed one.
  EXPECT_EQ(numerado.codigo, QStringLiteral("00002"));
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM VENDEDOR")), 2);
}

// Conditions an earlier version stored twice keep the one of the lowest
// code, the one the register found and rewrote.
TEST_F(UmaLinhaPorChave, ConditionsStoredTwiceKeepTheLowestCode) {
  const db::TableDef& t = db::declaredTable(QStringLiteral("ORCAMENTOS"), QStringLiteral("condicoes"));
  // The unique key has to go first, or the table would refuse the duplicates that the test needs.
  testsupport::semchaveunica(database(), t);
  // The first two differ in case alone and count as the same condition. Codes are given in order
  // of insertion, so the row with rate 1 has the lowest.
  key(QStringLiteral("BNC7"))
      .execute(QStringLiteral("INSERT INTO condicoes (condicao, taxa) VALUES ('28 DDL', 1), ('28 ddl', 2), ('30 DDL', 3)"));
  // The first installation merges the rows and puts the key back; the second runs over a table
  // already in order and must change nothing.
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {&t});
    db::RecordSet rs = key(QStringLiteral("BNC7")).query(QStringLiteral("SELECT taxa FROM condicoes WHERE condicao = '28 DDL'"));
    ASSERT_EQ(rs.count(), 1);
    EXPECT_DOUBLE_EQ(rs[0].toDouble(), 1);
    // Three rows less the merged one: 28 DDL and 30 DDL. The condition that was stored once is
    // left alone.
    EXPECT_EQ(conta("BNC7", QStringLiteral("SELECT COUNT(*) FROM condicoes")), 2);
  }
}

// The due list's transfer of a client by two stations at once: the second
// waits for the first, then replaces its central row, leaving one.
TEST_F(UmaLinhaPorChave, TwoStationsTransferringOneClientLeaveOneCentralRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the central server is PostgreSQL";
  std::unique_ptr<testsupport::TestDatabase> servidor = salestest::centraltrelvix();
  const QString cnpj = QStringLiteral("11.111.111/1111-80");
  {
    // The other station's connection to the central database is put together by hand, because
    // registers::abrecentral gives the one the program itself uses.
    db::ConnectionSet outra;
    outra.adopt(servidor->connect());
    outra.define(QStringLiteral("CENTRAL"), QStringLiteral("quilmar_quilmar1"));
    outra.open(QStringLiteral("CENTRAL"));
    const db::Connection& minha = registers::abrecentral(servidor->settings());
    // If the two pointed at different catalogs they would not meet, and the wait below would fail
    // for the wrong reason.
    ASSERT_EQ(minha.catalog(), outra.get(QStringLiteral("CENTRAL")).catalog());
    FimTransferencia fim;
    {
      db::Transaction segurada(*outra.database());
      // The first transfer reads the client through the program's BNC connection and ends before
      // the second thread starts, so that connection serves one thread at a time. Its central row
      // stays uncommitted in the other station's transaction.
      transfereclientes(key(QStringLiteral("BNC")), outra.get(QStringLiteral("CENTRAL")), cnpj,
                        {{QStringLiteral("00012"), true}});
      testsupport::SegundaEstacao esta([&] {
        fim = transfereclientes(key(QStringLiteral("BNC")), minha, cnpj, {{QStringLiteral("00012"), true}});
      });
      // Seen to be waiting, the second transfer cannot yet have decided whether the client has a
      // central row.
      EXPECT_TRUE(esta.esperabloqueio(*outra.database()));
      segurada.commit();
    }
    // Replacing the row counts as sending it, so the second station reports one client sent and no
    // failure.
    EXPECT_EQ(fim.enviados, 1);
    EXPECT_EQ(db::toInteger(minha.scalar(QStringLiteral("SELECT COUNT(*) FROM quilmar1.ClientesTrelvix WHERE Codigo = '00012'"))),
              1);
  }
  // Both hold state for the whole program, and the central database of this test goes away with
  // it; the reset keeps later tests from using a connection to a server that is gone.
  registers::resetBancoremoto();
  common::resetInstalacao();
}
