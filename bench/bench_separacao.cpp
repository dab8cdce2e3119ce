// The commission separations (embedded database): by the client's payment
// date, 2,000 instalments paid in the period, 200 notes of ten instalments,
// each instalment's entry recomputed and the result copied into mestre; by
// suggested minimum, 50,000 sold lines of 5,000 notes staged with their
// minimums, the four passes of the notes' paid instalments, the minimum
// rules, the commission of each line and the grid's load.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/system_settings.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "registers/schema.h"
#include "sales/commission_separation_record.h"
#include "sales/procedures.h"
#include "sales/schema.h"
#include "support/scripted_dialogs.h"

namespace {

// Both benchmarks build a Catalogo, which fills an embedded database with the rows one of them
// needs and hands it to the shared connections. One then calls separaporpagamento and counts what
// reached mestre; the other calls separaporminimo and reads the staged lines through abreminimos.
// Each checks its row count after the timed loop and takes a dialog shown as a failure, which ends
// in exit status 1. main declares the schemas and registers the procedures first, since Catalogo
// installs from db::schema().
constexpr int Notas = 200;
constexpr int Parcelas = 10;
constexpr int NotasMinimo = 5000;
constexpr int LinhasPorNota = 10;

struct Catalogo {
  QTemporaryDir dir;
  // Receives the messages the separations would show the user, so the benchmarks can look at
  // shown() afterwards. The destructor withdraws the pointer given to ui::setDialogs before this
  // member is destroyed.
  ui::ScriptedDialogs dialogs;

  // porminimo: the sales of the separation by minimum, else the paid
  // instalments of the separation by payment date.
  explicit Catalogo(bool porminimo) {
    db::ServerSettings s;
    s.dataFolder = dir.path();
    auto d = db::Database::open(s);
    db::install(*d, db::schema(), {QStringLiteral("mestre1"), QStringLiteral("mestre"), QStringLiteral("mestre2")});
    {
      // One transaction covers the whole fill, some 2,200 rows or 60,000 by minimum. The enclosing
      // block ends it before the database is handed over below.
      db::Transaction tx(*d);
      const QString m = QStringLiteral("mestre1");
      d->execute(m,
                 QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR, [COMISSAO  VENDAS], [COMISSÃO SERVICOS]) "
                                "VALUES ('00001', 'ANA', 5, 5)"));
      d->execute(m, QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE) VALUES ('00007', 'JOSE')"));
      // Inside the period both benchmarks ask for, 1 to 31 January 2026.
      const QDateTime emissao(QDate(2026, 1, 3), QTime(10, 0));
      if (!porminimo)
        for (int n = 0; n < Notas; ++n) {
          const QString numero = QStringLiteral("%1").arg(1000 + n);
          d->execute(m,
                     QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, "
                                    "[CODIGO DO CLIENTE], [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], "
                                    "[VALOR TOTAL DA NOTA], [VALOR DA PRIMEIRA], CANCELADA, SAIDA, STATUS) "
                                    "VALUES (?, '00007/26', ?, '00001', '00007', 1000, 0, 1000, 100, FALSE, TRUE, FALSE)"),
                     {numero, emissao});
          // Ten instalments of 100 add up to the note's 1,000. Instalment p is paid on day 1 + p,
          // so 1000/1 on 2 January and 1000/10 on 11 January: all fall in the period, and 200 * 10
          // = 2,000 entries are expected.
          for (int p = 1; p <= Parcelas; ++p)
            d->execute(m,
                       QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO DO VENDEDOR], "
                                      "[CODIGO CLIENTE], [NOME CLIENTE], [DATA LANCAMENTO], [DATA EMISSAO], "
                                      "[VALOR DESTA PARCELA], COMISSAO, PAGO, [DATA DO PAGAMENTO]) "
                                      "VALUES (?, ?, '00001', '00007', 'JOSE', ?, ?, 100, 5, TRUE, ?)"),
                       {QStringLiteral("%1/%2").arg(numero).arg(p), numero, emissao, emissao,
                        QDateTime(QDate(2026, 1, 1 + p), QTime())});
        }
      // The sales of salesman 00003 for the separation by minimum.
      if (porminimo) {
        d->execute(m, QStringLiteral("INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00003', 'BETO')"));
        d->execute(m,
                   QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1], [ABREVIATURA 1], [SERVICO 2], [ABREVIATURA 2], "
                                  "[SERVICO 3], [ABREVIATURA 3]) VALUES ('INSPECAO', 'INSP', 'RECARGA', 'REC', 'TESTE', 'TST')"));
        // Products P000 to P099, each with a minimum of 60, below the 100 at which the lines
        // further down are sold.
        for (int p = 0; p < 100; ++p)
          d->execute(m,
                     QStringLiteral(
                         "INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], [PRODUTO E PECAS], [MINIMO SUGERIDO]) VALUES (?, ?, 60)"),
                     {QStringLiteral("P%1").arg(p, 3, 10, QLatin1Char('0')), QStringLiteral("PECA %1").arg(p)});
        for (int n = 0; n < NotasMinimo; ++n) {
          const QString numero = QStringLiteral("%1").arg(20000 + n);
          d->execute(
              m,
              QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [DATA EMISSAO], VENDEDOR, [VALOR TOTAL DA NOTA], CANCELADA, "
                             "status) VALUES (?, ?, '00003', 1000, FALSE, FALSE)"),
              {numero, emissao});
          for (int l = 0; l < LinhasPorNota; ++l)
            d->execute(
                m,
                QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
                               "[VALOR UNITÁRIO], status) VALUES (?, ?, ?, 1, 100, FALSE)"),
                {numero, QStringLiteral("P%1").arg((n + l) % 100, 3, 10, QLatin1Char('0')),
                 l % 3 == 0 ? QStringLiteral("RECARGA REC") : QStringLiteral("PECA")});
          // A single instalment pays the whole note on 20 January, within the period.
          d->execute(
              m,
              QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO DO VENDEDOR], [TOTAL DA NOTA], "
                             "[VALOR DESTA PARCELA], PAGO, [DATA DO PAGAMENTO]) VALUES (?, ?, '00003', 1000, 1000, TRUE, ?)"),
              {numero + QStringLiteral("/1"), numero, QDateTime(QDate(2026, 1, 20), QTime())});
        }
      }
      tx.commit();
    }
    // The benchmarks and the separations find the catalogs by these keys from here on; d is empty
    // after the move.
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}, {"BNC1", "mestre"}, {"BNC3", "mestre2"}});
    ui::setDialogs(&dialogs);
    common::SystemSettings& c = common::configuracoes();
    // Pairs of index and value. The settings are shared by the whole program, so both benchmarks
    // get the same values from here.
    const std::pair<int, QVariant> ajustes[] = {{6, 10.0}, {7, 0.5}, {8, 10.0}, {9, 0.5}, {16, true}, {24, false}};
    for (const auto& [i, v] : ajustes) c.configuracao[size_t(i)] = v;
  }
  // The body runs before the members are destroyed: the files are closed before their folder is
  // removed, and the program is left without a pointer to the dialogs that are about to go.
  ~Catalogo() {
    db::connections().closeAll();
    ui::setDialogs(nullptr);
  }
};

