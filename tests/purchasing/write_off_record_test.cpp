// The posting of a write-off or a return: the journal row, the batch, the
// product, the minimum-stock alerts and the movement, in one transaction;
// the batch row each kind changes, the refusals that write nothing, a
// failure that changes nothing, and two stations writing off one batch.

#include "purchasing/write_off_record.h"

#include <QDateTime>
#include <tuple>

#include "platform/db/error.h"
#include "registers/stock_moves_record.h"

#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "write_off_fixture.h"

namespace {

// Posts write-offs and returns of product 00123, batch L1, through lancabaixa and reads back what
// each one left in the journal, the batch, the product, the minimum alerts and the movements. A
// test first saves the product and its batch rows, then calls lanca, then compares the tables. The
// product's stock and its batch rows are set apart from each other, so a test can make them
// disagree and see which one a posting goes by.
class LancaBaixa : public testbaixas::Baixas {
 protected:
  // The typed moment, 8:30, differs from the clock's 10:00, so a test can tell the date the
  // journal keeps from the one the movement gets. The cost of 8.5 comes back as the movement's
  // average cost.
  purchasing::Baixa baixa(double quantidade, bool devolucao = false) {
    purchasing::Baixa b;
    b.devolucao = devolucao;
    b.produto = QStringLiteral("00123");
    b.lote = QStringLiteral("L1");
    b.quantidade = quantidade;
    b.ccusto = QStringLiteral("CC1");
    b.nomecusto = QStringLiteral("OFICINA");
    b.data = QDateTime(QDate(2024, 5, 3), QTime(8, 30));
    b.documento = QStringLiteral("REQ9");
    b.obs = QStringLiteral("PARA O TESTE");
    b.custo = db::Money::fromDouble(8.5);
    return b;
  }
  // The posting moment is passed in, so the movement's date can be compared exactly.
  purchasing::ResultadoBaixa lanca(const purchasing::Baixa& b) { return purchasing::lancabaixa(bnc(), b, testbaixas::Agora); }

