#include "platform/db/row_version.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "support/test_database.h"
#include "support/two_stations.h"

using db::ColumnType;
using db::LoadedRow;
using db::RowClaim;
using testsupport::DbTest;

namespace {

const QString kTodas = QStringLiteral("SELECT * FROM FICHAS WHERE codigo = ?");

class Versoes : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre1"), QStringLiteral("FICHAS"))
          .col(QStringLiteral("codigo"), ColumnType::Text, 5)
          .col(QStringLiteral("bairro"), ColumnType::Text, 40)
          .col(QStringLiteral("contato"), ColumnType::Text, 40)
          .key({QStringLiteral("codigo")})
          .versioned();
    });
    db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
    bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo, bairro, contato) VALUES ('00001', 'CENTRO', 'JOSE')"));
  }
  void TearDown() override {
    db::connections().setWriter(QString());
    DbTest::TearDown();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  LoadedRow carrega(const QString& codigo = QStringLiteral("00001")) {
    db::RecordSet rs = bnc().query(kTodas, {codigo});
    return db::loadedRow(rs);
  }
  // A save from a screen: the contact written back when the row is still the one loaded.
  RowClaim grava(const LoadedRow& lido, const QString& contato, const QString& codigo = QStringLiteral("00001")) {
    db::Transaction tx(bnc().database());
    db::RecordSet rs;
    const RowClaim c = db::openForSave(rs, bnc(), kTodas, {codigo}, lido);
    if (!c.free()) return c;
    if (rs.count() == 0) {
      rs.addNew();
      rs.set(QStringLiteral("codigo"), codigo);
    }
    rs.set(QStringLiteral("contato"), contato);
    rs.update();
    tx.commit();
    return c;
  }
  QString contato() { return db::toText(bnc().scalar(QStringLiteral("SELECT contato FROM FICHAS WHERE codigo = '00001'"))); }
};

}  // namespace

TEST_F(Versoes, TheVersionColumnsStayOutOfSightOfRecordSets) {
  db::RecordSet rs = bnc().query(kTodas, {QStringLiteral("00001")});
  EXPECT_EQ(rs.fieldCount(), 3);
  EXPECT_EQ(rs.fieldName(2), QStringLiteral("contato"));
  EXPECT_THROW(rs.value(QStringLiteral("__versao")), db::DbError);
  EXPECT_EQ(carrega(), (LoadedRow{true, 0}));
  // A table made before it was versioned gets the columns, its rows at version 0.
  database().executeNative(QStringLiteral(R"(CREATE TABLE "mestre1"."antiga" (codigo text))"));
  bnc().execute(QStringLiteral("INSERT INTO ANTIGA (codigo) VALUES ('1')"));
  db::Schema s;
  s.table(QStringLiteral("mestre1"), QStringLiteral("ANTIGA")).col(QStringLiteral("codigo"), ColumnType::Text, 5).versioned();
  db::installTables(database(), s.tables());
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT [__versao] AS v FROM ANTIGA"))), 0);
}

TEST_F(Versoes, EveryWriteBackMovesTheVersionOnWithItsWriter) {
  db::RecordSet rs = bnc().query(kTodas, {QStringLiteral("00001")});
  rs.set(QStringLiteral("bairro"), QStringLiteral("ICARAI"));
  rs.update();
  EXPECT_EQ(db::loadedRow(rs), (LoadedRow{true, 1}));
  const db::RecordSet r = bnc().query(QStringLiteral("SELECT [__versao] AS v, [__alteradopor] AS por, [__alteradoem] AS em FROM FICHAS"));
  EXPECT_EQ(db::toInteger(r.valueAt(0, 0)), 1);
  EXPECT_EQ(db::toText(r.valueAt(0, 1)), QStringLiteral("ANA em ESTACAO1"));
  EXPECT_FALSE(db::isNull(r.valueAt(0, 2)));
  // A statement of its own moves it on too, with the connection's writer;
  // a record set that read the row before it writes nothing.
  db::RecordSet velho = bnc().query(kTodas, {QStringLiteral("00001")});
  db::connections().setWriter(QStringLiteral("BETO em ESTACAO2"));
  bnc().execute(QStringLiteral("UPDATE FICHAS SET bairro = 'FONSECA'"));
  EXPECT_EQ(carrega(), (LoadedRow{true, 2}));
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT [__alteradopor] AS por FROM FICHAS"))), QStringLiteral("BETO em ESTACAO2"));
  velho.set(QStringLiteral("contato"), QStringLiteral("MARIA"));
  EXPECT_THROW(velho.update(), db::DbError);
  EXPECT_EQ(contato(), QStringLiteral("JOSE"));
}

