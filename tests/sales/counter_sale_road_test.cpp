// One counter sale on an installation that holds nothing but its first
// user, a bank account, a client and a product: the cash register is made
// and the user authorised on "Criar Caixa", the sale is entered on
// "Pedidos de Balcão", closed into that register, paid and printed.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "company/schema.h"
#include "company/settings_record.h"
#include "finance/bank_record.h"
#include "finance/forms.h"
#include "finance/replan/replan.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "registers/forms.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"
#include "sales/forms.h"
#include "sales/procedures.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/rights_list.h"
#include "security/schema.h"
#include "security/user_record.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "workshop/schema.h"

namespace {

// A bare form under the name the print button opens. It does nothing itself: the test's modal
// handler does the printing while it is open.
class PrintDialog : public ui::FormBase {
 public:
  PrintDialog() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

// Runs the whole road through the forms and checks the result in the tables, so each step depends
// on what the earlier ones really saved. The user, the company and the report request are shared
// state that the forms read, which is why SetUp fills the first two before any form is opened.
class CounterSaleRoad : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    // The sale touches tables of all these modules, from the client and product to the cash book,
    // so all their schemas are installed together.
    install([](db::Schema& s) {
      registers::declareSchema(s);
      company::declareSchema(s);
      security::declareSchema(s);
      finance::declareSchema(s);
      workshop::declareSchema(s);
      sales::declareSchema(s);
    });
    // A fixed clock keeps the dates the forms take from it the same on every run.
    h.clock().setNow(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    common::empresa().numeroempresas = 1;
    // The installation's first user, with every right ticked.
    security::ListaDireitos direitos;
    // Fills the list of rights; the loop after it would otherwise have no lines to tick.
    direitos.listaitens();
    for (security::ItemDireitos& l : direitos.linhas()) l.gravar = l.consultar = l.alterar = l.excluir = l.imprimir = true;
    ASSERT_EQ(
        security::gravausuario(common::bancsenha(),
                               {QStringLiteral("ANA"), QStringLiteral("senha"), QStringLiteral("ana@exemplo.com.br"), true, true},
                               direitos, security::usuario()),
        security::RecusaUsuario::Nenhuma);
    // Set only once ANA has been saved, so the logged user is one the user table knows. The
    // register is authorised for the same name further down.
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().administrador = true;
    finance::registerForms(ui::forms());
    sales::registerForms(ui::forms());
    registers::registerForms(ui::forms());
    sales::registerProcedures(db::procedures());
    // The sale's print button opens this form by name, so it needs an entry in the registry like
    // the real forms.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<PrintDialog>(); });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Reads a single number, a count or a code, from the database behind the given key.
  qint64 conta(const char* chave, const char* sql) {
    return db::toInteger(key(QString::fromLatin1(chave)).scalar(QString::fromUtf8(sql)));
  }
};

TEST_F(CounterSaleRoad, ARegisterMadeOnItsFormTakesTheFirstSalesCash) {
  // The settings switch that posts closed counter sales, through the
  // settings' own save.
  company::Configuracao c;
  // Saved through aplicaconfiguracao with full rights, so the switch reaches the sale form as it
  // would from the settings form.
  c.define(QStringLiteral("BALCAO NO CAIXA"), true);
  ASSERT_EQ(company::aplicaconfiguracao(c, security::Direitos{true, true, true, true, true}, QStringLiteral("Configurações"))
                .recusa,
            company::RecusaConfiguracao::Nenhuma);
  // The bank account a register names, saved as the bank register saves it.
  finance::Banco banco;
  banco.codigo = QStringLiteral("001");
  banco.abreviatura = QStringLiteral("BB");
  banco.numeroconta = QStringLiteral("4321-0");
  ASSERT_EQ(finance::gravabanco(key(QStringLiteral("BNC1")), banco, {}, false, true), finance::RecusaBanco::Nenhuma);
  testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("JOSE DA SILVA"));
  testsupport::umproduto(QStringLiteral("ABC12"), QStringLiteral("MANOMETRO"),
                         [](registers::FichaProduto& p) { p.unitario = QStringLiteral("12,50"); });