  // The tests read these columns by position, from 0 (type) to 12 (TRANSFERIDO), so a column added
  // anywhere but at the end shifts the checks that follow it.
  db::RecordSet movimentos() {
    return bnc().query(
        QStringLiteral("SELECT [TIPO MOVIMENTO], [DESTINO/ORIGEM], [NOME DESTINO], QUANTIDADE, ESTOQUE, ACUMULO, "
                       "LOTE, [CENTRO DE CUSTO], [NUMERO DA NOTA], [CUSTO MEDIO], [DATA DO LANCAMENTO], "
                       "[PREÇO DE COMPRA], TRANSFERIDO FROM [MOVIMENTO ESTOQUE]"));
  }
  db::RecordSet minimos() { return bnc().query(QStringLiteral("SELECT produto, data, maximo, minimo, ESTOQUE FROM MINIMO")); }
  // Nothing of a posting was written, and the stock stands as it was.
  void nadaescrito(const QList<double>& lotesantes, std::pair<double, double> antes) {
    // Used after a refusal or a failure. The three counts must be zero, so it fits only a test in
    // which no posting has succeeded yet.
    EXPECT_EQ(linhas("BAIXAS"), 0);
    EXPECT_EQ(linhas("MOVIMENTO ESTOQUE"), 0);
    EXPECT_EQ(linhas("MINIMO"), 0);
    // The exact comparison of doubles holds because the quantities used here are whole numbers,
    // which a double stores exactly.
    EXPECT_EQ(lotes("00123"), lotesantes);
    EXPECT_EQ(estoque("00123"), antes);
  }
};

// Both cases write off 3 from a batch of 10, and the product's own stock decides about the alerts.
// With 10 in stock 7 remain, under the minimum of 8, and two alert rows appear; with 20 in stock
// 17 remain and there is none.
TEST_F(LancaBaixa, AWriteOffLowersBatchAndProductRaisesTheOutputAndAlertsTwiceAtTheMinimum) {
  struct Caso {
    const char* estoque;
    int alertas;
  };
  for (const Caso c : {Caso{"10", 2}, Caso{"20", 0}}) {
    SCOPED_TRACE(c.estoque);
    // BAIXAS is left out of the emptied tables, so the journal keeps the row of each case and the
    // count after the loop is 2.
    testsupport::esvazia(bnc(), {QStringLiteral("MATERIAIS"), QStringLiteral("[LOTES DE MATERIAIS]"), QStringLiteral("MINIMO"),
                                 QStringLiteral("[MOVIMENTO ESTOQUE]")});
    produto("00123", c.estoque, "8", "20");
    lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
    const purchasing::ResultadoBaixa r = lanca(baixa(3));
    // Only the product's remainder depends on the case: 10 - 3 = 7 or 20 - 3 = 17. The batch ends
    // at 7 in both.
    const double resta = QString::fromLatin1(c.estoque).toDouble() - 3;
    EXPECT_EQ(r.resultado, purchasing::ResultadoBaixa::Lancada);
    EXPECT_EQ(r.minimo, c.alertas > 0);
    EXPECT_EQ(lotes("00123"), QList<double>{7});
    EXPECT_EQ(estoque("00123"), std::pair(resta, 3.0));
    db::RecordSet a = minimos();
    // The count is asserted before the rows are read, and it settles whether the loop below runs
    // at all: the second case has no alert to look at.
    ASSERT_EQ(a.count(), c.alertas);
    for (a.moveFirst(); !a.eof(); a.moveNext()) {
      EXPECT_EQ(a[0].text(), QStringLiteral("00123"));
      EXPECT_EQ(db::toDateTime(a.value(1)), QDateTime(QDate(2024, 5, 3), QTime(0, 0)));  // the day, no time
      EXPECT_EQ(a[2].toDouble(), 20);
      EXPECT_EQ(a[3].toDouble(), 8);
      // The literal 7 is right for each row reached here, since alerts exist only in the case that
      // starts from 10.
      EXPECT_EQ(a[4].toDouble(), 7);
    }
    db::RecordSet mv = movimentos();
    ASSERT_EQ(mv.count(), 1);
    EXPECT_EQ(mv[0].text(), QStringLiteral("S"));
    EXPECT_EQ(mv[1].text(), QStringLiteral("Baixa"));
    EXPECT_EQ(mv[2].text(), QStringLiteral("OFICINA"));
    EXPECT_EQ(mv[3].toDouble(), 3);
    // The movement records the stock after the posting, not before it, and the next column the
    // accumulated output after it.
    EXPECT_EQ(mv[4].toDouble(), resta);
    EXPECT_EQ(mv[5].toDouble(), 3);
    EXPECT_EQ(mv[6].text(), QStringLiteral("L1"));
    EXPECT_EQ(mv[7].text(), QStringLiteral("CC1"));
    EXPECT_EQ(mv[8].text(), QStringLiteral("REQ9"));
    EXPECT_EQ(mv[9].toDouble(), 8.5);
    EXPECT_EQ(db::toDateTime(mv.value(10)), testbaixas::Agora);  // the movement is dated now
    // A write-off has no purchase price, so the column must stay null and not hold a zero.
    EXPECT_TRUE(db::isNull(mv.value(11)));
    EXPECT_TRUE(db::toFlag(mv.value(12)));
  }
  // SELECT * makes these positions follow the table's own column order. Both cases posted the same
  // request, so the checks hold whichever of the two rows comes first.
  db::RecordSet j = bnc().query(QStringLiteral("SELECT * FROM BAIXAS"));
  ASSERT_EQ(j.count(), 2);
  EXPECT_EQ(j[1].text(), QStringLiteral("00123"));
  EXPECT_EQ(j[2].text(), QStringLiteral("L1"));
  EXPECT_EQ(j[3].toDouble(), 3);
  EXPECT_EQ(j[4].text(), QStringLiteral("CC1"));
  EXPECT_EQ(db::toDateTime(j.value(5)), QDateTime(QDate(2024, 5, 3), QTime(8, 30)));  // the journal keeps the typed moment
  EXPECT_EQ(j[6].text(), QStringLiteral("REQ9"));
  EXPECT_TRUE(db::toFlag(j.value(7)));
  EXPECT_EQ(j[8].text(), QStringLiteral("PARA O TESTE"));
}

// The product starts at stock 8 and output 7. The write-off of 3 takes them to 5 and 10, and the
// return of 3 must bring back 8 and 7.
TEST_F(LancaBaixa, AReturnRaisesBatchAndProductLowersTheOutputAndRaisesNoAlert) {
  produto("00123", "8", "2", "20");
  // An output that does not start at zero shows that the return subtracts its quantity and does
  // not simply reset the column.
  bnc().execute(QStringLiteral("UPDATE MATERIAIS SET [QUANTIDADE DE ACUMULO] = 7"));
  lote("00123", "L1", 8, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  // Written off before, at 3.
  ASSERT_EQ(lanca(baixa(3)).resultado, purchasing::ResultadoBaixa::Lancada);
  // With the table emptied between the two postings, the count further down speaks of the return
  // alone.
  bnc().execute(QStringLiteral("DELETE FROM MINIMO"));
  EXPECT_EQ(lanca(baixa(3, true)).resultado, purchasing::ResultadoBaixa::Lancada);
  EXPECT_EQ(lotes("00123"), QList<double>{8});
  EXPECT_EQ(estoque("00123"), std::pair(8.0, 7.0));
  EXPECT_EQ(linhas("MINIMO"), 0);
  db::RecordSet mv = bnc().query(
      QStringLiteral("SELECT [TIPO MOVIMENTO], [DESTINO/ORIGEM], [NOME DESTINO], QUANTIDADE, ESTOQUE, ACUMULO, devolve FROM "
                     "[MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'E'"));
  ASSERT_EQ(mv.count(), 1);
  // It gives back the batch's write-off, which has had its 3 back.
  EXPECT_EQ(mv[6].toInt(), bnc().scalar(QStringLiteral("SELECT id FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'S'")).toInt());
  // The write-off's own row keeps a running sum of what came back: here the full 3, which leaves
  // nothing more to return against it.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT devolvido FROM [MOVIMENTO ESTOQUE] WHERE [TIPO MOVIMENTO] = 'S'")).toDouble(), 3);
  EXPECT_EQ(mv[0].text(), QStringLiteral("E"));
  EXPECT_EQ(mv[1].text(), QStringLiteral("Devol"));
  EXPECT_EQ(mv[2].text(), QStringLiteral("Devolução de Baixa"));
  // Stock and output as they stand after the return: 5 + 3 = 8 and 10 - 3 = 7.
  EXPECT_EQ(mv[4].toDouble(), 8);
  EXPECT_EQ(mv[5].toDouble(), 7);
  // The journal marks a return by the word put before the typed remark, so the row is found by
  // that prefix.
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT OBS FROM BAIXAS WHERE OBS LIKE 'Devolução%'"))),
            QStringLiteral("Devolução PARA O TESTE"));
}

// Three rows share one batch number and differ in entry date. The write-off of 2 passes over the
// empty January row and takes February from 5 to 3; the return of 1 goes to January, from 0 to 1,
// and not to the row the stock came from.
TEST_F(LancaBaixa, AWriteOffTakesTheOldestRowWithStockAndAReturnTheOldestRowEvenEmpty) {
  produto("00123", "5");
  lote("00123", "L1", 0, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  lote("00123", "L1", 5, QDateTime(QDate(2024, 2, 1), QTime(9, 0)));
  lote("00123", "L1", 4, QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
  ASSERT_EQ(lanca(baixa(2)).resultado, purchasing::ResultadoBaixa::Lancada);
  EXPECT_EQ(lotes("00123"), (QList<double>{0, 3, 4}));
  ASSERT_EQ(lanca(baixa(1, true)).resultado, purchasing::ResultadoBaixa::Lancada);
  EXPECT_EQ(lotes("00123"), (QList<double>{1, 3, 4}));
}

// The product has 10 in stock while batch L1 has 2, so the request for 2.5 is refused because of
// the batch, although the product's stock would cover it.
TEST_F(LancaBaixa, APostingWithoutProductOrBatchRowOrAboveTheBatchWritesNothing) {
  produto("00123", "10");
  lote("00123", "L1", 2, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  // This row is entered a day before L1's, so the batch list, oldest first, reads {0, 2} in the
  // check after each case.
  lote("00123", "L0", 0, QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
  struct Caso {
    const char* produto;
    const char* lote;
    double quantidade;
    bool devolucao;
    purchasing::ResultadoBaixa::Resultado resultado;
  };
  // Each refusal has its own result. An unknown batch is refused for a return as well, and a batch
  // with nothing left counts as missing for a write-off, not as exceeded.
  for (const Caso& c : {Caso{"99999", "L1", 1, false, purchasing::ResultadoBaixa::SemProduto},
                        Caso{"00123", "NAO", 1, false, purchasing::ResultadoBaixa::SemLote},
                        Caso{"00123", "NAO", 1, true, purchasing::ResultadoBaixa::SemLote},
                        Caso{"00123", "L0", 1, false, purchasing::ResultadoBaixa::SemLote},  // no stock left in it
                        Caso{"00123", "", 1, false, purchasing::ResultadoBaixa::SemLote},
                        Caso{"00123", "L1", 2.5, false, purchasing::ResultadoBaixa::Excede}}) {
    SCOPED_TRACE(c.lote);
    purchasing::Baixa b = baixa(c.quantidade, c.devolucao);
    b.produto = QString::fromLatin1(c.produto);
    b.lote = QString::fromLatin1(c.lote);
    const purchasing::ResultadoBaixa r = lanca(b);
    EXPECT_EQ(r.resultado, c.resultado);
    // The available quantity is reported only with Excede: 2 for the request of 2.5. The other
    // refusals leave it at 0.
    EXPECT_EQ(r.disponivel, c.resultado == purchasing::ResultadoBaixa::Excede ? 2 : 0);
    // Checked after each case, so a refusal that wrote something is caught under the case that
    // caused it.
    nadaescrito({0, 2}, {10, 0});
  }
}

// The database refuses the UPDATE of MATERIAIS in the middle of the posting. The exception must
// reach the caller, and whatever was written before it must be undone; otherwise the batch would
// show 7 while the product still showed 10.
TEST_F(LancaBaixa, AFailureAtTheProductChangesNothing) {
  produto("00123", "10", "8");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("MATERIAIS"), {QStringLiteral("UPDATE")});
  EXPECT_ANY_THROW(lanca(baixa(3)));
  nadaescrito({10}, {10, 0});
}

// A write-off given back again and again returns no more than it took:
// 3 written off, then 3, 3 and 50 given back, leave the stock where it
// was; a part given back leaves the rest to give back.
TEST_F(LancaBaixa, AReturnGivesBackAtMostWhatTheBatchsWriteOffsTookAndWasNotGivenBack) {
  produto("00123", "10");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  ASSERT_EQ(lanca(baixa(3)).resultado, purchasing::ResultadoBaixa::Lancada);
  // The cases run in order on the same batch, which stands at 7 with 3 to give back. Returning 2
  // makes 9 and leaves 1; asking for 3 is refused and reports that 1; returning 1 makes 10. After
  // that each request is refused with 0 available. An accepted return also reports 0, so
  // disponivel has a meaning only beside a refusal.
  const struct {
    double quantidade;
    purchasing::ResultadoBaixa::Resultado resultado;
    double disponivel;
    double estoque;
  } casos[] = {{2, purchasing::ResultadoBaixa::Lancada, 0, 9},
               {3, purchasing::ResultadoBaixa::DevolucaoExcede, 1, 9},
               {1, purchasing::ResultadoBaixa::Lancada, 0, 10},
               {3, purchasing::ResultadoBaixa::DevolucaoExcede, 0, 10},
               {50, purchasing::ResultadoBaixa::DevolucaoExcede, 0, 10}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.quantidade);
    const purchasing::ResultadoBaixa r = lanca(baixa(c.quantidade, true));
    EXPECT_EQ(r.resultado, c.resultado);
    EXPECT_EQ(r.disponivel, c.disponivel);
    EXPECT_EQ(lotes("00123"), QList<double>{c.estoque});
    EXPECT_EQ(estoque("00123").first, c.estoque);
  }
  // One write-off and the two accepted returns; the three refused ones add neither a journal row
  // nor a movement.
  EXPECT_EQ(linhas("BAIXAS"), 3);
  EXPECT_EQ(linhas("MOVIMENTO ESTOQUE"), 3);
  EXPECT_DOUBLE_EQ(purchasing::adevolver(bnc(), QStringLiteral("00123"), QStringLiteral("L1")), 0);
}

// A return gives back the batch's write-offs, the last one first, one
// movement naming each it reaches; the database then refuses a give-back
// beyond what a write-off took.
TEST_F(LancaBaixa, AReturnGivesBackTheBatchsWriteOffsTheLastOneFirstNamingEach) {
  // After write-offs of 3 and 2, a return of 4 takes the whole 2 of the second and 2 of the first.
  // The stock goes 10, 7, 5, 9, and the first write-off still has 1 to give back.
  produto("00123", "10");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  ASSERT_EQ(lanca(baixa(3)).resultado, purchasing::ResultadoBaixa::Lancada);
  ASSERT_EQ(lanca(baixa(2)).resultado, purchasing::ResultadoBaixa::Lancada);
  ASSERT_EQ(lanca(baixa(4, true)).resultado, purchasing::ResultadoBaixa::Lancada);
  // The join goes from each return movement to the write-off it names in devolve, so one posted
  // return can give several rows, in the order they were written.
  const db::RecordSet m = bnc().query(QStringLiteral(
      "SELECT e.QUANTIDADE, b.QUANTIDADE, b.devolvido, b.[baixa vez] FROM [MOVIMENTO ESTOQUE] e JOIN [MOVIMENTO ESTOQUE] b "
      "ON b.id = e.devolve ORDER BY e.id"));
  // Each row becomes one line of text, so a single comparison covers quantities, sums given back
  // and order, and a failure prints them together.
  QStringList l;
  for (int i = 0; i < m.count(); ++i)
    l << QStringLiteral("%1 of %2 (%3 back, write-off %4)")
             .arg(db::toDouble(m.valueAt(i, 0)))
             .arg(db::toDouble(m.valueAt(i, 1)))
             .arg(db::toDouble(m.valueAt(i, 2)))
             .arg(db::toInteger(m.valueAt(i, 3)));
  EXPECT_EQ(l, (QStringList{"2 of 2 (2 back, write-off 2)", "2 of 3 (2 back, write-off 1)"}));
  EXPECT_EQ(lotes("00123"), QList<double>{9});
  // A movement built by hand and sent straight to gravamovimento, past the check lancabaixa makes.
  // It asks for 2 against the first write-off, which has 3 - 2 = 1 left, so the refusal has to
  // come from the database.
  registers::Movimento alem;
  alem.produto = QStringLiteral("00123");
  alem.lote = QStringLiteral("L1");
  alem.tipo = QStringLiteral("E");
  alem.quantidade = 2;
  alem.devolve = bnc().scalar(QStringLiteral("SELECT id FROM [MOVIMENTO ESTOQUE] WHERE [baixa vez] = 1")).toLongLong();
  db::Transaction tx(database());
  EXPECT_THROW(registers::gravamovimento(bnc(), alem), db::DbError);
}

// The journal's movements as the previous version stored them, naming no
// write-off: the update makes each batch's write-offs the batch's, with
// what its returns gave back, so a later return gives back only the rest;
// a second run changes nothing.
TEST_F(LancaBaixa, TheUpdateNamesTheJournalsStoredWriteOffs) {
  // The rows are inserted directly, so they carry no [baixa vez] or [baixa de], and the stock and
  // the batch stay at 10.
  produto("00123", "10");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  // In order: 3 written off, 1 returned, 2 written off. The return stands between the two, so it
  // can belong only to the first write-off.
  for (const auto& [destino, tipo, quantidade] :
       {std::tuple{"Baixa", "S", 3.0}, std::tuple{"Devol", "E", 1.0}, std::tuple{"Baixa", "S", 2.0}}) {
    bnc().execute(QStringLiteral("INSERT INTO BAIXAS (PRODUTO, LOTE, QUANTIDADE, OBS) VALUES ('00123', 'L1', ?, ?)"),
                  {quantidade, QString::fromLatin1(destino) == QLatin1String("Devol") ? QStringLiteral("Devolução") : QString()});
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], LOTE, [DESTINO/ORIGEM], [TIPO MOVIMENTO], "
                                 "QUANTIDADE, TRANSFERIDO) VALUES ('00123', 'L1', ?, ?, ?, TRUE)"),
                  {QString::fromLatin1(destino), QString::fromLatin1(tipo), quantidade});
  }
  // Lists each identified write-off as its number in the batch and the quantity given back: "1:1"
  // is the first write-off with 1 returned. Rows without [baixa de], the returns among them, are
  // left out.
  const auto devolvidos = [&] {
    QStringList l;
    const db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT [baixa vez], devolvido FROM [MOVIMENTO ESTOQUE] WHERE [baixa de] IS NOT NULL ORDER BY id"));
    for (int i = 0; i < rs.count(); ++i)
      l << QStringLiteral("%1:%2").arg(db::toInteger(rs.valueAt(i, 0))).arg(db::toDouble(rs.valueAt(i, 1)));
    return l;
  };
  // Each pass commits its own transaction, so the second one meets rows already identified and
  // must not count the return of 1 again.
  for (int vez = 0; vez < 2; ++vez) {
    db::Transaction tx(database());
    purchasing::identificabaixasdodiario(database());
    tx.commit();
    EXPECT_EQ(devolvidos(), (QStringList{"1:1", "2:0"})) << vez;
  }
  // What is left is 3 + 2 - 1 = 4, so 5 is refused and 4 is accepted. Those 4 go to the last
  // write-off first: 2 to the second, 2 to the first, which then has 1 + 2 = 3 back.
  const purchasing::ResultadoBaixa r = lanca(baixa(5, true));
  EXPECT_EQ(r.resultado, purchasing::ResultadoBaixa::DevolucaoExcede);
  EXPECT_EQ(r.disponivel, 4);
  EXPECT_EQ(lanca(baixa(4, true)).resultado, purchasing::ResultadoBaixa::Lancada);
  EXPECT_EQ(devolvidos(), (QStringList{"1:3", "2:2"}));
}

