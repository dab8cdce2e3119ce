// The receivable lists show every amount as amounts are shown: two
// decimals, the decimal comma and dots between thousands, whatever the
// form that lists them.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "common/shared.h"
#include "core/startup_state.h"
#include "finance/bank_record.h"
#include "finance/baixar/baixar.h"
#include "finance/cnab/cnab.h"
#include "finance/contasr/contasr.h"
#include "finance/forms.h"
#include "finance/settlement_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "security/forms.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"

namespace {

// Three receivables, one bank and one client are stored before each test, and every form the table
// below opens lists the same three accounts. A form can then differ from the others only in how it
// writes the amounts.
class ValoresNasListas : public financetest::Contas {
 protected:
  FormHarness h;
  QTemporaryDir dados;

  void SetUp() override {
    Contas::SetUp();
    core::startup().pastadados = dados.path() + u'/';
    finance::registerForms(ui::forms());
    security::registerForms(ui::forms());
    for (const char* f : {"contasR", "baixar", "cnab"}) testsupport::concede(QString::fromLatin1(f));
    // The clock stands after the three due dates, 10 to 12 March 2025, so the accounts are overdue
    // on whatever day the tests run.
    h.clock().setNow(QDateTime(QDate(2025, 3, 15), QTime(9, 0)));
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("ACME"));
    finance::Banco b;
    b.codigo = QStringLiteral("237");
    b.nome = QStringLiteral("BANCO 237");
    b.numeroconta = QStringLiteral("1234");
    b.digitoconta = QStringLiteral("5");
    b.cnpj = financetest::EmpresaBaixa;
    ASSERT_EQ(finance::gravabanco(bnc1(), b, db::companyFilter(b.cnpj), true, true), finance::RecusaBanco::Nenhuma);
    // Amounts of one decimal, none, of thousands and of four decimals.
    receber({"00001", QDate(2025, 3, 10), "1234.5"});
    receber({"00002", QDate(2025, 3, 11), "175"});
    receber({"00003", QDate(2025, 3, 12), "125.5"});
    // Without a WHERE this reaches all three accounts. The three charges differ in their decimals
    // too: 2.5 must gain a zero, 0.1 must keep its leading one and 10 must gain both decimals.
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR DESTA PARCELA] = [VALOR TOTAL A PAGAR], "
                                 "[VALOR DESCONTO] = 2.5, [TOTAL DA MORA] = 0.1, [VALOR DA MULTA] = 10, [NUMERO DO BANCO] = '237', CAIXA = '1', "
                                 "[DATA EMISSAO] = [DATA VENCIMENTO]"));
  }
};

// The texts of these columns of the list, row by row.
QStringList colunas(const ui::ListView& lista, std::initializer_list<int> quais) {
  // The texts come out by row and then by column: for columns 3 and 4 that is row 0 column 3, row
  // 0 column 4, row 1 column 3.
  QStringList textos;
  for (int i = 0; i < lista.count(); ++i)
    for (int c : quais) textos << lista.item(i)->text(c);
  return textos;
}

TEST_F(ValoresNasListas, EveryAmountShowsTwoDecimalsAndTheDecimalComma) {
  const QStringList Parcelas{QStringLiteral("1.234,50"), QStringLiteral("175,00"), QStringLiteral("125,50")};
  const QStringList Encargos{QStringLiteral("2,50"), QStringLiteral("0,10"), QStringLiteral("10,00")};
  const struct {
    const char* caso;
    const char* form;
    std::function<void(ui::FormBase&)> lista;  // fills the list as the user does
    std::function<const ui::ListView*(ui::FormBase&)> widget;
    std::initializer_list<int> valores;  // the list's amount columns
    QStringList esperados;               // what they show, in any order
  } casos[] = {
      {"the client's titles on the receivable form", "contasR",
       [](ui::FormBase& f) {
         auto& c = static_cast<finance::contasR&>(f);
         // The client is stored as 00042 and typed as 42. The three rows asserted later appear
         // only if leaving the box finds that client.
         c.t[5]->setText(QStringLiteral("42"));
         c.t_LostFocus(5);
       },
       [](ui::FormBase& f) { return static_cast<finance::contasR&>(f).ListView1; }, {3}, Parcelas},
      {"the settlement's list of unpaid accounts", "baixar",
       [](ui::FormBase& f) { static_cast<finance::baixar&>(f).Option1_Click(); },
       [](ui::FormBase& f) { return static_cast<finance::baixar&>(f).ListView1; }, {3, 4, 5, 6},
       // Discount, late charge and fine of each account, then its total.
       Encargos + Encargos + Encargos + Parcelas},
      {"the collection's accounts of a bank's period", "cnab",
       [](ui::FormBase& f) {
         // The two boxes span the whole of March 2025. The issue date was set equal to the due
         // date, so the period holds the three accounts by either date.
         auto& c = static_cast<finance::cnab&>(f);
         c.t[1]->setText(QStringLiteral("01/03/2025"));
         c.t[0]->setText(QStringLiteral("31/03/2025"));
         c.table2->setCurrentIndex(c.table2->model()->index(0, 0));
         c.table2_DblClick();
       },
       [](ui::FormBase& f) { return static_cast<finance::cnab&>(f).ListView1; }, {4}, Parcelas},
  };
  // Accepts 1.234,50 and 175,00. Refuses 1234,50, as a fourth digit needs a dot before the last
  // three, and also 175 and 2,5, which lack the two decimals.
  const QRegularExpression valor(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d\\d$"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Shared state outlives a form, so the mode is set again before each opening.
    common::shared().opcaoform = QStringLiteral("1");
    ui::FormBase& f = h.open(QString::fromLatin1(c.form));
    h.dialogs().setStrict(false);
    c.lista(f);
    const ui::ListView& lista = *c.widget(f);
    ASSERT_EQ(lista.count(), 3);
    // Both sides are sorted, so the order of the rows is not tested, but repeats still count: the
    // settlement list must give twelve texts, with 2,50, 0,10 and 10,00 three times each.
    QStringList textos = colunas(lista, c.valores);
    for (const QString& t : textos) EXPECT_TRUE(valor.match(t).hasMatch()) << t.toStdString();
    QStringList esperados = c.esperados;
    textos.sort();
    esperados.sort();
    EXPECT_EQ(textos, esperados);
    f.closeForm();
    h.settle();
  }
}

}  // namespace
