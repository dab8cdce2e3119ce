#pragma once
// The identification sheet opened offscreen on a fresh database with the
// workshop's, the registers' and the users' tables, a logged user whose
// rights each test sets, and a unit of NOVA HIDRO written in one statement.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "named_order.h"
#include "workshop/forms.h"
#include "workshop/identifica/identifica.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace testfolha {

class Folha : public testsupport::DbTest {
 protected:
  FormHarness h;
  workshop::identifica* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    core::startup().pastadados = h.dataFolder() + u'/';
    h.clock().setNow(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    direitos(true, true);
    f = static_cast<workshop::identifica*>(&h.open(QStringLiteral("identifica")));
  }
  // The rights of the sheet, loaded as its activation loads them.
  void direitos(bool gravar, bool excluir) {
    testsupport::concede(QStringLiteral("identifica"), testsupport::Concessao().gravar(gravar).excluir(excluir));
    security::carregapermissoes(QStringLiteral("identifica"));
  }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  // A saved unit; a null asset number when patrimonio is null. It names
  // the client its order's number leads with when he is registered, none
  // otherwise.
  void unidade(const char* ordem, const char* patrimonio, const char* serie, bool aprovado = true, bool transferido = true) {
    testworkshop::ordemnomeada(bnc4(), QString::fromLatin1(ordem));
    const QString cliente = QString::fromLatin1(ordem).left(5);
    const bool registrado =
        key(QStringLiteral("BNC"))
            .scalar(QStringLiteral("SELECT 1 FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {cliente})
            .isValid();
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO FABRICANTE], [NUMERO NO CLIENTE], "
                                  "[NUMERO DO CLIENTE], [CODIGO EXTINTOR], [MES/ANO FABRICACAO], APROVADO, TRANSFERIDO) "
                                  "VALUES (?, ?, ?, ?, '10025', '03/2019', ?, ?)"),
                   {QString::fromLatin1(ordem), patrimonio ? QVariant(QString::fromLatin1(patrimonio)) : QVariant(),
                    QString::fromLatin1(serie), registrado ? QVariant(cliente) : QVariant(), aprovado, transferido});
  }
  QStringList acoes() { return testsupport::acoesauditadas(QStringLiteral("Identificação do Extintor")); }
};

}  // namespace testfolha
