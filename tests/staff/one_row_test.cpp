// An employee's mail account saved by two stations at once stands once.

#include <gtest/gtest.h>

#include "registers/schema.h"
#include "staff/employee_record.h"
#include "staff/schema.h"
#include "support/key_turns.h"
#include "support/test_database.h"

namespace {

const testsupport::EscritaDaChave kCasos[] = {
    {"an employee's mail account",
     [](db::ConnectionSet& s) {
       staff::gravacontaemail(s.get(QStringLiteral("BANCMAIL")), 7,
                              {QStringLiteral("ana@modelo.com.br"), QStringLiteral("pop.modelo.com.br"), {}}, {true, true});
     },
     "BANCMAIL", "SELECT COUNT(*) FROM Emails WHERE codigo = '7' AND tipo = 6"},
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
  testsupport::umalinhaporchave(testDatabase(), kCasos, {QStringLiteral("BANCMAIL")});
}
