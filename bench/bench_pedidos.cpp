// The note form's field exits on an embedded database: leaving the client
// code among 100,000 clients, and leaving the quote code with the overdue
// check over 1,000,000 receivables of those clients.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "finance/schema.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

// Also the number of codes five digits can hold, from 00000 to 99999. More clients would need
// longer codes or would repeat them.
constexpr int Clientes = 100000;
constexpr int Parcelas = 1000000;

QString codigo(int i) { return QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')); }

// Loads the register and the receivables, sets the company, settings and note type the form works
// with, and then creates and loads the form.
struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  // Created here with new and not taken from the form registry, so the destructor deletes it, and
  // does so before the connections close.
  fiscal::pedidos* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre5"), QStringLiteral("ORCAMENTOS"),
                 QStringLiteral("SENHAS")});
    {
      db::Transaction tx(*d);
      const QString cliente = QStringLiteral(
          "INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, CGC, INCESTAT, ESTADO, VENDEDOR) "
          "VALUES (?, 'CLIENTE', '11.444.777/0001-61', '123', 'RJ', '00001')");
      // Comes before the clients, which name this salesman in VENDEDOR.
      d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00001', 'ANA')"));
      // The remainder turns the last client, 100000, into 00000, so every code keeps its five
      // digits.
      for (int i = 1; i <= Clientes; ++i) d->execute(QStringLiteral("mestre1"), cliente, {codigo(i % 100000)});
      // Ten instalments a client, paid or due later, none overdue.
      const QString parcela = QStringLiteral(
          "INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO CLIENTE], [DATA VENCIMENTO], [VALOR DESTA PARCELA], PAGO) "
          "VALUES (?, ?, ?, 100, ?)");
      const QDateTime antes(QDate(2020, 1, 1), QTime()), depois(QDate(2099, 1, 1), QTime());
      // The parity of i decides both date and payment, and since 100,000 is even it follows the
      // client. Client 00001 has ten instalments due in 2020 and paid, client 00002 ten due in
      // 2099 and open. An overdue check therefore has ten rows to look at and nothing to report.
      for (int i = 0; i < Parcelas; ++i)
        d->execute(QStringLiteral("mestre1"), parcela,
                   {QString::number(i), codigo(i % Clientes), i % 2 ? antes : depois, i % 2 == 1});
      // The clients are in RJ and the company is set to SP below, so a quote is an interstate sale
      // and RJ's 12 is the rate to expect.
      d->execute(
          QStringLiteral("mestre1"),
          QStringLiteral("INSERT INTO ALICOTAS (ESTADO, [ALICOTA ICMS], interestadual) VALUES ('RJ', 20, 12), ('SP', 18, 0)"));
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC1", "mestre"},
                                               {"BNC6", "mestre5"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().ufempresa = QStringLiteral("SP");
    common::configuracoes().configuracao[42] = true;
    common::shared().tiponota = 3;
    form = new fiscal::pedidos;
    form->load();
  }
  ~Catalogo() {
    delete form;
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

Catalogo* aberto = nullptr;

void BM_SaidaCodigoCliente(benchmark::State& state) {
  fiscal::pedidos& f = *aberto->form;
  int i = 0;
  for (auto _ : state) {
    // Keeps the text change from setting off handlers of its own, so the time is that of the field
    // exit.
    f.t[2]->blockSignals(true);
    // Steps through the register so that passes do not repeat a client: 00001, 07920, 15839 and so
    // on. The remainder is below 99,999, so the code stays between 00001 and 99999.
    f.t[2]->setText(codigo(1 + (i++ * 7919) % (Clientes - 1)));
    f.t[2]->blockSignals(false);
    f.t_LostFocus(2);
  }
  // Each client is stored under the name CLIENTE, so this holds whichever code came last.
  if (f.l[5]->text() != QLatin1String("CLIENTE")) state.SkipWithError("the client was not shown");
}
BENCHMARK(BM_SaidaCodigoCliente)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

void BM_SaidaCodigoOrcamento(benchmark::State& state) {
  fiscal::pedidos& f = *aberto->form;
  int i = 0;
  for (auto _ : state) {
    // A quote code is the client's code followed by 24001: the second pass gives 0792024001. The
    // client walk is the same as above.
    f.t[0]->setText(codigo(1 + (i++ * 7919) % (Clientes - 1)) + QStringLiteral("24001"));
    f.t_LostFocus(0);
  }
  // The 12 comes from the ALICOTAS row for RJ; the SP row holds 0 there, so reading the company's
  // own state would fail the check.
  if (f.m[75]->text() != QLatin1String("12")) state.SkipWithError("the client's interstate rate was not shown");
}
BENCHMARK(BM_SaidaCodigoOrcamento)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  // Set before the QApplication exists, because the platform is chosen in its constructor;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  company::declareSchema(s);
  security::declareSchema(s);
  sales::declareSchema(s);
  finance::declareSchema(s);
  fiscal::declareSchema(s);
  workshop::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  // Needs the schemas above for its install and the application for its form, and is deleted
  // before the application goes.
  aberto = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberto;
  return benchsupport::finish(reporter);
}