TEST_F(Versoes, ASaveWritesOnlyTheRowItLoaded) {
  struct Caso {
    const char* nome;
    std::function<void()> entretanto;  // what another station does between load and save
    bool novo;                                 // the screen shows a new row (code 00002)
    RowClaim::State esperado;
  };
  const Caso casos[] = {
      {"nobody wrote", [] {}, false, RowClaim::State::Free},
      {"another station wrote", [this] { grava(carrega(), QStringLiteral("PEDRO")); }, false, RowClaim::State::Changed},
      {"another station deleted", [this] { bnc().execute(QStringLiteral("DELETE FROM FICHAS")); }, false,
       RowClaim::State::Deleted},
      {"a new row", [] {}, true, RowClaim::State::Free},
      {"a new row another station created meanwhile",
       [this] { grava(LoadedRow{}, QStringLiteral("PEDRO"), QStringLiteral("00002")); }, true, RowClaim::State::Changed},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc().execute(QStringLiteral("DELETE FROM FICHAS"));
    bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo, bairro, contato) VALUES ('00001', 'CENTRO', 'JOSE')"));
    const QString codigo = c.novo ? QStringLiteral("00002") : QStringLiteral("00001");
    const LoadedRow lido = carrega(codigo);
    c.entretanto();
    const QString antes =
        db::toText(bnc().scalar(QStringLiteral("SELECT COALESCE(contato, '-') FROM FICHAS WHERE codigo = ?"), {codigo}));
    const RowClaim r = grava(lido, QStringLiteral("MARIA"), codigo);
    EXPECT_EQ(r.state, c.esperado);
    const QString depois =
        db::toText(bnc().scalar(QStringLiteral("SELECT COALESCE(contato, '-') FROM FICHAS WHERE codigo = ?"), {codigo}));
    if (r.free()) {
      EXPECT_EQ(depois, QStringLiteral("MARIA"));
      continue;
    }
    EXPECT_EQ(depois, antes) << "a refused save wrote";
    // Saved again on purpose from what stands now: over the change, or the deleted row created again.
    EXPECT_TRUE(grava(r.current, QStringLiteral("MARIA"), codigo).free());
    EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT contato FROM FICHAS WHERE codigo = ?"), {codigo})),
              QStringLiteral("MARIA"));
  }
}

TEST_F(Versoes, TheRefusalSaysWhoChangedTheRow) {
  const LoadedRow lido = carrega();
  db::connections().setWriter(QStringLiteral("BETO em ESTACAO2"));
  grava(carrega(), QStringLiteral("PEDRO"));
  db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  const RowClaim r = grava(lido, QStringLiteral("MARIA"));
  EXPECT_EQ(r.state, RowClaim::State::Changed);
  EXPECT_EQ(r.writer, QStringLiteral("BETO em ESTACAO2"));
  EXPECT_TRUE(r.writtenAt.isValid());
  EXPECT_EQ(r.current, (LoadedRow{true, 1}));
}

// A save that writes with statements of its own claims the row first.
TEST_F(Versoes, AClaimMovesTheVersionOnlyFromTheOneLoaded) {
  const db::SqlCondition linha{QStringLiteral(" AND codigo = ?"), {QStringLiteral("00001")}};
  const LoadedRow lido = db::loadedRow(bnc(), QStringLiteral("FICHAS"), linha);
  EXPECT_EQ(lido, (LoadedRow{true, 0}));
  {
    db::Transaction tx(bnc().database());
    EXPECT_TRUE(db::claimRow(bnc(), QStringLiteral("FICHAS"), linha, lido).free());
    tx.commit();
  }
  db::Transaction tx(bnc().database());
  const RowClaim r = db::claimRow(bnc(), QStringLiteral("FICHAS"), linha, lido);
  EXPECT_EQ(r.state, RowClaim::State::Changed);
  EXPECT_EQ(r.writer, QStringLiteral("ANA em ESTACAO1"));
  EXPECT_TRUE(db::claimRow(bnc(), QStringLiteral("FICHAS"), linha, r.current).free());
  EXPECT_EQ(db::claimRow(bnc(), QStringLiteral("FICHAS"), {QStringLiteral("codigo = ?"), {QStringLiteral("00009")}}, lido).state,
            RowClaim::State::Deleted);
  tx.commit();
  EXPECT_EQ(db::loadedRow(bnc(), QStringLiteral("FICHAS"), linha), (LoadedRow{true, 2}));
}

// Two stations that loaded the same row save at once: one writes, the
// other is told, whichever comes first.
TEST_F(Versoes, TwoStationsSavingOneRowAtOnceWriteItOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const LoadedRow lido = carrega();
  std::atomic<int> gravados{0}, recusados{0};
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int n) {
    c.owner().setWriter(QStringLiteral("ESTACAO%1").arg(n));
    db::Transaction tx(c.database());
    db::RecordSet rs;
    if (!db::openForSave(rs, c, kTodas, {QStringLiteral("00001")}, lido).free()) {
      ++recusados;
      return;
    }
    rs.set(QStringLiteral("contato"), QStringLiteral("ESTACAO%1").arg(n));
    rs.update();
    tx.commit();
    ++gravados;
  }));
  EXPECT_EQ(gravados.load(), 1);
  EXPECT_EQ(recusados.load(), 1);
  EXPECT_EQ(carrega(), (LoadedRow{true, 1}));
}
