#include "platform/db/row_version.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "support/held_lock.h"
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
          .col(QStringLiteral("quantidade"), ColumnType::Double)
          .col(QStringLiteral("ativo"), ColumnType::Bool)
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
  // A save from a screen that hands the columns it would write: through a
  // record set, claiming the row and writing with statements of its own, or
  // written in one with the row's check (saveRow).
  enum class Via { RecordSet, Statements, Row };
  static constexpr Via Vias[] = {Via::RecordSet, Via::Statements, Via::Row};
  static const char* nome(Via via) {
    return via == Via::RecordSet ? "record set" : via == Via::Statements ? "statements" : "saved in one";
  }
  RowClaim salva(Via via, const LoadedRow& lido, const db::ColumnValues& tela, const QString& codigo = QStringLiteral("00001"),
                 const QStringList& relied = {}) {
    db::Transaction tx(bnc().database());
    RowClaim c;
    if (via == Via::Row) {
      db::RecordSet rs;
      c = db::saveRow(
          rs, bnc(), kTodas, {codigo}, lido, tela,
          [&](db::RecordSet& rs, const RowClaim& claim) {
            if (rs.count() == 0) {
              rs.addNew();
              rs.set(QStringLiteral("codigo"), codigo);
            }
            for (const db::ColumnValue& v : claim.writes) rs.set(v.name, v.value);
            return true;
          },
          relied);
      if (!c.free()) return c;
    } else if (via == Via::RecordSet) {
      db::RecordSet rs;
      c = db::openForSave(rs, bnc(), kTodas, {codigo}, lido, tela, relied);
      if (!c.free()) return c;
      if (rs.count() == 0) {
        rs.addNew();
        rs.set(QStringLiteral("codigo"), codigo);
      }
      for (const db::ColumnValue& v : c.writes) rs.set(v.name, v.value);
      rs.update();
    } else {
      c = db::claimRow(bnc(), QStringLiteral("FICHAS"), {QStringLiteral("codigo = ?"), {codigo}}, lido, tela, relied);
      if (!c.free()) return c;
      if (!lido.stored) bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES (?)"), {codigo});
      for (const db::ColumnValue& v : c.writes)
        bnc().execute(QStringLiteral("UPDATE FICHAS SET [%1] = ? WHERE codigo = ?").arg(v.name), {v.value, codigo});
    }
    tx.commit();
    return c;
  }
  // The row's columns, "-" for null.
  QString linha(const QString& codigo = QStringLiteral("00001")) {
    const db::RecordSet r = bnc().query(
        QStringLiteral("SELECT bairro, contato, quantidade, ativo FROM FICHAS WHERE codigo = ?"), {codigo});
    if (r.count() == 0) return QStringLiteral("(none)");
    QStringList l;
    for (int i = 0; i < 4; ++i) {
      const QVariant v = r.valueAt(0, i);
      l << (db::isNull(v) ? QStringLiteral("-")
            : i == 2      ? QString::number(db::toDouble(v))
            : i == 3      ? QString::number(int(db::toFlag(v)))
                          : db::toText(v));
    }
    return l.join(u'|');
  }
  QString contato() { return db::toText(bnc().scalar(QStringLiteral("SELECT contato FROM FICHAS WHERE codigo = '00001'"))); }
};

}  // namespace

