// The quote's records: numbering, saving in one transaction, the client's
// last quote, cancellation, payment conditions and observation lines and
// catalogues.

#include "sales/quote_record.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <stdexcept>

#include "common/issuing_company.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/approval_followup.h"
#include "sales/observation_catalogue_record.h"
#include "sales/schema.h"
#include "sales/topic_quote_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/held_lock.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

using namespace sales;

// Text that is null, not a number, zero or negative counts as no last quote, so numbering starts
// at 1. The number fills three digits of the quote's code, which is why 998 still gives 999 while
// 999 and 1000 give 0. A caller must read 0 as "no number left" and must not build a code from it.
TEST(QuoteNumbers, NextNumberFollowsTheLastOneUpTo999) {
  struct Caso {
    QVariant ultimo;
    int proximo;
  } casos[] = {{QVariant(), 1},
               {QStringLiteral("x"), 1},
               {QStringLiteral("0"), 1},
               {QStringLiteral("-3"), 1},
               {QStringLiteral("41"), 42},
               {QStringLiteral("998"), 999},
               {QStringLiteral("999"), 0},
               {QStringLiteral("1000"), 0}};
  for (const Caso& c : casos) EXPECT_EQ(proximonumero(c.ultimo), c.proximo) << c.ultimo.toString().toStdString();
}

// The cases fix "90" and "99" in the 1900s and "00" and "25" in the 2000s; nothing here says where
// between 25 and 90 the century turns. Text that is no number gives -1, which sorts before every
// real year.
TEST(QuoteNumbers, YearsOfTheNinetiesComeBeforeTheTwoThousands) {
  EXPECT_EQ(anocompleto(QStringLiteral("90")), 1990);
  EXPECT_EQ(anocompleto(QStringLiteral("99")), 1999);
  EXPECT_EQ(anocompleto(QStringLiteral("00")), 2000);
  EXPECT_EQ(anocompleto(QStringLiteral("25")), 2025);
  EXPECT_EQ(anocompleto(QStringLiteral("x")), -1);
}

// The first number of the condition counts, so "30/60 Dias" gives 30 and not 60 or 90. A condition
// without a number, or an empty one, gives 0 days. The save adds these days to its date to
// forecast the closing: 10 May 2024 plus 30 is 9 June 2024.
TEST(QuoteNumbers, ClosingIsExpectedAfterTheConditionsDays) {
  EXPECT_EQ(diasdacondicao(QStringLiteral("30/60 Dias")), 30);
  EXPECT_EQ(diasdacondicao(QStringLiteral("7 dias")), 7);
  EXPECT_EQ(diasdacondicao(QStringLiteral("À VISTA")), 0);
  EXPECT_EQ(diasdacondicao(QString()), 0);
}

// The client's last quote is raised only by a later one; "99" is 1999.
TEST(QuoteNumbers, TheLastQuoteRisesOnlyWithALaterOne) {
  // The first pair is the last quote the client has, the second the quote being saved, and `fica`
  // is the pair that must remain. Null pointers stand for a client who has no last quote yet.
  struct Caso {
    const char *ultimoano, *ultimo, *ano, *numero, *fica;
  } casos[] = {
      {"24", "010", "24", "005", "24/010"},      {"24", "010", "24", "011", "24/011"}, {"24", "010", "25", "001", "25/001"},
      {"24", "010", "23", "050", "24/010"},      {"99", "050", "25", "001", "25/001"}, {"25", "001", "99", "050", "25/001"},
      {nullptr, nullptr, "24", "003", "24/003"},
  };
  // The year decides before the number: 25/001 replaces 24/010 although 1 is less than 10, and
  // 23/050 does not. The two cases with 99 fail if the years are compared as plain two-digit text,
  // since "99" would then come after "25".
  for (const Caso& c : casos) {
    const QVariant ua = c.ultimoano ? QVariant(QString::fromLatin1(c.ultimoano)) : QVariant();
    const QVariant u = c.ultimo ? QVariant(QString::fromLatin1(c.ultimo)) : QVariant();
    const UltimoOrcamento r = ultimodepois(ua, u, QString::fromLatin1(c.ano), QString::fromLatin1(c.numero));
    EXPECT_EQ(r.ano + QLatin1Char('/') + r.numero, QString::fromLatin1(c.fica)) << c.ano << "/" << c.numero;
  }
}

