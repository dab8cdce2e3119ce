/*
 * Renders XML report templates against a test database and checks what comes out, both in the
 * laid-out document and in the files written from it. The usual path is rows inserted through the
 * fixture, a template found by name and opened, settings applied to the report, then render, whose
 * document goes to the PDF or RTF writer. PDFs are read back with external command-line tools, so
 * text, page size, fonts and barcodes are judged as another program sees them. Row counts are read
 * from the report after a render, and the same report may be rendered again with changed settings.
 * Templates written by a test share one temporary folder with its output.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db/installer.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "support/test_database.h"

namespace {

using db::ColumnType;

// Gives the tests a sales table, a temporary folder searched ahead of the source tree's templates,
// and helpers to fill, write and export.
class Rendering : public testsupport::DbTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, since install and the later inserts work on the database it
    // provides.
    DbTest::SetUp();
    // The order of the folders counts: a template written to dir hides one of the same name in the
    // source tree. The second path is joined by literal concatenation, so the macro must expand to
    // a string literal.
    report::setTemplateFolders({dir.path(), QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre2"), QStringLiteral("VENDAS AMOSTRA"))
          .col(QStringLiteral("GRUPO"), ColumnType::Text, 20)
          .col(QStringLiteral("PRODUTO"), ColumnType::Text, 60)
          .col(QStringLiteral("QTD"), ColumnType::Int32)
          .col(QStringLiteral("VALOR"), ColumnType::Money)
          .col(QStringLiteral("DATA"), ColumnType::DateTime);
    });
  }

  // Rows of groups "A", "B", ...: `perGroup` lines each, value 1,50 per unit.
  void addSales(int groups, int perGroup) {
    db::Transaction t(database());
    // Row i of group g is predictable, and the tests rely on it: addSales(2, 3) ends with group
    // "B", product "Extintor 1-002", quantity 2, value 1,50, dated 2024-01-03 09:00. The
    // three-digit padding makes sorting by product text agree with insertion order up to 1000 rows
    // a group, and the letters hold for up to 26 groups.
    for (int g = 0; g < groups; ++g)
      for (int i = 0; i < perGroup; ++i)
        key(QStringLiteral("BNC3"))
            .execute(QStringLiteral("INSERT INTO [VENDAS AMOSTRA] (GRUPO, PRODUTO, QTD, VALOR, DATA) VALUES (?, ?, ?, ?, ?)"),
                     {QString(QChar(u'A' + g)), QStringLiteral("Extintor %1-%2").arg(g).arg(i, 3, 10, QLatin1Char('0')), 2,
                      QVariant::fromValue(db::Money::fromCents(150)), QDateTime(QDate(2024, 1, 1).addDays(i), QTime(9, 0))});
    t.commit();
  }

  // Exports into the fixture's folder and hands back the path for the pdftools readers. A second
  // export under the same name targets the same file, so a test that wants both passes its own
  // name.
  QString pdf(const report::Document& doc, const QString& name = QStringLiteral("r.pdf")) {
    const QString path = dir.filePath(name);
    report::writePdf(doc, path);
    return path;
  }

  // The template's file name without ".xml" is the name findTemplate is later asked for.
  // ASSERT_TRUE returns from the enclosing function, which is why this helper must stay void. The
  // QFile destructor closes the file on return, so the bytes are on disk before a report opens it.
  void writeTemplate(const QString& name, const QByteArray& xml) {
    QFile f(dir.filePath(name + QStringLiteral(".xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
  }

  // Removed with its contents when the fixture of the test goes away.
  QTemporaryDir dir;
};

}  // namespace

TEST_F(Rendering, GroupedListWithTotalsAndPageNOfM) {
  addSales(3, 60);  // 180 lines: several pages
  auto r = report::Report::open(report::findTemplate(QStringLiteral("AMOSTRA_LISTA"), report::templateFolders()));
  ASSERT_TRUE(r->setFormula(QStringLiteral("nome"), QStringLiteral("'ACME Extintores'")));
  const report::Document doc = r->render();
  const QString path = pdf(doc);

  // A result of -1 means pdfinfo gave no page count, for example because the tool is not
  // installed; the next check then fails.
  const int pages = pdftools::pages(path);
  EXPECT_GE(pages, 3);
  EXPECT_EQ(pages, doc.pageCount());
  EXPECT_TRUE(pdftools::pageSize(path).contains(QLatin1String("(A4)")));
  const QString text = pdftools::text(path);
  EXPECT_TRUE(text.contains(QLatin1String("ACME Extintores")));
  EXPECT_TRUE(text.contains(QStringLiteral("Página 1 de %1").arg(pages)));
  // A single arg call replaces both %1 marks, so with 5 pages this looks for "Página 5 de 5", the
  // last page.
  EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %1").arg(pages)));
  // Groups in order, each closed by its totals (60 lines x 2 units, x 1,50).
  const qsizetype a = text.indexOf(QLatin1String("Grupo: A"));
  const qsizetype totalA = text.indexOf(QLatin1String("Total do grupo A"));
  const qsizetype b = text.indexOf(QLatin1String("Grupo: B"));
  const qsizetype c = text.indexOf(QLatin1String("Grupo: C"));
  EXPECT_TRUE(a >= 0 && a < totalA && totalA < b && b < c);
  // Cuts out just the totals line, from its label to the line break, so that a "120" elsewhere in
  // the text cannot satisfy the check.
  const QString lineA = text.mid(totalA, text.indexOf(u'\n', totalA) - totalA);
  EXPECT_TRUE(lineA.contains(QLatin1String("120"))) << lineA.toStdString();
  // The value column is summed as stored, once a row and not multiplied by the quantity: 60 x 1,50
  // = 90,00, while the quantities give 60 x 2 = 120.
  EXPECT_TRUE(lineA.contains(QLatin1String("90,00"))) << lineA.toStdString();
  const qsizetype total = text.indexOf(QLatin1String("Total geral"));
  ASSERT_GT(total, c);
  const QString lineTotal = text.mid(total, text.indexOf(u'\n', total) - total);
  // Three groups: 3 x 120 = 360 units and 3 x 90,00 = 270,00.
  EXPECT_TRUE(lineTotal.contains(QLatin1String("360")) && lineTotal.contains(QLatin1String("270,00"))) << lineTotal.toStdString();
  // A group running on to the next page repeats its header there.
  EXPECT_GT(text.count(QLatin1String("Grupo: ")), 3);
  // The fonts travel inside the file.
  const QStringList fonts = pdftools::fonts(path).split(u'\n').filter(QLatin1String("Liberation"));
  // Without this stop an empty list would let the loop below pass without checking a single font.
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString& f : fonts) EXPECT_TRUE(f.contains(QLatin1String(" yes "))) << f.toStdString();
}

TEST_F(Rendering, BothSelectionFormulasAndFormulaSlotsApply) {
  addSales(3, 3);
  auto r = report::Report::open(report::findTemplate(QStringLiteral("amostra_lista"), report::templateFolders()));
  r->setRecordSelection(QStringLiteral("{VENDAS AMOSTRA.GRUPO} <> 'A'"));
  // Of the nine rows the first selection leaves B and C, and this one by itself would leave A and
  // B. Only B meets both, which gives the 3 rows expected below. The lower-case 'b' matches the
  // stored "B", so text compares without regard to case.
  r->setSecondSelection(QStringLiteral("{VENDAS AMOSTRA.GRUPO} = 'b' or {VENDAS AMOSTRA.GRUPO} = 'A'"));
  // Only literals reach a formula field; a name the template lacks is refused.
  EXPECT_FALSE(r->setFormula(QStringLiteral("nome"), QStringLiteral(" 'A")));
  // A well-formed field reference is turned down too, and setFormula reports it by returning
  // false, not by throwing.
  EXPECT_FALSE(r->setFormula(QStringLiteral("nome"), QStringLiteral("{VENDAS AMOSTRA.PRODUTO}")));
  EXPECT_FALSE(r->setFormula(QStringLiteral("inexistente"), QStringLiteral("'x'")));
  // The formula's name is matched without regard to case, and a space before the literal is
  // accepted.
  EXPECT_TRUE(r->setFormula(QStringLiteral("NOME"), QStringLiteral(" 'Filial'")));
  const QString text = pdftools::text(pdf(r->render()));
  EXPECT_EQ(r->rowCount(), 3);
  EXPECT_TRUE(text.contains(QLatin1String("Filial")));
  EXPECT_TRUE(text.contains(QLatin1String("Grupo: B")));
  EXPECT_FALSE(text.contains(QLatin1String("Grupo: A")));
  EXPECT_FALSE(text.contains(QLatin1String("Grupo: C")));

  // A formula naming a field the data lacks, or one that does not parse, is an error of the run.
  r->setRecordSelection(QStringLiteral("{VENDAS AMOSTRA.NADA} = 1"));
  // Written out instead of EXPECT_THROW because the error's number is checked as well as its type.
  try {
    r->render();
    ADD_FAILURE() << "no error";
  } catch (const report::ReportError& e) {
    EXPECT_EQ(e.number(), report::err::Formula);
  }
  // The literal is never closed. Setting the selection goes through; the error appears when render
  // uses it.
  r->setRecordSelection(QStringLiteral("{VENDAS AMOSTRA.GRUPO} = 'A"));
  EXPECT_THROW(r->render(), report::ReportError);
}

TEST_F(Rendering, LabelSheetWithCode128AndQr) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre2"), QStringLiteral("ETIQ"))
        .col(QStringLiteral("NOME"), ColumnType::Text, 40)
        .col(QStringLiteral("BARRAS"), ColumnType::Text, 60)
        .col(QStringLiteral("ENDERECO"), ColumnType::Text, 200);
  });
  // Code 128 font texts of "ABC" and "X": start B, the data, the check symbol, stop.
  const QString abc = QString(QChar(209)) + QStringLiteral("ABC") + QChar(33) + QChar(211);
  // "Y" is the check symbol, not data. Start B counts 104 and a character counts its code less 32,
  // times its position: X gives 104 + 56 = 160, and 160 mod 103 = 57, printed as character 57 + 32
  // = 89, "Y". For "ABC" the sum is 104 + 33 + 2 x 34 + 3 x 35 = 310, remainder 1, character 33.
  // Changing the data means working out a new check symbol.
  const QString x = QString(QChar(209)) + QStringLiteral("XY") + QChar(211);
  for (int i = 0; i < 32; ++i)
    key(QStringLiteral("BNC3"))
        .execute(QStringLiteral("INSERT INTO ETIQ (NOME, BARRAS, ENDERECO) VALUES (?, ?, ?)"),
                 {QStringLiteral("Extintor %1").arg(i), i % 2 ? x : abc, QStringLiteral("https://exemplo.test/e/%1").arg(i)});
  writeTemplate(QStringLiteral("etiq"), R"(<report title="Etiquetas">
    <page paper="A4" margins="10"/>
    <data connection="BNC3"><table alias="E" source="mestre2.[ETIQ]"/></data>
    <labels across="3" down="10" width="63" height="27" hgap="2"/>
    <detail>
      <field x="2" y="1" w="40" h="4" expr="{E.NOME}"/>
      <code128 x="2" y="6" w="40" h="14" expr="{E.BARRAS}"/>
      <qr x="42" y="2" size="21" expr="{E.ENDERECO}"/>
    </detail></report>)");
  auto r = report::Report::open(report::findTemplate(QStringLiteral("ETIQ"), report::templateFolders()));
  const report::Document doc = r->render();
  EXPECT_EQ(doc.pageCount(), 2);  // 30 labels a sheet
  const QString path = pdf(doc);
  // Page 2 holds what is left after 30 labels: rows 30 (even, "ABC") and 31 (odd, "X"). symbols
  // sorts its result, so the expected list below must be in sorted order, not in the order on the
  // sheet.
  const QStringList found = pdftools::symbols(path, 2);
  EXPECT_EQ(found, (QStringList{QStringLiteral("CODE-128:ABC"), QStringLiteral("CODE-128:X"),
                                QStringLiteral("QR-Code:https://exemplo.test/e/30"),
                                QStringLiteral("QR-Code:https://exemplo.test/e/31")}));
  EXPECT_TRUE(pdftools::text(path).contains(QLatin1String("Extintor 31")));
}

TEST_F(Rendering, PaperOrientationSubreportsAndWordExport) {
  addSales(2, 2);
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre2"), QStringLiteral("GRUPOS AMOSTRA"))
        .col(QStringLiteral("GRUPO"), ColumnType::Text, 20)
        .col(QStringLiteral("DESCRICAO"), ColumnType::Text, 60);
  });
  for (const char* g : {"A", "B"})
    key(QStringLiteral("BNC3"))
        .execute(QStringLiteral("INSERT INTO [GRUPOS AMOSTRA] (GRUPO, DESCRICAO) VALUES (?, ?)"),
                 {QString::fromLatin1(g), QStringLiteral("Descrição %1").arg(QLatin1String(g))});
  // Used as a subreport by the next template, which finds it by this name and ties its rows to the
  // outer group through the alias V.
  writeTemplate(QStringLiteral("vendas_grupo"), R"(<report title="Itens">
    <data connection="BNC3"><table alias="V" source="mestre2.[VENDAS AMOSTRA]"/><sort field="{V.PRODUTO}"/></data>
    <detail height="5"><field x="10" y="0" w="80" h="5" expr="'item ' &amp; {V.PRODUTO}"/></detail>
    <reportFooter height="5"><aggregate x="10" y="0" w="80" h="5" fn="count" format="0"/></reportFooter></report>)");
  // The inner join yields two rows for each group, four in all, but the subreport sits in the
  // group header and so prints once a group. Moved to the detail band it would run once a row, and
  // the item count below would no longer be 4. The detail has no height because its rows only
  // drive the grouping.
  writeTemplate(QStringLiteral("grupos"), R"(<report title="Grupos &amp; itens">
    <page paper="custom" width="100" height="150" orientation="portrait" margins="5"/>
    <data connection="BNC3"><table alias="G" source="mestre2.[GRUPOS AMOSTRA]"/>
      <table alias="X" source="mestre2.[VENDAS AMOSTRA]" join="inner" on="{G.GRUPO} = {X.GRUPO}"/></data>
    <formula name="titulo">'Grupos'</formula>
    <reportHeader height="8"><field x="0" y="0" w="100" h="6" expr="{@titulo} &amp; ' de venda'"/><box x="0" y="7" w="140" h="0.5" fill="black"/></reportHeader>
    <group field="{G.GRUPO}"><header height="6"><field x="0" y="0" w="100" h="6" expr="{G.DESCRICAO}"/>
      <subreport template="vendas_grupo" x="5" y="0" link="{G.GRUPO} = {V.GRUPO}"/></header></group>
    <detail height="0"/></report>)");
  auto r = report::Report::open(report::findTemplate(QStringLiteral("grupos"), report::templateFolders()));
  // Overrides the portrait set in the template: the 100 x 150 mm sheet comes out 150 mm wide and
  // 100 mm high.
  r->setOrientation(QPageLayout::Landscape);
  const report::Document doc = r->render();
  const QString path = pdf(doc);
  // In points of 1/72 inch: 150 / 25.4 x 72 = 425.2 and 100 / 25.4 x 72 = 283.5.
  EXPECT_TRUE(pdftools::pageSize(path).startsWith(QLatin1String("425 x 283"))) << pdftools::pageSize(path).toStdString();
  const QString text = pdftools::text(path);
  // Each group's own items follow it, counted by the subreport's footer.
  const qsizetype a = text.indexOf(QStringLiteral("Descrição A"));
  const qsizetype itemA = text.indexOf(QLatin1String("item Extintor 0-000"));
  const qsizetype b = text.indexOf(QStringLiteral("Descrição B"));
  const qsizetype itemB = text.indexOf(QLatin1String("item Extintor 1-001"));
  EXPECT_TRUE(a >= 0 && a < itemA && itemA < b && b < itemB) << text.toStdString();
  EXPECT_EQ(text.count(QLatin1String("item Extintor")), 4);
  // A line holding nothing but "2" is a subreport footer's count. Two of them show that the link
  // restricts each run to its group; unlinked runs would count 4.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("^\\s+2\\s*$"), QRegularExpression::MultilineOption)), 2);

  // The Word export: RTF with the page size, the texts and the rules.
  const QString doc_path = dir.filePath(QStringLiteral("GRUPOS.DOC"));
  report::writeRtf(doc, doc_path);
  QFile f(doc_path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray rtf = f.readAll();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
  // RTF measures in twips, 20 to the point: 425.197 x 20 = 8504 and 283.465 x 20 = 5669.
  EXPECT_TRUE(rtf.contains("\\paperw8504\\paperh5669"));
  EXPECT_TRUE(rtf.contains("\\landscape"));
  EXPECT_TRUE(rtf.contains("Descri\\u231?\\u227?o A"));
  EXPECT_TRUE(rtf.contains("{\\sv 1}"));
  // Each RTF group opened must be closed. Plain counting works because the printed texts hold no
  // braces of their own.
  EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

TEST_F(Rendering, TemplateNamesAreCheckedAndFoundWithoutRegardToCase) {
  writeTemplate(QStringLiteral("Local"), "<report/>");
  // The path comes back with the file's own spelling, "Local.xml", not the one asked for.
  EXPECT_EQ(report::findTemplate(QStringLiteral("LOCAL"), report::templateFolders()), dir.filePath(QStringLiteral("Local.xml")));
  // The data folder's copy wins over the installed one.
  writeTemplate(QStringLiteral("amostra_lista"), "<report/>");
  EXPECT_EQ(report::findTemplate(QStringLiteral("Amostra_Lista"), report::templateFolders()),
            dir.filePath(QStringLiteral("amostra_lista.xml")));
  // A name with a path separator, dot, space or semicolon, or an empty one, gives an empty path,
  // the same answer as the unknown name further down, and no exception.
  for (const char* bad : {"../amostra_lista", "a/b", "nome.xml", "", "a b", "x;y"})
    EXPECT_TRUE(report::findTemplate(QString::fromLatin1(bad), report::templateFolders()).isEmpty()) << bad;
  EXPECT_TRUE(report::findTemplate(QStringLiteral("nenhum"), report::templateFolders()).isEmpty());
  // A template that is not ours to read is refused.
  writeTemplate(QStringLiteral("quebrado"), "<report><detail><field expr=\"{A.B\"/></detail></report>");
  // The field reference in the expression lacks its closing brace. The error comes from opening
  // the template, before any data is read or rendered.
  EXPECT_THROW(report::Report::open(report::findTemplate(QStringLiteral("quebrado"), report::templateFolders())),
               report::ReportError);
  // The title refers to an entity declared to come from another file; the template is refused at
  // opening.
  writeTemplate(QStringLiteral("externo"), "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><report title=\"&x;\"/>");
  EXPECT_THROW(report::Report::open(report::findTemplate(QStringLiteral("externo"), report::templateFolders())),
               report::ReportError);
}

TEST_F(Rendering, TheReportHeaderOpensTheFirstPageAboveThePageHeader) {
  addSales(1, 120);  // two pages at least
  writeTemplate(QStringLiteral("cabecalhos"), R"(<report title="Cabeçalhos">
    <data connection="BNC3"><table alias="V" source="mestre2.[VENDAS AMOSTRA]"/><sort field="{V.PRODUTO}"/></data>
    <reportHeader height="10"><text x="0" y="0" w="100" h="8">TITULO DO RELATORIO</text></reportHeader>
    <pageHeader height="6"><text x="0" y="0" w="100" h="6">COLUNAS</text></pageHeader>
    <detail height="5"><field x="0" y="0" w="80" h="5" expr="{V.PRODUTO}"/></detail></report>)");
  auto r = report::Report::open(report::findTemplate(QStringLiteral("cabecalhos"), report::templateFolders()));
  const report::Document doc = r->render();
  // Must stop the test here, because top(1, ...) below indexes the second page.
  ASSERT_GE(doc.pageCount(), 2);
  // Gives the top edge of the first item with exactly this text, or -1 when the page has none. A
  // negative result therefore means absent, which the checks below use both ways.
  auto top = [&](int page, const QString& text) {
    for (const report::PageItem& it : doc.pages[size_t(page)].items)
      if (it.text == text) return it.rect.top();
    return -1.0;
  };
  const double titulo = top(0, QStringLiteral("TITULO DO RELATORIO"));
  const double colunas = top(0, QStringLiteral("COLUNAS"));
  ASSERT_GE(titulo, 0);
  EXPECT_LT(titulo, colunas);
  // Later pages carry the page header alone, at the top.
  EXPECT_LT(top(1, QStringLiteral("TITULO DO RELATORIO")), 0);
  // The column titles move up to the very position the report title had on page one, so the report
  // header leaves no gap on later pages.
  EXPECT_DOUBLE_EQ(top(1, QStringLiteral("COLUNAS")), titulo);
}

TEST_F(Rendering, AVariantWhoseConditionHoldsPrintsItsOwnDataAndBands) {
  addSales(2, 2);
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre2"), QStringLiteral("ESTOQUE AMOSTRA"))
        .col(QStringLiteral("ITEM"), ColumnType::Text, 20)
        .col(QStringLiteral("QTD"), ColumnType::Int32);
  });
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO [ESTOQUE AMOSTRA] (ITEM, QTD) VALUES ('MANGUEIRA', 7)"));
  // The raw string needs its own delimiter x: the ToText call in the variant ends in a parenthesis
  // followed by a quote, which would close a plain R"( literal there. The formula starts out
  // empty, so the variant's condition is false until a test sets it.
  writeTemplate(QStringLiteral("duas"), R"x(<report title="Vendas">
    <data connection="BNC3"><table alias="V" source="mestre2.[VENDAS AMOSTRA]"/>
      <selection>{V.GRUPO} = 'A'</selection><sort field="{V.PRODUTO}"/></data>
    <formula name="ano">''</formula>
    <detail height="5"><field x="0" y="0" w="80" h="5" expr="{V.PRODUTO}"/></detail>
    <variant when="{@ano} &lt;&gt; ''" title="Estoque">
      <data connection="BNC3"><table alias="E" source="mestre2.[ESTOQUE AMOSTRA]"/></data>
      <reportHeader height="6"><field x="0" y="0" w="80" h="6" expr="'Ano ' &amp; {@ano}"/></reportHeader>
      <detail height="5"><field x="0" y="0" w="80" h="5" expr="{E.ITEM} &amp; ' ' &amp; ToText({E.QTD}, 0)"/></detail>
    </variant></report>)x");
  auto r = report::Report::open(report::findTemplate(QStringLiteral("duas"), report::templateFolders()));
  // Without the year: the template's own data, its own second selection.
  QString text = pdftools::text(pdf(r->render()));
  // The selection keeps group A alone, two of the four rows.
  EXPECT_EQ(r->rowCount(), 2);
  EXPECT_TRUE(text.contains(QLatin1String("Extintor 0-000")));
  EXPECT_FALSE(text.contains(QLatin1String("Extintor 1-000")));
  EXPECT_FALSE(text.contains(QLatin1String("MANGUEIRA")));
  // With it: the variant's data and bands only, and the variant's selection
  // (none) in place of the template's.
  ASSERT_TRUE(r->setFormula(QStringLiteral("ano"), QStringLiteral("'2024'")));
  // The same report object is rendered again: the condition is judged at each render, with the
  // formulas as they then stand.
  text = pdftools::text(pdf(r->render(), QStringLiteral("v.pdf")));
  EXPECT_EQ(r->rowCount(), 1);
  EXPECT_TRUE(text.contains(QLatin1String("Ano 2024")));
  EXPECT_TRUE(text.contains(QLatin1String("MANGUEIRA 7")));
  EXPECT_FALSE(text.contains(QLatin1String("Extintor")));
  // A condition reading a field is a broken template.
  writeTemplate(QStringLiteral("campo"),
                R"(<report><data connection="BNC3"><table alias="V" source="mestre2.[VENDAS AMOSTRA]"/></data>
    <variant when="{V.GRUPO} = 'A'"><detail height="5"/></variant></report>)");
  // Opening accepts such a condition; it is the render that throws.
  auto c = report::Report::open(report::findTemplate(QStringLiteral("campo"), report::templateFolders()));
  EXPECT_THROW(c->render(), report::ReportError);
}

TEST_F(Rendering, ASecondColumnNameOfATemplateReadsTheSameColumn) {
  addSales(2, 3);
  writeTemplate(QStringLiteral("vendas_data"), R"(<report title="Vendas">
    <data connection="BNC3"><table alias="V" source="mestre2.[VENDAS AMOSTRA]">
      <column name="DIA DA VENDA" source="data"/></table><sort field="{V.PRODUTO}"/></data>
    <detail height="5"><field x="10" y="0" w="80" h="5" expr="{V.PRODUTO} &amp; ' ' &amp; {V.DIA DA VENDA}" format="dd/MM/yyyy"/></detail>
    </report>)");
  auto r = report::Report::open(report::findTemplate(QStringLiteral("vendas_data"), report::templateFolders()));
  // Uses the second name and the real one together, so both must reach the same column. Each group
  // has rows on 1, 2 and 3 January at 09:00. The row of the 2nd passes the upper bound in spite of
  // its hour, so the comparison goes by the day.
  r->setRecordSelection(QStringLiteral("{V.DIA DA VENDA} >= Date(2024,01,02) and {V.DATA} <= Date(2024,01,02)"));
  // Run only for its row count; the document is not needed.
  r->render();
  EXPECT_EQ(r->rowCount(), 2);  // the second day of both groups

  // A second name of a column the table lacks reads nothing: the formula fails.
  writeTemplate(QStringLiteral("vendas_nada"), R"(<report title="Vendas">
    <data connection="BNC3"><table alias="V" source="mestre2.[VENDAS AMOSTRA]"><column name="DIA" source="NADA"/></table></data>
    <detail height="5"><field x="10" y="0" w="80" h="5" expr="{V.DIA}"/></detail></report>)");
  // The missing column does not stop the opening; the error comes when the render has to read it.
  auto nada = report::Report::open(report::findTemplate(QStringLiteral("vendas_nada"), report::templateFolders()));
  EXPECT_THROW(nada->render(), report::ReportError);
}
