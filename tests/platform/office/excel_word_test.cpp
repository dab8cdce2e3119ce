/*
 * Runs the spreadsheet and text document classes against real files in a temporary directory.
 * libxlsxwriter makes a template, the classes under test change copies of it, and a Python script
 * that shares no code with them reads the result back as JSON. The fixture lends them a message
 * title and a failure flag, while scripted dialogs and a recording shell stand in for the desktop.
 * An expected dialog is queued before the call that raises it, and the last one shown is then
 * examined.
 */
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/office/excel.h"
#include "platform/office/program_hooks.h"
#include "platform/office/word.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

// A file that does not open reads as empty, so a check on how it begins fails instead of stopping
// the test.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A template laid out as a regulator's annex: a merged, bold title, a money
// column with its width, a formula and a second sheet.
void makeTemplate(const QString& path) {
  lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
  lxw_worksheet* plan = workbook_add_worksheet(wb, "Plan1");
  lxw_worksheet* resumo = workbook_add_worksheet(wb, "Resumo");
  lxw_format* bold = workbook_add_format(wb);
  format_set_bold(bold);
  lxw_format* money = workbook_add_format(wb);
  format_set_num_format(money, "#,##0.00");
  // Rows and columns count from 0 here: column 1 is B, (2, 1) is B3 and (5, 0) is A6. The format
  // set on the whole column is what a cell created later in B has to take up, as B12 does in the
  // layout test.
  worksheet_set_column(plan, 1, 1, 30, money);
  worksheet_merge_range(plan, 0, 0, 0, 2, "ANEXO P", bold);
  worksheet_write_number(plan, 2, 1, 0, money);
  worksheet_write_formula(plan, 3, 1, "=B3*2", money);
  worksheet_write_string(plan, 5, 0, "antes", nullptr);
  worksheet_write_string(resumo, 0, 0, "resumo", nullptr);
  // Closing writes the file and frees the workbook with its sheets and formats, so none of these
  // pointers may be used afterwards. A failed ASSERT leaves this function only; SetUp carries on.
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// The workbook as another reader sees it: Python's zipfile and ElementTree.
QJsonObject readBack(const QString& path) {
  // Each sheet's part is found through its relationship id. A cell's value is then its shared
  // string, its inline text, "=" plus its formula, or its number, tried in that order. The "s"
  // kept beside it is the raw index into the workbook's style table, so comparing it between two
  // files relies on the saved copy keeping the order of that table.
  static const char* const script = R"(
import json, sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
r = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}'
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
wb = ET.fromstring(z.read('xl/workbook.xml'))
targets = {x.get('Id'): x.get('Target') for x in ET.fromstring(z.read('xl/_rels/workbook.xml.rels'))}
shared = [''.join(t.text or '' for t in si.iter(m + 't')) for si in ET.fromstring(z.read('xl/sharedStrings.xml'))] if 'xl/sharedStrings.xml' in z.namelist() else []
calc = wb.find(m + 'calcPr')
out = {'calc': dict(calc.attrib) if calc is not None else {}, 'sheets': []}
for s in wb.find(m + 'sheets'):
    sh = ET.fromstring(z.read('xl/' + targets[s.get(r + 'id')]))
    cells = {}
    for c in sh.iter(m + 'c'):
        t, v, f = c.get('t'), c.find(m + 'v'), c.find(m + 'f')
        if t == 's': val = shared[int(v.text)]
        elif t == 'inlineStr': val = ''.join(x.text or '' for x in c.iter(m + 't'))
        elif f is not None: val = '=' + f.text
        elif v is not None: val = float(v.text)
        else: val = None
        cells[c.get('r')] = {'v': val, 's': c.get('s')}
    out['sheets'].append({'name': s.get('name'), 'cells': cells,
                          'merges': [x.get('ref') for x in sh.iter(m + 'mergeCell')],
                          'cols': [dict(x.attrib) for x in sh.iter(m + 'col')]})
print(json.dumps(out))
)";
  QProcess p;
  // With -c, Python puts the first argument after the script in sys.argv[1], which is the path the
  // script opens.
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
  p.waitForFinished(60000);
  // ASSERT would not compile in a function that returns a value. When the script fails the test is
  // marked as failed, and the object returned is empty.
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Sheets are numbered from 0 in workbook order, and the index must exist.
QJsonObject sheet(const QJsonObject& book, int i) { return book[QStringLiteral("sheets")].toArray()[i].toObject(); }
// A cell the sheet does not hold gives an empty object, whose "v" reads as an empty text or as 0.
QJsonObject cell(const QJsonObject& s, const char* ref) {
  return s[QStringLiteral("cells")].toObject()[QString::fromLatin1(ref)].toObject();
}

