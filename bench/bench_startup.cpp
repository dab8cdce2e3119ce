// From the start routine to the login window, on an empty embedded
// database and on one holding 1,000 companies with their municipalities'
// settings rows. The wait window's three seconds are run on a fake clock:
// what is measured is the work, not the pause the window shows.
//
// And the program's first window: a process of its own started afresh, as
// the program starts, from its start to the first paint of its windows (the
// main window with its start page behind the wait window), against a
// two-field hello dialog shown instead by the same program, its libraries
// loaded alike: what the ratio weighs is the program's own work before its
// first paint. At the end the program against the dialog (target 1.5 or
// less).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>

#include "bench_first_paint.h"
#include "bench_ratio.h"
#include "bench_run.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/schema_update.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/startup_state.h"
#include "core/startup_windows.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/application.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/translations.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_shell.h"
#include "wiring/wiring.h"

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
    // The database as its first start left it: the update's steps and its
    // digest recorded, so each start measured is a start, not an upgrade.
    core::atualizaestrutura(*d, db::schema());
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

const char* const ProgramaFilho = "--primeira-janela";
const char* const OlaFilho = "--ola";

// Starts `programa` and waits for it to end at its first paint; the
// windows it then shows must include `janela`.
void primeiraPintura(benchmark::State& state, const QString& programa, const QStringList& argumentos, const QString& janela) {
  for (auto _ : state) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(programa, argumentos);
    const bool terminou = p.waitForFinished(60000);
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    const QStringList janelas = QString::fromUtf8(p.readAllStandardOutput()).split(u' ');
    if (!terminou || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !janelas.contains(janela)) {
      state.SkipWithError(qPrintable(QStringLiteral("the first paint did not show %1: \"%2\" %3")
                                         .arg(janela, janelas.join(u' '), QString::fromUtf8(p.readAllStandardError()).left(300))));
      return;
    }
  }
}

void BM_PrimeiraJanela(benchmark::State& state) {
  Station station(1);
  primeiraPintura(state, QCoreApplication::applicationFilePath(), {QString::fromLatin1(ProgramaFilho), station.program},
                  QStringLiteral("inicio"));
}
BENCHMARK(BM_PrimeiraJanela)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_PrimeiraJanela_Ola(benchmark::State& state) {
  primeiraPintura(state, QCoreApplication::applicationFilePath(), {QString::fromLatin1(OlaFilho)}, QStringLiteral("ola"));
}
BENCHMARK(BM_PrimeiraJanela_Ola)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The program as it starts (apps/tarvendo), on the program folder given,
// ending at its first paint.
int programa(int argc, char** argv, const QString& pasta) {
  ui::Application app(argc, argv);
  ui::installQtTranslations();
  QApplication::setApplicationName(QStringLiteral("Tarvendo"));
  QApplication::setQuitOnLastWindowClosed(false);
  benchsupport::endAtFirstPaint();
  wiring::wireProgram();
  core::startup().pastaprograma = pasta;
  core::main();
  return QApplication::exec();
}

// The floor: a dialog of two labelled fields, ending at its first paint.
int ola(int argc, char** argv) {
  QApplication app(argc, argv);
  benchsupport::endAtFirstPaint();
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("ola"));
  dialog.setWindowTitle(QStringLiteral("Olá"));
  auto* campos = new QFormLayout(&dialog);
  campos->addRow(QStringLiteral("Usuário"), new QLineEdit(&dialog));
  campos->addRow(QStringLiteral("Senha"), new QLineEdit(&dialog));
  dialog.show();
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::strcmp(argv[1], ProgramaFilho) == 0) return programa(argc, argv, QString::fromLocal8Bit(argv[2]));
  if (argc == 2 && std::strcmp(argv[1], OlaFilho) == 0) return ola(argc, argv);
  QApplication app(argc, argv);
  // Every area's tables, as an installation holds them.
  wiring::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::MedianReporter times;
  benchsupport::ErrorCountingReporter reporter(&times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchsupport::printRatio(times, "the first window against a two-field hello dialog, from the start of each process",
                           "BM_PrimeiraJanela", "BM_PrimeiraJanela_Ola", 1.5);
  return benchsupport::finish(reporter);
}
