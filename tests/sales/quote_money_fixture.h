/*
 * Sets up a database, a signed-in user and the shared settings, then drives the quote form on top
 * of them. SetUp declares the tables before it inserts rows, and registers the forms so that they
 * can be opened by name. It grants no rights and opens no form: a test calls abre for that, once,
 * before it uses f. The remaining helpers go straight to the BNC and BNC7 databases, so a test can
 * prepare or count rows without passing through the form.
 */
#pragma once
// The quote form with what its money road reads: the client 00001 and its
// quote 0000124001 of 150,00, an open cash register, a cost centre and the
// cash switch of the settings on.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "sales/forms.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace testsales {

// Client, year and sequence joined: 00001 + 24 + 001. The fields abre fills must keep adding up to
// this number.
inline const QString kOrcamento = QStringLiteral("0000124001");

class DinheiroOrcamento : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Null until abre runs; it points at the form h opened.
  sales::avulsos* f = nullptr;
  qint64 caixa = 0;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The fixed date falls in 2024, in step with the 24 inside the quote number.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      sales::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
      finance::declareSchema(s);
      company::declareSchema(s);
    });
    testsupport::installProgramTables(
        {{"ORCAMENTOS", "CONDICOES GERAIS"}, {"ORCAMENTOS", "FATURAR ESTES"}, {"mestre3", "ORDEM"}, {"mestre1", "NOTAS"}});
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    common::configuracoes().configuracao[35] = true;
    testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME LTDA"), [](registers::FichaCliente& c) {
      c.endereco = QStringLiteral("RUA DAS ACACIAS");
      c.numero = QStringLiteral("10");
      c.bairro = QStringLiteral("CENTRO");
      c.cidade = QStringLiteral("SANTOS");
      c.estado = QStringLiteral("SP");
      c.cep = QStringLiteral("11000-000");
      c.cnpj = QStringLiteral("22.333.444/0001-05");
      c.ddd = QStringLiteral("13");
      c.telefone = QStringLiteral("3222-1000");
      c.email = QStringLiteral("compras@acme.com.br");
    });
    // The register takes the company's cnpj, so that must be set earlier. RETURNING hands back the
    // new code in the same statement, and both balances start at zero.
    caixa = db::toInteger(
        key(QStringLiteral("BNC"))
            .scalar(QStringLiteral(
                        "INSERT INTO caixas (Descricao, [Saldo Atual titular], [saldo Atual], cnpj) VALUES ('LOJA', 0, 0, ?) "
                        "RETURNING codigo"),
                    {common::empresa().cnpjempresa}));
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [SECCAO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, CODIGO, [HISTÓRICO]) VALUES "
                                "('3', '3.1', '3.1.1', 'VENDAS'), ('3', '3.1', '3.1.2', 'SERVICOS')"));
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  // The statement is read as UTF-8, so it may name accented columns such as [HISTÓRICO]; the
  // database key is read as Latin-1 and should stay plain.
  qint64 conta(const char* chave, const char* sql, const db::Params& p = {}) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(QString::fromUtf8(sql), p));
  }
  // The quote's sent-log row, with its purpose.
  void enviado(const QVariant& finalidade) {
    // Client and value are fixed to match the quote, 00001 and 150; only the purpose varies
    // between calls.
    bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, [CODIGO CLIENTE], [VALOR TOTAL], finalidade) "
                                  "VALUES (?, '00001', 150, ?)"),
                   {kOrcamento, finalidade});
  }

  // The form on quote 0000124001, with the user's rights on it.
  sales::avulsos& abre(bool gravar = true, bool imprimir = true) {
    // The rights are written before the form opens, so they are already in place when it loads and
    // activates.
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().gravar(gravar).imprimir(imprimir));
    f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
    f->t[0]->setText(QStringLiteral("00001"));
    f->t[5]->setText(QStringLiteral("ACME LTDA"));
    f->List2->setCurrentText(QStringLiteral("24"));
    // The year goes both into the list and into the shared state; change the two together.
    common::shared().anoorcamento = QStringLiteral("24");
    f->lis->setCurrentRow(998);  // "001"
    // The total is typed straight into its box, since this fixture writes no quote lines that
    // could add up to it.
    f->TOTAL->setText(QStringLiteral("150,00"));
    return *f;
  }
};

}  // namespace testsales