class Office : public ::testing::Test {
 protected:
  // The program's message title and failure flag, lent as the program lends its own.
  void SetUp() override {
    testsupport::resetProgramState();
    // The title is a function, so a test that changes titulo midway sees the new one in the next
    // message. The flag is lent by address: the classes set erroword directly, and a test can
    // clear it.
    office::setProgramHooks({[this] { return titulo; }, {}, &erroword, {}});
    model = dir.filePath(QStringLiteral("anexo_p.xlsx"));
    makeTemplate(model);
  }
  // The hooks hold this fixture and the address of its flag, and both are gone after the test, so
  // they must be taken back here.
  void TearDown() override { office::setProgramHooks({}); }
  // QFile::copy does not replace an existing file, so a name can be used once in a test.
  QString copy(const QString& name) {
    const QString path = dir.filePath(name);
    QFile::copy(model, path);
    return path;
  }

  FormHarness h;
  QTemporaryDir dir;
  QString model;
  QString titulo = QStringLiteral("Atenção");
  bool erroword = false;
};

}  // namespace

TEST_F(Office, AWorkbookFilledFromATemplateKeepsItsLayout) {
  const QString annex = copy(QStringLiteral("ANEXO_P0324A0324.XLSX"));
  office::cexcel excel;
  excel.OpenWorkbook(annex, false);
  // B3 already holds a number in the money format; only the number may change.
  excel.InsertValue(QStringLiteral("B3"), 42.5);
  // The characters < > & have to be escaped in the sheet's XML and come back unchanged, in a cell
  // that held another text.
  excel.InsertValue(QStringLiteral("A6"), QStringLiteral("Extintor <ABC> & CO2"));
  // The reference mixes absolute and relative marks, and the value goes into both cells of the
  // range, C8 and C9.
  excel.InsertValue(QStringLiteral("$C$8:C9"), QStringLiteral("x"));
  // The template has no row 12, so both the row and the cell have to be created.
  excel.InsertValue(QStringLiteral("B12"), 7);
  excel.CloseWorkbook(true);
  // The wrapper reports its failures in dialogs instead of throwing, so an empty list means that
  // every call above went through.
  EXPECT_TRUE(h.dialogs().shown().isEmpty());

  const QJsonObject before = readBack(model);
  const QJsonObject after = readBack(annex);
  const QJsonObject plan = sheet(after, 0);
  EXPECT_EQ(plan[QStringLiteral("name")].toString(), QStringLiteral("Plan1"));
  EXPECT_EQ(sheet(after, 1)[QStringLiteral("name")].toString(), QStringLiteral("Resumo"));
  EXPECT_EQ(cell(sheet(after, 1), "A1")[QStringLiteral("v")].toString(), QStringLiteral("resumo"));
  EXPECT_EQ(cell(plan, "A1")[QStringLiteral("v")].toString(), QStringLiteral("ANEXO P"));
  EXPECT_EQ(cell(plan, "B3")[QStringLiteral("v")].toDouble(), 42.5);
  EXPECT_EQ(cell(plan, "B3")[QStringLiteral("s")], cell(sheet(before, 0), "B3")[QStringLiteral("s")]);
  EXPECT_EQ(cell(plan, "B4")[QStringLiteral("v")].toString(), QStringLiteral("=B3*2"));
  EXPECT_EQ(cell(plan, "A6")[QStringLiteral("v")].toString(), QStringLiteral("Extintor <ABC> & CO2"));
  EXPECT_EQ(cell(plan, "C8")[QStringLiteral("v")].toString(), QStringLiteral("x"));
  EXPECT_EQ(cell(plan, "C9")[QStringLiteral("v")].toString(), QStringLiteral("x"));
  EXPECT_EQ(cell(plan, "B12")[QStringLiteral("v")].toDouble(), 7);
  // A new cell takes its column's format.
  EXPECT_EQ(cell(plan, "B12")[QStringLiteral("s")], cell(sheet(before, 0), "B3")[QStringLiteral("s")]);
  EXPECT_EQ(plan[QStringLiteral("merges")], sheet(before, 0)[QStringLiteral("merges")]);
  EXPECT_EQ(plan[QStringLiteral("cols")], sheet(before, 0)[QStringLiteral("cols")]);
  // B4 still carries the result computed for the old B3. This flag makes the application
  // recalculate on load, so that it shows 85 for 42.5 * 2.
  EXPECT_EQ(after[QStringLiteral("calc")].toObject()[QStringLiteral("fullCalcOnLoad")].toString(), QStringLiteral("1"));

  // Written to another file, the template stays as it was.
  const QByteArray original = readFile(model);
  auto book = office::XlsxWorkbook::open(model);
  // Sheet names are matched without regard to case: the sheet is called Resumo.
  ASSERT_TRUE(book->selectSheet(QStringLiteral("resumo")));
  book->setValue(QStringLiteral("A2"), QStringLiteral("segunda"));
  book->saveAs(dir.filePath(QStringLiteral("saida.xlsx")));
  EXPECT_EQ(readFile(model), original);
  auto saved = office::XlsxWorkbook::open(dir.filePath(QStringLiteral("saida.xlsx")));
  ASSERT_TRUE(saved->selectSheet(QStringLiteral("Resumo")));
  EXPECT_EQ(saved->value(QStringLiteral("A2")), QVariant(QStringLiteral("segunda")));
  EXPECT_EQ(saved->value(QStringLiteral("A1")), QVariant(QStringLiteral("resumo")));
}

