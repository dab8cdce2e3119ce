#pragma once
// cexcel: the spreadsheet class the controlled-document forms hold while the
// user works on a linked workbook. There is no Excel to drive: a new
// workbook is written with libxlsxwriter, an .xlsx workbook is read and
// filled in place (libzip and libxml2 on the sheets' XML, so a template keeps
// its layout), the workbook is shown to the user in the desktop's own
// application, and printing goes through LibreOffice when it is installed.
//
// Failures show the class's message, "Error: " + number + ". " + text, in
// the platform's box with the warning icon, titled as each member says (the
// program's message title where a member has no title of its own: see
// program_hooks.h); the caller is not told. SortRange alone raises its
// failure.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace office {

// A failure of the spreadsheet layer: the number and text its messages show.
class PlanilhaErro : public std::runtime_error {
 public:
  PlanilhaErro(int numero, const QString& descricao)
      : std::runtime_error(descricao.toStdString()), numero_(numero), descricao_(descricao) {}
  int numero() const { return numero_; }
  QString descricao() const { return descricao_; }

 private:
  int numero_;
  QString descricao_;
};

// An .xlsx workbook in memory. Only the cells written change; styles,
// merged cells, column widths, pictures and the other sheets stay as the
// file had them. Cells are addressed as "B4", "$B$4" or a range "A1:C3".
// Throws PlanilhaErro.
class XlsxWorkbook {
 public:
  static std::unique_ptr<XlsxWorkbook> open(const QString& path);
  ~XlsxWorkbook();

  QString path() const;
  QStringList sheetNames() const;
  int activeSheet() const;
  // The sheet later calls work on; names compare without regard to case.
  bool selectSheet(const QString& name);
  void setActiveSheet(int index);

  // Numbers and dates as numbers, true/false as booleans, a text starting
  // with "=" as a formula, any other text as text; an empty value empties
  // the cell and keeps its format.
  void setValue(const QString& range, const QVariant& value);
  // Always a text, whatever it starts with ("=1+1" stays text).
  void setText(const QString& range, const QString& text);
  // The stored value: a number, a boolean, a text, or an invalid value.
  QVariant value(const QString& cell) const;
  // Sorts the range's rows by the key column as a spreadsheet does
  // (numbers, texts, booleans; empty cells last); a range holding
  // formulas is refused.
  void sort(const QString& range, const QString& key, bool ascending);

  bool modified() const;
  // Writes the workbook over its file, or to another file leaving the
  // original as it was; each goes to a temporary file first.
  void save();
  void saveAs(const QString& path);

 private:
  XlsxWorkbook();
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Writes a new workbook with one empty sheet "Plan1". Throws PlanilhaErro.
void criaplanilha(const QString& path);

// LibreOffice's soffice, when installed; empty otherwise.
QString caminhosoffice();
// Prints a document with LibreOffice (headless) on the printer of the run,
// or converts it to a PDF beside it. False, with the reason, when it cannot.
bool imprimedocumento(const QString& arquivo, int copias, bool paraarquivo, QString& motivo);

// What stands for the spreadsheet application of an instance.
struct ExcelApp {
  bool Visible = false;
  // The workbook shown to the user, when one is.
  QString ActiveWorkbook;
};

class cexcel {
 public:
  cexcel();
  ~cexcel();
  cexcel(const cexcel&) = delete;
  cexcel& operator=(const cexcel&) = delete;

  // Started on first use, hidden.
  ExcelApp& AppExcel();
  // The path of the current workbook; empty when there is none.
  QString CurWorkbook() const;
  // The current workbook's contents, read on first use. Throws PlanilhaErro.
  XlsxWorkbook& Workbook();

  void CloseExcel();
  void CloseWorkbook(bool fSave);
  // Writes a new workbook at strName and makes it current; fSave is not used.
  // A password typed for it (senhadocumento) is refused with a message and
  // no workbook is made: a new workbook cannot be protected here.
  void CreateWorkbook(const QString& strName, bool fSave);
  void InsertValue(const QString& strRange, const QVariant& varValue);
  // Makes the file the current workbook, read at once: a file that reads as
  // no .xlsx workbook is told and the current one stays. A compound file
  // (an .xls) is taken for showing only; one given with a password, a
  // protected workbook, is refused in words, as it cannot be opened here.
  void OpenWorkbook(const QString& strFileName, bool fReadOnly, const std::optional<QString>& varPassword = std::nullopt);
  // As OpenWorkbook, for a file of the library folder (LibraryPath).
  void OpenWorkbookFromLib(const QString& strFileName, bool fReadOnly, const std::optional<QString>& varPassword = std::nullopt);
  // Preview shows the workbook to the user; otherwise LibreOffice prints
  // intCopies copies, or a PDF beside the workbook when fPrintToFile.
  void PrintSheet(qint16 intFrom, qint16 intTo, qint16 intCopies, bool fPreview, bool fPrintToFile, bool fCollate);
  // Raises PlanilhaErro.
  void SortRange(const QString& strRange, const QString& strKey, bool fAscending);
  // Showing opens the current workbook in the desktop's application, after
  // writing any values inserted into it.
  void StartExcel(bool fVisible);

  // The password typed for a new workbook (the documents form's box); none
  // when unset.
  std::function<QString()> senhadocumento;
  // The name of the workbook the user has open: empty once the program
  // showing it has ended, or at once when the desktop's application shows
  // it (which cannot be watched).
  QString pastaativa();

  // The library folder of OpenWorkbookFromLib; none by default.
  QString LibraryPath;

 private:
  void falha(const PlanilhaErro& e, const QString& titulo);
  void exigepasta() const;
  void mostra();

  std::optional<ExcelApp> app_;
  QString caminho_;
  bool somenteleitura_ = false;
  bool mostrada_ = false;
  qint64 programa_ = 0;  // the watched program showing the workbook
  std::unique_ptr<XlsxWorkbook> planilha_;
};

}  // namespace office