TEST_F(Versoes, TheVersionColumnsStayOutOfSightOfRecordSets) {
  db::RecordSet rs = bnc().query(kTodas, {QStringLiteral("00001")});
  EXPECT_EQ(rs.fieldCount(), 5);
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

// The screen hands every column it shows; only those its user changed are
// compared with the row as it stands and written.
TEST_F(Versoes, ASaveWritesTheColumnsItsUserChangedAndKeepsTheRest) {
  const auto tela = [](const char* bairro, const char* contato, const QVariant& quantidade, bool ativo) {
    return db::ColumnValues{{QStringLiteral("BAIRRO"), QString::fromUtf8(bairro)},
                            {QStringLiteral("CONTATO"), QString::fromUtf8(contato)},
                            {QStringLiteral("QUANTIDADE"), quantidade},
                            {QStringLiteral("ATIVO"), ativo}};
  };
  struct Caso {
    const char* nome;
    const char* entretanto;  // what another writer does between load and save ("" nothing)
    db::ColumnValues tela;   // the screen at the save (loaded: CENTRO, JOSE, 5, true)
    RowClaim::State esperado;
    QStringList colunas;  // Changed: the columns both changed
    const char* depois;   // the row after the save (Changed: after the save again from the claim)
  };
  const Caso casos[] = {
      {"another column changed meanwhile", "UPDATE FICHAS SET quantidade = 2", tela("CENTRO", "MARIA", 5, true),
       RowClaim::State::Free, {}, "CENTRO|MARIA|2|1"},
      {"the same column changed meanwhile", "UPDATE FICHAS SET contato = 'PEDRO', bairro = 'FONSECA'",
       tela("CENTRO", "MARIA", 5, true), RowClaim::State::Changed, {QStringLiteral("CONTATO")}, "FONSECA|MARIA|5|1"},
      {"the same column changed meanwhile to the user's value", "UPDATE FICHAS SET contato = 'MARIA'",
       tela("CENTRO", "MARIA", 5, true), RowClaim::State::Free, {}, "CENTRO|MARIA|5|1"},
      {"the same column changed meanwhile in its letters' case alone", "UPDATE FICHAS SET contato = 'Jose'",
       tela("CENTRO", "MARIA", 5, true), RowClaim::State::Changed, {QStringLiteral("CONTATO")}, "CENTRO|MARIA|5|1"},
      {"two columns changed meanwhile", "UPDATE FICHAS SET contato = 'PEDRO', quantidade = 3",
       tela("CENTRO", "MARIA", 7, true), RowClaim::State::Changed, {QStringLiteral("CONTATO"), QStringLiteral("QUANTIDADE")},
       "CENTRO|MARIA|7|1"},
      {"nothing changed on screen, all of it meanwhile", "UPDATE FICHAS SET bairro = 'X', contato = 'Y', quantidade = 1, ativo = FALSE",
       tela("CENTRO", "JOSE", QStringLiteral("5"), true), RowClaim::State::Free, {}, "X|Y|1|0"},
      {"a number typed as text, the same", "UPDATE FICHAS SET quantidade = 2", tela("CENTRO", "JOSE", QStringLiteral("5.0"), true),
       RowClaim::State::Free, {}, "CENTRO|JOSE|2|1"},
      {"deleted meanwhile", "DELETE FROM FICHAS", tela("CENTRO", "MARIA", 5, true), RowClaim::State::Deleted, {},
       "CENTRO|MARIA|5|1"},
  };
  for (const Via via : Vias) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + " (" + nome(via) + ")");
      bnc().execute(QStringLiteral("DELETE FROM FICHAS"));
      bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo, bairro, contato, quantidade, ativo) VALUES ('00001', 'CENTRO', 'JOSE', 5, TRUE)"));
      const LoadedRow lido = carrega();
      db::connections().setWriter(QStringLiteral("BETO em ESTACAO2"));
      if (*c.entretanto) bnc().execute(QString::fromUtf8(c.entretanto));
      db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
      const QString antes = linha();
      RowClaim r = salva(via, lido, c.tela);
      EXPECT_EQ(r.state, c.esperado);
      EXPECT_EQ(r.columns, c.colunas);
      if (!r.free()) {
        EXPECT_EQ(linha(), antes) << "a refused save wrote";
        if (r.state == RowClaim::State::Changed) {
          EXPECT_EQ(r.writer, QStringLiteral("BETO em ESTACAO2"));
          EXPECT_FALSE(r.byThisStation);
        }
        r = salva(via, r.current, c.tela);  // "Sim": the user's columns over the change
        EXPECT_TRUE(r.free());
      }
      EXPECT_EQ(linha(), QString::fromUtf8(c.depois));
    }
  }
}

// A column that holds NULL is shown empty; handed back empty it is no change.
TEST_F(Versoes, AnEmptyBoxOverANullIsNoChange) {
  bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('00002')"));
  const LoadedRow lido = carrega(QStringLiteral("00002"));
  const db::ColumnValues tela{{QStringLiteral("bairro"), QVariant()},
                              {QStringLiteral("contato"), QStringLiteral("")},
                              {QStringLiteral("quantidade"), 0},
                              {QStringLiteral("ativo"), false}};
  for (const Via via : Vias) {
    SCOPED_TRACE(nome(via));
    const RowClaim r = salva(via, lido, tela, QStringLiteral("00002"));
    EXPECT_TRUE(r.free());
    EXPECT_TRUE(r.writes.empty());
    EXPECT_EQ(linha(QStringLiteral("00002")), QStringLiteral("-|-|-|-"));
  }
  // A new row writes every column handed.
  for (const Via via : Vias) {
    SCOPED_TRACE(nome(via));
    const QString codigo = QStringLiteral("0000%1").arg(3 + int(via));
    const RowClaim r = salva(via, LoadedRow{}, tela, codigo);
    EXPECT_TRUE(r.free());
    EXPECT_EQ(r.writes.size(), tela.size());
    EXPECT_EQ(linha(codigo), QStringLiteral("-||0|0"));
  }
}

