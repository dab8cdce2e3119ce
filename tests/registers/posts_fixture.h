/*
 * Prepares a database for tests of the post register and gives them short ways to fill it and read
 * it back. SetUp creates the tables, names the logged user, registers the forms and grants the
 * rights, in that order. A test then saves posts through the record code, adds orders and products
 * by direct SQL, opens the form if it needs it, and checks single columns or row counts. The free
 * function finds its connections by name, so it is meant to be called once SetUp has run.
 */
#pragma once
// The posts register's fixture: a test database with the register's
// tables, the form registered, and posts, orders and products made for it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/cadastro1/cadastro1.h"
#include "registers/forms.h"
#include "registers/post_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace postos {

using registers::FichaPosto;

// A post saved by its record, with a name and the adjustments given.
inline void umposto(const QString& codigo, const QString& nome, const std::function<void(FichaPosto&)>& ajuste = {}) {
  FichaPosto f;
  f.codigo = codigo;
  f.cliente = nome;
  // The adjustment runs after code and name are set, so it can override them too. The test is
  // needed because the default is an empty std::function, and calling one throws.
  if (ajuste) ajuste(f);
  // The record set and step counter are fresh for each call and dropped on return, so one save
  // passes nothing to the next.
  db::RecordSet rs;
  int passo = 0;
  registers::gravaposto(db::connections().get(QStringLiteral("BNC5")), db::connections().get(QStringLiteral("BNC")), rs, f, passo);
}

class Postos : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    // The override replaces the base set-up, so it must be called by hand.
    DbTest::SetUp();
    // Set before the rights below, since direitos passes on a form name but no user.
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
    });
    testsupport::installProgramTables(
        {{"mestre4", "DADOS PEDIDOS"}, {"mestre4", "REGIOES"}, {"mestre1", "VENDEDOR"}, {"mestre4", "CHEQUES"}});
    registers::registerForms(ui::forms());
    direitos(true, true);
  }

  // Grants first and loads second, so that the load finds the new grant. A test calls it again to
  // narrow the rights SetUp gave. Change, consult and print stay off in either case.
  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("cadastro1"),
                         testsupport::Concessao().gravar(gravar).alterar(false).excluir(excluir).consultar(false).imprimir(false));
    security::carregapermissoes(QStringLiteral("cadastro1"));
  }

  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  // A column name cannot be a bound parameter, so it is placed in the SQL text, while the post's
  // code is bound.
  QVariant coluna(const char* posto, const char* nome) {
    return bnc5().scalar(QStringLiteral("SELECT [%1] FROM [CADASTRO DE POSTOS] WHERE [CODIGO DO CLIENTE] = ?")
                             .arg(QString::fromUtf8(nome)),
                         {QString::fromLatin1(posto)});
  }
  // The caller names the key column because it differs by table: orders hold the post in NUMERO DO
  // CLIENTE, products in CODIGO DO CLIENTE.
  qint64 conta(const char* tabela, const char* coluna, const char* posto) {
    return db::toInteger(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ?")
                                           .arg(QString::fromUtf8(tabela), QString::fromUtf8(coluna)),
                                       {QString::fromLatin1(posto)}));
  }
  // A closed order, as the closing writes it: a final row.
  void umpedido(const char* posto, const char* numero, const QDate& emissao = {}, double valor = 0, bool fechado = true) {
    // CODIGO is post, number and year run together: post 00001 with number 0007 gives 00001000726.
    // An invalid date and a zero value are stored as NULL, so the defaults make an order without
    // either. Passing fechado as false makes an open one.
    bnc5().execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [NUMERO DO CLIENTE], NUMERO, ANO, [DATADE EMISSAO], "
                                  "[VALOR DO PEDIDO], [PEDIDO FECHADO]) VALUES (?, ?, ?, '26', ?, ?, ?)"),
                   {QString::fromLatin1(posto) + QString::fromLatin1(numero) + QStringLiteral("26"), QString::fromLatin1(posto),
                    QString::fromLatin1(numero), emissao.isValid() ? QVariant(emissao) : QVariant(), valor != 0 ? QVariant(valor) : QVariant(),
                    fechado});
  }
  // The product code is fixed at 00001, so a second call for the same post repeats the same pair.
  void umproduto(const char* posto) {
    bnc5().execute(QStringLiteral("INSERT INTO [PRODUTOS DOS POSTOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO]) VALUES (?, '00001')"),
                   {QString::fromLatin1(posto)});
  }
  // The cast is unchecked and holds only while the name cadastro1 is registered to this class.
  registers::cadastro1& abre() { return static_cast<registers::cadastro1&>(h.open(QStringLiteral("cadastro1"))); }
};

}  // namespace postos
