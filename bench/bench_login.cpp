// The login road on an embedded catalog of realistic size (100,000
// clients, 5,000 audit rows, 50 users with the rights of every item): from
// the login's "Ok" to the main window shown with its start page and tips,
// and the whole road from the program's start. Each run starts the program
// afresh; the wait window's three one-second ticks run on a fake clock, so
// what is measured is the work alone. Arguments: the administrator (0) or
// another user (7). Also a refused login, of a known name with a wrong
// password and of an unknown one.
//
// With the variables of scripts/test-postgres in the environment the
// catalog is a PostgreSQL database of that cluster; with QT_QPA_PLATFORM=xcb
// (under Xvfb) the windows are real ones.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <optional>

#include "bench_server.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/schema.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/forms.h"
#include "company/schema.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/startup_state.h"
#include "core/startup_windows.h"
#include "finance/forms.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "mail/forms.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/forms.h"
#include "registers/schema.h"
#include "remote/forms.h"
#include "reports/catalogue_schema.h"
#include "reports/forms.h"
#include "reports/schema.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/rights.h"
#include "security/schema.h"
#include "security/senhas.h"
#include "shell/ajustes.h"
#include "shell/inicio/inicio.h"
#include "shell/schema.h"
#include "shell/services.h"
#include "staff/schema.h"
#include "support/fake_clock.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_shell.h"
#include "workshop/schema.h"

namespace {

constexpr int Clientes = 100000;
constexpr int Eventos = 5000;
constexpr int Usuarios = 50;

// The server of the scripts/test-postgres cluster named by the environment
// (TARVENDO_PG_PORT...), or none: the embedded database.
std::optional<db::ServerSettings> postgres(const QString& database) {
  if (!benchsupport::postgresNamed()) return std::nullopt;
  return benchsupport::postgres(database);
}

struct Station {
  QTemporaryDir dir;
  QString program;
  QString pgdatabase;
  Station() {
    program = dir.filePath(QStringLiteral("programa"));
    const QString data = dir.filePath(QStringLiteral("dados"));
    QDir().mkpath(program);
    QDir().mkpath(data);
    db::ServerSettings s;
    s.dataFolder = data;
    core::SettingsFile settings{QString::fromLatin1(core::EmbeddedServer), 1, {}, {}, data + u'/'};
    if (const auto admin = postgres(QStringLiteral("postgres"))) {
      // Named as the benchmarks name their databases, so a run that ended
      // without tidying leaves it to the next run to drop.
      pgdatabase = QStringLiteral("bench_p%1_login").arg(QCoreApplication::applicationPid());
      db::Database::open(*admin)->executeNative(
          QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
              .arg(pgdatabase, qEnvironmentVariable("TARVENDO_PG_TEMPLATE", QStringLiteral("template1"))));
      s = *postgres(pgdatabase);
      s.dataFolder = data;
      settings = {core::campodoservidor(s.host, s.port, pgdatabase), 1, s.user, s.password, data + u'/'};
      // The station checks the cluster's certificate against the data folder's authority.
      QFile::copy(qEnvironmentVariable("TARVENDO_PG_CA"), core::arquivocadoservidor(data));
    }
    auto d = db::Database::open(s);
    db::install(*d, db::schema(),
                {QStringLiteral("mestre"), QStringLiteral("mestre1"), QStringLiteral("mestre2"), QStringLiteral("mestre3"),
                 QStringLiteral("mestre4"), QStringLiteral("mestre5"), QStringLiteral("SENHAS"), QStringLiteral("EMAILS"),
                 QStringLiteral("ORCAMENTOS")});
    fill(*d);
    d.reset();
    core::writeSettingsFile(program, settings);
  }
  ~Station() {
    if (pgdatabase.isEmpty()) return;
    db::connections().closeAll();
    benchsupport::dropDatabase(pgdatabase);
  }
  // The company, the clients, the audit rows, the users and their rights.
  static void fill(db::Database& d) {
    db::Transaction tx(d);
    d.execute(QStringLiteral("mestre1"),
              QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, CIDADE, ESTADO, [codigo municipio], padrao) "
                             "VALUES ('Empresa', '00000000000191', 'NITEROI', 'RJ', 3303302, TRUE)"));
    for (int i = 0; i < Clientes; ++i)
      d.execute(QStringLiteral("mestre1"),
                QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], BAIRRO, ESTADO, "
                               "cidade, CGC) VALUES (?, ?, ?, 'CENTRO', 'RJ', 'NITEROI', ?)"),
                {QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("CLIENTE %1 LTDA").arg(i),
                 QStringLiteral("RUA %1").arg(i), QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0'))});
    for (int i = 0; i < Eventos; ++i)
      d.execute(QStringLiteral("mestre5"),
                QStringLiteral("INSERT INTO eventos (data, usuario, acao, formulario, [com senha]) VALUES (?, ?, ?, ?, 'false')"),
                {QDateTime(QDate(2024, 1, 1).addDays(i / 20), QTime(8, 0)), QStringLiteral("USUARIO%1").arg(i % Usuarios),
                 QStringLiteral("Acessou "), QStringLiteral("Cadastro de Clientes")});
    // One hash serves every user: hashing is the set-up's cost, not the login's.
    const QString hash = security::hashsenha(QStringLiteral("senha1"));
    const db::Rows itens = d.select(QStringLiteral("SENHAS"), QStringLiteral("SELECT item, nomefrm FROM [ITENS DE SENHA]"));
    for (int u = 0; u < Usuarios; ++u) {
      const QString nome = QStringLiteral("USUARIO%1").arg(u);
      d.execute(QStringLiteral("SENHAS"), QStringLiteral("INSERT INTO SENHAS (nome, senha, admin, email) VALUES (?, ?, ?, ?)"),
                {nome, hash, u == 0, QStringLiteral("u%1@empresa.com.br").arg(u)});
      d.execute(QStringLiteral("SENHAS"),
                QStringLiteral("INSERT INTO [ADICIONAIS SENHAS] (USUARIO, [bloc APLICATIVOS]) VALUES (?, FALSE)"), {nome});
      d.execute(QStringLiteral("mestre5"), QStringLiteral("INSERT INTO EXIBIR (exibir, usuario) VALUES (TRUE, ?)"), {nome});
      for (int i = 0; i < itens.rowCount; ++i)
        d.execute(
            QStringLiteral("SENHAS"),
            QStringLiteral("INSERT INTO controlsenha (usuario, item, nomefrm, gravar, alterar, excluir, imprimir, consultar) "
                           "VALUES (?, ?, ?, TRUE, TRUE, TRUE, TRUE, TRUE)"),
            {nome, itens.values[size_t(i) * 2], itens.values[size_t(i) * 2 + 1]});
    }
    tx.commit();
  }
};