TEST_F(Office, AWrittenTextStaysATextWhateverItStartsWith) {
  auto book = office::XlsxWorkbook::open(model);
  // B3 was a number in the money format. The text must change the type of the cell and leave its
  // style alone.
  book->setText(QStringLiteral("B3"), QStringLiteral("=1+1"));
  book->saveAs(dir.filePath(QStringLiteral("texto.xlsx")));
  const QJsonObject plan = sheet(readBack(dir.filePath(QStringLiteral("texto.xlsx"))), 0);
  EXPECT_EQ(cell(plan, "B3")[QStringLiteral("v")].toString(), QStringLiteral("=1+1"));
  EXPECT_EQ(cell(plan, "B3")[QStringLiteral("s")], cell(sheet(readBack(model), 0), "B3")[QStringLiteral("s")]);
  EXPECT_EQ(office::XlsxWorkbook::open(dir.filePath(QStringLiteral("texto.xlsx")))->value(QStringLiteral("B3")),
            QVariant(QStringLiteral("=1+1")));
}

TEST_F(Office, RowsSortByTheirKeyColumn) {
  auto book = office::XlsxWorkbook::open(model);
  // Sheets count from 0, so this is Resumo; the loop below overwrites the text in its A1.
  book->setActiveSheet(1);
  // The keys mix texts, numbers and an empty cell. Column B gets each row's starting position, so
  // a pair such as "1/4" shows that the whole row moved with its key.
  const QVariant keys[] = {QStringLiteral("pera"), 3.0, QVariant(), QStringLiteral("Abacate"), 1.0};
  for (int i = 0; i < 5; ++i) {
    book->setValue(QStringLiteral("A%1").arg(i + 1), keys[i]);
    book->setValue(QStringLiteral("B%1").arg(i + 1), i);
  }
  book->sort(QStringLiteral("A1:B5"), QStringLiteral("A1"), true);
  QStringList order;
  for (int i = 1; i <= 5; ++i)
    order << book->value(QStringLiteral("A%1").arg(i)).toString() + u'/' + book->value(QStringLiteral("B%1").arg(i)).toString();
  // Numbers come first, then texts, then the empty key: 1 came from position 4, 3 from 1, Abacate
  // from 3, pera from 0 and the empty one from 2.
  EXPECT_EQ(order, (QStringList{"1/4", "3/1", "Abacate/3", "pera/0", "/2"}));
  book->sort(QStringLiteral("A1:B5"), QStringLiteral("A1"), false);
  EXPECT_EQ(book->value(QStringLiteral("A1")), QVariant(QStringLiteral("pera")));
  EXPECT_EQ(book->value(QStringLiteral("A4")), QVariant(1.0));
  // Descending order turns the filled keys round but still leaves the empty one last, so B5 holds
  // its starting position, 2.
  EXPECT_EQ(book->value(QStringLiteral("B5")), QVariant(2.0));
  // Back on Plan1, where B4 holds =B3*2; a range with a formula in it is refused.
  book->setActiveSheet(0);
  EXPECT_THROW(book->sort(QStringLiteral("B3:B4"), QStringLiteral("B3"), true), office::PlanilhaErro);  // a formula
  office::cexcel excel;
  // With no workbook open SortRange throws to its caller, unlike the calls in the next test, which
  // show a message and return.
  EXPECT_THROW(excel.SortRange(QStringLiteral("A1:B2"), QStringLiteral("A1"), true), office::PlanilhaErro);
}

