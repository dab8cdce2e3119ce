// The client register on catalogs of 1,000 and 100,000 clients, each with a
// phone and an e-mail address: showing a client from its code (the
// look-up, the fill, its audit row and its address list), saving it back
// (the checks, one transaction with its audit row, the lists read again),
// the save's record alone with the check of the row's version and the same
// update written without it, browsing every client by name as the
// navigation buttons do, and the generic search by a fragment of the name.
//
// On the embedded database, then on PostgreSQL when the environment names
// a server (TARVENDO_PG_HOST, _PORT, _USER, _PASSWORD, _TEMPLATE, as
// scripts/test-postgres prints them; `make bench` starts one). The browse
// is also run by the SQLite engine alone on the same file, with the
// collation loaded from the extension as the sqlite3 shell loads it. At
// the end: the save at 100,000 against the save at 1,000 on each backend
// and the browse against the engine alone (targets 1.5 or less), and what
// the version check adds to the register's save (target under 10 %).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <string>

#include "bench_ratio.h"
#include "bench_server.h"
#include "common/shared.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "mail/schema.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "registers/forms.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/pesquisa.h"
#include "security/rights.h"
#include "security/schema.h"
#include "security/search.h"
#include "staff/schema.h"
#include "support/scripted_dialogs.h"
#include "workshop/schema.h"

