// The write-off of a salesman's commissions by notes: each one a payment of
// its own, posted for the sum of the entries it paid, against the
// registers that refuse it, other stations writing off the same entries,
// and the settlements and bank returns that take the salesman's titles.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "finance/cash_book_record.h"
#include "finance/settlement_fixture.h"
#include "finance/settlement_record.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "sales/commission_payment_record.h"
#include "support/business_rows.h"
#include "support/held_lock.h"

namespace {

using db::Money;

const QDate Hoje(2024, 3, 12);

class BaixaComissoes : public financetest::Contas {
 protected:
  void SetUp() override {
    Contas::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA")},
                                       {QStringLiteral("mestre1"), QStringLiteral("PAGAMENTOS DE COMISSOES")}});
    // The client the titles name.
    testsupport::clientenomeado(QString::fromLatin1(Conta{}.parte));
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
  // A title of salesman 00001 issued in March and its commission entry of
  // that total, as the note's save leaves them.
  void titulo(const char* codigo, const char* valor, const char* comissao, const QDate& emissao = QDate(2024, 3, 1)) {
    receber({codigo, QDate(2024, 3, 10), valor});
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [CODIGO DO VENDEDOR] = '00001', [DATA EMISSAO] = ? WHERE CODIGO = ?"),
                  {emissao.startOfDay(), QString::fromLatin1(codigo)});
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA], TOTAL, cnpj) "
                                 "VALUES ('00001', ?, ?, ?, ?)"),
                  {QString::fromLatin1(codigo), emissao.startOfDay(), QVariant::fromValue(*Money::parse(QString::fromLatin1(comissao))),
                   financetest::EmpresaBaixa});
  }
  // The write-off by notes of salesman 00001's month, at that time.
  sales::BaixaComissao baixa(const QDate& inicio = QDate(2024, 3, 1), const QDateTime& agora = QDateTime(Hoje, QTime(10, 0))) {
    sales::BaixaComissao b;
    b.vendedor = QStringLiteral("00001");
    b.inicio = inicio;
    b.fim = inicio.addMonths(1).addDays(-1);
    b.agora = agora;
    b.caixa = qint16(loja);
    b.saldoempresa = 1;
    b.usuario = QStringLiteral("ANA");
    b.centro = QStringLiteral("3.1");
    b.historico = QStringLiteral("JOSE");
    b.legenda = QStringLiteral("Comissões");
    return b;
  }
  // Each entry: code, paid and the payment it names ("-" for none).
  QStringList entradas() {
    QStringList l;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT LANCAMENTO, PAGO, pagamento FROM [COMISSOES DE VENDA] ORDER BY LANCAMENTO"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3").arg(rs[0].text(), rs[1].toBool() ? QStringLiteral("pago") : QStringLiteral("aberto"),
                                          db::isNull(rs.value(2)) ? QStringLiteral("-") : rs[2].text());
    return l;
  }
  QStringList pagamentos() {
    QStringList l;
    for (db::RecordSet rs = bnc().query(QStringLiteral("SELECT NUMERO, cnpj, VALOR, [CODIGO DO MOVIMENTO] FROM "
                                                       "[PAGAMENTOS DE COMISSOES] ORDER BY NUMERO"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3 %4").arg(rs[0].text(), rs[1].text(), finance::textovalor(rs[2].toMoney()), rs[3].text());
    return l;
  }
  QString codigo(int numero, int hora = 10) {
    return sales::codigodopagamento(sales::codigomovimento(QStringLiteral("00001"), QDateTime(Hoje, QTime(hora, 0))), numero);
  }
};

// Salesman 00001's commissions of March written off into LOJA while a
// station settles R5, a title of the salesman's March notes, into LOJA on
// the settlement screen, and a third station holds LOJA's turn settling
// R6: the write-off marks R5 before it waits for the register, so the
// settlement waits for the write-off and neither is told a database
// error; R5 ends settled and commission-paid, each movement in the book.
TEST_F(BaixaComissoes, AWriteOffAndASettlementOfTheSalesmansTitleNeverWaitOnEachOtherCrosswise) {
  titulo("R5", "100", "10");
  receber({"R6", QDate(2024, 3, 10), "40"});
  const sales::BaixaComissao b = baixa();
  const finance::LiquidacaoConta l = liquidacao();
  const finance::ContaDaBaixa r5 = conta("R5"), r6 = conta("R6");

  std::optional<sales::ResultadoBaixa> feita;
  QString aviso, falha;
  std::optional<finance::ResultadoLiquidacao> natela;
  const auto escreve = [&](const db::Connection& b0, const db::Connection& b1) {
    try {
      feita = sales::baixapornotas(b0, b1, b, aviso);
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
  EXPECT_EQ(feita, sales::ResultadoBaixa::Pronto) << aviso.toStdString();
  ASSERT_TRUE(natela);
  EXPECT_TRUE(natela->gravada) << natela->descricao.toStdString();
  ASSERT_TRUE(natela->caixa);
  EXPECT_EQ(natela->caixa->lancamento, finance::Lancamento::Lancado) << natela->caixa->aviso.toStdString();
  EXPECT_TRUE(db::toFlag(coluna("[CONTAS A RECEBER]", "R5", "PAGO")));
  EXPECT_TRUE(db::toFlag(coluna("[CONTAS A RECEBER]", "R5", "comissaopaga")));
  EXPECT_EQ(livro(), (QStringList{codigo(1) + QStringLiteral(" S 10"), QStringLiteral("R5 E 100"), QStringLiteral("R6 E 40")}));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas WHERE codigo = ?"), {loja})),
            Money::fromUnits(130));
}

// Written off twice in one hour, again an hour later, and January then
// February in one hour: each write-off pays what was unpaid then and posts
// that sum as a movement of its own; one that finds nothing unpaid pays and
// posts nothing. Every row paid names its payment.
TEST_F(BaixaComissoes, EachWriteOffIsAPaymentOfItsOwnPostedForWhatItPaid) {
  titulo("R1", "500", "50", QDate(2024, 1, 20));
  QString aviso;
  EXPECT_EQ(sales::baixapornotas(bnc(), bnc1(), baixa(QDate(2024, 1, 1)), aviso), sales::ResultadoBaixa::Pronto);
  titulo("R2", "300", "30", QDate(2024, 2, 10));
  EXPECT_EQ(sales::baixapornotas(bnc(), bnc1(), baixa(QDate(2024, 2, 1), QDateTime(Hoje, QTime(10, 40))), aviso),
            sales::ResultadoBaixa::Pronto);
  for (const QDateTime& agora : {QDateTime(Hoje, QTime(10, 50)), QDateTime(Hoje, QTime(11, 5))})
    EXPECT_EQ(sales::baixapornotas(bnc(), bnc1(), baixa(QDate(2024, 2, 1), agora), aviso), sales::ResultadoBaixa::Nada);
  EXPECT_EQ(livro(), (QStringList{codigo(1) + QStringLiteral(" S 50"), codigo(2) + QStringLiteral(" S 30")}));
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("R1 pago 1"), QStringLiteral("R2 pago 2")}));
  EXPECT_EQ(pagamentos(), (QStringList{QStringLiteral("1 %1 50 %2").arg(financetest::EmpresaBaixa, codigo(1)),
                                       QStringLiteral("2 %1 30 %2").arg(financetest::EmpresaBaixa, codigo(2))}));
}