// The tests share one client, 00012, and the year 24, so a quote's code is client, year and number
// run together: 00012, 24 and 001 make 0001224001. The helpers write the rows a save reads, and
// the tests compare what the save leaves in the quote tables and in the client's row.
class QuoteRecord : public testsupport::DbTest {
 protected:
  // The base runs first, since the tables are installed in the database it prepares. The listed
  // tables belong to other parts of the program but are read or written by the calls tested here.
  // Some tests call TearDown and SetUp again between cases, so this has to work more than once in
  // a test.
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "CONTAS A RECEBER"},
                                       {"EMAILS", "Emails"},
                                       {"mestre3", "ORDEM"},
                                       {"mestre3", "ANDAMENTO"},
                                       {"mestre1", "caixas"},
                                       {"mestre1", "autorizados"}});
    install(sales::declareSchema);
  }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // A null result would read as 0, so the queries given to it are counts, which return a number
  // even for an empty table.
  qint64 conta(const db::Connection& c, const char* sql, const db::Params& p = {}) {
    return c.scalar(QString::fromUtf8(sql), p).toLongLong();
  }
  // Without a year and number the client's last quote is null, and `ultimo()` then reads "/". The
  // telephone is filled in because the save copies it to the follow-up row, where the first test
  // looks for it.
  void cliente(const char* codigo, const QVariant& ultimoano = {}, const QVariant& ultimo = {}) {
    testsupport::umcliente(QString::fromLatin1(codigo), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.telefone = QStringLiteral("5555-1234"); });
    testsupport::ultimoorcamentodocliente(QString::fromLatin1(codigo), ultimoano, ultimo);
  }
  // No subtotal is stored here, so the totals the tests expect are unit price times quantity. The
  // price travels as a Money value inside the QVariant and not as a plain double.
  void linha(const QString& orcamento, const char* novo, double unitario, double quantidade) {
    bnc7().execute(
        QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, NOVO, UNITARIO, QUANTIDADE) VALUES (?, ?, ?, ?)"),
        {orcamento, QString::fromLatin1(novo), QVariant::fromValue(db::Money::fromDouble(unitario)), quantidade});
  }
  // A complete new header for client 00012. Its total of 150 is the header's own value and need
  // not agree with the lines. A test that saves the quote a second time has to clear `novo`, or
  // the save takes it for another new quote and moves on to the next number.
  CabecalhoOrcamento quote(const char* numero = "001") {
    CabecalhoOrcamento q;
    q.cliente = QStringLiteral("00012");
    q.ano = QStringLiteral("24");
    q.numero = QString::fromLatin1(numero);
    q.nomecliente = QStringLiteral("ACME");
    q.condicoes = QStringLiteral("30/60 Dias");
    q.total = db::Money::fromUnits(150);
    q.usuario = QStringLiteral("ANA");
    q.novo = true;
    return q;
  }
  // Gives the client's last quote as "24/001", or "/" while both columns are null. It reads the
  // row directly, so client 00012 must exist before the call.
  QString ultimo() {
    db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT ULTIMOano, [ULTIMO ORÇAMENTO] FROM [CADASTRO DE CLIENTES] "
                                   "WHERE [CODIGO DO CLIENTE] = '00012'"));
    return rs[0].text() + QLatin1Char('/') + rs[1].text();
  }
};

// The whole sum goes to one side, picked by the smallest kind letter among the lines. With A and
// F, A decides and all 20 go to services, although F and X together count as products. G alone
// goes to services, and a quote without lines gives two zeros instead of failing.
TEST_F(QuoteRecord, TotalsGoWholeToProductsOrServicesByTheSmallestKind) {
  struct Caso {
    std::vector<const char*> tipos;
    qint64 produtos, servicos;
  } casos[] = {{{"B", "C"}, 20, 0}, {{"A", "F"}, 0, 20}, {{"F", "X"}, 20, 0}, {{"G"}, 0, 10}, {{}, 0, 0}};
  int n = 0;
  for (const Caso& c : casos) {
    // Each case gets a code of its own, 0001224001 to 0001224005, so the lines of earlier cases
    // can stay in the table without entering the sum.
    const QString orc = QStringLiteral("0001224%1").arg(++n, 3, 10, QLatin1Char('0'));
    for (const char* t : c.tipos) linha(orc, t, 5, 2);
    const TotaisPorTipo t = totaisportipo(bnc7(), orc);
    EXPECT_EQ(t.produtos, db::Money::fromUnits(c.produtos)) << n;
    EXPECT_EQ(t.servicos, db::Money::fromUnits(c.servicos)) << n;
  }
}

