// The mailbox cleaner opens as a modal window of its own.

#include <gtest/gtest.h>

#include "mail/forms.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"

namespace {

TEST(FrmEmail, OpensModallyUnderItsCaptionAndReturnsWhenClosed) {
  FormHarness h;
  mail::registerForms(ui::forms());
  QString legenda;
  h.dialogs().expectModal(QStringLiteral("frmEmail")).then([&](ui::FormBase& f) {
    h.open(&f);
    legenda = f.windowTitle();
    f.closeForm();
  });
  ui::forms().show(QStringLiteral("frmEmail"), ui::ShowMode::Modal);
  EXPECT_EQ(legenda, QStringLiteral("Eliminar Emails indesejados"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("frmEmail")), nullptr);
}

}  // namespace
