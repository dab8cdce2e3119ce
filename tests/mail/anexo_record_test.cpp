// ANEXAEMAIL records an imported mail's attachment once, with the mail's
// date and party kind, however often the import runs.

#include "mail/anexo_record.h"

#include <gtest/gtest.h>

#include "common/executaprocedure.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

// Runs the attachment-recording procedure against a test database and reads the resulting row
// back. SetUp installs the ANEXOS table and then registers the mail procedures, since the test
// first reaches ANEXAEMAIL by its name through executaprocedure and only afterwards through the
// plain function.
class Anexo : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")}});
    mail::registerProcedures(db::procedures());
  }
};

TEST_F(Anexo, ARepeatedCallRecordsTheAttachmentOnceWithItsDateAndKind) {
  const QDateTime quando(QDate(2024, 3, 10), QTime(14, 5));
  const common::ProcedureValues valores{QStringLiteral("ENTRY1"), QStringLiteral("/d/recebidos/ENTRY1/pedido.pdf"),
                                        QStringLiteral("pedido.pdf"), 1, quando, QStringLiteral("bob@x.com")};
  // The repeat has to succeed as well: it returns true and adds no row, as the count of 1 below
  // shows.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(common::executaprocedure(QStringLiteral("BANCMAIL"), QStringLiteral("ANEXAEMAIL"), valores));
  const db::RecordSet r = key(QStringLiteral("BANCMAIL")).query(QStringLiteral("SELECT idmail, nome, anexo, dataemail, tipo FROM ANEXOS"));
  ASSERT_EQ(r.count(), 1);
  EXPECT_EQ(r.valueAt(0, 1).toString(), QStringLiteral("pedido.pdf"));
  EXPECT_EQ(r.valueAt(0, 3).toDateTime(), quando);
  EXPECT_EQ(r.valueAt(0, 4).toInt(), 1);
  // A second file of the same ENTRY1 is accepted too. This direct call takes five values after the
  // connection, without the address that ends the list above.
  EXPECT_TRUE(mail::anexaemail(key(QStringLiteral("BANCMAIL")), QStringLiteral("ENTRY1"), QStringLiteral("/d/outro.pdf"),
                               QStringLiteral("outro.pdf"), 1, quando));
}

}  // namespace
