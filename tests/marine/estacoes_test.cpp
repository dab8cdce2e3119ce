// Two stations, each on a physical connection of its own, at the same
// time: ship orders of one client never share a number, one serial on one
// ship stays one liferaft, checklists of one liferaft never share a number,
// and the lines of one ship service order never share a number nor a
// serial number.

#include <atomic>
#include <functional>
#include <thread>

#include "marine/checklist_record.h"
#include "marine/ordemnavio_record.h"
#include "marine/osnavio_record.h"
#include "marine_fixture.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "support/business_rows.h"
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

}  // namespace
