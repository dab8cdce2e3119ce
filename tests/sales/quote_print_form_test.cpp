// The quote form's print: the checks before a print (carrier, release
// password, salesman, print right) and the quote the print names.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/ui/form_registry.h"
#include "quote_form_fixture.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "sales/forms.h"
#include "sales/procedures.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

class ImprimirAvulsos : public testsales::QuoteFormTest {
 protected:
  FormHarness h;
  sales::avulsos* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    instalaorcamento({{"mestre1", "EMPRESA"}});
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
    sales::registerProcedures(db::procedures());
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO EMPRESA (NOME, cgc) VALUES ('BRASA', '11222333000181')"));
  }
  void abre(bool imprimir = true) {
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().imprimir(imprimir));
    f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
    f->t[0]->setText(QStringLiteral("00001"));
    f->List2->setCurrentText(QStringLiteral("24"));
    f->lis->setCurrentRow(998);  // "001"
  }
  void senha(const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  }
};

TEST_F(ImprimirAvulsos, TheChecksBeforeAPrintStopItAndTheRightLayoutPrints) {
  abre();
  common::relatorio().nomeexportacao = QStringLiteral("anterior");
  // "Pedido" needs a carrier: nothing printed, the export name kept.
  f->opx[4]->setChecked(true);
  h.dialogs().expectMessage(
      QStringLiteral("Esta Opção Requer que o orçamento esteja com aprovação inicial e uma Transportadora selecionada!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomeexportacao, QStringLiteral("anterior"));

  // "C/Custo.." needs the release password; a refused one prints nothing.
  f->opx[7]->setChecked(true);
  senha("errada");
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The menu item prints the chosen layout of the quote in hand.
  f->opx[1]->setChecked(true);
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->Impri->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("ORCAVFAX"));
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{NOVA AVULSOS.ORCAMENTO} = '0000124001'"));
}

TEST_F(ImprimirAvulsos, WithoutThePrintRightNothingIsPrinted) {
  abre(false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f->opx[6]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(h.shell().printed().isEmpty());
}

TEST_F(ImprimirAvulsos, TheCostLayoutAsksForASalesmanOfFiveCharacters) {
  abre();
  for (const char* vendedor : {"", "    ", "1234", " 1234 "}) {
    SCOPED_TRACE(vendedor);
    f->t[18]->setText(QString::fromLatin1(vendedor));
    h.dialogs()
        .expectQuestion(
            QStringLiteral("Se faz necessario ter um vendedor DEVIDAMENTE CADASTRADOR NO SISTEMA para imprimir este Laouyt"))
        .answer(ui::vbOK);
    f->opx_Click(7);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  f->t[18]->setText(QStringLiteral("12345"));
  f->opx_Click(7);
  f->opx_Click(3);
  f->t[18]->clear();
  f->opx_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
