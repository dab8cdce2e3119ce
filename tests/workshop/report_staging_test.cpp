/*
 * Seeds two service orders in BNC4, plants rows of another order in BNC3, then calls
 * preparaordemservico and counts what lies on each side. A good run is judged by its result, the
 * staged rows, the report request and the shared record sets it leaves open. The failure tests
 * check how much is taken back. The request, the procedure registry and the record sets are shared
 * state, so SetUp has to put the first two in a known condition before each test.
 */
#include <gtest/gtest.h>

#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/sql_translator.h"
#include "registers/schema.h"
#include "registers/service_order_staging.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

// The one seeded order that has a material row. Its first five digits, 00007, are the client code.
const QString kOrdem = QStringLiteral("0000724001");

class OrderStaging : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
    });
    // Filled for each test, since the failed-step test replaces one procedure and later empties
    // this registry.
    workshop::registerProcedures(db::procedures());
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ACME"));
    const auto& bnc4 = key(QStringLiteral("BNC4"));
    for (const QString& ordem : {kOrdem, QStringLiteral("0000724002")}) {
      // Without the progress row the header save gives an order: the
      // staging writes its own, and the tests count it.
      bnc4.execute(QStringLiteral(
                       "INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [NOME DO CLIENTE]) VALUES (?, '00007', 'ACME')"),
                   {ordem});
      // The two units differ in date and inspection flag, so a test that reads them back can tell
      // which row it holds.
      bnc4.execute(
          QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [MES/ANO FABRICACAO], [INSPEÇAO]) "
                         "VALUES (?, '10001', '01/2020', TRUE), (?, '10002', '02/2021', FALSE)"),
          {ordem, ordem});
    }
    // The quantities are text: '3,5' with its decimal comma has to reach the staging unchanged.
    bnc4.execute(
        QStringLiteral("INSERT INTO [MATERIA UTILIZADA] ([ORDEM RETIRADA], [LOTE PO], [QUANTIDADE PO], [QUANTIDADE PQSBC]) "
                       "VALUES (?, 'L-77', '3,5', '1')"),
        {kOrdem});
    // What an earlier print left in the staging tables.
    const auto& bnc3 = key(QStringLiteral("BNC3"));
    // No seeded order has the number 9999999999, so a leftover row shows up in the counts. ORDEM
    // gets no such row, which is why the failed-step test expects 0 there but 1 in the other
    // tables it counts.
    bnc3.execute(QStringLiteral("INSERT INTO [MATERIA UTILIZADA] ([ORDEM RETIRADA]) VALUES ('9999999999')"));
    bnc3.execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA]) VALUES ('9999999999')"));
    bnc3.execute(QStringLiteral("INSERT INTO ANDAMENTO ([NUMERO RETIRADA]) VALUES ('9999999999')"));
    // A stale name, so that the empty one expected later proves a clearing and not just an unused
    // request.
    common::relatorio().nomerelatorio = QStringLiteral("hidron1");
  }
  // Returns the first value of the query as an int. The SQL is read as UTF-8 because column names
  // such as INSPEÇAO carry accents.
  int linhas(const char* chave, const char* sql, const db::Params& p = {}) {
    return key(QString::fromLatin1(chave)).scalar(QString::fromUtf8(sql), p).toInt();
  }
};

