/*
 * Holds one process-wide set of hooks that the functions below consult afresh, so a replacement
 * takes effect at the next call and an unset hook falls back to its default.
 */
#include "platform/office/program_hooks.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"

namespace office {

namespace {
ProgramHooks hooks;
bool ownFlag = false;
}  // namespace

void setProgramHooks(ProgramHooks h) { hooks = std::move(h); }

QString messageTitle() { return hooks.messageTitle ? hooks.messageTitle() : QStringLiteral("Atenção"); }

void notice(const QString& text, const QString& title) {
  if (hooks.notice)
    hooks.notice(text, title);
  else
    ui::dialogs().exibemensagem(text, ui::vbExclamation, title);
}

bool& erroword() { return hooks.erroword ? *hooks.erroword : ownFlag; }

qint64 showDocument(const QString& document) {
  if (const auto editor = hooks.editor ? hooks.editor(document) : std::nullopt)
    return ui::shell().startWatched(editor->first, editor->second);
  // The -1 passes a caller's test for 0 as shown, yet documentShown rejects it without asking the
  // shell.
  return ui::shell().openDocument(document) ? -1 : 0;
}

bool documentShown(qint64 handle) { return handle > 0 && ui::shell().isRunning(handle); }

}  // namespace office
