#pragma once
// cword: the text-document class the controlled-document forms hold while
// the user works on a linked document. There is no Word to drive: a new
// document is a copy of a blank template (RTF, which Word and LibreOffice
// both open under a ".doc" name), and a document is shown to the user in
// the desktop's own application, which asks for its password when it has
// one. It keeps the member names of cexcel.
//
// The program's flag erroword (program_hooks.h) tells the forms that the
// last open or show failed: the class sets it and never clears it.

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace office {

// What stands for the word processor of an instance.
struct WordApp {
  bool Visible = false;
  // The name of the document shown to the user; empty when none is.
  QString ActiveDocument;
};

class cword {
 public:
  cword();
  ~cword();
  cword(const cword&) = delete;
  cword& operator=(const cword&) = delete;

  // The application, started (hidden) on first use; m_objword's reader.
  WordApp& appword();
  // The current document's path; empty when there is none.
  QString CurWorkbook() const { return m_objWorkdoc; }

  void Closeword();
  // The document is the user's application's to save: nothing to do here.
  void CloseWorkbook(bool fSave);
  // Writes a new document at strName from the template and makes it
  // current; fSave is not used. A password typed in the documents form
  // cannot be given to a new document here: the document is then not made,
  // the failure is said and erroword set.
  void CreateWorkbook(const QString& strName, bool fSave);
  // Members that mean nothing over a text document: they say so.
  void InsertValue(const QString& strRange, const QVariant& varValue);
  void OpenWorkbookFromLib(const QString& strFileName, bool fReadOnly, const std::optional<QString>& varPassword = std::nullopt);
  void SortRange(const QString& strRange, const QString& strKey, bool fAscending);
  // Makes the file the current document; a missing or unreadable file sets
  // erroword without a message.
  void OpenWorkbook(const QString& strFileName, bool fReadOnly, const std::optional<QString>& varPassword = std::nullopt);
  // Prints the current document through LibreOffice (preview shows it).
  void PrintSheet(qint16 intFrom, qint16 intTo, qint16 intCopies, bool fPreview, bool fPrintToFile, bool fCollate);
  // Nothing while erroword is set; showing opens the current document.
  void startword(bool fVisible);
  // The name of the document the user has open: empty once the program
  // showing it has ended, or at once when the desktop's application shows
  // it (which cannot be watched).
  QString documentoativo();

  // A document copied for new documents; empty for the built-in blank one.
  QString modelo;
  // The password typed for the document (the documents form's box), asked
  // when a new document is made; none when unset.
  std::function<QString()> senhadocumento;

  std::optional<WordApp> m_objword;
  QString m_objWorkdoc;

 private:
  void falha(int numero, const QString& texto);
  bool mostrada_ = false;
  qint64 programa_ = 0;  // the watched program showing the document
};

}  // namespace office
