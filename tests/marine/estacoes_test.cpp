// Two stations, each on a physical connection of its own, at the same
// time: ship orders of one client never share a number, a header saved
// under one new number is one order, one serial on one ship stays one
// liferaft, one new checklist of a liferaft is one row (these two with
// eight stations too), checklists of one liferaft never share a number,
// the lines of one ship service order never share a number nor a serial
// number, and a checklist's sheets and non-conformities report keep one
// row each.

#include <atomic>
#include <functional>
#include <thread>

#include "marine/checklist_record.h"
#include "marine/egpan_record.h"
#include "marine/invoice_record.h"
#include "marine/navio_record.h"
#include "marine/nonconformity_record.h"
#include "marine/ordemnavio_record.h"
#include "marine/osnavio_record.h"
#include "marine/pressure_test_record.h"
#include "marine_fixture.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "support/business_rows.h"
#include "support/held_lock.h"
#include "support/two_stations.h"
#include "workshop/schema.h"

namespace {

class Estacoes : public testmarine::Marinha {
 protected:
  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      purchasing::declareSchema(s);
      workshop::declareSchema(s);
      sales::declareSchema(s);
    });
    // The audit goes through this thread's connections: none from the stations.
    security::usuario().usuariologado.clear();
  }

  // Runs the work on two stations at once; false when one failed.
  bool duasestacoes(const std::function<void(db::ConnectionSet&, int)>& trabalho) {
    std::atomic<int> falhas{0};
    const db::ServerSettings servidor = testDatabase().settings();
    auto estacao = [&](int n) {
      try {
        db::ConnectionSet set;
        set.setServer(servidor);
        testsupport::defineStandardKeys(set);
        for (const char* k : {"BNC", "BNC1", "BNC4", "BNC5", "BNC7"}) set.open(QString::fromLatin1(k));
        trabalho(set, n);
        set.closeAll();
      } catch (const std::exception& e) {
        ADD_FAILURE() << "station " << n << ": " << e.what();
        ++falhas;
      }
    };
    std::thread a(estacao, 1), b(estacao, 2);
    a.join();
    b.join();
    return falhas.load() == 0;
  }
};

TEST_F(Estacoes, ShipOrdersOfOneClientNeverShareANumber) {
  constexpr int porEstacao = 10;
  testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ARMADORA"));
  const QDate hoje(2024, 5, 10);
  ASSERT_TRUE(duasestacoes([&](db::ConnectionSet& set, int n) {
    const db::Connection& bnc = set.get(QStringLiteral("BNC"));
    const db::Connection& bnc4 = set.get(QStringLiteral("BNC4"));
    for (int i = 0; i < porEstacao; ++i) {
      marine::CabecalhoNavio c;
      c.numero = *marine::preparaordemnavio(bnc, QStringLiteral("00123"), hoje);
      c.retiradopor = QStringLiteral("ESTACAO %1").arg(n);
      if (i % 2)
        marine::gravacabecalhonavio(bnc, bnc4, c, QStringLiteral("00123"), n, true, hoje);
      else
        marine::novaordemnavio(bnc, bnc4, QStringLiteral("00123"), n, hoje);
    }
  }));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre3.ORDEM")), 2 * porEstacao);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO RETIRADA]) FROM mestre3.ORDEM")), 2 * porEstacao);
}

// A header saved at two or eight stations under one number no order holds
// yet, without a loaded row to check: one order, the others writing over it.
TEST_F(Estacoes, AHeaderSavedAtOnceUnderANewNumberIsOneOrder) {
  testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ARMADORA"));
  for (const int quantas : {2, 8}) {
    SCOPED_TRACE(std::to_string(quantas) + " estações");
    const QString numero = QStringLiteral("00123240%1").arg(quantas, 3, 10, QChar(u'0'));
    EXPECT_TRUE(testregistros::estacoes(
        testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC4")}, quantas, [&](db::ConnectionSet& set, int n) {
          marine::CabecalhoNavio c;
          c.numero = numero;
          c.retiradopor = QStringLiteral("ESTACAO %1").arg(n);
          EXPECT_EQ(marine::gravacabecalhonavio(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC4")), c,
                                                QStringLiteral("00123"), n, false, QDate(2024, 5, 10))
                        .numero,
                    numero);
        }));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM mestre3.ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero}), 1);
  }
}

