// The quote form's print: the checks before a print (carrier, release
// password, salesman, print right) and the quote the print names.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/report/template.h"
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
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

// Each test calls abre itself, because the print right is chosen there. What a print would show is
// judged from the request left in common::relatorio(), not from the window it opens.
class ImprimirAvulsos : public testsales::QuoteFormTest {
 protected:
  FormHarness h;
  sales::avulsos* f = nullptr;

  void SetUp() override {
    // Calls DbTest's SetUp directly, so a SetUp added to QuoteFormTest would be passed over here.
    DbTest::SetUp();
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    instalaorcamento({{"mestre1", "EMPRESA"}, {"mestre", "NIVEIS DE MATERIAIS"}});
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    // A bare form under the name the print opens is enough: the tests need the window to appear,
    // while the layout and selection are read from the shared request.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // Only the hash is kept in the settings, so the tests type plain text and anything other than
    // "segredo" fails to match.
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
    sales::registerProcedures(db::procedures());
    common::empresa().cnpjempresa = QStringLiteral("11222333000181");
    // The row has the same number as cnpjempresa above, which ties the company in the database to
    // the one in the shared state.
    key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO EMPRESA (NOME, cgc) VALUES ('BRASA', '11222333000181')"));
  }
  void abre(bool imprimir = true) {
    testsupport::concede(QStringLiteral("avulsos"), testsupport::Concessao().imprimir(imprimir));
    f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
    f->t[0]->setText(QStringLiteral("00001"));
    f->List2->setCurrentText(QStringLiteral("24"));
    // Completes the number 0000124001 that the tests expect: client 00001, year 24, sequence 001.
    f->lis->setCurrentRow(998);  // "001"
  }
  // Must be called before the click that asks for the password, since the answer has to be queued
  // when the window opens. The handler keeps only the pointer, so the text must live until then,
  // as a literal does.
  void senha(const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  }
};

TEST_F(ImprimirAvulsos, TheChecksBeforeAPrintStopItAndTheRightLayoutPrints) {
  abre();
  // A marker value: if a stopped print had already begun to fill the request, this name could be
  // lost, and the check after the click would show it.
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
  // "errada" does not match the stored hash. No Nrelatorios window is queued for this click, only
  // the password one.
  senha("errada");
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The menu item prints the chosen layout of the quote in hand.
  f->opx[1]->setChecked(true);
  // This is the first step that expects the report window, so both earlier refusals must have
  // ended before reaching it.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->Impri->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("ORCAVFAX"));
  // The selection has to name the full ten-digit quote, quoted as text, so that its leading zeros
  // count.
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{NOVA AVULSOS.ORCAMENTO} = '0000124001'"));
}

TEST_F(ImprimirAvulsos, WithoutThePrintRightNothingIsPrinted) {
  abre(false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The refusal is tried again with another layout chosen, to show that it does not depend on the
  // option.
  f->opx[6]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(h.shell().printed().isEmpty());
}

TEST_F(ImprimirAvulsos, TheCostLayoutAsksForASalesmanOfFiveCharacters) {
  abre();
  // All four fall short of five characters: none, blanks only, four digits, and four digits padded
  // to six characters, which is wrong with or without its spaces.
  for (const char* vendedor : {"", "    ", "1234", " 1234 "}) {
    SCOPED_TRACE(vendedor);
    f->t[18]->setText(QString::fromLatin1(vendedor));
    h.dialogs()
        .expectQuestion(
            QStringLiteral("Se faz necessario ter um vendedor DEVIDAMENTE CADASTRADOR NO SISTEMA para imprimir este Laouyt"))
        .answer(ui::vbOK);
    // The handler is called directly because in Qt checking a radio button that is already checked
    // emits no signal, and the loop needs the check on every pass.
    f->opx_Click(7);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  // From here no question is queued. Five characters satisfy layouts 7 and 3, and layout 0 goes
  // through even with the salesman cleared.
  f->t[18]->setText(QStringLiteral("12345"));
  f->opx_Click(7);
  f->opx_Click(3);
  f->t[18]->clear();
  f->opx_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The printed quote shows the totals its form shows, recounted from its
// lines, whether or not the quote was saved since its last line: a line of
// 2 x 60,00 less 10 % of its own, or 10 % off the whole quote.
TEST_F(ImprimirAvulsos, ThePrintedQuoteShowsTheFormsDiscountAndTotal) {
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  security::usuario().bloqueioaplicativos = true;
  // The layouts come from the source tree, through a path the build defines as a macro; the search
  // further down looks in this folder alone.
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  abre();
  // The client box left for the line, as the user leaves it.
  f->t1[0]->setFocus();
  // Stops the test at once if the form holds another quote, as every later figure would then be
  // meaningless.
  ASSERT_EQ(f->codigo(), QStringLiteral("0000124001"));
  // Both cases end at 108,00, so the total alone cannot tell them apart. With 10 % on the line,
  // 60,00 becomes 54,00 and 2 x 54,00 = 108,00 with no discount shown; with 10 % on the quote, the
  // line stays 120,00 and 12,00 comes off below.
  struct Caso {
    const char* codigo;
    const char* descontolinha;      // the line's own, in percent
    const char* descontoorcamento;  // the whole quote's, in percent
    const char* impresso[3];        // the line, the discount, the total
  } casos[] = {
      {"99001", "10", "0", {"99001\\s+RECARGA\\s+2,00\\s+54,00\\s+108,00", "Desconto:\\s+0,00", "Total do Orçamento:\\s+108,00"}},
      {"99002",
       "0",
       "10",
       {"99002\\s+RECARGA\\s+2,00\\s+60,00\\s+120,00", "Desconto:\\s+12,00", "Total do Orçamento:\\s+108,00"}},
  };
  QTemporaryDir pasta;
  // The cases share one open form, so each pass sets both percentages again, the unused one to 0;
  // otherwise the first case's 10 % would carry into the second.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    // The quote holds only this case's line.
    key(QStringLiteral("BNC7")).execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO]"));
    const std::pair<int, const char*> linha[] = {{0, c.codigo}, {1, "2"}, {2, "RECARGA"}};
    for (const auto& [i, v] : linha) f->t1[i]->setText(QString::fromLatin1(v));
    f->M[4]->setText(QStringLiteral("60"));
    f->M[0]->setText(QStringLiteral("60"));
    f->M[2]->setText(QString::fromLatin1(c.descontolinha));
    // setText moves no focus, so the handlers that run when a user leaves a box are called by
    // hand, after the values are in.
    f->M_LostFocus(2);
    f->M_LostFocus(1);
    f->desconto->setText(QString::fromLatin1(c.descontoorcamento));
    f->opx[0]->setChecked(true);
    QString texto;
    // Runs while the click is still in progress and renders the request as the form left it. If
    // the window never opens, texto stays empty and the patterns below fail.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
      rel->setRecordSelection(r.formulaselecao);
      report::writePdf(rel->render(), pasta.filePath(QStringLiteral("q.pdf")));
      texto = pdftools::text(pasta.filePath(QStringLiteral("q.pdf")));
    });
    f->CommandXPFree3_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The patterns allow any run of white space between columns, because text taken from a PDF
    // does not keep exact spacing.
    for (const char* padrao : c.impresso)
      EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromUtf8(padrao)))) << padrao << "\n" << texto.toStdString();
  }
}

}  // namespace
