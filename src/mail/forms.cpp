#include "mail/forms.h"

#include <memory>

#include "mail/apagemail.h"
#include "mail/emailform.h"
#include "mail/frmcontacts.h"
#include "mail/frmemail.h"
#include "mail/frmmain.h"
#include "mail/frmnew.h"
#include "mail/fundo.h"
#include "mail/newmsg.h"
#include "platform/ui/form_registry.h"

namespace mail {

void registerForms(ui::FormRegistry& registry) {
  registry.registerForm(QStringLiteral("apagemail"), [] { return std::make_unique<apagemail>(); });
  registry.registerForm(QStringLiteral("EmailForm"), [] { return std::make_unique<EmailForm>(); });
  registry.registerForm(QStringLiteral("FrmMain"), [] { return std::make_unique<FrmMain>(); });
  registry.registerForm(QStringLiteral("frmContacts"), [] { return std::make_unique<frmContacts>(); });
  registry.registerForm(QStringLiteral("FrmNew"), [] { return std::make_unique<FrmNew>(); });
  registry.registerForm(QStringLiteral("NewMsg"), [] { return std::make_unique<NewMsg>(); });
  registry.registerForm(QStringLiteral("frmEmail"), [] { return std::make_unique<frmEmail>(); });
  registry.registerForm(QStringLiteral("fundo"), [] { return std::make_unique<fundo>(); });
}

}  // namespace mail
