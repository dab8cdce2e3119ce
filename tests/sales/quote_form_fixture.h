#pragma once
// The quote form's tests start from here: the sales, registers and security
// tables, the other areas' tables the form reads on loading and in its
// panels, and the user ANA.

#include <vector>

#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace testsales {

class QuoteFormTest : public testsupport::DbTest {
 protected:
  // Makes those tables and the `extras` a test needs besides.
  void instalaorcamento(std::vector<testsupport::ProgramTable> extras = {}) {
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      sales::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    std::vector<testsupport::ProgramTable> tabelas{{QStringLiteral("ORCAMENTOS"), QStringLiteral("CONDICOES GERAIS")},
                                                   {QStringLiteral("ORCAMENTOS"), QStringLiteral("FATURAR ESTES")},
                                                   {QStringLiteral("mestre3"), QStringLiteral("ORDEM")},
                                                   {QStringLiteral("mestre3"), QStringLiteral("ANDAMENTO")},
                                                   {QStringLiteral("mestre1"), QStringLiteral("CAIXAS")},
                                                   {QStringLiteral("mestre1"), QStringLiteral("autorizados")},
                                                   {QStringLiteral("mestre1"), QStringLiteral("NOTAS")},
                                                   {QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER")}};
    tabelas.insert(tabelas.end(), extras.begin(), extras.end());
    testsupport::installProgramTables(tabelas);
  }
  // A write of another station to ORCAMENTOS.
  void outraestacao(const QString& sql, const db::Params& p) {
    testregistros::outraestacao(testDatabase(), QStringLiteral("BNC7"), sql, p);
  }
};

}  // namespace testsales
