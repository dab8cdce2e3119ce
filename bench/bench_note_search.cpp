// The note search panel's list of the newest 60 NF-e among 200,000 header
// rows of NOTAS (half of them series U notes), embedded and on PostgreSQL
// (when TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a
// server), of a single company's installation (no company filter) and of
// several (the company's CNPJ filtered), under 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "common/issuing_company.h"
#include "company/schema.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_search_record.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "registers/schema.h"

namespace {

// Times fetching the short list of newest notes out of a large table. Each registered variant
// hands lista a company count; lista builds a fresh Base, puts the count in the shared
// common::empresa() and times the query together with the making of its filter. Base has to come
// first: it opens the connection lista looks up and sets the CNPJ the filter is built from. The
// record set is checked after the timing, as the last pass left it.
constexpr int Notas = 200000;
const QString Cnpj = QStringLiteral("11.111.111/0001-11");

struct Base {
  QTemporaryDir dir;

  explicit Base(db::Backend backend) {
    auto d = db::Database::open(benchsupport::freshDatabase(backend, dir.path()));
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre1")});
    const bool pg = backend == db::Backend::Postgres;
    const QString data = pg ? QStringLiteral("timestamp '2020-01-01' + g * interval '10 minutes'")
                            : QStringLiteral("datetime('2020-01-01', '+' || (g * 10) || ' minutes')");
    // Their client, then two companies, the notes alternating between them in pairs.
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"cadastro de clientes\" (\"codigo do cliente\", cliente) VALUES ('00012', 'ACME')"));
    // Integer division changes the company every two rows: g = 4 and 5 get Cnpj, 6 and 7 the
    // other. Since status follows g's parity, each company holds both kinds of note; changing row
    // by row would give one company all the rows with status true.
    const QString cnpj = QStringLiteral("CASE WHEN (g / 2) % 2 = 0 THEN '%1' ELSE '22.222.222/0001-22' END").arg(Cnpj);
    d->executeNative(QStringLiteral("INSERT INTO mestre1.\"notas\" (\"numero da nota\", \"data emissao\", status, cnpj, "
                                    "\"codigo do cliente\", \"valor total da nota\", transmitida, reter, cancelada) "
                                    "SELECT %1, %2, %3, %4, '00012', 100, %5, %6, %6 FROM %7")
                         .arg(benchsupport::paddedNumber(backend, 6), data, QStringLiteral("(g % 2 = 0)"), cnpj,
                              pg ? QStringLiteral("true") : QStringLiteral("1"),
                              pg ? QStringLiteral("false") : QStringLiteral("0"), benchsupport::numberedRows(backend, Notas)));
    // Statistics are gathered after the bulk insert, so that the planner chooses its plan for the
    // filled table.
    d->executeNative(QStringLiteral("ANALYZE mestre1.\"notas\""));
    benchsupport::adoptWithKeys(std::move(d), {{"BNC", "mestre1"}});
    common::empresa().cnpjempresa = Cnpj;
  }
  // The body runs before dir is destroyed, so the connections are closed by the time the directory
  // is removed.
  ~Base() { db::connections().closeAll(); }
};

void lista(benchmark::State& state, db::Backend backend, int empresas) {
  Base b(backend);
  common::empresa().numeroempresas = empresas;
  const db::Connection& bnc = db::connections().get(QStringLiteral("BNC"));
  db::RecordSet rs;
  for (auto _ : state) fiscal::abreultimasnotas(rs, bnc, 3, 60, fiscal::filtroempresa(common::empresa()));
  if (rs.count() != 60) state.SkipWithError(qPrintable(QStringLiteral("listed %1").arg(rs.count())));
  // Row 200000 is the right answer for both variants: it is even, so its status is true, and
  // 200000 / 2 = 100000 is even too, so it belongs to Cnpj and passes the company filter.
  if (rs[0].text() != QStringLiteral("200000")) state.SkipWithError(qPrintable(QStringLiteral("newest %1").arg(rs[0].text())));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registers::declareSchema(db::schema());
  company::declareSchema(db::schema());
  fiscal::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend(
      "BM_UltimasSessentaNfe200000UmaEmpresa", [](benchmark::State& s, db::Backend b) { lista(s, b, 1); }, 20);
  benchsupport::registerPerBackend(
      "BM_UltimasSessentaNfe200000DuasEmpresas", [](benchmark::State& s, db::Backend b) { lista(s, b, 2); }, 20);
  return benchsupport::runBenchmarks();
}