// A key the screen holds without having read its row: a row of it is not
// written unasked (through either road), and saved again from the claim
// ("Sim") it takes the screen's columns that differ; a key of no row is
// saved as new, every column handed.
TEST_F(Versoes, AKeyTheScreenNeverReadWritesOnlyARowNotStoredYet) {
  bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo, bairro, contato, quantidade) VALUES ('00002', 'NORTE', 'RITA', 4)"));
  db::ScreenRow tela;
  tela.loaded(QStringLiteral("00001"), carrega());
  EXPECT_FALSE(tela.forSave(QString()));  // numbered by the save
  ASSERT_TRUE(tela.forSave(QStringLiteral("00001")));
  EXPECT_TRUE(tela.forSave(QStringLiteral("00001"))->stored);
  const db::ColumnValues deA{{QStringLiteral("bairro"), QStringLiteral("CENTRO")}, {QStringLiteral("contato"), QStringLiteral("JOSE")}};
  for (const Via via : Vias) {
    SCOPED_TRACE(nome(via));
    const std::optional<LoadedRow> outra = tela.forSave(QStringLiteral("00002"));
    ASSERT_TRUE(outra);
    RowClaim r = salva(via, *outra, deA, QStringLiteral("00002"));
    EXPECT_EQ(r.state, RowClaim::State::Unread);
    EXPECT_EQ(linha(QStringLiteral("00002")), QStringLiteral("NORTE|RITA|4|-"));
    EXPECT_EQ(db::toText(*r.current.value(QStringLiteral("contato"))), QStringLiteral("RITA"));
    const QString nova = QStringLiteral("0000%1").arg(3 + int(via));
    const RowClaim n = salva(via, *tela.forSave(nova), deA, nova);
    EXPECT_TRUE(n.free());
    EXPECT_EQ(n.writes.size(), deA.size());
    EXPECT_EQ(linha(nova), QStringLiteral("CENTRO|JOSE|-|-"));
  }
  RowClaim r = salva(Via::Statements, *tela.forSave(QStringLiteral("00002")), deA, QStringLiteral("00002"));
  r = salva(Via::RecordSet, r.current, deA, QStringLiteral("00002"));
  EXPECT_TRUE(r.free());
  EXPECT_EQ(linha(QStringLiteral("00002")), QStringLiteral("CENTRO|JOSE|4|-"));
  bnc().execute(QStringLiteral("UPDATE FICHAS SET bairro = 'NORTE', contato = 'RITA' WHERE codigo = '00002'"));
  r = salva(Via::Row, *tela.forSave(QStringLiteral("00002")), deA, QStringLiteral("00002"));
  r = salva(Via::Row, r.current, deA, QStringLiteral("00002"));
  EXPECT_TRUE(r.free());
  EXPECT_EQ(linha(QStringLiteral("00002")), QStringLiteral("CENTRO|JOSE|4|-"));

  // A save that finds its row with statements of its own asks the same.
  db::Transaction tx(bnc().database());
  const db::SqlCondition de2{QStringLiteral("codigo = ?"), {QStringLiteral("00002")}};
  const std::optional<RowClaim> achada = db::claimUnread(bnc(), QStringLiteral("FICHAS"), de2, tela.forSave(QStringLiteral("00002")));
  ASSERT_TRUE(achada);
  EXPECT_EQ(achada->state, RowClaim::State::Unread);
  EXPECT_FALSE(db::claimUnread(bnc(), QStringLiteral("FICHAS"), de2, carrega(QStringLiteral("00002"))));
  EXPECT_FALSE(db::claimUnread(bnc(), QStringLiteral("FICHAS"), {QStringLiteral("codigo = ?"), {QStringLiteral("00009")}},
                               tela.forSave(QStringLiteral("00009"))));
}