// Two stations giving back one write-off at once: the later one, waiting
// for the first one's turn, finds nothing left to give back.
TEST_F(LancaBaixa, TwoStationsGivingBackOneWriteOffAtOnceReturnItOnce) {
  // The test needs one connection to wait for the other's lock, so it runs on the server backend
  // alone.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  produto("00123", "10");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  ASSERT_EQ(lanca(baixa(3)).resultado, purchasing::ResultadoBaixa::Lancada);
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  // The outer transaction keeps the first return uncommitted, with its locks held, while the
  // second station starts.
  database().begin();
  ASSERT_EQ(lanca(baixa(3, true)).resultado, purchasing::ResultadoBaixa::Lancada);
  // Declared outside the block because the other station fills it in; it is read after the block
  // has ended.
  purchasing::ResultadoBaixa dasegunda;
  {
    testsupport::SegundaEstacao junto(
        [&] { dasegunda = purchasing::lancabaixa(outra->get(QStringLiteral("BNC")), baixa(3, true), testbaixas::Agora); });
    // The commit must come after the second station is seen waiting. Committing earlier would let
    // the two returns run one after the other, and the wait would not be tested.
    junto.esperabloqueio(database());
    database().commit();
  }
  EXPECT_EQ(dasegunda.resultado, purchasing::ResultadoBaixa::DevolucaoExcede);
  EXPECT_EQ(lotes("00123"), QList<double>{10});
  EXPECT_EQ(estoque("00123"), std::pair(10.0, 0.0));
  // The write-off and the one accepted return.
  EXPECT_EQ(linhas("BAIXAS"), 2);
  EXPECT_EQ(linhas("MOVIMENTO ESTOQUE"), 2);
}

