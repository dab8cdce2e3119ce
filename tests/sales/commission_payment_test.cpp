// The write-off of a salesman's commissions by notes beside the settlement
// of one of the salesman's titles: both into one register, each taking the
// title before the register.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "finance/cash_book_record.h"
#include "finance/settlement_fixture.h"
#include "finance/settlement_record.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "sales/commission_payment_record.h"
#include "support/held_lock.h"

namespace {

using db::Money;

const QDate Hoje(2024, 3, 12);

class BaixaComissoes : public financetest::Contas {
 protected:
  void SetUp() override {
    Contas::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA")}});
  }
  finance::LiquidacaoConta liquidacao() {
    finance::LiquidacaoConta l;
    l.caixa = *finance::caixadabaixa(bnc(), QStringLiteral("%1-LOJA").arg(loja), {});
    l.pagamento = Hoje;
    l.lancarnocaixa = true;
    return l;
  }
  finance::ContaDaBaixa conta(const char* codigo) {
    return *finance::localizaconta(bnc(), finance::ModoBaixa::Receber,
                                   {QString::fromLatin1(codigo), QStringLiteral("10/03/2024")}, {});
  }
  QStringList livro() {
    QStringList l;
    for (db::RecordSet m = bnc1().query(QStringLiteral("SELECT CODIGO, [TIPO DE MOVIMENTO], VALOR FROM caixa ORDER BY CODIGO"));
         !m.eof(); m.moveNext())
      l << QStringLiteral("%1 %2 %3").arg(m[0].text(), m[1].text(), finance::textovalor(m[2].toMoney()));
    return l;
  }
};

// Salesman 00001's commissions of March written off into LOJA while a
// station settles R5, a title of the salesman's March notes, into LOJA on
// the settlement screen, and a third station holds LOJA's turn settling
// R6: the write-off marks R5 before it waits for the register, so the
// settlement waits for the write-off and neither is told a database
// error; R5 ends settled and commission-paid, each movement in the book.
TEST_F(BaixaComissoes, AWriteOffAndASettlementOfTheSalesmansTitleNeverWaitOnEachOtherCrosswise) {
  receber({"R5", QDate(2024, 3, 10), "100"});
  receber({"R6", QDate(2024, 3, 10), "40"});
  bnc().execute(
      QStringLiteral("UPDATE [CONTAS A RECEBER] SET [CODIGO DO VENDEDOR] = '00001', [DATA EMISSAO] = ? WHERE CODIGO = 'R5'"),
      {QDate(2024, 3, 1).startOfDay()});
  sales::BaixaComissao b;
  b.vendedor = QStringLiteral("00001");
  b.inicio = QDate(2024, 3, 1);
  b.fim = QDate(2024, 3, 31);
  b.agora = QDateTime(Hoje, QTime(10, 0));
  b.caixa = qint16(loja);
  b.saldoempresa = 1;
  b.usuario = QStringLiteral("ANA");
  b.centro = QStringLiteral("3.1");
  b.historico = QStringLiteral("JOSE");
  b.valor = Money::fromUnits(10);
  b.legenda = QStringLiteral("Comissões");
  const finance::LiquidacaoConta l = liquidacao();
  const finance::ContaDaBaixa r5 = conta("R5"), r6 = conta("R6");

  std::optional<sales::ResultadoBaixa> baixa;
  QString aviso, falha;
  std::optional<finance::ResultadoLiquidacao> natela;
  const auto escreve = [&](const db::Connection& b0, const db::Connection& b1) {
    try {
      baixa = sales::baixapornotas(b0, b1, b, aviso);
    } catch (const db::DbError& e) {
      falha = e.description();
    }
  };
  if (backend() == db::Backend::Postgres) {
    const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1")};
    const std::unique_ptr<db::ConnectionSet> a = testsupport::outraestacao(testDatabase(), chaves);
    const std::unique_ptr<db::ConnectionSet> c = testsupport::outraestacao(testDatabase(), chaves);
    const std::unique_ptr<db::ConnectionSet> d = testsupport::outraestacao(testDatabase(), chaves);
    const db::Connection& abnc = a->get(QStringLiteral("BNC"));
    db::Transaction tr(abnc.database());
    ASSERT_TRUE(finance::liquidaconta(abnc, a->get(QStringLiteral("BNC1")), l, r6).gravada);
    {
      testsupport::SegundaEstacao comissoes([&] { escreve(c->get(QStringLiteral("BNC")), c->get(QStringLiteral("BNC1"))); });
      ASSERT_TRUE(comissoes.esperabloqueio(abnc.database()));
      testsupport::SegundaEstacao tela(
          [&] { natela = finance::liquidaconta(d->get(QStringLiteral("BNC")), d->get(QStringLiteral("BNC1")), l, r5); });
      ASSERT_TRUE(tela.esperambloqueio(abnc.database(), 2));
      tr.commit();
    }
  } else {
    // One machine: the stations' transactions take turns whole.
    ASSERT_TRUE(finance::liquidaconta(bnc(), bnc1(), l, r6).gravada);
    escreve(bnc(), bnc1());
    natela = finance::liquidaconta(bnc(), bnc1(), l, r5);
  }
  EXPECT_EQ(falha, QString());
  EXPECT_EQ(baixa, sales::ResultadoBaixa::Pronto) << aviso.toStdString();
  ASSERT_TRUE(natela);
  EXPECT_TRUE(natela->gravada) << natela->descricao.toStdString();
  ASSERT_TRUE(natela->caixa);
  EXPECT_EQ(natela->caixa->lancamento, finance::Lancamento::Lancado) << natela->caixa->aviso.toStdString();
  EXPECT_TRUE(db::toFlag(coluna("[CONTAS A RECEBER]", "R5", "PAGO")));
  EXPECT_TRUE(db::toFlag(coluna("[CONTAS A RECEBER]", "R5", "comissaopaga")));
  EXPECT_EQ(livro(), (QStringList{sales::codigomovimento(b.vendedor, b.agora) + QStringLiteral(" S 10"),
                                  QStringLiteral("R5 E 100"), QStringLiteral("R6 E 40")}));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas WHERE codigo = ?"), {loja})),
            Money::fromUnits(130));
}

