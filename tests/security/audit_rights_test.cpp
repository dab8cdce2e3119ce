#include <gtest/gtest.h>

#include "platform/db/record_set.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/test_database.h"

namespace {

class AuditAndRights : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    security::resetLoggedUser();
    security::direitos() = {};
    install(security::declareSchema);
  }
  db::RecordSet events() { return key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos")); }
};

}  // namespace

TEST_F(AuditAndRights, TheAuditRowCarriesTheServerClockAndACutCaption) {
  security::gravaevento(QString(), QStringLiteral("Acessou "), QStringLiteral("Clientes"), QStringLiteral("false"));
  EXPECT_EQ(events().count(), 0);  // nobody logged in: no row

  const QString caption = QString(151, u'x') + QStringLiteral("y");
  security::gravaevento(QStringLiteral("D'ÁVILA"), QStringLiteral("Acessou "), caption, QStringLiteral("false"));
  db::RecordSet rs = events();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["usuario"].text(), QStringLiteral("D'ÁVILA"));
  EXPECT_EQ(rs["acao"].text(), QStringLiteral("Acessou "));
  EXPECT_EQ(rs["formulario"].text(), QString(150, u'x'));
  EXPECT_EQ(rs["com senha"].text(), QStringLiteral("false"));
  EXPECT_LT(std::abs(rs["data"].toDateTime().secsTo(QDateTime::currentDateTime())), 120);

  // A closed audit connection loses the row silently.
  db::connections().close(QStringLiteral("logevento"));
  security::gravaevento(QStringLiteral("ANA"), QStringLiteral("Saiu "), QStringLiteral("Clientes"), QStringLiteral("false"));
}

TEST_F(AuditAndRights, RightsComeFromTheUsersRowForTheForm) {
  key(QStringLiteral("BANCSENHA")).execute(
      QStringLiteral("INSERT INTO controlsenha (usuario, item, SENHA, nomefrm, gravar, alterar, excluir, imprimir, consultar) "
                     "VALUES (?, 'Clientes', 'x', 'CADASTRO', TRUE, NULL, FALSE, TRUE, TRUE)"),
      {QStringLiteral("ANA")});
  security::usuario().usuariologado = QStringLiteral("ana");
  security::carregapermissoes(QStringLiteral("cadastro"));
  const security::Direitos d = security::direitos();
  EXPECT_TRUE(d.podegravar);
  EXPECT_FALSE(d.podealterar);  // null is no right
  EXPECT_FALSE(d.podeexcluir);
  EXPECT_TRUE(d.podeimprimir);
  EXPECT_TRUE(d.podeconsultar);

  // Another form's rights leave the loaded ones alone; no row is no right.
  EXPECT_FALSE(security::direitosDe(QStringLiteral("pedidos")).podeconsultar);
  EXPECT_TRUE(security::direitos().podegravar);
  security::carregapermissoes(QStringLiteral("pedidos"));
  EXPECT_FALSE(security::direitos().podegravar);
  security::usuario().usuariologado = QStringLiteral("BRUNO");
  security::carregapermissoes(QStringLiteral("cadastro"));
  EXPECT_FALSE(security::direitos().podeconsultar);
}
