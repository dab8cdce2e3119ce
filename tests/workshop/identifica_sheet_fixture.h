#pragma once
// The identification sheet open offscreen over the program's tables, for a
// user with every right on it and the services named by the test, the
// clock at 10/06/2024.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "named_order.h"
#include "workshop/forms.h"
#include "workshop/identifica/identifica.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

class IdentificaSheet : public testsupport::DbTest {
 protected:
  FormHarness h;
  workshop::identifica* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    h.clock().setNow(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    testworkshop::clientesdasordens();
    workshop::registerProcedures(db::procedures());
    workshop::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("identifica"));
    servico(QStringLiteral("10025"), QStringLiteral("AG"));
  }
  // A service of capacity 10 L, inspected yearly and tested every 1825
  // days, its charge valid for `carga` days.
  void servico(const QString& codigo, const QString& tipo, const QString& carga = QStringLiteral("365")) {
    registers::FichaServico sv;
    sv.codigo = codigo;
    sv.discriminacao = QStringLiteral("SERVICO ") + tipo;
    sv.capacidade = QStringLiteral("10");
    sv.tipo = tipo;
    sv.unidade = QStringLiteral("L");
    sv.periodoinsp = QStringLiteral("365");
    sv.validadecarga = carga;
    sv.periodoteste = QStringLiteral("1825");
    registers::gravaservico(key(QStringLiteral("BNC")), sv);
  }
  void abre() { f = static_cast<workshop::identifica*>(&h.open(QStringLiteral("identifica"))); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  // Types into an emptied box and leaves it.
  void digita(const QString& campo, const QString& texto) {
    if (auto* caixa = f->findChild<QLineEdit*>(campo)) caixa->clear();
    h.type(campo, texto);
    h.leave();
  }
};
