/*
 * Drives the modal address picker through common::pegaemails against a seeded Emails table and
 * checks the semicolon-joined string that comes back. The kind of party travels in
 * common::shared().opcaoform, the party's code as the argument. Because the form runs modally
 * inside that call, the ticking and the Ok click are scripted with expectModal before the call is
 * made.
 */
#include "mail/emailform.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "common/pickers.h"
#include "common/shared.h"
#include "mail/forms.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

class Addresses : public testsupport::DbTest {
 protected:
  FormHarness h;
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("Emails")}});
    // Party 00007 has three rows of kind 1, but the one with a NULL address is never listed, so
    // the tests count 2. The 00008 row would show up if the list ignored the party.
    key(QStringLiteral("BANCMAIL"))
        .execute(QStringLiteral("INSERT INTO Emails (codigo, tipo, email, nome, cargo) VALUES "
                                "('00007', 1, 'Compras@Cliente.com.br', 'MARIA Souza', 'COMPRADORA'), "
                                "('00007', 1, 'fiscal@cliente.com.br', NULL, NULL), "
                                "('00007', 2, 'fornecedor@x.com.br', 'JOSE', NULL), "
                                "('00007', 1, NULL, 'SEM ENDERECO', NULL), "
                                "('00008', 1, 'outro@y.com.br', NULL, NULL)"));
    mail::registerForms(ui::forms());
  }
  // pegaemails with the user ticking the rows given.
  QString escolhe(const char* tipo, QList<int> marcadas, bool ok = true, int esperadas = -1) {
    // Must be set before the form opens. "1X" in the test below gives the same list as "1".
    common::shared().opcaoform = QString::fromLatin1(tipo);
    h.dialogs().expectModal(QStringLiteral("EmailForm")).then([=, this](ui::FormBase& base) {
      h.open(&base);
      auto& f = static_cast<mail::EmailForm&>(base);
      // The default of -1 skips the count check; 0 is a real expectation, an empty list.
      if (esperadas >= 0) {
        EXPECT_EQ(f.ListView1->topLevelItemCount(), esperadas);
      }
      for (int i : marcadas) f.ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
      // With `ok` false the script ends without the click, and pegaemails then gives an empty
      // string whatever was ticked.
      if (ok) h.click(QStringLiteral("CommandXPFree1"));
    });
    return common::pegaemails(QStringLiteral("00007"));
  }
};

TEST_F(Addresses, OkGivesTheTickedAddressesOfThePartysKindInListOrder) {
  common::shared().opcaoform = QStringLiteral("1");
  h.dialogs().expectModal(QStringLiteral("EmailForm")).then([this](ui::FormBase& base) {
    h.open(&base);
    auto& f = static_cast<mail::EmailForm&>(base);
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(0), QStringLiteral("Compras@Cliente.com.br"));
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(1), QStringLiteral("maria souza"));
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(2), QStringLiteral("compradora"));
    EXPECT_EQ(f.ListView1->topLevelItem(1)->text(1), QString());
    // Ticked in reverse, second row first, so the result proves that list order counts and not the
    // order of ticking.
    f.ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
    f.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    h.click(QStringLiteral("CommandXPFree1"));
  });
  EXPECT_EQ(common::pegaemails(QStringLiteral("00007")), QStringLiteral("Compras@Cliente.com.br;fiscal@cliente.com.br"));
  EXPECT_EQ(escolhe("1X", {1}), QStringLiteral("fiscal@cliente.com.br"));
  EXPECT_EQ(escolhe("1", {}), QString());
  EXPECT_EQ(escolhe("2", {0}, true, 1), QStringLiteral("fornecedor@x.com.br"));
  EXPECT_EQ(escolhe("1", {0}, false), QString());  // closed without Ok
  EXPECT_EQ(escolhe("", {}, true, 0), QString());
}

}  // namespace
