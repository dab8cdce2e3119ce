// The quote form inside the main window's area keeps a quote typed and not
// saved, and the slip button a final approval offered, while another
// program holds the activation, in each order the platform reports the switch.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/ui/form_registry.h"
#include "quote_form_fixture.h"
#include "registers/client_record.h"
#include "sales/avulsos/avulsos.h"
#include "sales/forms.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/form_harness_programs.h"
#include "support/rights_rows.h"

namespace {

class AvulsosAtivacao : public testsales::QuoteFormTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    instalaorcamento();
    sales::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().gravar(true).excluir(true));
  }
};

TEST_F(AvulsosAtivacao, AQuoteTypedSurvivesAnotherProgram) {
  testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"), [](registers::FichaCliente& c) { c.prazo1 = "28"; });
  common::shared().opcaoform = QStringLiteral("0");
  core::startup().numeroorcamento = QStringLiteral("0");
  WindowArea area(h);
  auto* f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
  ASSERT_TRUE(area.isActiveChild(*f));
  f->t[0]->setText(QStringLiteral("00012"));
  f->t_LostFocus(0);
  ASSERT_EQ(f->t[5]->text(), QStringLiteral("ACME"));
  const QString numero = f->numeroselecionado();
  h.type(QStringLiteral("t(11)"), QStringLiteral("20 DIAS"));
  f->t[2]->setText(QStringLiteral("ENTREGA NA PORTARIA"));
  f->CommandXPFree16->show();  // as a final approval's save offers the slips
  for (const SwitchOrder& order : kSwitchOrders) {
    SCOPED_TRACE(order.name);
    area.switchToAnotherProgram(order);
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
    EXPECT_EQ(f->t[5]->text(), QStringLiteral("ACME"));
    EXPECT_EQ(f->t[11]->text(), QStringLiteral("20 DIAS"));
    EXPECT_EQ(f->t[2]->text(), QStringLiteral("ENTREGA NA PORTARIA"));
    EXPECT_EQ(f->numeroselecionado(), numero);
    EXPECT_FALSE(f->CommandXPFree16->isHidden());
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(11)"));
  }
}

}  // namespace
