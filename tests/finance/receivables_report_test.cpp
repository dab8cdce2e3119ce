// The receivables screen's prints: the receipt of the stored title and the
// report panel's period reports, with the procedures each runs and their
// arguments for one and several companies, the filters, what the work
// table holds, the printed text, the staging lock and a failing step.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "finance/contasr/contasr.h"
#include "finance/forms.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "reports/procedures.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/program_tables.h"
#include "support/recorded_procedures.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

// The company in hand: set as the issuing company in SetUp, it is the extra procedure argument
// expected when there are several companies. Outra owns the rows that must then stay out.
const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");
const QDate Hoje(2024, 3, 10);

// March 2024, the clock on 10/03: the company's T1 (due 05/03, client
// 00042, "Permuta"), T2 (due on the last day at 23:30, client 00043, no
// purpose), T3 (due 02/03, paid 04/04, 00042, "Permuta"), T4 (due in
// February, paid 01/03, no client, "Permuta"), T5 (due in April), and the
// other company's X1 (due 10/03).
class RelatoriosReceber : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Borrowed from the harness, which opens the form; null until abre() runs, so each test calls
  // abre() before periodo() or any click.
  finance::contasR* f = nullptr;
  // One list for both the procedure recorder and the print handler, so a single comparison proves
  // that printing comes after the last procedure. It is shared because the recorder is handed it
  // too.
  std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
  QStringList impressos;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    // These two tables go into mestre2 as well, under the names the live ones have: reports are
    // staged there, apart from the live titles.
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("CONTAS A RECEBER")},
                                       {QStringLiteral("mestre2"), QStringLiteral("TOTAIS CONTAS")}});
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 1;
    h.clock().setNow(QDateTime(Hoje, QTime(9, 0)));
    reports::registerProcedures(db::procedures());
    finance::registerProcedures(db::procedures());
    // Comes after both registrations, since it names procedures that they put in the registry. The
    // recorded procedures still do their work: the tests also check the rows they stage. An entry
    // reads name@key(arguments), as in LIMPA_CONTAS@BNC3().
    testsupport::gravachamadas({{"mestre1", "ATUALIZA_A_RECEBER"},
                                {"mestre2", "LIMPA_CONTAS"},
                                {"mestre2", "LIMPA_TOTAIS_DE_CONTAS"},
                                {"mestre1", "TODAS_DO_PERIODO"},
                                {"mestre1", "TODAS_DO_PERIODO1"},
                                {"mestre1", "CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS"},
                                {"mestre1", "CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS1"},
                                {"mestre1", "CONTAS_PAGAS_VENCIDAS"},
                                {"mestre1", "CONTAS_PAGAS_VENCIDAS1"},
                                {"mestre1", "CONTAS_PAGAS_VENCIDAS2"},
                                {"mestre1", "CONTAS_PAGAS_VENCIDAS3"},
                                {"mestre2", "TOTAIS_CONTAS"},
                                {"mestre2", "TRANSPORTA_TOTAIS_PARA_CONTAS"}},
                               log);
    // A bare form under the print dialog's name is enough here, because the handler scripted in
    // impressao() does the rendering.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("contasR"));
    // An empty string in a row means a null column, except that an empty payment date also makes
    // the title unpaid.
    const struct {
      const char *codigo, *cliente, *vence, *pagaem, *finalidade, *total;
      const QString& cnpj;
    } titulos[] = {
        {"T1", "00042", "2024-03-05 00:00", "", "Permuta", "100", Empresa},
        {"T2", "00043", "2024-03-31 23:30", "", "", "50", Empresa},
        {"T3", "00042", "2024-03-02 00:00", "2024-04-04 00:00", "Permuta", "30", Empresa},
        {"T4", "", "2024-02-20 00:00", "2024-03-01 10:00", "Permuta", "40", Empresa},
        {"T5", "00042", "2024-04-15 00:00", "", "Permuta", "60", Empresa},
        {"X1", "00042", "2024-03-10 00:00", "", "Permuta", "999", Outra},
    };
    // Looks only at the first character of the text. The value is built by the caller even when it
    // is dropped, so an empty date is parsed to an invalid one and then replaced by null.
    const auto nulo = [](const char* t, const QVariant& v) { return *t ? v : QVariant(); };
    for (const auto& t : titulos) {
      const QString cliente = QString::fromLatin1(t.cliente);
      if (!cliente.isEmpty()) testsupport::clientenomeado(cliente);
      // A payment date also sets PAGO and makes the cash amount equal to the total: T3 is stored
      // as 30 owed and 30 in cash, T1 as 100 owed and zero in cash.
      bnc().execute(
          QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO CLIENTE], [NOME CLIENTE], [DATA VENCIMENTO], "
                         "[DATA DO PAGAMENTO], PAGO, finalidade, [VALOR TOTAL A PAGAR], [VALOR EM DINHEIRO]) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {QString::fromLatin1(t.codigo), t.cnpj, nulo(t.cliente, cliente), nulo(t.cliente, QStringLiteral("CLIENTE ") + cliente),
           QDateTime::fromString(QString::fromLatin1(t.vence), QStringLiteral("yyyy-MM-dd HH:mm")),
           nulo(t.pagaem, QDateTime::fromString(QString::fromLatin1(t.pagaem), QStringLiteral("yyyy-MM-dd HH:mm"))), *t.pagaem != 0,
           nulo(t.finalidade, QString::fromLatin1(t.finalidade)), QVariant::fromValue(*Money::parse(QString::fromLatin1(t.total))),
           QVariant::fromValue(*t.pagaem ? *Money::parse(QString::fromLatin1(t.total)) : Money())});
    }
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // The cast is unchecked: it relies on finance::registerForms having registered "contasR" as a
  // finance::contasR.
  void abre() { f = static_cast<finance::contasR*>(&h.open(QStringLiteral("contasR"))); }
  // Reads the work table through BNC3, not the live table of the same name behind BNC. Sorting by
  // code keeps the comparisons free of the order in which a procedure inserts.
  QStringList encenados() {
    QStringList l;
    db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] ORDER BY CODIGO"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
  // The print dialog: the request, rendered, while no other station can
  // take the staging lock.
  void impressao() {
    // Only scripts the dialog: the body runs later, when the click opens it. Call this before each
    // click that should print, once per print.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      log->append(QStringLiteral("print ") + r.nomerelatorio + QStringLiteral(" ") + r.titulorelatorio);
      // The lock belongs to a connection, so a second one plays the other station. Its attempt
      // must fail while the dialog is open, or another station could restage the table in the
      // middle of a print.
      auto outra = testDatabase().connect();
      EXPECT_THROW(db::StagingLock(*outra, 0), db::DbError);
      // Rendered with the request's own report name, selection and first formula, so a wrong
      // request shows up in the text. simplified() reduces runs of white space to one blank, which
      // the searches with single blanks depend on.
      impressos << testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao, {}, {r.formula1}).simplified();
    });
  }
  void periodo(int variante, bool vencimento = true) {
    f->opt[variante]->setChecked(true);
    // setChecked() does not emit clicked() in Qt, so the handler is called by hand. The date box
    // is set after it, so that the case's choice stands whatever the handler does to the boxes.
    f->opt_Click(variante);
    f->ch[0]->setChecked(vencimento);
    f->Text1->setText(QStringLiteral("01/03/2024"));
    f->Text2->setText(QStringLiteral("31/03/2024"));
  }
};