TEST_F(QuoteRecord, FirstSaveMakesTheHeaderTheFollowUpRowAndRaisesTheClientsLastQuote) {
  // The client starts at 24/000, so reaching 24/001 at the end shows a recorded value being
  // raised, not just a null one being filled.
  cliente("00012", QStringLiteral("24"), QStringLiteral("000"));
  linha(QStringLiteral("0001224001"), "B", 10, 3);
  // The observation lines are stored in lower case and belong to the quote by its code, even
  // before its header exists. The save copies them to the header in upper case, so 'corpo' must
  // come back as CORPO and 'r4' as R4.
  bnc7().execute(QStringLiteral("INSERT INTO [observacoes no corpo] (Observacao, orcamento) VALUES ('corpo', '0001224001')"));
  for (const char* o : {"r1", "r2", "r3", "r4", "r5"})
    bnc7().execute(QStringLiteral("INSERT INTO [observacoes no rodape] (Observacao, orcamento) VALUES (?, '0001224001')"),
                   {QString::fromLatin1(o)});
  // The date is handed in, not read from the clock, so the forecast can be checked to the day.
  const Gravacao g = gravaorcamento(bnc7(), bnc(), quote(), QDate(2024, 5, 10));
  ASSERT_TRUE(g.gravado);
  db::RecordSet h = bnc7().query(QStringLiteral("SELECT * FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'"));
  ASSERT_EQ(h.count(), 1);
  EXPECT_EQ(h["NUMERO DO CLIENTE"].text(), QStringLiteral("00012"));
  // The one line is of kind B, 3 units at 10, so 30 goes to products and nothing to services. The
  // header's own total of 150 plays no part in this sum.
  EXPECT_EQ(h["TOTAL PRODUTOS"].toMoney(), db::Money::fromUnits(30));
  EXPECT_EQ(h["TOTAL SERVICOS"].toMoney(), db::Money());
  EXPECT_FALSE(h["DATADE EMISSAO"].isNull());
  EXPECT_EQ(h["OBSERVA CORPO"].text(), QStringLiteral("CORPO"));
  EXPECT_EQ(h["OBSERVA RODAPE4"].text(), QStringLiteral("R4"));  // the fifth line is left out
  db::RecordSet e = bnc7().query(QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = '0001224001'"));
  ASSERT_EQ(e.count(), 1);
  EXPECT_EQ(e["OBS"].text(), QStringLiteral("EM ANDAMENTO"));
  EXPECT_EQ(e["PREVISÃO DE FECHAMENTO"].toDate(), QDate(2024, 6, 9));
  EXPECT_EQ(e["TELEFONE"].text(), QStringLiteral("5555-1234"));
  EXPECT_FALSE(e["APROVAÇÃO FINAL"].toBool());
  EXPECT_EQ(ultimo(), QStringLiteral("24/001"));

  // A second save rewrites the header and the follow-up row's value only.
  bnc7().execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET OBS = 'APROVADO' WHERE CODIGO = '0001224001'"));
  CabecalhoOrcamento q = quote();
  q.novo = false;
  q.total = db::Money::fromUnits(99);
  // The later date is deliberate: a forecast worked out again would become 31 July. The row must
  // keep 9 June, and its OBS must stay APROVADO instead of going back to EM ANDAMENTO, so that a
  // later save does not undo the follow-up.
  ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), q, QDate(2024, 7, 1)).gravado);
  e = bnc7().query(QStringLiteral("SELECT OBS, [VALOR TOTAL], [PREVISÃO DE FECHAMENTO] FROM [ORCAMENTOS ENVIADOS]"));
  ASSERT_EQ(e.count(), 1);
  EXPECT_EQ(e[0].text(), QStringLiteral("APROVADO"));
  EXPECT_EQ(e[1].toMoney(), db::Money::fromUnits(99));
  EXPECT_EQ(e[2].toDate(), QDate(2024, 6, 9));
}

// A quote saved under the number since it was proposed keeps it: the new
// quote takes the next, with its follow-up row and the client's last quote.
TEST_F(QuoteRecord, ANewQuoteWhoseNumberWasTakenTakesTheNext) {
  cliente("00012");
  ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), quote(), QDate(2024, 5, 10)).gravado);
  // This is what a second station holds after being proposed 001 as well: `novo` is set and the
  // number is already used. The other user and total make it visible whose data ends up under
  // which code.
  CabecalhoOrcamento outra = quote();
  outra.usuario = QStringLiteral("BIA");
  outra.total = db::Money::fromUnits(1);
  const Gravacao g = gravaorcamento(bnc7(), bnc(), outra, QDate(2024, 5, 10));
  EXPECT_TRUE(g.gravado);
  // The number can change during the save, so the code to use afterwards is the one in the result,
  // not one put together from the header that was passed in.
  EXPECT_EQ(g.orcamento, QStringLiteral("0001224002"));
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT USUARIO FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'")).toString(),
            QStringLiteral("ANA"));
  // The NUMERO column has to move along with the code; a row coded 0001224002 that still said 001
  // would contradict itself.
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224002' AND NUMERO = '002'"), 1);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = '0001224002'"), 1);
  EXPECT_EQ(ultimo(), QStringLiteral("24/002"));
}

// A topic quote holds its number as a quote does: a new quote, and one
// whose screen showed the topic quote's withdrawal order, take the next.
TEST_F(QuoteRecord, ANewQuoteTakesNoTopicQuotesNumber) {
  cliente("00012");
  Topico t;
  t.codigo = QStringLiteral("0001224001");
  t.cliente = QStringLiteral("00012");
  t.numero = 1;
  gravatopico(bnc7(), t);
  // The first turn finds 001 held by the topic quote and takes 002. The second deletes that
  // header, but the client's last quote still stands at 24/002, so the search goes on to 003 and
  // does not hand out 002 again.
  for (const bool ordemvista : {false, true}) {
    SCOPED_TRACE(ordemvista);
    bnc7().execute(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS]"));
    // Then the topic quote's own order, made by its approval, on screen.
    if (ordemvista) testsupport::umaordem(QStringLiteral("0001224001"));
    CabecalhoOrcamento q = quote();
    // With `ordemvista` set, the header says that its screen already showed an order under this
    // number, which would otherwise let the quote share it. The topic quote still blocks it, and
    // only the reason reported in `tomadopor` differs.
    q.ordemvista = ordemvista;
    const Gravacao g = gravaorcamento(bnc7(), bnc(), q, QDate(2024, 5, 10));
    ASSERT_TRUE(g.gravado);
    EXPECT_EQ(g.orcamento, ordemvista ? QStringLiteral("0001224003") : QStringLiteral("0001224002"));  // after the counter
    EXPECT_EQ(g.tomadopor, ordemvista ? registers::NumeroTomado::OrdemDeOutraEstacao : registers::NumeroTomado::OutroDocumento);
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'"), 0);
  }
}