// A box that shows a default for NULL (a counter shown as 1, a tick kept
// from the previous screen) is unchanged while it shows it: another
// writer's value stays, with no question. A stored FALSE is no NULL: a flag
// the user ticked over a NULL another writer set FALSE meanwhile is asked
// about, and the FALSE set over a NULL the box showed as a tick stays.
TEST_F(Versoes, ABoxShowingADefaultForNullIsNoChangeAndAFalseIsNoNull) {
  bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('00002')"));
  for (const Via via : Vias) {
    SCOPED_TRACE(nome(via));
    bnc().execute(QStringLiteral("UPDATE FICHAS SET quantidade = NULL, ativo = NULL, bairro = NULL WHERE codigo = '00002'"));
    LoadedRow lido = carrega(QStringLiteral("00002"));
    lido.shows(QStringLiteral("QUANTIDADE"), QStringLiteral("1"));
    lido.shows(QStringLiteral("ativo"), true);
    db::connections().setWriter(QStringLiteral("BETO em ESTACAO2"));
    bnc().execute(QStringLiteral("UPDATE FICHAS SET quantidade = 3, ativo = FALSE WHERE codigo = '00002'"));
    db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
    RowClaim r = salva(via, lido, {{QStringLiteral("quantidade"), 1}, {QStringLiteral("ativo"), true}, {QStringLiteral("bairro"), QString()}},
                       QStringLiteral("00002"));
    EXPECT_TRUE(r.free());
    EXPECT_TRUE(r.writes.empty());
    EXPECT_EQ(linha(QStringLiteral("00002")), QStringLiteral("-|-|3|0"));
    // Saved, the box still shows its default: still no change.
    lido = r.saved(carrega(QStringLiteral("00002")));
    EXPECT_TRUE(salva(via, lido, {{QStringLiteral("quantidade"), 1}}, QStringLiteral("00002")).writes.empty());

    bnc().execute(QStringLiteral("UPDATE FICHAS SET ativo = NULL WHERE codigo = '00002'"));
    lido = carrega(QStringLiteral("00002"));  // the box shows the NULL unticked
    db::connections().setWriter(QStringLiteral("BETO em ESTACAO2"));
    bnc().execute(QStringLiteral("UPDATE FICHAS SET ativo = FALSE WHERE codigo = '00002'"));
    db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
    EXPECT_TRUE(salva(via, lido, {{QStringLiteral("ativo"), false}}, QStringLiteral("00002")).writes.empty());
    r = salva(via, lido, {{QStringLiteral("ativo"), true}}, QStringLiteral("00002"));
    EXPECT_EQ(r.state, RowClaim::State::Changed);
    EXPECT_EQ(r.columns, QStringList{QStringLiteral("ativo")});
    EXPECT_EQ(linha(QStringLiteral("00002")), QStringLiteral("-|-|3|0"));
  }
}

// Another road of the same station changing the column the user changed is
// told as this station's; after a save the screen's row holds what it wrote,
// and the values it shows stale are still no change of its user's.
TEST_F(Versoes, TheRowAfterASaveIsTheOneLoadedWithWhatItWrote) {
  for (const auto& [via, depois] : {std::pair{Via::RecordSet, Via::Statements}, std::pair{Via::Row, Via::Row}}) {
    SCOPED_TRACE(nome(via));
    bnc().execute(QStringLiteral("UPDATE FICHAS SET bairro = 'CENTRO', contato = 'JOSE', quantidade = 5, ativo = TRUE"));
    LoadedRow lido = carrega();
    bnc().execute(QStringLiteral("UPDATE FICHAS SET quantidade = 2"));  // a write-off, by this station
    const db::ColumnValues tela{{QStringLiteral("bairro"), QStringLiteral("ICARAI")}, {QStringLiteral("quantidade"), 5}};
    RowClaim r = salva(via, lido, tela);
    ASSERT_TRUE(r.free());
    lido = r.saved(carrega());
    EXPECT_EQ(lido.version, carrega().version);
    EXPECT_EQ(db::toText(*lido.value(QStringLiteral("BAIRRO"))), QStringLiteral("ICARAI"));
    EXPECT_EQ(db::toInteger(*lido.value(QStringLiteral("quantidade"))), 5);  // as the screen shows it
    // The same screen saves again, still showing 5: the stock stays 2.
    r = salva(depois, lido, {{QStringLiteral("bairro"), QStringLiteral("FONSECA")}, {QStringLiteral("quantidade"), 5}});
    ASSERT_TRUE(r.free());
    EXPECT_EQ(linha(), QStringLiteral("FONSECA|JOSE|2|1"));
    lido = r.saved(carrega());
    // The user types over the quantity another road changed: asked, as this station's own.
    bnc().execute(QStringLiteral("UPDATE FICHAS SET quantidade = 1"));
    r = salva(via, lido, {{QStringLiteral("quantidade"), 9}});
    EXPECT_EQ(r.state, RowClaim::State::Changed);
    EXPECT_TRUE(r.byThisStation);
    EXPECT_EQ(r.columns, QStringList{QStringLiteral("quantidade")});
    // A write of the same screen by other means, taken into its row, is no change.
    lido.take(QStringLiteral("CONTATO"), QStringLiteral("RITA"));
    bnc().execute(QStringLiteral("UPDATE FICHAS SET contato = 'RITA'"));
    EXPECT_TRUE(salva(via, lido, {{QStringLiteral("contato"), QStringLiteral("RITA")}}).writes.empty());
  }
}

