// The billing information of an approved quote: the salesman's rates under
// the discount rule, the products and services split of the commission, and
// "Informar Faturamento" filling and opening the final-approval panel.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "quote_form_fixture.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "sales/billing_record.h"
#include "sales/forms.h"
#include "sales/schema.h"
#include "sales/vendedor_record.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

// The code the form builds from its parts: 00012 typed in t[0], year 24 and number 001. The rows
// inserted below carry it too, so the commission finds them only if both spellings agree.
const QString Orcamento = QStringLiteral("0001224001");

class Faturamento : public testsales::QuoteFormTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    instalaorcamento();
    // Sales: ceiling 15, step 0.5; services: ceiling 15, step 1.
    auto& cfg = common::configuracoes().configuracao;
    // Indexes 6 and 7 govern the product rate, 8 and 9 the service rate. With a discount of 6 the
    // rates become 10 × (1 − 6/15) = 6 and 20 × (1 − 6/15) = 12, both already multiples of their
    // steps.
    cfg[6] = 15;
    cfg[7] = 0.5;
    cfg[8] = 15;
    cfg[9] = 1;
    testsupport::umvendedor(QStringLiteral("00001"), QStringLiteral("JOAO"), [](sales::FichaVendedor& v) {
      v.comissaovendas = QStringLiteral("10");
      v.comissaoservicos = QStringLiteral("20");
    });
    // Products 600 + 400, services 300 + 200 (an expense line) and a line without a kind.
    for (const auto& [novo, subtotal] : std::initializer_list<std::pair<QVariant, double>>{{QStringLiteral("B"), 600},
                                                                                           {QStringLiteral("F"), 400},
                                                                                           {QStringLiteral("C"), 300},
                                                                                           {QStringLiteral("X"), 150},
                                                                                           {{}, 50}})
      key(QStringLiteral("BNC7"))
          .execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, NOVO, SUBTOTAL) VALUES (?, ?, ?)"),
                   {Orcamento, novo, subtotal});
  }
};