void resetProgram() {
  common::resetShared();
  common::resetEmpresa();
  common::resetRelatorio();
  common::resetInstalacao();
  common::resetConfiguracoes();
  core::resetStartup();
  security::resetUsuario();
  security::resetDireitos();
  shell::resetAjustes();
  db::resetSharedRecordSets();
  db::connections().closeAll();
  ui::forms().clear();
  ui::FormRegistry& forms = ui::forms();
  common::registerForms(forms);
  core::registerForms(forms);
  security::registerForms(forms);
  company::registerForms(forms);
  reports::registerForms(forms);
  registers::registerForms(forms);
  finance::registerForms(forms);
  mail::registerForms(forms);
  remote::registerForms(forms);
  shell::registerForms(forms);
  shell::registerServices();
}

// The seams the program answers through while a benchmark runs it; the
// program's windows and connections go with them.
struct Costuras {
  ui::ScriptedDialogs dialogs;
  ui::ScriptedShell shell;
  ui::FakeClock clock;
  Costuras() {
    ui::setDialogs(&dialogs);
    ui::setShell(&shell);
    ui::setClock(&clock);
  }
  ~Costuras() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
    ui::setShell(nullptr);
    ui::setClock(nullptr);
  }
  Costuras(const Costuras&) = delete;
  Costuras& operator=(const Costuras&) = delete;
};

