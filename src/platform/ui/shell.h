// The Shell seam: ending the program, starting other programs, opening
// documents, the clipboard and the few prints made without the report
// engine. Nothing else calls QProcess, QDesktopServices, QClipboard or exit.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

class QPagedPaintDevice;

namespace ui {

// Thrown by ScriptedShell::endProgram, so a test can catch the end of the
// program. It is no std::exception, so that no handler of the program's own
// failures takes it for one: only ui::resumeNext, StepRunner and a handler
// that names it see it go by.
struct ProgramEnded {
  explicit ProgramEnded(int c) : code(c) {}
  int code;
};

class Shell {
 public:
  virtual ~Shell() = default;

  // Ends at once, without closing windows or running anything else.
  [[noreturn]] virtual void endProgram(int code) = 0;
  // Starts a program detached, never through a shell. Refuses a relative
  // path; false when it cannot start.
  virtual bool startProgram(const QString& absolutePath, const QStringList& args) = 0;
  // Runs a program and waits for it: its exit code, -1 when it could not
  // start, crashed or ran past the timeout (then it is killed).
  virtual int runProgram(const QString& absolutePath, const QStringList& args, int timeoutMs = -1) = 0;
  // A file, folder or URL in the user's default application.
  virtual bool openDocument(const QString& pathOrUrl) = 0;
  // The desktop's application for documents of a MIME type ("message/rfc822"),
  // by its desktop entry's name; empty when the station has none.
  virtual QString applicationFor(const QString& mimeType) = 0;
  // Starts a program whose end the caller watches, never through a shell:
  // a handle above 0, or 0 when it is refused (a relative path) or cannot
  // start. Tests run such programs for real.
  virtual qint64 startWatched(const QString& absolutePath, const QStringList& args);
  // The watched program has not ended yet; false for an unknown handle.
  virtual bool isRunning(qint64 handle);

  virtual void setClipboardText(const QString& text) = 0;
  virtual QString clipboardText() = 0;
  virtual void setClipboardImage(const QImage& image) = 0;
  virtual QImage clipboardImage() = 0;
  virtual void clearClipboard() = 0;

  // Direct printing to the printer chosen for this run; false when it
  // cannot print. Lines go in a fixed-pitch font unless one is given.
  virtual bool printLines(const QStringList& lines, const std::optional<QFont>& font = std::nullopt) = 0;
  // One page: the heading lines as text from the top-left corner, then the
  // picture below them fitted to the rest of the page, keeping its
  // proportions (as paintPictureJob paints it).
  virtual bool printPicture(const QImage& picture, const QStringList& heading = {}) = 0;

  // The printer chosen for this run; the machine's default printer is never changed.
  void setRunPrinter(const QString& name) { runPrinter_ = name; }
  // Until one is chosen, the system's default printer.
  virtual QString runPrinter() const { return runPrinter_; }

 protected:
  // Programs start from absolute paths only.
  static bool isAbsoluteProgram(const QString& path);

  QString runPrinter_;
};

// Paints the one page of a picture print on a printer or PDF writer already
// set up, from the top-left corner of its printable area: the heading lines
// as text in the default font at 10 points, the picture below them fitted to
// the rest of the area. False for a null picture or when the device refuses
// the job.
bool paintPictureJob(QPagedPaintDevice& device, const QImage& picture, const QStringList& heading);

// The shell in use: the production one unless a test installed another.
Shell& shell();
// nullptr restores the production shell.
void setShell(Shell* replacement);

}  // namespace ui