TEST_F(Office, SpreadsheetFailuresAreToldAndTheCallerGoesOn) {
  office::cexcel excel;
  titulo = QStringLiteral("Atenção : ANA");  // after login: asked at each message
  EXPECT_TRUE(excel.CurWorkbook().isEmpty());
  // Calls that need an open workbook end in error 91 and opens that fail in error 1004. The box
  // carries the name of the method, except for CloseWorkbook, which uses the program's title as
  // the hook gives it at that moment.
  struct Step {
    std::function<void()> call;
    const char* text;
    QString title;
  } steps[] = {
      {[&] { excel.InsertValue(QStringLiteral("A1"), 1); }, "Error: 91. ", QStringLiteral("InsertValue")},
      {[&] { excel.PrintSheet(1, 1, 1, false, false, false); }, "Error: 91. ", QStringLiteral("PrintSheet")},
      {[&] { excel.CloseWorkbook(true); }, "Error: 91. ", QStringLiteral("Atenção : ANA")},
      {[&] { excel.OpenWorkbook(dir.filePath(QStringLiteral("falta.xlsx")), false, QStringLiteral("senha")); }, "Error: 1004. ",
       QStringLiteral("OpenWorkbook")},
      {[&] { excel.OpenWorkbookFromLib(QStringLiteral("x.xlsx"), false); }, "Error: 1004. ",
       QStringLiteral("OpenWorkbookFromLib")},
  };
  for (const Step& s : steps) {
    // The answer has to be queued before the call, because the dialog is raised inside it.
    h.dialogs().expectQuestion(QString::fromLatin1(s.text), ui::ScriptedDialogs::Contains);
    s.call();
    EXPECT_EQ(h.dialogs().shown().last().title, s.title) << s.text;
    EXPECT_EQ(h.dialogs().shown().last().style, ui::vbExclamation);
  }

  // A workbook that declares entities is not read.
  const QString hostile = dir.filePath(QStringLiteral("hostil.xlsx"));
  QProcess p;
  // Copies the template entry by entry and replaces only the first sheet. A single small entity is
  // enough, because the declaration itself is what gets refused, not the size it would expand to.
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, zipfile
src, dst = zipfile.ZipFile(sys.argv[1]), zipfile.ZipFile(sys.argv[2], 'w')
for i in src.infolist():
    data = src.read(i.filename)
    if i.filename == 'xl/worksheets/sheet1.xml':
        data = b'<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "aaaaaaaa">]><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>&a;</sheetData></worksheet>'
    dst.writestr(i, data)
dst.close()
)"),
                                               model, hostile});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_THROW(office::XlsxWorkbook::open(hostile), office::PlanilhaErro);
  h.dialogs().expectQuestion(QStringLiteral("DTD"), ui::ScriptedDialogs::Contains);
  // The same refusal seen through the wrapper: the exception becomes a message naming the DTD, and
  // no workbook is taken.
  excel.OpenWorkbook(hostile, false);
  EXPECT_TRUE(excel.CurWorkbook().isEmpty());

  // A failed open keeps the workbook in hand: a missing file, a file that
  // is no workbook, a protected one.
  excel.OpenWorkbook(model, false);
  EXPECT_EQ(excel.CurWorkbook(), QFileInfo(model).absoluteFilePath());
  const QString texto = dir.filePath(QStringLiteral("texto.xlsx"));
  const QString protegida = dir.filePath(QStringLiteral("protegida.xlsx"));
  // One file is plain text under an .xlsx name, the other only the first bytes of a compound file,
  // which is enough for it to be recognised.
  for (const auto& [caminho, conteudo] : {std::pair{texto, QByteArray("isto nao e uma planilha")},
                                          std::pair{protegida, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)}}) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }
  // No value for senha means that no password was given. The compound file is refused only when
  // one is, as the open after this loop shows.
  const struct {
    QString caminho;
    std::optional<QString> senha;
    const char* dito;
  } falhas[] = {{dir.filePath(QStringLiteral("falta.xlsx")), std::nullopt, "Arquivo não encontrado"},
                {texto, std::nullopt, "não é uma planilha .xlsx"},
                {protegida, QStringLiteral("abc"), "é protegida por senha"}};
  for (const auto& c : falhas) {
    h.dialogs().expectQuestion(QStringLiteral("Error: 1004. "), ui::ScriptedDialogs::Contains);
    excel.OpenWorkbook(c.caminho, false, c.senha);
    // The expected texts hold accented letters in UTF-8, so they are converted with fromUtf8; the
    // plain ASCII ones above manage with fromLatin1.
    EXPECT_TRUE(h.dialogs().shown().last().text.contains(QString::fromUtf8(c.dito))) << c.dito;
    EXPECT_EQ(excel.CurWorkbook(), QFileInfo(model).absoluteFilePath()) << c.dito;
  }
  // Without a password the compound file is taken, for the desktop's application to show.
  excel.OpenWorkbook(protegida, false);
  EXPECT_EQ(excel.CurWorkbook(), QFileInfo(protegida).absoluteFilePath());

  // Printing needs LibreOffice.
  if (office::caminhosoffice().isEmpty()) {
    h.dialogs().expectQuestion(QStringLiteral("Error: 429. O LibreOffice não está instalado"), ui::ScriptedDialogs::Contains);
    excel.PrintSheet(1, 1, 1, false, false, false);
  }
}

