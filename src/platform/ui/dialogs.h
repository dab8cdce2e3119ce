// The Dialogs seam: every message box, input box, file, folder, font and
// printer dialog, modal form and popup menu of the program goes through
// dialogs(), so tests can answer them from a script. Nothing else calls
// QMessageBox, QInputDialog, QFileDialog, QFontDialog or QPrintDialog.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace ui {

class FormBase;

// Style bits of a message box: buttons + icon + default button.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Answers of the message box.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The answers of the buttons the style bits ask for, in the platform's order.
QList<int> buttonAnswers(int style);
// The answer of the default button the style bits choose (the first button
// when the chosen one does not exist).
int defaultAnswer(int style);

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The program's own modal message box; returns when it closes.
  virtual void exibemensagem(const QString& text, int icon, const QString& title) = 0;
  // The platform message box; Esc gives Cancel, else No, where the box has one.
  virtual int msgBox(const QString& text, int style, const QString& title) = 0;
  // The same for a question that comes while the user may still be typing:
  // the keys typed before the box has the keyboard, and those it does not
  // answer with, go on to the field the focus was in beneath it.
  virtual int msgBoxAmidTyping(const QString& text, int style, const QString& title) { return msgBox(text, style, title); }
  // "" on Cancel.
  virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) = 0;
  // An input box for a secret: what is typed shows as dots and the box
  // starts empty. "" on Cancel.
  virtual QString passwordBox(const QString& prompt, const QString& title) = 0;
  // Filters in Qt's form, "Planilhas (*.xlsx);;Todos (*)". "" on cancel.
  virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QString folderName(const QString& title, const QString& start) = 0;
  virtual std::optional<QFont> font(const QFont& initial) = 0;
  // The printer chosen, "" on cancel.
  virtual QString printerName(const QString& current) = 0;
  // Shows the form modally, placed by FormRegistry::place, until it is
  // hidden or unloaded; returns its modal result.
  virtual int runModal(FormBase& form) = 0;
  // Index of the item chosen, -1 when none; an item "-" is a separator.
  virtual int popupMenu(const QStringList& items, const QPoint& globalPos) = 0;
  // A form's own menu as it stands: its visible items, the disabled ones
  // greyed. The item picked is triggered before this returns, and is the
  // answer; nullptr when none was picked.
  virtual QAction* popupMenu(QMenu& menu, const QPoint& globalPos) = 0;
};

// The dialogs in use: the production ones unless a test installed others.
Dialogs& dialogs();
// nullptr restores the production dialogs.
void setDialogs(Dialogs* replacement);

// Installed by the layer that owns the program's message form; exibemensagem
// shows a plain information box until then.
void setProgramMessageBox(std::function<void(const QString& text, const QString& title)> show);

// Real windows, modal over the active window.
class ProductionDialogs : public Dialogs {
 public:
  void exibemensagem(const QString& text, int icon, const QString& title) override;
  int msgBox(const QString& text, int style, const QString& title) override;
  int msgBoxAmidTyping(const QString& text, int style, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText = {}) override;
  QString passwordBox(const QString& prompt, const QString& title) override;
  QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
  QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
  QString folderName(const QString& title, const QString& start) override;
  std::optional<QFont> font(const QFont& initial) override;
  QString printerName(const QString& current) override;
  int runModal(FormBase& form) override;
  int popupMenu(const QStringList& items, const QPoint& globalPos) override;
  QAction* popupMenu(QMenu& menu, const QPoint& globalPos) override;
};

}  // namespace ui
