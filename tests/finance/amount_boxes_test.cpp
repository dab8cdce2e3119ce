// The money boxes of the receivable, payable and cash-register forms: an
// amount shows with two decimals, the decimal comma and its thousands
// grouped (all four decimals when it has more), and what a box shows reads
// back through the form's own reading as the amount it was filled from.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <optional>

#include "finance/cash_movements_record.h"
#include "finance/cash_registers_record.h"
#include "finance/payable_record.h"
#include "finance/receivable_record.h"
#include "finance/receivable_settlement.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/db/values.h"
#include "registers/schema.h"
#include "security/schema.h"
#include "support/test_database.h"

namespace {

using db::Money;

Money quantia(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

// Each amount the boxes are filled with, and the text every box shows.
const struct {
  const char* valor;
  const char* mostra;
} Valores[] = {{"125.5", "125,50"},       {"175", "175,00"},   {"1234.5", "1.234,50"},
               {"1000000", "1.000.000,00"}, {"0", "0,00"},      {"-42.1", "-42,10"},
               {"0.1235", "0,1235"},        {"1234.567", "1.234,5670"}};

// A box of any form: two decimals (four for an amount that has more), a
// comma before them, a point between each three whole digits.
bool comoquantia(const QString& texto) {
  static const QRegularExpression forma(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}(\\d{2})?$"));
  return forma.match(texto).hasMatch();
}

class Quantias : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
};

// `caixas` are the boxes filled from `valor`; `le` the form's reading.
void confere(const std::vector<std::pair<const char*, const QString*>>& caixas, Money valor, const char* mostra,
             const std::function<std::optional<Money>(const QString&)>& le) {
  for (const auto& [nome, texto] : caixas) {
    SCOPED_TRACE(nome);
    EXPECT_EQ(*texto, QString::fromLatin1(mostra));
    EXPECT_EQ(le(*texto), valor);
  }
}

TEST_F(Quantias, EveryFormsAmountShowsTwoDecimalsAndReadsBackAsItWas) {
  for (const auto& v : Valores) {
    SCOPED_TRACE(v.valor);
    const Money valor = quantia(v.valor);

    finance::Titulo t;
    t.codigo = QStringLiteral("00001");
    for (Money* m : {&t.totalnota, &t.parcela, &t.desconto, &t.mora, &t.totalmora, &t.multa, &t.totalapagar, &t.dinheiro,
                     &t.comissao, &t.cheque})
      *m = valor;
    const finance::FichaTitulo r = finance::preenchconta(bnc(), bnc(), t, {}, {}, 0.33, 2).ficha;
    confere({{"receber: total da nota", &r.totalnota},
             {"receber: parcela", &r.parcela},
             {"receber: desconto", &r.desconto},
             {"receber: mora", &r.mora},
             {"receber: total da mora", &r.totalmora},
             {"receber: multa", &r.multa},
             {"receber: total a pagar", &r.totalapagar},
             {"receber: dinheiro", &r.dinheiro},
             {"receber: comissao", &r.comissao},
             {"receber: cheque", &r.cheque}},
            valor, v.mostra, [](const QString& s) { return finance::valorcaixa(s); });

    finance::ContaPagar c;
    for (Money* m : {&c.parcela, &c.desconto, &c.mora, &c.multa, &c.totalapagar, &c.dinheiro, &c.cheque}) *m = valor;
    const finance::FichaConta p = finance::fichadaconta(c);
    confere({{"pagar: parcela", &p.parcela},
             {"pagar: desconto", &p.desconto},
             {"pagar: mora", &p.mora},
             {"pagar: multa", &p.multa},
             {"pagar: total a pagar", &p.totalapagar},
             {"pagar: dinheiro", &p.dinheiro},
             {"pagar: cheque", &p.cheque}},
            valor, v.mostra, [](const QString& s) { return finance::valordacaixa(s); });

    finance::Caixa x;
    for (Money* m : {&x.saldoinicial, &x.saldoatual, &x.saldoinicialtitular, &x.saldoatualtitular}) *m = valor;
    const finance::FichaCaixa k = finance::fichadocaixa(x);
    confere({{"caixa: saldo inicial", &k.saldoinicial},
             {"caixa: saldo atual", &k.saldoatual},
             {"caixa: saldo inicial titular", &k.saldoinicialtitular},
             {"caixa: saldo atual titular", &k.saldoatualtitular}},
            valor, v.mostra, [](const QString& s) { return Money::parseLocal(s); });
  }
}

// The receipt's amount goes to the book and back: saved as its box shows
// it, it is stored as the amount first typed.
TEST_F(Quantias, AReceiptShowsItsAmountAsAmountsAreShownAndSavesItAgainUnchanged) {
  const db::Connection& bnc6 = key(QStringLiteral("BNC6"));
  for (const auto& v : Valores) {
    const Money valor = quantia(v.valor);
    if (valor <= Money()) continue;  // a receipt of no amount is refused
    SCOPED_TRACE(v.valor);
    finance::FichaRecibo f;
    f.documento = QStringLiteral("77");
    f.recebemos = QStringLiteral("MARIA");
    f.referente = QStringLiteral("RECARGA");
    f.data = QStringLiteral("16/03/2026");
    f.valor = valor.toString();
    ASSERT_EQ(finance::guardarecibo(bnc6, f), finance::RecusaRecibo::Nenhuma);
    const finance::FichaRecibo lido = *finance::lerecibo(bnc6, f.documento);
    EXPECT_EQ(lido.valor, QString::fromLatin1(v.mostra));
    ASSERT_EQ(finance::guardarecibo(bnc6, lido), finance::RecusaRecibo::Nenhuma);
    EXPECT_EQ(db::toMoney(bnc6.scalar(QStringLiteral("SELECT valor FROM recibos WHERE documento = '77'"))), valor);
  }
}

// What the form computes into its boxes shows as a loaded amount does.
TEST_F(Quantias, TheChargesAndTheTotalTheReceivableFormComputesShowTwoDecimals) {
  const struct {
    const char* parcela;
    const char* desconto;
  } casos[] = {{"1.000,00", "53,5"}, {"125,5", ""}, {"2,5", "0"}, {"1.234,567", "0,1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.parcela);
    finance::FichaTitulo f;
    f.atrasos = QStringLiteral("10");
    f.parcela = QString::fromLatin1(c.parcela);
    f.desconto = QString::fromLatin1(c.desconto);
    f.datapagamento = QStringLiteral("22/03/2025");
    finance::encargosdoatraso(f, 0.33, 2);
    finance::totaldoencargos(f);
    for (const QString* caixa : {&f.mora, &f.multa, &f.totalmora, &f.totalapagar}) {
      EXPECT_TRUE(comoquantia(*caixa)) << caixa->toStdString();
    }
    const Money total = finance::valorcaixa(f.parcela) - finance::valorcaixa(f.desconto) + finance::valorcaixa(f.multa) +
                        finance::valorcaixa(f.totalmora);
    EXPECT_EQ(finance::valorcaixa(f.totalapagar), total);
  }
}

}  // namespace