// A payment made is final: a statement of its own that rewrites its value
// or deletes it is refused by the database, in words that name the table,
// and the payment stays as the write-off recorded it.
TEST_F(BaixaComissoes, APaymentMadeIsNeitherRewrittenNorDeleted) {
  titulo("R1", "500", "50", QDate(2024, 3, 5));
  QString aviso;
  ASSERT_EQ(sales::baixapornotas(bnc(), bnc1(), baixa(), aviso), sales::ResultadoBaixa::Pronto);
  for (const char* sql : {"UPDATE [PAGAMENTOS DE COMISSOES] SET VALOR = 80", "DELETE FROM [PAGAMENTOS DE COMISSOES]"}) {
    SCOPED_TRACE(sql);
    try {
      bnc().execute(QString::fromLatin1(sql));
      ADD_FAILURE() << "written";
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.finalRow());
      EXPECT_TRUE(e.description().startsWith(QStringLiteral("Esta linha de PAGAMENTOS DE COMISSOES já está paga")))
          << e.description().toStdString();
    }
  }
  EXPECT_EQ(pagamentos(), QStringList{QStringLiteral("1 %1 50 %2").arg(financetest::EmpresaBaixa, codigo(1))});
}

// A write-off whose cash the book does not write (no register of that
// code, a closed one, a zero or negative sum) marks nothing paid and
// records no payment: the commissions stay owed, and the user is told why.
TEST_F(BaixaComissoes, AWriteOffTheRegisterDoesNotTakeMarksNothingPaid) {
  const qint64 fechado = caixa("VELHO", "31/01/2024");
  const struct {
    const char* nome;
    qint64 caixa;
    const char* comissao;
  } casos[] = {{"no such register", 99, "10"}, {"a closed register", fechado, "10"}, {"a zero sum", loja, "0"},
               {"a negative sum", loja, "-10"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    {
      db::Transaction t(database());
      bnc().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
      bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
      t.commit();
    }
    titulo("R5", "100", c.comissao);
    sales::BaixaComissao b = baixa();
    b.caixa = qint16(c.caixa);
    QString aviso;
    EXPECT_EQ(sales::baixapornotas(bnc(), bnc1(), b, aviso), sales::ResultadoBaixa::Falhou);
    EXPECT_FALSE(aviso.isEmpty());
    EXPECT_FALSE(db::toFlag(coluna("[CONTAS A RECEBER]", "R5", "comissaopaga")));
    EXPECT_EQ(entradas(), QStringList{QStringLiteral("R5 aberto -")});
    EXPECT_EQ(pagamentos(), QStringList());
    EXPECT_EQ(livro(), QStringList());
  }
}

// Two stations writing off the salesman's month at once: the second waits
// for the first's entries, then finds them paid and pays nothing. One
// movement, each entry paid once.
TEST_F(BaixaComissoes, TwoStationsWritingOffTheSameEntriesPayThemOnce) {
  titulo("R1", "100", "10");
  titulo("R2", "200", "20");
  QString aviso, avisodela;
  std::optional<sales::ResultadoBaixa> dela;
  if (backend() == db::Backend::Postgres) {
    const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1")};
    const std::unique_ptr<db::ConnectionSet> a = testsupport::outraestacao(testDatabase(), chaves);
    const db::Connection& abnc = a->get(QStringLiteral("BNC"));
    db::Transaction aberta(abnc.database());
    ASSERT_EQ(sales::baixapornotas(abnc, a->get(QStringLiteral("BNC1")), baixa(), aviso), sales::ResultadoBaixa::Pronto);
    testsupport::SegundaEstacao outra([&] { dela = sales::baixapornotas(bnc(), bnc1(), baixa(), avisodela); });
    ASSERT_TRUE(outra.esperabloqueio(abnc.database()));
    aberta.commit();
    outra.termina();
  } else {
    ASSERT_EQ(sales::baixapornotas(bnc(), bnc1(), baixa(), aviso), sales::ResultadoBaixa::Pronto);
    dela = sales::baixapornotas(bnc(), bnc1(), baixa(), avisodela);
  }
  EXPECT_EQ(dela, sales::ResultadoBaixa::Nada) << avisodela.toStdString();
  EXPECT_EQ(livro(), QStringList{codigo(1) + QStringLiteral(" S 30")});
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("R1 pago 1"), QStringLiteral("R2 pago 1")}));
}

