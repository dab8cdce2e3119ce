/*
 * Checks the stored procedures that prepare an order's units and parts for printing. The fixture
 * seeds two orders through the key BNC4 and plants leftovers in the staging tables read through
 * BNC3. Each test then runs the procedures by name in the sequence a print needs: clear the
 * staging tables, copy the order's rows across, and build PECASCIL from what was staged. Since
 * PECASCIL is derived from the staged rows in two of the three reports, the units and parts must
 * be in place before the step that fills it.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <tuple>

#include "common/executaprocedure.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "workshop/named_order.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace {

const QString kOrdem = QStringLiteral("0000724001");

// One order with a unit per combination of services and the parts put into
// them; a second order whose rows must never be staged with it.
class OrderPartsStaging : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
    });
    // The tests call procedures by key and name, so they have to be registered before roda can run
    // one.
    workshop::registerProcedures(db::procedures());
    const auto& bnc4 = key(QStringLiteral("BNC4"));
    struct Unidade {
      const char* ordem;
      const char* servico;
      const char* numero;
      bool recarga, teste, pintura, inspecao;
    };
    // The flags differ so that each selection has its own answer. A4 had no service at all and is
    // expected just where all four flags are asked for; B1 has the same flags as A1 but sits in
    // the other order, so it would show up if the order number were ignored.
    for (const Unidade& u : {Unidade{"0000724001", "10001", "A1", true, false, false, false},
                             Unidade{"0000724001", "10002", "A2", true, false, true, false},
                             Unidade{"0000724001", "10003", "A3", false, false, false, true},
                             Unidade{"0000724001", "10004", "A4", false, false, false, false},
                             Unidade{"0000724001", "10005", "A5", true, true, true, false},
                             Unidade{"0000724002", "10001", "B1", true, false, false, false}}) {
      testworkshop::ordemnomeada(bnc4, QString::fromLatin1(u.ordem));
      bnc4.execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], TIPO, "
                                  "RECARGA, TESTE, PINTURA, [INSPEÇAO]) VALUES (?, ?, ?, 'PQS', ?, ?, ?, ?)"),
                   {QString::fromLatin1(u.ordem), QString::fromLatin1(u.servico), QString::fromLatin1(u.numero), u.recarga,
                    u.teste, u.pintura, u.inspecao});
    }
    struct Peca {
      const char* ordem;
      const char* servico;
      const char* cilindro;
      const char* codigo;
      double quantidade;
      double valor;
    };
    // P0001 is in two units of the first order (2 and 1) and in the second order (7), which tells
    // a sum per order apart from a sum per unit or over everything.
    for (const Peca& p : {Peca{"0000724001", "10001", "A1", "P0001", 2, 3.5}, Peca{"0000724001", "10002", "A2", "P0001", 1, 3.5},
                          Peca{"0000724001", "10002", "A2", "P0002", 1, 10}, Peca{"0000724001", "10003", "A3", "P0003", 4, 1},
                          Peca{"0000724002", "10001", "B1", "P0001", 7, 3.5}})
      bnc4.execute(
          QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], "
                         "[NOME DA PEÇA], QUANTIDADE, [VALOR DA PEÇA]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          {QString::fromLatin1(p.ordem), QString::fromLatin1(p.servico), QString::fromLatin1(p.cilindro),
           QString::fromLatin1(p.codigo), QStringLiteral("PEÇA ") + QString::fromLatin1(p.codigo), p.quantidade, p.valor});
    // What an earlier print left behind.
    const auto& bnc3 = key(QStringLiteral("BNC3"));
    // Neither the order nor the code of these rows occurs in the seeded data, so a clearing step
    // that does nothing shows up as an extra row in the results.
    bnc3.execute(QStringLiteral("INSERT INTO PECASCIL ([ORDEM RETIRADA], [CODIGO PECA]) VALUES ('9999999999', 'VELHA')"));
    bnc3.execute(QStringLiteral("INSERT INTO [PECAS ESTAGIADAS] ([CODIGO RETIRADA], [CODIGO PECA]) VALUES ('9999999999', 'VELHA')"));
  }

  // ASSERT_TRUE in a helper leaves just the helper, so the calling test goes on after a failed
  // procedure; the streamed name tells which one it was.
  void roda(const char* chave, const char* nome, const common::ProcedureValues& valores = {}) {
    ASSERT_TRUE(common::executaprocedure(QString::fromLatin1(chave), QString::fromUtf8(nome), valores)) << nome;
  }
  // Returns the first column of the result as text, in the order the query gives. A query without
  // ORDER BY is therefore compared reliably only when one row is expected.
  QStringList coluna(const char* sql) {
    const db::RecordSet rs = key(QStringLiteral("BNC3")).query(QString::fromUtf8(sql));
    QStringList valores;
    for (int i = 0; i < rs.count(); ++i) valores << db::toText(rs.valueAt(i, 0));
    return valores;
  }
};

TEST_F(OrderPartsStaging, UnitsAreStagedByTheirServices) {
  struct Caso {
    const char* procedimento;
    bool recarga, teste, pintura, inspecao;
    QStringList unidades;
  };
  // The simple procedure is expected to match the flags exactly, the complete one to take in
  // several combinations at once: asked for recharge, test and painting, the first gives A5 and
  // the second A1, A2 and A5.
  const char* const simples = "EXPORTA_NOVA_HIDRO_P_MESTRE2";
  const char* const completo = "EXPORTA_NOVA_HIDRO_P_MESTRE2_PECAS_COMPLETO";
  const Caso casos[] = {
      {simples, true, false, false, false, {"A1"}},  // recharge alone, not recharge with painting
      {simples, true, false, true, false, {"A2"}},
      {simples, false, false, false, true, {"A3"}},
      {simples, true, true, true, false, {"A5"}},
      {completo, true, true, true, true, {"A1", "A2", "A3", "A4", "A5"}},
      {completo, true, true, true, false, {"A1", "A2", "A5"}},
      {completo, false, false, false, true, {"A3"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.procedimento) + " " + std::to_string(c.recarga) + std::to_string(c.teste) +
                 std::to_string(c.pintura) + std::to_string(c.inspecao));
    // The cases share one staging table, so each starts by emptying it.
    roda("BNC3", "LIMPA_NOVA_HIDRO");
    // Staged twice: the second run replaces the first.
    for (int vez = 0; vez < 2; ++vez) roda("BNC4", c.procedimento, {kOrdem, c.recarga, c.teste, c.pintura, c.inspecao});
    // The comparison covers length as well as content, so a second run that added rows would give
    // A1 twice and fail.
    EXPECT_EQ(coluna("SELECT [NUMERO NO CLIENTE] FROM [NOVA HIDRO] ORDER BY [NUMERO NO CLIENTE]"), c.unidades);
  }
}

TEST_F(OrderPartsStaging, AnalyticReportHoldsTheStagedUnitsPartsOnly) {
  roda("BNC3", "EXCLUI_PECASCIL");
  roda("BNC3", "LIMPA_NOVA_HIDRO");
  roda("BNC3", "LIMPA_PECAS1");
  roda("BNC4", "EXPORTA_PECAS_PARA_MESTRE2", {kOrdem});
  // Grouping leaves one row per order, so this single value shows both that the leftover order is
  // gone and that the second order was not copied.
  EXPECT_EQ(coluna("SELECT [CODIGO RETIRADA] FROM [PECAS ESTAGIADAS] GROUP BY [CODIGO RETIRADA]"), QStringList{kOrdem});
  // Recharge with painting stages A2 alone. Of the four parts staged for the order, the join then
  // keeps A2's P0001 and P0002 and drops those of A1 and A3, hence two rows below.
  roda("BNC4", "EXPORTA_NOVA_HIDRO_P_MESTRE2", {kOrdem, true, false, true, false});
  roda("BNC3", "ATUALIZA_PECASCIL");
  const db::RecordSet rs =
      key(QStringLiteral("BNC3"))
          .query(QStringLiteral("SELECT [NUMERO NO CLIENTE], TIPO, [CODIGO PECA], [NOME DA PEÇA], QUANTIDADE FROM PECASCIL "
                                "ORDER BY [CODIGO PECA]"));
  ASSERT_EQ(rs.count(), 2);
  EXPECT_EQ(db::toText(rs.valueAt(0, 0)), QStringLiteral("A2"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 1)), QStringLiteral("PQS"));
  EXPECT_EQ(db::toText(rs.valueAt(0, 2)), QStringLiteral("P0001"));
  EXPECT_EQ(db::toText(rs.valueAt(1, 3)), QStringLiteral("PEÇA P0002"));
  EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(1, 4)), 1);
}

TEST_F(OrderPartsStaging, SyntheticReportSumsEachPartOfTheOrder) {
  roda("BNC3", "EXCLUI_PECASCIL");
  // This summary goes straight into PECASCIL from the order's parts; no units are staged first, so
  // parts of all three units count.
  roda("BNC4", "EXPORTA_PECAS_PARA_MESTRE21", {kOrdem});
  const db::RecordSet rs =
      key(QStringLiteral("BNC3"))
          .query(QStringLiteral(
              "SELECT [ORDEM RETIRADA], [CODIGO PECA], QUANTIDADE, [VALOR DA PEÇA] FROM PECASCIL ORDER BY [CODIGO PECA]"));
  ASSERT_EQ(rs.count(), 3);
  EXPECT_EQ(db::toText(rs.valueAt(0, 0)), kOrdem);
  EXPECT_EQ(db::toText(rs.valueAt(0, 1)), QStringLiteral("P0001"));
  EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(0, 2)), 3);     // 2 + 1, the other order's 7 left out
  EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(0, 3)), 10.5);  // 3 x 3,50
  EXPECT_DOUBLE_EQ(db::toDouble(rs.valueAt(2, 2)), 4);
}

TEST_F(OrderPartsStaging, LinkedReportHoldsThePartsAttributedToTheStagedUnits) {
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  // Ten characters longer than the 60 that the report table is expected to keep, so the last check
  // sees the name cut and not rejected.
  const QString longa = QString(70, u'X');
  for (const auto& [ordem, servico, cilindro, codigo, nome] :
       {std::tuple{kOrdem, "10003", "A3", "S0001", longa}, std::tuple{kOrdem, "10001", "A1", "S0002", QStringLiteral("VEDAÇÃO")},
        std::tuple{QStringLiteral("0000724002"), "10001", "B1", "S0003", QStringLiteral("OUTRA")}})
    bnc4.execute(
        QStringLiteral("INSERT INTO [SERVICOS ATRIBUIDOS] ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], "
                       "[NOME DA PEÇA], quantidade) VALUES (?, ?, ?, ?, ?, 1)"),
        {ordem, QString::fromLatin1(servico), QString::fromLatin1(cilindro), QString::fromLatin1(codigo), nome});
  roda("BNC3", "LIMPA_PECAS1");
  roda("BNC4", "EXPORTA_PECAS_DE_SERVICOS_PARA_MESTRE2", {kOrdem});
  roda("BNC3", "LIMPA_NOVA_HIDRO");
  // Inspection alone stages A3. S0002 belongs to A1, so it stays among the staged parts but finds
  // no unit to join and is missing from PECASCIL.
  roda("BNC4", "EXPORTA_NOVA_HIDRO_P_MESTRE2", {kOrdem, false, false, false, true});
  roda("BNC3", "EXCLUI_PECASCIL");
  roda("BNC3", "ANEXA_PECAS_SUB_A_PECASCIL");
  EXPECT_EQ(coluna("SELECT [CODIGO PECA] FROM [PECAS ESTAGIADAS] ORDER BY [CODIGO PECA]"), (QStringList{"S0001", "S0002"}));
  EXPECT_EQ(coluna("SELECT [NUMERO NO CLIENTE] || ' ' || [CODIGO PECA] FROM PECASCIL"), QStringList{"A3 S0001"});
  EXPECT_EQ(coluna("SELECT [NOME DA PEÇA] FROM PECASCIL"), QStringList{longa.left(60)});
}

}  // namespace
