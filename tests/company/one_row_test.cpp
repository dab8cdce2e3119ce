// The settings row stands once: a first save of the settings while another
// station writes the first row waits for it and is told, writing nothing.

#include <gtest/gtest.h>

#include "company/settings_record.h"
#include "company_fixture.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "support/held_lock.h"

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
