// The commission of a saved note (embedded database): a note of 200 goods
// lines in ten instalments, in the margin mode, its ten instalment rows
// rewritten on every save.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/system_settings.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "sales/commission_record.h"
#include "sales/schema.h"
#include "support/scripted_dialogs.h"

namespace {

constexpr int Linhas = 200;
constexpr int Parcelas = 10;

// Two hundred goods lines of 2 x 15 = 30 make the 6,000 that the note declares as produtos. main()
// owns the one instance, which also takes over the process's connections and dialogs.
struct Catalogo {
  QTemporaryDir dir;
  ui::ScriptedDialogs dialogs;

  Catalogo() {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre1")});
    {
      // The inner block ends the transaction object before d is moved away below.
      db::Transaction tx(*d);
      const QString m = QStringLiteral("mestre1");
      d->execute(m,
                 QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR, [COMISSAO  VENDAS], [COMISSÃO SERVICOS]) "
                                "VALUES ('00001', 'ANA', 5, 5)"));
      d->execute(m, QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00007', 'JOSE')"));
      d->execute(m, QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [VALOR TOTAL DOS SERVICOS], [VALOR DO ISS], status) "
                                   "VALUES ('000123', 0, 0, FALSE)"));
      for (int i = 0; i < Linhas; ++i) {
        const QString codigo = QStringLiteral("P%1").arg(i);
        d->execute(m, QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [MINIMO SUGERIDO]) VALUES (?, 10)"), {codigo});
        d->execute(m,
                   QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], QUANTIDADE, "
                                  "[VALOR UNITÁRIO], status) VALUES ('000123', ?, 2, 15, FALSE)"),
                   {codigo});
      }
      tx.commit();
    }
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}});
    // Dialogs go to the scripted object, so an unexpected message is recorded for the check after
    // the loop.
    ui::setDialogs(&dialogs);
    common::SystemSettings& c = common::configuracoes();
    const std::pair<int, QVariant> ajustes[] = {{6, 10.0}, {7, 0.5},   {8, 10.0},  {9, 0.5},   {16, true}, {17, 5.0},
                                                {18, 5.0}, {19, 10.0}, {20, 10.0}, {24, true}, {54, 6.0}};
    for (const auto& [i, v] : ajustes) c.configuracao[size_t(i)] = v;
  }
  // The connections close while dir still exists, and the dialogs pointer is cleared because the
  // object it names is a member about to be destroyed.
  ~Catalogo() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

// Null until main() builds the catalogue; the benchmark dereferences it, so it may run only
// between that and the delete.
Catalogo* aberto = nullptr;

void BM_ComissaoDaNotaEmDezParcelas(benchmark::State& state) {
  sales::NotaComissao n;
  n.orcamento = QStringLiteral("00007/26");
  n.emissao = QStringLiteral("21/12/2026");
  n.cliente = QStringLiteral("00007");
  n.vendedor = QStringLiteral("00001");
  n.numero = QStringLiteral("000123");
  // Amounts are text in Brazilian form, the dot for thousands and the comma for decimals. They
  // agree with the seeded lines and with the instalments, 10 x 600,00.
  n.produtos = QStringLiteral("6.000,00");
  n.servicos = QStringLiteral("0,00");
  n.iss = QStringLiteral("0,00");
  n.desconto = QStringLiteral("0");
  // Terms run 0, 30, 60 and so on up to 270 days.
  for (int k = 0; k < Parcelas; ++k) {
    n.dias[size_t(k)] = QString::number(30 * k);
    n.parcelas[size_t(k)] = QStringLiteral("600,00");
  }
  n.criareceber = true;
  n.indicedigitos = 54;
  sales::TrabalhoComissao w;
  for (auto _ : state) sales::calculacomissaonota(n, w);
  // Counted after the last iteration: as each save rewrites the note's rows, ten must remain after
  // one save or a hundred, whereas appended rows would give ten per save.
  const qint64 linhas = db::connections()
                            .get(QStringLiteral("BNC"))
                            .scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA]"))
                            .toLongLong();
  state.counters["linhas"] = double(linhas);
  // w is the same object through every iteration, so 90 is what a save leaves in acumulado2, not a
  // sum over the saves.
  if (linhas != Parcelas || !aberto->dialogs.shown().isEmpty() || w.acumulado2 != db::Money::fromUnits(90))
    state.SkipWithError("the note's commission rows came out wrong");
}
BENCHMARK(BM_ComissaoDaNotaEmDezParcelas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  db::Schema& s = db::schema();
  // install() takes its tables from this schema, so the four modules declare theirs before the
  // catalogue is built.
  registers::declareSchema(s);
  fiscal::declareSchema(s);
  finance::declareSchema(s);
  sales::declareSchema(s);
  benchmark::Initialize(&argc, argv);
  aberto = new Catalogo;
  benchsupport::ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  delete aberto;
  return benchsupport::finish(reporter);
}
