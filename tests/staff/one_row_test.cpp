// An employee's mail account, and a vehicle's opening of the day, saved by
// two stations at once stand once.

#include <gtest/gtest.h>

#include "registers/schema.h"
#include "staff/employee_record.h"
#include "staff/schema.h"
#include "staff/vehicle_log_record.h"
#include "support/key_turns.h"
#include "support/test_database.h"

namespace {

// Each entry pairs a save with the database key it writes to and a query counting the rows that
// save should leave. The fixture installs the tables of both registers, and the one test hands the
// whole table to umalinhaporchave with the keys involved. A new case needs its save, key and count
// to agree on the same values, and its key added to the test's list if it is not there yet.
const testsupport::EscritaDaChave kCasos[] = {
    {"an employee's mail account",
     [](db::ConnectionSet& s) {
       staff::gravacontaemail(s.get(QStringLiteral("BANCMAIL")), 7,
                              {QStringLiteral("ana@modelo.com.br"), QStringLiteral("pop.modelo.com.br"), {}}, {true, true});
     },
     "BANCMAIL", "SELECT COUNT(*) FROM Emails WHERE codigo = '7' AND tipo = 6"},
    {"a vehicle's opening of the day",
     [](db::ConnectionSet& s) {
       staff::Abastecimento a;
       a.VEICULOS = QStringLiteral("FIORINO ABC1234");
       a.MOTORISTA = QStringLiteral("RUI");
       a.data = QDate(2015, 3, 10);
       // Only the opening is given; fecha and km stay unset, which is why the count looks for KM
       // RODADOS = 0.
       a.abre = 1000;
       staff::gravaabastecimento(s.get(QStringLiteral("BNC5")), a, a.data);
     },
     "BNC5", "SELECT COUNT(*) FROM ABASTECIMENTO WHERE VEICULOS = 'FIORINO ABC1234' AND [KM RODADOS] = 0"},
};

class ContaDeEmail : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      staff::declareSchema(s);
    });
  }
};

}  // namespace

TEST_F(ContaDeEmail, AnAccountStationsSaveAtOnceIsStoredOnce) {
  testsupport::umalinhaporchave(testDatabase(), kCasos, {QStringLiteral("BANCMAIL"), QStringLiteral("BNC5")});
}
