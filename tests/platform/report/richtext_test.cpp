// The rich-text item: stored HTML printed formatted (its words as text, its
// bold in a bold font, never its tags), growing its band to the height the
// text takes, and exported to Word as a picture.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/installer.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "support/test_database.h"

namespace {

class TextoRico : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre2"), QStringLiteral("TEXTOS AMOSTRA"))
          .col(QStringLiteral("ORDEM"), db::ColumnType::Int32)
          .col(QStringLiteral("TEXTO"), db::ColumnType::Memo);
    });
    QFile f(dir.filePath(QStringLiteral("textos.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<report title="Textos">
      <data connection="BNC3"><table alias="T" source="mestre2.[TEXTOS AMOSTRA]"/><sort field="{T.ORDEM}"/></data>
      <detail height="5"><richtext x="0" y="0" w="120" h="5" size="10" grow="true" expr="{T.TEXTO}"/></detail>
      <reportFooter height="6"><text x="0" y="0" w="40" h="6">FIM DO TEXTO</text></reportFooter></report>)");
  }
  void texto(int ordem, const QVariant& html) {
    key(QStringLiteral("BNC3"))
        .execute(QStringLiteral("INSERT INTO [TEXTOS AMOSTRA] (ORDEM, TEXTO) VALUES (?, ?)"), {ordem, html});
  }
  report::Document render() { return report::Report::open(dir.filePath(QStringLiteral("textos.xml")))->render(); }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(TextoRico, TheHtmlPrintsFormattedAndTheBandTakesItsHeight) {
  QString html = QStringLiteral("<p>Proposta <b>CONDICOES ESPECIAIS</b> de <i>recarga</i> &amp; teste</p>");
  for (int i = 1; i <= 12; ++i) html += QStringLiteral("<p>linha %1 do cabecalho</p>").arg(i);
  texto(1, html);
  texto(2, QVariant());  // a quote without a header text prints nothing for it
  const report::Document doc = render();
  ASSERT_EQ(doc.pageCount(), 1);
  const report::PageItem* rico = nullptr;
  const report::PageItem* fim = nullptr;
  int ricos = 0;
  for (const report::PageItem& it : doc.pages[0].items) {
    if (it.kind == report::PageItem::RichText) {
      rico = &it;
      ++ricos;
    }
    if (it.text == QLatin1String("FIM DO TEXTO")) fim = &it;
  }
  ASSERT_NE(rico, nullptr);
  ASSERT_NE(fim, nullptr);
  EXPECT_EQ(ricos, 1);
  // Thirteen lines of 10 points lie well beyond the 5 mm the band was drawn
  // with, and what follows starts below them.
  EXPECT_GT(rico->rect.height(), 13 * 10.0);
  EXPECT_GE(fim->rect.top(), rico->rect.bottom() - 0.01);
  EXPECT_TRUE(doc.pageText(0).contains(QLatin1String("Proposta CONDICOES ESPECIAIS de recarga & teste")));

  const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
  report::writePdf(doc, pdf);
  const QString text = pdftools::text(pdf);
  EXPECT_TRUE(text.contains(QLatin1String("CONDICOES ESPECIAIS"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("linha 12 do cabecalho")));
  for (const char* marca : {"<b>", "<p>", "&amp;", "</"}) EXPECT_FALSE(text.contains(QLatin1String(marca))) << marca;
  EXPECT_TRUE(pdftools::fonts(pdf).contains(QLatin1String("Bold"))) << pdftools::fonts(pdf).toStdString();

  // Word gets the formatted text as a picture, not the markup.
  const QByteArray rtf = report::rtfOf(doc);
  EXPECT_TRUE(rtf.contains("\\pngblip"));
  EXPECT_FALSE(rtf.contains("<b>"));
}

TEST_F(TextoRico, ARichTextWithoutAnExpressionIsABrokenTemplate) {
  EXPECT_THROW(report::parseTemplate(R"(<report><detail height="5"><richtext x="0" y="0" w="50" h="5"/></detail></report>)", {}),
               report::ReportError);
}
