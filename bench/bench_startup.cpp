// From the start routine to the login window, on an empty embedded
// database and on one holding 1,000 companies with their municipalities'
// settings rows. The wait window's three seconds are run on a fake clock:
// what is measured is the work, not the pause the window shows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "bench_run.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/schema.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/startup_state.h"
#include "core/startup_windows.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_registry.h"
#include "security/schema.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_shell.h"

namespace {

struct Station {
  QTemporaryDir dir;
  QString program;
  explicit Station(int companies) {
    program = dir.filePath(QStringLiteral("programa"));
    const QString data = dir.filePath(QStringLiteral("dados"));
    QDir().mkpath(program);
    QDir().mkpath(data);
    db::ServerSettings s;
    s.dataFolder = data;
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre3"),
                 QStringLiteral("mestre4"), QStringLiteral("mestre5"), QStringLiteral("SENHAS"), QStringLiteral("EMAILS"),
                 QStringLiteral("ORCAMENTOS")});
    db::Transaction tx(*d);
    for (int i = 0; i < std::max(companies, 1); ++i) {
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral(
                     "INSERT INTO EMPRESA (NOME, CGC, CIDADE, ESTADO, [codigo municipio], padrao) VALUES (?, ?, ?, 'RJ', ?, ?)"),
                 {QStringLiteral("Empresa %1").arg(i), QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')),
                  QStringLiteral("CIDADE %1").arg(i), 3300000 + i, i == 0});
      if (companies > 1) {
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (?, 'DSF')"), {3300000 + i});
        d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES (?, '1234')"),
                   {QStringLiteral("CIDADE %1").arg(i)});
      }
    }
    tx.commit();
    core::writeSettingsFile(program, {QString::fromLatin1(core::EmbeddedServer), 1, {}, {}, data + u'/'});
  }
};

void startToLogin(benchmark::State& state) {
  Station station(int(state.range(0)));
  ui::ScriptedDialogs dialogs;
  ui::ScriptedShell shell;
  ui::FakeClock clock;
  ui::setDialogs(&dialogs);
  ui::setShell(&shell);
  ui::setClock(&clock);
  for (auto _ : state) {
    state.PauseTiming();
    core::resetStartup();
    core::startup().pastaprograma = station.program;
    common::resetShared();
    common::resetEmpresa();
    common::resetRelatorio();
    common::resetConfiguracoes();
    db::resetSharedRecordSets();
    db::connections().closeAll();
    ui::forms().clear();
    core::registerForms(ui::forms());
    bool loginShown = false;
    ui::forms().registerForm(QStringLiteral("senhas"), [&] {
      loginShown = true;
      return std::make_unique<ui::FormBase>(QStringLiteral("senhas"));
    });
    state.ResumeTiming();

    core::main();
    clock.advance(3000);
    QCoreApplication::processEvents();
    if (!loginShown) state.SkipWithError("the login was not shown");
  }
  db::connections().closeAll();
  ui::forms().clear();
  ui::setDialogs(nullptr);
  ui::setShell(nullptr);
  ui::setClock(nullptr);
}

BENCHMARK(startToLogin)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  common::declareSchema(s);
  core::declareSchema(s);
  security::declareSchema(s);
  company::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
