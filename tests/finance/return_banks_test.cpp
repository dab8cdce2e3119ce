// The returns of Itaú, Bradesco, Santander and Caixa, each line laid at the
// positions the bank's own CNAB 400 return layout gives, for six outcomes:
// settled, confirmed, paid with interest, rejected, written off and
// settled with a discount. Each settles or writes off the right title with
// the right amounts and dates, with the occurrence codes the program
// installs, and posts what the bank paid into the cash book.

#include <gtest/gtest.h>

#include "common/issuing_company.h"
#include "company/schema.h"
#include "finance/cash_registers_record.h"
#include "finance/remittance_kit.h"
#include "finance/return_import_record.h"
#include "finance/return_lines.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/final_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

const QString Empresa = QStringLiteral("11222333000181");

// Where a bank's return detail holds each field (1-based start).
struct LeiauteBanco {
  const char* banco;
  int nosso, largura;  // the our-number and its width as the bank writes it
  // The occurrence codes of the six outcomes: settled, confirmed, rejected, written off.
  const char *liquida, *confirma, *rejeita, *baixa;
};

// Occurrence 109-110, date 111-116, title value 153-165, tariff 176-188,
// discount granted 241-253, interest 267-279 and other credits 280-292 in
// all four; the credit date at 296-301, Caixa's at 294-299.
const LeiauteBanco Bancos[] = {
    {"341", 63, 8, "06", "02", "03", "09"},
    {"237", 71, 11, "06", "02", "03", "09"},
    {"033", 63, 8, "06", "02", "03", "09"},  // seven digits and the modulus-11 digit
    {"104", 63, 11, "21", "01", "99", "02"},
};

struct Desfecho {
  const char* caso;
  int titulo;         // the receivable's TITULO number
  char ocorrencia;    // L settled, C confirmed, R rejected, B written off
  qint64 juros = 0;   // cents
  qint64 desconto = 0;
  bool pago;
  qint64 dinheiro;    // VALOR EM DINHEIRO, cents; 0: none
};

const Desfecho Desfechos[] = {
    {"settled", 101, 'L', 0, 0, true, 15075},
    {"confirmed", 102, 'C', 0, 0, false, 0},
    {"paid with interest", 103, 'L', 320, 0, true, 15075 + 320},
    {"rejected", 104, 'R', 0, 0, false, 0},
    {"written off", 105, 'B', 0, 0, false, 0},
    {"settled with a discount", 106, 'L', 0, 1075, true, 15075 - 1075},
};

class RetornoDosBancos : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      company::declareSchema(s);
      security::declareSchema(s);
    });
    db::fillReferenceData(database(), db::schema().tables());
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QStringLiteral("BANCO");
    f.banco = QStringLiteral("341");
    f.centrocusto = QStringLiteral("3.1");
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    caixa = finance::gravacaixa(bnc(), f, 0, Empresa, true, std::nullopt).codigo;
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }
  QVariant coluna(int titulo, const char* nome) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM [CONTAS A RECEBER] WHERE CODIGO = ?").arg(QLatin1String(nome)),
                        {QString::number(titulo)});
  }
  qint64 caixa = 0;
};

// The our-number as the bank writes it for the receivable's TITULO.
QString nossonumero(const LeiauteBanco& b, int titulo) {
  const QString n = QString::number(titulo);
  if (QLatin1String(b.banco) == QLatin1String("033")) return finance::modulo11(n);
  return n.rightJustified(b.largura, u'0');
}

QString valor(qint64 centavos) { return QString::number(centavos).rightJustified(13, u'0'); }

TEST_F(RetornoDosBancos, EachBankSettlesTheRightTitlesWithTheRightAmountsAndDates) {
  for (const LeiauteBanco& b : Bancos) {
    SCOPED_TRACE(b.banco);
    // The titles the last bank's file settled go too.
    testsupport::escrevefinais(database(), [&] { bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]")); });
    bnc1().execute(QStringLiteral("DELETE FROM caixa"));
    QStringList linhas;
    for (const Desfecho& d : Desfechos) {
      // TITULO as the system writes its slip numbers: eight digits.
      bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, TITULO, cnpj, [NOME CLIENTE], CAIXA, PAGO, [VALOR DESTA PARCELA]) "
                                   "VALUES (?, ?, ?, 'ACME', ?, FALSE, ?)"),
                    {QString::number(d.titulo), QString::number(d.titulo).rightJustified(8, u'0'), Empresa, QString::number(caixa),
                     QVariant::fromValue(Money::fromCents(15075))});
      const char* codigo = d.ocorrencia == 'L' ? b.liquida : d.ocorrencia == 'C' ? b.confirma : d.ocorrencia == 'R' ? b.rejeita : b.baixa;
      linhas << financetest::linharetorno(u'1', int(linhas.size()) + 2,
                                          {{b.nosso, nossonumero(b, d.titulo)}, {109, QLatin1String(codigo)}, {111, QStringLiteral("150324")},
                                           {147, QStringLiteral("100324")}, {153, valor(15075)}, {176, valor(0)}, {241, valor(d.desconto)},
                                           {267, valor(d.juros)}, {280, valor(0)},
                                           {QLatin1String(b.banco) == QLatin1String("104") ? 294 : 296, QStringLiteral("180324")}});
    }
    const finance::ArquivoRetorno a = finance::leretorno(financetest::arquivoretorno(QLatin1String(b.banco), linhas));
    ASSERT_EQ(a.recusa, finance::RecusaRetorno::Nenhuma) << finance::mensagemretorno(a).toStdString();
    finance::PedidoRetorno p;
    p.arquivo = QStringLiteral("/dados/%1.ret").arg(QLatin1String(b.banco));
    p.centrocusto = QStringLiteral("3.1");
    p.lancarnocaixa = true;
    p.cnpj = Empresa;
    const finance::ResultadoRetorno r = finance::aplicaretorno(bnc(), bnc1(), nullptr, a, p);
    EXPECT_EQ(r.totais.liquidados, 3);
    EXPECT_EQ(r.totais.baixados, 1);
    EXPECT_EQ(r.totais.semconta, 0);
    for (const Desfecho& d : Desfechos) {
      SCOPED_TRACE(d.caso);
      EXPECT_EQ(db::toFlag(coluna(d.titulo, "PAGO")), d.pago);
      // The receipt is posted under the title's own code.
      const QString movimento = QString::number(d.titulo);
      const QVariant recebido = bnc1().scalar(QStringLiteral("SELECT VALOR FROM caixa WHERE CODIGO = ?"), {movimento});
      if (d.pago) {
        EXPECT_EQ(db::toMoney(coluna(d.titulo, "VALOR EM DINHEIRO")), Money::fromCents(d.dinheiro));
        EXPECT_EQ(db::toMoney(recebido), Money::fromCents(d.dinheiro));
        // The payment date is the credit date, where each bank gives it.
        EXPECT_EQ(db::toDate(coluna(d.titulo, "DATA DO PAGAMENTO")), QDate(2024, 3, 18));
      } else {
        EXPECT_TRUE(db::isNull(recebido));
        EXPECT_TRUE(db::isNull(coluna(d.titulo, "DATA DO PAGAMENTO")));
      }
      EXPECT_EQ(db::toDate(coluna(d.titulo, "DATAbaixa")), d.ocorrencia == 'B' ? QDate(2024, 3, 15) : QDate());
    }
  }
}

}  // namespace