// The rate shrinks in proportion to the share of the ceiling the discount uses, then drops to a
// multiple of the step: 10 × (1 − 2.1/10) = 7.9, which a step of 0.5 lowers to 7.5. In the case a
// hair below a whole step, 0.3 / 0.1 comes out just under 3 in floating point, so a bare floor
// would give 0.2. The ceiling passed as text "10" must be compared as a number, since as text "5"
// sorts after it.
TEST_F(Faturamento, TheRateFollowsTheDiscountRule) {
  const QVariant nulo;
  struct Caso {
    const char* nome;
    // Rate, ceiling and step are variants because a null, an empty text and a number each have
    // their own outcome in the table.
    QVariant taxa;
    double desconto;
    QVariant teto, passo;
    double esperado;
  } casos[] = {
      {"reduced, a multiple of the step", 10, 6, 15, 0.5, 6},
      {"reduced to the step below", 10, 2.1, 10, 0.5, 7.5},
      {"a quotient a hair below a whole step", 0.6, 5, 10, 0.1, 0.3},
      {"at the ceiling", 10, 15, 15, 0.5, 0},
      {"above the ceiling", 10, 16, 15, 0.5, 0},
      {"no discount", 10, 0, 15, 0.5, 10},
      {"a negative discount", 10, -3, 15, 0.5, 10},
      {"within the ceiling as numbers", 10, 5, QStringLiteral("10"), 0.5, 5},
      {"step 0: not rounded", 10, 2.1, 10, 0, 7.9},
      {"no step: not rounded", 10, 2.1, 10, nulo, 7.9},
      {"empty step: not rounded", 10, 2.1, 10, QStringLiteral(""), 7.9},
      {"no ceiling: the rate unreduced", 10, 6, nulo, 0.5, 10},
      {"no rate", nulo, 6, 15, 0.5, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_NEAR(sales::taxacomissao(c.taxa, c.desconto, c.teto, c.passo), c.esperado, 1e-9);
  }
}

// Kinds B and F make the product base, 600 + 400. Everything else, the unknown X and the null kind
// included, falls into services: 300 + 150 + 50 = 500. The commissions are then 6% of 1000 and 12%
// of 500, 60 each.
TEST_F(Faturamento, TheCommissionSplitsProductsFromEveryOtherLine) {
  const auto c =
      sales::calculacomissao(key(QStringLiteral("BNC7")), key(QStringLiteral("BNC")), Orcamento, QStringLiteral("00001"), 6);
  // Asserted rather than expected, because the lines below dereference the optional.
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(c->percomissaoprodutos, 6);
  EXPECT_DOUBLE_EQ(c->percomissaoservicos, 12);
  EXPECT_DOUBLE_EQ(c->baseprodutos.toDouble(), 1000);
  EXPECT_DOUBLE_EQ(c->baseservicos.toDouble(), 500);
  EXPECT_DOUBLE_EQ(c->comissaoprodutos.toDouble(), 60);
  EXPECT_DOUBLE_EQ(c->comissaoservicos.toDouble(), 60);
  EXPECT_DOUBLE_EQ(c->comissaototal.toDouble(), 120);

  // A discount above the ceiling of 15 is still a result: the commission is zero but the bases are
  // filled.
  const auto acima =
      sales::calculacomissao(key(QStringLiteral("BNC7")), key(QStringLiteral("BNC")), Orcamento, QStringLiteral("00001"), 16);
  ASSERT_TRUE(acima);
  EXPECT_EQ(acima->comissaototal.toDouble(), 0);
  EXPECT_DOUBLE_EQ(acima->baseprodutos.toDouble(), 1000);

  // A salesman without a record yields an empty optional, unlike the zero commission above.
  EXPECT_FALSE(
      sales::calculacomissao(key(QStringLiteral("BNC7")), key(QStringLiteral("BNC")), Orcamento, QStringLiteral("00009"), 6));
}

class FaturamentoNoFormulario : public Faturamento {
 protected:
  FormHarness h;
  sales::avulsos* f = nullptr;

  void SetUp() override {
    Faturamento::SetUp();
    // The date box test relies on this fixed day.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    sales::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().gravar(true));
    common::shared().anoorcamento = QStringLiteral("24");
    f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
    // The user's click takes the focus to the button: leaving the code box loads the quote.
    f->CommandXPFree4->setFocus();
    h.settle();
    // The boxes are filled only after the focus has left the code box, so the load it causes comes
    // before these values and not over them.
    f->t[0]->setText(QStringLiteral("00012"));
    f->selecionanumero(1);
    f->t[18]->setText(QStringLiteral("00001"));
    f->TOTAL->setText(QStringLiteral("1500"));
    f->M[3]->setText(QStringLiteral("6"));
    f->chk->setChecked(true);
  }
  // Total commission, its two parts, then the quote total.
  QStringList caixas() const { return {f->M[8]->text(), f->M[9]->text(), f->M[10]->text(), f->M[100]->text()}; }
};

TEST_F(FaturamentoNoFormulario, InformingTheBillingOpensTheShortPanelWithTheSplit) {
  // Starts away from index 0, so the reset checked after the click is a real change.
  f->Combo2->setCurrentIndex(5);
  // With another code the split would not find the seeded lines, and the amounts below would mean
  // nothing.
  ASSERT_EQ(f->codigo(), Orcamento);
  f->CommandXPFree4_Click();
  EXPECT_EQ(caixas(),
            (QStringList{QStringLiteral("120,00"), QStringLiteral("60,00"), QStringLiteral("60,00"), QStringLiteral("1.500,00")}));
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  EXPECT_EQ(f->Combo2->currentIndex(), 0);
  EXPECT_FALSE(f->Frame2->isVisible());
  EXPECT_TRUE(f->Command11->isEnabled());
  EXPECT_DOUBLE_EQ(f->baseprodutos, 1000);
  EXPECT_DOUBLE_EQ(f->percomissaoservicos, 12);
  // An instalment purpose shows the instalments and the commission again.
  f->M[8]->setText(QStringLiteral("999"));
  // The 999 put in the box beforehand must give way to 120,00, which shows that choosing a purpose
  // rewrites the commission.
  f->Combo2->setCurrentIndex(6);
  EXPECT_TRUE(f->Frame2->isVisible());
  EXPECT_FALSE(f->Command11->isEnabled());
  EXPECT_FALSE(f->CommandXPFree16->isEnabled());
  EXPECT_EQ(f->M[8]->text(), QStringLiteral("120,00"));
}

TEST_F(FaturamentoNoFormulario, RefusalsLeaveThePanelAndItsBoxesAlone) {
  // A marker value: if a refused billing wrote the commission, it would no longer read 7,00.
  f->M[8]->setText(QStringLiteral("7"));
  f->t[18]->setText(QStringLiteral("00009"));
  // Queued before the click, as the dialog comes up while the handler is running.
  h.dialogs().expectQuestion(QStringLiteral("Vendedor Não Cadastrado!!"));
  f->CommandXPFree4_Click();
  EXPECT_EQ(f->M[8]->text(), QStringLiteral("7,00"));
  EXPECT_EQ(f->M[100]->text(), QStringLiteral("0,00"));
  EXPECT_FALSE(f->vbActiveContainer2->isVisible());

  // The valid salesman is back, so the missing initial approval is the only reason left to refuse.
  f->t[18]->setText(QStringLiteral("00001"));
  f->chk->setChecked(false);
  // Without the initial approval the billing hands over to it: the quote
  // has no lines, so the approval warns before it opens its panel.
  h.dialogs().expectMessage(QStringLiteral("Este Orçamento Ainda não Recebeu Aprovação Inicial!"));
  h.dialogs().expectMessage(QStringLiteral("Você esta aprovando um orçamento sem valores ou sem dados"));
  f->CommandXPFree4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->M[8]->text(), QStringLiteral("7,00"));
  EXPECT_FALSE(f->vbActiveContainer2->isVisible());
  // The initial approval panel opens in place of the billing one.
  EXPECT_TRUE(f->panapr->isVisible());
}

TEST_F(FaturamentoNoFormulario, TheMenuItemRunsTheBillingAndTheDateBoxTakesToday) {
  ASSERT_NE(f->finalapr, nullptr);
  EXPECT_EQ(f->finalapr->shortcut(), QKeySequence(Qt::Key_F4));
  // Triggering the action takes the menu's own connection instead of calling the click handler
  // directly.
  f->finalapr->trigger();
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  // The focus handlers are called by hand. An empty box receives the harness clock's day, and only
  // the start of the text is compared.
  f->Text5_GotFocus();
  f->Text5_LostFocus();
  EXPECT_TRUE(f->Text5->text().startsWith(QStringLiteral("15/03/2024")));
  // Six digits are read as day, month and two-digit year, so 010424 becomes 01/04/2024 and today's
  // date does not replace it.
  f->Text5->setText(QStringLiteral("010424"));
  f->Text5_GotFocus();
  f->Text5_LostFocus();
  EXPECT_EQ(f->Text5->text(), QStringLiteral("01/04/2024"));
}

}  // namespace
