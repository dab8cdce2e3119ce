// The settings row stands once: a first save of the settings while another
// station writes the first row waits for it and is told, writing nothing.
// A company's login on the central server stands once too. And every
// road of the company area that adds a keyed row takes the layer's turn of
// its table and key.

#include <gtest/gtest.h>

#include "company/company_record.h"
#include "company/print_address_record.h"
#include "company/settings_record.h"
#include "company/tax_rate_record.h"
#include "company_fixture.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "support/held_lock.h"
#include "support/key_turns.h"

namespace {

class PrimeiraConfiguracao : public CompanyTest {};

}  // namespace

TEST_F(PrimeiraConfiguracao, AFirstSettingsRowAnotherStationWroteMeanwhileIsToldNotAddedAgain) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM MULTAS"));
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BANCSENHA")});
  company::Configuracao c;
  c.define(QStringLiteral("MULTA"), 2.0);
  security::Direitos d;
  d.podegravar = d.podealterar = true;
  company::ResultadoConfiguracao r;
  {
    db::Transaction segurada(*outra->database());
    // The other station's first save, as the settings form makes it.
    db::RecordSet rs;
    const db::RowClaim claim =
        db::openForSave(rs, outra->get(QStringLiteral("BANCSENHA")), QStringLiteral("SELECT * FROM MULTAS"), {}, db::LoadedRow{},
                        {{QStringLiteral("MULTA"), 5.0}});
    ASSERT_TRUE(claim.free());
    db::setWrites(rs, claim);
    rs.update();
    testsupport::SegundaEstacao esta([&] {
      try {
        r = company::aplicaconfiguracao(c, d, QStringLiteral("Configurações"));
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    });
    EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
    segurada.commit();
  }
  EXPECT_EQ(r.recusa, company::RecusaConfiguracao::Conflito);
  db::RecordSet rs = key(QStringLiteral("BANCSENHA")).query(QStringLiteral("SELECT MULTA FROM MULTAS"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_DOUBLE_EQ(rs[0].toDouble(), 5);
}

// Two stations publishing the company's server at once leave one login row.
TEST_F(PrimeiraConfiguracao, ACompanysLoginTwoStationsPublishAtOnceIsStoredOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  const QString central = QStringLiteral("quilmar_quilmar1");
  database().createCatalog(central);
  database().executeNative(QStringLiteral(
      R"(CREATE TABLE "quilmar_quilmar1"."logins" (cnpj text, "servidor" text, usuario text, senhasql text, compartilhamento text))"));
  core::startup().servidorsql = QStringLiteral("banco.exemplo");
  common::empresa().cnpjempresa = QStringLiteral("11.111.111/1111-80");
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {});
  outra->database()->openCatalog(central);
  {
    db::Transaction segurada(*outra->database());
    ASSERT_TRUE(core::gravalogin(*outra->database(), central, false));
    testsupport::SegundaEstacao esta([&] { EXPECT_TRUE(core::gravalogin(database(), central, false)); });
    EXPECT_TRUE(esta.esperabloqueio(*outra->database()));
    segurada.commit();
  }
  EXPECT_EQ(db::toInteger(database().select(central, QStringLiteral("SELECT COUNT(*) FROM logins")).values.at(0)), 1);
  common::empresa().cnpjempresa.clear();
}

// The company area's roads that add a keyed row, each while another road
// adds that row through the layer and holds it open: the road waits for
// the key's turn, then finds the row, never a second one.
TEST_F(PrimeiraConfiguracao, EveryRoadWaitsForTheLayersTurnOfItsKey) {
  security::Direitos d;
  d.podegravar = d.podealterar = true;
  const testsupport::VezDaChave casos[] = {
      {"a company saved under its CNPJ",
       [](db::ConnectionSet& s) {
         company::DadosEmpresa e;
         e.campos[company::PosicaoCnpj] = QStringLiteral("11.111.111/1111-80");
         e.campos[0] = QStringLiteral("ALFA");
         company::gravaempresa(s.get(QStringLiteral("BNC")), e);
       },
       "BNC", "EMPRESA", {QStringLiteral("CGC")}, {QStringLiteral("11.111.111/1111-80")}},
      {"the general conditions' one row", [](db::ConnectionSet& s) { company::criacondicoes(s.get(QStringLiteral("BNC7"))); },
       "BNC7", "CONDICOES GERAIS", {QStringLiteral("unica")}, {1}},
      {"a company's service invoice addresses",
       [](db::ConnectionSet& s) {
         company::gravaimpressaonfse(s.get(QStringLiteral("BANCSENHA")), QStringLiteral("11.111.111/1111-80"),
                                     QStringLiteral("https://nfse"), QStringLiteral("/consulta"));
       },
       "BANCSENHA", "impressaonfse", {QStringLiteral("cnpj")}, {QStringLiteral("11111111111180")}},
      {"a state's rates",
       [d](db::ConnectionSet& s) {
         company::gravaaliquotas(s.get(QStringLiteral("BNC")), {QStringLiteral("SP"), QStringLiteral("SAO PAULO"), {18.0}}, d);
       },
       "BNC", "ALICOTAS", {QStringLiteral("ESTADO")}, {QStringLiteral("SP")}},
  };
  testsupport::esperaavezdachave(testDatabase(), casos,
                                 {QStringLiteral("BNC"), QStringLiteral("BNC7"), QStringLiteral("BANCSENHA")});
}
