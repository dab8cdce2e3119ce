#include "support/two_companies.h"

#include <gtest/gtest.h>

#include "common/issuing_company.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "support/test_database.h"

namespace {

using db::Money;

class DuasEmpresasFixture : public testsupport::DbTest {
 protected:
  testsupport::DuasEmpresas f;
  void SetUp() override {
    DbTest::SetUp();
    f.instala();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  Money soma(const QString& sql, const db::Params& p) { return db::toMoney(bnc().scalar(sql, p)); }
};

// Each company keeps a note 000777 of every kind, as its record saved it,
// with its own company, salesman and client, and the lines and
// receivables of its own values; B's figures are none of A's.
TEST_F(DuasEmpresasFixture, EachCompanyKeepsItsNotesOfEveryKindUnderOneNumber) {
  EXPECT_EQ(common::empresa().cnpjempresa, f.a.cnpj);
  EXPECT_EQ(common::empresa().numeroempresas, 2);
  const struct {
    const char* tabela;
    int tiponota;
    bool status;
  } notas[] = {{"NOTAS", 1, false}, {"NOTAS1", 2, false}, {"NOTAS", 3, true}, {"NOTAS1", 4, true}, {"NFCE", 5, true}};
  for (const testsupport::EmpresaDoTeste* e : {&f.a, &f.b})
    for (const auto& n : notas) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(e->nome).arg(n.tiponota).toStdString());
      const db::Rows r = database().select(
          QStringLiteral("mestre1"),
          QStringLiteral("SELECT VENDEDOR, [CODIGO DO CLIENTE], [VALOR TOTAL DA NOTA] FROM [%1] "
                         "WHERE [NUMERO DA NOTA] = ? AND status = ? AND cnpj = ?")
              .arg(QLatin1String(n.tabela)),
          {testsupport::DuasEmpresas::Numero, n.status, e->cnpj});
      ASSERT_EQ(r.rowCount, 1);
      EXPECT_EQ(r.values[0].toString(), e->vendedor);
      EXPECT_EQ(r.values[1].toString(), e->cliente);
      EXPECT_EQ(db::toMoney(r.values[2]), e->nota(n.tiponota).total());
    }
  EXPECT_EQ(f.a.nota(3).produtos(), Money::fromCents(5333));
  EXPECT_EQ(f.b.nota(3).produtos(), Money::fromCents(5000));
  for (const testsupport::EmpresaDoTeste* e : {&f.a, &f.b}) {
    EXPECT_EQ(soma(QStringLiteral("SELECT SUM(total) FROM [MOVIMENTOS VENDAS] WHERE [NUMERO NOTA] = ? AND status = TRUE AND cnpj = ?"),
                   {testsupport::DuasEmpresas::Numero, e->cnpj}),
              e->produtos(3));
    Money receber;
    for (const testsupport::NotaDaEmpresa& n : e->notas) receber += n.total();
    EXPECT_EQ(soma(QStringLiteral("SELECT SUM([VALOR DESTA PARCELA]) FROM [CONTAS A RECEBER] WHERE [NUMERO DA NOTA] = ? AND cnpj = ?"),
                   {testsupport::DuasEmpresas::Numero, e->cnpj}),
              receber);
  }
  // The NF-e's two instalments, one receivable each, beside one of every
  // other kind: six per company.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER] WHERE cnpj = ?"), {f.b.cnpj})), 6);
}

}  // namespace
