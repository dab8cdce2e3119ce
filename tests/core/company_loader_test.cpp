/*
 * Loads companies by number into the shared company record, one after the other, to show which
 * fields a second load replaces and which it leaves as they were.
 */
#include "core/company_loader.h"

#include "startup_fixture.h"

TEST_F(StartupFixture, TheCompanyLoaderMakesAnotherCompanyTheOneInHand) {
  auto d = direct();
  d->execute(QStringLiteral("mestre1"),
             QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, ESTADO, IMunic, [servidor smtp], crt) VALUES "
                            "('Primeira', '1', 'RJ', '111', 'smtp.um', 3), ('Segunda', '2', 'SP', '222', NULL, NULL)"));
  db::ConnectionSet& set = db::connections();
  set.setServer(tdb->settings());
  set.define(QStringLiteral("BNC"), QStringLiteral("mestre1"));
  set.open(QStringLiteral("BNC"));
  common::empresa().cidadeempresa = QStringLiteral("NITEROI");

  // The two rows inserted answer to 1 and 2, so 9 finds nothing: false comes back and the name
  // stays empty.
  EXPECT_FALSE(core::carregaempresa(QStringLiteral("9")));
  EXPECT_TRUE(common::empresa().nomeempresa.isEmpty());

  ASSERT_TRUE(core::carregaempresa(QStringLiteral("1")));
  EXPECT_EQ(common::empresa().servidorsmtp, QStringLiteral("smtp.um"));
  // Company 1 has to be loaded first, because its smtp.um is the value company 2, with a NULL
  // server, must leave standing.
  ASSERT_TRUE(core::carregaempresa(QStringLiteral("2")));
  const common::IssuingCompany& e = common::empresa();
  EXPECT_EQ(e.nomeempresa, QStringLiteral("Segunda"));
  EXPECT_EQ(e.ufempresa, QStringLiteral("SP"));
  EXPECT_EQ(e.crtempresa, QStringLiteral("1"));           // null regime reads "1"
  EXPECT_EQ(e.servidorsmtp, QStringLiteral("smtp.um"));   // a null server keeps the one before
  EXPECT_EQ(e.cidadeempresa, QStringLiteral("NITEROI"));  // untouched
  EXPECT_EQ(common::relatorio().formulaim, QStringLiteral("im = '222'"));
  EXPECT_EQ(common::relatorio().formulauf, QStringLiteral("uf = 'SP'"));
}
