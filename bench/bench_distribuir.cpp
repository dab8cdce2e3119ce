// The seal distribution, embedded and on PostgreSQL (when TARVENDO_PG_PORT
// and the other TARVENDO_PG_ variables name a server): 300 seals put on the
// 300 approved units of an order, among 20,000 sealed units of other
// orders and a register of 50,000 seals (under 1.5 s).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "workshop/schema.h"
#include "workshop/seal_distribution_record.h"

namespace {

constexpr int UnidadesDaOrdem = 300;
constexpr int OutrasUnidades = 20000;
constexpr int SelosDoRegistro = 50000;
const QString kOrdem = QStringLiteral("0000124001");

struct Oficina {
  QTemporaryDir dir;

  explicit Oficina(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3"), QStringLiteral("mestre5")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}, {"BNC6", "mestre5"}});
    // Comes after the keys are adopted, since it writes through them.
    enche();
  }
  // The connections close before dir is removed.
  ~Oficina() { db::connections().closeAll(); }
  const db::Connection& bnc4() { return db::connections().get(QStringLiteral("BNC4")); }
  const db::Connection& bnc6() { return db::connections().get(QStringLiteral("BNC6")); }

  // Seals 1 to 50,000, the first 20,000 on other orders' units; the order's
  // units unsealed; seals from 100,000 on free for the run.
  void enche() {
    // Both keys lie on the one adopted database, so this transaction also covers the writes made
    // through bnc6().
    db::Transaction tx(bnc4().database());
    bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {kOrdem});
    // Units differ in order, serial number and seal alone.
    const auto unidade = [&](const QString& ordem, const QString& serie, const QString& selo) {
      bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], TIPO, [CAPACIDADE NORMAL], "
                                    "[CODIGO EXTINTOR], APROVADO, [NUMERO DO SELO]) VALUES (?, ?, 'AG', 10, '10025', TRUE, ?)"),
                     {ordem, serie, selo});
    };
    // Remainders 0 to 399 give the prefixes 01000 to 01399: i = 1 and i = 401 both give
    // 0100124001. None equals kOrdem, whose prefix is 00001.
    const auto outra = [](int i) { return QStringLiteral("%1").arg(i % 400 + 1000, 5, 10, QChar(u'0')) + QStringLiteral("24001"); };
    // The 400 orders come before their units, 50 to each.
    for (int i = 0; i < 400; ++i) bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA]) VALUES (?)"), {outra(i)});
    for (int i = 1; i <= OutrasUnidades; ++i) unidade(outra(i), QString::number(i), QString::number(i));
    for (int i = 1; i <= UnidadesDaOrdem; ++i) unidade(kOrdem, QStringLiteral("S%1").arg(i), QString());
    // Seals up to 20,000 are entered as used, matching the units above. The rest are shifted by
    // 100,000, so i = 20001 becomes seal 120001 and the free ones end at 150000.
    for (int i = 1; i <= SelosDoRegistro; ++i)
      bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo], usado, danificado) VALUES (?, ?, FALSE)"),
                     {QString::number(i <= OutrasUnidades ? i : 100000 + i), i <= OutrasUnidades});
    tx.commit();
  }
  // The run's seals back in stock, under a named undo: a used seal is final.
  void devolve() {
    db::Transaction tx(bnc4().database());
    db::NamedUndo desfaz(bnc4().database(), QStringLiteral("benchmark: selos da ordem de volta ao estoque"));
    // Clears the order's units, then frees the seals marked with that order; the other orders'
    // 20,000 stay as they are. On the first pass no seal matches yet.
    bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = '' WHERE [ORDEM RETIRADA] = ?"), {kOrdem});
    bnc6().execute(QStringLiteral("UPDATE selos SET usado = FALSE, os = NULL WHERE os = ?"), {kOrdem});
    tx.commit();
  }
};

void distribui(benchmark::State& state, db::Backend backend) {
  Oficina o(backend);
  // 120001 is the lowest free seal of the register, so 300 units can take 120001 to 120300 with no
  // gap or used seal between them.
  const workshop::Lancamento l{kOrdem, QStringLiteral("120001"), QDate(2024, 6, 12), QStringLiteral("ANA"),
                               QStringLiteral("EXTINTORES SOL")};
  for (auto _ : state) {
    // Giving the seals back is kept off the clock; without it a second pass would find those seals
    // used and the units already sealed.
    state.PauseTiming();
    o.devolve();
    state.ResumeTiming();
    // Reading the units and building their list is timed along with the distribution. Column 0 is
    // taken by position and the others by name, so the query's first column must stay first.
    const db::RecordSet rs = workshop::unidadesdistribuicao(o.bnc4(), kOrdem, {}, {}, true);
    std::vector<workshop::UnidadeSelo> us;
    for (int i = 0; i < rs.count(); ++i)
      us.push_back({rs.valueAt(i, rs.fieldIndex(QStringLiteral("INDICE"))).toLongLong(), rs.valueAt(i, 0).toString(),
                    rs.valueAt(i, rs.fieldIndex(QStringLiteral("TIPO"))).toString(),
                    rs.valueAt(i, rs.fieldIndex(QStringLiteral("Capacidade")))});
    // The callback counts notices instead of showing them; a good run gives none and lists all 300
    // units.
    int avisos = 0;
    workshop::distribuiselos(o.bnc6(), o.bnc4(), l, l.primeiro, us, [&](const QString&) { ++avisos; });
    if (avisos != 0 || us.size() != UnidadesDaOrdem) state.SkipWithError("a seal was not put on");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_Distribui300Selos", distribui, 3);
  return benchsupport::runBenchmarks();
}