// Left open on purpose: the test adds the company, if any, and the closing bracket. The end is
// midnight at the start of 31/03, yet T2, due that day at 23:30, is expected in the report, so the
// procedures have to count the whole last day.
const QString kPeriodo = QStringLiteral("(2024-03-01 00:00:00,2024-03-31 00:00:00");

// Each variant with one and with several companies: the procedures in
// order with their arguments, the filters, the titles staged and printed
// and the period heading.
TEST_F(RelatoriosReceber, EachVariantStagesItsPeriodWithTheCompanysProcedureAndFilters) {
  // With one company no company is passed and X1 is staged too; with several, X1 drops out. T3 and
  // T4 tell the date bases apart: T3 is due in March but paid in April, so it appears by due date,
  // while T4 is due in February but paid on 01/03, so it appears by payment date. T5 is in no
  // list.
  const struct {
    const char* caso;
    int empresas, variante;
    bool vencimento;
    const char *finalidade, *cliente, *procedimento, *modelo, *cabecalho;
    // Codes in ascending order, as encenados() returns them.
    QStringList encenados;
  } casos[] = {
      {"todas", 1, 0, true, "", "", "TODAS_DO_PERIODO", "ct0003", "Por Data de Vencimento", {"T1", "T2", "T3", "X1"}},
      {"todas, company", 2, 0, true, "", "", "TODAS_DO_PERIODO1", "ct0003", "Por Data de Vencimento", {"T1", "T2", "T3"}},
      {"unpaid", 1, 1, true, "", "", "CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS", "ct0003", "Por Data de Vencimento",
       {"T1", "T2", "X1"}},
      {"unpaid, company", 2, 1, true, "", "", "CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS1", "ct0003", "Por Data de Vencimento",
       {"T1", "T2"}},
      {"paid by due date", 1, 2, true, "", "", "CONTAS_PAGAS_VENCIDAS", "ct0003", "Por Data de Vencimento", {"T3"}},
      {"paid by due date, company", 2, 2, true, "", "", "CONTAS_PAGAS_VENCIDAS2", "ct0003", "Por Data de Vencimento", {"T3"}},
      {"paid, both boxes clear", 1, 2, false, "", "", "CONTAS_PAGAS_VENCIDAS1", "ct0005", "Por Data de Pagamento", {"T4"}},
      {"paid by payment, company", 2, 2, false, "", "", "CONTAS_PAGAS_VENCIDAS3", "ct0005", "Por Data de Pagamento", {"T4"}},
      {"purpose drops no purpose", 2, 0, true, "Permuta", "", "TODAS_DO_PERIODO1", "ct0003", "Por Data de Vencimento",
       {"T1", "T3"}},
      {"client drops no client", 2, 2, false, "", "00042", "CONTAS_PAGAS_VENCIDAS3", "ct0005", "Por Data de Pagamento", {}},
      {"client", 2, 0, true, "", "00043", "TODAS_DO_PERIODO1", "ct0003", "Por Data de Vencimento", {"T2"}},
  };
  // One form serves all the cases, so each pass sets every filter again, blanks included, or the
  // one before would leak into it.
  abre();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Changed with the form already open, so the form has to read the number of companies when it
    // prints, not when it loads.
    common::empresa().numeroempresas = static_cast<qint16>(c.empresas);
    log->clear();
    impressos.clear();
    periodo(c.variante, c.vencimento);
    // An empty purpose selects the blank entry of the list, which means no filter by purpose.
    f->Combo2->setCurrentIndex(f->Combo2->findText(QString::fromLatin1(c.finalidade)));
    f->Text3->setText(QString::fromLatin1(c.cliente));
    impressao();
    f->Command3D1->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const QString empresa = c.empresas > 1 ? QStringLiteral(",") + Empresa : QString();
    // The order matters: both work tables are emptied before the period procedure fills the
    // titles, and the totals are computed from those titles before they are carried over. Without
    // the emptying, rows of the previous case would remain in the next.
    EXPECT_EQ(*log, (QStringList{QStringLiteral("ATUALIZA_A_RECEBER@BNC()"), QStringLiteral("LIMPA_CONTAS@BNC3()"),
                                 QStringLiteral("LIMPA_TOTAIS_DE_CONTAS@BNC3()"),
                                 QString::fromLatin1(c.procedimento) + QStringLiteral("@BNC") + kPeriodo + empresa + u')',
                                 QStringLiteral("TOTAIS_CONTAS@BNC3()"), QStringLiteral("TRANSPORTA_TOTAIS_PARA_CONTAS@BNC3()"),
                                 QStringLiteral("print ") + QString::fromLatin1(c.modelo) + QStringLiteral(" Contas a Receber")}));
    EXPECT_EQ(encenados(), c.encenados);
    // Stops the test here if nothing was printed, since the checks below index the first print.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].contains(QString::fromLatin1(c.cabecalho) + QStringLiteral(" Período..: 01/03/2024 a 31/03/2024")))
        << impressos[0].toStdString();
    // Checks absence as well as presence, for each of the six titles. The blanks around the code
    // keep it from matching inside a longer word.
    for (const char* codigo : {"T1", "T2", "T3", "T4", "T5", "X1"})
      EXPECT_EQ(impressos[0].contains(QStringLiteral(" %1 ").arg(QString::fromLatin1(codigo))),
                c.encenados.contains(QString::fromLatin1(codigo)))
          << codigo;
  }
  // The live titles are all still there.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]"))), 6);
}

