/*
 * Prepares the ground on which both the record tests and the form tests run. SetUp goes from the
 * base class's database to the user, the clock and the tables, then to the folders, the forms and
 * the rights. After that a test either calls the sales functions directly on a key() connection or
 * opens the form with abre(), which must come before sai() or any use of f. The helpers conta,
 * codigos and emails ask the database anew on each call, so they show what was stored and not what
 * the form displays.
 */
#pragma once
// The salesman register on a fresh database holding the tables it reads
// and writes, with a logged user whose rights on the register each test
// grants, a data folder of its own, and salesmen saved through the record.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "common/keys.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "sales/forms.h"
#include "sales/vendedor_record.h"
#include "sales/vendedores/vendedores.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace testvendedores {

class Vendedores : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  // Null until abre() has run; the harness gives out the form and this pointer only refers to it.
  sales::Vendedores* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Today is fixed at 21/12/2026, 15:00, so expected dates and periods can be written as
    // constants.
    h.clock().setNow(QDateTime(QDate(2026, 12, 21), QTime(15, 0)));
    // Pairs of database and table; a test that touches a further table has to have it added here.
    testsupport::installProgramTables({{"mestre1", "VENDEDOR"},
                                       {"mestre4", "VENDEDOR"},
                                       {"mestre4", "produto vendedor"},
                                       {"mestre1", "NOTAS"},
                                       {"mestre1", "NOTAS1"},
                                       {"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "SERVICOS"},
                                       {"mestre1", "COMISSOES DE VENDA"},
                                       {"ORCAMENTOS", "ORCAMENTOS ENVIADOS"},
                                       {"EMAILS", "Emails"},
                                       {"EMAILS", "EMAIL ENVIADO"},
                                       {"EMAILS", "EMAIL RECEBIDO"},
                                       {"EMAILS", "ANEXOS"},
                                       {"mestre5", "CONSENSO"},
                                       {"mestre5", "eventos"},
                                       {"SENHAS", "controlsenha"}});
    // The slash is added here because paths are built by plain joining: the data folder, then
    // documentos/, then the rest.
    core::startup().pastadados = h.dataFolder() + u'/';
    core::startup().pastadocumentos = QStringLiteral("documentos/");
    sales::registerForms(ui::forms());
    direitos(true, true, true);
  }

  // The user's rights on the register, as its activation loads them.
  void direitos(bool gravar, bool excluir, bool consultar) {
    // The grant is stored first and then loaded. Tests call this again with the form open to take
    // a right away in the middle of a test.
    testsupport::concede(QStringLiteral("Vendedores"),
                         testsupport::Concessao().gravar(gravar).excluir(excluir).consultar(consultar));
    security::carregapermissoes(QStringLiteral("Vendedores"));
  }

  sales::Vendedores& abre() {
    // The cast is not checked; it relies on registerForms having put this class under that name.
    f = static_cast<sales::Vendedores*>(&h.open(QStringLiteral("Vendedores")));
    return *f;
  }

  // A salesman saved through the record; his code.
  QString vendedor(const QString& codigo, const QString& nome, std::function<void(sales::FichaVendedor&)> ajuste = {}) {
    sales::FichaVendedor v;
    v.codigo = codigo;
    v.nome = nome;
    if (ajuste) ajuste(v);
    db::RecordSet rs;
    // Full rights are passed directly, so a test can prepare salesmen even after it took the
    // user's own right to save.
    return sales::gravavendedor(key(QStringLiteral("BNC")), rs, v, security::Direitos{true, true, true, true, true}).codigo;
  }

  // Leaves box i after writing the text into it.
  QString sai(int i, const QString& texto) {
    // The handler is called directly, so the box does not need the keyboard focus.
    f->escreve(i, texto);
    f->t_LostFocus(i);
    return f->texto(i);
  }

  int conta(const char* chave, const QString& sql, const QVariantList& v = {}) {
    return int(key(QString::fromLatin1(chave)).scalar(sql, v).toLongLong());
  }
  QStringList codigos(const char* chave = "BNC") {
    const db::RecordSet rs =
        key(QString::fromLatin1(chave))
            .query(QStringLiteral("SELECT [CODIGO DO VENDEDOR] FROM VENDEDOR ORDER BY [CODIGO DO VENDEDOR]"));
    QStringList l;
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString();
    return l;
  }
  QStringList emails(const QString& codigo) {
    const db::RecordSet rs =
        key(QStringLiteral("BANCMAIL"))
            .query(QStringLiteral("SELECT email FROM [Emails] WHERE CODIGO = ? AND tipo = 3 ORDER BY email"), {codigo});
    QStringList l;
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 0).toString();
    return l;
  }
};

}  // namespace testvendedores