// The bank return import takes its titles in the order of their keys. A
// write-off of the salesman's notes, which took its titles as the table
// was read, held a later title while it waited for an earlier one the
// import held, and the import then waited for the later one: the server
// broke the deadlock by failing one of them. Now the write-off takes its
// titles in the import's order too: it waits, holding none, and both end.
TEST_F(BaixaComissoes, AWriteOffAndABankReturnTakeTheTitlesInOneOrder) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "one station writes at a time on the embedded database";
  titulo("R1", "100", "10");
  titulo("R2", "200", "20");
  const qint64 r1 = db::toInteger(bnc().scalar(QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE CODIGO = 'R1'")));
  const qint64 r2 = db::toInteger(bnc().scalar(QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE CODIGO = 'R2'")));
  ASSERT_LT(r1, r2);
  // R1 written again lies after R2 in the table, as a title settled or
  // corrected since does.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET observacoes = 'corrigido' WHERE id = ?"), {r1});

  const QStringList chaves{QStringLiteral("BNC"), QStringLiteral("BNC1")};
  const std::unique_ptr<db::ConnectionSet> retorno = testsupport::outraestacao(testDatabase(), chaves);
  const std::unique_ptr<db::ConnectionSet> escritorio = testsupport::outraestacao(testDatabase(), chaves);
  const db::Connection& rbnc = retorno->get(QStringLiteral("BNC"));
  std::optional<sales::ResultadoBaixa> feita;
  QString aviso, falha, falharetorno;
  {
    db::Transaction importa(rbnc.database());
    // The import's first title.
    rbnc.query(QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE id IN (?) ORDER BY id FOR UPDATE"), {r1});
    testsupport::SegundaEstacao baixando([&] {
      try {
        feita = sales::baixapornotas(escritorio->get(QStringLiteral("BNC")), escritorio->get(QStringLiteral("BNC1")), baixa(), aviso);
      } catch (const db::DbError& e) {
        falha = e.description();
      }
    });
    ASSERT_TRUE(baixando.esperabloqueio(rbnc.database()));
    // And its titles in their order, as the import locks them.
    try {
      rbnc.query(QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE id IN (?, ?) ORDER BY id FOR UPDATE"), {r1, r2});
      importa.commit();
    } catch (const db::DbError& e) {
      falharetorno = e.description();
      importa.rollback();
    }
  }
  EXPECT_EQ(falharetorno, QString());
  EXPECT_EQ(falha, QString());
  EXPECT_EQ(feita, sales::ResultadoBaixa::Pronto) << aviso.toStdString();
  EXPECT_EQ(entradas(), (QStringList{QStringLiteral("R1 pago 1"), QStringLiteral("R2 pago 1")}));
}

}  // namespace