// The client's screen is open on 00012 while this station saves its quote
// 24/007, which sets the client's last quote: the screen's save of another
// field asks nothing and keeps the last quote, as the screen's next save.
TEST_F(QuoteRecord, AQuoteSavedWhileTheClientIsOpenKeepsItsLastQuote) {
  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  cliente("00012");
  registers::FichaCliente ficha;
  ficha.codigo = QStringLiteral("00012");
  ficha.cliente = QStringLiteral("ACME");
  ficha.telefone = QStringLiteral("5555-1234");
  db::RecordSet rs;
  registers::abrecliente(rs, bnc(), ficha.codigo);
  rs.moveFirst();
  // The row is taken before the quote is saved, so it still holds the client's null last quote.
  // Writing it back whole would wipe out 24/007.
  db::LoadedRow tela = db::loadedRow(rs);
  ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), quote("007"), QDate(2024, 5, 10)).gravado);
  ASSERT_EQ(ultimo(), QStringLiteral("24/007"));
  // The first pass saves over the row loaded before the quote, the second over the row the first
  // save returned. Passing both shows that the returned row can serve as the base of the next save
  // without loading again.
  for (const char* bairro : {"ICARAI", "FONSECA"}) {
    SCOPED_TRACE(bairro);
    ficha.bairro = QString::fromLatin1(bairro);
    registers::GravacaoCliente g = registers::colunasdaficha(ficha);
    g.lido = tela;
    int passo = 0;
    // All five rights are granted, so a refusal could not come from a missing right. `Nenhuma`
    // therefore means that the change of the last quote raised no conflict.
    const registers::ResultadoGravacao r =
        registers::gravacliente(bnc(), rs, g, security::Direitos{true, true, true, true, true}, {}, passo);
    ASSERT_EQ(r.recusa, registers::RecusaGravacao::Nenhuma);
    EXPECT_EQ(ultimo(), QStringLiteral("24/007"));
    EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT BAIRRO FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00012'"))),
              ficha.bairro);
    tela = r.gravado;
  }
  // The writer name was set on the shared connections, so it is cleared here and does not carry
  // over to what runs next.
  db::connections().setWriter(QString());
}

// A stored quote is written back only over the header its screen loaded:
// another station's save or cancellation since makes the save write
// nothing and hand the row back; saving again with that row on purpose
// writes over the change, or creates the cancelled quote again.
TEST_F(QuoteRecord, ASaveWritesOnlyOverTheHeaderItLoaded) {
  const QString orc = QStringLiteral("0001224001");
  const db::SqlCondition linha{QStringLiteral("ORCAMENTO = ?"), {orc}};
  // It reads without a condition, which is enough because a case keeps at most one header in the
  // table.
  const auto total = [&] { return bnc7().scalar(QStringLiteral("SELECT [Total do Orçamento] FROM [DADOS ORC AVULSOS]")); };
  // Saves the stored quote as a station would that had loaded `lido`. The total tells which save
  // was the last to reach the table: 111 and 112 come from the first station, 222 from the second.
  const auto salva = [&](const db::LoadedRow& lido, qint64 valor) {
    CabecalhoOrcamento q = quote();
    q.novo = false;
    q.lido = lido;
    q.total = db::Money::fromUnits(valor);
    return gravaorcamento(bnc7(), bnc(), q, QDate(2024, 5, 10));
  };
  enum class Outra { Salva, Cancela };
  for (const Outra outra : {Outra::Salva, Outra::Cancela}) {
    SCOPED_TRACE(int(outra));
    // The framework has already called SetUp before the body and calls TearDown after it, so this
    // order keeps the calls paired and gives each case a fresh database.
    TearDown();
    SetUp();
    cliente("00012");
    ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), quote(), QDate(2024, 5, 10)).gravado);
    // Both stations load the quote; station 1 saves (or cancels) first.
    const db::LoadedRow estacao2 = db::loadedRow(bnc7(), QStringLiteral("DADOS ORC AVULSOS"), linha);
    ASSERT_TRUE(estacao2.stored);
    if (outra == Outra::Salva) {
      const Gravacao g1 = salva(estacao2, 111);
      ASSERT_TRUE(g1.gravado);
      // The save returns the header as it now stands in the table. Without that the station would
      // hold the row from before its own save and take its own change for someone else's.
      EXPECT_EQ(g1.atual, db::loadedRow(bnc7(), QStringLiteral("DADOS ORC AVULSOS"), linha));
      // Its own successive saves, each over the row the last one left, never collide.
      ASSERT_TRUE(salva(g1.atual, 112).gravado);
    } else {
      cancelaorcamento(bnc7(), bnc(), orc, {});
    }

    const Gravacao g2 = salva(estacao2, 222);
    EXPECT_FALSE(g2.gravado);
    // The two states let the caller tell a quote changed meanwhile from one that is gone. In
    // either case nothing is written: the total stays 112, or both tables stay empty after the
    // cancellation.
    EXPECT_EQ(g2.conflito.state, outra == Outra::Salva ? db::RowClaim::State::Changed : db::RowClaim::State::Deleted);
    if (outra == Outra::Salva) {
      EXPECT_EQ(db::toMoney(total()), db::Money::fromUnits(112));
    } else {
      EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 0);
      EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"), 0);
    }

    // Saved again on purpose over what stands now.
    const Gravacao denovo = salva(g2.conflito.current, 222);
    ASSERT_TRUE(denovo.gravado);
    EXPECT_TRUE(denovo.conflito.free());
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 1);
    EXPECT_EQ(db::toMoney(total()), db::Money::fromUnits(222));
  }
}