TEST_F(Office, ANewWorkbookIsSavedAndShownInTheDesktopsApplication) {
  const QString path = dir.filePath(QStringLiteral("novo.xls"));
  office::cexcel excel;
  EXPECT_FALSE(excel.AppExcel().Visible);
  excel.CreateWorkbook(path, false);
  ASSERT_TRUE(QFileInfo::exists(path));
  // The name ends in .xls but the content is a zipped .xlsx workbook, which is why the script can
  // read it.
  EXPECT_EQ(sheet(readBack(path), 0)[QStringLiteral("name")].toString(), QStringLiteral("Plan1"));
  excel.InsertValue(QStringLiteral("A1"), QStringLiteral("valor"));
  excel.StartExcel(true);
  // A second start must not open the document again: the shell has recorded the path once.
  excel.StartExcel(true);
  EXPECT_TRUE(excel.AppExcel().Visible);
  EXPECT_EQ(h.shell().documents(), QStringList{path});
  // What the user sees holds the value inserted.
  EXPECT_EQ(office::XlsxWorkbook::open(path)->value(QStringLiteral("A1")), QVariant(QStringLiteral("valor")));
  excel.CloseExcel();
  EXPECT_FALSE(excel.AppExcel().Visible);
  // Closing the application only hides it; the workbook stays in hand.
  EXPECT_EQ(excel.CurWorkbook(), path);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());

  // A password typed for a new workbook is refused and said, never dropped.
  const QString protegida = dir.filePath(QStringLiteral("protegida.xls"));
  office::cexcel outra;
  // The password is asked for through a callback, so it is set on the object before the workbook
  // is created.
  outra.senhadocumento = [] { return QStringLiteral("segredo"); };
  h.dialogs().expectQuestion(QStringLiteral("Error: 5. A planilha protegida.xls não foi criada"), ui::ScriptedDialogs::Contains);
  outra.CreateWorkbook(protegida, false);
  EXPECT_FALSE(QFileInfo::exists(protegida));
  EXPECT_EQ(outra.CurWorkbook(), QString());
}