TEST_F(Estacoes, OneSerialOnOneShipStaysOneRaft) {
  constexpr int porEstacao = 8;
  const int aurora = navio(QStringLiteral("AURORA"));
  ASSERT_TRUE(duasestacoes([&](db::ConnectionSet& set, int) {
    for (int i = 0; i < porEstacao; ++i) {
      marine::FichaBalsa f;
      f.modelo = QStringLiteral("RFD");
      f.serie = QStringLiteral("S%1").arg(i);
      f.classe = QStringLiteral("1");
      marine::gravabalsa(set.get(QStringLiteral("BNC5")), aurora, QStringLiteral("00001"), f, testmarine::Balsas);
    }
  }));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]")), porEstacao);
}

// Two and eight stations saving one new checklist of a liferaft, each as
// its form opened it, and one serial on one ship: one row each; the
// checklist's other stations are told it was created meanwhile, the
// liferaft's write over the first one's.
TEST_F(Estacoes, ANewChecklistOrRaftSavedAtOnceIsOneRow) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int raft = balsa(aurora, QStringLiteral("SERIE-A1")).balsanumero;
  for (const int quantas : {2, 8}) {
    SCOPED_TRACE(quantas);
    std::atomic<int> criadas{0}, avisadas{0};
    const int ordem = quantas;  // a new checklist each time
    ASSERT_TRUE(testregistros::estacoes(testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC5")}, quantas,
                                        [&](db::ConnectionSet& set, int n) {
                                          marine::FichaLista f;
                                          f.navio = aurora;
                                          f.balsa = raft;
                                          f.ordem = ordem;
                                          f.cliente = QStringLiteral("00001");
                                          f.ordemretirada = QStringLiteral("ESTACAO %1").arg(n);
                                          const marine::GravacaoLista g =
                                              marine::gravalista(set.get(QStringLiteral("BNC5")), set.get(QStringLiteral("BNC")), f,
                                                                 QStringLiteral("Lista"), db::LoadedRow{});
                                          if (g.estado == marine::ListaGravada::Criada) ++criadas;
                                          if (g.conflito && g.conflito->state == db::RowClaim::State::Changed) ++avisadas;
                                          marine::FichaBalsa b;
                                          b.modelo = QStringLiteral("RFD %1").arg(n);
                                          b.serie = QStringLiteral("NOVA-%1").arg(quantas);
                                          b.classe = QStringLiteral("1");
                                          marine::gravabalsa(set.get(QStringLiteral("BNC5")), aurora, QStringLiteral("00001"), b,
                                                             testmarine::Balsas);
                                        }));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] WHERE ORDEM = ?"), {ordem}), 1);
    EXPECT_EQ(criadas.load(), 1);
    EXPECT_EQ(avisadas.load(), quantas - 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES] WHERE [numero balsa] = ?"),
                    {QStringLiteral("NOVA-%1").arg(quantas)}),
              1);
  }
}

TEST_F(Estacoes, ChecklistsOfOneRaftNeverShareANumber) {
  constexpr int porEstacao = 8;
  const int aurora = navio(QStringLiteral("AURORA"));
  const int raft = balsa(aurora, QStringLiteral("SERIE-A1")).balsanumero;
  ASSERT_TRUE(duasestacoes([&](db::ConnectionSet& set, int) {
    for (int i = 0; i < porEstacao; ++i)
      marine::novalista(set.get(QStringLiteral("BNC5")), {aurora, raft, QStringLiteral("1"), {}});
  }));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT ORDEM) FROM [LISTA DE VERIFICAÇÃO]")), 2 * porEstacao);
  EXPECT_EQ(conta(QStringLiteral("SELECT MAX(ORDEM) FROM [LISTA DE VERIFICAÇÃO]")), 2 * porEstacao);
}

TEST_F(Estacoes, LinesOfOneServiceOrderNeverShareANumberNorASerial) {
  constexpr int porEstacao = 8;
  marine::CabecalhoOS c;
  c.cliente = QStringLiteral("00001");
  c.navio = QStringLiteral("3");
  const int ordem = marine::gravaosnavio(bnc5(), c).numero;
  ASSERT_TRUE(duasestacoes([&](db::ConnectionSet& set, int n) {
    for (int i = 0; i < porEstacao; ++i) {
      // A serial of the station's own, and one both stations add.
      for (const QString& serie : {QStringLiteral("E%1-%2").arg(n).arg(i), QStringLiteral("COMUM-%1").arg(i)}) {
        marine::LinhaOS l;
        l.serie = serie;
        l.tara = QString::number(n);
        marine::gravalinhaos(set.get(QStringLiteral("BNC5")), ordem, l);
      }
    }
  }));
  const QString linhas = QStringLiteral("SELECT COUNT(%1) FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ?");
  EXPECT_EQ(conta(linhas.arg(QStringLiteral("*")), {ordem}), 3 * porEstacao);
  EXPECT_EQ(conta(linhas.arg(QStringLiteral("DISTINCT item")), {ordem}), 3 * porEstacao);
  EXPECT_EQ(conta(linhas.arg(QStringLiteral("DISTINCT [numero de serie]")), {ordem}), 3 * porEstacao);
  EXPECT_EQ(conta(QStringLiteral("SELECT MAX(item) FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ?"), {ordem}),
            3 * porEstacao);
}