// A column the save's outcome rests on, left as loaded by its user, changed
// meanwhile: asked about on every road, named among the columns.
TEST_F(Versoes, AColumnTheSaveRestsOnChangedMeanwhileIsAsked) {
  for (const Via via : Vias) {
    SCOPED_TRACE(nome(via));
    bnc().execute(QStringLiteral("UPDATE FICHAS SET contato = 'JOSE', quantidade = 5"));
    const LoadedRow lido = carrega();
    testregistros::comooutraestacao([this] { bnc().execute(QStringLiteral("UPDATE FICHAS SET quantidade = 2")); });
    const RowClaim r = salva(via, lido, {{QStringLiteral("contato"), QStringLiteral("MARIA")}}, QStringLiteral("00001"),
                             {QStringLiteral("quantidade")});
    EXPECT_EQ(r.state, RowClaim::State::Changed);
    EXPECT_EQ(r.columns, QStringList{QStringLiteral("quantidade")});
    EXPECT_EQ(r.writer, QStringLiteral("ESTACAO2"));
    EXPECT_EQ(linha(), QStringLiteral("CENTRO|JOSE|2|-"));
  }
}

// A save in one stands afterwards on the row as it stands, another
// writer's change to other columns included; a refusal of its own is told
// after what changed meanwhile; and a statement the connection has not read
// since its statements were prepared anew is checked all the same.
TEST_F(Versoes, ASaveInOneStandsOnTheRowAsItStands) {
  const db::ColumnValues tela{{QStringLiteral("contato"), QStringLiteral("MARIA")}};
  const auto escreve = [](db::RecordSet& rs, const RowClaim& c) {
    for (const db::ColumnValue& v : c.writes) rs.set(v.name, v.value);
    return true;
  };
  LoadedRow lido = carrega();
  testregistros::comooutraestacao([this] { bnc().execute(QStringLiteral("UPDATE FICHAS SET quantidade = 2")); });
  {
    db::Transaction tx(bnc().database());
    db::RecordSet rs;
    const RowClaim r = db::saveRow(rs, bnc(), kTodas, {QStringLiteral("00001")}, lido, tela, escreve);
    ASSERT_TRUE(r.free());
    EXPECT_EQ(rs[QStringLiteral("quantidade")].toInt(), 2);
    EXPECT_EQ(rs[QStringLiteral("contato")].text(), QStringLiteral("MARIA"));
    EXPECT_EQ(rs[QStringLiteral("bairro")].text(), QStringLiteral("CENTRO"));
    tx.commit();
    EXPECT_EQ(r.current.version, carrega().version);
    EXPECT_EQ(db::loadedRow(rs), carrega());
  }

  // Refused by the save itself: nothing written, and a change meanwhile told first.
  for (const bool entretanto : {false, true}) {
    SCOPED_TRACE(entretanto ? "changed meanwhile" : "unchanged");
    bnc().execute(QStringLiteral("UPDATE FICHAS SET contato = 'JOSE'"));
    lido = carrega();
    if (entretanto)
      testregistros::comooutraestacao([this] { bnc().execute(QStringLiteral("UPDATE FICHAS SET contato = 'PEDRO'")); });
    db::Transaction tx(bnc().database());
    db::RecordSet rs;
    int recusas = 0;
    const RowClaim r = db::saveRow(rs, bnc(), kTodas, {QStringLiteral("00001")}, lido, tela, [&](db::RecordSet&, const RowClaim&) {
      ++recusas;
      return false;
    });
    EXPECT_EQ(r.state, entretanto ? RowClaim::State::Changed : RowClaim::State::Free);
    EXPECT_GE(recusas, 1);
    tx.commit();
    EXPECT_EQ(contato(), entretanto ? QStringLiteral("PEDRO") : QStringLiteral("JOSE"));
  }

  // The statements prepared anew (another version's columns, a connection
  // made again): the row is read to be checked.
  for (const bool entretanto : {false, true}) {
    SCOPED_TRACE(entretanto ? "changed meanwhile" : "unchanged");
    bnc().execute(QStringLiteral("UPDATE FICHAS SET contato = 'JOSE'"));
    lido = carrega();
    if (entretanto)
      testregistros::comooutraestacao([this] { bnc().execute(QStringLiteral("UPDATE FICHAS SET contato = 'PEDRO'")); });
    database().clearStatementCache();
    db::Transaction tx(bnc().database());
    db::RecordSet rs;
    const RowClaim r = db::saveRow(rs, bnc(), kTodas, {QStringLiteral("00001")}, lido, tela, escreve);
    EXPECT_EQ(r.state, entretanto ? RowClaim::State::Changed : RowClaim::State::Free);
    tx.commit();
    EXPECT_EQ(contato(), entretanto ? QStringLiteral("PEDRO") : QStringLiteral("MARIA"));
  }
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

// A save finding its row deleted is told who deleted it and when, found by
// the key of the row it loaded: its own set (this station through another
// road) or another writer, through a record set or statements of its own;
// in a table keyed by the layer's hidden key, the row loaded and not
// another of the same values; after the row was made again and deleted
// again, the last deletion. A deletion rolled back, or made by a
// connection that names no writer, is on no record, and records past a
// week go at the next deletion.
TEST_F(Versoes, ASaveFindingItsRowDeletedIsToldWhoDeletedIt) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("VISITAS"))
        .col(QStringLiteral("contato"), ColumnType::Text, 40)
        .versioned();
  });
  const auto comoescritor = [](const QString& escritor, const std::function<void()>& f) {
    db::connections().setWriter(escritor);
    f();
    db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
  };
  const auto exclui = [this](const QString& codigo) {
    bnc().execute(QStringLiteral("DELETE FROM FICHAS WHERE codigo = ?"), {codigo});
  };
  const db::ColumnValues tela{{QStringLiteral("contato"), QStringLiteral("MARIA")}};
  for (const Via via : Vias) {
    SCOPED_TRACE(nome(via));
    bnc().execute(QStringLiteral("DELETE FROM FICHAS"));
    bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('00001'), ('00002')"));
    const LoadedRow um = carrega(QStringLiteral("00001")), dois = carrega(QStringLiteral("00002"));
    exclui(QStringLiteral("00001"));
    comoescritor(QStringLiteral("BETO em ESTACAO2"), [&] { exclui(QStringLiteral("00002")); });
    RowClaim r = salva(via, um, tela, QStringLiteral("00001"));
    EXPECT_EQ(r.state, RowClaim::State::Deleted);
    EXPECT_TRUE(r.byThisStation);
    EXPECT_EQ(r.writer, QStringLiteral("ANA em ESTACAO1"));
    r = salva(via, dois, tela, QStringLiteral("00002"));
    EXPECT_EQ(r.state, RowClaim::State::Deleted);
    EXPECT_FALSE(r.byThisStation);
    EXPECT_EQ(r.writer, QStringLiteral("BETO em ESTACAO2"));
    EXPECT_TRUE(r.writtenAt.isValid());
    EXPECT_EQ(linha(QStringLiteral("00001")), QStringLiteral("(none)"));
  }

  // Made again by this station, loaded, deleted again by another: the last.
  EXPECT_TRUE(salva(Via::Statements, LoadedRow{}, tela, QStringLiteral("00001")).free());
  const LoadedRow denovo = carrega(QStringLiteral("00001"));
  comoescritor(QStringLiteral("BETO em ESTACAO2"), [&] { exclui(QStringLiteral("00001")); });
  EXPECT_EQ(salva(Via::Statements, denovo, tela, QStringLiteral("00001")).writer, QStringLiteral("BETO em ESTACAO2"));

  // Two rows alike but for the hidden key: each deletion names its own row.
  bnc().execute(QStringLiteral("INSERT INTO VISITAS (contato) VALUES ('JOSE'), ('JOSE')"));
  std::vector<std::pair<LoadedRow, QVariant>> lidas;
  for (int i = 0; i < 2; ++i) {
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM VISITAS WHERE [__chave] = ?"),
                                   {bnc().scalar(QStringLiteral("SELECT MIN([__chave]) + ? FROM VISITAS"), {i})});
    lidas.emplace_back(db::loadedRow(rs), rs.hiddenValue(db::HiddenKeyColumn).value_or(QVariant()));
  }
  comoescritor(QStringLiteral("BETO em ESTACAO2"),
               [&] { bnc().execute(QStringLiteral("DELETE FROM VISITAS WHERE [__chave] = ?"), {lidas[0].second}); });
  bnc().execute(QStringLiteral("DELETE FROM VISITAS WHERE [__chave] = ?"), {lidas[1].second});
  for (int i = 0; i < 2; ++i) {
    db::Transaction tx(bnc().database());
    const RowClaim r =
        db::claimRow(bnc(), QStringLiteral("VISITAS"), {QStringLiteral("[__chave] = ?"), {lidas[size_t(i)].second}}, lidas[size_t(i)].first);
    EXPECT_EQ(r.state, RowClaim::State::Deleted);
    EXPECT_EQ(r.writer, i == 0 ? QStringLiteral("BETO em ESTACAO2") : QStringLiteral("ANA em ESTACAO1"));
    EXPECT_EQ(r.byThisStation, i == 1);
  }

  // Rolled back: no record; the later deletion is the one told.
  bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('00003')"));
  const LoadedRow tres = carrega(QStringLiteral("00003"));
  {
    db::Transaction desfeita(bnc().database());
    exclui(QStringLiteral("00003"));
  }
  ASSERT_NE(linha(QStringLiteral("00003")), QStringLiteral("(none)"));
  comoescritor(QStringLiteral("BETO em ESTACAO2"), [&] { exclui(QStringLiteral("00003")); });
  EXPECT_EQ(salva(Via::RecordSet, tres, tela, QStringLiteral("00003")).writer, QStringLiteral("BETO em ESTACAO2"));
  const auto registros = [&](const QString& chave) {
    const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
    return db::toInteger(database()
                             .selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE tabela = 'fichas' AND chave = ?")
                                               .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)),
                                           {chave}, nullptr)
                             .values.at(0));
  };
  EXPECT_EQ(registros(QStringLiteral("00003")), 1);

  // A connection that names no writer (the maintenance program's copy)
  // records nothing: who deleted the row is not known.
  bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('00005')"));
  const LoadedRow cinco = carrega(QStringLiteral("00005"));
  comoescritor(QString(), [&] { exclui(QStringLiteral("00005")); });
  EXPECT_EQ(registros(QStringLiteral("00005")), 0);
  const RowClaim semquem = salva(Via::Statements, cinco, tela, QStringLiteral("00005"));
  EXPECT_EQ(semquem.state, RowClaim::State::Deleted);
  EXPECT_EQ(semquem.writer, QString());
  EXPECT_FALSE(semquem.byThisStation);

  // A record eight days old goes at the next deletion; one of six stays.
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  const QDateTime agora = QDateTime::currentDateTime();
  for (const auto& [chave, dias] : {std::pair{"VELHA", -8}, std::pair{"RECENTE", -6}})
    database().executeNative(QStringLiteral("INSERT INTO %1.%2 (catalogo, tabela, chave, escritor, em) VALUES ('mestre1', 'fichas', ?, "
                                            "'BETO em ESTACAO2', ?)")
                                 .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)),
                             {QString::fromLatin1(chave), agora.addDays(dias)});
  bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('00004')"));
  exclui(QStringLiteral("00004"));
  EXPECT_EQ(registros(QStringLiteral("VELHA")), 0);
  EXPECT_EQ(registros(QStringLiteral("RECENTE")), 1);
  EXPECT_EQ(registros(QStringLiteral("00004")), 1);
}

