#include "common/mail_address.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QListWidget>

#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

QStringList items(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

}  // namespace

TEST(Validaemails, EveryEntryNeedsOneAtSignAndADot) {
  struct Case {
    const char* list;
    bool valid;
  } cases[] = {
      {"ana@extintores.com.br", true},
      {"ana.silva@localhost", true},  // the only "." before the at sign
      {"ana@x.com;bia@y.com", true},
      {" ana@x.com ; bia@y.com", true},  // spaces are part of the address
      {"", true},
      {"ana@@x.com", false},
      {"ana@x@y.com", false},
      {"ana.x.com", false},
      {"ana@xcom", false},
      {"ana@x.com;", false},
      {"ana@x.com;;bia@y.com", false},
      {";", false},
  };
  for (const Case& c : cases) EXPECT_EQ(common::validaemails(QString::fromUtf8(c.list)), c.valid) << c.list;
}

TEST(Listadominios, SplitsRecipientsAndListsDistinctDomains) {
  testsupport::resetProgramState();
  QListWidget List1;
  List1.addItem(QStringLiteral("old"));
  struct Case {
    const char* list;
    QStringList destinatarios;
    QStringList domains;
  } cases[] = {
      {"a@x.com;b@x.com;c@y.com", {"a@x.com", "b@x.com", "c@y.com", ""}, {"x.com", "y.com", ""}},
      {"a@x.com", {"a@x.com", ""}, {"x.com", ""}},
      {"", {"", ""}, {""}},
      {"a@X.com;b@x.com;", {"a@X.com", "b@x.com", ""}, {"X.com", "x.com", ""}},  // compared exactly
      {"a@x.com;  ", {"a@x.com", "  "}, {"x.com", "  "}},
      {"a@x.com; b@y.com  ", {"a@x.com", " b@y.com  ", ""}, {"x.com", "y.com  ", ""}},
      {"semarroba;a@x.com", {"semarroba", "a@x.com", ""}, {"semarroba", "x.com", ""}},
      {";a@x.com", {"", "a@x.com", ""}, {"", "x.com"}},  // an empty domain first takes the empty item's place
  };
  for (const Case& c : cases) {
    common::listadominios(QString::fromUtf8(c.list), &List1);
    EXPECT_EQ(common::shared().destinatarios, c.destinatarios) << c.list;
    EXPECT_EQ(items(List1), c.domains) << c.list;
  }
}

TEST(Listadominios, FillsTheComposersList) {
  FormHarness h;
  testsupport::resetProgramState();
  // Without the composer loaded only the recipients are split.
  common::listadominios(QStringLiteral("a@x.com"));
  EXPECT_EQ(common::shared().destinatarios, QStringList({"a@x.com", ""}));

  ui::forms().registerForm(QStringLiteral("FrmMain"), [] {
    auto f = std::make_unique<ui::FormBase>(QStringLiteral("FrmMain"));
    (new QListWidget(f.get()))->setObjectName(QStringLiteral("List1"));
    return f;
  });
  ui::FormBase* composer = ui::forms().get(QStringLiteral("FrmMain"));
  common::listadominios(QStringLiteral("a@x.com;b@y.com"));
  EXPECT_EQ(items(*composer->findChild<QListWidget*>(QStringLiteral("List1"))), QStringList({"x.com", "y.com", ""}));
}

TEST(Retiraaspas, RemovesQuotesAndBars) {
  EXPECT_EQ(common::retiraaspas(QStringLiteral("'\"|''\"\"||")), QString());
  EXPECT_EQ(common::retiraaspas(QStringLiteral("D'ÁGUA \"12\" | A;B,C.(D)")), QStringLiteral("DÁGUA 12  A;B,C.(D)"));
  EXPECT_EQ(common::retiraaspas(QString()), QString());
  const QString longText = QStringLiteral("ab'|").repeated(100000);
  EXPECT_EQ(common::retiraaspas(longText), QStringLiteral("ab").repeated(100000));
}

TEST(HostNames, ThisComputersName) {
  char buffer[256] = {};
  ASSERT_EQ(::gethostname(buffer, sizeof buffer - 1), 0);
  const QString expected = QString::fromLocal8Bit(buffer);
  EXPECT_EQ(common::pegacomputador(), expected);
  EXPECT_TRUE(common::iniciawinsock());
  common::encerrawinsock();
  const QString host = common::peganomehost();
  EXPECT_EQ(host, expected);
  EXPECT_FALSE(host.contains(QChar(0)));
}