// Two stations saving a new ship of one name at once (no number: the save
// finds the ship by its name): the later one, waiting for the first one's
// turn, updates the first one's ship, as one after the other would.
TEST_F(Estacoes, ANewShipOfOneNameSavedAtTwoStationsIsOneShip) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  marine::FichaNavio f;
  f.navio = QStringLiteral("AURORA");
  f.cliente = QStringLiteral("00001");
  marine::FichaNavio dela = f;
  dela.porto = QStringLiteral("SANTOS");
  database().begin();
  const int numero = marine::gravanavio(bnc5(), QString(), f, testmarine::Navios).numero;
  int dasegunda = 0;
  {
    testsupport::SegundaEstacao junto(
        [&] { dasegunda = marine::gravanavio(outra->get(QStringLiteral("BNC5")), QString(), dela, testmarine::Navios).numero; });
    junto.esperabloqueio(database());
    database().commit();
  }
  EXPECT_EQ(dasegunda, numero);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [NAVIOS DE CLIENTES]")), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT [porto de reg] FROM [NAVIOS DE CLIENTES]")).toString(), QStringLiteral("SANTOS"));
}

// Two stations at once on one checklist, the first one's transaction held
// open while the second one runs: opening its tests, saving the tests of a
// checklist never opened, opening its pressure test or its
// non-conformities report, and storing one item of the report each leave
// one row.
TEST_F(Estacoes, OneChecklistsSheetsAtTwoStationsKeepOneRowEach) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const int aurora = navio(QStringLiteral("AURORA"));
  const int raft = balsa(aurora, QStringLiteral("SERIE-A1")).balsanumero;
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  const marine::ItemNaoConforme item{QStringLiteral("CO2"), {}, QStringLiteral("S-1"), QStringLiteral("VALVULA"), {}, {}, {}};
  const struct {
    const char* nome;
    std::function<void(const db::Connection&)> abre;
    const char* tabela;
    const char* coluna;  // the checklist's number
    int numero;
  } casos[] = {
      {"tests", [&](const db::Connection& c) { marine::letestes(c, 1, aurora, raft); }, "TESTES EGPANCP", "ORDEM", 1},
      {"tests saved", [&](const db::Connection& c) { marine::gravatestes(c, 2, aurora, raft, {}); }, "TESTES EGPANCP", "ORDEM",
       2},
      {"pressure test", [&](const db::Connection& c) { marine::letestepressao(c, 1, aurora, raft); }, "TESTE DE PRESSAO", "ORDEM",
       1},
      {"report",
       [&](const db::Connection& c) {
         marine::abrerelatorionc(c, {1, QString(), aurora, QString(), QString(), QDate(2026, 3, 10), raft});
       },
       "RELATORIO Não CONFORMES", "Ordem de Servico", 1},
      {"report item", [&](const db::Connection& c) { marine::gravaitemnc(c, aurora, raft, 1, 1, item); },
       "PRODUTOS Não CONFORMES", "Ordem de Servico", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    database().begin();
    c.abre(bnc5());
    {
      testsupport::SegundaEstacao junto([&] { c.abre(outra->get(QStringLiteral("BNC5"))); });
      junto.esperabloqueio(database());
      database().commit();
    }
    EXPECT_EQ(
        conta(
            QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ?").arg(QString::fromUtf8(c.tabela), QLatin1String(c.coluna)),
            {c.numero}),
        1);
  }
}

