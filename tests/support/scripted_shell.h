// A shell for tests: records every call and answers from settable results;
// the end of the program is thrown as ProgramEnded.
#pragma once

#include <QHash>
#include <QList>

#include "platform/ui/shell.h"

namespace ui {

class ScriptedShell : public Shell {
 public:
  struct ProgramCall {
    QString path;
    QStringList args;
    bool waited = false;  // runProgram rather than startProgram
  };
  struct Printed {
    QString printer;
    QStringList lines;    // printLines
    QImage picture;       // printPicture
    QStringList heading;  // printPicture's heading lines
  };

  [[noreturn]] void endProgram(int code) override;
  bool startProgram(const QString& absolutePath, const QStringList& args) override;
  int runProgram(const QString& absolutePath, const QStringList& args, int timeoutMs = -1) override;
  bool openDocument(const QString& pathOrUrl) override;
  QString applicationFor(const QString& mimeType) override { return applications_.value(mimeType); }
  void setClipboardText(const QString& text) override;
  QString clipboardText() override { return clipboardText_; }
  void setClipboardImage(const QImage& image) override;
  QImage clipboardImage() override { return clipboardImage_; }
  void clearClipboard() override;
  bool printLines(const QStringList& lines, const std::optional<QFont>& font = std::nullopt) override;
  bool printPicture(const QImage& picture, const QStringList& heading = {}) override;

  // Results of the calls; a relative program path is refused whatever the result.
  void setStartResult(bool ok) { startResult_ = ok; }
  void setRunResult(int exitCode) { runResult_ = exitCode; }
  void setOpenResult(bool ok) { openResult_ = ok; }
  // The station's application for a MIME type; none unless set.
  void setApplication(const QString& mimeType, const QString& application) { applications_[mimeType] = application; }
  void setPrintResult(bool ok) { printResult_ = ok; }
  // From now on each picture print that succeeds is also painted, as the
  // production shell paints it on the printer, into this PDF file, which
  // each such print overwrites; an empty path stops it.
  void setPdfOutput(const QString& path) { pdfOutput_ = path; }

  const QList<ProgramCall>& programs() const { return programs_; }
  const QStringList& documents() const { return documents_; }
  const QList<Printed>& printed() const { return printed_; }

 private:
  bool startResult_ = true;
  int runResult_ = 0;
  bool openResult_ = true;
  bool printResult_ = true;
  QString pdfOutput_;
  QList<ProgramCall> programs_;
  QStringList documents_;
  QHash<QString, QString> applications_;
  QList<Printed> printed_;
  QString clipboardText_;
  QImage clipboardImage_;
};

}  // namespace ui
