// The cash-book posting: the movement, the register's running total and
// the balance it moves, the refusals, a failure that leaves nothing, the
// notices it hands back without showing them, and the form's box for them.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "company/schema.h"
#include "finance/cash_book_notice.h"
#include "finance/cash_book_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

using db::Money;
using finance::Lancamento;

class Caixa : public testsupport::DbTest {
 protected:
  FormHarness h;
  qint64 caixa = 0;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      company::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    caixa = db::toInteger(bnc().scalar(
        QStringLiteral("INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('LOJA', 100, 40, ?) "
                       "RETURNING codigo"),
        {common::empresa().cnpjempresa}));
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  QString aviso;  // the last posting's notice
  Lancamento lanca(const QString& codigo, const char* valor, const char* tipo = "E", int saldoempresa = 1,
                   const QString& destino = QStringLiteral("3.1")) {
    const finance::RetornoCaixa r =
        finance::lancacaixa(bnc(), key(QStringLiteral("BNC1")), QString(), qint16(caixa), qint16(saldoempresa), QString(), 0,
                            QString(), codigo, destino, QStringLiteral("CLIENTE"), *Money::parse(QString::fromLatin1(valor)),
                            QString::fromLatin1(tipo), QStringLiteral("VENDA"), QStringLiteral("21/12/2026"));
    aviso = r.aviso;
    return r.lancamento;
  }
  Money registro(const char* coluna) {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT [%1] FROM caixas").arg(QString::fromLatin1(coluna))));
  }
  Money saldos(const char* coluna) {
    return db::toMoney(bnc().scalar(QStringLiteral("SELECT [%1] FROM saldos").arg(QString::fromLatin1(coluna))));
  }
  // The audit actions, in order.
  QStringList acoes() {
    db::RecordSet rs = key(QStringLiteral("logevento")).query(QStringLiteral("SELECT acao FROM eventos ORDER BY acao"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
  int movimentos() {
    return int(db::toInteger(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))));
  }
};

TEST_F(Caixa, EachKindMovesTheChosenBalanceAndTheRunningTotal) {
  struct Caso {
    const char* tipo;
    int saldoempresa;
    const char* titular;  // company balance after
    const char* banco;    // bank balance after
    const char* atual;    // running total after (starting from the balance moved)
  } casos[] = {
      {"E", 1, "125", "40", "125"}, {"S", 1, "75", "40", "75"}, {"T", 0, "100", "15", "15"}, {"X", 0, "100", "65", "65"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    bnc().execute(QStringLiteral("DELETE FROM saldos"));
    bnc().execute(QStringLiteral("UPDATE caixas SET [Saldo Atual titular] = 100, [saldo Atual] = 40"));
    EXPECT_EQ(lanca(QStringLiteral("DOC") + QString::fromLatin1(c.tipo), "25", c.tipo, c.saldoempresa), Lancamento::Lancado);
    EXPECT_EQ(registro("Saldo Atual titular"), *Money::parse(QString::fromLatin1(c.titular)));
    EXPECT_EQ(registro("saldo Atual"), *Money::parse(QString::fromLatin1(c.banco)));
    EXPECT_EQ(saldos("saldo atual"), *Money::parse(QString::fromLatin1(c.atual)));
    EXPECT_EQ(saldos("SALDO anterior"), c.saldoempresa == 1 ? Money::fromUnits(100) : Money::fromUnits(40));
  }
  const db::RecordSet m =
      key(QStringLiteral("BNC1"))
          .query(QStringLiteral(
              "SELECT [SALDO ANTERIOR], caixa, cnpj, [saldo banco], [DATA MOVIMENTO] FROM caixa WHERE CODIGO = 'DOCT'"));
  ASSERT_EQ(m.count(), 1);
  EXPECT_EQ(m[0].toMoney(), Money::fromUnits(40));
  EXPECT_EQ(m[1].toInt(), caixa);
  EXPECT_EQ(m[2].text(), QStringLiteral("11222333000181"));
  EXPECT_TRUE(m[3].toBool());
  EXPECT_EQ(m[4].toDate(), QDate(2026, 12, 21));
}

TEST_F(Caixa, ARunningTotalPresentIsTheStartWhateverTheRegisterHolds) {
  ASSERT_EQ(lanca(QStringLiteral("A"), "10"), Lancamento::Lancado);  // 100 -> 110
  ASSERT_EQ(lanca(QStringLiteral("B"), "5", "E", 0), Lancamento::Lancado);
  EXPECT_EQ(saldos("SALDO anterior"), Money::fromUnits(110));
  EXPECT_EQ(saldos("saldo atual"), Money::fromUnits(115));
  EXPECT_EQ(registro("saldo Atual"), Money::fromUnits(45));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos")).toInt(), 1);
}

TEST_F(Caixa, ZeroAndRepeatedMovementsWriteNothing) {
  // The zero amount's notice comes back to the caller; the posting itself
  // shows nothing (the harness's dialogs are strict).
  EXPECT_EQ(lanca(QStringLiteral("Z"), "0"), Lancamento::ValorZero);
  EXPECT_EQ(aviso, QStringLiteral("Atenção o valor esta Zero lancamento Não realizado!!"));
  EXPECT_EQ(movimentos(), 0);

  // Written or found in the book already, there is nothing to say.
  EXPECT_EQ(lanca(QStringLiteral("123"), "150.50"), Lancamento::Lancado);
  EXPECT_TRUE(aviso.isEmpty());
  EXPECT_EQ(lanca(QStringLiteral("123"), "150.50"), Lancamento::JaLancado);
  EXPECT_TRUE(aviso.isEmpty());
  EXPECT_EQ(lanca(QStringLiteral("123"), "1", "E", 1, QStringLiteral("OUTRO")), Lancamento::Lancado);
  EXPECT_EQ(movimentos(), 2);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(registro("Saldo Atual titular"), *Money::parse(u"251.5"));
  EXPECT_EQ(acoes(), (QStringList{QStringLiteral("Lançou no caixa: 123 - 1"), QStringLiteral("Lançou no caixa: 123 - 150,5")}));
}

TEST_F(Caixa, AClosedRegisterGetsTheMovementButKeepsItsBalances) {
  bnc().execute(QStringLiteral("UPDATE caixas SET [data encerramento] = ?"), {QDate(2026, 1, 31)});
  EXPECT_EQ(lanca(QStringLiteral("C"), "10"), Lancamento::Lancado);
  EXPECT_EQ(movimentos(), 1);
  EXPECT_EQ(saldos("saldo atual"), Money::fromUnits(10));
  EXPECT_EQ(registro("Saldo Atual titular"), Money::fromUnits(100));
}

TEST_F(Caixa, AFailedStepLeavesNoneOfThePostingAndSaysWhere) {
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("caixas"), {QStringLiteral("UPDATE")});
  EXPECT_EQ(lanca(QStringLiteral("F"), "10"), Lancamento::Falhou);
  // The error's number and text and the step, twice; shown by nobody yet.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^Erro : -?\\d+ - .+ na linha: 870 Entre em contato com o suporte e informe "
                                                "o Número desta linha 870$"),
                                 QRegularExpression::DotMatchesEverythingOption)
                  .match(aviso)
                  .hasMatch())
      << aviso.toStdString();
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_EQ(movimentos(), 0);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM saldos")).toInt(), 0);
  EXPECT_TRUE(acoes().isEmpty());
}

TEST_F(Caixa, TheFormShowsAPostingsNoticeInTheWarningBoxAndNothingForNone) {
  common::shared().titulomsg = QStringLiteral("Tarvendo - Caixa");
  const QString casos[] = {QStringLiteral("Atenção o valor esta Zero lancamento Não realizado!!"),
                           QStringLiteral("Erro : 19 - recusado na linha: 870 Entre em contato com o suporte e informe o "
                                          "Número desta linha 870"),
                           QString()};
  for (const QString& aviso : casos) {
    SCOPED_TRACE(aviso.toStdString());
    const qsizetype antes = h.dialogs().shown().size();
    if (!aviso.isEmpty()) h.dialogs().expectQuestion(aviso);
    finance::avisacaixa(aviso);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    ASSERT_EQ(h.dialogs().shown().size(), antes + (aviso.isEmpty() ? 0 : 1));
    if (aviso.isEmpty()) continue;
    const ui::ShownDialog& d = h.dialogs().shown().constLast();
    EXPECT_EQ(d.style, ui::vbExclamation | ui::vbOKOnly);
    EXPECT_EQ(d.title, QStringLiteral("Tarvendo - Caixa"));
  }
}

}  // namespace