// A header saved while another station approves the quote: the approval
// holds the quote's entry of the log and then writes the header, the save
// takes that entry's turn before the header, so neither waits on the other
// crosswise and both go through.
TEST_F(QuoteRecord, AHeaderSavedDuringAnApprovalWaitsItsTurnFirst) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  const QString orc = QStringLiteral("0001224001");
  cliente("00012");
  ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), quote(), QDate(2024, 5, 10)).gravado);
  CabecalhoOrcamento q = quote();
  q.novo = false;
  q.lido = db::loadedRow(bnc7(), QStringLiteral("DADOS ORC AVULSOS"), {QStringLiteral("ORCAMENTO = ?"), {orc}});
  q.total = db::Money::fromUnits(175);

  // The approving station needs a database connection of its own, since locks taken on the same
  // connection would not make the save wait. The keys must be defined before BNC7 can be opened by
  // its name.
  db::ConnectionSet aprovadora;
  aprovadora.adopt(testDatabase().connect());
  testsupport::defineStandardKeys(aprovadora);
  aprovadora.open(QStringLiteral("BNC7"));
  const db::Connection& outra = aprovadora.get(QStringLiteral("BNC7"));
  // The lock on the follow-up entry lasts as long as this transaction, so it has to begin first
  // and stay open until the save has been seen waiting.
  db::Transaction aprovacao(outra.database());
  sales::travaenviado(outra, orc);
  // Left empty until the save has run, so the final check tells a save that did not finish from
  // one that was refused.
  std::optional<bool> gravado;
  {
    testsupport::SegundaEstacao salva([&] {
      try {
        gravado = gravaorcamento(bnc7(), bnc(), q, QDate(2024, 5, 10)).gravado;
      } catch (const std::exception&) {
        gravado = false;
      }
    });
    // The header may be touched only after the save is really waiting. If the update ran earlier,
    // the test could pass without the two stations ever meeting.
    EXPECT_TRUE(salva.esperabloqueio(outra.database()));
    // This fails if the save locks the header first: the approval would then wait for the header
    // while the save waits for the follow-up entry, and PostgreSQL ends such a deadlock by
    // aborting one of them.
    EXPECT_NO_THROW(outra.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET [PEDIDO NUMERO] = 'PED-9' WHERE ORCAMENTO = ?"),
                                  {orc}));
    aprovacao.commit();
  }
  EXPECT_EQ(gravado, std::optional<bool>(true));
  const db::RecordSet h = bnc7().query(QStringLiteral("SELECT [PEDIDO NUMERO], [Total do Orçamento] FROM [DADOS ORC AVULSOS]"));
  // Both changes survive. The save was prepared from a row loaded before PED-9 was written, so it
  // must write 175 without putting the older empty order number back.
  EXPECT_EQ(h[0].text(), QStringLiteral("PED-9"));
  EXPECT_EQ(db::toMoney(h.value(1)), db::Money::fromUnits(175));
}

// Any failing statement of the save leaves nothing of it behind.
TEST_F(QuoteRecord, AFailureAnywhereInTheSaveWritesNothing) {
  // The refused table changes from the follow-up row to the client's row, so a header written in
  // the same save has to be undone in either case. The last check shows that the client's counter
  // did not move: its year and number are still null.
  struct Caso {
    const char *catalogo, *tabela;
  } casos[] = {{"ORCAMENTOS", "ORCAMENTOS ENVIADOS"}, {"mestre1", "CADASTRO DE CLIENTES"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    TearDown();
    SetUp();
    cliente("00012");
    testsupport::recusaescrita(database(), QString::fromLatin1(c.catalogo), QString::fromLatin1(c.tabela));
    EXPECT_ANY_THROW(gravaorcamento(bnc7(), bnc(), quote(), QDate(2024, 5, 10)));
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 0);
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"), 0);
    EXPECT_EQ(ultimo(), QStringLiteral("/"));
  }
}

