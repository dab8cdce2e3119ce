/*
 * Builds on the database test base and leaves every test with the schemas installed, a current
 * user and company set, and one register whose code is kept for later postings. Accounts go
 * straight into their tables by SQL, past the forms' own saving code, so a test can start from a
 * row in whatever state it names. Accounts and registers are reached through BNC, the cash book
 * through BNC1.
 */
#pragma once
// Receivables and payables of one company, an open register LOJA, the
// cash-book tables and the history tables, for the settlement tests.

#include <QDate>
#include <QString>
#include <QVariant>

#include "common/issuing_company.h"
#include "finance/cash_registers_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace financetest {

inline const QString EmpresaBaixa = QStringLiteral("11222333000181");

class Contas : public testsupport::DbTest {
 protected:
  qint64 loja = 0;
  // The register is saved last because its row needs the tables installed above it.
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("saldos")}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = EmpresaBaixa;
    common::empresa().numeroempresas = 1;
    loja = caixa("LOJA", "");
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // Returns the code the save reports, not the "0" put in the form. All four balances start at
  // zero, so a later balance comes from postings alone. An empty `encerramento` leaves the closing
  // date blank, as for LOJA.
  qint64 caixa(const char* descricao, const char* encerramento) {
    finance::FichaCaixa f;
    f.codigo = QStringLiteral("0");
    f.descricao = QString::fromUtf8(descricao);
    f.banco = QStringLiteral("341");
    f.conta = QStringLiteral("1111");
    f.centrocusto = QStringLiteral("3.1");
    f.dataencerramento = QString::fromUtf8(encerramento);
    for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
    return finance::gravacaixa(bnc(), f, 0, EmpresaBaixa, true, std::nullopt).codigo;
  }

  // The defaults give an unpaid account of 100 for ACME, so a test need only name the code and due
  // date. `total` must be text that Money::parse accepts, since its result is dereferenced. `pago`
  // is a QVariant, so a null can be stored as well as a flag.
  struct Conta {
    const char* codigo;
    QDate vencimento;
    const char* total = "100";
    QVariant pago = false;
    const char* filtro = "";
    const char* parte = "00042";
    const char* nome = "ACME";
    const char* titulo = "";
  };
  // A receivable (or a payable) of the company.
  // The client a receivable names is registered first (by his name there).
  void receber(const Conta& c) {
    const QString parte = QString::fromUtf8(c.parte);
    if (!parte.isEmpty() && !registers::lecliente(bnc(), parte)) testsupport::umcliente(parte, QString::fromUtf8(c.nome));
    conta(c, "[CONTAS A RECEBER]", "[CODIGO CLIENTE]", "[NOME CLIENTE]");
  }
  void pagar(const Conta& c) { conta(c, "[CONTAS PAGAR]", "[CODIGO DO CEDENTE]", "[NOME DO CEDENTE]"); }

  // The column name comes without brackets, the table with its own: ("[CONTAS PAGAR]", "P1",
  // "PAGO") reads SELECT [PAGO] FROM [CONTAS PAGAR] for code P1.
  QVariant coluna(const char* tabela, const char* codigo, const char* nome) {
    return bnc().scalar(QStringLiteral("SELECT [%1] FROM %2 WHERE CODIGO = ?").arg(QString::fromUtf8(nome), QString::fromUtf8(tabela)),
                        {QString::fromUtf8(codigo)});
  }
  // Counts the whole book, whatever the register.
  qint64 movimentos() { return db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM caixa"))); }

 private:
  // Table and column names can't be bound as parameters, so they are spliced in, already bracketed
  // by the callers; the values are bound.
  void conta(const Conta& c, const char* tabela, const char* parte, const char* nome) {
    bnc().execute(QStringLiteral("INSERT INTO %1 (CODIGO, cnpj, %2, %3, [DATA VENCIMENTO], [VALOR TOTAL A PAGAR], PAGO, filtro, "
                                 "TITULO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(QLatin1String(tabela), QLatin1String(parte), QLatin1String(nome)),
                  {QString::fromUtf8(c.codigo), EmpresaBaixa, QString::fromUtf8(c.parte), QString::fromUtf8(c.nome),
                   c.vencimento.startOfDay(), QVariant::fromValue(*db::Money::parse(QString::fromLatin1(c.total))), c.pago,
                   QString::fromUtf8(c.filtro), QString::fromUtf8(c.titulo)});
  }
};

}  // namespace financetest
