// The generic search over the client register of 100,000 clients (embedded
// database), opened from the register as the user does: its opening, a
// letter button (every client), a name start that half the clients reach,
// and the letter button's rows browsed to the last. Each is timed to the
// first screen of rows painted; `linhas` is the rows the grid holds, and
// `pico_MB` the process's peak resident memory while it ran (the peak is
// set back to the current size before each).
//
// Run one benchmark per process to read its peak alone:
//   build/bench/bench_pesquisa --benchmark_filter=BM_PesquisaLetraA

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include "bench_memory.h"
#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/cadastro/cadastro.h"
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

constexpr int Clientes = 100000;


// Names in an order unlike the codes': client i is "CLIENTE" and a number
// that walks the range in steps, so sorting by name is real work.
QString nome(int i) { return QStringLiteral("CLIENTE %1 COMERCIO LTDA").arg((i * 7919) % Clientes, 5, 10, QLatin1Char('0')); }

struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;
  registers::cadastro* form = nullptr;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    const QStringList catalogos{QStringLiteral("mestre1"), QStringLiteral("mestre4"), QStringLiteral("mestre5"),
                                QStringLiteral("SENHAS"), QStringLiteral("EMAILS")};
    db::install(*d, db::schema(), catalogos);
    {
      db::Transaction tx(*d);
      d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00001', 'ANA')"));
      for (int i = 0; i < Clientes; ++i)
        d->execute(QStringLiteral("mestre1"),
                   QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, RESPONSAVEL, [ENDEREÇO], "
                                  "BAIRRO, ESTADO, cidade, CEP, [DDD 1], [TELEFONE 1], CGC, INCESTAT, vendedor, "
                                  "[PRAZO DE PAGAMENTO], desconto, pais, [DATA ATUALIZACÃO], numero, [codigo municipio], "
                                  "[ENDEREÇO E MAIL], obs, SENHAVELMORA) "
                                  "VALUES (?, ?, 'JOSE DA SILVA', ?, 'CENTRO', 'RJ', 'NITEROI', '24000-000', '21', "
                                  "'2222-3333', ?, 'ISENTO', '00001', 28, 0, '1058 - BRASIL', ?, '10', '3303302', ?, "
                                  "'CLIENTE DESDE 2010, PAGA EM DIA', ?)"),
                   {QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')), nome(i), QStringLiteral("RUA %1, 100").arg(i),
                    QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')), QDate(2023, 1, 1).addDays(i % 365),
                    QStringLiteral("compras%1@cliente.com.br").arg(i), QStringLiteral("selada%1").arg(i)});
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"},
                                               {"BNC5", "mestre4"},
                                               {"BNC6", "mestre5"},
                                               {"logevento", "mestre5"},
                                               {"BANCSENHA", "SENHAS"},
                                               {"BANCMAIL", "EMAILS"}});
    ui::setDialogs(&dialogs);
    security::usuario().usuariologado = QStringLiteral("ANA");
    registers::registerForms(ui::forms());
    security::registerForms(ui::forms());
    form = static_cast<registers::cadastro*>(ui::forms().get(QStringLiteral("cadastro")));
    form->show();
    security::direitos() = {true, true, true, true, true};
  }
  ~Catalogo() {
    ui::forms().clear();
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }

  // The search as the register's "Consultar" opens it.
  security::pesquisa* abre() {
    ui::forms().noteActivated(*form);
    // The register's activation reads its rights again: the user has them all.
    security::direitos() = {true, true, true, true, true};
    form->consult_Click();
    auto* p = static_cast<security::pesquisa*>(ui::forms().loaded(QStringLiteral("pesquisa")));
    if (p) p->resize(1000, 700);
    return p;
  }
};

Catalogo* aberto = nullptr;

// What the screen shows once the events are done.
void pinta(security::pesquisa& p) {
  QCoreApplication::processEvents();
  p.DataGrid1->viewport()->grab();
}

int linhas(const security::pesquisa& p) { return p.DataGrid1->model()->rowCount(); }

void BM_AberturaDaPesquisa(benchmark::State& state) {
  benchsupport::zerapico();
  for (auto _ : state) {
    security::pesquisa* p = aberto->abre();
    if (!p) {
      state.SkipWithError("the search did not open");
      return;
    }
    pinta(*p);
    state.PauseTiming();
    p->closeForm();
    state.ResumeTiming();
  }
  state.counters["pico_MB"] = benchsupport::picoMB();
}
BENCHMARK(BM_AberturaDaPesquisa)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The search open for "Iniciando Com" on the name, the peak set back.
security::pesquisa* porNome(benchmark::State& state) {
  security::pesquisa* p = aberto->abre();
  if (!p) {
    state.SkipWithError("the search did not open");
    return nullptr;
  }
  p->indice->setCurrentText(QStringLiteral("CLIENTE"));
  p->Combo1->setCurrentIndex(int(security::Criterio::IniciandoCom));
  benchsupport::zerapico();
  return p;
}

// One search, repeated on the open form.
void busca(benchmark::State& state, const QString& valor, int esperadas) {
  security::pesquisa* p = porNome(state);
  if (!p) return;
  for (auto _ : state) {
    if (valor.size() == 1) {
      p->A_Click(valor[0].unicode() - u'A');
    } else {
      p->T[0]->setText(valor);
      p->T_LostFocus(0);
    }
    pinta(*p);
  }
  state.counters["pico_MB"] = benchsupport::picoMB();
  state.counters["linhas"] = linhas(*p);
  if (linhas(*p) != esperadas) state.SkipWithError("the search found the wrong rows");
  p->closeForm();
}

void BM_PesquisaLetraA(benchmark::State& state) { busca(state, QStringLiteral("A"), Clientes); }
BENCHMARK(BM_PesquisaLetraA)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PesquisaMetade(benchmark::State& state) { busca(state, QStringLiteral("CLIENTE 5"), Clientes / 2); }
BENCHMARK(BM_PesquisaMetade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The letter button, then the grid scrolled down a screen at a time until
// the last client has been painted.
void BM_LetraAAteOFim(benchmark::State& state) {
  security::pesquisa* p = porNome(state);
  if (!p) return;
  int telas = 0;
  for (auto _ : state) {
    p->A_Click(0);
    pinta(*p);
    QScrollBar* barra = p->DataGrid1->verticalScrollBar();
    telas = 0;
    while (barra->value() < barra->maximum()) {
      barra->setValue(barra->value() + barra->pageStep());
      pinta(*p);
      ++telas;
    }
  }
  state.counters["telas"] = telas;
  state.counters["pico_MB"] = benchsupport::picoMB();
  state.counters["linhas"] = linhas(*p);
  p->closeForm();
}
BENCHMARK(BM_LetraAAteOFim)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
  benchmark::Initialize(&argc, argv);
  aberto = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberto;
  return benchsupport::finish(reporter);
}