namespace {

constexpr int Sobrenomes = 500;
const char* const Navegacao = "SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] ORDER BY [CLIENTE]";

QString codigo(int i) { return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')); }
QString sobrenome(int i) { return QStringLiteral("SOBRENOME%1X").arg(i % Sobrenomes, 3, 10, QLatin1Char('0')); }

using benchsupport::postgres;

// The catalogs with `clientes` clients on one backend, the keys of the
// program open on them, the register loaded.
struct Catalogo {
  db::Backend backend;
  int clientes;
  QTemporaryDir dir;
  QString pgName;
  ui::ScriptedDialogs dialogs;
  registers::cadastro* form = nullptr;

  Catalogo(db::Backend b, int n) : backend(b), clientes(n) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    if (backend == db::Backend::Postgres) pgName = s.database;
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    const QStringList catalogos{QStringLiteral("mestre1"), QStringLiteral("mestre3"),    QStringLiteral("mestre4"),
                                QStringLiteral("mestre5"), QStringLiteral("ORCAMENTOS"), QStringLiteral("SENHAS"),
                                QStringLiteral("EMAILS")};
    db::install(*d, db::schema(), catalogos);
    {
      db::Transaction tx(*d);
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00001', 'ANA')"));
      for (int i = 0; i < clientes; ++i)
        d->execute(
            QStringLiteral("mestre1"),
            QStringLiteral(
                "INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], BAIRRO, ESTADO, cidade, CEP, "
                "[TELEFONE 1], CGC, vendedor, [PRAZO DE PAGAMENTO], desconto, pais, [DATA ATUALIZACÃO], numero, [codigo "
                "municipio]) "
                "VALUES (?, ?, ?, 'CENTRO', 'RJ', 'NITEROI', '24000-000', '2222-3333', ?, '00001', 28, 0, "
                "'1058 - BRASIL', ?, '10', '3303302')"),
            {codigo(i), QStringLiteral("COMERCIAL %1 %2 LTDA").arg(sobrenome(i)).arg(i), QStringLiteral("RUA %1").arg(i),
             QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')), QDate(2023, 1, 1).addDays(i % 365)});
      for (int i = 0; i < clientes; ++i) {
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [TELEFONES CLIENTES] ([CODIGO DO CLIENTE], DDD, TELEFONE) VALUES (?, '21', ?)"),
                   {codigo(i), QStringLiteral("9%1").arg(i, 8, 10, QLatin1Char('0'))});
        d->execute(QStringLiteral("EMAILS"), QStringLiteral("INSERT INTO Emails (codigo, email, tipo) VALUES (?, ?, 1)"),
                   {codigo(i), QStringLiteral("compras%1@cliente.com.br").arg(i)});
      }
      tx.commit();
    }
    // The server's tables as its autovacuum keeps them: statistics taken,
    // the pages marked visible.
    if (backend == db::Backend::Postgres)
      for (const char* t : {"mestre1.\"cadastro de clientes\"", "mestre1.\"telefones clientes\"", "emails.emails"})
        d->executeNative(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(t)));
    // The keys the form reads: the client's history takes its orders,
    // complaints and quotes from theirs.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC4", "mestre3"},
                                               {"BNC5", "mestre4"},
                                               {"BNC6", "mestre5"},
                                               {"BNC7", "ORCAMENTOS"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BANCMAIL", "EMAILS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    registers::registerForms(ui::forms());
    security::registerForms(ui::forms());
    form = static_cast<registers::cadastro*>(ui::forms().get(QStringLiteral("cadastro")));
    security::direitos() = {true, true, true, true, true};
  }
  ~Catalogo() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
    if (!pgName.isEmpty()) benchsupport::dropDatabase(pgName);
  }
  void mostra(int i) {
    form->t[0]->setText(codigo(i));
    form->t_LostFocus(0);
  }
  QString arquivo() const { return QDir(dir.path()).filePath(QStringLiteral("mestre1.db")); }
};

void preencheCliente(benchmark::State& state, Catalogo& c) {
  int i = 0;
  for (auto _ : state) {
    c.mostra((i * 7919) % c.clientes);
    ++i;
  }
  if (c.form->t[1]->text().isEmpty()) state.SkipWithError("no client was shown");
}

void salvaCliente(benchmark::State& state, Catalogo& c) {
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    c.mostra((i * 7919) % c.clientes);
    c.form->t[17]->setText(QStringLiteral("RAMO %1").arg(i));
    ++i;
    state.ResumeTiming();
    c.form->salva_Click();
  }
  if (!c.dialogs.shown().isEmpty()) {
    state.SkipWithError(qPrintable(c.dialogs.shown().last().text));
    return;
  }
  // Every save reached the row.
  const qint64 gravados = db::toInteger(db::connections().get(QStringLiteral("BNC")).scalar(
      QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [RAMO ATIVIDADE] LIKE 'RAMO %'")));
  if (gravados < std::min<qint64>(i, c.clientes)) state.SkipWithError("the saves did not reach the rows");
}

// The client's save alone, as the register makes it after showing the
// client: the row opened again under a row lock and its version compared
// with the row as loaded, the column written only from that version.
void gravaClienteConferido(benchmark::State& state, Catalogo& c) {
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  const security::Direitos todos{true, true, true, true, true};
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    db::RecordSet rs;
    registers::GravacaoCliente g;
    g.codigo = codigo((i * 7919) % c.clientes);
    g.colunas = {{1000, QStringLiteral("RAMO ATIVIDADE"), QStringLiteral("GRAVA %1").arg(i)}};
    registers::abrecliente(rs, bnc, g.codigo);
    g.lido = db::loadedRow(rs);
    ++i;
    state.ResumeTiming();
    int passo = 0;
    if (registers::gravacliente(bnc, rs, g, todos, {}, passo).recusa != registers::RecusaGravacao::Nenhuma) {
      state.SkipWithError("the save was refused");
      return;
    }
  }
}

// The same update written without the check: the column set by the
// client's code in one transaction, and the row read again after it as
// the save reads it.
void gravaClienteSemConferir(benchmark::State& state, Catalogo& c) {
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  int i = 0;
  for (auto _ : state) {
    const QString cliente = codigo((i * 7919) % c.clientes);
    const QString ramo = QStringLiteral("GRAVA %1").arg(i++);
    db::Transaction tx(bnc.database());
    if (bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [RAMO ATIVIDADE] = ? WHERE [CODIGO DO CLIENTE] = ?"),
                    {ramo, cliente}) != 1) {
      state.SkipWithError("the update missed the row");
      return;
    }
    tx.commit();
    db::RecordSet rs;
    registers::abrecliente(rs, bnc, cliente);
  }
}