// With no fixed number of iterations, the library may call this function several times with
// growing counts. Each call builds its own Catalogo, outside the timed loop.
void BM_SeparacaoPorPagamento(benchmark::State& state) {
  Catalogo catalogo(false);
  const sales::Separacao s{QStringLiteral("00001"), QDate(2026, 1, 1), QDate(2026, 1, 31), {}};
  // Declared after catalogo and so destroyed before it, while the connections are still open.
  db::RecordSet rsnotas, rsvendedor, rsgeral2;
  qint16 tiponota = 0;
  sales::TrabalhoComissao w;
  sales::AmbienteSeparacao a{rsnotas, rsvendedor, rsgeral2, tiponota, w};
  // The salesman's row is read once, before the clock starts; rsnotas and rsgeral2 are passed on
  // unopened.
  rsvendedor.open(db::connections().get(QStringLiteral("BNC")),
                  QStringLiteral("SELECT * FROM VENDEDOR WHERE [codigo do vendedor] = '00001'"));
  bool falhou = false;
  sales::ResultadoSeparacao r;
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  const db::Connection& bnc1 = db::connections().get(QStringLiteral("BNC1"));
  // r keeps the last round's result, whereas falhou stays true once a round has reported an error.
  for (auto _ : state)
    r = sales::separaporpagamento(bnc, bnc1, s, a, [&](int, const platform::NumberedError&) { falhou = true; });
  // Counted once after all rounds: the total must still be 2,000, so rounds that piled their rows
  // on top of earlier ones would fail the check.
  const qint64 copiadas = db::connections()
                              .get(QStringLiteral("BNC1"))
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM [COMISSOES DE VENDA]"))
                              .toLongLong();
  state.counters["copiadas"] = double(copiadas);
  if (falhou || r.falhou || copiadas != Notas * Parcelas || !catalogo.dialogs.shown().isEmpty())
    state.SkipWithError("the separation came out wrong");
}
// Real time is reported instead of processor time, so waits for the disk count too.
BENCHMARK(BM_SeparacaoPorPagamento)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeparacaoPorMinimo(benchmark::State& state) {
  Catalogo catalogo(true);
  const sales::Separacao s{QStringLiteral("00003"), QDate(2026, 1, 1), QDate(2026, 1, 31), {}};
  bool ok = true;
  db::RecordSet dados;
  for (auto _ : state) {
    // The call stands to the left of && so that it runs even after a failed round, and ok is read
    // after the callback may have cleared it. One failure in any round thus lasts to the end.
    ok = sales::separaporminimo(s, [&](int, const platform::NumberedError&) { ok = false; }) && ok;
    // Loading the lines is part of the measured work; dados keeps the last round's rows for the
    // count below.
    sales::abreminimos(dados);
  }
  state.counters["linhas"] = double(dados.count());
  // 5,000 * 10 = 50,000 lines are expected. If a dialog appeared, the text of the first one
  // becomes the reported error, which tells more than the general message.
  if (!ok || dados.count() != NotasMinimo * LinhasPorNota || !catalogo.dialogs.shown().isEmpty())
    state.SkipWithError(catalogo.dialogs.shown().isEmpty() ? "the separation came out wrong"
                                                           : catalogo.dialogs.shown().first().text.toStdString().c_str());
}
BENCHMARK(BM_SeparacaoPorMinimo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  db::Schema& s = db::schema();
  registers::declareSchema(s);
  fiscal::declareSchema(s);
  finance::declareSchema(s);
  sales::declareSchema(s);
  // The report copy of the receivables, which the report catalogue
  // declares over every area's tables.
  s.copy(QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"), QStringLiteral("mestre2"));
  // Done once for the program, before a Catalogo opens its database.
  sales::registerProcedures(db::procedures());
  benchmark::Initialize(&argc, argv);
  return benchsupport::runBenchmarks();
}
