// Dialogs answered from a script, for tests of every area: the test queues
// what it expects to be shown and the answers, in order; everything shown is
// logged. Strict mode fails on anything the script did not expect.
#pragma once

#include <QList>
#include <QVariant>
#include <deque>

#include "platform/ui/dialogs.h"

namespace ui {

enum class DialogKind { Message, Question, Input, Password, OpenFile, SaveFile, Folder, Font, Printer, Modal, Popup };

// One thing shown. text is what an expectation matches: the message or
// prompt, a file or folder dialog's title, the current printer, a modal
// form's name, a popup's items joined by "|" (a form menu's disabled
// items marked "~").
struct ShownDialog {
  DialogKind kind;
  QString title;
  QString text;
  int style = 0;
  QVariant answer;
};

class ScriptedDialogs : public Dialogs {
 public:
  enum Match { Exact, Contains };

  class Expectation {
   public:
    Expectation& answer(int value);             // questions, popups
    Expectation& answer(const QString& value);  // inputs, files, folders, printers
    Expectation& answer(const QFont& value);    // fonts
    // Modal forms: plays the user's part on the form (set fields, call
    // handlers), after which runModal returns the form's modal result.
    Expectation& then(std::function<void(FormBase&)> action);
    // Runs when the box or dialog it answers is shown, before it is
    // answered: for a test to look at the state the program is in then.
    Expectation& whenShown(std::function<void()> look);

   private:
    friend class ScriptedDialogs;
    QList<DialogKind> kinds;
    QString text;  // empty matches anything of its kinds
    Match match = Exact;
    QVariant value;
    std::function<void(FormBase&)> action;
    std::function<void()> look;
  };

  // Without answer() a question gets its default button, an input "".
  Expectation& expectQuestion(const QString& text, Match match = Exact);
  Expectation& expectMessage(const QString& text, Match match = Exact);
  Expectation& expectInput(const QString& prompt, Match match = Exact);
  // A password box: answered like an input; its answer is not logged.
  Expectation& expectPassword(const QString& prompt, Match match = Exact);
  Expectation& expectFile(const QString& title = {}, Match match = Exact);  // open or save
  Expectation& expectFolder(const QString& title = {}, Match match = Exact);
  Expectation& expectFont();
  Expectation& expectPrinter();
  Expectation& expectModal(const QString& formName);  // names match without regard to case
  Expectation& expectPopup(const QString& item = {}, Match match = Exact);

  void setStrict(bool strict) { strict_ = strict; }
  // A question the script does not answer gets Yes (OK) where its buttons
  // offer it, in place of its default button: to go down every road.
  void setYesToUnscripted(bool yes) { yes_ = yes; }
  bool isStrict() const { return strict_; }
  // Replaces the default handling of failures, which collects them in failures().
  void setFailureHandler(std::function<void(const QString&)> handler);
  QStringList failures() const { return failures_; }
  // Reports every expectation never used, then forgets them; true if there were none.
  bool verifyAllConsumed();

  const QList<ShownDialog>& shown() const { return shown_; }
  QStringList messages() const;   // texts of exibemensagem
  QStringList questions() const;  // texts of msgBox

  void exibemensagem(const QString& text, int icon, const QString& title) override;
  int msgBox(const QString& text, int style, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override;
  QString passwordBox(const QString& prompt, const QString& title) override;
  QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
  QString folderName(const QString& title, const QString& start) override;
  std::optional<QFont> font(const QFont& initial) override;
  QString printerName(const QString& current) override;
  int runModal(FormBase& form) override;
  int popupMenu(const QStringList& items, const QPoint& globalPos) override;
  // Logs the visible items, a disabled one as "~" and its text; one item
  // or the whole log matches. The answer is the index among them of the
  // item picked, triggered when enabled.
  QAction* popupMenu(QMenu& menu, const QPoint& globalPos) override;

 private:
  Expectation& expect(QList<DialogKind> kinds, const QString& text, Match match);
  // The expectation that answers this call, or none (a failure in strict
  // mode) when the script has none for it.
  std::optional<Expectation> take(DialogKind kind, const QString& text, const QStringList& candidates);
  void fail(const QString& message);
  QStringList textsOf(DialogKind kind) const;

  std::deque<Expectation> script_;  // deque: references handed out stay valid
  QList<ShownDialog> shown_;
  bool strict_ = false;
  bool yes_ = false;
  std::function<void(const QString&)> failureHandler_;
  QStringList failures_;
};

}  // namespace ui