// The navigation buttons' browse: every client's code, by name.
void navegaPorNome(benchmark::State& state, Catalogo& c) {
  db::DataControl& data1 = *c.form->data1;
  for (auto _ : state) {
    data1.setRecordSource(QString::fromLatin1(Navegacao));
    data1.refresh();
  }
  if (data1.recordset().count() != c.clientes) state.SkipWithError("the browse found the wrong rows");
}

// The same browse by the SQLite engine alone on the catalog's file, with
// the collation of the extension.
void navegaPorNomeSoSqlite(benchmark::State& state, Catalogo& c) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(c.arquivo().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("the catalog did not open");
    return;
  }
  char* error = nullptr;
  sqlite3_enable_load_extension(db, 1);
  if (sqlite3_load_extension(db, TARVENDO_SQLITE_EXTENSION_FILE, nullptr, &error) != SQLITE_OK) {
    state.SkipWithError(error ? error : "the extension did not load");
    sqlite3_free(error);
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT \"codigo do cliente\" FROM \"cadastro de clientes\" ORDER BY \"cliente\"", -1, &st, nullptr);
  int rows = 0;
  for (auto _ : state) {
    qint64 bytes = 0;
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      bytes += sqlite3_column_bytes(st, 0) + (sqlite3_column_text(st, 0) ? 1 : 0);
      ++rows;
    }
    sqlite3_reset(st);
    benchmark::DoNotOptimize(bytes);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (rows != c.clientes) state.SkipWithError("the engine found the wrong rows");
}

// The same browse in the sqlite3 shell on the catalog's file, the
// extension loaded and the rows written to /dev/null, timed by the shell's
// own timer (the statement alone, without starting the shell).
void navegaPorNomeNoShell(benchmark::State& state, Catalogo& c) {
  if (!QFileInfo::exists(QStringLiteral("/usr/bin/sqlite3"))) {
    state.SkipWithError("no sqlite3 shell");
    return;
  }
  const QByteArray script =
      QByteArrayLiteral(".load " TARVENDO_SQLITE_EXTENSION_FILE
                        "\n.timer on\n.output /dev/null\n"
                        "SELECT \"codigo do cliente\" FROM \"cadastro de clientes\" ORDER BY \"cliente\";\n");
  const QRegularExpression real(QStringLiteral("Run Time: real ([0-9.]+)"));
  for (auto _ : state) {
    QProcess shell;
    shell.start(QStringLiteral("/usr/bin/sqlite3"), {c.arquivo()});
    shell.write(script);
    shell.closeWriteChannel();
    shell.waitForFinished(60000);
    const QRegularExpressionMatch m = real.match(QString::fromUtf8(shell.readAllStandardOutput()));
    if (!m.hasMatch()) {
      state.SkipWithError(qPrintable(QString::fromUtf8(shell.readAllStandardError())));
      return;
    }
    state.SetIterationTime(m.captured(1).toDouble());
  }
}