// Each road that adds a row under a key takes the layer's turn of that
// table and key: while another station holds the turn (by the layer, as
// any other road of the key would), the road waits, then adds its row.
TEST_F(Estacoes, EveryRoadAddingAKeyedRowWaitsForTheLayersTurnOfItsKey) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const int aurora = navio(QStringLiteral("AURORA"));
  const int raft = balsa(aurora, QStringLiteral("SERIE-A1")).balsanumero;
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC4"), QStringLiteral("BNC5")});
  testsupport::umaordem(QStringLiteral("00001-0001"), QStringLiteral("00001"));  // the order and client its line names
  const int invoice = int(db::toInteger(
      bnc5().scalar(QStringLiteral("INSERT INTO [TOPO INVOICE] (NAVIO, BALSA) VALUES (?, ?) RETURNING ID"), {aurora, raft})));
  const int os = int(db::toInteger(bnc5().scalar(
      QStringLiteral("INSERT INTO [ordem servico navios] (cliente, [numero navio]) VALUES ('00001', ?) RETURNING id"), {aurora})));
  marine::LinhaEquipamento material;
  material.navio = aurora;
  material.balsa = raft;
  material.ordem = 1;
  material.codigo = QStringLiteral("EN001");
  marine::FichaNavio boreal;
  boreal.navio = QStringLiteral("BOREAL");
  const marine::ItemNaoConforme item{QStringLiteral("CO2"), {}, QStringLiteral("S-1"), QStringLiteral("VALVULA"), {}, {}, {}};
  const struct {
    const char* tabela;
    db::Params chave;
    std::function<void(db::ConnectionSet&)> grava;
    const char* chave4;  // the connection of the table's catalog
  } casos[] = {
      {"EQUIPAMENTOS BALSA", {aurora, raft, 1, QStringLiteral("EN001")},
       [&](db::ConnectionSet& c) { marine::gravaequipamento(c.get(QStringLiteral("BNC5")), material); }, "BNC5"},
      {"INVOICES", {invoice, QStringLiteral("L0001")},
       [&](db::ConnectionSet& c) {
         marine::lancaitem(c.get(QStringLiteral("BNC5")), invoice, std::nullopt,
                           {QStringLiteral("L0001"), QStringLiteral("BOIA"), {}, 1.0, {}, false});
       },
       "BNC5"},
      {"NAVIOS DE CLIENTES", {QStringLiteral("BOREAL")},
       [&](db::ConnectionSet& c) { marine::gravanavio(c.get(QStringLiteral("BNC5")), QString(), boreal, testmarine::Navios); },
       "BNC5"},
      {"RELATORIO Não CONFORMES", {aurora, raft, 1},
       [&](db::ConnectionSet& c) {
         marine::abrerelatorionc(c.get(QStringLiteral("BNC5")), {1, QString(), aurora, QString(), QString(), QDate(2026, 3, 10), raft});
       },
       "BNC5"},
      {"PRODUTOS Não CONFORMES", {aurora, raft, 1, QStringLiteral("S-1"), QStringLiteral("CO2")},
       [&](db::ConnectionSet& c) { marine::gravaitemnc(c.get(QStringLiteral("BNC5")), aurora, raft, 1, 1, item); }, "BNC5"},
      {"ORDEM SERVICO NAVIOS DADOS", {os, QStringLiteral("CIL-9")},
       [&](db::ConnectionSet& c) { marine::gravalinhaos(c.get(QStringLiteral("BNC5")), os, {QStringLiteral("CIL-9"), {}, {}, {}, {}, {}, {}}); },
       "BNC5"},
      {"ITENS", {QStringLiteral("00001-0001"), QStringLiteral("EX001")},
       [&](db::ConnectionSet& c) {
         marine::gravalinhanavio(c.get(QStringLiteral("BNC4")), {QStringLiteral("00001-0001"), QStringLiteral("00001"),
                                                                   QStringLiteral("EX001"), QStringLiteral("EXTINTOR"), {}, {},
                                                                   QStringLiteral("2")});
       },
       "BNC4"},
  };
  for (const auto& c : casos) {
    const QString tabela = QString::fromUtf8(c.tabela);
    SCOPED_TRACE(c.tabela);
    const db::Connection& minha = key(QString::fromLatin1(c.chave4));
    const auto linhas = [&] { return db::toInteger(minha.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela))); };
    const qint64 antes = linhas();
    database().begin();
    db::takeKeyTurn(minha, tabela, c.chave);
    {
      testsupport::SegundaEstacao junto([&] { c.grava(*outra); });
      EXPECT_TRUE(junto.esperabloqueio(database())) << "the road did not wait for the turn of its key";
      database().commit();
    }
    EXPECT_EQ(linhas(), antes + 1);
  }
}

}  // namespace