// A table an earlier version made versioned, without the record of its
// deletions, gets it at the next installation.
TEST_F(Versoes, ATableVersionedBeforeDeletionsWereRecordedGetsTheRecord) {
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  const bool servidor = backend() == db::Backend::Postgres;
  database().executeNative(servidor ? QStringLiteral(R"(DROP TRIGGER "exclusao" ON "mestre1"."fichas")")
                                    : QStringLiteral(R"(DROP TRIGGER "mestre1"."fichas exclusao")"));
  database().executeNative(
      QStringLiteral("DROP TABLE %1.%2").arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)));
  db::installTables(database(), db::schema().tables());
  const LoadedRow denovo = carrega();
  bnc().execute(QStringLiteral("DELETE FROM FICHAS"));
  const RowClaim r = grava(denovo, QStringLiteral("MARIA"));
  EXPECT_EQ(r.state, RowClaim::State::Deleted);
  EXPECT_EQ(r.writer, QStringLiteral("ANA em ESTACAO1"));
  EXPECT_TRUE(r.byThisStation);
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

// Two stations that loaded the same row save at once: the columns each
// changed are merged; the same column changed by both is written once, the
// other told who wrote it. Through a record set opened for the save, or
// written in one.
TEST_F(Versoes, TwoStationsSavingOneRowMergeTheirColumns) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  for (const Via via : {Via::RecordSet, Via::Row}) {
    for (const bool mesmacoluna : {false, true}) {
      SCOPED_TRACE(std::string(mesmacoluna ? "same column" : "other columns") + " (" + nome(via) + ")");
      bnc().execute(QStringLiteral("UPDATE FICHAS SET bairro = 'CENTRO', contato = 'JOSE'"));
      const LoadedRow lido = carrega();
      std::atomic<int> gravados{0};
      QString quem;
      EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC"), [&](const db::Connection& c, int n) {
        c.owner().setWriter(QStringLiteral("ESTACAO%1").arg(n));
        const QString coluna = n == 1 || mesmacoluna ? QStringLiteral("contato") : QStringLiteral("bairro");
        const db::ColumnValues tela{{coluna, QStringLiteral("ESTACAO%1").arg(n)}};
        const auto escreve = [](db::RecordSet& rs, const RowClaim& claim) {
          for (const db::ColumnValue& v : claim.writes) rs.set(v.name, v.value);
          return true;
        };
        db::RecordSet rs;
        if (via == Via::Row) rs = c.query(kTodas, {QStringLiteral("00001")});  // the station's screen read the row
        db::Transaction tx(c.database());
        const RowClaim r = via == Via::Row ? db::saveRow(rs, c, kTodas, {QStringLiteral("00001")}, lido, tela, escreve)
                                           : db::openForSave(rs, c, kTodas, {QStringLiteral("00001")}, lido, tela);
        if (!r.free()) {
          EXPECT_FALSE(r.byThisStation);
          EXPECT_EQ(r.columns, QStringList{coluna});
          quem = r.writer;
          return;
        }
        if (via == Via::RecordSet) {
          escreve(rs, r);
          rs.update();
        }
        tx.commit();
        ++gravados;
      }));
      if (mesmacoluna) {
        EXPECT_EQ(gravados.load(), 1);
        EXPECT_EQ(QStringLiteral("ESTACAO%1").arg(contato() == QStringLiteral("ESTACAO1") ? 1 : 2), quem);
      } else {
        EXPECT_EQ(gravados.load(), 2);
        EXPECT_EQ(linha(), QStringLiteral("ESTACAO2|ESTACAO1|-|-"));
      }
    }
  }
}

