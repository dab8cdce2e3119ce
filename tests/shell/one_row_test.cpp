// One row per user of the help switch and of the tips mark, however many
// stations write them at once; a user's switch stored twice by an earlier
// version keeps the row the login read.

#include <gtest/gtest.h>

#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "shell/help_record.h"
#include "shell/schema.h"
#include "support/key_turns.h"
#include "support/test_database.h"

namespace {

const testsupport::EscritaDaChave kCasos[] = {
    {"a user's help switch",
     [](db::ConnectionSet& s) { shell::gravaajuda(s.get(QStringLiteral("BNC2")), QStringLiteral("ANA"), false); }, "BNC2",
     "SELECT COUNT(*) FROM EXIBIR WHERE usuario = 'ANA'"},
    {"a user's wish for no tips",
     [](db::ConnectionSet& s) { shell::marcasemdicas(s.get(QStringLiteral("BNC2")), QStringLiteral("ANA")); }, "BNC2",
     "SELECT COUNT(*) FROM DICAS WHERE dica = 'ANA'"},
};

class UmaLinhaPorUsuario : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(shell::declareSchema);
  }
};

}  // namespace

TEST_F(UmaLinhaPorUsuario, AUsersRowStationsWriteAtOnceIsStoredOnce) {
  testsupport::umalinhaporchave(testDatabase(), kCasos, {QStringLiteral("BNC2")});
}

TEST_F(UmaLinhaPorUsuario, AHelpSwitchStoredTwiceKeepsTheFirstRow) {
  const db::TableDef& t = db::declaredTable(QStringLiteral("mestre5"), QStringLiteral("EXIBIR"));
  testsupport::semchaveunica(database(), t);
  const db::Connection& bnc2 = key(QStringLiteral("BNC2"));
  bnc2.execute(QStringLiteral("INSERT INTO EXIBIR (exibir, usuario) VALUES (FALSE, 'ANA'), (TRUE, 'ana'), (TRUE, 'BIA')"));
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {&t});
    db::RecordSet rs = bnc2.query(QStringLiteral("SELECT exibir FROM EXIBIR WHERE usuario = 'ANA'"));
    ASSERT_EQ(rs.count(), 1);
    EXPECT_FALSE(rs[0].toBool());
    EXPECT_EQ(bnc2.scalar(QStringLiteral("SELECT COUNT(*) FROM EXIBIR")).toInt(), 2);
  }
}
