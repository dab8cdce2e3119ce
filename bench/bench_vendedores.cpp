// The salesman register's mail tab (embedded database): listing the 10,000
// sent mails of a salesman, among 10,000 of other salesmen, and showing
// the first one with its page and attachments.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "core/startup_state.h"
#include "mail/email_view.h"
#include "mail/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "sales/forms.h"
#include "sales/schema.h"
#include "sales/vendedores/vendedores.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// The mails of one salesman; the fixture writes twice as many, the second half for another.
constexpr int Emails = 10000;
const QString Vendedor = QStringLiteral("00001");

// Opens the salesman register on a filled database with the salesman already loaded, so the
// benchmark times the mail tab alone.
struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  sales::Vendedores* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    const QStringList catalogos{QStringLiteral("mestre1"), QStringLiteral("mestre4"), QStringLiteral("mestre5"),
                                QStringLiteral("SENHAS"), QStringLiteral("EMAILS")};
    db::install(*d, db::schema(), catalogos);
    {
      db::Transaction tx(*d);
      const QDateTime quando(QDate(2026, 12, 1), QTime(10, 0));
      const QString email = QStringLiteral(
          "INSERT INTO [EMAIL ENVIADO] (Email, [enviado por], Assunto, [data envio], html, conteudo, origem, tipo, IDENTRY, "
          "[tem anexos]) VALUES ('rui@cliente.com', 'ana@empresa.com', 'Proposta', ?, TRUE, '<p>Segue a proposta.</p>', ?, 3, ?, "
          "TRUE)");
      // E0 to E9999 belong to the measured salesman and E10000 to E19999 to 00002, whose mails
      // must stay out of the list. The times are one second apart, so no two mails tie when
      // ordered by date.
      for (int i = 0; i < 2 * Emails; ++i) {
        const QString origem = i < Emails ? Vendedor : QStringLiteral("00002");
        d->execute(QStringLiteral("EMAILS"), email, {quando.addSecs(i), origem, QStringLiteral("E%1").arg(i)});
      }
      // One attachment for each mail of the measured salesman: the benchmark expects exactly one
      // in the list, whichever of his mails is shown first.
      for (int i = 0; i < Emails; ++i)
        d->execute(QStringLiteral("EMAILS"), QStringLiteral("INSERT INTO ANEXOS (idmail, nome, anexo) VALUES (?, 'a.pdf', '/x')"),
                   {QStringLiteral("E%1").arg(i)});
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES (?, 'ANA')"), {Vendedor});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC5", "mestre4"},
                                               {"BNC6", "mestre5"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BANCMAIL", "EMAILS"}});
    // The folders, dialogs and user are set before the form is created, and the salesman's row is
    // already stored when t_LostFocus looks up the code typed.
    core::startup().pastadados = dir.path() + u'/';
    core::startup().pastadocumentos = QStringLiteral("documentos/");
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    sales::registerForms(ui::forms());
    form = static_cast<sales::Vendedores*>(ui::forms().get(QStringLiteral("Vendedores")));
    form->t[0]->setText(Vendedor);
    form->t_LostFocus(0);
    security::direitos() = {true, true, true, true, true};
  }
  // The order goes from user to used: forms, shared record sets, then the connections under them.
  // The dialogs are uninstalled last, just before the member is destroyed.
  ~Catalogo() {
    ui::forms().clear();
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

// Benchmark functions receive only the state, so the fixture reaches them through this pointer,
// which main fills before the run and deletes after it.
Catalogo* aberto = nullptr;

void BM_ListaEMostraEmail(benchmark::State& state) {
  sales::Vendedores& f = *aberto->form;
  for (auto _ : state) {
    // Lists the mails; the first row is then selected and clicked by hand, because showing a mail
    // works on the grid's current row.
    f.CommandXPFree3_Click();
    f.DBGrid2->setRow(0);
    f.DBGrid2_Click();
  }
  state.counters["emails"] = f.dat->recordset().count();
  // Checks the last pass: 10,000 mails prove that the other salesman's were left out, and a page
  // with text and one attachment prove that a mail was really shown.
  if (f.dat->recordset().count() != Emails || f.emailview->pagina().isEmpty() || f.ListView1->topLevelItemCount() != 1)
    state.SkipWithError("the mail tab listed or showed the wrong mail");
}
BENCHMARK(BM_ListaEMostraEmail)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  // Set before the application is constructed, which is when Qt reads it.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  mail::declareSchema(s);
  sales::declareSchema(s);
  workshop::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  // Created after the application, which its widgets need, and after the schemas it installs.
  aberto = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Deleted here, while the application is still alive, since widgets must not outlive it; the
  // reporter keeps the outcome for the exit code.
  delete aberto;
  return benchsupport::finish(reporter);
}
