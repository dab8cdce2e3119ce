// Two and eight stations saving at once the non-conformities of one new
// cylinder, the final inspection of one new batch and an order's
// responsibles of a day and of its valves: one row each. A
// save of a row the form opened as new is told the row was created
// meanwhile; a save that writes over whatever row the key has finds it.
// No station fails, so none sees the database's words.

#include <gtest/gtest.h>

#include <atomic>

#include "platform/db/connection.h"
#include "secondline/p1_lote_record.h"
#include "secondline/p1_nconf_record.h"
#include "secondline/respon_record.h"
#include "secondline/schema.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/schema.h"

namespace {

class Estacoes : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      workshop::declareSchema(s);
      secondline::declareSchema(s);
    });
  }
  int conta(const QString& sql, const db::Params& p) { return int(key(QStringLiteral("BNC5")).scalar(sql, p).toLongLong()); }
};

TEST_F(Estacoes, OneCylindersMarksABatchsInspectionAndAnOrdersResponsiblesSavedAtOnceAreOneRowEach) {
  for (const int quantas : {2, 8}) {
    for (const bool comonova : {true, false}) {
      SCOPED_TRACE(std::to_string(quantas) + (comonova ? " estações, abertas como novas" : " estações, gravadas por cima"));
      const QString os = QStringLiteral("%1%2").arg(quantas).arg(comonova ? 'N' : 'C');
      const std::optional<db::LoadedRow> lido = comonova ? std::optional<db::LoadedRow>(db::LoadedRow{}) : std::nullopt;
      std::atomic<int> marcas{0}, inspecoes{0}, dias{0}, valvulas{0};
      EXPECT_TRUE(testregistros::estacoes(
          testDatabase().settings(), {QStringLiteral("BNC4"), QStringLiteral("BNC5")}, quantas, [&](db::ConnectionSet& set, int n) {
            secondline::NConformidade c;
            c.os = os;
            c.nserie = QStringLiteral("C1");
            c.marcas[size_t(n % 16)] = true;
            if (!secondline::gravanconformidade(set.get(QStringLiteral("BNC5")), c, lido).conflito) ++marcas;
            secondline::InspecaoLote i;
            i.os = os;
            i.liberador = QStringLiteral("ESTACAO %1").arg(n);
            const secondline::GravacaoInspecaoLote g = secondline::gravainspecao(
                set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC4")), i, {}, QDate(2024, 1, 2), {lido, std::nullopt});
            if (!g.conflito) ++inspecoes;
            EXPECT_TRUE(!g.conflito || g.conflito->state == db::RowClaim::State::Changed);
            secondline::ResponsaveisDia r;
            r.os = os;
            r.dia = QStringLiteral("01");
            r.etapas[0] = QStringLiteral("E%1").arg(n);
            if (!secondline::gravaresponsaveis(set.get(QStringLiteral("BNC5")), r, lido).conflito) ++dias;
            secondline::ResponsaveisValvula v;
            v.os = os;
            v.nomes[0] = QStringLiteral("E%1").arg(n);
            if (!secondline::gravavalvulas(set.get(QStringLiteral("BNC5")), v, lido).conflito) ++valvulas;
          }));
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM NCONFORMIDADES WHERE OS = ?"), {os}), 1);
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LOTES INSPECIONADOS] WHERE [OS/LOTE] = ?"), {os}), 1);
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RESPONSA SERVICOS] WHERE OS = ?"), {os}), 1);
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RESPONSA VALV] WHERE OS = ?"), {os}), 1);
      for (const int gravaram : {marcas.load(), inspecoes.load(), dias.load(), valvulas.load()})
        EXPECT_EQ(gravaram, comonova ? 1 : quantas);
    }
  }
}

}  // namespace