TEST_F(OrderStaging, StagesTheOrderItsMaterialProgressAndUnits) {
  ASSERT_TRUE(registers::preparaordemservico(kOrdem));
  EXPECT_EQ(common::relatorio().nomerelatorio, QString());  // the request was cleared first
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{ORDEM.NUMERO RETIRADA} ='0000724001'"));
  EXPECT_EQ(linhas("BNC4", "SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?", {kOrdem}), 1);

  const db::RecordSet mu = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT * FROM [MATERIA UTILIZADA]"));
  ASSERT_EQ(mu.count(), 1);
  EXPECT_EQ(mu["ORDEM RETIRADA"].text(), kOrdem);
  EXPECT_EQ(mu["LOTE PO"].text(), QStringLiteral("L-77"));
  EXPECT_EQ(mu["QUANTIDADE PO"].text(), QStringLiteral("3,5"));
  EXPECT_EQ(mu["QUANTIDADE PQSBC"].text(), QStringLiteral("1"));
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM ORDEM"), 1);
  // Both counts are 1: this order's row is there and the planted one is gone.
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?", {kOrdem}), 1);
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM ANDAMENTO"), 1);
  const db::RecordSet unidades =
      key(QStringLiteral("BNC3"))
          .query(QStringLiteral("SELECT [CODIGO EXTINTOR], [MES/ANO FABRICACAO], [INSPEÇAO] FROM [NOVA HIDRO] ORDER BY INDICE"));
  // Stops the test before valueAt reads a row that is not there. Columns follow the SELECT: 1 is
  // the date, 2 the inspection flag.
  ASSERT_EQ(unidades.count(), 2);
  EXPECT_EQ(unidades.valueAt(1, 1).toString(), QStringLiteral("02/2021"));
  EXPECT_TRUE(db::toFlag(unidades.valueAt(0, 2)));
  EXPECT_EQ(db::sharedRecordSet(QStringLiteral("rsclientes"))["CLIENTE"].text(), QStringLiteral("ACME"));
  EXPECT_EQ(db::sharedRecordSet(QStringLiteral("rsgeral"))["NUMERO RETIRADA"].text(), kOrdem);

  // Staged again: the progress row is not repeated and the staging holds this order alone.
  ASSERT_TRUE(registers::preparaordemservico(kOrdem));
  EXPECT_EQ(linhas("BNC4", "SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?", {kOrdem}), 1);
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM ORDEM"), 1);
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM [MATERIA UTILIZADA]"), 1);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(OrderStaging, AnOrderWithoutMaterialIsStagedWithoutIt) {
  ASSERT_TRUE(registers::preparaordemservico(QStringLiteral("0000724002")));
  // One planted row was there before, so 0 shows the table is emptied even when the order has
  // nothing to copy.
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM [MATERIA UTILIZADA]"), 0);
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM [NOVA HIDRO]"), 2);
}

TEST_F(OrderStaging, AnOrderOfNoClientGivesFalseAfterTheFirstSteps) {
  const QString ordem = QStringLiteral("0000924001");
  // Neither an order nor a client is seeded for this number. Unlike a failed step, this false
  // keeps what was already done: the progress row stays in BNC4 and the planted unit row is gone.
  EXPECT_FALSE(registers::preparaordemservico(ordem));
  EXPECT_EQ(common::relatorio().nomerelatorio, QString());
  EXPECT_EQ(common::relatorio().formulaselecao, QString());
  EXPECT_EQ(linhas("BNC4", "SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?", {ordem}), 1);
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM [MATERIA UTILIZADA]"), 0);
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM [NOVA HIDRO]"), 0);  // LIMPA_NOVA_HIDRO ran
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM ANDAMENTO"), 1);     // the later steps did not
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(OrderStaging, AFailedStepLeavesNothingStaged) {
  // The units' copy fails: everything before it goes back.
  db::procedures().add(
      QStringLiteral("mestre3"), QStringLiteral("ENVIA_RELATORIO_DE_TESTE_PARA_MESTRE2"),
      {{QStringLiteral("@ordem"), db::ColumnType::Text}}, [](db::ProcedureCall& call) {
        // This insert works, so there is a written row to take back when the next statement fails
        // on a table that does not exist.
        call.connection().execute(QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] ([ORDEM RETIRADA]) VALUES ('x')"));
        call.connection().execute(QStringLiteral("INSERT INTO TABELA_QUE_NAO_EXISTE (a) VALUES (1)"));
      });
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure"), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(registers::preparaordemservico(kOrdem));
  EXPECT_EQ(linhas("BNC4", "SELECT COUNT(*) FROM ANDAMENTO"), 0);
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM [MATERIA UTILIZADA]"), 1);  // the earlier print's rows
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM [NOVA HIDRO]"), 1);
  EXPECT_EQ(linhas("BNC3", "SELECT COUNT(*) FROM ORDEM"), 0);
  EXPECT_EQ(common::relatorio().formulaselecao, QString());
  EXPECT_FALSE(db::sharedRecordSet(QStringLiteral("rsgeral")).isOpen());

  // A statement of the routine itself fails: its step is named.
  db::procedures().clear();
  // With the registry emptied, a procedure that cannot be found ends in the same dialog as one
  // that fails.
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure"), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(registers::preparaordemservico(kOrdem));
  database().executeNative(
      QStringLiteral("DROP TABLE %1.%2")
          .arg(db::quoteIdentifier(QStringLiteral("mestre2")), db::quoteIdentifier(QStringLiteral("MATERIA UTILIZADA"))));
  // Statements prepared before the DROP still refer to the old table, so they are discarded before
  // the next run.
  database().clearStatementCache();
  h.dialogs().expectQuestion(QStringLiteral(" na linha 30"), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(registers::preparaordemservico(kOrdem));
  // Three failed runs in a row, and none left its progress row behind.
  EXPECT_EQ(linhas("BNC4", "SELECT COUNT(*) FROM ANDAMENTO"), 0);
}

}  // namespace