TEST_F(QuoteRecord, CancellationDeletesTheQuoteAllOrNothing) {
  cliente("00012");
  ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), quote(), QDate(2024, 5, 10)).gravado);
  ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), quote("002"), QDate(2024, 5, 10)).gravado);
  linha(QStringLiteral("0001224001"), "A", 1, 1);
  linha(QStringLiteral("0001224002"), "A", 1, 1);

  // Writes to the follow-up table are refused once both quotes are stored, so the cancellation has
  // to fail part of the way. Two headers and two lines must still be there; a loss would mean that
  // its deletes do not share one transaction.
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"));
  EXPECT_ANY_THROW(cancelaorcamento(bnc7(), bnc(), QStringLiteral("0001224001"), {}));
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 2);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 2);
}

TEST_F(QuoteRecord, CancellationLeavesOtherQuotesAndTheClientsCounter) {
  cliente("00012");
  ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), quote(), QDate(2024, 5, 10)).gravado);
  ASSERT_TRUE(gravaorcamento(bnc7(), bnc(), quote("002"), QDate(2024, 5, 10)).gravado);
  linha(QStringLiteral("0001224001"), "A", 1, 1);
  // The only line belongs to 001, so no line is left, while the header and follow-up row of 002
  // stay. The last quote remains 24/002: a cancellation does not lower the counter.
  EXPECT_EQ(cancelaorcamento(bnc7(), bnc(), QStringLiteral("0001224001"), {}), CancelamentoOrcamento::Cancelado);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 1);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO]"), 0);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = '0001224002'"), 1);
  EXPECT_EQ(ultimo(), QStringLiteral("24/002"));
}

// An order exists under 001 and one of the second line under 002, while 003 has none. Both the
// second line's order and the missing one give false, so the mere presence of an order under the
// code is not enough.
TEST_F(QuoteRecord, OnlyMainWorkshopOrdersCountAsTheQuotesOrder) {
  testsupport::umaordem(QStringLiteral("0001224001"));
  testsupport::umaordemdasegundalinha(QStringLiteral("0001224002"));
  EXPECT_TRUE(temordemdaoficina(key(QStringLiteral("BNC4")), QStringLiteral("0001224001")));
  EXPECT_FALSE(temordemdaoficina(key(QStringLiteral("BNC4")), QStringLiteral("0001224002")));
  EXPECT_FALSE(temordemdaoficina(key(QStringLiteral("BNC4")), QStringLiteral("0001224003")));
}

// The null address adds nothing, not even a lone semicolon, and the kind 2 address and the other
// client's are passed over. The last address has its semicolon too, so a caller can append another
// directly. A client without addresses gives an empty text.
TEST_F(QuoteRecord, MailAddressesOfKindOneAreJoinedEachWithASemicolon) {
  key(QStringLiteral("BANCMAIL"))
      .execute(QStringLiteral("INSERT INTO Emails (codigo, email, tipo) VALUES ('00012', 'a@x.br', 1), ('00012', NULL, 1), "
                              "('00012', 'b@x.br', 1), ('00012', 'c@x.br', 2), ('00013', 'd@x.br', 1)"));
  EXPECT_EQ(emailsdocliente(key(QStringLiteral("BANCMAIL")), QStringLiteral("00012")), QStringLiteral("a@x.br;b@x.br;"));
  EXPECT_EQ(emailsdocliente(key(QStringLiteral("BANCMAIL")), QStringLiteral("00099")), QString());
}

TEST_F(QuoteRecord, ApprovalRecordGivesTheProbability) {
  testsupport::clientenomeado(QStringLiteral("00012"));
  for (int i = 0; i < 4; ++i)
    bnc7().execute(
        QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, [CODIGO CLIENTE], [APROVAÇÃO FINAL]) VALUES (?, '00012', ?)"),
        {QStringLiteral("000122400%1").arg(i), i == 0});
  // The fifth row has no final approval set and must count on neither side. One approved of 1 + 3
  // gives 25,00%; counting this row as not approved would give 20,00%. A client without quotes
  // gets an empty probability, which avoids dividing by zero.
  bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, [CODIGO CLIENTE]) VALUES ('0001224009', '00012')"));
  const Aprovacoes a = aprovacoesdocliente(bnc7(), QStringLiteral("00012"));
  EXPECT_EQ(a.aprovados, 1);
  EXPECT_EQ(a.naoaprovados, 3);
  EXPECT_EQ(a.probabilidade, QStringLiteral("25,00%"));
  EXPECT_TRUE(aprovacoesdocliente(bnc7(), QStringLiteral("00099")).probabilidade.isEmpty());
}

// --- Payment conditions ------------------------------------------------------------

TEST_F(QuoteRecord, TheSixConditionsAreSeededOnceInOrder) {
  semeiacondicoes(bnc7());
  // The repeated call must add nothing, since seeding happens again whenever a station opens. Both
  // the order of the six texts and their rate of 1 are checked.
  semeiacondicoes(bnc7());
  EXPECT_EQ(condicoesofertadas(bnc7()),
            (QStringList{QStringLiteral("Á VISTA"), QStringLiteral("A COMBINAR"), QStringLiteral("0/30 DIAS"),
                         QStringLiteral("0/30/60 DIAS"), QStringLiteral("30/60 DIAS"), QStringLiteral("30/60/90 DIAS")}));
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM condicoes WHERE taxa = 1"), 6);
}