  // The register and the user's authorisation.
  auto* caixas = static_cast<finance::replan*>(&h.open(QStringLiteral("replan")));
  h.type(QStringLiteral("t(1)"), QStringLiteral("CAIXA DA LOJA"));
  caixas->Combo1[0]->setCurrentIndex(1);
  // Choosing an entry from code moves no focus, so the handler that normally follows is called by
  // hand.
  caixas->Combo1_LostFocus(0);
  caixas->Option1[0]->setChecked(true);
  // This destination is given only here and must turn up again in the movement that the sale
  // posts.
  caixas->t[7]->setText(QStringLiteral("3.1"));
  h.click(QStringLiteral("cmd"));
  ASSERT_EQ(conta("BNC", "SELECT COUNT(*) FROM caixas"), 1);
  // The count just checked is 1, so the query needs no WHERE to find the new register's code.
  const qint64 registro = conta("BNC", "SELECT codigo FROM caixas");
  // Registers are chosen by a text made of code, hyphen and description, for example 1-CAIXA DA
  // LOJA.
  const QString entrada = QString::number(registro) + QStringLiteral("-CAIXA DA LOJA");
  caixas->Combo2->setCurrentText(QStringLiteral("ANA"));
  caixas->Combo3->setCurrentText(entrada);
  h.click(QStringLiteral("Command1"));
  EXPECT_EQ(conta("BNC", "SELECT COUNT(*) FROM autorizados"), 1);
  caixas->closeForm();

  // The sale: the client, one item, the cash part into the register.
  auto* f = static_cast<sales::balcao*>(&h.open(QStringLiteral("balcao")));
  // The list must hold the new register and nothing else.
  ASSERT_EQ(f->Combo1->count(), 1);
  EXPECT_EQ(f->Combo1->currentText(), entrada);
  h.type(QStringLiteral("t(12)"), QStringLiteral("00007"));
  h.leave();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("JOSE DA SILVA"));
  f->t1[0]->setText(QStringLiteral("ABC12"));
  // Leaving the product code looks the product up and fills in its description, checked on the
  // next line.
  f->t1_LostFocus(0);
  EXPECT_EQ(f->t1[2]->text(), QStringLiteral("MANOMETRO"));
  f->t1[1]->setText(QStringLiteral("2"));
  f->M_LostFocus(2);
  // The sale writes no stock off, and says so: the stock stays as it was.
  h.dialogs().expectMessage(
      QStringLiteral("Estoque não baixado: a venda de balcão não movimenta o estoque do produto ABC12 (em estoque: 0)."));
  // The message has to be announced before this call, since leaving this field is what brings it
  // up.
  f->M_LostFocus(1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Two units were sold from a stock of 0, and it is still 0, not -2.
  EXPECT_EQ(registers::leproduto(key(QStringLiteral("BNC")), QStringLiteral("ABC12"))->quantidade, 0);
  ASSERT_EQ(conta("BNC", "SELECT COUNT(*) FROM [BALCAO MOVIMENTOS]"), 1);
  // 2 x 12,50 is 25,00.
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("R$ 25,00"));
  // The sale has a number before salv_Click is ever called: entering the line was enough to save
  // it.
  const qint64 venda = sales::numerovenda(f->t[0]->text());
  ASSERT_GT(venda, 0);

  f->Combo1->setCurrentText(entrada);
  // The cash part equals the sale's total, so the movement and both balances below must come to
  // 25.
  f->M[3]->setText(QStringLiteral("25"));
  f->Check1->setChecked(true);
  // The answer is set up before salv_Click, which asks the question while it runs. Saying yes both
  // posts the cash and closes the sale.
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Lançar no Caixa?") + QChar(13) + QStringLiteral("Esta Operação Também Fechará o Pedido!"))
      .answer(ui::vbYes);
  f->salv_Click();
  EXPECT_TRUE(db::toFlag(bnc().scalar(QStringLiteral("SELECT FECHADA FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?"), {venda})));
  EXPECT_EQ(conta("BNC1", "SELECT COUNT(*) FROM caixa"), 1);
  EXPECT_EQ(db::toText(key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT [CODIGO DO DESTINO] FROM caixa"))),
            QStringLiteral("3.1"));
  // The posting reaches two balances, the register's own and the row in saldos, and they must
  // agree.
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [Saldo Atual titular] FROM caixas"))), db::Money::fromUnits(25));
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT [saldo atual] FROM saldos"))), db::Money::fromUnits(25));

  // The receipt of the sale.
  QTemporaryDir pasta;
  // The PDF lies in a temporary folder that is deleted with pasta, so it must be read before the
  // test ends.
  const QString pdf = pasta.filePath(QStringLiteral("balcao.pdf"));
  // The handler runs while the print form is open. It takes the report's name from the request the
  // sale form has left in common::relatorio(), renders the template and writes the PDF.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {QStringLiteral(TARVENDO_SOURCE_DIR "/templates")}));
    report::writePdf(rel->render(), pdf);
  });
  f->cmd_Click(2);
  // Stops the test here if the print form never opened, since there would be no PDF to read.
  ASSERT_TRUE(h.dialogs().verifyAllConsumed());
  const QString texto = pdftools::text(pdf);
  EXPECT_TRUE(texto.contains(QLatin1String("JOSE DA SILVA"))) << texto.toStdString();
  // The columns are matched with any number of blanks between them, because their spacing in the
  // extracted text depends on the layout.
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("ABC12 +MANOMETRO +2,00 +12,50")))) << texto.toStdString();
}

}  // namespace
