/*
 * Takes the place of the station's shell in tests: starts, documents and prints are added to lists
 * and answered from preset results, and the clipboard is kept in memory.
 */
#include "support/scripted_shell.h"

#include <QPdfWriter>

namespace ui {

// The throw unwinds to the test, so code after the call does not run, just as if the program had
// ended.
void ScriptedShell::endProgram(int code) { throw ProgramEnded(code); }

bool ScriptedShell::startProgram(const QString& absolutePath, const QStringList& args) {
  // Recorded before the path is checked, so a refused relative path is in programs() too.
  programs_.append({absolutePath, args, false});
  return isAbsoluteProgram(absolutePath) && startResult_;
}

int ScriptedShell::runProgram(const QString& absolutePath, const QStringList& args, int) {
  programs_.append({absolutePath, args, true});
  // A refused path gives -1 whatever result was set; the timeout is ignored.
  return isAbsoluteProgram(absolutePath) ? runResult_ : -1;
}

bool ScriptedShell::openDocument(const QString& pathOrUrl) {
  documents_.append(pathOrUrl);
  return openResult_;
}

void ScriptedShell::setClipboardText(const QString& text) {
  // Text and image replace each other, so only one of them is held at a time.
  clipboardText_ = text;
  clipboardImage_ = {};
}

void ScriptedShell::setClipboardImage(const QImage& image) {
  clipboardImage_ = image;
  clipboardText_.clear();
}

void ScriptedShell::clearClipboard() {
  clipboardText_.clear();
  clipboardImage_ = {};
}

bool ScriptedShell::printLines(const QStringList& lines, const std::optional<QFont>&) {
  printed_.append({runPrinter(), lines, {}, {}});
  return printResult_;
}

bool ScriptedShell::printPicture(const QImage& picture, const QStringList& heading) {
  printed_.append({runPrinter(), {}, picture, heading});
  // The PDF is painted only for a print that succeeds with a path set; the result is then that of
  // the painting.
  if (!printResult_ || pdfOutput_.isEmpty()) return printResult_;
  QPdfWriter pdf(pdfOutput_);
  pdf.setResolution(1200);
  return paintPictureJob(pdf, picture, heading);
}

}  // namespace ui