TEST_F(Office, TextDocumentsAreMadeFromTheTemplateAndShownUnlessTheyFailed) {
  // The password box of the documents form.
  QString senha = QStringLiteral("   ");
  // Captures senha by reference, so a later change to the variable reaches each object that was
  // given this callback.
  const auto typed = [&] { return senha; };

  // A password of spaces only is no password.
  const QString path = dir.filePath(QStringLiteral("procedimento.doc"));
  office::cword word;
  word.senhadocumento = typed;
  word.CreateWorkbook(path, false);
  // The .doc is written as RTF text, and the file's first characters tell.
  EXPECT_TRUE(readFile(path).startsWith("{\\rtf1"));
  word.startword(true);
  EXPECT_EQ(h.shell().documents(), QStringList{path});
  // The active document is known by its file name alone, without the folder.
  EXPECT_EQ(word.appword().ActiveDocument, QStringLiteral("procedimento.doc"));

  // A new document cannot carry a password here: it is not made, and that is said.
  senha = QStringLiteral(" segredo ");
  h.dialogs().expectMessage(QStringLiteral("Error: 5. "), ui::ScriptedDialogs::Contains);
  office::cword protegido;
  protegido.senhadocumento = typed;
  protegido.CreateWorkbook(dir.filePath(QStringLiteral("protegido.doc")), true);
  // The failure reaches the program through the lent flag as well as through the message.
  EXPECT_TRUE(erroword);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("protegido.doc"))));

  // A missing file fails silently, and Word is not shown until the flag is cleared.
  erroword = false;
  office::cword other;
  other.OpenWorkbook(dir.filePath(QStringLiteral("falta.doc")), false, QString());
  EXPECT_TRUE(erroword);
  // This open succeeds but does not clear the flag left by the one before, so startword shows
  // nothing and the count stays at 1. The flag is shared by all cword objects, and the caller has
  // to reset it.
  other.OpenWorkbook(path, false);
  other.startword(true);
  EXPECT_EQ(h.shell().documents().size(), 1);
  erroword = false;
  other.startword(true);
  EXPECT_EQ(h.shell().documents().size(), 2);

  // No application to open it: said once, and the flag is set.
  h.shell().setOpenResult(false);
  office::cword lost;
  lost.OpenWorkbook(path, false);
  h.dialogs().expectMessage(QStringLiteral("Error: 429. "), ui::ScriptedDialogs::Contains);
  lost.startword(true);
  EXPECT_TRUE(erroword);
  EXPECT_EQ(h.dialogs().shown().last().title, titulo);
  lost.Closeword();
  EXPECT_FALSE(lost.appword().Visible);
}