// Each station wants 6 of a batch of 10. Either one alone would fit, but together they ask for 12,
// so the one that comes second finds 4 and must be refused. Which station wins is left open.
TEST_F(LancaBaixa, TwoStationsWritingOffOneBatchTakeTurnsAndTheSecondIsRefused) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  produto("00123", "10");
  lote("00123", "L1", 10, QDateTime(QDate(2024, 1, 2), QTime(9, 0)));
  // Both stations count at the same time, hence the atomics. Any result other than Lancada counts
  // as a refusal.
  std::atomic<int> lancadas{0}, recusadas{0};
  const purchasing::Baixa b = baixa(6);
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int) {
    const purchasing::ResultadoBaixa r = purchasing::lancabaixa(c, b, testbaixas::Agora);
    ++(r.resultado == purchasing::ResultadoBaixa::Lancada ? lancadas : recusadas);
  }));
  EXPECT_EQ(lancadas.load(), 1);
  EXPECT_EQ(recusadas.load(), 1);
  EXPECT_EQ(lotes("00123"), QList<double>{4});
  EXPECT_EQ(estoque("00123"), std::pair(4.0, 6.0));
  EXPECT_EQ(linhas("BAIXAS"), 1);
  EXPECT_EQ(linhas("MOVIMENTO ESTOQUE"), 1);
}

}  // namespace