// The totals per client of the staged titles, and what is still owed.
TEST_F(RelatoriosReceber, TheTotalsSumTheStagedTitlesPerClient) {
  abre();
  // With one company the staged titles are T1, T2, T3 and X1. Client 00042 has 100 + 30 + 999 =
  // 1129, of which T3's 30 is paid, leaving 1099; client 00043 has T2's 50 alone, all still owed.
  periodo(0);
  impressao();
  f->Command3D1->click();
  db::RecordSet rs = key(QStringLiteral("BNC3")).query(
      QStringLiteral("SELECT [CODIGO DO CEDENTE], QUANTIDADE, [VALOR TOTAL A PAGAR], [VALOR PAGO], SALDO FROM [TOTAIS CONTAS] "
                     "ORDER BY [CODIGO DO CEDENTE]"));
  QStringList linhas;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    linhas << QStringLiteral("%1 %2 %3 %4 %5").arg(rs[0].text(), rs[1].text(), rs[2].toMoney().toString(), rs[3].toMoney().toString(),
                                                   rs[4].toMoney().toString());
  EXPECT_EQ(linhas, (QStringList{"00042 3 1129.0000 30.0000 1099.0000", "00043 1 50.0000 0.0000 50.0000"}));
}

// Dates missing: told, the focus on the box, nothing staged or printed.
TEST_F(RelatoriosReceber, AMissingDateIsToldAndNothingIsStaged) {
  abre();
  for (const auto& [inicial, final, mensagem] :
       {std::tuple{"", "31/03/2024", "Entre a Data Inicial.."}, std::tuple{"01/03/2024", "", "Entre a Data Final.."}}) {
    log->clear();
    f->Text1->setText(QString::fromLatin1(inicial));
    f->Text2->setText(QString::fromLatin1(final));
    h.dialogs().expectMessage(QString::fromLatin1(mensagem));
    f->Command3D1->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Not even ATUALIZA_A_RECEBER may have run: the dates are checked before the first procedure.
    EXPECT_TRUE(log->isEmpty());
  }
}