// Runs the program's start up to the login window, which it returns (none
// when it was not shown).
security::senhas* aologin(ui::FakeClock& clock) {
  core::main();
  // The wait window's ticks; a real window system activates it a little later.
  for (int vez = 0; vez < 100 && !ui::forms().loaded(QStringLiteral("senhas")); ++vez) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    clock.advance(1000);
  }
  QCoreApplication::processEvents();
  return static_cast<security::senhas*>(ui::forms().loaded(QStringLiteral("senhas")));
}

// Starts the program and runs it to the login, then logs in. Timed: from
// "Ok" on (`desdeOk`), or from the start (the wait window's ticks, on the
// fake clock, take no time).
void road(benchmark::State& state, bool desdeOk) {
  Station station;
  Costuras costuras;
  ui::ScriptedDialogs& dialogs = costuras.dialogs;
  ui::FakeClock& clock = costuras.clock;
  const QString usuario = QStringLiteral("USUARIO%1").arg(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    resetProgram();
    core::startup().pastaprograma = station.program;
    if (!desdeOk) state.ResumeTiming();
    security::senhas* login = aologin(clock);
    if (!login) {
      state.SkipWithError("the login was not shown");
      break;
    }
    login->t[0]->setText(usuario);
    login->t[1]->setText(QStringLiteral("senha1"));
    if (desdeOk) state.ResumeTiming();

    login->cmd_Click(1);
    QCoreApplication::processEvents();

    state.PauseTiming();
    if (!dialogs.shown().isEmpty()) {
      state.SkipWithError(qPrintable(dialogs.shown().last().text));
      break;
    }
    ui::FormBase* janela = ui::forms().loaded(QStringLiteral("inicio"));
    if (!janela || !janela->isVisible() || security::usuario().usuariologado != usuario) {
      state.SkipWithError("the main window was not shown");
      break;
    }
    state.ResumeTiming();
  }
}

// A refused login, from "Ok" to its message: a known name with a wrong
// password (the argument a user's number) or a name no user has (-1). Both
// check the password against a hash, so the two figures match.
void BM_LoginRecusado(benchmark::State& state) {
  Station station;
  Costuras costuras;
  const ui::ScriptedDialogs& dialogs = costuras.dialogs;
  resetProgram();
  core::startup().pastaprograma = station.program;
  security::senhas* login = aologin(costuras.clock);
  const QString usuario = state.range(0) < 0 ? QStringLiteral("NINGUEM") : QStringLiteral("USUARIO%1").arg(state.range(0));
  for (auto _ : state) {
    if (!login) {
      state.SkipWithError("the login was not shown");
      break;
    }
    state.PauseTiming();
    login->t[0]->setText(usuario);
    login->t[1]->setText(QStringLiteral("errada"));
    state.ResumeTiming();

    login->cmd_Click(1);

    state.PauseTiming();
    if (dialogs.shown().isEmpty() || dialogs.shown().last().text != QStringLiteral("Usuário e Senha Não Cadastrados!")) {
      state.SkipWithError("the login was not refused");
      break;
    }
    state.ResumeTiming();
  }
}

void BM_DoOkAJanelaPrincipal(benchmark::State& state) { road(state, true); }
void BM_DoInicioAJanelaPrincipal(benchmark::State& state) { road(state, false); }
// The administrator, then one of the other users.
BENCHMARK(BM_DoOkAJanelaPrincipal)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_DoInicioAJanelaPrincipal)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
// A user's name with a wrong password, then a name no user has.
BENCHMARK(BM_LoginRecusado)->Arg(7)->Arg(-1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the environment names a platform (xcb under Xvfb shows real windows).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& schema = db::schema();
  common::declareSchema(schema);
  core::declareSchema(schema);
  security::declareSchema(schema);
  company::declareSchema(schema);
  reports::declareSchema(schema);
  registers::declareSchema(schema);
  workshop::declareSchema(schema);
  finance::declareSchema(schema);
  sales::declareSchema(schema);
  fiscal::declareSchema(schema);
  purchasing::declareSchema(schema);
  staff::declareSchema(schema);
  shell::declareSchema(schema);
  reports::declareCatalogueSchema(schema);
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
