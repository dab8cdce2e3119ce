// The register rows as other areas read them: typed values from stored
// columns, nulls read as empty values or kept apart where a member says
// so, a code with no row, and a staging copy of fewer columns.

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "support/business_rows.h"
#include "support/test_database.h"

namespace {

class ValoresDosCadastros : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(registers::declareSchema);
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
};

TEST_F(ValoresDosCadastros, AClientReadsTypedAndItsNullsReadEmpty) {
  // Raw rows: one with a credit limit, which the register does not write,
  // and one of a legacy import whose columns were never filled.
  bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [PRAZO DE PAGAMENTO 1], "
                               "desconto, limite, [DATA ATUALIZACÃO], Reteriss, [ULTIMO ORÇAMENTO], tipo) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("00007"), QStringLiteral("ÁGUA VIVA LTDA"), 28.0, 12.5, 1500.25, QDate(2026, 3, 9), true,
                 QStringLiteral("0701"), true});
  bnc().execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE]) VALUES (?)"), {QStringLiteral("00008")});

  const std::optional<registers::Cliente> c = registers::lecliente(bnc(), QStringLiteral("00007"));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cliente, QStringLiteral("ÁGUA VIVA LTDA"));
  EXPECT_EQ(c->prazos[1], 28.0);
  EXPECT_EQ(c->desconto, 12.5);
  EXPECT_EQ(c->limite, db::Money::fromRaw(15002500));
  EXPECT_EQ(c->dataatualizacao, QDate(2026, 3, 9));
  EXPECT_TRUE(c->reteriss);
  EXPECT_TRUE(c->pessoafisica);
  EXPECT_EQ(c->ultimoorcamento, QStringLiteral("0701"));

  const std::optional<registers::Cliente> vazio = registers::lecliente(bnc(), QStringLiteral("00008"));
  ASSERT_TRUE(vazio);
  EXPECT_EQ(vazio->cliente, QString());
  EXPECT_EQ(vazio->desconto, 0.0);
  EXPECT_EQ(vazio->limite, db::Money());
  EXPECT_FALSE(vazio->dataatualizacao.isValid());
  EXPECT_FALSE(vazio->reteriss);

  EXPECT_FALSE(registers::lecliente(bnc(), QStringLiteral("00009")));
  EXPECT_EQ(registers::nomedocliente(bnc(), QStringLiteral("00007")), QStringLiteral("ÁGUA VIVA LTDA"));
  EXPECT_EQ(registers::nomedocliente(bnc(), QStringLiteral("00008")), QString());
  EXPECT_FALSE(registers::nomedocliente(bnc(), QStringLiteral("00009")));
  EXPECT_TRUE(registers::clienteexiste(bnc(), QStringLiteral("00008")));
  EXPECT_FALSE(registers::clienteexiste(bnc(), QStringLiteral("00009")));
}

TEST_F(ValoresDosCadastros, AProductKeepsAnEmptyPriceAndAnEmptySubstitutionFlagApart) {
  testsupport::umproduto(QStringLiteral("0A001"), QStringLiteral("MANÔMETRO"), [](registers::FichaProduto& p) {
    p.unitario = QStringLiteral("19,99");
    p.ipi = QStringLiteral("5");
  });
  // A legacy row whose columns were never filled: the register leaves no null number.
  bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO]) VALUES (?)"), {QStringLiteral("0A002")});

  const std::optional<registers::Produto> p = registers::leproduto(bnc(), QStringLiteral("0A001"));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->produto, QStringLiteral("MANÔMETRO"));
  EXPECT_EQ(p->unitario, db::Money::fromCents(1999));
  EXPECT_EQ(p->substituicao, false);
  EXPECT_EQ(p->ipi, 5.0);

  const std::optional<registers::Produto> vazio = registers::leproduto(bnc(), QStringLiteral("0A002"));
  ASSERT_TRUE(vazio);
  EXPECT_FALSE(vazio->unitario);
  EXPECT_FALSE(vazio->substituicao);
  EXPECT_FALSE(vazio->ipi);
  EXPECT_FALSE(vazio->tributavel);
}

TEST_F(ValoresDosCadastros, AServiceReadsFromACopyOfFewerColumns) {
  // mestre3 (BNC4) holds the services' first columns only; the rest read empty.
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  bnc4.execute(QStringLiteral("INSERT INTO SERVICOS (CODIGO, DISCRIMINACAO, CAPACIDADE, [VALOR 2], [PERIODO DO TESTE]) "
                              "VALUES (?, ?, ?, ?, ?)"),
               {QStringLiteral("10001"), QStringLiteral("RECARGA PQS 4 KG"), 4.0, QVariant::fromValue(db::Money::fromCents(4550)),
                60.0});
  const std::optional<registers::Servico> s = registers::leservico(bnc4, QStringLiteral("10001"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->discriminacao, QStringLiteral("RECARGA PQS 4 KG"));
  EXPECT_EQ(s->capacidade, 4.0);
  EXPECT_EQ(s->valor[1], db::Money::fromCents(4550));
  EXPECT_FALSE(s->valor[0]);
  EXPECT_EQ(s->periodoteste, 60.0);
  EXPECT_EQ(s->ncm, QString());      // not in the copy
  EXPECT_FALSE(s->custotroca);       // not in the copy
  EXPECT_FALSE(registers::leservico(key(QStringLiteral("BNC")), QStringLiteral("10001")));
}

}  // namespace
