// The withdrawal order form inside the main window's area keeps an order
// typed and not saved while another program holds the activation, in each
// order the platform reports the switch, and its header save then writes it.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/form_harness_programs.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/schema.h"

namespace {

class OrdemAtivacao : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      security::declareSchema(s);
      workshop::declareSchema(s);
    });
    workshop::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("ordemretira"));
    testsupport::umcliente(QStringLiteral("00013"), QStringLiteral("ACME"));
  }
};

TEST_F(OrdemAtivacao, AnOrderTypedSurvivesAnotherProgramAndIsSaved) {
  WindowArea area(h);
  auto* f = static_cast<workshop::ordemretira*>(&h.open(QStringLiteral("ordemretira")));
  ASSERT_TRUE(area.isActiveChild(*f));
  h.dialogs().expectMessage(QStringLiteral("Não Cadastrado. Criando um Novo Relatório"));
  h.type(QStringLiteral("t(0)"), QStringLiteral("0001324005"));
  h.leave();
  ASSERT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  h.type(QStringLiteral("t(1)"), QStringLiteral("FIORINO"));
  f->t[3]->setText(QStringLiteral("01/06/2024"));
  f->t[6]->setText(QStringLiteral("CARLOS"));
  // An order handed over meanwhile is taken only by the form's first activation.
  common::shared().codigoselecionado = QStringLiteral("0009924001");
  for (const SwitchOrder& order : kSwitchOrders) {
    SCOPED_TRACE(order.name);
    area.switchToAnotherProgram(order);
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("0001324005"));
    EXPECT_EQ(f->t[4]->text(), QStringLiteral("00013"));
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("FIORINO"));
    EXPECT_EQ(f->t[3]->text(), QStringLiteral("01/06/2024"));
    EXPECT_EQ(f->t[6]->text(), QStringLiteral("CARLOS"));
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  }
  common::shared().codigoselecionado.clear();
  f->salvarc_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT VEICULO FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {QStringLiteral("0001324005")})
                .toString(),
            QStringLiteral("FIORINO"));
  EXPECT_EQ(
      bnc4.scalar(QStringLiteral("SELECT [RETIRADO POR] FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {QStringLiteral("0001324005")})
          .toString(),
      QStringLiteral("CARLOS"));
}

}  // namespace
