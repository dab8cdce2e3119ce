#pragma once
// What the program lends the office classes, installed by the layer that
// owns it (as it installs the program's message box): the title of their
// messages, asked at each message since it changes at login; the program's
// notice, which cword's messages go through; and the flag cword's failures
// set, which the program's forms read. Unset, the title is "Atenção",
// notices go to the dialogs seam and the flag is one of this layer's own.

#include <QString>
#include <functional>

namespace office {

struct ProgramHooks {
  std::function<QString()> messageTitle;
  std::function<void(const QString& text, const QString& title)> notice;
  bool* erroword = nullptr;
};

// {} restores the defaults.
void setProgramHooks(ProgramHooks hooks);

QString messageTitle();
void notice(const QString& text, const QString& title);
bool& erroword();

}  // namespace office