TEST_F(QuoteRecord, TwoStationsOpeningAtOnceSeedTheConditionsOnce) {
  std::atomic<int> falhas{0};
  auto estacao = [&] {
    try {
      // Each thread builds its own set and connection, because a Qt database connection may be
      // used only in the thread that created it. BNC7 must be defined before it is opened.
      db::ConnectionSet set;
      set.adopt(testDatabase().connect());
      set.define(QStringLiteral("BNC7"), QStringLiteral("ORCAMENTOS"));
      set.open(QStringLiteral("BNC7"));
      semeiacondicoes(set.get(QStringLiteral("BNC7")));
    } catch (const std::exception& e) {
      fprintf(stderr, "%s\n", e.what());
      ++falhas;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(estacao)), b(QThread::create(estacao));
  // Both threads start before either is waited for, so their seeding can overlap. If each looked,
  // found the table empty and then inserted without regard to the other, twelve rows would remain
  // instead of six.
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM condicoes"), 6);
}

TEST_F(QuoteRecord, AConditionIsStoredOnTheRowHoldingItsText) {
  bnc7().execute(QStringLiteral("INSERT INTO condicoes (condicao, taxa) VALUES ('28 DDL', 1), ('SEM TAXA', NULL)"));
  // The text is matched without regard to case, so "28 ddl" updates the row of '28 DDL' and adds
  // none. The rate is typed with a decimal comma: "1,5" is stored as 1.5.
  gravacondicao(bnc7(), {QStringLiteral("28 ddl"), QStringLiteral("1,5"), true, false});
  db::RecordSet rs = bnc7().query(QStringLiteral("SELECT taxa, vendor FROM condicoes WHERE condicao = '28 DDL' ORDER BY CODIGO"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_DOUBLE_EQ(rs[0].toDouble(), 1.5);
  EXPECT_TRUE(rs[1].toBool());
  gravacondicao(bnc7(), {QStringLiteral("NOVA"), QStringLiteral("3"), false, true});
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM condicoes"), 3);
  // A rate that is no number is refused with an exception and leaves no row behind, so the count
  // stays at the two inserted rows plus NOVA. The row with a null rate is stored but not offered
  // for choice.
  EXPECT_THROW(gravacondicao(bnc7(), {QStringLiteral("OUTRA"), QStringLiteral("abc"), false, false}), std::invalid_argument);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM condicoes"), 3);
  EXPECT_FALSE(condicoesofertadas(bnc7()).contains(QStringLiteral("SEM TAXA")));
}

// --- Observation catalogues ----------------------------------------------------

class ObservationCatalogue : public QuoteRecord {
 protected:
  // Returns the ids in the order the texts were added. Reading MAX(id) after each insert gives
  // that text's id only because nobody else adds to the catalogue during the test. The table name
  // is put into the SQL since a name cannot be a bound parameter.
  QList<qint64> textos(Catalogo c, int n) {
    QList<qint64> ids;
    for (int i = 0; i < n; ++i) {
      adicionatexto(bnc7(), c, QStringLiteral("texto %1").arg(i));
      ids << bnc7().scalar(QStringLiteral("SELECT MAX(id) FROM [%1]").arg(tabelacatalogo(c))).toLongLong();
    }
    return ids;
  }
  QStringList linhas(LinhasObs l) {
    db::RecordSet rs =
        bnc7().query(QStringLiteral("SELECT Observacao FROM [%1] WHERE orcamento = 'Q' ORDER BY id").arg(tabelaobs(l)));
    QStringList t;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) t << rs[0].text();
    return t;
  }
};

TEST_F(ObservationCatalogue, TheBodyTakesOneLineAndTheFooterFourInIdOrder) {
  const QList<qint64> corpo = textos(Catalogo::Corpo, 3);
  for (qint64 id : corpo) alternamarca(bnc7(), Catalogo::Corpo, id);
  // Three texts are marked but the body has room for one, so the return value is the number
  // copied, not the number marked. All three marks are cleared, including those of the two left
  // out; otherwise they would turn up in the next quote.
  EXPECT_EQ(devolvemarcados(bnc7(), Catalogo::Corpo, corpo, QStringLiteral("Q")), 1);
  EXPECT_EQ(linhas(LinhasObs::Corpo), QStringList{QStringLiteral("TEXTO 0")});
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [observacoes corpo cadastro] WHERE incluir = TRUE"), 0);

  const QList<qint64> rodape = textos(Catalogo::Rodape, 5);
  for (qint64 id : rodape) alternamarca(bnc7(), Catalogo::Rodape, id);
  EXPECT_EQ(devolvemarcados(bnc7(), Catalogo::Rodape, rodape, QStringLiteral("Q")), 4);
  EXPECT_EQ(linhas(LinhasObs::Rodape), (QStringList{QStringLiteral("TEXTO 0"), QStringLiteral("TEXTO 1"),
                                                    QStringLiteral("TEXTO 2"), QStringLiteral("TEXTO 3")}));
  // A full body list takes no further line.
  alternamarca(bnc7(), Catalogo::Corpo, corpo[2]);
  // The body already holds TEXTO 0, so the space left is zero and the call copies nothing. The
  // limit therefore counts the lines the quote already has, not just those of this call.
  EXPECT_EQ(devolvemarcados(bnc7(), Catalogo::Corpo, {corpo[2]}, QStringLiteral("Q")), 0);
  EXPECT_EQ(linhas(LinhasObs::Corpo).size(), 1);
}

TEST_F(ObservationCatalogue, AnotherStationsMarksStayForIt) {
  const QList<qint64> ids = textos(Catalogo::Rodape, 3);
  alternamarca(bnc7(), Catalogo::Rodape, ids[0]);  // this station
  alternamarca(bnc7(), Catalogo::Rodape, ids[2]);  // another station
  // The ids passed in are the ones this station marked. The mark itself does not say whose it is,
  // so reading every marked row would also copy ids[2] and clear it for the other station.
  EXPECT_EQ(devolvemarcados(bnc7(), Catalogo::Rodape, {ids[0]}, QStringLiteral("Q")), 1);
  EXPECT_EQ(linhas(LinhasObs::Rodape), QStringList{QStringLiteral("TEXTO 0")});
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [observacoes no rodape cadastro] WHERE incluir = TRUE AND id = ?", {ids[2]}), 1);
}

TEST_F(ObservationCatalogue, AMarkTurnsOverAndANullMarkCountsAsUnmarked) {
  const QList<qint64> ids = textos(Catalogo::Corpo, 1);
  EXPECT_TRUE(alternamarca(bnc7(), Catalogo::Corpo, ids[0]));
  EXPECT_FALSE(alternamarca(bnc7(), Catalogo::Corpo, ids[0]));
  // In SQL the negation of NULL is NULL again, so a plain NOT would leave this mark stuck. The
  // toggle has to treat null as unmarked, and returns the new state.
  bnc7().execute(QStringLiteral("UPDATE [observacoes corpo cadastro] SET incluir = NULL"));
  EXPECT_TRUE(alternamarca(bnc7(), Catalogo::Corpo, ids[0]));
}

TEST_F(ObservationCatalogue, SavedObservationsAreTheFirstLinesInUpperCase) {
  // Observations left in a header, which the quote's save itself replaces.
  bnc7().execute(
      QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [OBSERVA CORPO], [OBSERVA RODAPE1]) VALUES ('Q', 'x', 'y')"));
  // Quote Q has no observation lines, so the header's 'x' and 'y' must be emptied. The fields are
  // replaced by what the lines hold now, not merged with what was there.
  alteraobs(bnc7(), QStringLiteral("Q"));
  db::RecordSet rs = bnc7().query(QStringLiteral("SELECT [OBSERVA CORPO], [OBSERVA RODAPE1] FROM [DADOS ORC AVULSOS]"));
  EXPECT_EQ(rs[0].text(), QString());
  EXPECT_EQ(rs[1].text(), QString());
}

// --- Open cash registers ----------------------------------------------------------

TEST_F(QuoteRecord, OpenCashRegistersFollowTheUsersListAndTheCompany) {
  security::usuario().usuariologado = QStringLiteral("ANA");
  bnc().execute(QStringLiteral("INSERT INTO caixas (descricao, [data encerramento], cnpj) VALUES ('A', NULL, '1'), "
                               "('B', ?, '1'), ('C', NULL, '2'), ('D', NULL, '1')"),
                {QDate(2024, 1, 1)});
  // The user's name must reach the database as a parameter, which is why the SQL text is checked
  // for it. The result is the descriptions joined by commas, in the order the query gives.
  auto lista = [&] {
    const finance::ConsultaCaixas c = finance::montasqlcaixas(bnc());
    EXPECT_FALSE(c.sql.contains(QLatin1String("ANA")));
    db::RecordSet rs = bnc().query(c.sql, c.params);
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[1].text();
    return l.join(QLatin1Char(','));
  };
  // B has a closing date and drops out. With a single company the cnpj is not looked at, so C
  // stays. An empty list of authorised users means no restriction.
  EXPECT_EQ(lista(), QStringLiteral("A,C,D"));
  common::empresa().numeroempresas = 2;
  common::empresa().cnpjempresa = QStringLiteral("1");
  EXPECT_EQ(lista(), QStringLiteral("A,D"));
  bnc().execute(QStringLiteral("INSERT INTO autorizados (autorizado, caixa) VALUES ('ANA', '4'), ('BIA', '1')"));
  // Once the user has an entry in the list, only the registers named there remain: ANA has
  // register 4, which is D. BIA's entry for register 1 gives ANA nothing.
  EXPECT_EQ(lista(), QStringLiteral("D"));
}

}  // namespace
