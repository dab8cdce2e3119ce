// A fresh database with the tables of the users and company areas, the
// company forms registered and a logged user whose rights a test grants.
#pragma once

#include <QStringList>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/forms.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

class CompanyTest : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      security::declareSchema(s);
      company::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    company::registerForms(ui::forms());
  }
  // The logged user's rights on a form, as the rights editor stores them.
  void concede(const QString& form, bool gravar, bool alterar, bool excluir) {
    testsupport::concede(
        form,
        testsupport::Concessao().gravar(gravar).alterar(alterar).excluir(excluir).consultar(false).imprimir(false).item(form));
  }
  qint64 conta(const QString& chave, const QString& sql, const db::Params& p = {}) {
    return db::toInteger(key(chave).scalar(sql, p));
  }
  // The actions of the audit rows, oldest first.
  QStringList eventos() {
    QStringList acoes;
    db::RecordSet rs = key(QStringLiteral("logevento")).query(QStringLiteral("SELECT acao FROM eventos ORDER BY data"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) acoes << rs[0].text();
    return acoes;
  }
};
