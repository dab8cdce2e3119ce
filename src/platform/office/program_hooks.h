#pragma once
// What the program lends the office classes, installed by the layer that
// owns it (as it installs the program's message box): the title of their
// messages, asked at each message since it changes at login; the program's
// notice, which cword's messages go through; and the flag cword's failures
// set, which the program's forms read. Unset, the title is "Atenção",
// notices go to the dialogs seam and the flag is one of this layer's own.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace office {

struct ProgramHooks {
  std::function<QString()> messageTitle;
  std::function<void(const QString& text, const QString& title)> notice;
  bool* erroword = nullptr;
  // The program that shows a document to the user and the arguments that
  // name it (the installation's editor); none: the desktop's application.
  std::function<std::optional<std::pair<QString, QStringList>>(const QString& document)> editor;
};

// {} restores the defaults.
void setProgramHooks(ProgramHooks hooks);

QString messageTitle();
void notice(const QString& text, const QString& title);
bool& erroword();

// Shows the document to the user: through the installation's editor, a
// program whose end is watched (its handle, above 0), or without one in
// the desktop's application, which cannot be watched (-1). 0 when it
// could not be shown.
qint64 showDocument(const QString& document);
// The document shown by that handle is still open: its program has not
// ended. False for -1 and 0.
bool documentShown(qint64 handle);

}  // namespace office
