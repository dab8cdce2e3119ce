// The quote's receipts: "Recibo" opens the receipt panel with the texts
// stored for the quote, and the cash panel's "Recibo / Pedido de Venda"
// checks the receipt's date, records the receipt and prints it with the
// amount in words.

#include <QRadioButton>
#include <QTemporaryDir>

#include "common/report_request.h"
#include "core/startup_state.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "quote_money_fixture.h"
#include "sales/procedures.h"
#include "sales/quote_record.h"
#include "support/business_rows.h"
#include "workshop/procedures.h"

namespace {

using testsales::kOrcamento;

// The print dialog as far as the quote's prints use it.
class Dialogo : public ui::FormBase {
 public:
  // The buttons are named opt(0) to opt(2) and the first is checked, so the dialog starts with one
  // option chosen. Passing this as parent makes the form own them; they need no delete and must
  // not outlive it.
  Dialogo() : ui::FormBase(QStringLiteral("Nrelatorios")) {
    for (int i = 0; i < 3; ++i) opt[i] = new QRadioButton(this), opt[i]->setObjectName(QStringLiteral("opt(%1)").arg(i));
    opt[0]->setChecked(true);
  }
  QRadioButton* opt[3];
};

// Builds on the quote form's fixture and adds what a receipt needs: the issuing company, a quote
// of 150 with one line, the real procedures and a dialog that renders the receipt to text.
class Recibo : public testsales::DinheiroOrcamento {
 protected:
  QTemporaryDir pasta;
  QString pdf;  // the text of the receipt the dialog rendered

  void SetUp() override {
    // The base fixture goes first, since the registrations and inserts that follow need its
    // database and harness.
    DinheiroOrcamento::SetUp();
    sales::registerProcedures(db::procedures());
    workshop::registerProcedures(db::procedures());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Dialogo>(); });
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // The temporary folder serves as the data folder, which dialogo() searches for templates
    // before the installed one. It holds no template of its own, so the installed layout is found;
    // the rendered PDF is written there too.
    core::startup().pastadados = pasta.path();
    bnc().execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('EXTINTORES BRASA', '11222333000181')"));
    testsupport::umorcamento(kOrcamento, [](sales::CabecalhoOrcamento& q) { q.total = db::Money::fromUnits(150); });
    // The client's last quote unset, so that typing the client offers this
    // quote's number rather than the next.
    testsupport::ultimoorcamentodocliente(QStringLiteral("00001"), {}, {});
    // One line of 2 x 75 = 150, so that the line agrees with the header's total, the amount
    // expected in the printed receipt.
    bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                                  "QUANTIDADE, NOVO, ORCAMENTO) VALUES ('00010', '00001', 'RECARGA PQS 4KG', 75, 2, 'N', ?)"),
                   {kOrcamento});
  }
  // Stores a receipt for the quote ahead of the click. The texts are variants so that a case can
  // store nulls.
  void recibo(const QVariant& referente, const QVariant& obs) {
    key(QStringLiteral("BNC6"))
        .execute(QStringLiteral("INSERT INTO recibos (documento, referente, obs, valor) VALUES (?, ?, ?, 150)"),
                 {kOrcamento, referente, obs});
  }
  // Must be queued just before the click that prints. The extracted text is simplified, so a
  // phrase broken across lines in the PDF can still be found as one.
  void dialogo() {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      auto rel = report::Report::open(
          report::findTemplate(r.nomerelatorio, {core::startup().pastadados, report::installedTemplatesFolder()}));
      if (!r.formulaselecao.isEmpty()) rel->setRecordSelection(r.formulaselecao);
      const QString arquivo = pasta.path() + QStringLiteral("/recibo.pdf");
      report::writePdf(rel->render(), arquivo);
      pdf = pdftools::text(arquivo).simplified();
    });
  }
};

