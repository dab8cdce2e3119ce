// Two stations sending the hand-held tables at once: the second waits for
// the first's send, then replaces its rows, so that each client, condition
// and price line of the company stands once on the central server.

#include <gtest/gtest.h>

#include "remote/sync_send_record.h"
#include "support/held_lock.h"
#include "trelvix_fixture.h"

namespace testtrelvix {
namespace {

class EnvioDeDuas : public Trelvix {
 protected:
  // The two clients, the condition and the web-flagged product are what one send is expected to
  // leave on the server, hence the counts 2, 1 and 1 in the test.
  void SetUp() override {
    Trelvix::SetUp();
    cliente(QStringLiteral("00001"), QStringLiteral("ACME EXTINTORES"), QStringLiteral("22.333.444/0001-05"));
    cliente(QStringLiteral("00002"), QStringLiteral("BETA SEM CNPJ"), QString());
    condicao(QStringLiteral("30 DIAS"), 1.5);
    testsupport::umproduto(QStringLiteral("01001"), QStringLiteral("Extintor PQS 4KG"), [](registers::FichaProduto& p) {
      p.unitario = QStringLiteral("80,00");
      p.web = true;
    });
    pedido.clientes = pedido.condicoes = pedido.produtos = true;
  }
  // Takes the connection as a parameter so that the same request can go out from either station.
  remote::ResultadoEnvio envia(const db::Connection& c) {
    return remote::enviatrelvix(key(QStringLiteral("BNC")), key(QStringLiteral("BNC7")), c, kCnpjPadrao, pedido);
  }
  std::vector<qint64> linhas() {
    std::vector<qint64> n;
    for (const char* t : {"ClientesTrelvix", "condicoestrelvix", "produtostrelvix"})
      n.push_back(conta(QStringLiteral("SELECT COUNT(*) FROM quilmar1.%1 WHERE empresa = ?").arg(QLatin1String(t)), {kChave}));
    return n;
  }
  remote::PedidoEnvio pedido;
};

}  // namespace

TEST_F(EnvioDeDuas, TwoStationsSendingAtOnceLeaveEachRowOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  // This first send fills the tables, so both later ones have rows to replace.
  ASSERT_TRUE(envia(central()).enviado);
  const std::vector<qint64> uma = linhas();
  EXPECT_EQ(uma, (std::vector<qint64>{2, 1, 1}));
  db::ConnectionSet outra;
  outra.adopt(servidor_->banco().connect());
  outra.define(QStringLiteral("CENTRAL"), central().catalog());
  outra.open(QStringLiteral("CENTRAL"));
  remote::ResultadoEnvio minha;
  {
    // Opened around the other station's send, this transaction keeps its rows uncommitted until
    // the commit below.
    db::Transaction segurada(*outra.database());
    ASSERT_TRUE(envia(outra.get(QStringLiteral("CENTRAL"))).enviado);
    testsupport::SegundaEstacao esta([&] { minha = envia(central()); });
    // The wait has to be seen before the commit; otherwise the two sends could simply run one
    // after the other and the test would show nothing.
    EXPECT_TRUE(esta.esperabloqueio(*outra.database()));
    segurada.commit();
  }
  EXPECT_TRUE(minha.enviado) << minha.motivo.toStdString();
  // A send that added its rows instead of replacing them would raise these counts.
  EXPECT_EQ(linhas(), uma);
}

}  // namespace testtrelvix