// A step that fails is told and nothing is printed: a period procedure,
// the totals, and the cash flow's preparation cancelled.
TEST_F(RelatoriosReceber, AFailingStepPrintsNothing) {
  abre();
  for (const char* nome : {"TODAS_DO_PERIODO", "TOTAIS_CONTAS"}) {
    SCOPED_TRACE(nome);
    // The two names live in different catalogs, TODAS_DO_PERIODO in mestre1 and TOTAIS_CONTAS in
    // mestre2, hence the second lookup.
    const db::Procedure* p = db::procedures().find(QStringLiteral("mestre1"), QString::fromLatin1(nome));
    if (!p) p = db::procedures().find(QStringLiteral("mestre2"), QString::fromLatin1(nome));
    ASSERT_TRUE(p);
    db::procedures().add(p->catalog, p->name, p->params,
                         [](db::ProcedureCall& c) { c.connection().execute(QStringLiteral("SELECT * FROM naoexiste")); });
    periodo(0);
    h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure"), ui::ScriptedDialogs::Contains);
    f->Command3D1->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  periodo(3);
  // Variant 3 asks for this number before it can go on; the null string is the cancelled answer.
  h.dialogs().expectInput(QStringLiteral("informe o Número do caixa!!")).answer(QString());
  f->Command3D1->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The request still names no report after these runs, so none of them got as far as preparing a
  // print.
  EXPECT_EQ(common::relatorio().nomerelatorio, QString());
}

// The receipt after a report holds only the stored title of the code on
// screen, of the company in hand, and prints it on ct0007; a code that
// names no title prints the empty work table.
TEST_F(RelatoriosReceber, TheReceiptStagesTheStoredTitleAlone) {
  common::empresa().numeroempresas = 2;
  // A second T1, of the other company, makes the code ambiguous: only the cnpj tells the two
  // apart. A receipt made out to OUTRO would mean the company was ignored.
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [NOME CLIENTE]) VALUES ('T1', ?, 'OUTRO')"), {Outra});
  abre();
  periodo(0);
  impressao();
  f->Command3D1->click();
  // T1, T2 and T3 are left in the work table, so the receipt has something to clear; without them
  // the check for a single title would prove little.
  ASSERT_EQ(encenados().size(), 3);
  log->clear();
  impressos.clear();
  // Only the code is typed. The client and the amount expected on the receipt can therefore come
  // only from the stored title.
  f->t[0]->setText(QStringLiteral("T1"));
  impressao();
  f->Recibo->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // A receipt needs neither the update nor the totals, so clearing the titles is the only
  // procedure recorded.
  EXPECT_EQ(*log, (QStringList{QStringLiteral("LIMPA_CONTAS@BNC3()"), QStringLiteral("print ct0007 Relatório Recibo ")}));
  EXPECT_EQ(encenados(), QStringList{QStringLiteral("T1")});
  ASSERT_EQ(impressos.size(), 1);
  // The name stored for this client is "CLIENTE 00042", and the client code follows it, hence the
  // repeated number.
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("Recebemos de CLIENTE 00042 00042"))) << impressos[0].toStdString();
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("referente ao título T1"))) << impressos[0].toStdString();
  EXPECT_TRUE(impressos[0].contains(QStringLiteral("100,00"))) << impressos[0].toStdString();
  // With no selection formula the report prints whatever is in the work table, so the receipt is
  // right only if that table holds the one title.
  EXPECT_EQ(common::relatorio().formulaselecao, QString());

  // The T1 staged just before must be gone as well: a code without a title still clears the table
  // and opens the print.
  f->t[0]->setText(QStringLiteral("NADA"));
  impressao();
  f->Recibo->click();
  EXPECT_TRUE(encenados().isEmpty());
  // The six titles of SetUp and the second T1 added above.
  EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [CONTAS A RECEBER]"))), 7);
}