// A write-off whose cash the book does not take (no open register of that
// code, a negative amount) marks nothing paid: the commissions stay owed
// until their cash leaves the book.
TEST_F(BaixaComissoes, AWriteOffTheRegisterDoesNotTakeMarksNothingPaid) {
  receber({"R5", QDate(2024, 3, 10), "100"});
  bnc().execute(
      QStringLiteral("UPDATE [CONTAS A RECEBER] SET [CODIGO DO VENDEDOR] = '00001', [DATA EMISSAO] = ? WHERE CODIGO = 'R5'"),
      {QDate(2024, 3, 1).startOfDay()});
  const struct {
    const char* nome;
    qint64 caixa;
    Money valor;
  } casos[] = {{"no such register", 99, Money::fromUnits(10)}, {"a negative amount", loja, Money::fromUnits(-10)}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    sales::BaixaComissao b;
    b.vendedor = QStringLiteral("00001");
    b.inicio = QDate(2024, 3, 1);
    b.fim = QDate(2024, 3, 31);
    b.agora = QDateTime(Hoje, QTime(10, 0));
    b.caixa = qint16(c.caixa);
    b.saldoempresa = 1;
    b.usuario = QStringLiteral("ANA");
    b.centro = QStringLiteral("3.1");
    b.valor = c.valor;
    b.legenda = QStringLiteral("Comissões");
    QString aviso;
    EXPECT_EQ(sales::baixapornotas(bnc(), bnc1(), b, aviso), sales::ResultadoBaixa::Falhou);
    EXPECT_FALSE(aviso.isEmpty());
    EXPECT_FALSE(db::toFlag(coluna("[CONTAS A RECEBER]", "R5", "comissaopaga")));
    EXPECT_EQ(livro(), QStringList());
  }
}

}  // namespace
