// Saving a cylinder into a second-line batch of 2,000 cylinders, as the
// batch entry form does it (under 100 ms), embedded and on PostgreSQL (when
// TARVENDO_PG_PORT and the other TARVENDO_PG_ variables name a server): the
// order and the cylinder written in one transaction, then the batch's grid,
// total and next entry number, beside 20,000 cylinders of other batches.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_server.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "secondline/ident_batch_record.h"
#include "secondline/ident_save_record.h"
#include "workshop/schema.h"

namespace {

constexpr int DoLote = 2000;
constexpr int DeOutros = 20000;
const QString kLote = QStringLiteral("000000000500");

struct Linha {
  QTemporaryDir dir;

  explicit Linha(db::Backend backend) {
    const db::ServerSettings s = benchsupport::freshDatabase(backend, dir.path());
    auto d = db::Database::open(s);
    db::prepareServer(*d);
    db::install(*d, db::schema(), {QStringLiteral("mestre3")});
    benchsupport::adoptWithKeys(std::move(d), {{"BNC4", "mestre3"}});
    enche();
  }
  ~Linha() { db::connections().closeAll(); }
  const db::Connection& bnc4() { return db::connections().get(QStringLiteral("BNC4")); }

  void enche() {
    db::Transaction tx(bnc4().database());
    const QString ordem = QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1]) VALUES (?, TRUE)");
    const QString cil = QStringLiteral(
        "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], TIPO, [CAPACIDADE NORMAL], "
        "NUMERO, PRODUCAO) VALUES (?, '10006', ?, 'PQS', 4, ?, TRUE)");
    for (int o = 0; o <= 20; ++o) {
      const QString numero = QStringLiteral("%1").arg(490 + o, 12, 10, QChar(u'0'));
      bnc4().execute(ordem, {numero});
      const int n = numero == kLote ? DoLote : DeOutros / 20;
      for (int i = 1; i <= n; ++i) bnc4().execute(cil, {numero, QStringLiteral("C%1").arg(i), i});
    }
    tx.commit();
  }
};

void salva(benchmark::State& state, db::Backend backend) {
  Linha l(backend);
  db::DataControl grade;
  grade.setConnectionKey(QStringLiteral("BNC4"));
  secondline::CilindroP1 c;
  c.servico = QStringLiteral("10006");
  c.numero = QStringLiteral("NOVO");
  c.tipo = QStringLiteral("PQS");
  c.capacidade = QStringLiteral("4");
  c.servicos[10] = true;
  int proxima = secondline::proximaentrada(l.bnc4(), kLote);
  secondline::LoteP1 lote{kLote, QStringLiteral("02/05/2024")};
  for (auto _ : state) {
    secondline::gravacilindrolote(l.bnc4(), lote, c, {proxima, true}, QDate(2024, 5, 10), QStringLiteral("EXTINTORES CENTRAL"));
    const secondline::Consulta q = secondline::consultaentradasp1(kLote);
    grade.setRecordSource(q.sql, q.params);
    grade.refresh();
    benchmark::DoNotOptimize(secondline::contaordem(l.bnc4(), kLote).total);
    proxima = secondline::proximaentrada(l.bnc4(), kLote);
  }
  const qint64 total =
      db::toInteger(l.bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {kLote}));
  if (total != DoLote + qint64(state.iterations()) || proxima != total + 1)
    state.SkipWithError("a save did not add its cylinder under the next entry number");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  workshop::declareSchema(db::schema());
  benchmark::Initialize(&argc, argv);
  benchsupport::registerPerBackend("BM_SalvaCilindroNoLoteDe2000", salva, 50);
  return benchsupport::runBenchmarks();
}