// A save in one while another station holds the row written: it waits for
// that station, then writes beside a change of other columns, or is told of
// a change of its own column, naming that station.
TEST_F(Versoes, ASaveInOneWaitsForAStationHoldingTheRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  outra->setWriter(QStringLiteral("ESTACAO2"));
  const db::Connection& dela = outra->get(QStringLiteral("BNC"));
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  for (const bool mesmacoluna : {false, true}) {
    SCOPED_TRACE(mesmacoluna ? "same column" : "other column");
    bnc().execute(QStringLiteral("UPDATE FICHAS SET bairro = 'CENTRO', contato = 'JOSE'"));
    const LoadedRow lido = carrega();
    RowClaim r;
    {
      db::Transaction aberta(dela.database());
      dela.execute(mesmacoluna ? QStringLiteral("UPDATE FICHAS SET contato = 'PEDRO'")
                               : QStringLiteral("UPDATE FICHAS SET bairro = 'FONSECA'"));
      testsupport::SegundaEstacao eu([&] { r = salva(Via::Row, lido, {{QStringLiteral("contato"), QStringLiteral("MARIA")}}); });
      EXPECT_TRUE(eu.esperabloqueio(*observador));
      aberta.commit();
      eu.termina();
    }
    if (mesmacoluna) {
      EXPECT_EQ(r.state, RowClaim::State::Changed);
      EXPECT_EQ(r.writer, QStringLiteral("ESTACAO2"));
      EXPECT_EQ(linha(), QStringLiteral("CENTRO|PEDRO|-|-"));
    } else {
      EXPECT_TRUE(r.free());
      EXPECT_EQ(linha(), QStringLiteral("FONSECA|MARIA|-|-"));
    }
  }
}

// A claim's writes as one UPDATE: the columns in the claim's order with
// their values in the same order, and nothing to write for no writes.
TEST_F(Versoes, TheSetClauseWritesTheClaimsColumnsInOrder) {
  EXPECT_TRUE(db::setClause({}).empty());
  EXPECT_TRUE(db::setClause({}).params.isEmpty());
  const db::SetClause s = db::setClause(
      {{QStringLiteral("contato"), QStringLiteral("RITA")}, {QStringLiteral("bairro"), QVariant()}, {QStringLiteral("quantidade"), 3}});
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(s.sql, QStringLiteral("[contato] = ?, [bairro] = ?, [quantidade] = ?"));
  ASSERT_EQ(s.params.size(), 3);
  bnc().execute(QStringLiteral("UPDATE FICHAS SET %1 WHERE codigo = ?").arg(s.sql), s.params + db::Params{QStringLiteral("00001")});
  EXPECT_EQ(linha(), QStringLiteral("-|RITA|3|-"));
}
