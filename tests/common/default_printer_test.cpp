#include "common/default_printer.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/form_harness.h"
#include "support/qt_print.h"
#include "support/scripted_shell.h"

namespace {

class DefaultPrinter : public ::testing::Test {
 protected:
  FormHarness h;  // installs a scripted shell
  QStringList printers{QStringLiteral("Laser Escritorio"), QStringLiteral("Matricial"), QStringLiteral("Etiquetas")};
  int listed = 0;  // how often the installed printers were asked for
  common::cSetDfltPrinter::PrinterList list() {
    return [this] {
      ++listed;
      return printers;
    };
  }
};

}  // namespace

TEST_F(DefaultPrinter, ChosenPrinterIsTheRunsUntilRelease) {
  h.shell().setRunPrinter(QStringLiteral("Laser Escritorio"));
  {
    common::cSetDfltPrinter p(list());
    EXPECT_TRUE(p.SetPrinterAsDefault(QStringLiteral("Matricial")));
    EXPECT_EQ(h.shell().runPrinter(), QStringLiteral("Matricial"));
    // The same name again changes nothing and asks nothing.
    listed = 0;
    EXPECT_TRUE(p.SetPrinterAsDefault(QStringLiteral("Matricial")));
    EXPECT_EQ(listed, 0);
    // Another case goes through the route again and finds the printer.
    EXPECT_TRUE(p.SetPrinterAsDefault(QStringLiteral("MATRICIAL")));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(h.shell().runPrinter(), QStringLiteral("Matricial"));
    // Unknown or empty names fail and change nothing.
    EXPECT_FALSE(p.SetPrinterAsDefault(QStringLiteral("Sumiu")));
    EXPECT_FALSE(p.SetPrinterAsDefault(QString()));
    EXPECT_EQ(h.shell().runPrinter(), QStringLiteral("Matricial"));
    // The quote form's pattern: switch, print, switch back.
    EXPECT_TRUE(p.SetPrinterAsDefault(QStringLiteral("Etiquetas")));
    h.shell().printLines({QStringLiteral("orçamento")});
    EXPECT_TRUE(p.SetPrinterAsDefault(QStringLiteral("Laser Escritorio")));
    ASSERT_EQ(h.shell().printed().size(), 1);
    EXPECT_EQ(h.shell().printed()[0].printer, QStringLiteral("Etiquetas"));
    EXPECT_TRUE(p.SetPrinterAsDefault(QStringLiteral("Matricial")));
  }
  EXPECT_EQ(h.shell().runPrinter(), QStringLiteral("Laser Escritorio"));
}

TEST_F(DefaultPrinter, ReleaseAfterFailuresOrWithoutAPrinterChangesNothing) {
  h.shell().setRunPrinter(QStringLiteral("Laser Escritorio"));
  {
    common::cSetDfltPrinter p(list());
    EXPECT_FALSE(p.SetPrinterAsDefault(QStringLiteral("Sumiu")));
    h.shell().setRunPrinter(QStringLiteral("Etiquetas"));  // chosen elsewhere meanwhile
  }
  EXPECT_EQ(h.shell().runPrinter(), QStringLiteral("Etiquetas"));

  // No printer at creation: an empty name is the current one; release restores nothing.
  h.shell().setRunPrinter(QString());
  {
    common::cSetDfltPrinter p(list());
    EXPECT_TRUE(p.SetPrinterAsDefault(QString()));
    EXPECT_TRUE(p.SetPrinterAsDefault(QStringLiteral("Matricial")));
  }
  EXPECT_EQ(h.shell().runPrinter(), QStringLiteral("Matricial"));

  // No printers installed at all.
  printers.clear();
  h.shell().setRunPrinter(QStringLiteral("Matricial"));
  common::cSetDfltPrinter p(list());
  EXPECT_FALSE(p.SetPrinterAsDefault(QStringLiteral("Etiquetas")));
  EXPECT_TRUE(p.SetPrinterAsDefault(QStringLiteral("Matricial")));
}
