#include "platform/report/template.h"

#include <gtest/gtest.h>

#include "platform/report/formula.h"
#include "support/qt_print.h"

namespace {

// A template the XML reader cannot read is refused in the user's words,
// with where the reader stopped: never in the reader's English.
TEST(TemplateReading, ABrokenTemplateIsRefusedInTheUsersWords) {
  struct Case {
    const char* xml;
    const char* why;
  } const cases[] = {
      {"<report><page></report>", "o XML está malformado (linha 1, coluna "},
      {"<report>\n<page paper=\"A4\"", "o arquivo termina antes do fim do documento (linha 2, coluna "},
      {"<report title=\"a\" title=\"b\"/>", "o XML está malformado (linha 1, coluna "},
  };
  for (const Case& c : cases) {
    try {
      report::parseTemplate(QByteArray(c.xml), QString());
      ADD_FAILURE() << c.xml << " was read";
    } catch (const report::ReportError& e) {
      const QString text = e.description();
      EXPECT_TRUE(text.startsWith(QStringLiteral("Modelo inválido: ") + QString::fromUtf8(c.why))) << text.toStdString();
      for (const char* english : {"tag", "expected", "premature", "end of", "attribute", "mismatch"})
        EXPECT_FALSE(text.contains(QLatin1String(english), Qt::CaseInsensitive)) << c.xml << ": " << text.toStdString();
    }
  }
}

}  // namespace
