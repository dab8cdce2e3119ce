/*
 * Builds the state a counter-sale test starts from and gives short ways to add sales, lines and
 * clients to it. SetUp installs the schemas first, then fills the global user and company, and
 * after them inserts the register, because its row takes the company's cnpj. The code that insert
 * returns makes the text cabecalho() puts in the header, so a sale from novavenda() refers to that
 * register, and linha() needs the code novavenda() gave back. conta() and fechada() read by plain
 * SQL, so a check does not lean on the record code behind the sale.
 */
#pragma once
// The counter sale on a fresh database: the sales, registers, money and
// workshop tables, one open cash register (3.1 its cost centre), a logged
// user whose rights on "balcao" each test grants, and helpers to save a
// sale through its record code.

#include <gtest/gtest.h>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"
#include "sales/forms.h"
#include "sales/procedures.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/schema.h"

namespace testbalcao {

class Balcao : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  qint64 caixa = 0;
  QString entrada;  // the register as the list shows it

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      company::declareSchema(sc);
      security::declareSchema(sc);
      finance::declareSchema(sc);
      workshop::declareSchema(sc);
      sales::declareSchema(sc);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    // Both balances start at zero, so a test can compare the balance after a closing with the
    // posted amount itself. RETURNING gives the generated code; register 1 would be listed as
    // "1-LOJA".
    caixa = db::toInteger(bnc().scalar(QStringLiteral("INSERT INTO caixas (Descricao, [Centro de custo], [Saldo Atual titular], "
                                                      "[saldo Atual], cnpj) VALUES ('LOJA', '3.1', 0, 0, ?) RETURNING codigo"),
                                       {common::empresa().cnpjempresa}));
    entrada = QString::number(caixa) + QStringLiteral("-LOJA");
    direitos(true, true);
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // The user's rights on the form, loaded as its activation loads them.
  void direitos(bool gravar, bool excluir, bool consultar = true) {
    // Granting and loading go together, so a test that calls this with the form already open
    // changes what the form's next action may do.
    testsupport::concede(QStringLiteral("balcao"), testsupport::Concessao().gravar(gravar).excluir(excluir).consultar(consultar));
    security::carregapermissoes(QStringLiteral("balcao"));
  }

  // Returned by value, so a test can change a field or two before saving. The cash amount is text
  // with a decimal comma, and the browsing test expects the same "25,50" on the form.
  sales::CabecalhoVenda cabecalho() {
    sales::CabecalhoVenda c;
    c.codigocliente = QStringLiteral("00007");
    c.cliente = QStringLiteral("JOSE DA SILVA");
    c.datavenda = QStringLiteral("10/03/2026");
    c.caixa = entrada;
    c.emdinheiro = QStringLiteral("25,50");
    return c;
  }
  // A new sale saved through the record code: its code.
  qint64 novavenda(const sales::CabecalhoVenda& c) { return sales::gravavenda(bnc(), 0, c, QDate(2026, 12, 21), true).codigo; }
  qint64 novavenda() { return novavenda(cabecalho()); }
  // ASSERT_EQ leaves this helper and not the calling test, so a refused line is reported but the
  // test runs on. The description follows from the code: "ABC12" gives "ITEM ABC12".
  void linha(qint64 venda, const char* servico, const char* quantidade, double unitario, double desconto = 0) {
    sales::LinhaVenda l;
    l.servico = QString::fromLatin1(servico);
    l.descricao = QStringLiteral("ITEM ") + l.servico;
    l.quantidade = QString::fromLatin1(quantidade);
    l.unitario = db::Money::fromDouble(unitario);
    l.desconto = desconto;
    ASSERT_EQ(sales::gravalinha(bnc(), venda, l, true, true), sales::GravacaoLinhaVenda::Gravada);
  }
  int conta(const char* chave, const QString& sql, const QVariantList& v = {}) {
    return int(db::toInteger(key(QString::fromLatin1(chave)).scalar(sql, v)));
  }
  bool fechada(qint64 venda) {
    return db::toFlag(bnc().scalar(QStringLiteral("SELECT FECHADA FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?"), {venda}));
  }
  // A client saved through the client register's record code.
  void cliente(const QString& codigo, const QString& nome, const QString& endereco) {
    // The client-lookup test compares the form with these fixed values, so a change here has to be
    // made there too.
    registers::FichaCliente f;
    f.codigo = codigo;
    f.cliente = nome;
    f.endereco = endereco;
    f.bairro = QStringLiteral("CENTRO");
    f.cidade = QStringLiteral("SANTOS");
    f.estado = QStringLiteral("SP");
    f.cep = QStringLiteral("11010-000");
    f.ddd = QStringLiteral("13");
    f.telefone = QStringLiteral("3222-1111");
    db::RecordSet rs;
    int passo = 0;
    // The rights are passed in full here, whatever direitos() last granted the user.
    ASSERT_EQ(registers::gravacliente(bnc(), rs, registers::colunasdaficha(f), security::Direitos{true, true, true, true, true},
                                      {}, passo)
                  .recusa,
              registers::RecusaGravacao::Nenhuma);
  }
};

}  // namespace testbalcao
