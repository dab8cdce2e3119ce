#include "platform/office/program_hooks.h"

#include "platform/ui/dialogs.h"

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

}  // namespace office