// A stored receipt replaces what was typed, even when its texts are null, which empties both
// fields; with no receipt stored, the typed texts stay.
TEST_F(Recibo, TheReceiptPanelOpensWithTheTextsStoredForTheQuote) {
  struct Caso {
    const char* nome;
    bool guardado;
    QVariant referente, obs;
    const char* esperado;
    const char* esperadaobs;
  } casos[] = {
      {"stored", true, QStringLiteral("Recarga anual"), QStringLiteral("Pago em dinheiro"), "Recarga anual", "Pago em dinheiro"},
      {"stored nulls", true, QVariant(), QVariant(), "", ""},
      {"none stored", false, QVariant(), QVariant(), "DIGITADO", "OBS DIGITADA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The cases share the quote, so a receipt left by one would make "none stored" find a row.
    key(QStringLiteral("BNC6")).execute(QStringLiteral("DELETE FROM recibos"));
    if (c.guardado) recibo(c.referente, c.obs);
    abre();
    // Typed before the click, these texts tell a field that was overwritten from one left alone.
    f->referentea->setText(QStringLiteral("DIGITADO"));
    f->obsa->setText(QStringLiteral("OBS DIGITADA"));
    // A foreign name is put in the shared request first, so the check below can only pass if the
    // click itself sets the quote's number.
    common::relatorio().nomeexportacao = QStringLiteral("OUTRO");
    f->Command11_Click();
    EXPECT_EQ(f->referentea->text(), QString::fromLatin1(c.esperado));
    EXPECT_EQ(f->obsa->text(), QString::fromLatin1(c.esperadaobs));
    EXPECT_TRUE(f->vbActiveContainer4->isVisible());
    EXPECT_EQ(f->vbActiveContainer4->pos(), QPoint(ui::twips(4440), ui::twips(5280)));
    EXPECT_EQ(QString(common::relatorio().nomeexportacao), kOrcamento);
    // The form is unloaded so that the next case does not start with this one's texts and open
    // panel.
    ui::forms().unload(QStringLiteral("avulsos"));
  }
}

// Both clicks go to the same form: the first is stopped by the date, the second succeeds with only
// the date corrected.
TEST_F(Recibo, TheSalesOrderReceiptChecksTheDateAndPrintsTheAmountInWords) {
  abre();
  f->referentea->setText(QStringLiteral("Recarga anual"));
  f->obsa->setText(QStringLiteral("Pago em dinheiro"));
  f->xdata->setText(QStringLiteral("31/02/2024"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!!"));
  f->CommandXPFree13_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The date is checked before anything is stored, so the refused click leaves no row and opens no
  // dialog.
  EXPECT_EQ(conta("BNC6", "SELECT COUNT(*) FROM recibos"), 0);

  f->xdata->setText(QStringLiteral("15/03/2024"));
  // Queued only now, because the first click was not to reach the dialog.
  dialogo();
  f->CommandXPFree13_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The click selects this option itself; the test never touches it, and the receipt's template
  // follows in the request.
  EXPECT_TRUE(f->opx[4]->isChecked());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("recibo"));
  db::RecordSet rs =
      key(QStringLiteral("BNC6"))
          .query(QStringLiteral("SELECT [valor extenso], referente, data FROM recibos WHERE documento = ?"), {kOrcamento});
  ASSERT_EQ(rs.count(), 1);
  rs.moveFirst();
  EXPECT_EQ(rs[1].text(), QStringLiteral("Recarga anual"));
  EXPECT_EQ(db::toDate(rs[2].variant()), QDate(2024, 3, 15));
  // The amount in words as the receipt row keeps it, in the printed receipt.
  const QString extenso = rs[0].text().simplified();
  // Two fragments, "Cento e Cinc" and "enta Reais", check the words for 150 without fixing the
  // letters between them.
  EXPECT_TRUE(extenso.startsWith(QStringLiteral("Cento e Cinc"))) << extenso.toStdString();
  EXPECT_TRUE(extenso.contains(QStringLiteral("enta Reais"))) << extenso.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("R$ 150,00"))) << pdf.toStdString();
  // Only the first 24 characters of the words are looked for, after the sentence that leads into
  // them, so any filling stored behind the amount does not matter.
  EXPECT_TRUE(pdf.contains(QStringLiteral("a importância de ") + extenso.left(24))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Recarga anual"))) << pdf.toStdString();
}

}  // namespace