void pesquisaPorNome(benchmark::State& state, Catalogo& c) {
  security::pedidopesquisa().catalogo = QStringLiteral("mestre1");
  security::pedidopesquisa().tabela = QStringLiteral("CADASTRO DE CLIENTES");
  security::pedidopesquisa().abertura = db::SqlCondition{QStringLiteral("[CODIGO DO CLIENTE] = ?"), {QStringLiteral("")}};
  ui::forms().show(QStringLiteral("pesquisa"));
  auto* p = static_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
  if (!p) {
    state.SkipWithError("the search did not open");
    return;
  }
  p->indice->setCurrentText(QStringLiteral("CLIENTE"));
  p->Combo1->setCurrentIndex(int(security::Criterio::QueContenha));
  int i = 0;
  for (auto _ : state) {
    p->T[0]->setText(sobrenome(i++ * 37));
    p->T_LostFocus(0);
  }
  state.counters["linhas"] = p->DataGrid1->model()->rowCount();
  if (p->DataGrid1->model()->rowCount() != c.clientes / Sobrenomes) state.SkipWithError("the search found the wrong rows");
  p->closeForm();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  security::declareSchema(s);
  sales::declareSchema(s);
  staff::declareSchema(s);
  workshop::declareSchema(s);
  fiscal::declareSchema(s);
  // What the client's form reads beside the register: its titles and its mail.
  finance::declareSchema(s);
  mail::declareSchema(s);
  benchmark::Initialize(&argc, argv);

  const auto backends = benchsupport::backends();

  benchsupport::MedianReporter ratios;
  benchsupport::ErrorCountingReporter reporter(&ratios);
  for (const auto& [backend, nome] : backends) {
    for (int clientes : {1000, 100000}) {
      std::unique_ptr<Catalogo> c;
      auto catalogo = [&, backend = backend, clientes = clientes]() -> Catalogo& {
        if (!c) c = std::make_unique<Catalogo>(backend, clientes);
        return *c;
      };
      auto add = [&](const char* what, void (*run)(benchmark::State&, Catalogo&)) {
        return benchmark::RegisterBenchmark(
                   QStringLiteral("%1/%2/%3").arg(QLatin1String(what), QLatin1String(nome)).arg(clientes).toUtf8().constData(),
                   [&, run](benchmark::State& st) { run(st, catalogo()); })
            ->Unit(benchmark::kMillisecond);
      };
      add("BM_PreencheCliente", preencheCliente)->UseRealTime()->Iterations(500);
      add("BM_SalvaCliente", salvaCliente)->UseRealTime()->Iterations(500);
      add("BM_GravaCliente_Conferido", gravaClienteConferido)->UseRealTime()->Iterations(500);
      add("BM_GravaCliente_SemConferir", gravaClienteSemConferir)->UseRealTime()->Iterations(500);
      add("BM_NavegaPorNome", navegaPorNome)->UseRealTime()->MinTime(2);
      if (backend == db::Backend::Sqlite) {
        add("BM_NavegaPorNome_SoSqlite", navegaPorNomeSoSqlite)->UseRealTime()->MinTime(2);
        add("BM_NavegaPorNome_NoShell", navegaPorNomeNoShell)->UseManualTime()->Iterations(30);
      }
      add("BM_PesquisaPorNome", pesquisaPorNome)->UseRealTime();
      benchmark::RunSpecifiedBenchmarks(&reporter);
      benchmark::ClearRegisteredBenchmarks();
    }
  }

  for (const auto& [backend, nome] : backends) {
    const std::string n = nome;
    benchsupport::printRatio(ratios, "save at 100,000 against 1,000 clients (" + n + ")", "BM_SalvaCliente/" + n + "/100000",
                             "BM_SalvaCliente/" + n + "/1000", 1.5);
    // What the check adds, against the register's whole save.
    auto com = ratios.ms.find("BM_GravaCliente_Conferido/" + n + "/100000"),
         sem = ratios.ms.find("BM_GravaCliente_SemConferir/" + n + "/100000"), salva = ratios.ms.find("BM_SalvaCliente/" + n + "/100000");
    if (com != ratios.ms.end() && sem != ratios.ms.end() && salva != ratios.ms.end() && salva->second > 0)
      std::printf("client save at 100,000 clients (%s): the version check adds %.3f ms to %.2f ms, %.1f %% (target < 10 %%)\n",
                  n.c_str(), com->second - sem->second, salva->second, 100 * (com->second - sem->second) / salva->second);
    if (com != ratios.ms.end() && sem != ratios.ms.end() && salva != ratios.ms.end() && salva->second > 0)
      benchsupport::judgeRatio("client save at 100,000 clients (" + n + "): the version check's share of the save",
                               (com->second - sem->second) / salva->second, 0.10);
  }
  benchsupport::printRatio(ratios, "browse by name, 100,000 clients: the layer against the sqlite3 shell",
                           "BM_NavegaPorNome/sqlite/100000", "BM_NavegaPorNome_NoShell/sqlite/100000", 1.5);
  benchsupport::printRatio(ratios, "browse by name, 100,000 clients: the layer against the engine alone, which prints nothing",
                           "BM_NavegaPorNome/sqlite/100000", "BM_NavegaPorNome_SoSqlite/sqlite/100000");
  return benchsupport::finish(reporter);
}