// The panel: "&Imprimir" shows it, a date basis clears the other, a
// variant shows "Pagamento" for paid titles alone, "Cancelar" hides it.
TEST_F(RelatoriosReceber, ThePanelsBoxes) {
  abre();
  // Must come first: in Qt a widget counts as visible only when its parents are, so the checks on
  // the payment box mean nothing with the panel hidden.
  f->dese->trigger();
  EXPECT_TRUE(f->pn->isVisible());
  // One more than the purposes, for the blank entry that is selected at the start.
  EXPECT_EQ(f->Combo2->count(), finance::finalidades().size() + 1);
  EXPECT_EQ(f->Combo2->currentText(), QString());
  f->opt[2]->click();
  EXPECT_TRUE(f->ch[0]->isChecked());
  EXPECT_TRUE(f->ch[1]->isVisible());
  f->ch[1]->click();
  EXPECT_TRUE(f->ch[1]->isChecked());
  EXPECT_FALSE(f->ch[0]->isChecked());
  // Clicking the checked box again clears it without bringing the other back. Both boxes can thus
  // be clear, the state in which the paid variant reports by payment date.
  f->ch[1]->click();
  EXPECT_FALSE(f->ch[0]->isChecked());
  EXPECT_FALSE(f->ch[1]->isChecked());
  f->opt[0]->click();
  // Checked before the panel is closed, as afterwards the box would be invisible whatever the
  // variant had done.
  EXPECT_FALSE(f->ch[1]->isVisible());
  f->Command3D2->click();
  EXPECT_FALSE(f->pn->isVisible());
}

}  // namespace
